// A fresh battle world for one test: an engine, empty config registries, the shared contexts
// emptied, the run state back to its creation values (with a fixed play field), a new save
// record written to nowhere, the skill managers made anew and seeded draws.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "battle/skills/manager_props.h"
#include "battle/skills/manager_skill.h"
#include "battle/skills/manager_skill_condition.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/skills/skill_hooks.h"
#include "battle/skills/skill_pool.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/config_test_env.h"
#include "data/save/player_data_store.h"
#include "data/save/save_data.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "framework/core/runtime_utilities.h"
#include "support/battle_reset.h"
#include "support/temp_folder.h"

namespace qo_test {

// Keeps the save record in memory and counts its writes.
class MemorySaveStore : public PlayerDataStore {
 public:
  bool Save(const std::string&, const PlayerData&) override {
    ++saves;
    return true;
  }
  std::unique_ptr<PlayerData> Load(const std::string&, const Upgrade&) override { return nullptr; }
  bool Exists(const std::string&) override { return false; }
  std::vector<std::string> MoveAside(const std::string& name) override { return {name + ".damaged-1"}; }
  void Remove(const std::string&) override {}

  int saves = 0;
};

class BattleTest : public ::testing::Test {
 protected:
  BattleTest() {
    engine::Application::SetPersistentDataPath(folder_.path().string());
    eng_.emplace();
    ResetConfigState();
    ResetWorld();
    GameData& data = Data();
    data = GameData();
    data.leftBound = -6;
    data.rightBound = 6;
    data.upBound = 8;
    data.bottomBound = -8;
    auto& save = SaveData::Instance().m_PlayerDataHelper;
    save.SetStore(&store_);
    save.Hold(std::make_unique<PlayerData>());
    RuntimeUtilities::Random::SetSeed(7);
    engine::Random::InitState(7);
  }
  ~BattleTest() override {
    ResetWorld();
    SaveData::Instance().m_PlayerDataHelper.SetStore(nullptr);
    SaveData::Instance().m_PlayerDataHelper.Hold(nullptr);
    ResetConfigState();
    eng_.reset();
    engine::Application::SetPersistentDataPath("");
  }

  // Destroys every entity, makes the skill managers anew and empties the skill hooks.
  static void ResetWorld() {
    ResetBattleManagers();
    SkillHooks::remoteSkillAward = nullptr;
    SkillHooks::skillPointUpdate = nullptr;
    SkillHooks::numberJump = nullptr;
    SkillHooks::healingEffect = nullptr;
    SkillHooks::clearEnemyBulletToGold = nullptr;
    SkillHooks::createCrystal = nullptr;
  }

  static GameData& Data() { return *GameEntityHelper::Instance().GetGameData(); }
  static PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }
  static GameContext& Game() { return Contexts::sharedInstance().game; }

  engine::Engine& eng() { return *eng_; }

  TempFolder folder_;
  std::optional<engine::Engine> eng_;
  MemorySaveStore store_;
};

}  // namespace qo_test
