// The tutorial controller: starts a new player's first run by itself, types the guide's lines
// into the talk window's bubbles, reacts to taps on them, ends the first run with its scripted
// sequence, leads the hall tour and records the progress flags in the save record. The talk
// window answers the steps of the GuideTalks message and calls back in here. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "framework/core/singleton.h"
#include "messages/guide_step.h"

namespace engine {
class Text;
}
class FlightData;

class ManagerPlayGuide : public Singleton<ManagerPlayGuide> {
 public:
  // First and last talk number of each step's range.
  static constexpr int FirstLoad1_Start = 1, FirstLoad1_End = 1;
  static constexpr int SkipImg_Start = 2, SkipImg_End = 2;
  static constexpr int FirstLoad2_Start = 3, FirstLoad2_End = 3;
  static constexpr int SecondStep_Start = 4, SecondStep_Start_ = 5;
  static constexpr int ThirdStep_Start = 6, ThirdStep_Start_ = 6;
  static constexpr int SecondStep_GameStart = 7, SecondStep_GameStart_ = 7;
  static constexpr int SecondStep_GameShop = 8, SecondStep_GameShop_ = 8;
  static constexpr int SecondStep_Others = 9, SecondStep_Others_ = 9;
  static constexpr int BoyTalk_Start = 10, BoyTalk_End = 10;
  static constexpr int SecondStep_SkillTree = 11, SecondStep_SkillTree_ = 13;
  static constexpr int SecondStep_SkillIn = 17, SecondStep_SkillIn_ = 17;
  static constexpr int EndGuide_Start = 14, EndGuide_End = 16;
  static constexpr int kTalkCount = 17;

  // The routine key of every routine of the controller.
  static constexpr const char* kRoutineKey = "PlayGuide";
  // Scaled seconds per typing step.
  static constexpr float kTypeStep = 0.1f;
  // Characters typed before a tap may complete the line.
  static constexpr int kSkipAfter = 5;
  // Scaled seconds the end of the first run waits for the last props to be collected.
  static constexpr float kPropWaitLimit = 10.0f;
  // Steps and pause of the ship's fly-off.
  static constexpr int kFlyOffSteps = 10;
  static constexpr float kFlyOffStepWait = 0.05f;
  static constexpr const char* kIllegalWordAsset =
      "Assets/CorvaneFramework/Assets/Components/UserNames/illegalWord.txt";

  // What the controller asks of the battle it cannot reach directly. Each has a working
  // default; the battle layers' own calls replace them once they exist.
  struct Battle {
    // ManagerProps.GetAllProps: the number of prop entities on the field. Default: the "IsProp"
    // entities of the game context.
    std::function<int()> propCount;
    // Removes every prop left on the field. Default: destroys the "IsProp" entities.
    std::function<void()> removeProps;
    // GameManager.Clear(false): empties the field after the run. Default: nothing.
    std::function<void()> clear;
    // ManagerFlights.ChangeModel(goal, t, flight): one step of `t` toward the goal. Default:
    // the flight moves by (goal - position) / t.
    std::function<void(engine::Vector3 goal, int t, FlightData* flight)> changeModel;
    // GameManager.Settle(false). Default: opens the hall and, once it is shown, sets
    // FirstGuideEnd, saves and calls CheckGuidStep, as the battle flow's settle does while the
    // tutorial runs.
    std::function<void()> settle;
  };
  Battle battle;

  // The hall's pointer marks.
  engine::Ref<engine::GameObject> m_startGuide;
  engine::Ref<engine::GameObject> m_shopGuide;
  engine::Ref<engine::GameObject> m_othersGuide;
  engine::Ref<engine::GameObject> m_skillTreeGuide;
  // During the tutorial, player input is accepted only while this is true.
  bool FirstLoadControl = false;
  // Talk number -> text, read from the dictionary when the talk starts.
  std::map<int, std::string> talks;

  // Starts the first run when it is not done, else the hall tour.
  void CheckGuidStep();
  // Starts the scripted first run; false when it is already done.
  bool FirstLoad();
  // Loads the banned-word list and opens the talk window for the hall tour.
  void SecondStep();
  // Opens the talk window at the start of the first run.
  void StartFirst();
  // Shows talks start ... end in the bubble `ui`, typing them into `txt`.
  void ShowTalks1(engine::Text* txt, int start, int end, engine::Transform* ui);
  // Ends the first run (settle state, cleared field, props collected), then shows the talks.
  void ShowTalks2(engine::Text* txt, int start, int end, engine::Transform* ui);
  // Flies the ship off and settles the first run.
  void ShowTalks_FirstLoadEnd();
  // Shows the current line at once.
  void EndNowTalks(engine::Text* txt);
  // Moves on to the next talk.
  void SkipToNexts(engine::Text* txt);
  // Stops the tutorial's routines and hides the pointer marks.
  void SkipGuide();
  // Ends the tutorial: sets GuideEnd, saves and sends the closing step.
  void EndGuide();
  void SetGuideInfo(engine::GameObject* start, engine::GameObject* shop, engine::GameObject* others,
                    engine::GameObject* tree);

  int Current() const { return current; }
  int Target() const { return target; }
  bool SkipNow() const { return skipNow; }
  bool SkipToNext() const { return skipToNext; }
  engine::Transform* Root() const;
  // Whether the line being shown is complete (tests, the autopilot).
  const std::string& LineShown() const { return shown_; }

  // The text shown for `talk` once complete: every "$" left out, talk 6's segments formatted
  // with `nickName` (escaped for rich text) as {0}.
  static std::string CompleteLine(int talk, const std::string& text, const std::string& nickName);
  // The typing steps of `text`: the text shown after each step. One step adds one Unicode
  // character; a "$" segment (without the "$"s) is one step, formatted with `nickName` for
  // talk 6. A "$" without its closing "$" takes the rest of the line.
  static std::vector<std::string> TypingSteps(int talk, const std::string& text, const std::string& nickName);

 private:
  friend class Singleton<ManagerPlayGuide>;
  ManagerPlayGuide() = default;

  // The dictionary's text of `talk` (stored in `talks`); false when it has none.
  bool ReadTalk(int talk, std::string& text);
  // The range start ... end in bubble `ui`, shown or hidden.
  void SetRange(int start, int end, engine::Transform* ui, bool shown);
  void StartRoutine(engine::Routine routine);
  engine::Routine Talks(engine::Ref<engine::Text> txt);
  engine::Routine EndFirstRun(engine::Ref<engine::Text> txt);
  engine::Routine FlyOff();
  engine::Routine OpenTalksLater();
  void LineComplete(engine::Text* txt);
  void SetRootChild(const char* name, bool visible);
  void ShowMark(engine::Ref<engine::GameObject>& mark, bool visible);
  void OpenTalks(GuideStep step);
  std::string NickName();
  void DefaultSettle();

  int current = 0;
  int target = 0;
  engine::Ref<engine::GameObject> root;
  bool skipNow = false;
  bool skipToNext = false;
  std::string shown_;
};
