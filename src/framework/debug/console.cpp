/*
 * Holds the log messages and shows them as a recycled row list, a stack-trace area and a settings
 * page, all built from embedded templates. The console owns the item list; the list view gets its
 * own copy of the shared pointers whenever the log page is switched on, so messages logged while
 * it is open wait for the next refresh. A click goes from the row's button through the shared
 * context to the list view, which moves the selection and passes the item on for its stack trace.
 * Pages are built in Awake, and the first one is opened in Start.
 */
#include "framework/debug/console.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "framework/core/runtime_utilities.h"

// True means `out` was set. A missing field leaves `out` as it was, an explicit null clears it,
// and a value of the wrong kind is reported while the old template stays in place.
bool ReadEmbeddedTemplate(const engine::FieldReader& in, std::string_view name,
                          std::shared_ptr<const engine::ObjectTemplate>& out) {
  if (!in.Has(name)) return false;
  const nlohmann::json& fields = in.fields();
  auto it = fields.find(name);
  if (it == fields.end()) return false;
  if (it->is_null()) {
    out.reset();
    return true;
  }
  if (!it->is_object()) {
    in.Error(name, "expected an object template node");
    return false;
  }
  auto tpl = engine::ObjectTemplate::FromJson(*it, std::string(name));
  if (!tpl) {
    in.Error(name, "is not a valid object template");
    return false;
  }
  out = std::move(tpl);
  return true;
}

namespace {

// Looks on the object itself before its children. A null object gives null, so one test by the
// caller covers both a failed instantiation and a template without a text.
engine::Text* TextOn(engine::GameObject* obj) {
  if (!obj) return nullptr;
  if (auto* t = obj->GetComponent<engine::Text>()) return t;
  return obj->GetComponentInChildren<engine::Text>(true);
}

// Zero-padded, so 9:05:07 becomes "09:05:07". That is 8 characters plus the terminator, within the
// 16 bytes.
std::string LongTime(const engine::DateTime& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

}  // namespace

// ---- LogCell --------------------------------------------------------------------------------

void LogCell::ReadFields(const engine::FieldReader& in) {
  in.Read("Text", Text);
  in.Read("Button", Button);
}

void LogCell::UpdateContent(std::shared_ptr<LogItem> item, LogContext* context) {
  Item = std::move(item);
  // Rows are reused for other items, so the old listener has to go first; otherwise each rebind
  // would add one more and a single click would be reported several times.
  if (Button) {
    Button->onClick.RemoveAllListeners();
    engine::Ref<LogCell> self(this);
    Button->onClick.AddListener([self, context] {
      // The item is read from the row at click time. `context` is a plain pointer, so its owner
      // must outlive the listener.
      LogCell* me = self.get();
      if (me && context && context->OnClick) context->OnClick(me, me->Item.get());
    });
  }
  Restyle();
}

// Repaints from the item's current state without touching the click listener, which lets a
// selection change refresh a row without binding it again.
void LogCell::Restyle() {
  if (!Text || !Item) return;
  Text->SetColor(Console::ColorOf(Item->Type));
  Text->SetText(RuntimeUtilities::Text::Format("[{0}] {1}", LongTime(Item->DateTime), Item->Content));
  Text->SetFontStyle(Item->IsSelect ? engine::Text::FontStyle::Bold : engine::Text::FontStyle::Normal);
}

// ---- LogScrollView --------------------------------------------------------------------------

void LogScrollView::ReadFields(const engine::FieldReader& in) {
  ReadEmbeddedTemplate(in, "cellPrefab", cellPrefab);
  in.Read("cellSize", cellSize);
  in.Read("scrollRect", scrollRect);
  // Written as a negated comparison so that NaN is caught as well as 0 and negatives; Layout
  // divides by this value.
  if (!(cellSize > 0)) {
    in.Error("cellSize", "must be above 0");
    cellSize = 100;
  }
}

void LogScrollView::Awake() {
  engine::Ref<LogScrollView> self(this);
  Context.OnClick = [self](LogCell* cell, LogItem* item) {
    if (LogScrollView* me = self.get()) me->OnCellClicked(cell, item);
  };
}

// Without a scroll rect or its content, the rows go under this object's own rect transform.
engine::RectTransform* LogScrollView::Content() const {
  if (scrollRect && scrollRect->content()) return scrollRect->content();
  return engine::RectTransform::Of(gameObject());
}

void LogScrollView::UpdateData(const std::vector<std::shared_ptr<LogItem>>& items) {
  items_ = items;
  // The selection survives a refresh only while the same item object is still in the list;
  // clearing the log therefore drops it.
  if (SelectLogItem && std::find(items_.begin(), items_.end(), SelectLogItem) == items_.end()) {
    SelectLogItem.reset();
    LastSelectCell.Reset();
  }
  // Forced, because the items may have changed while the first index and the row count stayed the
  // same.
  Layout(true);
}

// Leaves out the spare rows that Layout has switched off.
std::vector<LogCell*> LogScrollView::cells() const {
  std::vector<LogCell*> out;
  for (const auto& c : pool_)
    if (LogCell* cell = c.get(); cell && cell->gameObject()->activeSelf()) out.push_back(cell);
  return out;
}

void LogScrollView::LateUpdate() { Layout(false); }

// Works out which indexes are in view and binds pooled rows to them. LateUpdate calls it with
// `force` off, so it returns early until scrolling or resizing changes the range.
void LogScrollView::Layout(bool force) {
  engine::RectTransform* content = Content();
  if (!content || !cellPrefab) return;
  const int n = static_cast<int>(items_.size());
  float viewHeight = 0;
  if (scrollRect && scrollRect->viewport()) viewHeight = scrollRect->viewport()->rect().height;
  // One row more than fits, because a scrolled list can show a partial row at both ends: a height
  // of 450 with rows of 100 gives 5 + 1 = 6. With no known height, 12 rows are used.
  const int visible = viewHeight > 0 ? static_cast<int>(std::ceil(viewHeight / cellSize)) + 1 : 12;
  const float scrolled = std::max(0.0f, content->anchoredPosition().y);
  int first = static_cast<int>(scrolled / cellSize);
  // Keeps the window inside the list: 20 items and 6 visible rows allow a first index of at most
  // 14. The inner max keeps the upper bound from falling below 0 for short lists, which std::clamp
  // requires.
  first = std::clamp(first, 0, std::max(0, n - visible));
  const int shown = std::min(visible, n);
  if (!force && first == first_ && shown == shown_) return;
  first_ = first;
  shown_ = shown;
  const engine::Vector2 size = content->sizeDelta();
  // The content takes the height of all the items, not just the rows made, so the scroll range
  // covers the whole list.
  content->SetSizeDelta({size.x, n * cellSize});
  // Drops rows destroyed elsewhere, so every entry used below is a live one.
  std::erase_if(pool_, [](const engine::Ref<LogCell>& c) { return !c; });
  while (static_cast<int>(pool_.size()) < shown) {
    engine::GameObject* obj = cellPrefab->Instantiate(content->transform());
    if (!obj) return;
    LogCell* cell = obj->GetComponent<LogCell>();
    if (!cell) {
      engine::LogError("LogScrollView: its cell template has no LogCell");
      engine::GameObject::Destroy(obj);
      // Dropping the template makes later calls return at the top, so the error is logged once and
      // not every frame.
      cellPrefab.reset();
      return;
    }
    pool_.emplace_back(cell);
  }
  for (int k = 0; k < static_cast<int>(pool_.size()); ++k) {
    LogCell* cell = pool_[k].get();
    const int idx = first + k;
    // Spare rows are hidden and kept for when the view grows again.
    if (k >= shown || idx >= n) {
      cell->gameObject()->SetActive(false);
      continue;
    }
    cell->gameObject()->SetActive(true);
    // A row's place follows from its item index, not its pool slot: at 100 apart, item 3 sits at y
    // = -300 whichever row shows it.
    if (auto* rt = engine::RectTransform::Of(cell->gameObject()))
      rt->SetAnchoredPosition({rt->anchoredPosition().x, -idx * cellSize});
    cell->UpdateContent(items_[idx], &Context);
  }
}

void LogScrollView::OnCellClicked(LogCell* cell, LogItem* item) {
  if (!item) return;
  // The flag must be cleared before the old row is restyled, since Restyle takes the font weight
  // from it. If that row has been recycled meanwhile, it just repaints the item it holds now.
  if (SelectLogItem) SelectLogItem->IsSelect = false;
  if (LogCell* last = LastSelectCell.get()) last->Restyle();
  // A shared pointer is held here, so the item stays alive through the callback below even if the
  // list lets go of it.
  std::shared_ptr<LogItem> selected = cell ? cell->Item : nullptr;
  if (!selected || selected.get() != item) return;
  selected->IsSelect = true;
  if (cell) cell->Restyle();
  SelectLogItem = selected;
  LastSelectCell.Reset(cell);
  if (ShowStackTrace) ShowStackTrace(*selected);
}

// ---- Console --------------------------------------------------------------------------------

std::vector<std::function<void(Console&)>>& Console::initCall() {
  // Created on the first call, so code that registers during static initialisation never meets a
  // vector that is not yet constructed.
  static std::vector<std::function<void(Console&)>> calls;
  return calls;
}

void Console::ReadFields(const engine::FieldReader& in) {
  ReadEmbeddedTemplate(in, "Navigation", Navigation);
  ReadEmbeddedTemplate(in, "LogPrefab", LogPrefab);
  ReadEmbeddedTemplate(in, "DebugButton", DebugButton);
  in.Read("NavigationScrollRect", NavigationScrollRect);
  in.Read("StackTraceScrollRect", StackTraceScrollRect);
  in.Read("SettingScrollRect", SettingScrollRect);
  in.Read("LogScrollView", LogScrollView);
  in.Read("showUI", showUI);
}

engine::Color Console::ColorOf(LogType type) {
  switch (type) {
    case LogType::Warning: return {1.0f, 0.92f, 0.016f, 1.0f};
    case LogType::Log: return engine::Color::black();
    // Error, Assert and Exception all end up here.
    default: return engine::Color::red();
  }
}

// Cuts only where a new UTF-8 character begins, so no character is split. 25000 characters give
// pieces of 10000, 10000 and 5000; exactly 10000 give one piece, and an empty text gives one empty
// piece.
std::vector<std::string> Console::SplitStackTrace(std::string_view text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    // Tested before the current character is counted, so that character opens the next piece.
    if (chars == kStackTracePiece) {
      pieces.emplace_back(text.substr(start, i - start));
      start = i;
      chars = 0;
    }
    ++chars;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

void Console::Awake() {
  AddPage("日志", [this](bool on) { ShowLogPage(on); });
  AddPage("设置", [this](bool on) { ShowSettingPage(on); });
  AddDebugButton("清除日志", [this] {
    LogItems.clear();
    // A hidden list is left alone, as showing the log page hands it the current items anyway.
    if (LogScrollView && LogScrollView->gameObject()->activeSelf()) LogScrollView->UpdateData(LogItems);
  });
  AddDebugButton("显示UI提示", [this] { showUI = !showUI; });
  // Iterates over a copy, so a registration that adds another one does not invalidate the loop;
  // the newcomer runs for consoles created later.
  const auto calls = initCall();
  for (const auto& call : calls)
    if (call) call(*this);
}

void Console::Start() {
  if (LogScrollView) {
    engine::Ref<Console> self(this);
    LogScrollView->ShowStackTrace = [self](const LogItem& item) {
      if (Console* me = self.get()) me->ShowStackTrace(item.Content + "\r\n" + item.StackTrace, item.Type);
    };
  }
  if (isActiveAndEnabled() && !toggles_.empty()) {
    // The toggle is set silently and its action called by hand, so the page opens exactly once.
    if (engine::Toggle* first = toggles_.front().get()) first->SetIsOnWithoutNotify(true);
    actions_.front()(true);
  }
}

// Makes a toggle in the navigation area and ties it to the page's action. On failure nothing is
// stored, which keeps `toggles_` and `actions_` matching index by index.
void Console::AddPage(const std::string& name, std::function<void(bool)> action) {
  engine::RectTransform* area = NavigationScrollRect ? NavigationScrollRect->content() : nullptr;
  if (!Navigation || !area) {
    engine::LogError("Console: no page toggle template or navigation area");
    return;
  }
  engine::GameObject* obj = Navigation->Instantiate(area->transform());
  engine::Toggle* toggle = obj ? obj->GetComponent<engine::Toggle>() : nullptr;
  if (!toggle) {
    engine::LogError("Console: the page toggle template has no Toggle");
    if (obj) engine::GameObject::Destroy(obj);
    return;
  }
  // The group on the content object wins over the one on the scroll rect's object; with neither,
  // the toggle stays ungrouped.
  engine::ToggleGroup* group = area->gameObject()->GetComponent<engine::ToggleGroup>();
  if (!group) group = NavigationScrollRect->gameObject()->GetComponent<engine::ToggleGroup>();
  if (group) toggle->SetGroup(group);
  toggle->onValueChanged.AddListener(action);
  if (engine::Transform* label = obj->transform()->Find("Label"))
    if (auto* text = label->gameObject()->GetComponent<engine::Text>()) text->SetText(name);
  toggles_.emplace_back(toggle);
  actions_.push_back(std::move(action));
}

void Console::ShowLogPage(bool on) {
  if (!LogScrollView) return;
  LogScrollView->gameObject()->SetActive(on);
  if (on) LogScrollView->UpdateData(LogItems);
}

void Console::ShowSettingPage(bool on) {
  if (SettingScrollRect) SettingScrollRect->gameObject()->SetActive(on);
}

// Just appends; the list view is not told.
void Console::Log(std::string condition, engine::DateTime time, std::string stackTrace, LogType type) {
  LogItems.push_back(std::make_shared<LogItem>(type, time, std::move(condition), std::move(stackTrace)));
}

// Returns null when the button could not be made. A template without a "Text" child still gives a
// working button, only unlabelled.
engine::Button* Console::AddDebugButton(std::string_view btnName, std::function<void()> action) {
  engine::RectTransform* area = SettingScrollRect ? SettingScrollRect->content() : nullptr;
  if (!DebugButton || !area) {
    engine::LogError("Console: no settings button template or settings area");
    return nullptr;
  }
  engine::GameObject* obj = DebugButton->Instantiate(area->transform());
  engine::Button* button = obj ? obj->GetComponent<engine::Button>() : nullptr;
  if (!button) {
    engine::LogError("Console: the settings button template has no Button");
    if (obj) engine::GameObject::Destroy(obj);
    return nullptr;
  }
  if (engine::Transform* label = obj->transform()->Find("Text"))
    if (auto* text = label->gameObject()->GetComponent<engine::Text>()) text->SetText(std::string(btnName));
  if (action) button->onClick.AddListener(std::move(action));
  return button;
}

void Console::ShowStackTrace(std::string_view stackTrace, LogType type) {
  engine::RectTransform* area = StackTraceScrollRect ? StackTraceScrollRect->content() : nullptr;
  if (!area) return;
  engine::Transform* t = area->transform();
  // Goes from the last child to the first, so the remaining indexes stay valid even if a destroyed
  // child leaves its parent at once.
  for (int i = t->childCount() - 1; i >= 0; --i) engine::GameObject::Destroy(t->GetChild(i)->gameObject());
  if (!LogPrefab) return;
  const engine::Color color = ColorOf(type);
  for (std::string& piece : SplitStackTrace(stackTrace)) {
    engine::GameObject* obj = LogPrefab->Instantiate(t);
    engine::Text* text = TextOn(obj);
    // Every piece uses the same template, so the first failure ends the loop instead of logging
    // once per piece.
    if (!text) {
      engine::LogError("Console: the stack-trace template has no Text");
      if (obj) engine::GameObject::Destroy(obj);
      return;
    }
    text->SetColor(color);
    text->SetText(std::move(piece));
  }
}
