// The result screens with their templates: the normal results' one booking at the settle, the
// best pass time, the reveal's skips, double gold by an ad ticket; the endless results' records,
// caps and cat food; the map-passed texts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "battle/flow/flow_hooks.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/flow/tutorial_gate.h"
#include "battle/world/flight_data.h"
#include "data/config/assets_config_source.h"
#include "data/config/config_assets.h"
#include "data/config/flight_config.h"
#include "data/config/manager_config_achievements.h"
#include "data/config/manager_config_flight.h"
#include "data/config/mission_config.h"
#include "battle/world/game_data.h"
#include "data/config/game_const_data.h"
#include "engine/core/assets.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "framework/assets/assets_manager.h"
#include "engine/core/random.h"
#include "framework/save/save_component.h"
#include "framework/core/runtime_utilities.h"
#include "screens/hall/game_settle.h"
#include "screens/hall/game_settle2.h"
#include "screens/hall/result_screens.h"
#include "rules/settle_booking.h"
#include "rules/settle_figures.h"
#include "screens/hall/win.h"
#include "support/guide_test_env.h"
#include "support/screen_driver.h"

namespace {

// The tests share one route: set the save and the run's data, open a screen through a helper, then
// read the form's fields and the save. The save must be prepared before the helper runs, because
// the settle is booked while the screen opens.
class ResultsTest : public qo_test::GuideTestEnv {
 protected:
  // The singletons are reset and a new save record is created here, so figures left by an earlier
  // test cannot reach the next one. The player entity is marked as the player's own and starts
  // with 0 gathered experience, which tests then replace.
  ResultsTest() : screen(eng()) {
    RegisterResultScreens();
    // With echoed keys a localized text reads as its key in brackets, such as "[GameEnd]", with
    // arguments joined by "|". Expectations therefore do not depend on any language table.
    loc->SetEchoKeys(true);
    GameConstData::ResetInstance();
    ManagerMapHelper::ResetInstance();
    Save().CreateData();
    player = Game().CreateEntity();
    player->isIsMyself(true);
    player->AddGatherExp(0);
  }
  // A test may end in the middle of a reveal, so running coroutines are stopped before the members
  // they could touch are destroyed.
  ~ResultsTest() override { RuntimeUtilities::Coroutine::StopAll(); }

  // The result is null both when no form exists for the tag and when the form has another type, so
  // callers assert on it before use.
  template <typename F>
  F* Form(UIFormTag tag) {
    return dynamic_cast<F*>(ManagerWindows::Instance().GetForm(tag));
  }
  // The callback sends the outcome first and the progress second, and the three frames let the
  // opening run. On return the run is booked, but the reveal has barely begun, so tests can still
  // skip or play its stages.
  GameSettle* OpenSettle(bool win) {
    ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_GameSettle, UIFormShowMode::Normal, UIRoot::Up(), [win] {
      ManagerUIMessages::Instance().SendMessage_GameSettle(win);
      ManagerUIMessages::Instance().SendMessage_GameProgress();
    });
    screen.Frames(3);
    return Form<GameSettle>(UIFormTag::UIForm_GameSettle);
  }
  // The endless screen takes the settle message without a win flag and gets no progress message.
  // As with the normal results, records and cat food are already booked on return.
  Game_Settle2* OpenEndless() {
    ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_GameSettle2, UIFormShowMode::Normal, UIRoot::Up(),
                                            [] { ManagerUIMessages::Instance().SendMessage_GameSettle(); });
    screen.Frames(3);
    return Form<Game_Settle2>(UIFormTag::UIForm_GameSettle2);
  }

  ScreenDriver screen;
  GameEntity* player = nullptr;
};

TEST_F(ResultsTest, AShortLossBooksExperienceGoldAndLevelsOnceButCountsNoPlay) {
  Save().Level(1);
  Save().Exp(50);
  Save().SkillPoint(0);
  // With the 50 already saved, 50 + 150 = 200, which is the whole requirement of level 1. The
  // player reaches level 2 with 0 left and one skill point; rounding down to 149 would have left
  // the level unfilled.
  player->ReplaceGatherExp(149.2f);  // ceil 150: exactly fills level 1
  Data().playerInRoundTime = 29.9f;
  Data().waveCount = 6;  // wave 7
  const int gold = Save().AgesGold();
  const int plays = Save().PlayerStartGameTimes();
  // The award has a random factor. The same seed is set again below so the test can draw the same
  // number, which holds as long as the settle's gold factor is the first draw after seeding.
  engine::Random::InitState(11);
  GameSettle* form = OpenSettle(false);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->settled());
  EXPECT_EQ(Save().Level(), 2);
  EXPECT_EQ(Save().Exp(), 0);
  EXPECT_EQ(Save().SkillPoint(), 1);
  EXPECT_EQ(Save().PlayerStartGameTimes(), plays) << "29.9 s is not a counted play";
  engine::Random::InitState(11);
  const float rho = RuntimeUtilities::Random::GetRandom(0.9f, 1.1f);
  // Seven waves give 7 x 2.5 = 17.5, and the second factor is 1 here. With rho between 0.9 and 1.1
  // the doubled value lies between 31.5 and 38.5, so the award is a whole number from 32 to 39.
  const float c = rho * (7 * 2.5f) * (0 * 0.15f + 1.0f);
  const int award = static_cast<int>(std::ceil(c * 2.0f));
  EXPECT_EQ(form->agesAward, award);
  EXPECT_EQ(Save().AgesGold(), gold + award);
  EXPECT_TRUE(Save().IsSaved()) << "every booking is on disk before submit";
  // The message goes to the same open form a second time. Level and points must stay put, so the
  // form has to remember that it has settled.
  ManagerUIMessages::Instance().SendMessage_GameSettle(false);
  EXPECT_EQ(Save().Level(), 2) << "a repeated settle books nothing";
  EXPECT_EQ(Save().SkillPoint(), 1);
  EXPECT_EQ(form->m_TitleImageTitleText->text(), "[GameEnd]");
  EXPECT_EQ(form->m_GameInfoBeKilledTimesText->text(), "[DefeatYouself]");
}

// A kill at any write of the settle (every write from the N-th on is lost, as when the process
// dies there) leaves the record on disk either as before the run or wholly booked.
TEST_F(ResultsTest, AKillAtAnyWriteOfTheSettleLeavesTheRunWhollyBookedOrNotAtAll) {
  Save().SetStore(nullptr);  // the save container's files under the test's folder
  const std::string file = PlayerDataHelper::FileName(Save().CurrentUserId());
  Save().Level(1);
  Save().Exp(50);
  Save().AgesGold(300);
  ASSERT_TRUE(Save().SaveData());
  ASSERT_TRUE(Save().SaveData());  // the record has a backup
  // This is a copy, not a pointer to the live record. Each pass of the loop starts again from it,
  // otherwise the bookings of earlier passes would add up.
  const PlayerData before = *Save().record();
  struct Booked {
    int level, exp, gold, plays;
    bool operator==(const Booked&) const = default;
  };
  auto onDisk = [&] {
    const std::unique_ptr<PlayerData> r = SaveComponent::Instance()->BinaryLoad<PlayerData>(file);
    // A record that cannot be read becomes four times -1. That equals neither the unbooked nor the
    // booked state, so a destroyed file fails the check instead of passing as unbooked.
    return r ? Booked{r->level, r->exp, r->agesGold, r->playerStartGameTimes} : Booked{-1, -1, -1, -1};
  };
  const Booked unbooked = onDisk();
  std::optional<Booked> booked;
  int writes = 0;
  // The loop has no fixed end, because the number of writes is the settle's own business. If a
  // settle made three renames, passes 1 to 3 would lose a write, and pass 4 would run undisturbed
  // and stop the loop with writes = 3.
  for (int killAt = 1;; ++killAt) {
    // A form settles once, so the windows are rebuilt to make the next pass settle again.
    ManagerWindows::ResetInstance();
    Save().Hold(std::make_unique<PlayerData>(before));
    // The unbooked record is put back on disk before the fault is set. This write must succeed and
    // must not be counted among the settle's renames.
    ASSERT_TRUE(Save().SaveData());
    player->ReplaceGatherExp(400.0f);
    Data().playerInRoundTime = 45.0f;
    Data().waveCount = 8;
    engine::Random::InitState(11);  // the same gold in every pass
    int renames = 0;
    // The count rises before the comparison, so the rename numbered killAt already fails. From
    // then on other file steps fail too, since the count never falls back: nothing written later
    // can repair the file, just as after a real end of the process.
    engine::SetFileFaultForTesting([&](engine::FileStep step, const std::filesystem::path&) {
      if (step == engine::FileStep::Rename) ++renames;
      return renames >= killAt ? EIO : 0;
    });
    OpenSettle(false);
    // The fault is lifted before the disk is read, so the check sees what the settle left behind
    // and not a failure of its own reading.
    engine::SetFileFaultForTesting(nullptr);
    const Booked now = onDisk();
    // The first pass loses its writes on disk, but the record in memory is fully booked, which
    // gives the expected figures. Later passes can be compared with them because the run data and
    // the random seed are the same.
    if (!booked) {
      ASSERT_GE(renames, killAt);
      booked = Booked{Save().Level(), Save().Exp(), Save().AgesGold(), Save().PlayerStartGameTimes()};
      ASSERT_NE(*booked, unbooked);
    }
    EXPECT_TRUE(now == unbooked || now == *booked)
        << "killed at rename " << killAt << ": level " << now.level << ", exp " << now.exp << ", gold " << now.gold
        << ", plays " << now.plays;
    // Fewer renames than killAt means the fault never struck. This pass must therefore show the
    // complete booking on disk, and it ends the search.
    if (renames < killAt) {
      EXPECT_EQ(now, *booked) << "no write was lost";
      writes = killAt - 1;
      break;
    }
  }
  // Guards against an empty proof: if the settle wrote nothing, the loop would end without having
  // tested a single lost write.
  EXPECT_GT(writes, 0);
}

TEST_F(ResultsTest, BestPassTimeWhileTheCourseIsNewAndAfter) {
  struct Case {
    int passed;
    float best;
    bool record;
  };
  // The run takes 200 s. With 3 passes it replaces even a better best of 100 s; with 7 passes it
  // loses against 100 s and beats 300 s. The number of passes thus decides whether the old best is
  // compared at all.
  for (const Case& c : {Case{3, 100.0f, true}, Case{7, 100.0f, false}, Case{7, 300.0f, true}}) {
    ManagerWindows::ResetInstance();
    Save().GamePassed(c.passed);
    Save().MinPassTime(c.best);
    Data().playerInRoundTime = 200.0f;
    GameSettle* form = OpenSettle(true);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->newRecord, c.record) << c.passed << " " << c.best;
    EXPECT_FLOAT_EQ(Save().MinPassTime(), c.record ? 200.0f : c.best);
  }
}

TEST_F(ResultsTest, SkippingEveryStageShowsTheFinalFiguresAndMakesSubmitReady) {
  Save().Level(1);
  Save().Exp(0);
  // Level 1 takes 200 and level 2 takes 610, so 820 gathered from level 1 with 0 saved ends at
  // level 3 with 10 left.
  player->ReplaceGatherExp(200 + 610 + 10);  // two level-ups, 10 left
  // 312.4 s is five minutes and 12.4 s; the fraction is dropped, giving "05 : 12".
  Data().totalRoundTime = 312.4f;
  GameSettle* form = OpenSettle(false);
  ASSERT_NE(form, nullptr);
  // The bound of 8 keeps a reveal that stops advancing from hanging the test; the check on
  // animIndex afterwards then fails instead.
  for (int i = 0; i < 8 && form->animIndex < 6; ++i) {
    form->OnReceive_SkipCurrAnim();
    screen.Frames(1);
  }
  EXPECT_EQ(form->animIndex, 6);
  EXPECT_EQ(form->m_TimeTextText->text(), "05 : 12");
  EXPECT_EQ(form->m_FlightLevelTextText->text(), "3");
  EXPECT_TRUE(screen.Active(form->m_SettleSubmitButton));
  EXPECT_TRUE(form->m_SettleSubmitButton->interactable());
  EXPECT_EQ(Save().Level(), 3) << "the reveal writes nothing more";
  EXPECT_EQ(Save().Exp(), 10);
}

TEST_F(ResultsTest, ThePlayedRevealReachesTheGoldAndTheSubmitButton) {
  player->ReplaceGatherExp(20);
  Data().totalRoundTime = 62.0f;
  Data().playerInRoundDamege = 12345;
  GameSettle* form = OpenSettle(false);
  ASSERT_NE(form, nullptr);
  screen.ScaledSeconds(12.0f);
  // A reveal left to play rests at stage 5 with the submit button shown, while skipping moves on
  // to 6. Code that waits for 6 would therefore wait in vain after a played reveal.
  EXPECT_EQ(form->animIndex, 5);
  EXPECT_EQ(form->m_TimeTextText->text(), "01 : 02");
  EXPECT_EQ(form->m_TotalDamageTextText->text(), "12345");
  EXPECT_TRUE(screen.Active(form->m_SettleSubmitButton));
}

TEST_F(ResultsTest, DoubleGoldTakenBeforeThePanelShowsSpendsATicketAndCountsUpLater) {
  Save().ADPropNum(1);
  Data().waveCount = 9;
  GameSettle* form = OpenSettle(false);
  ASSERT_NE(form, nullptr);
  // The gold is read after the settle, so the run's own award is already in it and the difference
  // below is the bonus alone.
  const int gold = Save().AgesGold();
  form->TakeDoubleGold();
  // The bonus is half the award, rounded up: an award of 35 would add 18 and the panel would show
  // 53.
  const int bonus = static_cast<int>(std::ceil(form->agesAward * 0.5));
  EXPECT_EQ(Save().ADPropNum(), 0);
  EXPECT_EQ(Save().AgesGold(), gold + bonus);
  EXPECT_TRUE(form->watchAD);
  form->TakeDoubleGold();
  EXPECT_EQ(Save().AgesGold(), gold + bonus) << "once per showing";
  // The bonus was taken while the gold panel was still hidden. The panel must therefore count up
  // to award plus bonus when it appears later, not to the award it was booked with.
  for (int i = 0; i < 8 && form->animIndex < 6; ++i) form->OnReceive_SkipCurrAnim();
  screen.ScaledSeconds(1.0f);
  EXPECT_EQ(form->m_GoldGoldTextText->text(), "+ <size=50>" + std::to_string(form->agesAward + bonus) + "</size>");
}

TEST_F(ResultsTest, DoubleGoldWithoutATicketOrAVideoChangesNothing) {
  Save().ADPropNum(0);
  GameSettle* form = OpenSettle(false);
  ASSERT_NE(form, nullptr);
  const int gold = Save().AgesGold();
  form->TakeDoubleGold();
  EXPECT_EQ(Save().AgesGold(), gold);
  // A refused request must not use up the one reward of this showing, so the flag stays false
  // along with the unchanged gold.
  EXPECT_FALSE(form->rewardTaken());
}

TEST_F(ResultsTest, EndlessRecordsAreWrittenOnlyWhenBeaten) {
  struct Case {
    const char* name;
    long long bestBig;
    int best;
    long long big;
    int score;
    bool record;
    long long bestBigAfter;
    int bestAfter;
  };
  // The big score outranks the normal one. In the second case 120000000 is above the normal best
  // of 99000000, yet it is no record and is not stored, because a big best already stands. In the
  // fourth case no big best exists, so 900 replaces 500.
  const Case cases[] = {
      {"first big score", 0, 99000000, 150000000, 0, true, 150000000, 99000000},
      {"normal run after a big record", 150000000, 99000000, 0, 120000000, false, 150000000, 99000000},
      {"worse big run", 150000000, 0, 120000000, 0, false, 150000000, 0},
      {"normal record", 0, 500, 0, 900, true, 0, 900},
      {"worse normal run", 0, 900, 0, 500, false, 0, 900},
  };
  for (const Case& c : cases) {
    ManagerWindows::ResetInstance();
    Save().HighestBigScore(c.bestBig);
    Save().HighestScore(c.best);
    Data().playerInRoundBigScore = c.big;
    Data().playerInRoundScore = c.score;
    Game_Settle2* form = OpenEndless();
    ASSERT_NE(form, nullptr) << c.name;
    EXPECT_EQ(form->pointNewRecord, c.record) << c.name;
    EXPECT_EQ(Save().HighestBigScore(), c.bestBigAfter) << c.name;
    EXPECT_EQ(Save().HighestScore(), c.bestAfter) << c.name;
  }
}

TEST_F(ResultsTest, EndlessCatFoodIsBookedAndShownAndSkipsEndOnTheirText) {
  Data().playerInRoundScore = 1000000;
  const int food = Save().CatFood();
  Game_Settle2* form = OpenEndless();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->catfood, 43);
  // The form keeps the computed food (43 for a score of 1000000) apart from the amount booked. The
  // save and the shown text are compared with the booked one, since the two may differ.
  EXPECT_EQ(Save().CatFood(), food + form->catfoodBooked);
  EXPECT_EQ(Save().DayNoLimitTimes(), 1);
  for (int i = 0; i < 6 && form->animIndex < 6; ++i) {
    form->ExcapeAnim();
    screen.Frames(1);
  }
  screen.ScaledSeconds(0.5f);
  EXPECT_EQ(form->animIndex, 6);
  EXPECT_EQ(form->m_PointPointText->text(), "1000000");
  EXPECT_EQ(form->m_CatFoodTextText->text(), "+ " + std::to_string(form->catfoodBooked));
  EXPECT_TRUE(screen.Active(form->m_SettleReturnHallRectTransform->gameObject()));
}

TEST_F(ResultsTest, ThePlayedBigScoreEndsOnItsSkipText) {
  Data().playerInRoundBigScore = 250000000;
  Game_Settle2* form = OpenEndless();
  ASSERT_NE(form, nullptr);
  screen.ScaledSeconds(5.0f);
  // From 100000000 upwards the unit is E: 250000000 / 100000000 = 2.5. Playing the stages to the
  // end must give the same text as skipping them.
  EXPECT_EQ(form->m_PointPointText->text(), "2.5 E");
  EXPECT_EQ(form->animIndex, 6);
}

TEST_F(ResultsTest, MapPassedTextsOfTheFirstPass) {
  Save().GamePassed(2);
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_Win, UIFormShowMode::Normal, UIRoot::Up());
  screen.Frames(3);
  Win* form = Form<Win>(UIFormTag::UIForm_Win);
  ASSERT_NE(form, nullptr);
  // Passes 0 and 1 (the screen opened before any win was counted) show the first pass too,
  // never an empty banner and empty lines.
  for (int passed : {2, 1, 0}) {
    Save().GamePassed(passed);
    // The open form is redrawn in place for each count, so texts from the previous count must be
    // fully overwritten.
    form->ResetUI();
    EXPECT_EQ(form->m_GamePassedTextText->text(), "[WinDesc1_1]") << passed;
    EXPECT_EQ(form->m_NewPlaceTextText->text(), "[WinDesc2_1]");
    EXPECT_EQ(form->m_NewEnemiesTextText->text(), "[WinDesc3_1]");
    screen.Frames(3);
    EXPECT_EQ(screen.SpriteKey(form->m_BGGame2Image), "Assets/Resource/Resource/Textures/JieSuanUI/Win/GamePass2.svg");
  }
}

}  // namespace

namespace {

// The results of a player flying the authored flight 1 with its pilot.
class PilotResultsTest : public ResultsTest {
 protected:
  PilotResultsTest() {
    ConfigAssets::Instance().SetSource(std::make_shared<AssetsConfigSource>());
    ConfigAssets::Instance().SetDevelopment(false);
    ConfigAssets::Instance().SetLanguage("English");
    bool loaded = false;
    Manager_Config_Flight::Instance().LoadFlight(1, [&loaded] { loaded = true; }, false);
    // Loading finishes through the callback, so frames are run until it fires, at most 200. Tests
    // that need the configuration assert on it themselves.
    for (int i = 0; i < 200 && !loaded; ++i) screen.Frames(1);
    flight.m_configId = 1;
    player->AddFlightEntityData(&flight);
    Save().HasUnLockDriverRoom(true);
    Save().GamePassed(3);
  }
  // The player is given the address of this member, which stays valid for the whole test body.
  FlightData flight;
};

TEST_F(PilotResultsTest, PilotExperienceGrowsUpToItsRequirementAndItsStagePlays) {
  const FlightConfig* cfg = Manager_Config_Flight::Instance().GetFlight(1);
  ASSERT_NE(cfg, nullptr);
  ASSERT_NE(cfg->driver, nullptr);
  const int pilot = cfg->driver->uniqueId;
  Save().Drivers()[pilot] = 0;
  const int next = SettleFigures::DriverNextExp(0, cfg->driver->maxLevel);
  struct Case {
    int before;
    int after;
  };
  // Both runs earn 140. From 0 all of it is kept; from 10 below the requirement it is cut at the
  // requirement, so nothing spills over into another pilot level.
  for (const Case& c : {Case{0, 140}, Case{next - 10, next}}) {
    ManagerWindows::ResetInstance();
    Save().DriversExp()[pilot] = c.before;
    Data().playerInRoundTime = 100.0f;  // ceil(100 x 0.7 x 2) = 140
    GameSettle* form = OpenSettle(false);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Save().DriversExp()[pilot], c.after) << c.before;
    for (int i = 0; i < 4 && form->animIndex < 4; ++i) form->OnReceive_SkipCurrAnim();
    EXPECT_EQ(form->animIndex, 4) << "the pilot stage plays with the driver room open";
    form->OnReceive_SkipCurrAnim();
    // The percentage is a whole-number division. With a requirement of 500, as for level 0 of 10,
    // 140 x 100 / 500 shows "28%", and a full bar shows "100%" with the hint to visit the driver
    // room.
    EXPECT_EQ(form->m_DriverPercentText->text(), c.after >= next ? "100%" : std::to_string(c.after * 100 / next) + "%");
    if (c.after >= next) EXPECT_EQ(form->m_DriverNextExpText->text(), "[GoToDriverRoom]");
  }
}

TEST_F(PilotResultsTest, TheFirstPassSkipsThePilotStage) {
  Save().GamePassed(1);
  GameSettle* form = OpenSettle(false);
  ASSERT_NE(form, nullptr);
  for (int i = 0; i < 4 && form->animIndex < 4; ++i) form->OnReceive_SkipCurrAnim();
  // The stage index goes from 3 straight to 5, so the loop, which waits for at least 4, leaves it
  // past the pilot stage even though the driver room is open.
  EXPECT_EQ(form->animIndex, 5);
}

TEST_F(PilotResultsTest, AtMostFourBossMarkersAndTheirStates) {
  // Six meetings have to fit four markers. The fourth entry is boss 301 again, which is why the
  // last marker is checked for the picture of 301. With two bosses passed, markers one and two are
  // won, the third is met and the fourth is lost.
  Data().meetBoss = {301, 302, 303, 301, 302, 303};
  Data().passedBoss = 2;
  Data().waveCount = 14;  // wave 15 of the third map: (15 + 30) / 60 of the course
  GameSettle* form = OpenSettle(false);
  ASSERT_NE(form, nullptr);
  EXPECT_FLOAT_EQ(form->percent, 45.0f / 60.0f) << "D is 60 past the first course";
  for (int i = 0; i < 3 && form->animIndex < 3; ++i) form->OnReceive_SkipCurrAnim();
  screen.Frames(5);
  engine::Transform* markers[] = {form->m_RoundBoss_1RectTransform, form->m_RoundBoss_2RectTransform,
                                  form->m_RoundBoss_3RectTransform, form->m_RoundBoss_4RectTransform};
  // In each row the first name is the child that must be active, and the other two must be hidden.
  const char* states[][3] = {{"Win", "Meet", "Lose"}, {"Win", "Meet", "Lose"}, {"Meet", "Win", "Lose"},
                             {"Lose", "Win", "Meet"}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(markers[k]->Find(states[k][0])->gameObject()->activeSelf()) << k;
    EXPECT_FALSE(markers[k]->Find(states[k][1])->gameObject()->activeSelf()) << k;
    EXPECT_FALSE(markers[k]->Find(states[k][2])->gameObject()->activeSelf()) << k;
  }
  EXPECT_EQ(screen.SpriteKey(markers[3]->Find("Meet")->gameObject()), "Assets/Resource/Textures/pics/Boss/BOSS301.svg");
  EXPECT_EQ(screen.SpriteKey(markers[3]->Find("Win")->gameObject()), "Assets/Resource/Textures/pics/Boss/BOSS301_Die.svg");
}

TEST_F(PilotResultsTest, AFirstCourseIsFortyFiveWavesLongAndTheIconStopsAtItsEnd) {
  Save().GamePassed(2);
  Data().passedBoss = 3;
  Data().waveCount = 14;
  GameSettle* form = OpenSettle(true);
  ASSERT_NE(form, nullptr);
  // The share is not capped: wave 15 plus 45 earlier waves is 60 of 45, about 1.33. Code that uses
  // it for a position has to limit it itself.
  EXPECT_FLOAT_EQ(form->percent, 60.0f / 45.0f);
  // The start is read before any stage is skipped, while the icon has not moved. Uncapped, the
  // icon would travel 1.33 bar lengths; the expected end is exactly one.
  const float start = form->m_RoundPlayerFightImage->transform()->localPosition().x;
  EXPECT_FLOAT_EQ(form->endPos, start + form->progressLength) << "the icon stops at the bar's end";
}

}  // namespace

namespace {

// The result screens reached through the battle controller's settle.
class SettleRouteTest : public ResultsTest {
 protected:
  SettleRouteTest() {
    TutorialGate::SetPassed(true);
    manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    // Set right after the component is created and before any frame runs, so the controller does
    // not begin its own startup during the test.
    manager->runStartup = false;
    FlowHooks::Get().ExpImproveRatio = [] { return 0.1f; };
    manager->BeginRunRecord(GameModeType::GameNormal);
  }
  // The hooks and the tutorial gate are global, so they are put back; otherwise the next test
  // would inherit the 0.1 raise and a passed tutorial.
  ~SettleRouteTest() override {
    FlowHooks::Reset();
    TutorialGate::SetPassed(false);
  }
  GameManager* manager = nullptr;
};

TEST_F(SettleRouteTest, AWinBeforeTheSixthPassShowsTheMapPassedScreenWhoseExitActsOnce) {
  Save().GamePassed(2);
  Save().Level(1);
  Save().Exp(0);
  player->ReplaceGatherExp(100);
  manager->Settle(true);
  screen.Frames(3);
  Win* win = Form<Win>(UIFormTag::UIForm_Win);
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->IsShowing());
  EXPECT_FLOAT_EQ(player->gatherExp().gather, 100.0f) << "no raise before the exit";
  EXPECT_TRUE(screen.Click(win->m_ExitButton));
  // The raise happens on exit, so a second exit that acted again would raise 110 once more, to
  // about 121, and the check below would notice.
  win->Exit();  // a second press of the same showing
  screen.Frames(3);
  EXPECT_NEAR(player->gatherExp().gather, 110.0f, 1e-3f) << "the fruit bonus once; the account factor is 0";
  GameSettle* settle = Form<GameSettle>(UIFormTag::UIForm_GameSettle);
  ASSERT_NE(settle, nullptr);
  EXPECT_TRUE(settle->settled());
  EXPECT_TRUE(settle->win);
  EXPECT_EQ(Save().Exp(), 110);
}

TEST_F(SettleRouteTest, ALossOpensTheNormalResultsWithTheRaisedExperience) {
  player->ReplaceGatherExp(100);
  manager->Settle(false);
  screen.Frames(3);
  GameSettle* settle = Form<GameSettle>(UIFormTag::UIForm_GameSettle);
  ASSERT_NE(settle, nullptr);
  EXPECT_TRUE(settle->settled());
  EXPECT_TRUE(settle->progressed());
  // A loss has no map-passed screen in between, so the raise is applied at once and the results
  // already show 110.
  EXPECT_EQ(settle->gainedExp, 110);
}

TEST_F(SettleRouteTest, SubmitOpensTheHallAndReportsTheSkillPoints) {
  player->ReplaceGatherExp(500);
  manager->Settle(false);
  screen.Frames(3);
  GameSettle* settle = Form<GameSettle>(UIFormTag::UIForm_GameSettle);
  ASSERT_NE(settle, nullptr);
  // The handler is a lambda turned into a plain function pointer, which cannot capture locals,
  // hence a static. It is cleared separately because a static keeps its value if the test runs
  // again in the same process.
  static bool gained = false;
  gained = false;
  ManagerMessages::Instance().RegisterMsgHandler(UIMessageTag::RETURN_HALL, MessageDelegate(+[](WinData* data) {
    // Missing data or a missing "SkillPoint" entry counts as nothing gained.
    const bool* p = data ? data->GetAs<bool>("SkillPoint") : nullptr;
    gained = p && *p;
  }));
  const int level = Save().Level();
  for (int i = 0; i < 8 && settle->animIndex < 6; ++i) settle->OnReceive_SkipCurrAnim();
  EXPECT_TRUE(screen.Click(settle->m_SettleSubmitButton));
  screen.Frames(3);
  EXPECT_TRUE(gained);
  EXPECT_EQ(Save().Level(), level) << "submit writes nothing";
  EXPECT_FALSE(settle->IsShowing()) << "the hall replaces the results";
}

// The names of the record's fields that differ between `a` and `b`.
std::string DifferingFields(const PlayerData& a, const PlayerData& b) {
  // Fields have different types, so each comparison is stored behind an untyped pointer. The first
  // walk collects one comparison per field of `a`, and the second hands the fields of `b` to them
  // by position. The cast is valid because both walks visit the same type in the same order. The
  // stored functions refer to the fields of `a`, which must outlive them.
  std::vector<std::function<bool(const void*)>> equal;
  PlayerData::ForEachField(a, [&equal](std::string_view, const auto& field) {
    equal.push_back([&field](const void* other) { return field == *static_cast<decltype(&field)>(other); });
  });
  std::string names;
  std::size_t i = 0;
  PlayerData::ForEachField(b, [&](std::string_view name, const auto& field) {
    if (i < equal.size() && !equal[i](&field)) names += std::string(name) + " ";
    ++i;
  });
  return names;
}

// A result screen whose template cannot be loaded is passed by: the run is booked exactly as
// the screen books it and the game returns to the hall as the screen's exit would, logged.
TEST_F(SettleRouteTest, AResultScreenThatCannotBeShownBooksTheSameAndReturnsToTheHall) {
  // The controller books through these hooks when no screen can do it. They are the rule functions
  // themselves, so the comparison below tests the route and not a substitute.
  FlowHooks::Get().BookNormalRun = &SettleBooking::BookNormalRun;
  FlowHooks::Get().BookEndlessRun = &SettleBooking::BookEndlessRun;
  // Templates get emptied below, so the test works on its own copy of the content. The process id
  // keeps test processes running side by side apart, and a leftover folder of the same name is
  // removed first.
  const std::filesystem::path content = std::filesystem::temp_directory_path() /
                                        ("qo-results-content-" + std::to_string(::getpid()));
  std::filesystem::remove_all(content);
  std::filesystem::copy(QO_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  ASSERT_TRUE(engine::Assets::Get().UseContentRoot(content));
  static bool returned = false, gained = false;
  ManagerMessages::Instance().RegisterMsgHandler(UIMessageTag::RETURN_HALL, MessageDelegate(+[](WinData* data) {
    const bool* p = data ? data->GetAs<bool>("SkillPoint") : nullptr;
    returned = true;
    gained = p && *p;
  }));
  const PlayerData start = *Save().record();

  struct Case {
    const char* name;
    GameModeType mode;
    bool win;
    int passed;
    UIFormTag broken;
    const char* logged;
  };
  const Case cases[] = {
      {"a loss", GameModeType::GameNormal, false, 3, UIFormTag::UIForm_GameSettle, "the results screen GameSettle"},
      {"a win after the sixth pass", GameModeType::GameNormal, true, 7, UIFormTag::UIForm_GameSettle,
       "the results screen GameSettle"},
      {"a first pass", GameModeType::GameNormal, true, 2, UIFormTag::UIForm_Win, "the map-passed screen Win"},
      {"an endless run", GameModeType::GameInfinite, false, 7, UIFormTag::UIForm_GameSettle2,
       "the results screen Game_Settle2"},
  };
  // Plays the settle through to the hall, pressing on whatever result screen shows.
  auto play = [&](const Case& c) {
    // Both plays of a case start from the same record, run data and random seed. Any difference
    // between the two bookings can then only come from the route taken.
    Save().Hold(std::make_unique<PlayerData>(start));
    Save().GamePassed(c.passed);
    player->ReplaceGatherExp(500);
    Data().mode = c.mode;
    Data().playerInRoundTime = 45.0f;
    Data().waveCount = 8;
    Data().playerInRoundScore = 4000;
    engine::Random::InitState(11);
    manager->BeginRunRecord(c.mode);
    returned = gained = false;
    manager->Settle(c.win);
    // Each frame presses on whatever is showing: the map-passed screen is left, a reveal is
    // skipped until stage 6, then the exit is pressed. The loop stops once the hall message
    // arrives, and after 60 frames at the latest, so `returned` tells whether the hall was
    // reached.
    for (int i = 0; i < 60 && !returned; ++i) {
      screen.Frames(1);
      if (Win* w = Form<Win>(UIFormTag::UIForm_Win); w && w->IsShowing()) w->Exit();
      if (GameSettle* f = Form<GameSettle>(UIFormTag::UIForm_GameSettle); f && f->IsShowing())
        f->animIndex < 6 ? f->OnReceive_SkipCurrAnim() : f->Submit();
      if (Game_Settle2* f = Form<Game_Settle2>(UIFormTag::UIForm_GameSettle2); f && f->IsShowing())
        f->animIndex < 6 ? f->ExcapeAnim() : f->ReturnHall();
    }
    PlayerData booked = *Save().record();
    // The clocks run on while a shown screen reveals itself.
    booked.inGameHours = 0;
    booked.refreshTime = 0;
    return booked;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string key = *UIFormConst::TryGetPath(c.broken);
    // The form of the broken template is built anew from the file.
    ManagerWindows::Instance().ReleaseUIWindow(c.broken);
    // The built form and its loaded asset must both go before the file is emptied. If either
    // stayed cached, the screen would still open and the failure would not happen.
    ManagerWindows::Instance().Release();
    screen.Frames(1);
    AssetsManager::Instance().Release(key);
    // Opening with truncation leaves a file of zero bytes: the path still exists, but no template
    // can be built from it. The temporary stream closes at the end of the statement, before the
    // content root is read again.
    std::ofstream(content / key, std::ios::trunc).flush();
    ASSERT_TRUE(engine::Assets::Get().UseContentRoot(content));
    engine::LogCapture log;
    const PlayerData unshown = play(c);
    EXPECT_TRUE(returned) << "the hall is reached without the screen";
    // Kept aside because the second play clears `gained` before it runs.
    const bool unshownGained = gained;
    EXPECT_NE(manager->runResult().resultsNotShown.find(c.logged), std::string::npos) << manager->runResult().resultsNotShown;
    EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, std::string("GameManager: ") + c.logged));
    engine::Log::ResetShortfalls();

    std::filesystem::copy_file(std::filesystem::path(QO_CONTENT_DIR) / key, content / key,
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(engine::Assets::Get().UseContentRoot(content));
    const PlayerData shown = play(c);
    ASSERT_TRUE(returned);
    EXPECT_TRUE(manager->runResult().resultsNotShown.empty());
    // Without this check two records that both stayed as they were at the start would also count
    // as the same booking.
    EXPECT_NE(shown, start) << "the run books something";
    EXPECT_EQ(DifferingFields(unshown, shown), "") << "the same booking without the screen";
    EXPECT_EQ(unshownGained, gained);
  }
  std::filesystem::remove_all(content);
}

}  // namespace

namespace {

TEST_F(ResultsTest, EndlessScoreMissionsAndAchievementsStopAtTheLargestInt) {
  Missionillustrated missions;
  missions.allPoints = {2001};
  AchievementIllustrated achievements;
  achievements.allPlayNoLimitModePointsAcms = {9001};
  achievements.allPlayNoLimitModeAcms = {9002};
  Manager_Config_Achievements::Instance().SetMissionIll(&missions);
  Manager_Config_Achievements::Instance().SetAchievementIllustrated(&achievements);
  Save().record()->hasUnlockDayMission = true;
  // 2000000000 + 500000000 is above the 32-bit limit of 2147483647. The sum has to be formed in a
  // wider type and cut at the limit, as a plain int addition would overflow.
  Save().Mission()[2001] = 2000000000;
  Save().Achievements()[9001] = 2000000000;
  Data().playerInRoundBigScore = 500000000;
  Game_Settle2* form = OpenEndless();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Save().Mission()[2001], std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(Save().Achievements()[9001], std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(Save().Achievements()[9002], 1) << "an endless run counts once";
  // The configuration was given the addresses of two locals, so it is cleared before they go out
  // of scope.
  Manager_Config_Achievements::Instance().SetMissionIll(nullptr);
  Manager_Config_Achievements::Instance().SetAchievementIllustrated(nullptr);
}

TEST_F(ResultsTest, AWaveRecordAloneStillUploadsTheStandings) {
  Save().NoLimitHighestWave(3);
  Save().HighestScore(1000000);
  Data().waveCount = 7;
  Data().playerInRoundScore = 10;
  Game_Settle2* form = OpenEndless();
  ASSERT_NE(form, nullptr);
  // Wave count 7 means wave 8, which beats 3, while a score of 10 does not beat 1000000. The
  // standings then carry the new wave together with the old best score, not the score of this run.
  EXPECT_TRUE(form->waveNewRecord);
  EXPECT_FALSE(form->pointNewRecord);
  EXPECT_EQ(form->rankInfo.totalWave, 8);
  EXPECT_EQ(form->rankInfo.totalScore, 1000000);
}

TEST_F(ResultsTest, SubmitIsNotInteractableForHalfASecondAfterItShows) {
  GameSettle* form = OpenSettle(false);
  ASSERT_NE(form, nullptr);
  for (int i = 0; i < 5 && form->animIndex < 5; ++i) form->OnReceive_SkipCurrAnim();
  // Measured from the start of stage 5, the button appears at 0.8 s. The checks fall at 0.7 s
  // (hidden), 0.9 s (shown but not yet pressable) and 1.4 s, which is past 0.8 + 0.5 = 1.3 s.
  screen.ScaledSeconds(0.7f);
  EXPECT_FALSE(screen.Active(form->m_SettleSubmitButton)) << "0.3 + 0.2 + 0.3 s after the stage starts";
  screen.ScaledSeconds(0.2f);
  ASSERT_TRUE(screen.Active(form->m_SettleSubmitButton));
  EXPECT_FALSE(form->m_SettleSubmitButton->interactable());
  screen.ScaledSeconds(0.5f);
  EXPECT_TRUE(form->m_SettleSubmitButton->interactable());
}

TEST_F(ResultsTest, TwoPlayedLevelUpsRaiseTheShownLevelStepByStep) {
  Save().Level(1);
  Save().Exp(0);
  player->ReplaceGatherExp(200 + 610 + 10);
  GameSettle* form = OpenSettle(false);
  ASSERT_NE(form, nullptr);
  for (int i = 0; i < 3 && form->animIndex < 3; ++i) form->OnReceive_SkipCurrAnim();
  // The save already stands at level 3 here, but the reveal starts from the level before the run
  // and climbs one level per fill of the bar, a little under 0.85 s each.
  EXPECT_EQ(form->m_FlightLevelTextText->text(), "1");
  screen.ScaledSeconds(0.85f);
  EXPECT_EQ(form->m_FlightLevelTextText->text(), "2");
  screen.ScaledSeconds(0.85f);
  EXPECT_EQ(form->m_FlightLevelTextText->text(), "3");
  screen.ScaledSeconds(1.0f);
  // The 10 left over, times 100, gives the 1000; the division drops the fraction, as the shown
  // text does.
  EXPECT_EQ(form->m_FlightPercentText->text(), std::to_string(1000 / SettleFigures::PlayerNeedExp(3)) + "%");
  EXPECT_EQ(form->settleSkillPoint, 2);
}

}  // namespace

namespace {

TEST_F(PilotResultsTest, TheKillerIsPicturedWithItsNameAndCountOnceItsConfigArrives) {
  Data().MonsterKilledId = 101;
  Save().BeKilledRecord()[101] = 4;
  GameSettle* form = OpenSettle(false);
  ASSERT_NE(form, nullptr);
  // The text stays empty until the killer's configuration has loaded, so it serves as the signal
  // to go on. The picture is loaded separately and gets a few more frames.
  for (int i = 0; i < 100 && form->m_GameInfoBeKilledTimesText->text().empty(); ++i) screen.Frames(1);
  EXPECT_EQ(form->m_GameInfoBeKilledTimesText->text(), "[DefeatYou]|[Flight.101.realName]|4");
  screen.Frames(5);
  EXPECT_EQ(screen.SpriteKey(form->m_BossInfoMeetBossImage), "Assets/Resource/Textures/pics/Monsters/Flight_101.svg")
      << "the mission icon, unturned";
  EXPECT_EQ(form->m_BossInfoMeetBossImage->transform()->localEulerAngles().z, 0.0f);
}

}  // namespace

namespace {

TEST_F(ResultsTest, TheSaveFileReadBeforeSubmitHoldsEveryBooking) {
  Save().SetStore(nullptr);  // the real save container, in the test's own folder
  Save().SetCurrentUserId(5);
  ASSERT_TRUE(Save().CreateData());
  Save().Level(1);
  Save().Exp(0);
  player->ReplaceGatherExp(450);
  Data().playerInRoundTime = 40.0f;
  Data().waveCount = 4;
  GameSettle* form = OpenSettle(false);
  ASSERT_NE(form, nullptr);
  // The booked figures are taken from memory first, because loading replaces the record and would
  // otherwise compare the file with itself.
  const int level = Save().Level(), exp = Save().Exp(), points = Save().SkillPoint(), gold = Save().AgesGold();
  const int plays = Save().PlayerStartGameTimes();
  ASSERT_TRUE(Save().LoadData(5));
  EXPECT_EQ(Save().Level(), level);
  EXPECT_EQ(Save().Exp(), exp);
  EXPECT_EQ(Save().SkillPoint(), points);
  EXPECT_EQ(Save().AgesGold(), gold);
  EXPECT_EQ(Save().PlayerStartGameTimes(), plays);
  EXPECT_EQ(plays, 1) << "a 40 s run is counted";
  // Of the 450 gathered, 200 fill level 1 and the remaining 250 are short of the 610 for level 2.
  EXPECT_EQ(level, 2);
  // The fixture's own store is put back so that teardown works with the same setup as in the other
  // tests.
  Save().SetStore(&store_);
}

}  // namespace
