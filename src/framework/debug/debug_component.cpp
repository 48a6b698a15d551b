/*
 * Feeds the engine's log records into the console and drives the frame-rate text, the status light
 * and folding. Awake finds the widgets and installs the log sink, Start folds the console once its
 * pages exist, and OnDestroy takes the sink out again. Records reach the console on the main
 * thread only.
 */
#include "framework/debug/debug_component.h"

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "framework/core/runtime_utilities.h"

void DebugComponent::ReadFields(const engine::FieldReader& in) {
  in.Read("frameRate", frameRate);
  in.Read("ExecutionStatus", ExecutionStatus);
  in.Read("Console", Console);
}

void DebugComponent::Awake() {
  if (engine::Transform* canvas = transform()->Find("Canvas")) {
    if (engine::Transform* fps = canvas->Find("Fps")) m_Fps = fps->gameObject()->GetComponent<engine::Text>();
    if (engine::Transform* ver = canvas->Find("Version")) m_Version = ver->gameObject()->GetComponent<engine::Text>();
    if (engine::Transform* fold = canvas->Find("Fold")) fold_ = fold->gameObject()->GetComponent<engine::Button>();
  }
  if (fold_) {
    engine::Ref<DebugComponent> self(this);
    fold_->onClick.AddListener([self] {
      if (DebugComponent* me = self.get()) me->SetFolded(!me->folded());
    });
  }
  if (frameRate != 0) engine::Time::SetTargetFrameRate(frameRate);
  m_FpsCounter = std::make_unique<FpsCounter>(0.5f);
  if (ExecutionStatus) ExecutionStatus->SetColor(white);
  mainThread_ = std::this_thread::get_id();
  engine_ = engine::Engine::TryCurrent();
  engine::Ref<DebugComponent> self(this);
  // The thread id and engine are captured by value, so a call from another thread does not read
  // the component. Without an engine, such records are dropped.
  sink_ = engine::Log::AddSink([self, main = mainThread_, eng = engine_](const engine::LogRecord& record) {
    if (std::this_thread::get_id() == main) {
      if (DebugComponent* me = self.get()) me->OnLog(record);
    } else if (eng) {
      // The record is copied because the posted call runs after this one has returned.
      eng->Post([self, record] {
        if (DebugComponent* me = self.get()) me->OnLog(record);
      });
    }
  });
}

// After the console built its pages (its Awake), before anything is drawn.
void DebugComponent::Start() { SetFolded(true); }

void DebugComponent::SetFolded(bool folded) {
  if (Console) Console->gameObject()->SetActive(!folded);
}

void DebugComponent::OnDestroy() {
  if (sink_) engine::Log::RemoveSink(sink_);
  sink_ = 0;
  MonoSingleton<DebugComponent>::OnDestroy();
}

void DebugComponent::Update() {
  m_FpsCounter->Update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
  // Both read-outs follow the console's `showUI` switch, whether or not the console is folded.
  const bool show = Console && Console->showUI;
  if (m_Fps) {
    m_Fps->SetText(RuntimeUtilities::Text::Format("{0:F1}", m_FpsCounter->currentFps()));
    if (m_Fps->gameObject()->activeSelf() != show) m_Fps->gameObject()->SetActive(show);
  }
  if (ExecutionStatus && ExecutionStatus->gameObject()->activeSelf() != show)
    ExecutionStatus->gameObject()->SetActive(show);
}

void DebugComponent::OnLog(const engine::LogRecord& record) {
  // A message logged while one is being stored would come back in here; the flag drops it and
  // stops the recursion.
  if (inLog_ || !Console) return;
  inLog_ = true;
  const LogType type = LogTypeOf(record.level);
  Console->Log(record.message, engine::Clock::Now(), std::string(), type);
  if (Console->showUI && ExecutionStatus) {
    // The light shows the latest record: a later warning or plain message sets it back to `white`,
    // whose alpha is 0.
    const bool bad = type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
    ExecutionStatus->SetColor(bad ? red : white);
  }
  inLog_ = false;
}
