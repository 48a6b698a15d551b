/*
 * Drives the tutorial from the save flags, the talk window and the battle. CheckGuidStep picks the
 * first run or the hall tour, OpenTalks shows the window and sends it a GuideStep, and the
 * ShowTalks calls then set a range of talk numbers and start a routine. Talks types one line and
 * ends; SkipToNexts raises `current` and starts it again, and once `current` passes `target` the
 * range's closing action runs. The controller's own routines go by one key, and StartRoutine stops
 * the running one first, so two of them never type into the bubble together. `current`, `target`,
 * `root` and `shown_` carry the state from one routine to the next.
 */
#include "rules/manager_play_guide.h"

#include <string_view>
#include <utility>
#include <vector>

#include "battle/flow/flow_hooks.h"
#include "battle/flow/game_manager.h"
#include "battle/world/contexts.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "battle/world/generated/game_matcher.h"
#include "data/save/save_data.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/text_layout.h"
#include "framework/account/illegal_word_detection.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"

namespace {

PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }
ManagerUIMessages& Messages() { return ManagerUIMessages::Instance(); }

// The length in bytes of the UTF-8 character starting with `lead` (1 for a stray byte).
size_t CharLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Only talk 6 treats its segment as a format string; elsewhere braces in a segment are shown as
// they are. The name is escaped so that rich text tags typed into it appear as text instead of
// styling the bubble.
std::string Segment(int talk, std::string_view segment, const std::string& nickName) {
  if (talk != ManagerPlayGuide::ThirdStep_Start) return std::string(segment);
  return RuntimeUtilities::Text::Format(segment, engine::RichText::Escape(nickName));
}

// Returns the first entity of the group, or null when the group is empty, so it serves both as an
// emptiness test and as the next entity to destroy.
GameEntity* FirstProp() {
  auto& group = Contexts::sharedInstance().game.GetGroup(GameMatcher::IsProp());
  for (GameEntity* e : group.GetEntities()) return e;
  return nullptr;
}

}  // namespace

// Each step holds the whole text so far, not just the added part, so a caller can show any step by
// itself. "a$bc$d" gives "a", "abc", "abcd": three steps, although four letters appear.
std::vector<std::string> ManagerPlayGuide::TypingSteps(int talk, const std::string& text,
                                                        const std::string& nickName) {
  std::vector<std::string> steps;
  std::string shown;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '$') {
      size_t close = text.find('$', i + 1);
      // Without a closing "$" the segment runs to the end of the text; `i` then becomes size + 1,
      // which the loop condition also takes as the end.
      if (close == std::string::npos) close = text.size();
      shown += Segment(talk, std::string_view(text).substr(i + 1, close - i - 1), nickName);
      i = close + 1;
    } else {
      // The length is cut to the bytes that remain, so a multi-byte character broken off at the
      // end of the text is not read past it.
      const size_t n = std::min(CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
      shown.append(text, i, n);
      i += n;
    }
    steps.push_back(shown);
  }
  return steps;
}

std::string ManagerPlayGuide::CompleteLine(int talk, const std::string& text, const std::string& nickName) {
  const std::vector<std::string> steps = TypingSteps(talk, text, nickName);
  return steps.empty() ? std::string() : steps.back();
}

bool ManagerPlayGuide::ReadTalk(int talk, std::string& text) {
  // The old entry goes first, so after a failed read EndNowTalks finds no text for this number
  // instead of one from an earlier showing.
  talks.erase(talk);
  if (talk < 1 || talk > kTalkCount || !LocalizationComponent::HasInstance()) return false;
  const std::string key = "[GuideTalks.talk" + std::to_string(talk) + "]";
  if (!LocalizationComponent::Instance()->HasRawString(key)) return false;
  text = LocalizationComponent::GS(key);
  if (text.empty()) return false;
  talks[talk] = text;
  return true;
}

std::string ManagerPlayGuide::NickName() { return Save().HasPlayerData() ? Save().NickName() : std::string(); }

engine::Transform* ManagerPlayGuide::Root() const { return root.get() ? root.get()->transform() : nullptr; }

void ManagerPlayGuide::StartRoutine(engine::Routine routine) {
  // Stopping comes before running because both use the same key; in the other order the new
  // routine would be stopped as well.
  RuntimeUtilities::Coroutine::StopAll(kRoutineKey);
  RuntimeUtilities::Coroutine::Run(kRoutineKey, std::move(routine));
}

void ManagerPlayGuide::SetRootChild(const char* name, bool visible) {
  engine::Transform* r = Root();
  if (!r) return;
  if (engine::Transform* child = r->Find(name)) child->gameObject()->SetActive(visible);
}

void ManagerPlayGuide::ShowMark(engine::Ref<engine::GameObject>& mark, bool visible) {
  if (engine::GameObject* o = mark.get()) o->SetActive(visible);
}

// A mark may be null: ShowMark skips a reference that yields no object, so the tour goes on
// without it.
void ManagerPlayGuide::SetGuideInfo(engine::GameObject* start, engine::GameObject* shop, engine::GameObject* others,
                                    engine::GameObject* tree) {
  m_startGuide = engine::Ref<engine::GameObject>(start);
  m_shopGuide = engine::Ref<engine::GameObject>(shop);
  m_othersGuide = engine::Ref<engine::GameObject>(others);
  m_skillTreeGuide = engine::Ref<engine::GameObject>(tree);
}

// ---- Typing ---------------------------------------------------------------------------------

void ManagerPlayGuide::SetRange(int start, int end, engine::Transform* ui, bool shown) {
  // `current` and `target` are both inclusive, so a range of one talk has the same number twice.
  current = start;
  target = end;
  root = engine::Ref<engine::GameObject>(ui ? ui->gameObject() : nullptr);
  if (ui) ui->gameObject()->SetActive(shown);
}

void ManagerPlayGuide::ShowTalks1(engine::Text* txt, int start, int end, engine::Transform* ui) {
  SetRange(start, end, ui, true);
  StartRoutine(Talks(engine::Ref<engine::Text>(txt)));
}

// Shared end of a line, whether it was typed out by Talks or completed by EndNowTalks. It swaps
// the flags from "may complete this line" to "may go to the next", so the two are not true
// together. Finishing the SkipImg talk also opens player input through FirstLoadControl.
void ManagerPlayGuide::LineComplete(engine::Text* txt) {
  if (txt) txt->SetText(shown_);
  skipNow = false;
  skipToNext = true;
  SetRootChild("skip", true);
  if (current == SkipImg_Start && target == SkipImg_End) FirstLoadControl = true;
}

// Types a single talk per start, then ends and waits for SkipToNexts. For the range 4 to 5, the
// first start types talk 4, the second talk 5, and the third finds 6 > 5 and sends CheckName.
engine::Routine ManagerPlayGuide::Talks(engine::Ref<engine::Text> txt) {
  while (true) {
    std::string text;
    // A talk without text ends the whole range, even when later numbers in it have text, so a
    // missing dictionary entry cannot leave an empty bubble waiting for a tap.
    if (current > target || !ReadTalk(current, text)) {
      if (engine::GameObject* r = root.get()) r->SetActive(false);
      // The hall tour's marked talks follow each other in the same bubble; every other range
      // ends with its action (which may start the next routine, so nothing runs after it).
      switch (target) {
        case FirstLoad1_End:
          Messages().SendMessage_GuideTalks(GuideStep::SkipImg);
          co_return;
        case FirstLoad2_End:
          Messages().SendMessage_GuideTalks(GuideStep::FirstLoadLeave);
          co_return;
        case SecondStep_Start_:
          Messages().SendMessage_GuideTalks(GuideStep::CheckName);
          co_return;
        case ThirdStep_Start_:
        case SecondStep_GameStart_:
        case SecondStep_GameShop_: {
          const int next = target + 1;
          ShowMark(m_startGuide, next == SecondStep_GameStart);
          ShowMark(m_shopGuide, next == SecondStep_GameShop);
          ShowMark(m_othersGuide, next == SecondStep_Others);
          // The range becomes the single next talk: 6 leads to 7, 7 to 8 and 8 to 9. As `target`
          // rises each time, the loop reaches the closing case of talk 9 even if none of these
          // talks has text.
          current = target = next;
          if (engine::GameObject* r = root.get()) r->SetActive(true);
          continue;
        }
        case SecondStep_Others_:
          ShowMark(m_startGuide, false);
          ShowMark(m_shopGuide, false);
          ShowMark(m_othersGuide, false);
          Messages().SendMessage_GuideTalks(GuideStep::BoyTalk);
          co_return;
        case BoyTalk_End:
          // The unlock flag is set before ResetHall is sent, so that a hall rebuilt in answer can
          // already read it. The save is written last.
          if (Save().HasPlayerData()) Save().HasUnLockSkillTree(true);
          Messages().SendMessage_ResetHall();
          ShowMark(m_skillTreeGuide, true);
          if (Save().HasPlayerData()) Save().SaveData();
          co_return;
        default:
          co_return;
      }
    }

    if (engine::Transform* r = Root()) {
      if (engine::Transform* image = r->Find("Image")) {
        if (auto* graphic = image->gameObject()->GetComponent<engine::Image>()) {
          // Talk 7 switches the bubble's image off and talks 8 and 9 leave it as it is, so it
          // stays off through the marked talks; a talk from 10 on switches it back on.
          if (current == SecondStep_GameStart) graphic->SetEnabled(false);
          if (current > SecondStep_Others) graphic->SetEnabled(true);
        }
      }
    }
    if (current == SecondStep_GameShop) Messages().SendMessage_ShowSkip();
    skipNow = false;
    skipToNext = false;
    SetRootChild("skip", false);

    // The steps are worked out once, before the first wait, so a name or dictionary change while
    // the line is being typed does not show until the next talk.
    const std::vector<std::string> steps = TypingSteps(current, text, NickName());
    shown_.clear();
    for (size_t i = 0; i < steps.size(); ++i) {
      co_await engine::Wait::Seconds(kTypeStep);
      shown_ = steps[i];
      // The text object is fetched again after each wait because the window may have closed in the
      // meantime; `shown_` advances either way.
      if (engine::Text* t = txt.get()) t->SetText(shown_);
      // With `i` counted from 0, this turns true at the fifth step, about 0.5 scaled seconds in. A
      // line of fewer than five steps does not set it and goes straight to LineComplete.
      if (i + 1 >= static_cast<size_t>(kSkipAfter)) skipNow = true;
    }
    LineComplete(txt.get());
    co_return;
  }
}

// The routine is stopped first, otherwise its next step would overwrite the full line with a
// shorter one. When the current talk has no stored text the bubble is left alone, but the flags
// still change, so a tap can move on.
void ManagerPlayGuide::EndNowTalks(engine::Text* txt) {
  RuntimeUtilities::Coroutine::StopAll(kRoutineKey);
  auto it = talks.find(current);
  if (it != talks.end()) shown_ = CompleteLine(current, it->second, NickName());
  LineComplete(it != talks.end() ? txt : nullptr);
}

// `current` may go past `target` here; Talks needs that to run the range's closing action.
void ManagerPlayGuide::SkipToNexts(engine::Text* txt) {
  skipNow = false;
  skipToNext = false;
  current += 1;
  StartRoutine(Talks(engine::Ref<engine::Text>(txt)));
}

// ---- The first run --------------------------------------------------------------------------

void ManagerPlayGuide::CheckGuidStep() {
  if (!FirstLoad()) SecondStep();
}

bool ManagerPlayGuide::FirstLoad() {
  if (!Save().HasPlayerData() || Save().FirstGuideEnd()) return false;
  FirstLoadControl = false;
  if (!GameManager::HasInstance()) {
    engine::LogError("The first run cannot start: there is no battle controller.");
    // Answers true although nothing started: false would make CheckGuidStep open the hall tour
    // before the first run was done.
    return true;
  }
  // The run has its own key, so stopping the guide's routines, as StartFirst does, does not cut
  // the battle's start.
  RuntimeUtilities::Coroutine::Run("GameStart", GameManager::Instance()->GameStart(GameModeType::GameNormal, false));
  return true;
}

void ManagerPlayGuide::OpenTalks(GuideStep step) {
  // The step is sent from the window's callback rather than right after the call, since it is the
  // talk window that has to answer it.
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_GuideTalks, UIFormShowMode::StackHideLast, UIRoot::Up(),
                                          [step] { ManagerUIMessages::Instance().SendMessage_GuideTalks(step); });
}

void ManagerPlayGuide::StartFirst() {
  RuntimeUtilities::Coroutine::StopAll(kRoutineKey);
  OpenTalks(GuideStep::FirstLoad1);
}

void ManagerPlayGuide::ShowTalks2(engine::Text* txt, int start, int end, engine::Transform* ui) {
  // The bubble stays hidden until EndFirstRun has finished with the field, which then shows it.
  SetRange(start, end, ui, false);
  StartRoutine(EndFirstRun(engine::Ref<engine::Text>(txt)));
}

engine::Routine ManagerPlayGuide::EndFirstRun(engine::Ref<engine::Text> txt) {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  data->state = GameStateType::GameSettle;
  // The waits below count scaled time, so a run left paused or slowed would hold them up.
  engine::Time::SetTimeScale(1);
  Messages().SendMessage_GameStart();
  if (battle.clear) battle.clear();
  co_await engine::Wait::Seconds(1);
  data->state = GameStateType::GameSwitch;
  // The default answers 0 or 1, not the real count; the loop below needs no more than whether a
  // prop is left.
  const auto props = [this] {
    if (battle.propCount) return battle.propCount();
    return FirstProp() ? 1 : 0;
  };
  // A prop that is never collected would hold the tutorial forever: the wait has a bound.
  for (float waited = 0; props() > 0; waited += engine::Time::deltaTime()) {
    if (waited >= kPropWaitLimit) {
      engine::LogWarning("The first run's props were not collected within ", kPropWaitLimit,
                         " s; the rest are removed.");
      if (battle.removeProps) {
        battle.removeProps();
      } else {
        while (GameEntity* e = FirstProp()) e->Destroy();
      }
      break;
    }
    co_await engine::Wait::NextFrame();
  }
  if (engine::GameObject* r = root.get()) r->SetActive(true);
  co_await Talks(txt);
}

void ManagerPlayGuide::ShowTalks_FirstLoadEnd() { StartRoutine(FlyOff()); }

engine::Routine ManagerPlayGuide::FlyOff() {
  GameEntityHelper& helper = GameEntityHelper::Instance();
  GameEntity* player = helper.MySelf();
  FlightData* flight = player && player->hasFlightEntityData() ? player->flightEntityData().flight : nullptr;
  if (!flight) {
    // A missing flight skips the animation but not the settling, so the tutorial does not stop
    // here.
    engine::LogError("The first run has no player flight to fly off; the run settles.");
  } else {
    const engine::Vector3 goal(0, helper.GetGameData()->upBound + 3, 0);
    // Moving 1/t of the remaining way makes the steps equal. From y = 0 to a goal of 10, t = 10
    // moves 1 of 10, t = 9 moves 1 of the remaining 9, and t = 1 covers what is left and lands on
    // the goal.
    for (int t = kFlyOffSteps; t >= 1; --t) {
      if (battle.changeModel) {
        battle.changeModel(goal, t, flight);
      } else {
        const engine::Vector3 p = flight->m_position;
        const float k = 1.0f / static_cast<float>(t);
        flight->SetPosition(engine::Vector3(p.x + (goal.x - p.x) * k, p.y + (goal.y - p.y) * k, p.z + (goal.z - p.z) * k));
      }
      co_await engine::Wait::Seconds(kFlyOffStepWait);
    }
  }
  co_await engine::Wait::Seconds(1);
  if (battle.settle)
    battle.settle();
  else
    DefaultSettle();
}

void ManagerPlayGuide::DefaultSettle() {
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_MainHall, UIFormShowMode::Normal, UIRoot::Bottom(), [] {
    if (!Save().HasPlayerData() || Save().GuideEnd()) return;
    // Must be set before CheckGuidStep runs: FirstLoad reads this flag and would otherwise start
    // the first run over again instead of giving way to the hall tour.
    Save().FirstGuideEnd(true);
    Save().SaveData();
    if (FlowHooks::Get().CheckGuidStep)
      FlowHooks::Get().CheckGuidStep();
    else
      ManagerPlayGuide::Instance().CheckGuidStep();
  });
}

// ---- The hall tour --------------------------------------------------------------------------

void ManagerPlayGuide::SecondStep() {
  // The list loads in the background and the talks do not wait for it; if loading fails, the tour
  // still opens.
  engine::Assets::Get().LoadText(kIllegalWordAsset, [](const engine::AssetHandle& handle) {
    if (const engine::TextAsset* asset = handle.succeeded() ? handle.asset() : nullptr)
      IllegalWordDetection::Instance().ReadText(*asset);
    else
      engine::LogError("The banned-word list \"", kIllegalWordAsset, "\" could not be loaded.");
  });
  StartRoutine(OpenTalksLater());
}

engine::Routine ManagerPlayGuide::OpenTalksLater() {
  co_await engine::Wait::Seconds(0.5f);
  // A player who left after SecondGuideEnd was recorded resumes at the third step and does not
  // repeat the earlier talks.
  const bool named = Save().HasPlayerData() && Save().SecondGuideEnd();
  OpenTalks(named ? GuideStep::ThirdStepStart : GuideStep::SecondStepStart);
}

void ManagerPlayGuide::EndGuide() {
  // The flag is saved before the closing step is sent, so what follows that message finds the
  // tutorial already ended.
  if (Save().HasPlayerData()) {
    Save().GuideEnd(true);
    Save().SaveData();
  }
  Messages().SendMessage_GuideTalks(GuideStep::EndGuide);
}

// Leaves the save flags, the talk range and the bubble as they are; recording the end of the
// tutorial is EndGuide's part.
void ManagerPlayGuide::SkipGuide() {
  RuntimeUtilities::Coroutine::StopAll(kRoutineKey);
  ShowMark(m_startGuide, false);
  ShowMark(m_shopGuide, false);
  ShowMark(m_othersGuide, false);
  ShowMark(m_skillTreeGuide, false);
}
