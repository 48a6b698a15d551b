// Small shared utilities: random draws, text formatting and patterns, shared waits, routines
// run and stopped by string key, gzip and MD5.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/int_table.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "framework/core/mono_singleton.h"
#include "framework/core/text_format.h"

namespace RuntimeUtilities {

struct Random {
  // Seeds the utilities' own generator (integer and double draws, shuffles). Without a call it
  // is seeded from the clock on first use.
  static void SetSeed(std::int32_t seed);

  // [0, maxValue); 0 for 0. A negative bound is logged and gives 0.
  static int GetRandom(int maxValue);
  // [minValue, maxValue); minValue when equal. minValue > maxValue is logged and gives minValue.
  static int GetRandom(int minValue, int maxValue);
  // [minValue, maxValue].
  static int GetRandomInclusive(int minValue, int maxValue);
  // [minValue, maxValue], both ends included, from the engine's generator.
  static float GetRandom(float minValue, float maxValue);
  // [0, 1).
  static double GetRandomDouble();
  // GetRandomDouble() < value.
  static bool Probability(double value);

  // `count` distinct integers of [0, maxValue) in the order drawn, in one shared list that
  // each call empties first (empty unless maxValue >= count >= 0).
  static std::vector<int>& GetRandomList(int maxValue, int count);

  // Fisher-Yates shuffle in place.
  template <typename T>
  static void RealRandomList(std::vector<T>& list) {
    std::size_t n = list.size();
    while (n > 1) {
      const std::size_t k = static_cast<std::size_t>(NextBelow(n));
      --n;
      std::swap(list[n], list[k]);
    }
  }

  // Weighted pick: r in [0, total] from the engine's generator; the first id of `rateIdx`
  // whose running weight sum exceeds r. A draw at or past the summed weights picks the last id
  // with a positive weight; ids without a weight count as 0 (logged); no positive weight gives
  // 0 (logged).
  static int Probability(const engine::IntTable<float>& array, const std::vector<int>& rateIdx,
                         float total);
  // The same with r given (the draw itself is left to the caller).
  static int PickWeighted(const engine::IntTable<float>& array, const std::vector<int>& rateIdx,
                          float r);

 private:
  static std::uint64_t NextBelow(std::uint64_t bound);
};

struct Text {
  // Composite format: "{0}", "{1:00}", "{0:F}", "{0,5:N0}" ... A malformed format (or an index
  // without an argument) is logged and the format comes back unformatted.
  template <Formattable... Args>
  static std::string Format(std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    return FormatList(format, std::span<const FormatArg>(list, sizeof...(Args)));
  }
  // An absent (null) format raises "Format is invalid.".
  template <Formattable... Args>
  static std::string Format(const char* format, const Args&... args) {
    if (!format) throw std::invalid_argument("Format is invalid.");
    return Format(std::string_view(format), args...);
  }
  static std::string Format(std::string_view format, std::span<const FormatArg> args) {
    return FormatList(format, args);
  }
  // The array form: absent arguments raise "Args is invalid.".
  static std::string Format(const char* format, const std::vector<FormatArg>* args);
  // The same as Format, written over `out`, which keeps its room.
  template <Formattable... Args>
  static void FormatTo(std::string& out, std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    FormatListTo(out, format, std::span<const FormatArg>(list, sizeof...(Args)));
  }

  // Whole-text matches of the phone-number and identity-card patterns.
  static bool RegexPhone(std::string_view telephone);
  static bool RegexIdCard(std::string_view idCard);

 private:
  static std::string FormatList(std::string_view format, std::span<const FormatArg> args);
  static void FormatListTo(std::string& out, std::string_view format, std::span<const FormatArg> args);
};

struct WaitFor {
  static inline const engine::Wait Second_60 = engine::Wait::Seconds(60.0f);
  static inline const engine::Wait Second_10 = engine::Wait::Seconds(10.0f);
  static inline const engine::Wait Second_5 = engine::Wait::Seconds(5.0f);
  static inline const engine::Wait Second_3 = engine::Wait::Seconds(3.0f);
  static inline const engine::Wait Second_2_5 = engine::Wait::Seconds(2.5f);
  static inline const engine::Wait Second_2 = engine::Wait::Seconds(2.0f);
  static inline const engine::Wait Second_1_5 = engine::Wait::Seconds(1.5f);
  static inline const engine::Wait Second_1 = engine::Wait::Seconds(1.0f);
  static inline const engine::Wait Second_0_8 = engine::Wait::Seconds(0.8f);
  static inline const engine::Wait Second_0_5 = engine::Wait::Seconds(0.5f);
  static inline const engine::Wait Second_0_4 = engine::Wait::Seconds(0.4f);
  static inline const engine::Wait Second_0_3 = engine::Wait::Seconds(0.3f);
  static inline const engine::Wait Second_0_2 = engine::Wait::Seconds(0.2f);
  static inline const engine::Wait Second_0_1_5 = engine::Wait::Seconds(0.15f);
  static inline const engine::Wait Second_0_1 = engine::Wait::Seconds(0.1f);
  static inline const engine::Wait Second_0_0_5 = engine::Wait::Seconds(0.05f);
  static inline const engine::Wait RealtimeSecond_3 = engine::Wait::RealSeconds(3.0f);
  static inline const engine::Wait RealtimeSecond_2 = engine::Wait::RealSeconds(2.0f);
  static inline const engine::Wait RealtimeSecond_1 = engine::Wait::RealSeconds(1.0f);
  static inline const engine::Wait RealtimeSecond_0_5 = engine::Wait::RealSeconds(0.5f);
  static inline const engine::Wait RealtimeSecond_0_1 = engine::Wait::RealSeconds(0.1f);
  static inline const engine::Wait RealtimeSecond_0_0_5 = engine::Wait::RealSeconds(0.05f);
  static inline const engine::Wait RealtimeSecond_0_0_3 = engine::Wait::RealSeconds(0.03f);
  static inline const engine::Wait EndOfFrame = engine::Wait::EndOfFrame();

  // Authored delay choices (stored as 32-bit integers); each component that has one
  // translates it with its own table.
  enum class WaitForSelector : std::int32_t {
    Second_0_0_5 = 0,
    Second_0_1 = 1,
    Second_0_1_5 = 2,
    Second_0_2 = 3,
    Second_0_3 = 4,
    Second_0_4 = 5,
    Second_0_5 = 6,
    Second_1 = 7,
    Sceond_1_5 = 8,
    Second_2 = 9,
    Second_2_5 = 10,
    Second_3 = 11,
    Second_5 = 12,
    Second_10 = 13,
    Second_0_0_5_r = 14,
    Second_0_1_r = 15,
    Second_0_5_r = 16,
    Second_1_r = 17,
    Second_2_r = 18,
    Second_3_r = 19,
  };
};

// The scene singleton whose object is the main routine host; keyed hosts hang under it.
class Coroutine : public MonoSingleton<Coroutine> {
 public:
  static engine::RoutineHandle Run(engine::Routine enumerator);
  // Starts the routine on the host of `key` (the main host for an empty key), creating the
  // keyed host on first use.
  static engine::RoutineHandle Run(std::string_view key, engine::Routine enumerator);
  static void StopAll();
  // Empty key: the main host's routines; a registered key: its host's routines; an unknown key
  // does nothing and creates no host.
  static void StopAll(std::string_view key);
  // The main host's routines, then every keyed host's.
  static void StopAllCo();

  static engine::Routine NextFrameMethod(std::function<void()> action);
  static engine::Routine DelayFrameMethod(int waitFrame, std::function<void()> action);
  // `waitSecond` times the shared one-second wait.
  static engine::Routine DelaySecondMethod(int waitSecond, std::function<void()> action);
  // One scaled wait of `waitSecond` seconds.
  static engine::Routine DelaySecondMethod(float waitSecond, std::function<void()> action);
};

struct Zip {
  static bool IsGZipHeader(std::span<const std::uint8_t> arr);
  static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> uncompressed);
  // Raises engine::gzip::GzipError for data that is not a valid gzip stream.
  static std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> compressed);
};

struct MD5 {
  // The MD5 digest of the UTF-8 bytes of `content` as 32 lowercase hex digits.
  static std::string Encrypt32(std::string_view content);
};

}  // namespace RuntimeUtilities

// The empty component that owns the routines of one keyed host.
class CoroutineHelper : public engine::Component {};

struct CoroutineExtension {
  static engine::RoutineHandle Start(engine::Routine enumerator) {
    return RuntimeUtilities::Coroutine::Run(std::move(enumerator));
  }
  static engine::RoutineHandle Start(engine::Routine enumerator, std::string_view key) {
    return RuntimeUtilities::Coroutine::Run(key, std::move(enumerator));
  }
};
