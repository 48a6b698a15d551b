// One captured log message and the frames-per-second counter of the debug overlay.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"

enum class LogType : std::int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The kind a record of the engine's log shows as.
LogType LogTypeOf(engine::LogLevel level);

struct LogItem {
  LogItem(LogType type, engine::DateTime time, std::string content, std::string stackTrace)
      : Type(type), DateTime(time), Content(std::move(content)), StackTrace(std::move(stackTrace)) {}

  LogType Type;
  engine::DateTime DateTime;
  std::string Content;
  std::string StackTrace;
  bool IsSelect = false;
};

// Frames per second over a fixed interval of real time.
class FpsCounter {
 public:
  // An interval of 0 or less logs "Update interval is invalid." and leaves every value 0.
  explicit FpsCounter(float updateInterval);

  // Counts one frame of `realElapseSeconds`; every interval the rate is taken anew. The scaled
  // time is not used.
  void Update(float elapseSeconds, float realElapseSeconds);

  float currentFps() const { return m_CurrentFps; }
  float updateInterval() const { return m_UpdateInterval; }

 private:
  float m_UpdateInterval = 0;
  float m_CurrentFps = 0;
  int m_Frames = 0;
  float m_Accumulator = 0;
  float m_TimeLeft = 0;
};
