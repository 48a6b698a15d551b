/*
 * Holds process-wide settings and does calendar arithmetic on 100-nanosecond ticks. The settings
 * live in one mutex-guarded state, and a stored override wins over the environment or the system
 * clock. Dates pass through a day count: Make validates the parts and turns them into ticks, then
 * FromTicks derives the fields back from those ticks, so both routes fill a DateTime the same way.
 */
#include "engine/core/application.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "engine/core/engine.h"

namespace engine {
namespace {

struct AppState {
  std::mutex mutex;
  std::string data_path;  // empty: the default
  std::optional<std::string> language_override;
  std::optional<std::int32_t> launch_seed;
  // While this is set, Clock::Now answers the same instant on each call; time does not advance
  // from it.
  std::optional<DateTime> fixed_now;
};

// A function-local static is built on first use, so other static initialisers can call in without
// depending on initialisation order.
AppState& State() {
  static AppState state;
  return state;
}

std::string EnvValue(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from 1 March here, so January and February belong to the year before and the
  // leap day comes last.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year: 1 March gives 0, and 1 January gives (153 * 10 + 2) / 5 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. The last term matters on the final day of an
  // era: for 146096 the sum is 145999, giving year 399, where 146000 would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(y + (m <= 2));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

constexpr std::int64_t kDaysFrom0001To1970 = 719162;
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

// ---- Application ----------------------------------------------------------------------------

std::string Application::persistentDataPath() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // The default is worked out with the lock held, so DefaultPersistentDataPath must not take this
  // non-recursive mutex itself.
  return s.data_path.empty() ? DefaultPersistentDataPath() : s.data_path;
}

void Application::SetPersistentDataPath(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.data_path = std::move(folder);
}

std::string Application::DefaultPersistentDataPath() {
  std::string xdg = EnvValue("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored and the HOME rule applies.
  if (!xdg.empty() && xdg.front() == '/') {
    while (xdg.size() > 1 && xdg.back() == '/') xdg.pop_back();
    return xdg + "/quellorbits";
  }
  std::string home = EnvValue("HOME");
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  // Without HOME the folder becomes relative to the working directory.
  if (home.empty()) home = ".";
  return home + "/.local/share/quellorbits";
}

std::string Application::LanguageTagFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  size_t cut = locale.find_first_of(".@");
  std::string_view base = locale.substr(0, cut);
  if (base.empty() || base == "C" || base == "POSIX") return {};
  size_t sep = base.find_first_of("_-");
  std::string_view lang = base.substr(0, sep);
  std::string_view region = sep == std::string_view::npos ? std::string_view{} : base.substr(sep + 1);
  auto alpha = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
  };
  if (lang.size() < 2 || lang.size() > 3 || !alpha(lang)) return {};
  std::string tag;
  for (char c : lang) tag += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // An unusable region is dropped but the language kept: "zh_Hans_CN" leaves the region "Hans_CN",
  // whose underscore fails the test, so the tag is "zh".
  if (!region.empty() && region.size() <= 8 && std::all_of(region.begin(), region.end(), [](unsigned char c) {
        return std::isalnum(c) != 0;
      })) {
    tag += '-';
    for (char c : region) tag += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return tag;
}

std::string Application::systemLanguage() {
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.language_override) return *s.language_override;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string v = EnvValue(name);
    // The first non-empty variable decides even when it yields no tag: LC_ALL=C with LANG=de_DE
    // gives an empty result, not "de-DE".
    if (!v.empty()) return LanguageTagFromLocale(v);
  }
  return {};
}

void Application::SetSystemLanguageOverride(std::optional<std::string> tag) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.language_override = std::move(tag);
}

void Application::Quit() { Engine::Current().Quit(); }

void Application::SetLaunchSeed(std::optional<std::int32_t> seed) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.launch_seed = seed;
}

std::optional<std::int32_t> Application::launchSeed() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.launch_seed;
}

// ---- DateTime -------------------------------------------------------------------------------

std::optional<DateTime> DateTime::Make(int year, int month, int day, int hour, int minute, int second,
                                       int millisecond) {
  // The month range must be tested before the day, because DaysInMonth indexes its table with
  // month - 1.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    return std::nullopt;
  const std::int64_t days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysFrom0001To1970;
  const std::int64_t secs = days * 86'400 + hour * 3600 + minute * 60 + second;
  return FromTicks(secs * kTicksPerSecond + std::int64_t{millisecond} * 10'000);
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
  // Clamping first keeps the day count within years 1 to 9999, so the fields below stay in range.
  ticks = std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
  DateTime t;
  t.ticks = ticks;
  const std::int64_t days = ticks / kTicksPerDay;
  const std::int64_t in_day = ticks % kTicksPerDay;
  CivilFromDays(days - kDaysFrom0001To1970, t.year, t.month, t.day);
  const std::int64_t secs = in_day / kTicksPerSecond;
  t.hour = static_cast<int>(secs / 3600);
  t.minute = static_cast<int>(secs / 60 % 60);
  t.second = static_cast<int>(secs % 60);
  t.millisecond = static_cast<int>(in_day % kTicksPerSecond / 10'000);
  // Day 0 gives 1, Monday; 1970-01-01 is day 719162, and 719163 % 7 = 4, Thursday.
  t.dayOfWeek = static_cast<int>((days + 1) % 7);  // 0001-01-01 was a Monday
  return t;
}

double DateTime::SecondsSince(const DateTime& earlier) const {
  return static_cast<double>(ticks - earlier.ticks) / static_cast<double>(kTicksPerSecond);
}

DateTime DateTime::AddSeconds(double seconds) const {
  // NaN and infinities leave the time unchanged, since converting them to an integer is undefined.
  if (!std::isfinite(seconds)) return *this;
  const double delta = seconds * static_cast<double>(kTicksPerSecond);
  const double limit = static_cast<double>(kMaxTicks);
  // Limiting the delta to the whole calendar span keeps the cast defined and the sum within 64
  // bits for ticks in range; FromTicks then clamps the result.
  return FromTicks(ticks + static_cast<std::int64_t>(std::clamp(delta, -limit, limit)));
}

// ---- Clock ----------------------------------------------------------------------------------

DateTime Clock::Now() {
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.fixed_now) return *s.fixed_now;
  }
  const auto now = std::chrono::system_clock::now();
  const auto since_epoch = now.time_since_epoch();
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count() % 1000;
  std::tm local{};
  localtime_r(&secs, &local);
  // A leap second reported as 60 is lowered to 59, as Make would refuse it and the fallback would
  // be 0001-01-01. Before 1970 the millisecond remainder can be negative, so 1000 is added.
  auto t = DateTime::Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          std::min(local.tm_sec, 59), static_cast<int>(ms < 0 ? ms + 1000 : ms));
  return t ? *t : DateTime{};
}

void Clock::SetNow(const DateTime& now) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Rebuilt from the ticks alone, so calendar fields in the argument that disagree with them are
  // ignored.
  s.fixed_now = DateTime::FromTicks(now.ticks);
}

void Clock::Reset() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.fixed_now.reset();
}

bool Clock::isFixed() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.fixed_now.has_value();
}

}  // namespace engine
