/*
 * Maps log levels to display kinds and measures the frame rate over intervals of real time.
 */
#include "framework/debug/log_item.h"

LogType LogTypeOf(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Error: return LogType::Error;
    case engine::LogLevel::Warning: return LogType::Warning;
    default: return LogType::Log;
  }
}

FpsCounter::FpsCounter(float updateInterval) {
  if (!(updateInterval > 0)) {
    engine::LogError("Update interval is invalid.");
    return;
  }
  m_UpdateInterval = updateInterval;
}

void FpsCounter::Update(float, float realElapseSeconds) {
  ++m_Frames;
  m_Accumulator += realElapseSeconds;
  m_TimeLeft -= realElapseSeconds;
  if (m_TimeLeft <= 0) {
    m_CurrentFps = m_Accumulator > 0 ? static_cast<float>(m_Frames) / m_Accumulator : 0;
    m_Frames = 0;
    m_Accumulator = 0;
    // Adding keeps the overshoot: with 0.5 and -0.02 left, the next interval is 0.48. The
    // countdown starts at 0, so the first frame already gives a rate.
    m_TimeLeft += m_UpdateInterval;
  }
}
