/*
 * Hands deletion and setting aside to a SaveStore that Store() builds per call, so a changed
 * folder or signature applies from the next call on, and runs the autosave action from the frame
 * update.
 */
#include "framework/save/save_component.h"

#include <cstdio>

#include "engine/core/application.h"
#include "engine/core/time.h"

SaveComponent::SaveComponent() : m_DirPath(engine::Application::persistentDataPath() + "/Save/") {}

bool SaveComponent::RemoveFile(const std::string& fileName) { return Store().Remove(fileName); }

std::optional<std::string> SaveComponent::MoveAside(const std::string& fileName) {
  return Store().MoveAside(fileName);
}

void SaveComponent::EnableAutoSave(std::function<void()> saveAction, float autoSaveInterval) {
  // A refused call changes nothing, so an autosave set up earlier keeps running.
  if (!saveAction || autoSaveInterval < 10.0f) return;
  engine::LogDebug("开启自动保存");
  m_SaveAction = std::move(saveAction);
  m_AutoSaveInterval = autoSaveInterval;
  m_AutoSaveEnable = true;
}

void SaveComponent::Update() {
  if (!m_AutoSaveEnable) return;
  TimeSinceLastAutoSave += engine::Time::unscaledDeltaTime();
  if (TimeSinceLastAutoSave > m_AutoSaveInterval) {
    double start = engine::Time::realtimeSinceStartup();
    m_SaveAction();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", engine::Time::realtimeSinceStartup() - start);
    engine::LogDebug("自动保存结束，耗时", seconds, "秒");
    // Drops the overshoot: a 60 s interval reached at 60.3 s starts again from 0, not 0.3.
    TimeSinceLastAutoSave = 0;
  }
}
