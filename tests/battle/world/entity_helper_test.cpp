/*
 * Takes GameEntityHelper through one life: it builds the run's GameData from the prefs and the
 * camera, hands out the single touch component and finds the player entity. The prefs, screen size
 * and camera must be in place before the first GetGameData(), since that call fixes the values.
 * Later steps build on the state left by earlier ones, so their order matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/world/game_entity_helper.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/prefs.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"

namespace {

// GameEntityHelper and the shared contexts are process-wide, so their whole life is one test.
TEST(GameEntityHelperTest, MakesTheRunStateTouchRecordAndFindsThePlayerOnce) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "qo_entity_helper_test";
  // Clears what an interrupted earlier run may have left in the folder.
  std::filesystem::remove_all(folder);
  engine::Application::SetPersistentDataPath(folder.string());
  engine::Engine eng;
  engine::Prefs::SetInt("DefaultRisk", 1);
  engine::Prefs::SetInt("DefaultStable", 2);
  engine::Screen::SetSize(540, 960);
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->transform()->SetPosition({0, 1, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(8);

  GameEntityHelper& helper = GameEntityHelper::Instance();
  GameData* data = helper.GetGameData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->defaultRisk);
  EXPECT_FALSE(data->defaultStable);  // only 1 means true
  // The side bounds are fixed: this camera's half width would be 8 * 540 / 960 = 4.5, not 6. The
  // vertical ones follow the camera, with y 1 plus and minus size 8 giving 9 and -7.
  EXPECT_EQ(data->leftBound, -6.0f);
  EXPECT_EQ(data->rightBound, 6.0f);
  EXPECT_FLOAT_EQ(data->upBound, 9.0f);
  EXPECT_FLOAT_EQ(data->bottomBound, -7.0f);

  // Computed once: a later camera change does not move the bounds.
  camera->SetOrthographicSize(20);
  EXPECT_EQ(helper.GetGameData(), data);
  EXPECT_FLOAT_EQ(data->upBound, 9.0f);

  helper.SetGameState(GameStateType::GameStart);
  helper.SetSupportType(SupportType::SupportSynthesis);
  EXPECT_EQ(data->state, GameStateType::GameStart);
  EXPECT_EQ(data->support, SupportType::SupportSynthesis);

  GameContext& game = Contexts::sharedInstance().game;
  // Counted relative to this, as the shared context may already hold entities.
  const int before = game.count();
  CurrentPoint* touch = helper.CurrentPointInput();
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(game.count(), before + 1);
  EXPECT_FALSE(touch->affect || touch->paused || touch->moving);
  // The mark shows that later calls return the same component with its state and do not reset it.
  touch->paused = true;
  EXPECT_EQ(helper.CurrentPointInput(), touch);
  EXPECT_TRUE(helper.CurrentPointInput()->paused);
  EXPECT_EQ(game.count(), before + 1);
  EXPECT_EQ(&game.currentPoint(), touch);

  EXPECT_EQ(helper.MySelf(), nullptr);
  GameEntity* player = game.CreateEntity();
  player->isIsMyself(true);
  EXPECT_EQ(helper.MySelf(), player);
  EXPECT_EQ(helper.MySelf(), player);
  player->Destroy();
  EXPECT_EQ(helper.MySelf(), nullptr);  // a destroyed player is not handed out

  // A context reset destroys the touch entity: the next call makes a new one.
  Contexts::sharedInstance().Reset();
  CurrentPoint* fresh = helper.CurrentPointInput();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(game.hasCurrentPoint());
  EXPECT_EQ(&game.currentPoint(), fresh);
  // Checked by its cleared state and not by comparing with the old pointer, because the storage of
  // the destroyed component may be used again.
  EXPECT_FALSE(fresh->paused);

  std::filesystem::remove_all(folder);
}

}  // namespace
