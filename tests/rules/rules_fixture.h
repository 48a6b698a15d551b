// A save record, a run state and a player flight for the shared rules' tests, with a spy on
// the UI messages the rules send.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "battle/world/contexts.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/flight_config.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_weapon.h"
#include "data/save/save_data.h"
#include "data/save/save_fixtures.h"
#include "framework/core/manager_messages.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"

namespace rules_test {

// An attribute record and a rolled weapon as the weapon economy makes them.
struct Attribute {
  AttributeType attributeType = AttributeType::InvalidType;
  float attributeNum = 0;
  bool isFixed = false;
};
// The attribute vectors hold borrowed pointers that nothing here deletes, so a test's attributes
// must outlive the weapon.
struct RunWeapon {
  int weaponId = 0;
  WeaponQuality quality = WeaponQuality::White;
  std::vector<Attribute*> mainAttributes;
  std::vector<Attribute*> secondAttributes;
};

// Handlers write through this unchecked, so these two messages may only be sent between SetUp,
// which aims it at sent, and TearDown, which clears it.
inline std::vector<UIMessageTag>* sentTags = nullptr;
inline void RecordInvest(WinData*) { sentTags->push_back(UIMessageTag::Invest_Time); }
inline void RecordGrade(WinData*) { sentTags->push_back(UIMessageTag::WEAPONGRADE_UPDATE); }

class RulesTest : public ::testing::Test {
 protected:
  static constexpr int kPlayerFlight = 1;
  static constexpr int kPilot = 7;

  void SetUp() override {
    Manager_UIHelper::ResetInstance();
    ManagerMessages::ResetInstance();
    ManagerUIMessages::ResetInstance();
    // The store must be attached before CreateData. If creation fails, the assertion leaves SetUp
    // early and the test body is skipped, but TearDown still runs, hence its null check on player.
    Save().SetStore(&store);
    ASSERT_TRUE(Save().CreateData());
    // The run state belongs to a singleton that is not reset here; overwriting its value gives
    // each test a fresh run at the same address.
    data = GameEntityHelper::Instance().GetGameData();
    *data = GameData();
    pilot.uniqueId = kPilot;
    playerConfig.uniqueId = kPlayerFlight;
    playerConfig.driver = &pilot;
    // The table keeps the address of a fixture member, and so does the save its store. Both
    // singletons are reset in TearDown, before the members are destroyed.
    Manager_Config_Flight::Instance().Flights[kPlayerFlight] = &playerConfig;
    sentTags = &sent;
    ManagerMessages::Instance().RegisterMsgHandler(UIMessageTag::Invest_Time, MessageDelegate(&RecordInvest));
    ManagerMessages::Instance().RegisterMsgHandler(UIMessageTag::WEAPONGRADE_UPDATE, MessageDelegate(&RecordGrade));
  }

  void TearDown() override {
    if (player) player->Destroy();
    player = nullptr;
    sentTags = nullptr;
    Manager_Config_Weapon::ResetInstance();
    Manager_Config_Flight::ResetInstance();
    SaveData::ResetInstance();
    Manager_UIHelper::ResetInstance();
    ManagerUIMessages::ResetInstance();
    ManagerMessages::ResetInstance();
  }

  static PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }
  static Manager_UIHelper& Rules() { return Manager_UIHelper::Instance(); }

  // The player's flight entity with these HP and shield values.
  GameEntity* MakePlayer(float hp, float totalHp, float shield, float totalShield) {
    // This id leads from the flight to playerConfig and on to pilot, so a test can edit pilot even
    // after the player exists.
    flight.m_configId = kPlayerFlight;
    flight.m_currentHP = hp;
    flight.m_totalHP = totalHp;
    flight.m_currentShield = shield;
    flight.m_totalShield = totalShield;
    // Call once per test: a second call overwrites player, and TearDown destroys only the last
    // entity.
    player = Contexts::sharedInstance().game.CreateEntity();
    player->isIsMyself(true);
    player->AddFlightEntityData(&flight);
    return player;
  }

  void OpenCaDanPoint(bool on) {
    // Captures the flag by value, as the query runs after this method has returned.
    Rules().queries.openCaDanPoint = [on] { return on; };
  }

  save_test::MemoryStore store;
  GameData* data = nullptr;
  DriverConfig pilot;
  FlightConfig playerConfig;
  FlightData flight;
  GameEntity* player = nullptr;
  std::vector<UIMessageTag> sent;
};

}  // namespace rules_test
