/*
 * Plays a parsed script against the user interface, one step at a time. Parse checks the whole
 * text and turns it into steps before anything runs, and Install hands them to a component on the
 * manager's object. Update waits for the game to be entered, for loading to end and for a short
 * settling pause, then gives the next step to RunStep, whose result says whether to move on or to
 * ask again next frame. Tap, Shows and TopForm look through the showing forms from the front to
 * the back, and a failed step ends the script.
 */
#include "app/script_command.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/console_debugger_helper.h"
#include "app/start_outcome.h"
#include "battle/flow/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/gfx/events.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/input.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/widgets.h"
#include "engine/gfx/world.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_form_base.h"

namespace {

constexpr int kSettleFrames = 2;
constexpr float kDefaultUntil = 30;
constexpr int kFinger = 0;      // the touch steps' finger (the autopilot's too)
// Differs from kFinger so that a tap step between a touch down and its touch up is not taken for
// the held finger.
constexpr int kTapPointer = 101;  // the tap steps' pointer

// The sibling indices from the scene root down to the object: the later in draw order, the
// greater.
std::vector<int> DrawKey(engine::GameObject* obj) {
  // The indices are gathered from the object upwards and then reversed, so the root's comes first.
  // A form that is child 2 of a root with index 0 gets {0, 2}.
  std::vector<int> key;
  for (engine::Transform* t = obj->transform(); t; t = t->parent()) key.push_back(t->GetSiblingIndex());
  std::reverse(key.begin(), key.end());
  return key;
}

// The showing forms, last drawn first.
std::vector<UIFormBase*> ShowingForms() {
  std::vector<std::pair<std::vector<int>, UIFormBase*>> forms;
  ManagerWindows& windows = ManagerWindows::Instance();
  for (int i = 0; i < kUIFormTagCount; ++i) {
    UIFormBase* form = windows.GetForm(static_cast<UIFormTag>(i));
    // A form can exist without showing, and one that shows can still sit under an inactive parent,
    // so all three conditions are needed.
    if (form && form->IsShowing() && form->gameObject()->activeInHierarchy())
      forms.emplace_back(DrawKey(form->gameObject()), form);
  }
  // Vectors compare element by element, so {0, 2} comes before {0, 1, 5}, and a nested form, whose
  // key extends its parent's, comes before the parent. Only the keys are compared, not the form
  // pointers.
  std::sort(forms.begin(), forms.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<UIFormBase*> out;
  for (auto& [key, form] : forms) out.push_back(form);
  return out;
}

bool IsPanel(engine::GameObject* obj) {
  // The casts also match classes derived from the two panel bases.
  for (auto& c : obj->components())
    if (dynamic_cast<UIFormGroupBase*>(c.get()) || dynamic_cast<UIFormGroupDynamicContent*>(c.get())) return true;
  return false;
}

// The active panels under the form, in hierarchy order.
void CollectPanels(engine::GameObject* obj, std::vector<engine::GameObject*>& out) {
  for (auto& child : obj->children()) {
    // An inactive child hides its whole subtree, so the walk does not enter it. Testing activeSelf
    // is enough because the callers start from a form that is active in the hierarchy.
    if (!child->activeSelf()) continue;
    if (IsPanel(child.get())) out.push_back(child.get());
    // The walk goes on below a panel too, so nested panels are listed after the one that holds
    // them.
    CollectPanels(child.get(), out);
  }
}

engine::Vector2 Centre(engine::GameObject* obj) {
  // Layout is brought up to date first; otherwise the corners could still be those from before a
  // change made in this frame.
  engine::GfxWorld::Get().UpdateLayout();
  auto* rt = obj->GetComponent<engine::RectTransform>();
  if (!rt) {
    const engine::Vector3 p = obj->transform()->position();
    return {p.x, p.y};
  }
  engine::Vector3 c[4];
  rt->GetWorldCorners(c);
  // Corners 0 and 2 lie opposite each other, so their average is the middle: (10, 20) and (30, 60)
  // give (20, 40).
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

bool ParseFloat(std::istringstream& in, float& out) { return static_cast<bool>(in >> out); }

// The first object at `path` (names split by '/', "*" for any name) under `from` that is active
// in the scene. Siblings may share a name (a list's items are copies of one template): each is
// tried in turn.
engine::GameObject* ActiveAt(engine::GameObject* from, std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // An empty path means every part was matched, or that none was given; the object itself is then
  // the answer if it is active.
  if (path.empty()) return from->activeInHierarchy() ? from : nullptr;
  // Splits off the first name: "Shops/Item1/Button" gives "Shops" here and "Item1/Button" for the
  // recursive call. Without a slash the rest is empty, which ends the recursion one level down.
  const size_t slash = path.find('/');
  const std::string_view part = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (auto& child : from->children()) {
    // An object already marked for destruction can still be among the children, so it is passed
    // over.
    if (child->destroyRequested() || (part != "*" && child->name() != part) || !child->activeSelf()) continue;
    // A matching name whose subtree lacks the rest does not end the search; the next sibling with
    // that name is tried.
    if (engine::GameObject* found = ActiveAt(child.get(), rest)) return found;
  }
  return nullptr;
}

}  // namespace

std::optional<UIFormTag> ScriptCommand::ParseTag(const std::string& name) {
  // The name must equal the tag's text exactly, case included.
  for (int i = 0; i < kUIFormTagCount; ++i)
    if (ToString(static_cast<UIFormTag>(i)) == name) return static_cast<UIFormTag>(i);
  return std::nullopt;
}

// Appends to `steps` without clearing it. It stops at the first bad line, returning false with the
// reason and line number in `error`; steps from earlier lines then remain in the vector.
bool ScriptCommand::Parse(const std::string& text, std::vector<Step>& steps, std::string& error) {
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    // Blank and comment lines are counted too, so the numbers in messages match the text as
    // written.
    ++number;
    // getline removes only the newline, so text with CRLF endings would otherwise leave a carriage
    // return at the end of the argument.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A '#' at the start or after a blank begins a comment.
    for (size_t i = 0; i < line.size(); ++i)
      if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
        // "tap Item#1" keeps its '#', while "tap Item #1" is cut to "tap Item ", whose trailing
        // blank is trimmed further down.
        line.erase(i);
        break;
      }
    std::istringstream in(line);
    std::string word;
    if (!(in >> word)) continue;
    Step step;
    step.line = number;
    auto bad = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    std::string rest;
    if (word == "tap" || word == "cheat" || word == "screenshot") {
      // These steps take the rest of the line as one argument, so names and paths may contain
      // blanks.
      std::getline(in >> std::ws, rest);
      while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
      if (rest.empty()) return bad(word + " needs an argument");
      step.arg = rest;
      step.kind = word == "tap" ? Step::Kind::Tap : word == "cheat" ? Step::Kind::Cheat : Step::Kind::Screenshot;
      // Unknown cheats are refused here because RunStep calls whatever CheatByName returns without
      // testing it.
      if (step.kind == Step::Kind::Cheat && !ConsoleDebuggerHelper::CheatByName(rest))
        return bad("no cheat named '" + rest + "'");
    } else if (word == "touch") {
      std::string phase;
      in >> phase;
      if (phase == "down") step.kind = Step::Kind::TouchDown;
      else if (phase == "move") step.kind = Step::Kind::TouchMove;
      else if (phase == "up") step.kind = Step::Kind::TouchUp;
      else return bad("touch takes down, move or up");
      if (!ParseFloat(in, step.x) || !ParseFloat(in, step.y)) return bad("touch needs X and Y");
    } else if (word == "until") {
      step.kind = Step::Kind::Until;
      if (!(in >> step.arg)) return bad("until needs a name");
      step.seconds = kDefaultUntil;
      // The seconds are optional: "until Shop" keeps the default of 30, "until Shop 5" waits up to
      // 5.
      if (std::string s; in >> s) {
        std::istringstream n(s);
        if (!ParseFloat(n, step.seconds) || step.seconds < 0) return bad("until: bad seconds '" + s + "'");
      }
    } else if (word == "wait") {
      step.kind = Step::Kind::Wait;
      if (!ParseFloat(in, step.seconds) || step.seconds < 0) return bad("wait needs seconds, 0 or more");
    } else if (word == "screen") {
      step.kind = Step::Kind::Screen;
    } else {
      return bad("unknown step '" + word + "'");
    }
    // The three kinds left out have already taken the whole line as their argument; for the others
    // a further word is an error.
    if (std::string extra; step.kind != Step::Kind::Tap && step.kind != Step::Kind::Cheat &&
                           step.kind != Step::Kind::Screenshot && (in >> extra))
      return bad("unexpected '" + extra + "'");
    steps.push_back(std::move(step));
  }
  return true;
}

ScriptCommand* ScriptCommand::Install(GameManager* manager, std::optional<UIFormTag> open, std::vector<Step> steps,
                                      std::function<bool(const std::string&)> screenshot) {
  auto* self = manager->gameObject()->AddComponent<ScriptCommand>();
  self->manager_ = manager;
  self->open_ = open;
  self->steps_ = std::move(steps);
  self->screenshot_ = std::move(screenshot);
  return self;
}

bool ScriptCommand::TapsUnder(const std::string& prefix, bool onlyAhead) const {
  // next_ is clamped to the size, since an iterator past the end would be invalid. The step at
  // next_ counts as ahead, because Update advances only after a step is done.
  const auto from = onlyAhead ? steps_.begin() + static_cast<std::ptrdiff_t>(std::min(next_, steps_.size())) : steps_.begin();
  // rfind with position 0 can match only at the start, so this is a prefix test: "Revive/" matches
  // "Revive/Revive/WatchAD" but not "Mask/Revive/".
  return std::any_of(from, steps_.end(),
                     [&prefix](const Step& s) { return s.kind == Step::Kind::Tap && s.arg.rfind(prefix, 0) == 0; });
}

UIFormBase* ScriptCommand::TopForm() {
  // UIForm_MyInfoDetail is passed over even when it is drawn in front, so the form behind it is
  // reported.
  for (UIFormBase* form : ShowingForms())
    if (form->GetUIFormTag() != UIFormTag::UIForm_MyInfoDetail) return form;
  return nullptr;
}

std::string ScriptCommand::ScreenLine() {
  nlohmann::ordered_json line;
  nlohmann::ordered_json& screen = line["screen"];
  UIFormBase* form = TopForm();
  // With no form showing, the line still has all its keys: an empty name, an empty array and an
  // empty object.
  screen["form"] = form ? std::string(ToString(form->GetUIFormTag())) : std::string();
  screen["panels"] = nlohmann::ordered_json::array();
  screen["texts"] = nlohmann::ordered_json::object();
  if (form) {
    std::vector<engine::GameObject*> panels;
    CollectPanels(form->gameObject(), panels);
    for (engine::GameObject* p : panels) screen["panels"].push_back(p->name());
    for (const auto& [field, text] : form->boundTexts())
      if (engine::Text* t = text.get(); t && t->gameObject()->activeInHierarchy()) screen["texts"][field] = t->text();
  }
  return line.dump();
}

// Takes the frontmost form that has an active object at the path. Press and release go through the
// event system at the object's centre, so true means that the tap was sent, not that a widget
// reacted.
bool ScriptCommand::Tap(const std::string& path) {
  for (UIFormBase* form : ShowingForms()) {
    engine::GameObject* target = ActiveAt(form->gameObject(), path);
    if (!target) continue;
    engine::EventSystem& es = engine::EventSystem::current();
    const engine::Vector2 p = Centre(target);
    es.PointerPress(kTapPointer, p);
    es.PointerRelease(kTapPointer, p);
    return true;
  }
  return false;
}

// The name may be a form's tag or object name, a path to an active object, or a panel's name or
// component type. The forms are tried one by one, so a match behind the top form counts as well.
bool ScriptCommand::Shows(const std::string& name) {
  for (UIFormBase* form : ShowingForms()) {
    if (ToString(form->GetUIFormTag()) == name || form->gameObject()->name() == name) return true;
    if (ActiveAt(form->gameObject(), name)) return true;
    std::vector<engine::GameObject*> panels;
    CollectPanels(form->gameObject(), panels);
    for (engine::GameObject* p : panels) {
      if (p->name() == name) return true;
      for (auto& c : p->components())
        if (c->typeName() && name == c->typeName()) return true;
    }
  }
  return false;
}

// Sets finished_ along with the reason, so the steps that remain are not run.
void ScriptCommand::Fail(const Step& step, const std::string& why) {
  failure_ = "script line " + std::to_string(step.line) + ": " + why;
  finished_ = true;
}

// Returns true when the step is over, also after a failure, and false when Update should call it
// again on a later frame.
bool ScriptCommand::RunStep(const Step& step) {
  engine::InputState& input = engine::Input::state();
  switch (step.kind) {
    case Step::Kind::Tap:
      if (!Tap(step.arg)) Fail(step, "no showing form has an active '" + step.arg + "'");
      return true;
    case Step::Kind::TouchDown: input.PointerDown(kFinger, {step.x, step.y}); return true;
    case Step::Kind::TouchMove: input.PointerMove(kFinger, {step.x, step.y}); return true;
    case Step::Kind::TouchUp: input.PointerUp(kFinger, {step.x, step.y}); return true;
    case Step::Kind::Until:
      // Tested before the time limit, so "until X 0" still succeeds if X is already showing.
      if (Shows(step.arg)) return true;
      if (waited_ >= step.seconds) {
        char s[32];
        std::snprintf(s, sizeof s, "%g", step.seconds);
        Fail(step, "'" + step.arg + "' did not show within " + s + " s");
        return true;
      }
      return false;
    case Step::Kind::Wait: return waited_ >= step.seconds;
    case Step::Kind::Cheat: (ConsoleDebuggerHelper::Instance().*ConsoleDebuggerHelper::CheatByName(step.arg))(); return true;
    case Step::Kind::Screen:
      std::printf("%s\n", ScreenLine().c_str());
      // Flushed at once so that a program reading the output through a pipe gets the line while
      // the script goes on.
      std::fflush(stdout);
      return true;
    case Step::Kind::Screenshot:
      // Without a screenshot function the step only prints a notice and the script continues; a
      // function that reports failure ends the script.
      if (!screenshot_) {
        std::printf("quellorbits: no screenshot is written without a window back end\n");
      } else if (!screenshot_(step.arg)) {
        Fail(step, "the screenshot could not be written to " + step.arg);
      } else {
        std::printf("quellorbits: screenshot written to %s\n", step.arg.c_str());
      }
      return true;
  }
  return true;
}

void ScriptCommand::Update() {
  if (finished_) return;
  if (!entered_) {
    if (StartOutcome::state() != StartOutcome::State::Entered) return;
    entered_ = true;
    if (open_) {
      // The hall goes on the manager's lower layer and other forms on the upper one. The hall and
      // the battle screen open in Normal mode, the rest stacked over the last form.
      const bool hall = *open_ == UIFormTag::UIForm_MainHall;
      const UIFormShowMode mode =
          hall || *open_ == UIFormTag::UIForm_GameScene ? UIFormShowMode::Normal : UIFormShowMode::StackHideLast;
      ManagerWindows::Instance().ShowUIWindow(*open_, mode, hall ? manager_->Bottom() : manager_->Up());
    }
    settle_frames_ = 0;
    return;
  }
  // A step runs once no form template is loading and two frames passed since the last one.
  ManagerWindows& windows = ManagerWindows::Instance();
  for (int i = 0; i < kUIFormTagCount; ++i)
    if (windows.IsLoading(static_cast<UIFormTag>(i))) {
      // Loading restarts the settling count. Returning here also skips the sum below, so time
      // spent loading does not use up the seconds of an until or wait step.
      settle_frames_ = 0;
      return;
    }
  // The count goes from 0 to 1 and from 1 to 2 on two updates, and the step runs on the third.
  if (settle_frames_ < kSettleFrames) {
    ++settle_frames_;
    return;
  }
  // Reached only after the last step has settled too, so finished_ is not set in the frame that
  // ran it.
  if (next_ >= steps_.size()) {
    finished_ = true;
    return;
  }
  const Step& step = steps_[next_];
  // settle_frames_ is left alone while a step waits, so an until step is tried again on each
  // update instead of every third one.
  if (!RunStep(step)) {
    waited_ += engine::Time::unscaledDeltaTime();
    return;
  }
  // waited_ belongs to a single step and must start at zero for the next, or a later wait would
  // end early.
  waited_ = 0;
  settle_frames_ = 0;
  ++next_;
}
