// A seeded normal run on map 1, steered by the autopilot, with every layer wired as the binary
// wires it: the player fires, enemies are hit and destroyed, and enemy fire reaches the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/battle_wiring.h"
#include "app/console_debugger_helper.h"
#include "app/game_components.h"
#include "app/run_command.h"
#include "app/start_outcome.h"
#include "battle/combat/bullet_hooks.h"
#include "battle/combat/bullet_store.h"
#include "battle/combat/combat_hooks.h"
#include "battle/combat/flight_hooks.h"
#include "battle/combat/flight_manager.h"
#include "battle/flow/flow_hooks.h"
#include "battle/flow/game_manager.h"
#include "battle/skills/props_hooks.h"
#include "battle/skills/skill_hooks.h"
#include "battle/skills/weapon.h"
#include "battle/world/contexts.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/config_test_env.h"
#include "data/save/save_data.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "framework/account/login_manager.h"
#include "framework/core/runtime_utilities.h"
#include "rules/manager_ui_helper.h"
#include "support/temp_folder.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QO_SANITIZED_BUILD 1
#endif
#endif

namespace {

constexpr std::int32_t kSeed = 1;
constexpr int kFrames = 4800;

int Sum(const RunCounts& counts) {
  int n = 0;
  for (const auto& [id, count] : counts) n += count;
  return n;
}

// What one run showed, frame by frame.
struct Play {
  bool entered = false;
  std::vector<int> maps;            // the maps fought, in order
  std::vector<int> supportWaves;    // the wave of every support stop
  int mostPassedBoss = 0;
  std::string runLine;
  bool finished = false;
  int mostPlayerBullets = 0;
  int mostEnemyBullets = 0;
  bool enemyHit = false;
  int kills = 0;
  int playerHits = 0;
};

class BattlePlay : public ::testing::Test {
 protected:
  void SetUp() override { engine::Application::SetPersistentDataPath(folder_.path().string()); }
  void TearDown() override {
    StartOutcome::Reset();
    Contexts::sharedInstance().Reset();
    eng_.reset();
    SaveData::ResetInstance();
    ResetConfigState();
    engine::Application::SetPersistentDataPath("");
  }

  // `untouchable`: once the battle is entered the player's collision grace is switched on
  // (the development cheat), so the run goes on until it is settled or the frames run out.
  Play Run(int frames = kFrames, bool untouchable = false) {
    eng_.emplace();
    engine::Application::SetLaunchSeed(kSeed);
    engine::Random::InitState(kSeed);
    RuntimeUtilities::Random::SetSeed(kSeed);
    RegisterGameComponents();
    LoginManager::SetAutoLogin(true);
    WireBattleRules();
    auto* root = engine::GameObject::Create("GameManager");
    GameManager* manager = root->AddComponent<GameManager>();
    StartOutcome::Watch(*manager);
    RunCommand* command = RunCommand::Install(manager, GameModeType::GameNormal, true, kSeed);

    Play play;
    GameEntityHelper& helper = GameEntityHelper::Instance();
    bool graced = false;
    SupportType lastSupport = SupportType::None;
    for (int i = 0; i < frames && !command->finished(); ++i) {
      eng_->StepFrames(1);
      const GameData* data = helper.GetGameData();
      if (data->support != SupportType::None && lastSupport == SupportType::None)
        play.supportWaves.push_back(data->waveCount);
      lastSupport = data->support;
      const bool settled = manager->runResult().settled;
      if (!settled && data->mapId != 0 && (play.maps.empty() || play.maps.back() != data->mapId))
        play.maps.push_back(data->mapId);
      play.mostPassedBoss = std::max(play.mostPassedBoss, data->passedBoss);
      if (data->state != GameStateType::GameStart) continue;
      if (untouchable && !graced) {
        ConsoleDebuggerHelper::Instance().SwitchNoCheck();
        graced = true;
      }
      play.mostPlayerBullets =
          std::max(play.mostPlayerBullets, static_cast<int>(ManagerBullets::Instance().GetAllMyselfBullets().size()));
      play.mostEnemyBullets =
          std::max(play.mostEnemyBullets, static_cast<int>(ManagerBullets::Instance().GetAllEnemyBullets().size()));
      for (GameEntity* enemy : ManagerFlights::Instance().GetAllEnemies()) {
        const FlightData* f = enemy->flightEntityData().flight;
        if (f && f->m_currentHP < f->m_totalHP) play.enemyHit = true;
      }
      play.kills = std::max(play.kills, Sum(data->battlesDestroy) + Sum(data->elitesDestroy));
      play.playerHits = std::max(play.playerHits, data->playerInRoundDamege);
    }
    play.entered = command->battleEntered();
    play.finished = command->finished();
    play.runLine = command->RunLine();
    return play;
  }

  qo_test::TempFolder folder_;
  std::optional<engine::Engine> eng_;
};

TEST_F(BattlePlay, MapOneIsFoughtBothWays) {
  const Play play = Run();
  ASSERT_TRUE(play.entered);
  EXPECT_GT(play.mostPlayerBullets, 0) << "the player's weapons fire";
  EXPECT_GT(play.mostEnemyBullets, 0) << "the enemies fire";
  EXPECT_TRUE(play.enemyHit) << "player bullets hit enemies";
  EXPECT_GT(play.kills, 0) << "destroyed enemies are counted";
  EXPECT_GT(play.playerHits, 0) << "enemy bullets or contact hit the player";
}

// With the collision grace on, the autopilot's run passes each map's boss, moves on to the next
// map, stops for support after every fifth wave, and is settled as cleared after the last boss.
TEST_F(BattlePlay, AnUntouchableRunPassesEveryBossAndIsCleared) {
#ifdef QO_SANITIZED_BUILD
  GTEST_SKIP() << "77,000 frames take longer than a test may under the sanitizers; the plain build plays them";
#endif
  const Play play = Run(200000, true);
  ASSERT_TRUE(play.entered);
  EXPECT_TRUE(play.finished) << play.runLine;
  EXPECT_NE(play.runLine.find("\"result\":\"cleared\""), std::string::npos) << play.runLine;
  ASSERT_GE(play.maps.size(), 2u) << "the run switched maps";
  EXPECT_EQ(play.mostPassedBoss, 2);
  // Stops after waves 5 and 10 of every map and after each boss but the last (the wave count
  // starts again at 0 on the next map); the last boss ends the run instead.
  const std::vector<int> stops = {5, 10, 0, 5, 10, 0, 5, 10};
  EXPECT_EQ(play.supportWaves, stops);
  EXPECT_EQ(play.maps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(SaveData::Instance().m_PlayerDataHelper.GamePassed(), 2) << "a fresh save's 1, raised once by the win";
}

// Every hook whose owner is built is filled once the binary's wiring ran; the ones left empty
// belong to parts still being built (the referee, skill conditions, props, the tutorial).
TEST_F(BattlePlay, TheWiringFillsEveryHookWhoseOwnerExists) {
  WireBattleRules();
  const FlowHooks& flow = FlowHooks::Get();
  const BattleQueries& q = Manager_UIHelper::Instance().queries;
  const std::pair<const char*, bool> filled[] = {
      {"InitPlayer", bool(flow.InitPlayer)},
      {"FlightShot", bool(flow.FlightShot)},
      {"FlightShotInUI", bool(flow.FlightShotInUI)},
      {"ShotBulletLogicUpdate", bool(flow.ShotBulletLogicUpdate)},
      {"LimitFlightPos", bool(flow.LimitFlightPos)},
      {"GetAllEnemies", bool(flow.GetAllEnemies)},
      {"CheckFlightHealth", bool(flow.CheckFlightHealth)},
      {"CreateSkillEntity", bool(flow.CreateSkillEntity)},
      {"SkillResueTime", bool(flow.SkillResueTime)},
      {"CountPlayerHit", bool(flow.CountPlayerHit)},
      {"SetSpecialSynIll", bool(flow.SetSpecialSynIll)},
      {"TakeMax", bool(flow.TakeMax)},
      {"SaveSpeed", bool(flow.SaveSpeed)},
      {"RandomForShop", bool(flow.RandomForShop)},
      {"ReleaseCollected", bool(flow.ReleaseCollected)},
      {"SynthesisDefault", bool(flow.SynthesisDefault)},
      {"RemoveNextSupportSkills", bool(flow.RemoveNextSupportSkills)},
      {"PlayerSlotWeapons", bool(flow.PlayerSlotWeapons)},
      {"LastPartQuality", bool(flow.LastPartQuality)},
      {"PlayTurnAnim", bool(flow.PlayTurnAnim)},
      {"ShineChangedSlots", bool(flow.ShineChangedSlots)},
      {"previewInUI", BulletHooks::previewInUI != nullptr},
      {"driverStandingsAward", FlightHooks::driverStandingsAward != nullptr},
      {"fruitEffect", FlightHooks::fruitEffect != nullptr},
      {"openCaDanPoint", FlightHooks::openCaDanPoint != nullptr},
      {"refreshSupportShops", FlightHooks::refreshSupportShops != nullptr},
      {"clearBullet", FlightHooks::clearBullet != nullptr},
      {"remoteSkillAward", SkillHooks::remoteSkillAward != nullptr},
      {"skillPointUpdate", SkillHooks::skillPointUpdate != nullptr},
      {"checkOneStandings", CombatHooks::checkOneStandings != nullptr},
      {"checkAchievement", CombatHooks::checkAchievement != nullptr},
      {"currentWaveIdx", CombatHooks::currentWaveIdx != nullptr},
      {"battleWaveScoreDamage", CombatHooks::battleWaveScoreDamage != nullptr},
      {"staticSkillCondition", CombatHooks::staticSkillCondition != nullptr},
      {"staticAttackNum", FlightHooks::staticAttackNum != nullptr},
      {"numberJump", SkillHooks::numberJump != nullptr},
      {"clearEnemyBulletToGold", SkillHooks::clearEnemyBulletToGold != nullptr},
      {"bullet createCrystal", BulletHooks::createCrystal != nullptr},
      {"skill createCrystal", SkillHooks::createCrystal != nullptr},
      {"isInCollected", FlightHooks::isInCollected != nullptr},
      {"props openCaDanPoint", PropsHooks::openCaDanPoint != nullptr},
      {"screenToWorld", PropsHooks::screenToWorld != nullptr},
      {"weaponPrice", PropsHooks::weaponPrice != nullptr},
      {"checkWeaponIll", PropsHooks::checkWeaponIll != nullptr},
      {"getAllProps", CombatHooks::getAllProps != nullptr},
      {"collectOneWeaponInGame", CombatHooks::collectOneWeaponInGame != nullptr},
      {"goldEndPos", CombatHooks::goldEndPos != nullptr},
      {"releaseWarSupplyOffer", bool(q.releaseWarSupplyOffer)},
      {"randomForWarSupply", bool(q.randomForWarSupply)},
  };
  for (const auto& [name, set] : filled) EXPECT_TRUE(set) << name;

  // The rules read a rolled weapon's own fields.
  Weapon weapon;
  weapon.weaponId = 12;
  weapon.quality = WeaponQuality::Orange;
  weapon.mainAttributes = {{AttributeType::AttackMain, 5, false}, {AttributeType::CriticalHit, 1, false}};
  const RunWeaponFacts facts = q.weaponFacts(&weapon);
  EXPECT_EQ(facts.weaponId, 12);
  EXPECT_EQ(facts.quality, WeaponQuality::Orange);
  EXPECT_EQ(facts.mainAttributeTypes, (std::vector<AttributeType>{AttributeType::AttackMain, AttributeType::CriticalHit}));
  // Without a battle controller the content switch is off and no screen previews weapons.
  EXPECT_FALSE(q.openCaDanPoint());
  EXPECT_FALSE(BulletHooks::previewInUI());
}

}  // namespace
