/*
 * Checks the bookkeeping done when play starts, pauses and resumes, with the clock set by hand so
 * the spans are exact. Creating the save record writes a first time stamp to the preferences.
 * FocusOut stores the seconds played and a new stamp, and GameEnter adds the stored seconds to the
 * total and pays crystals for the time since the stamp. The order of clock changes and calls is
 * therefore what each test is about.
 */
#include <ostream>

#include "engine/core/prefs.h"
#include "flow_fixture.h"

namespace flow_test {
namespace {

engine::DateTime At(int day, int hour, int minute, int second) {
  return *engine::DateTime::Make(2026, 3, day, hour, minute, second);
}

class StampTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // The clock is set before CreateData because creating the record stamps the current time: the
    // tests below count from day 10, 08:00.
    engine::Clock::SetNow(At(10, 8, 0, 0));
    ASSERT_TRUE(Save().CreateData());
    GameManager::SetDefaultAnim();
  }
  void TearDown() override {
    engine::Clock::Reset();
    FlowTest::TearDown();
  }
  static PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }
};

TEST_F(StampTest, ANewPlayersPreferenceKeys) {
  for (const char* key : {"SkillTreeSys", "CrystalSys", "WarSupplySys", "DayMissionSys", "IllustratedSys",
                          "DriverRoomSys", "NoLimitModeSys"}) {
    EXPECT_TRUE(engine::Prefs::HasKey(key)) << key;
    EXPECT_EQ(engine::Prefs::GetInt(key, -1), 0) << key;
  }
  EXPECT_EQ(engine::Prefs::GetFloat("Time", -1), 0.0f);
  EXPECT_EQ(engine::Prefs::GetInt("AutoRefreshTime"), 14400);
  EXPECT_EQ(engine::Prefs::GetInt("Day"), 10);
  EXPECT_EQ(engine::Prefs::GetInt("Hour"), 8);
}

TEST_F(StampTest, APauseCountsThePlayTimeWithoutItsDays) {
  manager_->GameEnter();
  engine::Clock::SetNow(At(11, 10, 3, 4));  // 1 day, 2 hours, 3 minutes, 4 seconds later
  Save().OutAutoRefreshTime(1000);
  manager_->FocusOut();
  // From 08:00:00 to 10:03:04 is 2 * 3600 + 3 * 60 + 4 = 7384 seconds; the whole day in between
  // would have added 86400.
  EXPECT_EQ(engine::Prefs::GetFloat("Time"), 7384.0f);
  EXPECT_EQ(engine::Prefs::GetInt("AutoRefreshTime"), 1000);
  EXPECT_EQ(engine::Prefs::GetInt("Day"), 11);
  EXPECT_EQ(engine::Prefs::GetInt("Minutes"), 3);
  EXPECT_EQ(engine::Prefs::GetInt("Seconds"), 4);
}

struct ResumeRow {
  const char* name;
  engine::DateTime resume;
  long long secondsAway;  // the span counted
  int takeCrystal, takeMax, saveSpeed, expectedCrystal;
};

void PrintTo(const ResumeRow& r, std::ostream* os) { *os << r.name; }

class Resume : public StampTest, public ::testing::WithParamInterface<ResumeRow> {};

TEST_P(Resume, CountsTheTimeAwayAndTheOfflineCrystals) {
  const ResumeRow& row = GetParam();
  Save().HasUnLockCrystalSys(true);
  Save().TakeCrystal(row.takeCrystal);
  FlowHooks::Get().TakeMax = [&] { return row.takeMax; };
  FlowHooks::Get().SaveSpeed = [&] { return row.saveSpeed; };
  engine::Prefs::SetFloat("Time", 50);
  // Far above the record's cap of 14400, so the subtraction shows: 100000 - 93784 leaves 6216,
  // while a span of zero leaves the cap itself.
  engine::Prefs::SetInt("AutoRefreshTime", 100000);
  const float hours = Save().InGameHours();
  engine::Clock::SetNow(row.resume);
  manager_->GameEnter();
  EXPECT_EQ(Save().InGameHours(), hours + 50);
  EXPECT_EQ(Save().TakeCrystal(), row.expectedCrystal);
  // Lowered by the whole span, the days included (the record caps what it keeps).
  EXPECT_EQ(Save().OutAutoRefreshTime(), std::min<long long>(14400, 100000 - row.secondsAway));
  const auto start = GameEntityHelper::Instance().GetGameData()->startTime;
  EXPECT_NE(start, GameData::LocalDateTime::min()) << "the resume time is kept";
}

// The span from the stamp is 86400 + 7384 = 93784 seconds, or 1563 whole minutes, which at speed 2
// pays 3126 crystals. With 10 held and room for 500 the sum stops at 500, while 600 held is
// neither raised nor cut down to the limit.
INSTANTIATE_TEST_SUITE_P(
    Table, Resume,
    ::testing::Values(ResumeRow{"DayAndAHalf", At(11, 10, 3, 4), 93784, 0, 100000, 2, 1563 * 2},
                      ResumeRow{"CappedAtTheStore", At(11, 10, 3, 4), 93784, 10, 500, 2, 500},
                      ResumeRow{"FullStoreKeepsItsCount", At(11, 10, 3, 4), 93784, 600, 500, 2, 600},
                      ResumeRow{"ClockMovedBackCountsZero", At(9, 8, 0, 0), 0, 10, 500, 2, 10}),
    [](const ::testing::TestParamInfo<ResumeRow>& i) { return std::string(i.param.name); });

TEST_F(StampTest, WithoutARecordPauseAndResumeChangeNothing) {
  SaveData::ResetInstance();
  engine::Prefs::SetFloat("Time", 5);
  engine::Clock::SetNow(At(12, 0, 0, 0));
  manager_->FocusOut();
  manager_->GameEnter();
  // The preferences outlive the record, so the stamp from SetUp is still there; day 10 rather than
  // 12 shows that FocusOut wrote nothing.
  EXPECT_EQ(engine::Prefs::GetFloat("Time"), 5.0f);
  EXPECT_EQ(engine::Prefs::GetInt("Day"), 10);
  EXPECT_EQ(GameEntityHelper::Instance().GetGameData()->startTime, GameData::LocalDateTime::min());
}

TEST_F(StampTest, TheApplicationsPauseAndResumeRunTheBookkeeping) {
  manager_->GameEnter();
  engine::Clock::SetNow(At(10, 9, 0, 0));
  eng_->SetApplicationPause(true);
  EXPECT_EQ(engine::Prefs::GetFloat("Time"), 3600.0f);
  engine::Clock::SetNow(At(10, 9, 30, 0));
  const float hours = Save().InGameHours();
  eng_->SetApplicationPause(false);
  // Resuming adds the 3600 seconds stored at the pause, not the half hour spent away.
  EXPECT_EQ(Save().InGameHours(), hours + 3600);
}

}  // namespace
}  // namespace flow_test
