/*
 * Checks what the program learns from its surroundings: language and save folder from environment
 * variables, dates from tick counts, the clock and the request to quit. The Application and Clock
 * calls are static and share their overrides across tests, so a test that sets one puts it back
 * before it ends. Environment changes go through ScopedEnv, whose destructor undoes them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"

namespace {

using engine::Application;
using engine::Clock;
using engine::DateTime;

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
 public:
  // A null value removes the variable. The old value is saved on each call, before the change.
  void Set(const char* name, const char* value) {
    Remember(name);
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // Undoes the newest change first. XDG_DATA_HOME is set three times in one test, so three
    // values are saved, and the walk must end on the oldest.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
  }

 private:
  void Remember(const char* name) {
    const char* v = std::getenv(name);
    // Copied into a string, because a later setenv may invalidate getenv's pointer. nullopt keeps
    // "not set" apart from "set but empty".
    saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(ApplicationLanguage, LocaleNamesBecomeLanguageTags) {
  struct Case {
    const char* locale;
    const char* tag;
  };
  // The codeset after the dot and the modifier after the at sign are dropped, and case is put
  // right: PT_br becomes pt-BR. C, POSIX and names that hold no language give an empty tag.
  const Case cases[] = {
      {"zh_CN.UTF-8", "zh-CN"}, {"zh_TW.Big5", "zh-TW"}, {"en_US", "en-US"},   {"en", "en"},
      {"de_DE@euro", "de-DE"},  {"fr_CA.utf8@x", "fr-CA"}, {"PT_br", "pt-BR"}, {"C", ""},
      {"POSIX", ""},            {"C.UTF-8", ""},          {"", ""},           {"1234", ""},
      {"e", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Application::LanguageTagFromLocale(c.locale), c.tag) << c.locale;
}

TEST(ApplicationLanguage, EnvironmentOrderAndOverride) {
  ScopedEnv env;
  // LC_ALL outranks LC_MESSAGES, which outranks LANG. The higher two are cleared first, then set
  // from the weakest up, so each step must change the answer.
  env.Set("LC_ALL", nullptr);
  env.Set("LC_MESSAGES", nullptr);
  env.Set("LANG", "en_GB.UTF-8");
  EXPECT_EQ(Application::systemLanguage(), "en-GB");
  env.Set("LC_MESSAGES", "ja_JP.UTF-8");
  EXPECT_EQ(Application::systemLanguage(), "ja-JP");
  env.Set("LC_ALL", "zh_CN.UTF-8");
  EXPECT_EQ(Application::systemLanguage(), "zh-CN");

  Application::SetSystemLanguageOverride("ko-KR");
  EXPECT_EQ(Application::systemLanguage(), "ko-KR");
  Application::SetSystemLanguageOverride(std::nullopt);
  EXPECT_EQ(Application::systemLanguage(), "zh-CN");

  env.Set("LC_ALL", nullptr);
  env.Set("LC_MESSAGES", nullptr);
  env.Set("LANG", nullptr);
  EXPECT_EQ(Application::systemLanguage(), "");
}

TEST(ApplicationDataPath, DefaultFollowsXdgThenHomeAndCanBeOverridden) {
  ScopedEnv env;
  env.Set("XDG_DATA_HOME", "/data/xdg/");
  env.Set("HOME", "/home/player");
  EXPECT_EQ(Application::DefaultPersistentDataPath(), "/data/xdg/quellorbits");
  // XDG_DATA_HOME counts only as an absolute path; a relative one falls back to HOME, as if it
  // were not set.
  env.Set("XDG_DATA_HOME", "relative/is/ignored");
  EXPECT_EQ(Application::DefaultPersistentDataPath(), "/home/player/.local/share/quellorbits");
  env.Set("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(Application::DefaultPersistentDataPath(), "/home/player/.local/share/quellorbits");

  EXPECT_EQ(Application::persistentDataPath(), "/home/player/.local/share/quellorbits");
  Application::SetPersistentDataPath("/srv/qo-saves/");
  EXPECT_EQ(Application::persistentDataPath(), "/srv/qo-saves");
  // An empty path drops the override and brings the default back.
  Application::SetPersistentDataPath("");
  EXPECT_EQ(Application::persistentDataPath(), "/home/player/.local/share/quellorbits");
}

TEST(ApplicationQuit, AsksTheCurrentEngineToStop) {
  engine::Engine eng;
  EXPECT_FALSE(eng.quitRequested());
  Application::Quit();
  EXPECT_TRUE(eng.quitRequested());
}

TEST(DateTimeTest, KnownDatesTicksAndWeekdays) {
  struct Case {
    int y, mo, d, h, mi, s, ms;
    std::int64_t ticks;
    int weekday;
  };
  // Ticks are 100 ns steps from year 1, and weekday 0 is Sunday. For 1970: 621355968000000000 /
  // 864000000000 is 719162 days; day 0 is a Monday, and (719162 + 1) % 7 = 4, a Thursday.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 0, 0, 1},                           // a Monday
      {1970, 1, 1, 0, 0, 0, 0, 621355968000000000LL, 4},      // Thursday
      {2000, 1, 1, 0, 0, 0, 0, 630822816000000000LL, 6},      // Saturday
      {2024, 2, 29, 13, 45, 30, 250, 638448111302500000LL, 4},  // leap day, Thursday
      {9999, 12, 31, 23, 59, 59, 999, 3155378975999990000LL, 5},
  };
  for (const Case& c : cases) {
    auto t = DateTime::Make(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
    ASSERT_TRUE(t) << c.y << "-" << c.mo << "-" << c.d;
    EXPECT_EQ(t->ticks, c.ticks) << c.y;
    EXPECT_EQ(t->dayOfWeek, c.weekday) << c.y;
    DateTime back = DateTime::FromTicks(c.ticks);
    EXPECT_EQ(back.year, c.y);
    EXPECT_EQ(back.month, c.mo);
    EXPECT_EQ(back.day, c.d);
    EXPECT_EQ(back.hour, c.h);
    EXPECT_EQ(back.minute, c.mi);
    EXPECT_EQ(back.second, c.s);
    EXPECT_EQ(back.millisecond, c.ms);
  }
}

TEST(DateTimeTest, InvalidDatesAreRefused) {
  EXPECT_FALSE(DateTime::Make(2023, 2, 29));
  // 1900 divides by 100 but not by 400, so it has no leap day; 2000 divides by 400 and has one.
  EXPECT_FALSE(DateTime::Make(1900, 2, 29));
  EXPECT_TRUE(DateTime::Make(2000, 2, 29));
  EXPECT_FALSE(DateTime::Make(2024, 13, 1));
  EXPECT_FALSE(DateTime::Make(2024, 4, 31));
  EXPECT_FALSE(DateTime::Make(2024, 1, 1, 24));
  EXPECT_FALSE(DateTime::Make(2024, 1, 1, 0, 60));
  EXPECT_FALSE(DateTime::Make(0, 1, 1));
  EXPECT_FALSE(DateTime::Make(10000, 1, 1));
}

TEST(DateTimeTest, SpansAcrossDaysAndYears) {
  auto a = *DateTime::Make(2023, 12, 31, 23, 0, 0);
  DateTime b = a.AddSeconds(7200);
  EXPECT_EQ(b.year, 2024);
  EXPECT_EQ(b.month, 1);
  EXPECT_EQ(b.day, 1);
  EXPECT_EQ(b.hour, 1);
  EXPECT_EQ(b.SecondsSince(a), 7200.0);
  EXPECT_EQ(a.SecondsSince(b), -7200.0);
  // Ticks before year 1 are clamped to zero.
  EXPECT_EQ(DateTime::FromTicks(-5).ticks, 0);
}

TEST(ClockTest, FixedTimeUntilReset) {
  auto fixed = *DateTime::Make(2024, 1, 28, 8, 30, 0);
  Clock::SetNow(fixed);
  EXPECT_TRUE(Clock::isFixed());
  EXPECT_EQ(Clock::Now(), fixed);
  EXPECT_EQ(Clock::Now().dayOfWeek, 0);  // a Sunday
  EXPECT_EQ(Clock::Now().hour, 8);
  // The fixed time is shared state and would reach later tests if left set.
  Clock::Reset();
  EXPECT_FALSE(Clock::isFixed());
  DateTime real = Clock::Now();
  EXPECT_GE(real.year, 2024);
  EXPECT_EQ(DateTime::FromTicks(real.ticks).day, real.day);
}

TEST(ClockTest, AFixedClockFixesTheClockSeed) {
  // 638420274000000000 ticks, whose low 32 bits are 1361933312.
  Clock::SetNow(*DateTime::Make(2024, 1, 28, 8, 30, 0));
  EXPECT_EQ(engine::ClockSeed(), 1361933312);
  Clock::Reset();
}

}  // namespace
