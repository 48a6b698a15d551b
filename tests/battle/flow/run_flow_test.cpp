// The run referee, the run flows with their states and delays, the wave scores of the endless
// run and the one booking of a run's results.
#include <cmath>
#include <limits>
#include <ostream>

#include "battle/combat/bullet_store.h"
#include "battle/combat/flight_manager.h"
#include "battle/flow/game_clean_up_system.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/world/generated/game_context.h"
#include "data/config/manager_config_battle.h"
#include "flow_fixture.h"
#include "framework/core/runtime_utilities.h"

namespace flow_test {
namespace {

using S = GameStateType;

// Steps the run from a known start to a turning point and reads the outcome from the shared data_,
// the saved player data and manager_->runResult(). The wave tests call referee_.Cleanup() by hand
// through Referee, while the tests of deaths, stops and map starts use Frames to move the delayed
// coroutines on. OnWave and SetState must come before the referee step, since it judges the wave
// and the state it finds. Settling closes a run's record, and BeginRunRecord has to open a new one
// before results can be booked again.
class RunFlowTest : public FlowTest {
 protected:
  // The managers are made anew and the seed fixed before the player exists, and MakePlayer comes
  // before MySelf() is read for entity_. One frame then runs the pipeline's own initialize step
  // ahead of this test's separate referee.
  void SetUp() override {
    FlowTest::SetUp();
    ManagerMapHelper::ResetInstance();
    ManagerFlights::ResetInstance();
    ManagerBullets::ResetInstance();
    RuntimeUtilities::Random::SetSeed(5);
    TutorialGate::SetPassed(true);
    ASSERT_TRUE(SaveData::Instance().m_PlayerDataHelper.CreateData());
    player_ = MakePlayer();
    player_->SetTotalHP(100);
    player_->m_currentHP = 100;
    player_->SetTotalShield(50);
    entity_ = GameEntityHelper::Instance().MySelf();
    // The first number is the count of revives left. One revive takes it from 2 to 1, and a test
    // that passes 0 makes the next death final.
    entity_->ReplaceResurgence(2, 2);
    entity_->ReplaceGatherGold(0);
    data_->battleRecord = {1};
    data_->mapId = 1;
    data_->mode = GameModeType::GameNormal;
    manager_->BeginRunRecord(GameModeType::GameNormal);
    Frame();  // the pipeline's initialize step
    referee_.Initialize();
  }
  void TearDown() override {
    // Coroutines stop first, because a settle or map intro still under way works on the managers
    // that are reset next.
    RuntimeUtilities::Coroutine::StopAll();
    ManagerMapHelper::ResetInstance();
    ManagerFlights::ResetInstance();
    ManagerBullets::ResetInstance();
    FlowTest::TearDown();
  }
  // The wave in play (1-based) with `left` ordinary and `elites` elite flights still expected.
  void OnWave(int wave, int left = 0, int elites = 0) {
    // waveCount is a 0-based index, so wave 5 is stored as 4 and becomes 5 once the wave has been
    // passed.
    data_->waveCount = wave - 1;
    data_->battles = {{101, left}};
    data_->battlesDestroy.clear();
    data_->elites = {{201, elites}};
    data_->elitesDestroy.clear();
  }
  // The referee step after `seconds` of frames (its own time is the frame time).
  void Referee(float seconds = 0) {
    // Rounding keeps a product such as 22.9 * 60 at 1374 steps even if the float lands just below
    // it. Zero seconds still gives one step. The loop calls the referee alone, so Referee(40)
    // passes referee time without stepping the rest of the world.
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < std::max(frames, 1); ++i) {
      // The scale goes back to 1 before each step, so a change made during one step does not
      // stretch or stop the time of the next.
      engine::Time::SetTimeScale(1);
      referee_.Cleanup();
    }
  }
  static PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }

  GameCleanUpSystem referee_;
  FlightData* player_ = nullptr;
  GameEntity* entity_ = nullptr;
};

// `wave` is the 1-based wave that has just been cleared, and `stop` tells whether a support stop
// must follow it.
struct SupportCase {
  const char* name;
  int wave;
  bool stop;
};
void PrintTo(const SupportCase& c, std::ostream* os) { *os << c.name; }

class SupportStops : public RunFlowTest, public ::testing::WithParamInterface<SupportCase> {};

TEST_P(SupportStops, ComeAfterEveryFifthWaveOfANormalRun) {
  const SupportCase& c = GetParam();
  SetState(S::GameStart);
  // With no flights and no elites expected the wave counts as cleared, so a single referee step
  // decides. Wave 4 goes from index 3 to 4 in that step, while wave 5 stays at index 4 and the
  // state turns to GameSettle.
  OnWave(c.wave);
  manager_->onlySynthesis = false;
  Referee();
  if (c.stop) {
    EXPECT_EQ(data_->state, S::GameSettle) << "the support stop began";
    EXPECT_EQ(data_->support, SupportType::SupportShop) << "no boss passed and few weapons: the shop";
    EXPECT_EQ(data_->waveCount, c.wave - 1) << "the stop itself moves the wave on";
  } else {
    EXPECT_EQ(data_->state, S::GameStart);
    EXPECT_EQ(data_->support, SupportType::None);
    EXPECT_EQ(data_->waveCount, c.wave) << "the next wave follows in the same frame";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SupportStops,
                         ::testing::Values(SupportCase{"Wave4", 4, false}, SupportCase{"Wave5", 5, true},
                                           SupportCase{"Wave6", 6, false}, SupportCase{"Wave10", 10, true},
                                           SupportCase{"Wave15", 15, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunFlowTest, OnlySynthesisMakesEveryStopASynthesisStop) {
  SetState(S::GameStart);
  manager_->onlySynthesis = true;
  OnWave(5);
  Referee();
  EXPECT_EQ(data_->support, SupportType::SupportSynthesis);
  // The switch replaces the stop that is offered but not lastSupportType, which keeps the kind
  // worked out before the replacement.
  EXPECT_FALSE(data_->lastSupportType) << "the computed kind was the shop";
}

TEST_F(RunFlowTest, TheSupportStopWaitsForTheLeaveAndStartsTheNextWave) {
  MessageSpy shop(UIMessageTag::SUPPORT_SHOP);
  SetState(S::GameStart);
  OnWave(5);
  Referee();
  Frames(60);
  EXPECT_EQ(data_->state, S::GameSwitch) << "1 s after the stop began";
  Frames(300);
  ASSERT_GE(shop.count(), 1);
  EXPECT_TRUE(shop.Last<bool>("Show"));
  EXPECT_EQ(data_->waveCount, 4) << "without a wave creator the wave stays";
  // The stop has no time limit of its own here: after 360 frames the shop is still shown, and it
  // closes only once EndSupportPart is called.
  manager_->EndSupportPart();
  Frames(2);
  EXPECT_FALSE(shop.Last<bool>("Show"));
  EXPECT_EQ(data_->support, SupportType::None);
}

TEST_F(RunFlowTest, TheLastBossWinsTheRunAndRaisesGamePassedOnce) {
  SetState(S::GameStart);
  // One boss short of the full count, together with the last wave of a circle, makes this cleared
  // wave the one that completes the run.
  data_->passedBoss = ManagerMapHelper::Instance().AllCircle() - 1;
  OnWave(ManagerMapHelper::OneCircle);
  const int passed = Save().GamePassed();
  Referee();
  EXPECT_EQ(data_->state, S::GameSettle);
  EXPECT_EQ(Save().GamePassed(), passed + 1);
  // One frame more than a second at 60 frames per second, so the delay has surely run out. The
  // same margin is used for the second wait, which ends in the settle.
  Frames(61);
  EXPECT_EQ(data_->state, S::GameSwitch) << "1 s after the win";
  EXPECT_FALSE(manager_->runResult().settled);
  Frames(61);
  EXPECT_EQ(data_->state, S::GameEnd);
  EXPECT_TRUE(manager_->runResult().settled);
  EXPECT_TRUE(manager_->runResult().win);
  // Read a second time because the win is counted when the referee sees it, and the later settle
  // must not count it again.
  EXPECT_EQ(Save().GamePassed(), passed + 1);
}

TEST_F(RunFlowTest, ADeathWithRevivesLeftOffersTheCountdownAndSettlesTwelveSecondsLater) {
  MessageSpy revive(UIMessageTag::SHOW_REVIVE);
  SetState(S::GameStart);
  // Four flights are still expected, so the referee cannot take the wave as cleared and only the
  // death can change the state.
  OnWave(3, 4);
  player_->m_currentHP = 0;
  Referee();
  EXPECT_EQ(data_->state, S::GameWaitRevive);
  EXPECT_EQ(Save().DeadNum(), 1);
  Frames(62);
  EXPECT_FALSE(player_->m_transform->gameObject()->activeSelf()) << "the model hides 1 s after the death";
  EXPECT_EQ(revive.count(), 0);
  // The waits add up to 182 frames, just past 3 s: 1 s until the model hides and 2 s until the
  // countdown. The next 660 frames reach 842, where the countdown has closed with -1, and the last
  // 62 reach 904, just past the settle at 15 s.
  Frames(120);
  ASSERT_EQ(revive.count(), 1) << "2 s later the countdown shows 10";
  EXPECT_EQ(revive.Last<int>("Time"), 10);
  Frames(11 * 60);
  EXPECT_EQ(revive.Last<int>("Time"), -1);
  EXPECT_FALSE(manager_->runResult().settled);
  Frames(62);
  EXPECT_TRUE(manager_->runResult().settled) << "the settle 12 s after the countdown began";
  EXPECT_FALSE(manager_->runResult().win);
  EXPECT_EQ(data_->state, S::GameEnd);
}

TEST_F(RunFlowTest, ADeathWithoutRevivesEndsAtOnceClearsAfterThreeSecondsAndSettlesOneLater) {
  SetState(S::GameStart);
  OnWave(3, 4);
  entity_->ReplaceResurgence(0, 2);
  player_->m_currentHP = 0;
  Referee();
  EXPECT_EQ(data_->state, S::GameEnd);
  // 170 frames are about 2.8 s, still before the clear. With the next 70 the total is 240 frames,
  // or 4 s: 3 s to the clear and 1 s more to the settle.
  Frames(170);
  EXPECT_FALSE(manager_->runResult().settled);
  Frames(70);
  EXPECT_TRUE(manager_->runResult().settled);
  EXPECT_EQ(manager_->runResult().deaths, 1);
}

TEST_F(RunFlowTest, AWonClearKeepsThePropsOnTheFieldALostOneRemovesThem) {
  GameEntity* prop = Contexts::sharedInstance().game.CreateEntity();
  prop->AddIsProp(PropType::Prop);
  // The won clear has to come first, because the lost one marks this same prop as deleted and the
  // mark would hide what a win does.
  manager_->Clear(true);
  EXPECT_FALSE(prop->isIsDelete());
  manager_->Clear(false);
  EXPECT_TRUE(prop->isIsDelete());
}

TEST_F(RunFlowTest, ARevivePutsThePlayerBackWithFullHealthImmuneAndReadyAfterTheFlyIn) {
  player_->m_currentHP = 0;
  SetState(S::GameWaitRevive);
  // The values below are read without a frame in between, so everything up to the coroutine's
  // first wait must run inside this call. The state is set by hand, which skips the death and its
  // countdown.
  RuntimeUtilities::Coroutine::Run("GameSettle", manager_->PlayerRevive(false));
  EXPECT_EQ(entity_->resurgence().count, 1);
  EXPECT_EQ(player_->m_currentHP, 100.0f);
  EXPECT_EQ(player_->m_currentShield, 50.0f);
  EXPECT_FLOAT_EQ(player_->m_noCheckReal, 3.0f);
  // The fly-in takes 30 frames and the half second another 30. At 55 frames the wait is still on,
  // and the next 15 bring the total to 70, past the end.
  Frames(10 * 3 + 25);
  EXPECT_EQ(data_->state, S::GameWaitRevive) << "the fly-in and the half second are not over";
  Frames(15);
  EXPECT_EQ(data_->state, S::GameReady);
  EXPECT_EQ(manager_->runResult().revives, 1);
}

TEST_F(RunFlowTest, ResultsAreBookedOnceAtTheSettleAndSaved) {
  entity_->ReplaceGatherGold(120);
  data_->playerInRoundScore = 4500;
  Save().HighestScore(5000);
  const int gold = Save().AgesGold();
  // Both calls fall on the same open record, so the second must find it settled and add nothing.
  // The score of 4500 stays below the stored 5000 and leaves the best as it was.
  manager_->Settle(false);
  manager_->Settle(false);
  EXPECT_EQ(Save().AgesGold(), gold + 120) << "booked once";
  EXPECT_EQ(Save().HighestScore(), 5000) << "a best is written only when beaten";
  EXPECT_TRUE(Save().IsSaved()) << "the booking is on disk";
  // A new record allows a new booking. The gathered gold is still 120, so the total is now 240
  // above the start, and the score of 6000 replaces the best of 5000.
  manager_->BeginRunRecord(GameModeType::GameNormal);
  data_->playerInRoundScore = 6000;
  manager_->Settle(false);
  EXPECT_EQ(Save().AgesGold(), gold + 240);
  EXPECT_EQ(Save().HighestScore(), 6000);
}

TEST_F(RunFlowTest, AnEndlessWaveWithFiveFlightsLeftGivesWayAfterTwentyThreeSeconds) {
  data_->mode = GameModeType::GameInfinite;
  SetState(S::GameStart);
  data_->eliteExtra = 1;
  OnWave(3, 5);
  // 22.9 s are 1374 steps and the next 0.2 s add 12, which puts the change at 23 s, or 1380 steps,
  // between the two checks. Moving on also spends the single extra.
  Referee(22.9f);
  EXPECT_EQ(data_->waveCount, 2);
  Referee(0.2f);
  EXPECT_EQ(data_->waveCount, 3) << "20 s, then the 3-second gap";
  EXPECT_EQ(data_->eliteExtra, 0);
}

TEST_F(RunFlowTest, AnEndlessWaveWithSixFlightsLeftOrAtWaveTwentyWaitsForThem) {
  data_->mode = GameModeType::GameInfinite;
  SetState(S::GameStart);
  // Three extras are at hand, so a wave that does not move on is held by its sixth flight and not
  // by a lack of extras.
  data_->eliteExtra = 3;
  OnWave(3, 6);
  Referee(40);
  EXPECT_EQ(data_->waveCount, 2);
  // Two flights would be few enough at wave 3. Here the wave number alone makes the referee wait,
  // and the index stays one below InfiniteCircle.
  OnWave(ManagerMapHelper::InfiniteCircle, 2);
  Referee(40);
  EXPECT_EQ(data_->waveCount, ManagerMapHelper::InfiniteCircle - 1);
}

TEST_F(RunFlowTest, ANormalWaveWithOnlyElitesLeftAdvancesAfterThreeSecondsSpendingAnExtra) {
  SetState(S::GameStart);
  data_->eliteExtra = 1;
  // No ordinary flight is left, only one elite. The change is due at 3 s, or 180 steps, between
  // the checks at 174 and 186 steps.
  OnWave(3, 0, 1);
  Referee(2.9f);
  EXPECT_EQ(data_->waveCount, 2);
  Referee(0.2f);
  EXPECT_EQ(data_->waveCount, 3);
  EXPECT_EQ(data_->eliteExtra, 0);
  // This wave has index 3 again, but the first change has used up the only extra, so even 10 s do
  // not move it.
  OnWave(4, 0, 1);
  Referee(10);
  EXPECT_EQ(data_->waveCount, 3) << "with no extra left it waits for the elites";
}

TEST_F(RunFlowTest, ElitesAtASupportWaveBringExtraWavesEveryThreeSeconds) {
  SetState(S::GameStart);
  data_->eliteExtra = 2;
  OnWave(5, 0, 1);
  // Long enough for one 3-second period and too short for a second, so exactly one of the two
  // extras is spent.
  Referee(3.05f);
  EXPECT_EQ(data_->eliteExtra, 1);
  EXPECT_TRUE(data_->extraCreator);
  EXPECT_EQ(data_->waveCount, 4) << "an extra wave keeps the wave number";
  EXPECT_EQ(data_->support, SupportType::None) << "no stop while elites are alive";
}

TEST_F(RunFlowTest, AnEndlessRunGainsAnInvestChanceAfterEveryTenthWave) {
  MessageSpy invest(UIMessageTag::Invest_Time);
  data_->mode = GameModeType::GameInfinite;
  SetState(S::GameStart);
  data_->investCount = 0;
  data_->defaultStable = true;
  OnWave(10);
  Referee();
  EXPECT_EQ(data_->investCount, 1);
  EXPECT_EQ(data_->autoChooseDelay, 5.0f);
  EXPECT_EQ(invest.count(), 1);
  // Passing wave 11 must leave the count at 1, which shows that the chance comes with the tenth
  // wave and not with each wave after it.
  OnWave(11);
  Referee();
  EXPECT_EQ(data_->investCount, 1);
}

// `timer` is the time in seconds spent on the last five waves. A total of 25.0 means 5 s a wave
// and still earns the dash, while 25.5 is too slow.
struct DashCase {
  const char* name;
  bool open;
  float timer;
  bool dash;
};
void PrintTo(const DashCase& c, std::ostream* os) { *os << c.name; }

class DashTest : public RunFlowTest, public ::testing::WithParamInterface<DashCase> {};

TEST_P(DashTest, StartsAfterFiveQuickWaves) {
  const DashCase& c = GetParam();
  // The switch outranks the time: with it off, even 10 s for five waves start no dash, and the
  // check is put off as it is for a slow player.
  manager_->OpenCaDanPoint = c.open;
  data_->mode = GameModeType::GameInfinite;
  SetState(S::GameStart);
  data_->waveCount = 9;
  // The check is due at wave 10, which is index 9 plus one, so the call below performs it at once.
  // Either result names wave 15, five waves on: as the dash wave or as the next check.
  data_->checkSpurtWave = 10;
  data_->checkSpurtTimer = c.timer;
  ManagerMapHelper::Instance().BattleWaveScore_Clear();
  if (c.dash) {
    EXPECT_EQ(data_->spurtWave, 15);
    // A started dash leaves the timer at -1, whereas a failed check sets it to 0 to measure the
    // next five waves.
    EXPECT_EQ(data_->checkSpurtTimer, -1.0f);
  } else {
    EXPECT_EQ(data_->checkSpurtWave, 15) << "tested again five waves later";
    EXPECT_EQ(data_->checkSpurtTimer, 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, DashTest,
                         ::testing::Values(DashCase{"FiveSecondsAWave", true, 25.0f, true},
                                           DashCase{"FivePointOneSeconds", true, 25.5f, false},
                                           DashCase{"SwitchOff", false, 10.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunFlowTest, EndlessWaveScoresPayForTheEliteWaveAndWaveFifteenOnly) {
  data_->mode = GameModeType::GameInfinite;
  data_->eliteWave = 7;
  data_->scoreRate = 1;
  // Far beyond the waves used here, so no dash check takes part in the result.
  data_->checkSpurtWave = 99;
  GameContext& game = Contexts::sharedInstance().game;
  // Waves 7 and 15 together pay the 35000. Wave 3 is neither the elite wave nor 15 and adds
  // nothing, yet its record must be marked as deleted like the others.
  for (int wave : {7, 15, 3}) game.CreateEntity()->AddBattleWaveScore(wave);
  ManagerMapHelper::Instance().BattleWaveScore_Clear();
  EXPECT_EQ(data_->playerInRoundScore, 35000);
  for (GameEntity* record : ManagerMapHelper::Instance().GetAllScoreRecord()) EXPECT_TRUE(record->isIsDelete());
}

TEST_F(RunFlowTest, DamageScoresHalfTheWholeDamageInAnEndlessRun) {
  // The fraction is dropped before halving, and the half is whole again: 101.5 becomes 101 and
  // scores 50, 1.9 becomes 1 and scores 0. Infinity and NaN have no int value, and converting them
  // would be undefined in C++, so they must score 0. Negative damage must not take points away.
  const struct {
    float damage;
    int score;
  } cases[] = {{3.9f, 1}, {1.9f, 0}, {2.0f, 1}, {101.5f, 50}, {std::numeric_limits<float>::infinity(), 0},
               {std::nanf(""), 0}, {-8.0f, 0}};
  data_->mode = GameModeType::GameInfinite;
  for (const auto& c : cases) {
    data_->playerInRoundScore = 0;
    ManagerMapHelper::Instance().BattleWaveScore_Damage(c.damage);
    EXPECT_EQ(data_->playerInRoundScore, c.score) << c.damage;
  }
  data_->mode = GameModeType::GameNormal;
  ManagerMapHelper::Instance().BattleWaveScore_Damage(100);
  EXPECT_EQ(data_->playerInRoundScore, 0) << "nothing in a normal run";
}

TEST_F(RunFlowTest, TheFirstWaveOfAMapSendsTheMapSwitchWavesSixAndElevenFlyThePlayerIn) {
  MessageSpy switchMap(UIMessageTag::SWITCH_MAP), wave(UIMessageTag::GAME_MAP_WAVE);
  ManagerMapHelper& map = ManagerMapHelper::Instance();
  const struct {
    int waveIdx;
    bool switches;
    bool intro;
  } cases[] = {{0, true, true}, {1, false, false}, {5, false, true}, {10, false, true}, {7, false, false}};
  for (const auto& c : cases) {
    // An intro still running from the previous case would move the player during this one.
    RuntimeUtilities::Coroutine::StopAll("GameMap");
    switchMap.Clear();
    data_->waveCount = c.waveIdx;
    data_->battles = {{101, 1}};  // the referee waits for a flight meanwhile
    SetState(S::GameSwitch);       // as after the run start's reset or a support stop
    // Starting above the middle keeps the two outcomes apart: a fly-in from below leaves y under
    // 0, and no intro leaves it at exactly 5.
    player_->m_transform->SetPosition({0, 5, 0});
    map.SendBattleInfo(false, false);
    EXPECT_EQ(switchMap.count(), c.switches ? 1 : 0) << c.waveIdx;
    // A receiver of the map switch (the battle screen; here the spy) starts the map's intro
    // itself; without any receiver the map starts at once (the next test).
    if (c.switches) RuntimeUtilities::Coroutine::Run("GameMap", map.MapStartAnim(true, false, false));
    Frames(60 * 6);
    const float y = player_->m_transform->position().y;
    if (c.intro)
      EXPECT_LT(y, 0.0f) << "flown in from below, wave index " << c.waveIdx;
    else
      EXPECT_EQ(y, 5.0f) << "no intro at wave index " << c.waveIdx;
  }
  // The wave message goes out once for each of the five cases, whether or not the map switches.
  EXPECT_EQ(wave.count(), 5);
}

TEST_F(RunFlowTest, WithoutAScreenTheFirstWaveStartsTheMapAtOnce) {
  data_->waveCount = 0;
  data_->battles = {{101, 1}};
  // No spy for SWITCH_MAP exists in this test, so the message has no receiver and SendBattleInfo
  // has to start the intro itself.
  SetState(S::GameSwitch);
  player_->m_transform->SetPosition({0, 5, 0});
  ManagerMapHelper::Instance().SendBattleInfo(false, false);
  Frames(60 * 6);
  EXPECT_LT(player_->m_transform->position().y, 0.0f) << "flown in from below";
}

TEST_F(RunFlowTest, ANormalRunStartsWithTheIdleStoresCrystalsAndEmptiesTheStore) {
  BattleConfig battle;
  battle.uniqueId = 1;
  Manager_Config_Battle::Instance().Battles[1] = &battle;
  Save().TakeCrystal(75);
  Save().ExtraCrystal(4);
  RuntimeUtilities::Coroutine::Run("GameSatrt", manager_->GameStart(GameModeType::GameNormal, false));
  Frames(2);
  // Only the 75 stored crystals reach the run. The 4 extra ones are cleared along with the store
  // but not added.
  EXPECT_EQ(entity_->gatherGold().gather, 75);
  EXPECT_EQ(Save().TakeCrystal(), 0);
  EXPECT_EQ(Save().ExtraCrystal(), 0);
  // The player starts with full health, or with 1 when the total is not above 0.
  EXPECT_EQ(player_->m_currentHP, player_->m_totalHP > 0 ? player_->m_totalHP : 1.0f);
  // The table holds a pointer to the local `battle`, so the entry must go before the test returns.
  // The checks above use EXPECT for that reason too: a failed ASSERT would leave early and keep a
  // dangling pointer in the table.
  Manager_Config_Battle::Instance().Battles.erase(1);
  RuntimeUtilities::Coroutine::StopAll();
}

}  // namespace
}  // namespace flow_test
