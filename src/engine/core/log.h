// Logging with levels, pluggable sinks and a global off switch.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogRecord {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  using Sink = std::function<void(const LogRecord&)>;

  // Master switch of debug output (the game turns it off at start-up). Errors still reach the
  // sinks that ask for them with `always`.
  static void SetEnabled(bool enabled);
  static bool Enabled();

  // Minimum level written to the console sink.
  static void SetConsoleLevel(LogLevel level);
  static void SetConsoleEnabled(bool enabled);

  // Adds a sink; `always` sinks also receive records while logging is switched off.
  static int AddSink(Sink sink, bool always = false);
  static void RemoveSink(int id);

  static void Write(LogLevel level, std::string_view message);
  // Whether a record of `level` written now reaches the console or a sink; a record nothing
  // takes is not even formatted.
  static bool Takes(LogLevel level);

  // An error that leaves something the player has unwritten or something they should see
  // unshown (a text, a screen or a record that did not load): written as an error, and the
  // first one of the process kept on one line, for the exit status of a headless run.
  static void WriteShortfall(std::string_view message);
  static std::string FirstShortfall();
  static void ResetShortfalls();
};

namespace detail {
template <typename... Args>
std::string Concat(Args&&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}
}  // namespace detail

template <typename... Args>
void LogAt(LogLevel level, Args&&... args) {
  if (Log::Takes(level)) Log::Write(level, detail::Concat(std::forward<Args>(args)...));
}
template <typename... Args>
void LogDebug(Args&&... args) { LogAt(LogLevel::Debug, std::forward<Args>(args)...); }
template <typename... Args>
void LogInfo(Args&&... args) { LogAt(LogLevel::Info, std::forward<Args>(args)...); }
template <typename... Args>
void LogWarning(Args&&... args) { LogAt(LogLevel::Warning, std::forward<Args>(args)...); }
template <typename... Args>
void LogError(Args&&... args) { LogAt(LogLevel::Error, std::forward<Args>(args)...); }

template <typename... Args>
void LogShortfall(Args&&... args) { Log::WriteShortfall(detail::Concat(std::forward<Args>(args)...)); }

// Captures every record written while it lives (tests and the debug console use it).
class LogCapture {
 public:
  explicit LogCapture(bool always = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogRecord>& records() const { return records_; }
  bool Contains(std::string_view text) const;
  bool ContainsAt(LogLevel level, std::string_view text) const;
  void Clear() { records_.clear(); }

 private:
  int id_;
  std::vector<LogRecord> records_;
};

}  // namespace engine
