// The battle screen opened from its authored template over a battle world with a player flight:
// a controller, a UI root, a save record, a dictionary of plain formats and the screen driver.
#pragma once

#include <gtest/gtest.h>

#include "../../battle/flow/flow_fixture.h"
#include "battle/combat/flight_manager.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/skills/manager_props.h"
#include "engine/core/prefs.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "screens/battle/game_scene.h"
#include "screens/battle/game_scene_invest.h"
#include "screens/battle/game_scene_map_state.h"
#include "screens/battle/game_scene_mask.h"
#include "screens/battle/game_scene_revive.h"
#include "screens/battle/game_scene_skills.h"
#include "support/screen_driver.h"

namespace qo_test {

// Builds a battle world with one player flight, a save record and a UI root, then lets a test open
// the battle screen and look into its groups. SetUp runs in full before the test body; Open asks
// the window manager for the form and steps frames until Scene reports it as showing. The group
// accessors go through Scene on each call, so they need an Open that returned non-null. The
// singletons are reset both before and after a test, which keeps windows and messages from leaking
// into the next one.
class GameSceneTest : public flow_test::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    ManagerWindows::ResetInstance();
    ManagerUIMessages::ResetInstance();
    ManagerFlights::ResetInstance();
    ManagerMapHelper::ResetInstance();
    ManagerProps::ResetInstance();
    // Stored preferences go before the save record is created, so values written by an earlier
    // test cannot reach it.
    engine::Prefs::DeleteAll();
    RegisterBattleScreens();
    TutorialGate::SetPassed(true);
    // A fatal failure here leaves SetUp at once: gtest skips the test body but still runs
    // TearDown, with player and entity still null.
    ASSERT_TRUE(SaveData::Instance().m_PlayerDataHelper.CreateData());
    auto* loc = engine::GameObject::Create("Localization")->AddComponent<LocalizationComponent>();
    // Plain formats: a test reads the arguments back.
    for (const char* key : {"[LeftCount]", "[LeftSecond1]", "[ZeroSecond]", "[ScorePower]", "[WaveText]", "[Revive]",
                            "[ADFreeTips]", "[LeftSecond]", "[ThirtySecond]", "[Local1]", "[Local2]", "[Local999]",
                            "[SkillDesc19]"})
      loc->AddRawString(key, std::string(key) + "{0}");
    // Two-argument formats drop the key and keep a separator, so arguments 3 and 7 read back as
    // "3|7".
    loc->AddRawString("[ScoreCount1]", "{0}|{1}");
    loc->AddRawString("[ReviveCount]", "{0}/{1}");
    loc->AddRawString("[TZEffect1]", "{0},{1}");
    loc->AddRawString("[TZEffect2]", "{0},{1},{2}");
    loc->AddRawString("[TZEffect3]", "{0},{1},{2}");
    loc->AddRawString("[SkillDesc]", "{0}|{1}|{2}|{3}");
    UIRoot::Create();
    player = MakePlayer();
    player->SetTotalHP(100);
    // Current HP equals the total, as the shield does below, so a test starts from full bars and
    // can lower them by known amounts.
    player->m_currentHP = 100;
    player->SetTotalShield(50);
    player->m_currentShield = 50;
    entity = GameEntityHelper::Instance().MySelf();
    entity->ReplaceResurgence(2, 2);
    entity->ReplaceGatherGold(0);
    data_->mode = GameModeType::GameNormal;
    data_->mapId = 1;
  }
  void TearDown() override {
    // Coroutines stop first, since one that resumed later would meet managers already reset.
    RuntimeUtilities::Coroutine::StopAll();
    ManagerWindows::ResetInstance();
    ManagerUIMessages::ResetInstance();
    ManagerFlights::ResetInstance();
    ManagerMapHelper::ResetInstance();
    ManagerProps::ResetInstance();
    Manager_UIHelper::ResetInstance();
    FlowTest::TearDown();
  }

  // Opens the screen as the run start does and waits for it.
  GameScene* Open() {
    ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_GameScene, UIFormShowMode::Normal, UIRoot::Up());
    // Scene is asked before each frame, so an already open screen costs no frames and a missing
    // one gives up after 30 with null.
    for (int i = 0; i < 30 && !Scene(); ++i) Frame();
    return Scene();
  }
  GameScene* Scene() {
    // The cast gives null for a missing form or one of another type, and a hidden form counts as
    // absent too.
    auto* form = dynamic_cast<GameScene*>(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_GameScene));
    return form && form->IsShowing() ? form : nullptr;
  }
  GameSceneGroupBaseMapState* MapState() { return Scene()->m_MapStateGameSceneGroupBaseMapState; }
  GameSceneGroupBaseMask* Mask() { return Scene()->m_MaskGameSceneGroupBaseMask; }
  GameSceneGroupBaseRevive* Revive() { return Scene()->m_ReviveGameSceneGroupBaseRevive; }
  GameSceneGroupBaseInvestImage* Invest() { return Scene()->m_InvestImageGameSceneGroupBaseInvestImage; }
  static ManagerUIMessages& Ui() { return ManagerUIMessages::Instance(); }
  // A hidden ancestor makes the result false, and so does a null pointer.
  static bool Shown(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool Shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }
  // The marker tells a missing text component from one whose text is empty.
  static std::string TextOf(engine::Text* t) { return t ? t->text() : std::string("<none>"); }
  static PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }

  ScreenDriver& screen() {
    // Built on first use and then kept, so repeated calls within a test share one driver.
    if (!screen_) screen_.emplace(*eng_);
    return *screen_;
  }

  FlightData* player = nullptr;
  GameEntity* entity = nullptr;

 private:
  std::optional<ScreenDriver> screen_;
};

}  // namespace qo_test
