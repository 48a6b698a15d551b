// The weapon economy over the battle world with the authored prop templates loaded.
#pragma once

#include <string>

#include "battle/skills/props_fixture.h"
#include "battle/skills/props_systems.h"
#include "battle/world/enemy_data.h"
#include "battle/world/flight_data.h"
#include "data/config/game_const_data.h"
#include "engine/core/assets.h"
#include "engine/core/templates.h"
#include "engine/gfx/gfx_components.h"
#include "framework/assets/assets_manager.h"
#include "framework/core/runtime_utilities.h"

namespace qo_test {

// The constructor does the whole setup, so a test body starts with each template handle already
// checked and the game state put to a started normal run with the guide finished. A failed load
// does not stop the test, since EXPECT only records the failure.
class PropsSceneTest : public PropsTest {
 protected:
  PropsSceneTest() {
    EXPECT_TRUE(engine::Assets::Get().UseContentRoot(QO_CONTENT_DIR));
    engine::RegisterGfxComponents();
    std::vector<std::string> paths = {std::string(GameConstData::ASSET_PROP),
                                      std::string(GameConstData::ASSET_MYSTERIOUSBOX),
                                      std::string(GameConstData::ASSET_MODEKEY)};
    for (const char* c : {"Yellow", "Green", "Purple", "Diamond"})
      paths.push_back(RuntimeUtilities::Text::Format(GameConstData::ASSET_CRYSTAL, c));
    for (int q = 1; q <= 5; ++q) paths.push_back(RuntimeUtilities::Text::Format(GameConstData::ASSET_PROP_BOX, q));
    for (const std::string& p : paths) handles_.push_back(AssetsManager::Instance().LoadAsset<engine::ObjectTemplate>(p));
    // Steps frames until no handle is pending. The cap of 20 turns a load that never finishes into
    // a failed check below instead of an endless loop.
    for (int i = 0; i < 20 && !AllDone(); ++i) eng().StepFrames(1);
    for (const auto& h : handles_) EXPECT_TRUE(h.succeeded()) << h.key();
    Data().state = GameStateType::GameStart;
    Data().mode = GameModeType::GameNormal;
    Save().GuideEnd(true);
  }
  bool AllDone() const {
    for (const auto& h : handles_)
      if (!h.IsDone()) return false;
    return true;
  }
  // A dead enemy of the kind at `pos`, its removal delay run out.
  GameEntity* Wreck(EnemyType type, engine::Vector3 pos, int configId) {
    GameEntity* e = Flight(false, type, configId);
    FlightData* f = e->flightEntityData().flight;
    f->m_position = pos;
    f->m_width = 0.5f;
    f->m_height = 0.5f;
    EnemyData* d = e->enemyEntityData().enemy;
    d->m_enemyAward = true;
    // m_now has reached m_delay, 1 of 1, so no waiting is left.
    d->m_delay = 1;
    d->m_now = 1;
    return e;
  }
  static int CountProps(PropType type) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (GameEntity* p : ManagerProps::Instance().GetAllProps()) n += p->isProp().pt == type;
    return n;
  }

  // Kept as a member so that AllDone can poll the loads and the constructor can name the key of a
  // failed one.
  std::vector<engine::AssetHandle> handles_;
};

}  // namespace qo_test
