/*
 * Exercises the small view components of a battle scene, such as scrolling backgrounds, broken
 * parts, timed releases and wandering pilots, by building the objects by hand and watching their
 * transforms and active flags. A test creates its objects, adds a component, fills its public
 * fields, then either calls a method or activates the object to set it going. Movement and waits
 * advance as the fixture's engine is stepped, while sprite switches and untranslated waits take
 * effect inside the call itself. The time scale and the entity context are reached through shared
 * access, so tests that change them put them back before they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "battle/world/scene_views.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/renderer.h"
#include "framework/assets/objects_manager.h"

namespace {

using engine::GameObject;

class SceneViewsTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so the engine and both seeds start afresh. The
  // body runs after the member eng_ has been constructed. Two separate generators are seeded
  // because random behaviour may draw on either one, and fixed seeds make a run repeatable.
  SceneViewsTest() {
    RuntimeUtilities::Random::SetSeed(3);
    engine::Random::InitState(3);
  }
  GameObject* Make(const char* name, GameObject* parent = nullptr) { return GameObject::Create(name, parent); }
  // A background of one layer of two 10-unit strips A and B (B above A, at x = `x`).
  Controller_BGAnim* Background(float speed, float x, GameObject*& a, GameObject*& b) {
    // The strips are children of the map, so their local positions are what the tests read. The
    // fields are filled after AddComponent but before the caller's first step. A keeps its
    // starting position and B stands `dis` above it, which is the spacing the roller lists rely
    // on.
    GameObject* map = Make("Map");
    a = Make("A", map);
    b = Make("B", map);
    b->transform()->SetLocalPosition({x, 10, 0});
    auto* bg = map->AddComponent<Controller_BGAnim>();
    bg->dis = 10;
    bg->roller_1 = {a};
    bg->roller_2 = {b};
    bg->rollSpeed = {speed};
    return bg;
  }

  engine::Engine eng_;
};

// A layer of two 10-unit strips moving at 7 units per second, at frame times that do not
// divide the strip length: the strips always stand exactly `dis` apart.
TEST_F(SceneViewsTest, BackgroundStripsLeapfrogWithoutAGap) {
  // At 7 units per second and 1/37 s per frame a strip sinks about 0.189 units a frame, or roughly
  // 75.7 units in 400 frames. A strip that drops 10 below its partner reappears 10 above it, a hop
  // of 20 units, so A completes at least three cycles (75.7 / 20 = 3.8), as the last check
  // expects.
  GameObject *a = nullptr, *b = nullptr;
  Background(7, 0.5f, a, b);
  int jumps = 0;
  float lastA = 0;
  for (int f = 0; f < 400; ++f) {
    eng_.Step(1.0f / 37);
    const float ya = a->transform()->localPosition().y;
    const float yb = b->transform()->localPosition().y;
    EXPECT_NEAR(std::fabs(ya - yb), 10, 1e-3f) << "frame " << f;
    EXPECT_GT(std::max(ya, yb), 0.0f - 1e-3f);  // one strip always covers the view's top half
    // A sinks between hops, so a rise since the previous frame can only be a hop. B was placed at
    // x = 0.5 and A was not, which makes the sideways takeover visible.
    if (ya > lastA) {
      ++jumps;
      EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 0.5f);  // it takes the other strip's x
    }
    lastA = ya;
  }
  EXPECT_GE(jumps, 3);
}

TEST_F(SceneViewsTest, TheBackgroundAndThePilotStopAtTimeScaleZeroButWingmenFollow) {
  GameObject *a = nullptr, *b = nullptr;
  Background(3, 0, a, b);
  // The player's flight at (2, 1) and a wingman at the origin.
  GameEntity* player = Contexts::sharedInstance().game.CreateEntity();
  // The entity lives in the shared context and is handed the address of this local, so it is
  // destroyed at the end of the test, before the local goes out of scope.
  FlightData flight;
  flight.m_position = {2, 1, 0};
  player->AddFlightEntityData(&flight);
  player->isIsMyself(true);
  GameObject* wing = Make("Wingman");
  auto* wingman = wing->AddComponent<Controller_Wingman>();
  wingman->SetData(true);
  // Two frames at normal speed set both components going before the clock stops. The reference
  // positions are read after the scale drops to zero, so whatever moves later has moved while
  // paused.
  eng_.StepFrames(2);
  engine::Time::SetTimeScale(0);
  const float y = a->transform()->localPosition().y;
  const engine::Vector3 w = wing->transform()->localPosition();
  eng_.StepFrames(30);
  EXPECT_EQ(a->transform()->localPosition().y, y);
  const engine::Vector3 now = wing->transform()->localPosition();
  // The wingman's target is the player's position less an offset of (1.2, 0.5), so (0.8, 0.5)
  // here. The checks ask for progress towards it and not arrival, which leaves the follow speed
  // free to change.
  EXPECT_GT(now.y, w.y);  // closing on (2 - 1.2, 1 - 0.5)
  EXPECT_LT(std::fabs(now.x - 0.8f), std::fabs(w.x - 0.8f));
  engine::Time::SetTimeScale(1);
  player->Destroy();
}

TEST_F(SceneViewsTest, ABodyPartShowsItsBrokenLook) {
  auto sprite = std::make_shared<engine::Sprite>();
  auto broken = std::make_shared<engine::Sprite>();
  // With a resolver: the renderer stays on and the label switches.
  GameObject* withLib = Make("TurretL");
  auto* lib = withLib->AddComponent<engine::SpriteLibrary>();
  lib->Add("Turret", "normal", sprite);
  lib->Add("Turret", "broken", broken);
  auto* r1 = withLib->AddComponent<engine::SpriteRenderer>();
  auto* resolver = withLib->AddComponent<engine::SpriteResolver>();
  resolver->SetCategoryAndLabel("Turret", "normal");
  GameObject* sparks = Make("Sparks", withLib);
  GameObject* lights = Make("Lights", withLib);
  auto* part = withLib->AddComponent<Controller_BodyPart>();
  part->brokens = {sparks};
  part->shows = {lights};
  // Breaking a part works in both directions at once: objects in `brokens` appear and those in
  // `shows` vanish. The resolver turns the new label into the sprite that the renderer holds.
  part->ChangeSprite(true);
  EXPECT_TRUE(r1->enabled());
  EXPECT_EQ(resolver->GetLabel(), "broken");
  EXPECT_EQ(r1->sprite(), broken);
  EXPECT_TRUE(sparks->activeSelf());
  EXPECT_FALSE(lights->activeSelf());
  part->ChangeSprite(false);
  EXPECT_EQ(r1->sprite(), sprite);
  EXPECT_FALSE(sparks->activeSelf());
  // Without a resolver the renderer is hidden; without a renderer nothing changes at all.
  GameObject* plain = Make("TurretR");
  auto* r2 = plain->AddComponent<engine::SpriteRenderer>();
  auto* part2 = plain->AddComponent<Controller_BodyPart>();
  part2->ChangeSprite(true);
  EXPECT_FALSE(r2->enabled());
  GameObject* bare = Make("Bare");
  GameObject* flag = Make("Flag", bare);
  auto* part3 = bare->AddComponent<Controller_BodyPart>();
  part3->brokens = {flag};
  // New objects start active, so the flag is switched off first. It would come on with
  // ChangeSprite(true) if the missing renderer did not stop the whole change, object lists
  // included.
  flag->SetActive(false);
  part3->ChangeSprite(true);
  EXPECT_FALSE(flag->activeSelf());
}

TEST_F(SceneViewsTest, AReleaseWithAnUntranslatedSelectorHappensInTheFrameItIsShown) {
  GameObject* fx = Make("Fx");
  // The object is inactive while the component gets its path and selector, because activation is
  // what starts the wait. Here the wait takes no time, so the object is already back in the pool,
  // and inactive, when SetActive(true) returns.
  fx->SetActive(false);
  auto* release = fx->AddComponent<Controller_ReleaseObj>();
  release->path = "Fx";
  release->selector = WaitForSelector::Second_0_2;
  fx->SetActive(true);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(ObjectsManager::Instance().pooledCount("Fx"), 1u);
  // A translated one waits its time.
  GameObject* late = Make("Late");
  late->SetActive(false);
  auto* r = late->AddComponent<Controller_ReleaseObj>();
  r->path = "Late";
  r->selector = WaitForSelector::Second_0_5;
  late->SetActive(true);
  // The wait is 0.5 s, bracketed by checks at 0.4 s and 0.6 s so that frame rounding cannot decide
  // the result.
  eng_.StepSeconds(0.4f);
  EXPECT_TRUE(late->activeSelf());
  eng_.StepSeconds(0.2f);
  EXPECT_FALSE(late->activeSelf());
}

TEST_F(SceneViewsTest, ABodyShowWithAnUntranslatedFirstWaitShowsHideAtOnce) {
  GameObject* fx = Make("Fx");
  GameObject* show = Make("Show", fx);
  GameObject* hide = Make("Hide", fx);
  fx->SetActive(false);
  auto* body = fx->AddComponent<Controller_BodyShow>();
  body->show = show;
  body->hide = hide;
  // The first selector has no wait behind it, so the sequence moves on to the second during
  // activation. That one lasts 1 s: `show` is still on at 0.9 s and gone at 1.1 s.
  body->selector = WaitForSelector::Second_2_5;
  body->selector_ = WaitForSelector::Second_1;
  fx->SetActive(true);
  EXPECT_TRUE(show->activeSelf());
  EXPECT_TRUE(hide->activeSelf());
  eng_.StepSeconds(0.9f);
  EXPECT_TRUE(show->activeSelf());
  eng_.StepSeconds(0.2f);
  EXPECT_FALSE(show->activeSelf());
}

TEST_F(SceneViewsTest, TheSpriteCacheHandsOutItsPicturesInOrderUntilDisabled) {
  GameObject* overlay = Make("Overlay");
  auto* cache = overlay->AddComponent<Controller_SpriteCache>();
  auto s1 = std::make_shared<engine::Sprite>(), s2 = std::make_shared<engine::Sprite>();
  cache->sprites = {s1, s2};
  // Each call hands out the next picture, and an exhausted list yields null instead of starting
  // over. Switching the object off and on again rewinds to the first one.
  EXPECT_EQ(cache->GetSprite(), s1);
  EXPECT_EQ(cache->GetSprite(), s2);
  EXPECT_EQ(cache->GetSprite(), nullptr);
  overlay->SetActive(false);
  overlay->SetActive(true);
  EXPECT_EQ(cache->GetSprite(), s1);
}

TEST_F(SceneViewsTest, PlayAnimTakesTheFirstEntryOfAKeyAndFallsBackToParticles) {
  GameObject* ship = Make("Ship");
  GameObject* muzzle = Make("Muzzle", ship);
  GameObject* other = Make("Other", ship);
  GameObject* bare = Make("Bare", ship);
  muzzle->SetActive(false);
  other->SetActive(false);
  bare->SetActive(false);
  auto* particles = muzzle->AddComponent<engine::ParticleSystem>();
  // Without this, activating the muzzle could start the particles by itself, and isPlaying() would
  // not prove that PlayAnim did it.
  particles->main.playOnAwake = false;
  auto* anim = ship->AddComponent<Controller_AnimPlay>();
  anim->anims = {AnimController{"Fire", {muzzle, bare}, false}, AnimController{"Fire", {other}, false}};
  anim->PlayAnim("Fire");
  EXPECT_TRUE(muzzle->activeSelf());
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_TRUE(bare->activeSelf());   // neither animator nor particles: only shown
  EXPECT_FALSE(other->activeSelf());  // a second entry of the key is ignored
  anim->PlayAnim("Missing");          // a key no entry holds does nothing
  // Deactivating a parent leaves a child's own flag alone, so the muzzle's activeSelf() turning
  // false shows that the component switched it off.
  ship->SetActive(false);
  ship->SetActive(true);
  EXPECT_FALSE(muzzle->activeSelf());  // disabling put every object away
}

TEST_F(SceneViewsTest, AFloatingNumberLandsExactlyOnItsTarget) {
  GameObject* number = Make("Number");
  auto* lerp = number->AddComponent<Controller_LerpPos>();
  lerp->lerpTime = 0.3f;
  lerp->SetData({2, 3, 0});
  // Two frames into a 0.3 s move the number must be strictly between start and target. Stepping
  // 0.5 s more runs well past the end, where an unclamped interpolation would overshoot.
  eng_.StepFrames(2);
  const engine::Vector3 mid = number->transform()->localPosition();
  EXPECT_GT(mid.x, 0);
  EXPECT_LT(mid.x, 2);
  eng_.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(number->transform()->localPosition().x, 2);
  EXPECT_FLOAT_EQ(number->transform()->localPosition().y, 3);
}

TEST_F(SceneViewsTest, ThePilotWandersWithinItsDistanceAndStandsStillWhilePaused) {
  GameObject* pilot = Make("Pilot");
  pilot->AddComponent<engine::RectTransform>();
  auto* move = pilot->AddComponent<Controller_DriverMove>();
  move->speed = 100;
  move->distance = 50;
  move->stay = 0.4f;
  auto x = [&] { return engine::RectTransform::Of(pilot)->anchoredPosition().x; };
  bool turned = false;
  // The slack of 2 units allows a step to end just past the limit: at speed 100 it amounts to 0.02
  // s of walking.
  for (int f = 0; f < 300; ++f) {
    eng_.StepFrames(1);
    EXPECT_GE(x(), -50 - 2);
    EXPECT_LE(x(), 50 + 2);
    turned = turned || pilot->transform()->localScale().x < 0;
  }
  EXPECT_TRUE(turned);  // mirrored while it walks right
  engine::Time::SetTimeScale(0);
  const float still = x();
  eng_.StepFrames(60);
  EXPECT_EQ(x(), still);
  engine::Time::SetTimeScale(1);
}

}  // namespace
