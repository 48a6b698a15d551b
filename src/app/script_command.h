// The command line's screen automation: --open shows a form by its UIFormTag name once the
// player entered the game, --script plays a file of steps, one a line, each once the one before
// has settled (no form template loading, two frames passed):
//
//   tap PATH            press and release the widget at PATH under the top form showing it
//                       (of objects sharing a name on the path, the first active one; "*"
//                       stands for any name)
//   touch down X Y      a finger on the play field (move, up likewise; pixels from bottom-left)
//   until NAME [S]      wait until a form (tag or object name), a panel of that name or an active
//                       object at that path under a showing form shows, at most S seconds (30
//                       when not given); the script fails when it never does
//   wait S              S seconds
//   cheat NAME          a development cheat (ConsoleDebuggerHelper), or EndTutorial
//   screen              print {"screen": {"form", "panels", "texts"}}
//   screenshot FILE     write the frame as PNG (with a window only)
//
// Blank lines are skipped; a '#' at a line's start or after a blank begins a comment. Seconds are those of the game's clock
// (the stepped clock without a window, so one seed gives one output).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/ui/ui_form_tag.h"

class GameManager;
class UIFormBase;

class ScriptCommand : public engine::Component {
 public:
  const char* typeName() const override { return "ScriptCommand"; }

  struct Step {
    enum class Kind { Tap, TouchDown, TouchMove, TouchUp, Until, Wait, Cheat, Screen, Screenshot };
    Kind kind = Kind::Wait;
    std::string arg;        // the path, name or file
    float seconds = 0;      // wait, until
    float x = 0, y = 0;     // touch
    int line = 0;
  };

  // The tag of a member name ("UIForm_GameScene"), or nullopt.
  static std::optional<UIFormTag> ParseTag(const std::string& name);
  // The steps of a script's text; false with `error` ("line N: ...") on the first bad line.
  static bool Parse(const std::string& text, std::vector<Step>& steps, std::string& error);

  // Installs itself on the controller: once the game is entered it opens `open` (when given),
  // then plays `steps`. `screenshot` writes a PNG (null without a window).
  static ScriptCommand* Install(GameManager* manager, std::optional<UIFormTag> open, std::vector<Step> steps,
                                std::function<bool(const std::string&)> screenshot);

  // Whether some tap step of the script (of the steps still to run, with `onlyAhead`) names a
  // path starting with `prefix`.
  bool TapsUnder(const std::string& prefix, bool onlyAhead = false) const;
  // Every step has run (or the script failed).
  bool finished() const { return finished_; }
  // The reason the script failed, empty while it has not.
  const std::string& failure() const { return failure_; }

  // The form on top: the last one drawn among the showing forms, the info bar aside.
  static UIFormBase* TopForm();
  // The {"screen": ...} line of the top form.
  static std::string ScreenLine();
  // Presses and releases the widget at `path` under the topmost showing form that has it
  // active; false when none has.
  static bool Tap(const std::string& path);
  // Whether a form (by tag or object name), an active panel (by object or type name) or an
  // active object at that path under a showing form shows.
  static bool Shows(const std::string& name);

 protected:
  void Update() override;

 private:
  // Runs the step; false while it is still waiting.
  bool RunStep(const Step& step);
  void Fail(const Step& step, const std::string& why);

  GameManager* manager_ = nullptr;
  std::optional<UIFormTag> open_;
  std::vector<Step> steps_;
  std::function<bool(const std::string&)> screenshot_;
  size_t next_ = 0;
  bool entered_ = false;
  int settle_frames_ = 0;
  float waited_ = 0;  // seconds spent in the current step
  bool finished_ = false;
  std::string failure_;
};
