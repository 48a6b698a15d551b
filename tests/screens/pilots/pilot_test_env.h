// The pilot screens for one test: a battle world with the player's flight, three pilots of the
// test's own (1 flown, 2 woken with gold and flying two wingmen, 3 woken with cat food) with
// their flights and skills, a UI root, a dictionary that echoes its keys ("key|a|b"), a spy on
// the messages the screens send and the authored templates opened by tag.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "battle/combat/flight_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/world/flight_data.h"
#include "battle/world/generated/game_entity.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_skill.h"
#include "framework/assets/sprites_manager.h"
#include "framework/core/manager_messages.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_play_guide.h"
#include "rules/manager_ui_helper.h"
#include "screens/pilots/driver_room.h"
#include "screens/pilots/skill_state.h"
#include "support/battle_test_env.h"
#include "support/screen_driver.h"

namespace qo_test {

// Sets up what the pilot screens need and gives tests the means to open and observe them. The
// constructor resets the managers, creates localization, UI root and game manager, registers the
// message spies, and then lets BuildPilots fill the config tables and the save before the player
// is created from them. OpenRoom and OpenPanel bring up the form by frames and clicks, while Count
// and Last read what the spies put in `sent`. Config objects belong to this fixture and are
// registered by address, so they live in deques, which do not move their elements as they grow.
class PilotTest : public BattleTest {
 protected:
  PilotTest() : screen(eng()) {
    // These managers are singletons and outlive a test, so handlers and forms of the test before
    // would still be there.
    ManagerMessages::ResetInstance();
    ManagerUIMessages::ResetInstance();
    ManagerWindows::ResetInstance();
    ManagerFlights::ResetInstance();
    ManagerPlayGuide::ResetInstance();
    Manager_UIHelper::ResetInstance();
    SpritesManager::ResetInstance();  // loads in flight belong to the engine before this one
    loc = engine::GameObject::Create("Localization")->AddComponent<LocalizationComponent>();
    loc->SetEchoKeys(true);
    UIRoot::Create();
    // The tutorial counts as finished by default. A test that wants it sets this to false before
    // opening a form.
    Save().GuideEnd(true);
    gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    // Set before the test runs a frame, so the game manager does not begin its own startup.
    gm->runStartup = false;
    // The scene's loading cover would take every tap.
    if (engine::GameObject* cover = gm->Loading()) cover->SetActive(false);
    // The rules read the content switch of this controller, as the binary wires them.
    Manager_UIHelper::Instance().queries.openCaDanPoint = [this] { return gm->OpenCaDanPoint; };
    for (UIMessageTag tag : {UIMessageTag::EQUIP_WEAPON, UIMessageTag::MYINFO_DETAIL, UIMessageTag::CURRENT_DRIVER,
                             UIMessageTag::CONFIRM_BUY, UIMessageTag::SKILLPOINT_UPDATE, UIMessageTag::AWARD_TIP,
                             UIMessageTag::GuideTalks, UIMessageTag::WAREHOUSE_REFLASH}) {
      // The delegate keeps the address of the spy, so the spies sit in a deque, where adding
      // another leaves that address valid.
      TagSpy& spy = spies_.emplace_back(TagSpy{tag, &sent});
      ManagerMessages::Instance().RegisterMsgHandler(tag, MessageDelegate(&spy, &TagSpy::On));
    }
    BuildPilots();
  }
  ~PilotTest() override {
    // A destructor's body runs before the members go, so the message manager drops its delegates
    // while the spies they point to still exist.
    ManagerWindows::ResetInstance();
    ManagerPlayGuide::ResetInstance();
    ManagerUIMessages::ResetInstance();
    ManagerMessages::ResetInstance();
    Manager_UIHelper::ResetInstance();
    SpritesManager::ResetInstance();
    ResetWorld();
    ManagerFlights::ResetInstance();
  }

  static ManagerFlights& Flights() { return ManagerFlights::Instance(); }
  static ManagerUIMessages& Send() { return ManagerUIMessages::Instance(); }

  // Creates a skill and registers it by address. Tests find `cooldown` again as the requireTime of
  // the player's active skill; the passives keep 0.
  SkillStateBase& Skill(int id, float cooldown = 0) {
    SkillStateBase& s = skills_.emplace_back();
    s.uniqueId = id;
    s.resueTime = cooldown;
    s.realName = "[Skill." + std::to_string(id) + "]";
    s.truedesc = "[Skill." + std::to_string(id) + ".desc]";
    Manager_Config_Skill::Instance().SkillBase[id] = &s;
    return s;
  }

  void BuildPilots() {
    // Skills come before pilots, because each pilot copies skill pointers out of SkillBase and
    // operator[] would hand back null for an id not yet registered.
    Skill(101, 20);
    Skill(102, 15);
    for (int id : {103, 104, 105}) Skill(id);
    for (int id : {1, 2, 3}) {
      DriverConfig& d = drivers_.emplace_back();
      d.uniqueId = id;
      d.realName = "[Driver." + std::to_string(id) + "]";
      d.flight = id;
      d.maxLevel = 10;
      d.power = 3;
      d.unLockSkill = Manager_Config_Skill::Instance().SkillBase[101];
      d.promoteSkill = Manager_Config_Skill::Instance().SkillBase[102];
      // Each pilot has a passive of its own: 103 for pilot 1, 104 for pilot 2, 105 for pilot 3.
      // This lets a test tell whose passive is active.
      d.personalPassiveSkill = 102 + id;
      d.passiveSkill = {Manager_Config_Skill::Instance().SkillBase[102 + id]};
      // A figure is a start value plus a step for each level, so weapon damage at level 4 is 0.05
      // + 4 x 0.05 = 0.25. The two skill rows carry the level that opens them instead, 5 and 10.
      d.levelUpAwards = {{AwardType::Health, 0, 50, 0, false},
                         {AwardType::Shield, 0, 20, 0, false},
                         {AwardType::WeaponDamage, 0.05f, 0.05f, 0, true},
                         {AwardType::LockSkill, 0, 0, 5, false},
                         {AwardType::PromoteSkill, 0, 0, 10, false}};
      // Skin 0 is the free one all pilots own, skin 1 costs 800 and has an effect of 5, and skin 2
      // is not for sale.
      for (int s = 0; s < 3; ++s) {
        SkinInfo& k = d.skins.emplace_back();
        k.uniqueId = s;
        k.name = "[Skin." + std::to_string(s) + "]";
        k.skinEffect = s == 1 ? 5 : 0;
        k.price = s == 1 ? 800 : 0;
        k.notSale = s == 2;
        // Only skin 1 has a model of its own. With skin 0 the flight shows its Flight_N model.
        if (s == 1) {
          k.objPath = "Models/Skin_" + std::to_string(id) + "_1.prefab";
          k.flightPrefeb.key = k.objPath;
        }
      }
      FlightConfig& f = flights_.emplace_back();
      f.uniqueId = id;
      f.health = 1000;
      f.shield = 300;
      f.objPath = "Models/Flight_" + std::to_string(id) + ".prefab";
      f.flightFlies.emplace_back();
      Manager_Config_Flight::Instance().Flights[id] = &f;
    }
    // Index 1 is pilot 2 and index 2 is pilot 3.
    drivers_[1].unLockTake = 3000;
    drivers_[1].effect = DriverEffect::CantTakeSecondWeapon;
    drivers_[2].unLockTake = 200;
    drivers_[2].catFoodUnLock = true;
    for (int i = 0; i < 3; ++i) flights_[i].driver = &drivers_[i];
    for (auto& d : drivers_) index_.allDriver.push_back(&d);
    Manager_Config_Flight::Instance().SetFlightillustrated(&index_);
    Save().FlightID(1);
    // Pilot 1 alone gets an entry, so pilots 2 and 3 start out not woken.
    Save().Drivers()[1] = 0;
    Save().DriversExp()[1] = 0;
    for (int id : {1, 2, 3}) {
      Save().AllSkins()[id] = {0};
      Save().CurrSkin()[id] = 0;
    }
    // Comes last, since the player's flight is built from the saved FlightID and the configs
    // registered above.
    player = Flights().InitPlayer();
  }

  // Takes the ids 1 to 3; the index is not checked.
  DriverConfig& Pilot(int id) { return drivers_[static_cast<std::size_t>(id - 1)]; }
  FlightData* Flight() { return player->flightEntityData().flight; }

  DriverRoom* OpenRoom() {
    bool shown = false;
    ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_DriveRoom, UIFormShowMode::Normal, UIRoot::Bottom(),
                                            [&] { shown = true; });
    // Waits for the callback of the form for ten frames at the most, so a form that never shows
    // fails the test instead of hanging it.
    for (int i = 0; i < 10 && !shown; ++i) screen.Frames(1);
    EXPECT_TRUE(shown);
    screen.Frames(3);
    return dynamic_cast<DriverRoom*>(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_DriveRoom));
  }
  // Opens the room on the panel of pilot `id`.
  DriverRoomGroupBaseDownDriverInfo* OpenPanel(int id) {
    // Also kept in the member, because tests look at the room around the panel later on.
    room = OpenRoom();
    if (!room) return nullptr;
    // As the player does: the pilot's room in the dormitory.
    auto* dorm = room->m_DormitoryDriverRoomGroupDynamicContentDormitory;
    const auto it = dorm->allDrivers.find(id);
    // ASSERT_ macros cannot be used in a function that returns a value, so the failure is recorded
    // here and null goes back for the caller to assert on.
    EXPECT_TRUE(it != dorm->allDrivers.end()) << id;
    if (it == dorm->allDrivers.end()) return nullptr;
    EXPECT_TRUE(screen.Click(it->second->Find("Btn")->gameObject()));
    screen.Frames(3);
    return room->Panel();
  }

  int Count(UIMessageTag tag) const {
    int n = 0;
    for (const auto& [t, data] : sent)
      if (t == tag) ++n;
    return n;
  }
  // Searches from the newest message back and returns null when there is none. The pointer leads
  // into `sent` and is lost when that is cleared or grows.
  const WinData::Map* Last(UIMessageTag tag) const {
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
      if (it->first == tag) return &it->second;
    return nullptr;
  }

  ScreenDriver screen;
  LocalizationComponent* loc = nullptr;
  GameManager* gm = nullptr;
  GameEntity* player = nullptr;
  DriverRoom* room = nullptr;
  std::vector<std::pair<UIMessageTag, WinData::Map>> sent;
  std::deque<DriverConfig> drivers_;
  std::deque<FlightConfig> flights_;
  std::deque<SkillStateBase> skills_;
  Flightillustrated index_;

 private:
  // A handler is given only the data, not the tag, so there is one spy for each tag to remember
  // it.
  struct TagSpy {
    UIMessageTag tag;
    std::vector<std::pair<UIMessageTag, WinData::Map>>* log;
    // The map is copied, so a test can read it after the sender's data is gone. A message without
    // data is recorded with an empty map.
    void On(WinData* data) { log->emplace_back(tag, data ? data->DataMap : WinData::Map{}); }
  };
  std::deque<TagSpy> spies_;
};

}  // namespace qo_test
