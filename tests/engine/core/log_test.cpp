#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/log.h"

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

struct TakeCase {
  bool enabled;
  bool always;  // the capture's kind
  LogLevel level;
  bool taken;
};

void PrintTo(const TakeCase& c, std::ostream* os) {
  *os << (c.enabled ? "on" : "off") << (c.always ? ", always sink" : ", plain sink") << ", level "
      << static_cast<int>(c.level);
}

class LogTakes : public ::testing::TestWithParam<TakeCase> {
 protected:
  void TearDown() override {
    Log::SetEnabled(true);
    Log::SetConsoleEnabled(true);
  }
};

// A record is formatted only when something takes it: what the sinks receive is what `Takes`
// says, with the console off.
TEST_P(LogTakes, ARecordReachesASinkExactlyWhenItIsTaken) {
  const TakeCase& c = GetParam();
  Log::SetConsoleEnabled(false);
  Log::SetEnabled(c.enabled);
  {
    LogCapture capture(c.always);
    EXPECT_EQ(Log::Takes(c.level), c.taken);
    engine::LogAt(c.level, "record ", 7);
    EXPECT_EQ(capture.Contains("record 7"), c.taken);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LogTakes,
                         ::testing::Values(TakeCase{true, false, LogLevel::Debug, true},
                                           TakeCase{false, false, LogLevel::Debug, false},
                                           TakeCase{false, false, LogLevel::Error, false},
                                           TakeCase{false, true, LogLevel::Debug, true},
                                           TakeCase{false, true, LogLevel::Error, true},
                                           TakeCase{true, true, LogLevel::Warning, true}));

// The console takes errors even while logging is off, and records from its level up.
TEST(LogTakesConsole, ErrorsAndTheConsoleLevel) {
  Log::SetConsoleEnabled(true);
  Log::SetConsoleLevel(LogLevel::Warning);
  Log::SetEnabled(false);
  EXPECT_TRUE(Log::Takes(LogLevel::Error));
  EXPECT_FALSE(Log::Takes(LogLevel::Warning));
  Log::SetEnabled(true);
  EXPECT_TRUE(Log::Takes(LogLevel::Warning));
  EXPECT_FALSE(Log::Takes(LogLevel::Info));
  Log::SetConsoleLevel(LogLevel::Info);
}

}  // namespace
