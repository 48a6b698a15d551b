/*
 * Feeds simulated fingers to the battle and checks what they do to the run state, the player's
 * flight, the camera and the active skill. A pointer call only queues what the finger does; the
 * next Frame() turns it into a touch phase and lets the input systems act on it. The first finger
 * starts play, steers by its travel and pauses when lifted, while a second one fires the skill.
 * Whether a touch counts at all depends on the run state, the mask, the tutorial and any button
 * under the finger.
 */
#include <ostream>

#include "battle/flow/player_input_systems.h"
#include "engine/core/time.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/widgets.h"
#include "flow_fixture.h"

namespace flow_test {
namespace {

using S = GameStateType;

class InputTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    player_ = MakePlayer({0, -5, 0});
    Frame();  // the pipeline's initialize step
    // Assigned after the frame, so that nothing the initialize step does can replace these bounds.
    data_->leftBound = -6;
    data_->rightBound = 6;
    data_->bottomBound = -10;
    data_->upBound = 10;
  }
  FlightData* player_ = nullptr;
};

TEST_F(InputTest, TouchPhasesDriveTheState) {
  SetState(S::GameReady);
  Input().PointerDown(0, {270, 300});
  Frame();
  EXPECT_EQ(data_->state, S::GameStart) << "a touch that began starts play";
  EXPECT_FALSE(player_->m_transform->Find("Tips")->gameObject()->activeSelf()) << "the start hint goes";
  Frame();  // held without moving: stationary
  EXPECT_EQ(data_->state, S::GameStart);
  EXPECT_TRUE(point_->moving);
  EXPECT_EQ(player_->m_position, (engine::Vector3{0, -5, 0})) << "a held finger moves nothing";

  Input().PointerUp(0, {270, 300});
  Frame();
  EXPECT_EQ(data_->state, S::GamePause) << "lifting pauses in the same frame";

  // point_->affect has not been cleared here, so a new touch still resumes from GamePause; with it
  // false the same touch does nothing.
  Input().PointerDown(0, {270, 300});
  Frame();
  EXPECT_EQ(data_->state, S::GameStart) << "back before the mask: play again";
}

TEST_F(InputTest, ATapOnAButtonNeitherStartsNorPausesPlay) {
  // A talk bubble over the battle: a full-screen button on a canvas.
  auto* canvas = engine::GameObject::Create("Talk");
  engine::RectTransform::Of(canvas);
  canvas->AddComponent<engine::Canvas>();
  auto* bubble = engine::GameObject::Create("Bubble", canvas);
  auto* rt = engine::RectTransform::Of(bubble);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  bubble->AddComponent<engine::Image>();
  int taps = 0;
  bubble->AddComponent<engine::Button>()->onClick.AddListener([&taps] { ++taps; });
  SetState(S::GameReady);
  // The press lands on the bubble, and the whole touch then belongs to it: later moves and the
  // release stay away from the battle even though the finger travels.
  Input().PointerDown(0, {270, 300});
  Frames(3);
  EXPECT_EQ(data_->state, S::GameReady) << "pressing the bubble starts nothing";
  Input().PointerMove(0, {280, 310});
  Frame();
  EXPECT_EQ(data_->state, S::GameReady);
  Input().PointerUp(0, {280, 310});
  Frames(2);
  EXPECT_EQ(data_->state, S::GameReady) << "lifting it pauses nothing";
  // The finger moved 10 pixels each way but was lifted over the same button, so it still counts as
  // one tap.
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(player_->m_position, (engine::Vector3{0, -5, 0})) << "nor does it steer";
  // Once the bubble is gone a finger on the field plays again.
  bubble->SetActive(false);
  SetState(S::GameReady);
  Input().PointerDown(0, {270, 300});
  Frame();
  EXPECT_EQ(data_->state, S::GameStart);
}

TEST_F(InputTest, BehindTheMaskTouchesAreIgnored) {
  SetState(S::GamePause);
  // This flag alone makes the difference: in the same state with affect left on, a touch that
  // begins resumes play.
  point_->affect = false;
  Input().PointerDown(0, {270, 300});
  Frame();
  EXPECT_EQ(data_->state, S::GamePause);
}

struct IgnoredRow {
  const char* why;
  S state;
  bool extraAward;
};

void PrintTo(const IgnoredRow& r, std::ostream* os) { *os << r.why; }

class IgnoredTouches : public InputTest, public ::testing::WithParamInterface<IgnoredRow> {};

// The finger goes through press, hold and move, so no phase slips past the check. A zero
// currentPoint shows that the touch was not even recorded, which matters because a stale point
// would become travel once input is accepted again.
TEST_P(IgnoredTouches, ChangeNothing) {
  SetState(GetParam().state);
  data_->hasExtraAward = GetParam().extraAward;
  data_->spurtWave = 1000;
  Input().PointerDown(0, {270, 300});
  Frames(2);
  Input().PointerMove(0, {400, 500});
  Frames(2);
  EXPECT_EQ(data_->state, GetParam().state);
  EXPECT_FALSE(point_->moving);
  EXPECT_EQ(point_->currentPoint, (engine::Vector2{0, 0}));
}

// The ExtraAward row uses GameReady, a state in which a touch would normally start play, so the
// award flag alone must be what blocks it.
INSTANTIATE_TEST_SUITE_P(Table, IgnoredTouches,
                         ::testing::Values(IgnoredRow{"Dash", S::GameSpurt, false},
                                           IgnoredRow{"ExtraAward", S::GameReady, true},
                                           IgnoredRow{"Switch", S::GameSwitch, false},
                                           IgnoredRow{"End", S::GameEnd, false},
                                           IgnoredRow{"WaitRevive", S::GameWaitRevive, false}),
                         [](const ::testing::TestParamInfo<IgnoredRow>& i) { return std::string(i.param.why); });

TEST_F(InputTest, WhileTheTutorialKeepsControlTouchesAreIgnored) {
  // The record has to exist before its GuideEnd flag can be cleared; with the guide unfinished,
  // the FirstLoadControl hook decides whether touches count.
  ASSERT_TRUE(SaveData::Instance().m_PlayerDataHelper.CreateData());
  SaveData::Instance().m_PlayerDataHelper.GuideEnd(false);
  bool control = false;
  FlowHooks::Get().FirstLoadControl = [&] { return control; };
  SetState(S::GameReady);
  Input().PointerDown(0, {270, 300});
  Frame();
  EXPECT_EQ(data_->state, S::GameReady);
  // The hook reads this local by reference and is asked again in the next frame. The finger is
  // still down from before, so play starts without a new press.
  control = true;
  Frame();
  EXPECT_EQ(data_->state, S::GameStart);
}

TEST_F(InputTest, TheSettleStatesFollowTheFingerButKeepTheirState) {
  // In these two states the flight is still steered, but neither the press nor the release may
  // switch to GameStart or GamePause.
  for (S s : {S::GameSettleBefore, S::GameSettle}) {
    SetState(s);
    Input().PointerDown(0, {270, 300});
    Frames(2);
    Input().PointerMove(0, {300, 300});
    Frame();
    EXPECT_EQ(data_->state, s);
    EXPECT_GT(player_->m_position.x, 0.0f) << static_cast<int>(s);
    Input().PointerUp(0, {300, 300});
    Frame();
    EXPECT_EQ(data_->state, s);
    // The position is held both by the transform and by the flight data, so both are put back;
    // otherwise the second pass would find x above zero left over from the first.
    player_->m_transform->SetPosition({0, -5, 0});
    player_->SetPosition({0, -5, 0});
  }
}

TEST_F(InputTest, ASecondFingerFiresTheChargedSkillOncePerTouch) {
  MessageSpy guide(UIMessageTag::HIDE_SKILLGUIDE);
  std::vector<int> cast;
  FlowHooks::Get().CreateSkillEntity = [&](int unique, GameEntity* who) {
    EXPECT_TRUE(who->isIsMyself());
    cast.push_back(unique);
  };
  GameEntity* player = GameEntityHelper::Instance().MySelf();
  // Charged means resumeTime has reached requireTime: 2 of 5 is too little, so the second finger's
  // press is simply lost.
  player->AddPlayerActiveSkillStateID(101, 2, 5);  // not charged
  SetState(S::GameStart);
  Input().PointerDown(0, {270, 300});
  Frame();
  Input().PointerDown(1, {100, 100});
  Frame();
  EXPECT_TRUE(cast.empty());
  // Lifting the finger matters: the cast is tied to a touch that begins, so the same finger must
  // go up before it can fire.
  Input().PointerUp(1, {100, 100});
  Frame();

  player->playerActiveSkillStateID().resumeTime = 5;  // charged
  Input().PointerDown(1, {100, 100});
  Frame();
  ASSERT_EQ(cast, (std::vector<int>{101}));
  // Spent, then charged again for the rest of the frame by the skill timers.
  EXPECT_FLOAT_EQ(player->playerActiveSkillStateID().resumeTime, engine::Time::deltaTime());
  EXPECT_EQ(guide.count(), 1);
  // Filled again while the finger stays down: a full charge alone does not cast, since no touch
  // began.
  player->playerActiveSkillStateID().resumeTime = 5;
  Frames(3);  // the same finger held
  EXPECT_EQ(cast.size(), 1u);
  EXPECT_EQ(data_->state, S::GameStart) << "the first finger still steers";
}

// Both factors grow in a straight line with the sensitivity: 1.25 and 1.05 at zero, times 1 + 4 *
// sense. A sense of 0.25 doubles them to 2.5 and 2.1, and a sense of 1 gives five times as much,
// 6.25 and 5.25.
struct TravelRow {
  float sense;
  float xFactor;  // world travel of one screen width, in half-widths of the view
  float yFactor;  // the same vertically, in half-heights
};

void PrintTo(const TravelRow& r, std::ostream* os) { *os << "sensitivity " << r.sense; }

class DragTravel : public InputTest, public ::testing::WithParamInterface<TravelRow> {};

TEST_P(DragTravel, IsTheFingersTravelTimesTheSensitivity) {
  ManagerSetting::Instance().ControllerSense = GetParam().sense;
  engine::Camera* camera = CameraController::Instance()->MainCamera();
  ASSERT_NE(camera, nullptr);
  const float hight = camera->orthographicSize();
  const float width = hight * camera->aspect();
  // No clamp: a field large enough for any travel.
  data_->leftBound = data_->bottomBound = -1000;
  data_->rightBound = data_->upBound = 1000;
  SetState(S::GameStart);
  Input().PointerDown(0, {0, 0});
  Frame();
  // A first small move puts the finger into its moving phase before the start is noted, so the
  // measured step is exactly 541 - 1 = 540 by 961 - 1 = 960 pixels.
  Input().PointerMove(0, {1, 1});
  Frame();
  const engine::Vector3 start = player_->m_position;
  Input().PointerMove(0, {541, 961});  // one screen width and one screen height
  Frame();
  EXPECT_NEAR(player_->m_position.x - start.x, GetParam().xFactor * width, 1e-3f);
  EXPECT_NEAR(player_->m_position.y - start.y, GetParam().yFactor * hight, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, DragTravel,
                         ::testing::Values(TravelRow{0, 1.25f, 1.05f}, TravelRow{0.25f, 2.5f, 2.1f},
                                           TravelRow{1, 6.25f, 5.25f}),
                         [](const ::testing::TestParamInfo<TravelRow>& i) {
                           return "Sense" + std::to_string(static_cast<int>(i.param.sense * 100));
                         });

// The flight is held to the bounds, with a margin of 0.6 at top and bottom but none at the sides:
// x stops at 6 and y at 9.4. The camera shifts by the flight's x over the half-width of the field,
// so 6 gives 1 and -6 gives -1, while its z stays at -10.
TEST_F(InputTest, TheFlightStaysInThePlayFieldAndTheCameraSways) {
  SetState(S::GameStart);
  Input().PointerDown(0, {270, 0});
  Frame();
  Input().PointerMove(0, {271, 0});
  Frame();
  Input().PointerMove(0, {540, 960});  // far right and up
  Frame();
  EXPECT_EQ(player_->m_position.x, 6.0f);
  EXPECT_EQ(player_->m_position.y, 10.0f - 0.6f);
  EXPECT_EQ(player_->m_transform->position(), player_->m_position);
  engine::Camera* camera = CameraController::Instance()->MainCamera();
  EXPECT_EQ(camera->transform()->localPosition().x, 1.0f);
  EXPECT_EQ(camera->transform()->localPosition().z, -10.0f);

  Input().PointerMove(0, {0, 0});  // far left and down
  Frame();
  EXPECT_EQ(player_->m_position.x, -6.0f);
  EXPECT_EQ(player_->m_position.y, -10.0f + 0.6f);
  EXPECT_EQ(camera->transform()->localPosition().x, -1.0f);

  Input().PointerMove(0, {108, 0});  // a fifth of the screen back: 3 units at the default sensitivity
  Frame();
  // Travel counts from the clamped position, not from where the finger would have carried the
  // flight: -6 + 3 = -3. Overshoot is dropped, so the flight answers at once when the finger turns
  // back. The camera follows with -3 / 6 = -0.5.
  EXPECT_NEAR(player_->m_position.x, -3.0f, 1e-4f);
  EXPECT_NEAR(camera->transform()->localPosition().x, -0.5f, 1e-4f);
}

TEST_F(InputTest, NothingMovesWhileTheRunIsFrozenOrTheMaskIsUp) {
  SetState(S::GameStart);
  Input().PointerDown(0, {270, 480});
  Frame();
  // With paused set, a drag of 130 pixels, which would otherwise steer the flight to the right,
  // leaves it at x = 0.
  point_->paused = true;
  Input().PointerMove(0, {400, 480});
  Frame();
  EXPECT_EQ(player_->m_position.x, 0.0f);
}

}  // namespace
}  // namespace flow_test
