// The debug overlay of development builds: a frames-per-second read-out, a status light that
// turns red after an error, and the console that captures every log message. The console
// starts folded behind a small button in a corner, which unfolds and folds it: folded, the
// overlay takes no tap outside that button.
#pragma once

#include <memory>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/widgets.h"
#include "framework/core/mono_singleton.h"
#include "framework/debug/console.h"
#include "framework/debug/log_item.h"

class DebugComponent : public MonoSingleton<DebugComponent> {
  QO_COMPONENT(DebugComponent, "DebugComponent")
 public:
  // The overlay template of development builds.
  static constexpr const char* kTemplateKey = "Assets/CorvaneFramework/Assets/Components/Debug/DebugConsole.prefab";

  static constexpr engine::Color red = engine::Color::FromBytes(255, 0, 0, 128);
  static constexpr engine::Color white = engine::Color::FromBytes(255, 255, 255, 0);

  // The target frame rate set at creation; 0 leaves it alone.
  int frameRate = 0;
  engine::Text* m_Fps = nullptr;
  engine::Text* m_Version = nullptr;
  std::unique_ptr<FpsCounter> m_FpsCounter;
  engine::Ref<engine::Image> ExecutionStatus;
  engine::Ref<::Console> Console;

  void ReadFields(const engine::FieldReader& in);

  // The button that folds and unfolds the console.
  engine::Button* foldButton() const { return fold_; }
  bool folded() const { return Console && !Console->gameObject()->activeSelf(); }
  void SetFolded(bool folded);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnLog(const engine::LogRecord& record);

  int sink_ = 0;
  std::thread::id mainThread_;
  engine::Engine* engine_ = nullptr;
  bool inLog_ = false;
  engine::Button* fold_ = nullptr;
};
