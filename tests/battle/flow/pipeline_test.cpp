/*
 * Runs the battle pipeline frame by frame and checks its member order, when changes reach their
 * listeners, and what the listener system makes of them. A test changes a component on an entity
 * or on the game context, calls Frame(), and then reads the messages a MessageSpy caught or the
 * widgets under a flight's view. The change itself sends nothing; the event step of the frame
 * does, and the clean-up after it drops one-frame flags. Spies have to exist before the frame
 * whose messages they count.
 */
#include <cmath>
#include <ostream>

#include "battle/flow/game_listener_system.h"
#include "battle/world/enemy_data.h"
#include "battle/flow/systems_sort.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/widgets.h"
#include "framework/core/auto_hide.h"
#include "framework/shake/camera_shake.h"
#include "framework/shake/shake_camera_config.h"
#include <ostream>

#include "flow_fixture.h"

namespace flow_test {
namespace {

// The order carries meaning: input runs before movement, movement before the damage check, and the
// event systems after all of these, so listeners see the results of the same frame. The clean-up
// members come last, because a flag dropped before the event step would not be reported.
TEST_F(FlowTest, ThePipelineHasItsTwentyOneMembersInOrder) {
  ASSERT_NE(manager_->systemsSort(), nullptr);
  const std::vector<std::string> expected{
      "GameInitializeSystem", "GameListenerSystem",      "LobbyPlayerInputSystem", "PlayerInputsSystem",
      "PlayerMoveSystem",     "FlightsFlySystem",        "BulletsFlySystem",       "BulletCurveFlySystem",
      "CircleMoveSystem",     "BulletStateSystem",       "SkillTriggerJudgeSystem", "SkillTimeControlSystem",
      "SkillUpdateSystem",    "PropsFlySystem",          "CheckDamageSystem",      "FlightsCreateSystem",
      "PropsCreateSystem",    "GameEventSystems",        "GameCleanupSystems",     "CleanUpSystem",
      "GameCleanUpSystem"};
  EXPECT_EQ(manager_->systemsSort()->memberNames(), expected);
}

TEST_F(FlowTest, TheInitializeStepPutsTheRunStateAndAnEmptyShakeListIntoTheWorld) {
  Frame();
  GameContext& game = Contexts::sharedInstance().game;
  ASSERT_TRUE(game.hasGameEntityData());
  EXPECT_EQ(game.gameEntityData().gameData, data_);
  ASSERT_TRUE(game.hasShakeCamera());
  EXPECT_EQ(game.shakeCamera().shakeLevel, FlightBoom::Burst_1);
  EXPECT_TRUE(game.shakeCamera().shakeCount.empty());
}

// Events raised before the event systems of a frame arrive in that frame; one raised after them
// (clean-up, the fixed step, a routine) arrives in the next frame's event step.
TEST_F(FlowTest, AChangeMadeAfterTheEventStepReachesTheListenersNextFrame) {
  MessageSpy gold(UIMessageTag::GATHERGOLD_UPDATE);
  Frame();
  GameContext& game = Contexts::sharedInstance().game;
  // In the hall too: the listener exists from the start.
  ASSERT_EQ(data_->state, GameStateType::GameEnd);
  game.SetGatherGold(7);  // as the clean-up would, after this frame's events
  EXPECT_EQ(gold.count(), 0);
  // Runs the clean-up alone to show that it neither delivers the pending change nor loses it: the
  // message comes with the next full frame.
  manager_->_system->Cleanup();
  EXPECT_EQ(gold.count(), 0);
  Frame();
  ASSERT_EQ(gold.count(), 1);
  EXPECT_EQ(gold.Last<int>("Number"), 7);
  Frame();
  EXPECT_EQ(gold.count(), 1) << "delivered once";
}

TEST_F(FlowTest, TheHitFlagsAreDroppedAfterTheFrame) {
  Frame();
  GameEntity* e = Contexts::sharedInstance().game.CreateEntity();
  // Set between two frames, the flag lasts through the next event step and is gone when that frame
  // ends, so one hit is reported once.
  e->isFlightHited(true);
  Frame();
  EXPECT_FALSE(e->isFlightHited());
}

// The fraction is cut down to whole percent, not rounded: 0.0199 gives 1% and 0.999 gives 99%, so
// 100% appears only when full. The exception is a value above zero but under one percent, such as
// 0.005, which shows 1% so that it does not read as empty.
TEST(GameListenerSystemTest, PercentTexts) {
  const std::pair<float, const char*> rows[] = {
      {0.0f, "0%"}, {0.005f, "1%"}, {0.01f, "1%"}, {0.0199f, "1%"}, {0.5f, "50%"}, {0.999f, "99%"}, {1.0f, "100%"}};
  for (const auto& [percent, text] : rows) EXPECT_EQ(GameListenerSystem::PercentText(percent), text) << percent;
}

class ListenerTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // One frame is spent here so that the initialize step has already run, and the frames in the
    // tests hold only the changes they make.
    Frame();
  }
  // The overhead bars of a flight view: UserUI/right/{HP,Shield}/{Image,Text,Slider}.
  static void AddBars(engine::Transform* view) {
    engine::GameObject* ui = engine::GameObject::Create("UserUI", view->gameObject());
    engine::GameObject* right = engine::GameObject::Create("right", ui);
    for (const char* name : {"HP", "Shield"}) {
      engine::GameObject* bar = engine::GameObject::Create(name, right);
      engine::GameObject::Create("Image", bar)->AddComponent<engine::Image>();
      engine::GameObject::Create("Text", bar)->AddComponent<engine::Text>();
      engine::GameObject::Create("Slider", bar)->AddComponent<engine::Slider>();
    }
  }
  // The path and the names must match what AddBars builds: the results of Find and GetComponent
  // are used without a null check.
  static std::string BarText(engine::Transform* view, const char* bar) {
    return view->Find(std::string("UserUI/right/") + bar + "/Text")->gameObject()->GetComponent<engine::Text>()->text();
  }
};

TEST_F(ListenerTest, ThePlayersHealthAndShieldBecomeHudMessagesAndHitMasks) {
  MessageSpy hp(UIMessageTag::FLIGHT_HP), shield(UIMessageTag::FLIGHT_SHIELD), hit(UIMessageTag::HIT_MASK);
  FlightData* player = MakePlayer();
  AddBars(player->m_transform);
  player->SetTotalHP(1000);
  player->SetTotalShield(200);
  GameEntity* me = GameEntityHelper::Instance().MySelf();
  me->isFlightHited(true);
  // Both values change under one hit flag, before a single frame, so this frame has two value
  // events and one hit event to deliver.
  player->SetCurrentShield(50, me);  // 0.25 of the shield
  player->SetCurrentHP(400, me);     // 0.4 of the health
  Frame();
  ASSERT_EQ(hp.count(), 1);
  EXPECT_FLOAT_EQ(hp.Last<float>("Percent"), 0.4f);
  ASSERT_EQ(shield.count(), 1);
  EXPECT_FLOAT_EQ(shield.Last<float>("Percent"), 0.25f);
  // Counts hits, not points of damage or values lowered: this one hit took both shield and health
  // and adds 1.
  EXPECT_EQ(data_->playerInRoundDamege, 1);
  EXPECT_EQ(BarText(player->m_transform, "HP"), "40%");
  EXPECT_EQ(BarText(player->m_transform, "Shield"), "25%");
  EXPECT_FLOAT_EQ(player->m_transform->Find("UserUI/right/HP/Image")->gameObject()->GetComponent<engine::Image>()->fillAmount(), 0.4f);
  // The hit event comes after the value events: one mask per value the hit lowered, the
  // shield's first; "CallHide" when that value is still at 0.3 of its total or more.
  ASSERT_EQ(hit.count(), 2);
  // The payload values are held in std::any, so the cast must name the exact stored type or it
  // throws. Tag 1 is the shield's mask and tag 0 the health's. The shield stands at 0.25, under
  // 0.3, so its CallHide is false; health at 0.4 gives true.
  EXPECT_EQ(std::any_cast<int>(hit.payloads[0].at("AnimTag")), 1);
  EXPECT_FALSE(std::any_cast<bool>(hit.payloads[0].at("CallHide")));
  EXPECT_EQ(std::any_cast<int>(hit.payloads[1].at("AnimTag")), 0);
  EXPECT_TRUE(std::any_cast<bool>(hit.payloads[1].at("CallHide")));
  // A hit that lowered nothing shows no mask.
  me->isFlightHited(true);
  Frame();
  EXPECT_EQ(hit.count(), 2);
  EXPECT_EQ(data_->playerInRoundDamege, 2);
}

// The percentage is resumeTime over requireTime: 3 of 12 gives 0.25, and 20 of 12 is held at 1.
// Reaching full also renews requireTime from the skill's base time as cdExtra + base * (1 +
// cdRatio), here 1 + 10 * 1.5 = 16 in place of 12.
TEST_F(ListenerTest, TheActiveSkillsChargeIsCappedAndRecomputedWhenFull) {
  MessageSpy skill(UIMessageTag::FLIGHT_SKILL);
  FlowHooks::Get().SkillResueTime = [](int unique) { return unique == 101 ? 10.0f : 0.0f; };
  MakePlayer();
  data_->cdExtra = 1;
  data_->cdRatio = 0.5f;
  GameEntity* me = GameEntityHelper::Instance().MySelf();
  me->AddPlayerActiveSkillStateID(101, 3, 12);
  Frame();
  ASSERT_EQ(skill.count(), 1);
  EXPECT_FLOAT_EQ(skill.Last<float>("Percent"), 0.25f);
  me->ReplacePlayerActiveSkillStateID(101, 20, 12);
  Frame();
  ASSERT_EQ(skill.count(), 2);
  EXPECT_EQ(skill.Last<float>("Percent"), 1.0f);
  EXPECT_FLOAT_EQ(me->playerActiveSkillStateID().requireTime, 1 + 10 * 1.5f);
  me->ReplacePlayerActiveSkillStateID(0, 20, 12);  // no skill: nothing
  Frame();
  EXPECT_EQ(skill.count(), 2);
}

TEST_F(ListenerTest, AShakeEventShakesTheBattleCameraWhenVibrationIsOn) {
  ShakeCameraConfig config;
  config.numberOfShakes = 3;
  GameContext& game = Contexts::sharedInstance().game;
  CameraShake* shake = CameraController::Instance()->MainCamera()->GetComponent<CameraShake>();
  ASSERT_NE(shake, nullptr) << "the main camera carries the shake";
  ManagerSetting::Instance().VibrateSetting = false;
  // The list holds pointers to configs, and the shake keeps the one it is given, as the pointer
  // comparison below shows.
  game.ReplaceShakeCamera(FlightBoom::Burst_2, {&config});
  Frame();
  EXPECT_FALSE(shake->shaking);
  ManagerSetting::Instance().VibrateSetting = true;
  game.ReplaceShakeCamera(FlightBoom::Burst_2, {});
  Frame();
  EXPECT_FALSE(shake->shaking) << "an empty list shakes nothing";
  game.ReplaceShakeCamera(FlightBoom::Burst_2, {&config});
  Frame();
  EXPECT_TRUE(shake->shaking);
  EXPECT_EQ(shake->shakeConfig, &config);
  // The running shake still points at config, a local of this test, so it is stopped before config
  // goes out of scope.
  shake->DoCancelShake();
}

struct EnemyBarRow {
  EnemyType type;
  bool showEnemyUI;
  float health;  // of 100
  bool shown;    // the auto-hide bar is shown and called
};

void PrintTo(const EnemyBarRow& r, std::ostream* os) {
  *os << "enemy kind " << static_cast<int>(r.type) << (r.showEnemyUI ? ", bars unlocked" : "") << ", health " << r.health;
}

std::string EnemyBarName(const ::testing::TestParamInfo<EnemyBarRow>& i) {
  // Indexed by the enum's numeric value, so the order here must follow EnemyType; a new kind needs
  // an entry too, or the index runs past the end.
  static const char* const types[] = {"Trash", "Elite", "Boss", "Support", "BodyPart"};
  // Test names may hold only letters, digits and underscores, so health is written in tenths to
  // avoid the decimal point: an elite at 49.5 becomes "EliteAt495Tenths".
  return std::string(types[static_cast<int>(i.param.type)]) + (i.param.showEnemyUI ? "Unlocked" : "") + "At" +
         std::to_string(static_cast<int>(i.param.health * 10)) + "Tenths";
}

class EnemyBars : public ListenerTest, public ::testing::WithParamInterface<EnemyBarRow> {};

// The bar appears at half health or less, and then only for kinds other than Trash or when
// showEnemyUI is set. The slider and the text follow the health in either case, so a boss at 60
// has its slider at 0.6 on a bar that stays hidden.
TEST_P(EnemyBars, ShowAtHalfHealthForBigEnemiesOrOnceUnlocked) {
  FlightData flight;
  EnemyData record;
  record.m_enemyType = GetParam().type;
  engine::GameObject* view = engine::GameObject::Create("Enemy");
  AddBars(view->transform());
  engine::GameObject* bar = view->transform()->Find("UserUI/right/HP")->gameObject();
  auto* hide = bar->AddComponent<Controller_HideObjCalled>();
  // Starts hidden, so finding it active afterwards can only come from the health change.
  bar->SetActive(false);
  flight.SetTransform("Enemy", view->transform());
  flight.SetTotalHP(100);
  GameEntity* enemy = Contexts::sharedInstance().game.CreateEntity();
  enemy->AddFlightEntityData(&flight);
  enemy->AddEnemyEntityData(&record);
  data_->showEnemyUI = GetParam().showEnemyUI;
  flight.SetCurrentHP(GetParam().health, enemy);
  Frame();
  (void)hide;
  EXPECT_EQ(bar->activeSelf(), GetParam().shown);
  EXPECT_FLOAT_EQ(bar->transform()->Find("Slider")->gameObject()->GetComponent<engine::Slider>()->value(),
                  GetParam().health / 100);
  // The text rounds health up while the slider keeps the fraction: 49.5 reads "50/100" with the
  // slider at 0.495.
  EXPECT_EQ(BarText(view->transform(), "HP"), std::to_string(static_cast<int>(std::ceil(GetParam().health))) + "/100");
}

// The limit itself counts as half: a boss at 50 shows its bar and one at 60 does not. Trash at 10
// stays hidden until unlocked, and unlocking lifts only the rule on kind, since 51 is still too
// healthy.
INSTANTIATE_TEST_SUITE_P(Table, EnemyBars,
                         ::testing::Values(EnemyBarRow{EnemyType::Boss, false, 60, false},
                                           EnemyBarRow{EnemyType::Boss, false, 50, true},
                                           EnemyBarRow{EnemyType::Elite, false, 49.5f, true},
                                           EnemyBarRow{EnemyType::BodyPart, false, 10, true},
                                           EnemyBarRow{EnemyType::Trash, false, 10, false},
                                           EnemyBarRow{EnemyType::Trash, true, 50, true},
                                           EnemyBarRow{EnemyType::Trash, true, 51, false}),
                         EnemyBarName);

}  // namespace
}  // namespace flow_test
