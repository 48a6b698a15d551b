// Numbers shown from the real templates: the number layer, the texts, the hops, the fade and
// the return to the pool.
#include <gtest/gtest.h>

#include <vector>

#include "battle/combat/feedback_perform.h"
#include "data/config/game_const_data.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/world.h"
#include "framework/assets/objects_manager.h"
#include "framework/localization/localization_component.h"

namespace {

class NumberJumpContent : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::Assets::Get().UseContentRoot(QO_CONTENT_DIR));
    LocalizationComponent::Instance()->SetEchoKeys(true);
    camera_ = engine::GameObject::Create("Main Camera");
    camera_->SetTag("MainCamera");
    camera_->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    camera_->transform()->SetLocalPosition({0, 0, -10});
    Manager_Perform::ResetInstance();
    ObjectsManager::ResetInstance();
  }
  void TearDown() override {
    Manager_Perform::ResetInstance();
    ObjectsManager::ResetInstance();
  }
  // Asks until the template has loaded (the first requests start the load and show nothing).
  engine::Transform* Show(int number, engine::Vector3 hit, engine::Vector3 flight, int from, bool criti) {
    for (int i = 0; i < 20; ++i) {
      if (engine::Transform* t = Manager_Perform::Instance().NumberJump(number, hit, flight, from, criti)) return t;
      eng_.StepFrames(1);
    }
    return nullptr;
  }
  static std::string TextOf(engine::Transform* t, const char* child) {
    return t->Find(child)->gameObject()->GetComponent<engine::Text>()->text();
  }

  engine::Engine eng_;
  engine::GameObject* camera_ = nullptr;
};

TEST_F(NumberJumpContent, ShowsOnTheNumberLayerAtTheHitsScreenPointAndGoesBackToThePool) {
  engine::Transform* n = Show(42, {1, 2, 0}, {1.2f, 2, 0}, 0, false);
  ASSERT_TRUE(n);
  EXPECT_EQ(n->parent(), Manager_Perform::Instance().NumberLayer());
  EXPECT_EQ(TextOf(n, "Text"), "42");
  EXPECT_EQ(TextOf(n, "Shadow"), "42");
  EXPECT_FALSE(n->Find("RawImage")->gameObject()->activeSelf());
  EXPECT_EQ(n->localPosition(), Manager_Perform::OnLayer({1, 2, 0}));
  // Right and up of the screen's centre.
  EXPECT_GT(n->localPosition().x, 0);
  EXPECT_GT(n->localPosition().y, 0);

  engine::Transform* crit = Show(7, {0, 0, 0}, {1.1f, 0, 0}, 3, true);
  ASSERT_TRUE(crit);
  EXPECT_EQ(TextOf(crit, "Text"), "[Critical]|7");
  EXPECT_EQ(crit->localPosition(), Manager_Perform::OnLayer({1.1f, 0, 0})) << "more than 1 away: at the flight";

  engine::Transform* text = Show(0, {0, 0, 0}, {0, 0, 0}, 2, false);
  ASSERT_TRUE(text);
  EXPECT_NE(text, n);

  for (int i = 0; i < 60; ++i) eng_.StepFrames(1);
  EXPECT_FALSE(n->gameObject()->activeSelf());
  EXPECT_EQ(ObjectsManager::Instance().pooledCount(GameConstData::ASSET_NUM), 2u);
  EXPECT_EQ(ObjectsManager::Instance().pooledCount(GameConstData::ASSET_NUM2), 1u);
}

// Many hits at once: the oldest numbers make room, a number hops out of its start, stays on
// the screen at the edge, fades before it goes, and no routine waits for any of them.
TEST_F(NumberJumpContent, AFewNumbersShowAtOnceHopOutAndFadeOnTheScreen) {
  ASSERT_TRUE(Show(1, {0, 0, 0}, {0, 0, 0}, 0, false));
  const size_t routines = eng_.runningRoutineCount();
  std::vector<engine::Transform*> shown;
  for (int i = 0; i < Manager_Perform::kMaxNumbers + 5; ++i)
    shown.push_back(Manager_Perform::Instance().NumberJump(i, {0, 0, 0}, {0, 0, 0}, 0, false));
  EXPECT_EQ(Manager_Perform::Instance().liveNumbers(), Manager_Perform::kMaxNumbers);
  int showing = 0;
  for (const auto& child : Manager_Perform::Instance().NumberLayer()->gameObject()->children())
    showing += child->activeSelf() ? 1 : 0;
  EXPECT_EQ(showing, Manager_Perform::kMaxNumbers) << "the oldest made room";
  EXPECT_TRUE(shown.back()->gameObject()->activeSelf());
  EXPECT_EQ(eng_.runningRoutineCount(), routines);

  // The layer is in the forms' units: 1080 wide; the HUD holds the top 280 and the skill
  // buttons the left 170 of the middle.
  const float halfWidth = 540, halfHeight = 540.0f * engine::Screen::height() / engine::Screen::width();
  struct Edge {
    engine::Vector3 hit;
    const char* where;
  };
  for (const Edge& e : {Edge{{100, 0, 0}, "right"}, Edge{{0, 100, 0}, "top"}, Edge{{-100, 0, 0}, "left"},
                        Edge{{0, -100, 0}, "bottom"}}) {
    engine::Transform* n = Manager_Perform::Instance().NumberJump(5, e.hit, e.hit, 0, false);
    ASSERT_TRUE(n);
    const engine::Vector3 p = n->localPosition();
    EXPECT_LT(p.x, halfWidth) << e.where;
    EXPECT_LT(p.y, halfHeight - 280) << e.where << ": under the HUD's top band";
    EXPECT_GT(p.x, -halfWidth + 170) << e.where << ": beside the skill buttons";
    EXPECT_GT(p.y, -halfHeight) << e.where;
  }

  engine::Transform* last = shown.back();
  const engine::Vector3 start = last->localPosition();
  // The numbers just shown are laid out (a pass or two); hopping, they lay nothing out.
  const double shownAt = engine::Time::time();
  eng_.StepFrames(2);
  for (int i = 0; i < 3; ++i) {
    const engine::Vector3 before = last->localPosition();
    eng_.StepFrames(1);
    EXPECT_NE(last->localPosition(), before);
    EXPECT_EQ(engine::GfxWorld::Get().layoutNodesVisited(), 0u) << "frame " << i;
  }
  auto alpha = [](engine::Transform* t) {
    return t->Find("Text")->gameObject()->GetComponent<engine::Text>()->canvasAlpha();
  };
  const float life = Manager_Perform::kNumberLife, fade = Manager_Perform::kNumberFade;
  eng_.StepSeconds(life - fade - 0.05f - static_cast<float>(engine::Time::time() - shownAt));
  EXPECT_NE(last->localPosition(), start) << "it hops";
  EXPECT_FLOAT_EQ(alpha(last), 1);
  eng_.StepSeconds(fade / 2 + 0.05f);
  EXPECT_LT(alpha(last), 1) << "it fades";
  EXPECT_GT(alpha(last), 0);
  eng_.StepSeconds(fade);
  EXPECT_FALSE(last->gameObject()->activeSelf());
  EXPECT_EQ(Manager_Perform::Instance().liveNumbers(), 0);
  EXPECT_FLOAT_EQ(alpha(last), 1) << "back in the pool as new";
}

}  // namespace
