// Application services: the persistent data folder, the system language, quitting, the seed
// given at launch and the local wall clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Application {
 public:
  // Folder for saves and preferences, without a trailing slash. Writers create it when missing.
  // Defaults to DefaultPersistentDataPath(); the desktop back end and --save-dir override it.
  static std::string persistentDataPath();
  // An empty folder restores the default.
  static void SetPersistentDataPath(std::string folder);
  // "$XDG_DATA_HOME/quellorbits", else "$HOME/.local/share/quellorbits".
  static std::string DefaultPersistentDataPath();

  // The user's language as a tag like "zh-CN", "en-US" or "en", taken from LC_ALL, LC_MESSAGES
  // or LANG (first one set); empty when unknown ("C", "POSIX" or nothing set).
  static std::string systemLanguage();
  // "zh_CN.UTF-8@variant" -> "zh-CN"; "" for "C", "POSIX" or an unreadable value.
  static std::string LanguageTagFromLocale(std::string_view locale);
  // Replaces the value read from the environment (tests, platform back ends); nullopt clears.
  static void SetSystemLanguageOverride(std::optional<std::string> tag);

  // Asks the current engine to stop after the frame.
  static void Quit();

  // The seed given on the command line. Generators that seed themselves from the clock use it
  // instead when it is set.
  static void SetLaunchSeed(std::optional<std::int32_t> seed);
  static std::optional<std::int32_t> launchSeed();
};

// A local date and time. `ticks` counts 100-nanosecond intervals since 0001-01-01 00:00 of the
// same calendar; `dayOfWeek` is 0 for Sunday to 6 for Saturday.
struct DateTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayOfWeek = 1;
  std::int64_t ticks = 0;

  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;

  // A valid date and time, or nullopt (month 13, 30 February, hour 24 ...).
  static std::optional<DateTime> Make(int year, int month, int day, int hour = 0, int minute = 0,
                                      int second = 0, int millisecond = 0);
  // Ticks outside years 1 to 9999 are clamped into that range.
  static DateTime FromTicks(std::int64_t ticks);
  // Seconds from `earlier` to this one (negative when earlier is later).
  double SecondsSince(const DateTime& earlier) const;
  DateTime AddSeconds(double seconds) const;
  bool operator==(const DateTime& o) const { return ticks == o.ticks; }
};

// The device's local clock. Tests fix it with SetNow; Reset returns to the real clock.
class Clock {
 public:
  static DateTime Now();
  static void SetNow(const DateTime& now);
  static void Reset();
  static bool isFixed();
};

}  // namespace engine
