/*
 * Sends each log record to stderr and to the registered sinks, filtered by a master switch, a
 * console level and each sink's `always` flag. The settings and sink counts are atomics, so
 * `Takes` can turn a record down without locking; the mutex guards the sink list and the first
 * shortfall text. `LogCapture` is itself a sink that registers for its own lifetime.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
  bool always;
};

struct LogState {
  std::mutex mutex;
  std::vector<SinkEntry> sinks;
  int next_id = 1;
  std::atomic<bool> enabled{true};
  std::atomic<bool> console{true};
  std::atomic<int> console_level{static_cast<int>(LogLevel::Info)};
  std::atomic<int> sink_count{0};    // sinks, and of them those that are `always`
  std::atomic<int> always_count{0};
  std::string first_shortfall;  // under `mutex`
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::Enabled() { return State().enabled; }
void Log::SetConsoleLevel(LogLevel level) { State().console_level = static_cast<int>(level); }
void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }

// Ids count up from 1 and are not reused, so a stale id cannot remove a later sink. The two counts
// change along with the list, because `Takes` relies on them instead of the list.
int Log::AddSink(Sink sink, bool always) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.next_id++;
  s.sinks.push_back({id, std::move(sink), always});
  ++s.sink_count;
  if (always) ++s.always_count;
  return id;
}

void Log::RemoveSink(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [&s, id](const SinkEntry& e) {
    if (e.id != id) return false;
    --s.sink_count;
    if (e.always) --s.always_count;
    return true;
  });
}

// With logging off, an Info record passes only if an `always` sink exists, while an Error can also
// pass through the console.
bool Log::Takes(LogLevel level) {
  auto& s = State();
  const bool enabled = s.enabled;
  if ((enabled || level == LogLevel::Error) && s.console && static_cast<int>(level) >= s.console_level) return true;
  return (enabled ? s.sink_count : s.always_count) > 0;
}

void Log::Write(LogLevel level, std::string_view message) {
  if (!Takes(level)) return;
  auto& s = State();
  LogRecord record{level, std::string(message)};
  // Sinks are called from a copy, outside the lock, so a sink may itself log or add and remove
  // sinks without deadlocking on the mutex. Since the copy is what runs, state a sink keeps
  // between records must live outside it, as in `LogCapture`.
  std::vector<SinkEntry> sinks;
  {
    std::lock_guard lock(s.mutex);
    sinks = s.sinks;
  }
  const bool enabled = s.enabled;
  if ((enabled || level == LogLevel::Error) && s.console &&
      static_cast<int>(level) >= s.console_level) {
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), record.message.c_str());
  }
  for (auto& e : sinks) {
    if (enabled || e.always) e.sink(record);
  }
}

// `Write` has to finish before the lock is taken here, as it locks the same mutex. The text is
// kept even when logging is off and nothing takes the record.
void Log::WriteShortfall(std::string_view message) {
  Write(LogLevel::Error, message);
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // An empty string means none is kept yet, so later shortfalls are ignored until
  // `ResetShortfalls`.
  if (!s.first_shortfall.empty()) return;
  s.first_shortfall = message;
  for (char& c : s.first_shortfall)
    if (c == '\n' || c == '\r') c = ' ';
}

std::string Log::FirstShortfall() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.first_shortfall;
}

void Log::ResetShortfalls() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.first_shortfall.clear();
}

// The sink holds `this`, so the capture must stay at one address until the destructor removes it.
LogCapture::LogCapture(bool always) {
  id_ = Log::AddSink([this](const LogRecord& r) { records_.push_back(r); }, always);
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

// Matching is case-sensitive, and an empty `text` matches as soon as one record exists.
bool LogCapture::Contains(std::string_view text) const {
  for (auto& r : records_)
    if (r.message.find(text) != std::string::npos) return true;
  return false;
}

bool LogCapture::ContainsAt(LogLevel level, std::string_view text) const {
  for (auto& r : records_)
    if (r.level == level && r.message.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
