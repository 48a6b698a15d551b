// The debug console: a scrolling list of every captured log message with its stack trace, and a
// settings page of buttons. Its item templates (page toggle, stack-trace text, settings button,
// log row) are object-template nodes embedded in its fields.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/widgets.h"
#include "framework/debug/log_item.h"

class LogCell;

struct LogContext {
  std::function<void(LogCell*, LogItem*)> OnClick;
};

// One row of the log list.
class LogCell : public engine::Component {
  QO_COMPONENT(LogCell, "LogCell")
 public:
  engine::Ref<engine::Text> Text;
  engine::Ref<engine::Button> Button;
  std::shared_ptr<LogItem> Item;

  // Colour by kind, "[HH:mm:ss] content", bold while the item is selected; a click reports the
  // row and its item to the context.
  void UpdateContent(std::shared_ptr<LogItem> item, LogContext* context);
  void Restyle();
  void ReadFields(const engine::FieldReader& in);
};

// The log list: rows made from `cellPrefab`, `cellSize` apart, recycled as the list scrolls so
// only the rows in view exist.
class LogScrollView : public engine::Component {
  QO_COMPONENT(LogScrollView, "LogScrollView")
 public:
  std::shared_ptr<const engine::ObjectTemplate> cellPrefab;
  float cellSize = 100;
  engine::Ref<engine::ScrollRect> scrollRect;
  std::shared_ptr<LogItem> SelectLogItem;
  engine::Ref<LogCell> LastSelectCell;
  std::function<void(const LogItem&)> ShowStackTrace;
  LogContext Context;

  void UpdateData(const std::vector<std::shared_ptr<LogItem>>& items);
  // The rows currently made (for tests and tools).
  std::vector<LogCell*> cells() const;
  const std::vector<std::shared_ptr<LogItem>>& items() const { return items_; }

  void ReadFields(const engine::FieldReader& in);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void OnCellClicked(LogCell* cell, LogItem* item);
  void Layout(bool force);
  engine::RectTransform* Content() const;

  std::vector<std::shared_ptr<LogItem>> items_;
  std::vector<engine::Ref<LogCell>> pool_;
  int first_ = -1;
  int shown_ = -1;
};

class Console : public engine::Component {
  QO_COMPONENT(Console, "Console")
 public:
  static constexpr size_t kStackTracePiece = 10000;

  std::shared_ptr<const engine::ObjectTemplate> Navigation;
  engine::Ref<engine::ScrollRect> NavigationScrollRect;
  engine::Ref<engine::ScrollRect> StackTraceScrollRect;
  engine::Ref<engine::ScrollRect> SettingScrollRect;
  engine::Ref<::LogScrollView> LogScrollView;
  std::shared_ptr<const engine::ObjectTemplate> LogPrefab;
  std::shared_ptr<const engine::ObjectTemplate> DebugButton;

  std::vector<std::shared_ptr<LogItem>> LogItems;
  // Whether the frame-rate read-out and the status light are shown.
  bool showUI = false;

  // Registrations run by every console once it has built its pages (the cheat set of a
  // development build adds its buttons here).
  static std::vector<std::function<void(Console&)>>& initCall();

  void Log(std::string condition, engine::DateTime time, std::string stackTrace, LogType type);
  // A button on the settings page showing `btnName`; a click runs `action` (when given).
  engine::Button* AddDebugButton(std::string_view btnName, std::function<void()> action);
  // Replaces the stack-trace area's texts with `stackTrace` cut into pieces.
  void ShowStackTrace(std::string_view stackTrace, LogType type);
  // The pieces of at most kStackTracePiece characters (code points) a text is shown in.
  static std::vector<std::string> SplitStackTrace(std::string_view text);
  static engine::Color ColorOf(LogType type);

  // The page toggles, in order.
  const std::vector<engine::Ref<engine::Toggle>>& navigation() const { return toggles_; }

  void ReadFields(const engine::FieldReader& in);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void AddPage(const std::string& name, std::function<void(bool)> action);
  void ShowLogPage(bool on);
  void ShowSettingPage(bool on);

  std::vector<engine::Ref<engine::Toggle>> toggles_;
  std::vector<std::function<void(bool)>> actions_;
};

// Reads an embedded object template (a node object) from a component field.
bool ReadEmbeddedTemplate(const engine::FieldReader& in, std::string_view name,
                          std::shared_ptr<const engine::ObjectTemplate>& out);
