/*
 * Implements the shared helpers for random draws, text, keyed routines, gzip and MD5. Integer and
 * double draws share one lazily seeded generator, while float ranges and weighted picks go through
 * the engine's generator, which SetSeed does not touch. Formatting without a caller's buffer goes
 * through a reused per-thread one. Keyed routines run on helper components placed under the main
 * Coroutine object and found again through a map from key to host.
 */
#include "framework/core/runtime_utilities.h"

#include <algorithm>
#include <map>
#include <regex>

#include "engine/core/gzip.h"
#include "engine/core/log.h"
#include "engine/core/md5.h"

namespace RuntimeUtilities {

// ---- Random --------------------------------------------------------------------------------

namespace {

struct RandomState {
  engine::RandomGenerator s_Random;
  bool seeded = false;
  std::vector<int> randomList;
};

// The one access point to the generator state, so the clock seeding happens before the first draw
// whichever method comes first.
RandomState& RandomGroup() {
  static RandomState state;
  if (!state.seeded) {
    state.s_Random.Seed(static_cast<std::uint64_t>(static_cast<std::int64_t>(engine::ClockSeed())));
    state.seeded = true;
  }
  return state;
}

}  // namespace

void Random::SetSeed(std::int32_t seed) {
  auto& s = RandomGroup();
  // RandomGroup has already set its seeded flag, so the clock cannot replace this seed later.
  // Negative seeds are sign-extended: -1 becomes the largest 64-bit value.
  s.s_Random.Seed(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)));
}

std::uint64_t Random::NextBelow(std::uint64_t bound) { return RandomGroup().s_Random.NextBelow(bound); }

int Random::GetRandom(int maxValue) {
  if (maxValue < 0) {
    engine::LogError("GetRandom: negative bound ", maxValue, ", using 0");
    return 0;
  }
  return static_cast<int>(NextBelow(static_cast<std::uint64_t>(maxValue)));
}

int Random::GetRandom(int minValue, int maxValue) {
  if (minValue > maxValue) {
    engine::LogError("GetRandom: minimum ", minValue, " above maximum ", maxValue);
    return minValue;
  }
  // Widened before subtracting because the span can exceed an int: from the lowest to the highest
  // 32-bit int it is 4294967295.
  const std::int64_t span = static_cast<std::int64_t>(maxValue) - minValue;
  return static_cast<int>(minValue + static_cast<std::int64_t>(NextBelow(static_cast<std::uint64_t>(span))));
}

int Random::GetRandomInclusive(int minValue, int maxValue) {
  if (minValue > maxValue) {
    engine::LogError("GetRandomInclusive: minimum ", minValue, " above maximum ", maxValue);
    return minValue;
  }
  // The extra 1 makes maxValue reachable: 1 to 6 gives a span of 6, so offsets 0 to 5 yield 1 to
  // 6.
  const std::int64_t span = static_cast<std::int64_t>(maxValue) - minValue + 1;
  return static_cast<int>(minValue + static_cast<std::int64_t>(NextBelow(static_cast<std::uint64_t>(span))));
}

float Random::GetRandom(float minValue, float maxValue) { return engine::Random::Range(minValue, maxValue); }

double Random::GetRandomDouble() { return RandomGroup().s_Random.NextDouble(); }

// A draw is at least 0 and below 1, so a value of 0 or less never succeeds and 1 or more always
// does.
bool Random::Probability(double value) { return GetRandomDouble() < value; }

// Returns a reference to the shared list, so a caller that needs the values beyond the next call
// must copy them. Repeated values are rejected and drawn again, which gets more frequent as count
// nears maxValue.
std::vector<int>& Random::GetRandomList(int maxValue, int count) {
  auto& s = RandomGroup();
  auto& list = s.randomList;
  list.clear();
  if (maxValue >= count && count >= 0) {
    // Redraws end with certainty; the cap only guards against a broken generator.
    const std::int64_t cap = 64 + 32 * static_cast<std::int64_t>(count);
    // Counts rejected draws too; for a count of 3 the cap is 64 + 96 = 160.
    std::int64_t draws = 0;
    while (static_cast<int>(list.size()) < count && draws < cap) {
      ++draws;
      const int v = GetRandom(maxValue);
      if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
    }
    if (static_cast<int>(list.size()) < count) {
      engine::LogError("GetRandomList: ", count, " of ", maxValue, " not drawn after ", draws,
                       " draws; filling in order");
      // Adds the smallest unused values. Since maxValue is at least count here, there are enough
      // of them to fill the list.
      for (int v = 0; v < maxValue && static_cast<int>(list.size()) < count; ++v)
        if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
    }
  }
  return list;
}

// Walks the ids in the order of rateIdx, adding up weights until the sum passes r. With weights 2,
// 0 and 3 for ids 7, 8 and 9, r = 1.5 gives 7, r = 2 gives 9, and r = 5 falls through the loop and
// also gives 9.
int Random::PickWeighted(const engine::IntTable<float>& array, const std::vector<int>& rateIdx,
                         float r) {
  float s = 0;
  int lastPositive = 0;
  bool anyPositive = false;
  for (int id : rateIdx) {
    auto it = array.find(id);
    if (it == array.end()) {
      engine::LogError("Probability: id ", id, " has no weight");
      continue;
    }
    s += it->second;
    if (it->second > 0) {
      lastPositive = id;
      anyPositive = true;
    }
    // The strict comparison keeps an id of weight 0 from being picked when r is 0 or more: it
    // leaves the sum unchanged, and r had already reached that sum.
    if (r < s) return id;
  }
  if (!anyPositive) {
    engine::LogError("Probability: no id with a positive weight among ", rateIdx.size());
    return 0;
  }
  // The draw reached the end of the summed weights (r equal to the total, or a total above the
  // sum): the last id that can be drawn.
  return lastPositive;
}

int Random::Probability(const engine::IntTable<float>& array, const std::vector<int>& rateIdx,
                        float total) {
  return PickWeighted(array, rateIdx, engine::Random::Range(0.0f, total));
}

// ---- Text ----------------------------------------------------------------------------------

namespace {

// One buffer per thread, so threads formatting at the same time do not share text.
std::string& CachedStringBuilder() {
  thread_local std::string s_CachedStringBuilder = [] {
    std::string s;
    s.reserve(1024);
    return s;
  }();
  return s_CachedStringBuilder;
}

// Kept in one static object because compiling a std::regex is costly. The 15-character card form
// has a two-digit year; the 18-character form has a four-digit year and ends in a digit or X.
struct Patterns {
  std::regex regex2{R"(^(13[0-9]|14[01456879]|15[0-35-9]|16[2567]|17[0-8]|18[0-9]|19[0-35-9])\d{8}$)"};
  std::regex regex_18{
      R"(^([1-6][1-9]|50)\d{4}(18|19|20)\d{2}((0[1-9])|10|11|12)(([0-2][1-9])|10|20|30|31)\d{3}[0-9Xx]$)"};
  std::regex regex_15{R"(^([1-6][1-9]|50)\d{4}\d{2}((0[1-9])|10|11|12)(([0-2][1-9])|10|20|30|31)\d{3}$)"};
};

const Patterns& TextPatterns() {
  static const Patterns patterns;
  return patterns;
}

}  // namespace

std::string Text::FormatList(std::string_view format, std::span<const FormatArg> args) {
  std::string& buffer = CachedStringBuilder();
  FormatListTo(buffer, format, args);
  // Returns a copy; the buffer itself stays with the thread for the next call.
  return buffer;
}

void Text::FormatListTo(std::string& out, std::string_view format, std::span<const FormatArg> args) {
  // Clearing comes first, so neither format nor a text argument may point into out.
  out.clear();
  std::string error;
  if (!detail::FormatComposite(out, format, args, error)) {
    engine::LogError("Format: ", error, " in \"", format, "\"");
    // Replaces whatever was written before the error, so the caller gets the plain format and not
    // a half-finished text.
    out.assign(format);
  }
}

std::string Text::Format(const char* format, const std::vector<FormatArg>* args) {
  if (!format) throw std::invalid_argument("Format is invalid.");
  if (!args) throw std::invalid_argument("Args is invalid.");
  return FormatList(format, *args);
}

bool Text::RegexPhone(std::string_view telephone) {
  return std::regex_match(telephone.begin(), telephone.end(), TextPatterns().regex2);
}

bool Text::RegexIdCard(std::string_view idCard) {
  const auto& p = TextPatterns();
  return std::regex_match(idCard.begin(), idCard.end(), p.regex_15) ||
         std::regex_match(idCard.begin(), idCard.end(), p.regex_18);
}

// ---- Coroutine -----------------------------------------------------------------------------

namespace {

// Keyed hosts by key. A host whose object is gone (a new engine, a destroyed main host) reads
// as absent and is made again.
std::map<std::string, engine::Ref<CoroutineHelper>, std::less<>>& Dictionary() {
  static std::map<std::string, engine::Ref<CoroutineHelper>, std::less<>> hosts;
  return hosts;
}

// The map's transparent comparison lets a string_view be looked up without building a string. Null
// means either an unknown key or a host that is gone.
CoroutineHelper* FindHost(std::string_view key) {
  auto& hosts = Dictionary();
  auto it = hosts.find(key);
  return it == hosts.end() ? nullptr : it->second.get();
}

}  // namespace

engine::RoutineHandle Coroutine::Run(engine::Routine enumerator) { return Run(std::string_view(), std::move(enumerator)); }

engine::RoutineHandle Coroutine::Run(std::string_view key, engine::Routine enumerator) {
  Coroutine* main = Instance();
  if (!main) {
    engine::LogError("Coroutine.Run: no engine is running");
    return {};
  }
  engine::Component* host = main;
  if (!key.empty()) {
    CoroutineHelper* helper = FindHost(key);
    if (!helper) {
      // The main object becomes the parent, so keyed hosts share its lifetime across scene loads.
      engine::GameObject* obj = engine::GameObject::Create(std::string(key), main->gameObject());
      helper = obj->AddComponent<CoroutineHelper>();
      // Indexing also overwrites the dead reference left under this key when an earlier host was
      // destroyed.
      Dictionary()[std::string(key)] = helper;
    }
    host = helper;
  }
  return host->StartCoroutine(std::move(enumerator));
}

void Coroutine::StopAll() { StopAll(std::string_view()); }

void Coroutine::StopAll(std::string_view key) {
  if (key.empty()) {
    // Instance() creates the main host if an engine runs without one; the keyed branch below only
    // looks up.
    if (Coroutine* main = Instance()) main->StopAllCoroutines();
    return;
  }
  if (CoroutineHelper* helper = FindHost(key)) helper->StopAllCoroutines();
}

void Coroutine::StopAllCo() {
  if (Coroutine* main = Instance()) main->StopAllCoroutines();
  for (auto& [key, host] : Dictionary())
    if (CoroutineHelper* helper = host.get()) helper->StopAllCoroutines();
}

engine::Routine Coroutine::NextFrameMethod(std::function<void()> action) {
  return DelayFrameMethod(1, std::move(action));
}

// The action is taken by value so that it lives in the suspended routine after the caller returns.
// A waitFrame of 0 or less runs it without waiting a frame, and an empty action is skipped.
engine::Routine Coroutine::DelayFrameMethod(int waitFrame, std::function<void()> action) {
  for (int i = 0; i < waitFrame; ++i) co_await engine::Wait::NextFrame();
  if (action) action();
}

// Waits in whole steps: 3 means three one-second waits in a row, and 0 or less means none.
engine::Routine Coroutine::DelaySecondMethod(int waitSecond, std::function<void()> action) {
  for (int i = 0; i < waitSecond; ++i) co_await WaitFor::Second_1;
  if (action) action();
}

// Chosen for a float argument such as 2.5f; an int argument selects the stepped overload above,
// and a double is ambiguous between the two.
engine::Routine Coroutine::DelaySecondMethod(float waitSecond, std::function<void()> action) {
  co_await engine::Wait::Seconds(waitSecond);
  if (action) action();
}

// ---- Zip and MD5 ---------------------------------------------------------------------------

bool Zip::IsGZipHeader(std::span<const std::uint8_t> arr) { return engine::gzip::IsGZipHeader(arr); }

std::vector<std::uint8_t> Zip::Compress(std::span<const std::uint8_t> uncompressed) {
  return engine::gzip::Compress(uncompressed);
}

// Nothing is caught here, so an error raised for bad data reaches the caller.
std::vector<std::uint8_t> Zip::Decompress(std::span<const std::uint8_t> compressed) {
  return engine::gzip::Decompress(compressed);
}

std::string MD5::Encrypt32(std::string_view content) { return engine::md5::HexDigest(content); }

}  // namespace RuntimeUtilities
