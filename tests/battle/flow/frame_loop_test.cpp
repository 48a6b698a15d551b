/*
 * Steps the whole game frame by frame and checks what the battle's manager does with time in each
 * state. Tests set the state, the records and the time scale, run a known number of frames, then
 * read the records, the messages caught by spies and the calls counted in FlowHooks. Real time and
 * scaled time are kept apart throughout: the pause timer follows the first, the fixed step the
 * second. Spies and hooks have to be in place before the frames that should reach them, and the
 * shared clean-up between tests drops the hooks again.
 */
#include <algorithm>
#include <ostream>

#include "battle/world/entity_record_pools.h"
#include "flow_fixture.h"

namespace flow_test {
namespace {

using S = GameStateType;
using engine::Time;

TEST_F(FlowTest, ThePauseSlowsFrameByFrameToTheFloorAndShowsTheMaskBelowPointThree) {
  MessageSpy pause(UIMessageTag::GAME_PAUSE_MASK), mask(UIMessageTag::PLAY_MASK);
  Time::SetTimeScale(1);
  point_->affect = true;
  SetState(S::GamePause);
  const float rdt = 1.0f / 60;
  // A model of the time scale, kept beside the real one. Each frame takes 2 x 1/60 of the current
  // scale, a factor of 29/30, so it falls below 0.3 around frame 36 and reaches the floor around
  // frame 89, well inside the 120 frames.
  float expected = 1;
  bool maskUp = false;
  int messages = 0;
  for (int frame = 0; frame < 120; ++frame) {
    const float dt = rdt * expected;  // the frame's scaled time, at the scale it began with
    // Taken before the scale changes: the frame that lands on the floor still sends its messages,
    // and the frames after it send none.
    const bool slowing = expected > 0.05f;
    if (slowing) expected = std::max(0.05f, expected - 2 * dt);
    if (slowing && expected < 0.3f) {
      maskUp = true;
      ++messages;
    }
    Frame();
    // An exact comparison of floats, so the model has to keep the same order of operations as the
    // game.
    ASSERT_EQ(Time::timeScale(), expected) << "frame " << frame;
    ASSERT_EQ(pause.count(), messages) << "frame " << frame;
    ASSERT_EQ(mask.count(), messages) << "frame " << frame;
    ASSERT_EQ(point_->paused, maskUp) << "frame " << frame;
    ASSERT_EQ(point_->affect, !maskUp) << "frame " << frame;
  }
  EXPECT_EQ(Time::timeScale(), 0.05f);
  EXPECT_GT(messages, 1) << "sent again every frame between 0.3 and the floor";
}

TEST_F(FlowTest, BehindTheMaskTheGameStopsAfterTenRealSeconds) {
  SetState(S::GamePause);
  Time::SetTimeScale(0.05f);
  point_->paused = true;
  // Two frames short of ten seconds. At scale 0.05 only about half a second of scaled time has
  // passed, so the limit must be counted in real time.
  Frames(10 * 60 - 2);
  EXPECT_EQ(Time::timeScale(), 0.05f);
  EXPECT_LT(manager_->pauseTime, 10.0f);
  Frames(3);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  const float at = manager_->pauseTime;
  // At scale 0 scaled time stands still, yet the timer has to move on.
  Frames(30);
  EXPECT_GT(manager_->pauseTime, at) << "the pause timer keeps counting in GamePause";
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(FlowTest, TheFirstFrameOfGameStartRestoresScaleOneAndLowersTheMask) {
  MessageSpy start(UIMessageTag::GAME_START_MASK);
  SetState(S::GamePause);
  Time::SetTimeScale(0);
  point_->paused = true;
  manager_->pauseTime = 12;
  // Leaves the pause the way the mask does, with the scale still 0; the next frame then has to
  // restore everything.
  Controller_Control::Instance().ExitGamePause();
  Frame();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(point_->paused);
  EXPECT_EQ(start.count(), 1);
  EXPECT_EQ(manager_->pauseTime, 0.0f);
  Frame();
  EXPECT_EQ(start.count(), 1) << "only while the scale is below 1";
}

// Flag and timer are planted in a state that is neither pause nor play, and one frame has to clear
// both.
TEST_F(FlowTest, APausedFlagOutsideTheRunIsDropped) {
  SetState(S::GameSettleBefore);
  point_->paused = true;
  manager_->pauseTime = 3;
  Frame();
  EXPECT_FALSE(point_->paused);
  EXPECT_EQ(manager_->pauseTime, 0.0f);
}

TEST_F(FlowTest, TheOneSecondTickFiresOncePerRealSecondAndCarriesTheRest) {
  MessageSpy tick(UIMessageTag::GAME_STARTTIME);
  SetState(S::GameStart);
  Frames(30);
  EXPECT_EQ(tick.count(), 0);
  // 61 frames in all, one past the full second, so that rounding in the sum of the frames cannot
  // decide the result.
  Frames(31);
  EXPECT_EQ(tick.count(), 1);
  Frames(60);
  EXPECT_EQ(tick.count(), 2);
  // Long frames: the one that passes the second fires one tick; the rest carries over.
  for (int i = 0; i < 3; ++i) eng_->Step(0.3f);
  // 121 frames are about 2.017 s, and three long frames make it 2.917 s, still short of the third
  // second. The fourth reaches 3.217 s, which leaves the 0.217 s expected in deltaTime.
  EXPECT_EQ(tick.count(), 2);
  eng_->Step(0.3f);
  EXPECT_EQ(tick.count(), 3);
  EXPECT_GT(manager_->deltaTime, 0.2f);
  EXPECT_LT(manager_->deltaTime, 0.25f);
}

TEST_F(FlowTest, NothingOfTheRunAdvancesInGameReady) {
  MessageSpy tick(UIMessageTag::GAME_STARTTIME);
  SetState(S::GameReady);
  Frames(120);
  EXPECT_EQ(data_->playerInRoundTime, 0.0f);
  EXPECT_EQ(data_->totalRoundTime, 0.0f);
  EXPECT_EQ(tick.count(), 0);
  // The counters have to read one second after 60 frames, which also shows that the two seconds in
  // GameReady were not added later.
  SetState(S::GameStart);
  Frames(60);
  EXPECT_NEAR(data_->playerInRoundTime, 1.0f, 1e-4f);
  EXPECT_NEAR(data_->totalRoundTime, 1.0f, 1e-4f);
}

struct ScoreRateRow {
  // After this many seconds without a hit, the score rate must have reached the given value.
  bool openCaDanPoint;
  float seconds;
  int rate;
};

void PrintTo(const ScoreRateRow& r, std::ostream* os) {
  *os << (r.openCaDanPoint ? "switch on, " : "switch off, ") << r.seconds << " s";
}

class ScoreRate : public FlowTest, public ::testing::WithParamInterface<ScoreRateRow> {};

TEST_P(ScoreRate, GrowsWithoutHitsOnlyWithTheContentSwitch) {
  MessageSpy rate(UIMessageTag::NOLIMIT_SCORERATE);
  manager_->OpenCaDanPoint = GetParam().openCaDanPoint;
  // The endless mode is set for every row, so the content switch and the time are all that vary.
  data_->mode = GameModeType::GameInfinite;
  SetState(S::GameStart);
  Frames(static_cast<int>(GetParam().seconds * 60));
  EXPECT_EQ(data_->scoreRate, GetParam().rate);
  // Every further 55 s without a hit sends the top rate again.
  if (GetParam().rate > 1 && GetParam().seconds < 260 + 55) {
    // One message for each rise: rate 9 is reached with 8 messages. The 400 s row is left out
    // because by then the top rate has been sent again, at about 315 s and 370 s.
    ASSERT_EQ(rate.count(), GetParam().rate - 1);
    EXPECT_EQ(rate.Last<int>("Rate"), GetParam().rate);
  }
}

// Rows stand in pairs just before and after a threshold, such as 14.9 and 15.1 s for rate 2. Names
// are given in tenths to avoid a decimal point.
INSTANTIATE_TEST_SUITE_P(Table, ScoreRate,
                         ::testing::Values(ScoreRateRow{false, 300, 1}, ScoreRateRow{true, 14.9f, 1},
                                           ScoreRateRow{true, 15.1f, 2}, ScoreRateRow{true, 35.1f, 3},
                                           ScoreRateRow{true, 259.5f, 8}, ScoreRateRow{true, 260.5f, 9},
                                           ScoreRateRow{true, 400, 9}),
                         [](const ::testing::TestParamInfo<ScoreRateRow>& i) {
                           return std::string(i.param.openCaDanPoint ? "On" : "Off") + "After" +
                                  std::to_string(static_cast<int>(i.param.seconds * 10)) + "Tenths";
                         });

TEST_F(FlowTest, WithNoInvestLeftTheAutoChoiceDelayEndsInOneFrameAndChoosesNothing) {
  int chosen = 0;
  FlowHooks::Get().AutoChooseInvest = [&](bool) { ++chosen; };
  FlowHooks::Get().AutoStableInvest = [&] { ++chosen; };
  MessageSpy refresh(UIMessageTag::INVEST_UITIME_REFRESH), show(UIMessageTag::Invest_Time);
  // Both kinds of automatic choice are switched on, so the empty invest count is the only thing
  // that can hold them back.
  data_->defaultRisk = data_->defaultStable = true;
  data_->investCount = 0;
  // A delay of 3 would otherwise need three seconds; a single frame has to bring it to 0.
  data_->autoChooseDelay = 3;
  SetState(S::GameStart);
  Frame();
  EXPECT_EQ(data_->autoChooseDelay, 0.0f);
  EXPECT_EQ(refresh.count(), 1);
  EXPECT_EQ(show.count(), 0);
  EXPECT_EQ(chosen, 0);
}

TEST_F(FlowTest, APendingRiskInvestPaysOutOnlyOnTicksOutsideThePause) {
  int paid = 0;
  FlowHooks::Get().InvestFuction = [&](GameData*) { ++paid; };
  data_->takeEffectDelay = 2;
  data_->defaultRisk = true;
  data_->investCount = 1;
  SetState(S::GamePause);
  Time::SetTimeScale(1);
  // Input counts so that the pause stays before the mask and the run timers go on.
  Frames(180);
  EXPECT_EQ(data_->takeEffectDelay, 2.0f);
  SetState(S::GameStart);
  Frames(120);
  EXPECT_EQ(data_->takeEffectDelay, 0.0f);
  EXPECT_EQ(paid, 1);
  // The new delay may already be running down, hence a range and not exactly 5.
  EXPECT_GT(data_->autoChooseDelay, 4.0f) << "set to 5 on the tick that paid";
  EXPECT_LE(data_->autoChooseDelay, 5.0f);
}

TEST_F(FlowTest, TheFixedStepFiresInPlayAndThePreviewInScreensButNothingAtScaleZero) {
  int shots = 0, preview = 0, emitted = 0;
  FlowHooks::Get().FlightShot = [&] { ++shots; };
  FlowHooks::Get().FlightShotInUI = [&] { ++preview; };
  FlowHooks::Get().ShotBulletLogicUpdate = [&] { ++emitted; };
  SetState(S::GameStart);
  Frames(60);  // one second: 50 fixed steps of 0.02 s
  EXPECT_EQ(shots, 50);
  EXPECT_EQ(emitted, 50);
  EXPECT_EQ(preview, 0);

  SetState(S::GameEnd);
  // The preview needs this switch; ShotBulletLogicUpdate is counted in both states, so its total
  // rises from 50 to 100.
  manager_->ShotInUI(true);
  Frames(60);
  EXPECT_EQ(shots, 50);
  EXPECT_EQ(preview, 50);
  EXPECT_EQ(emitted, 100);

  Time::SetTimeScale(0);
  Frames(60);
  // Real time passes but scaled time does not, so both counts keep their earlier values.
  EXPECT_EQ(preview, 50) << "no fixed step runs at time scale 0";
  EXPECT_EQ(emitted, 100);
}

TEST_F(FlowTest, TheDashRunsFastFiresNothingAndScoresEnemiesOnce) {
  int shots = 0, emitted = 0, killed = 0;
  FlowHooks::Get().FlightShot = [&] { ++shots; };
  FlowHooks::Get().ShotBulletLogicUpdate = [&] { ++emitted; };
  // Pooled records: the clean-up returns the records of the entities it destroys.
  FlightData& enemyFlight = *FlightEntityHelper::Instance().GetOneFlight();
  FlightData& deadFlight = *FlightEntityHelper::Instance().GetOneFlight();
  enemyFlight.m_totalHP = 101;
  enemyFlight.m_currentHP = 101;
  enemyFlight.m_noCheck = 0.5f;
  // The second record is a full copy, health included, so only the delete mark on its entity keeps
  // it from being scored.
  deadFlight = enemyFlight;
  GameEntity* enemy = Contexts::sharedInstance().game.CreateEntity();
  enemy->AddFlightEntityData(&enemyFlight);
  GameEntity* dead = Contexts::sharedInstance().game.CreateEntity();
  dead->AddFlightEntityData(&deadFlight);
  dead->isIsDelete(true);
  std::vector<GameEntity*> enemies{enemy, dead};
  FlowHooks::Get().GetAllEnemies = [&] { return &enemies; };
  // By the time this hook is called, the dash has already set the health to 0 and copied m_noCheck
  // into m_noCheckReal. Marking the entity as deleted here is what keeps the later frames from
  // scoring it again.
  FlowHooks::Get().CheckFlightHealth = [&](GameEntity* e, FlightData* f, EnemyData*, long long bullet) {
    EXPECT_EQ(bullet, -1);
    EXPECT_EQ(f->m_currentHP, 0.0f);
    EXPECT_EQ(f->m_noCheckReal, 0.5f);
    e->isIsDelete(true);
    ++killed;
  };
  data_->mode = GameModeType::GameInfinite;
  // Far beyond the current wave, so the dash cannot end during the test.
  data_->spurtWave = 100;
  SetState(S::GameSpurt);
  Frames(30);
  EXPECT_EQ(Time::timeScale(), 2.5f);
  EXPECT_EQ(shots, 0);
  EXPECT_EQ(emitted, 0);
  EXPECT_EQ(killed, 1);
  // Half of 101 is 50.5, and the score keeps the whole part.
  EXPECT_EQ(data_->playerInRoundScore, 50) << "half the total health, once";
}

TEST_F(FlowTest, TheDashEndsAtItsWave) {
  int ended = 0;
  bool running = false;
  FlowHooks::Get().EndSpurtRunning = [&] { return running; };
  FlowHooks::Get().StartEndOfSpurt = [&] {
    // Raising the flag that EndSpurtRunning reports keeps the following frames from starting the
    // end again, so ten frames give one call.
    ++ended;
    running = true;
  };
  data_->spurtWave = 3;
  // The count is one behind the wave number: 1 means wave 2, which is still before the dash's last
  // wave.
  data_->waveCount = 1;
  data_->randomMove = true;
  SetState(S::GameSpurt);
  Frames(10);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(data_->randomMove);
  data_->waveCount = 2;  // wave number 3
  Frames(10);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(data_->randomMove);
}

TEST_F(FlowTest, TheDashDriftCarriesThePlayerToTargetsNearTheTop) {
  FlightData* player = MakePlayer({0, -5, 0});
  // Targets are expected around y 7, three below this bound, give or take 0.5, and within 0.5 of
  // the middle in x.
  data_->upBound = 10;
  data_->spurtWave = 100;
  data_->randomMove = true;
  SetState(S::GameSpurt);
  // One frame of 1/60 s is shorter than a fixed step of 0.02 s at scale 1, so two frames are run
  // before the target is read.
  Frames(2);  // the first fixed step
  const engine::Vector3 target = data_->randomTargetPos;
  EXPECT_GE(target.x, -0.5f);
  EXPECT_LE(target.x, 0.5f);
  EXPECT_GE(target.y, 6.5f);
  EXPECT_LE(target.y, 7.5f);
  Frames(120);
  EXPECT_GT(player->m_position.y, 5.0f);
  // The drift has to move the view along with the record.
  EXPECT_EQ(player->m_transform->position(), player->m_position);
  // Each target reached gives way to a new one near the top; the flight never sinks back.
  for (int i = 0; i < 10; ++i) {
    Frames(30);
    EXPECT_GT(player->m_position.y, 5.0f);
  }
}

TEST_F(FlowTest, ASkillBarRequestBecomesTheSkillUpdateEvent) {
  MessageSpy skill(UIMessageTag::SKILL_UPDATE);
  SetState(S::GameStart);
  data_->updateSkill = true;
  Frame();
  EXPECT_FALSE(data_->updateSkill);
  EXPECT_EQ(skill.count(), 0) << "replaced after the pipeline ran: delivered next frame";
  Frame();
  EXPECT_EQ(skill.count(), 1);
}

}  // namespace
}  // namespace flow_test
