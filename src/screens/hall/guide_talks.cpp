/*
 * Runs the tutorial's dialogue window. A GuideTalks message carries a step, which either makes
 * ManagerPlayGuide play a range of lines in the left or right bubble or opens the picture, the
 * mask or the name form. Taps on a bubble go back to ManagerPlayGuide, which decides whether the
 * talk may be cut short or moved on. Closing the picture and confirming the name start their next
 * lines directly, without a new message. JumpGuide leaves the tutorial for good and records that
 * in the save.
 */
#include "screens/hall/guide_talks.h"

#include "data/save/save_data.h"
#include "engine/core/application.h"
#include "framework/account/illegal_word_detection.h"
#include "framework/account/user_names.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_play_guide.h"

namespace {
PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }
ManagerPlayGuide& Guide() { return ManagerPlayGuide::Instance(); }
void SetShown(engine::Transform* t, bool shown) {
  if (t) t->gameObject()->SetActive(shown);
}
// This reads the object's own flag, not whether its parents are visible, so skipOffered can be
// true while the bubble holding the button is hidden.
bool Shown(engine::Transform* t) { return t && t->gameObject()->activeSelf(); }
}  // namespace

void GuideTalks::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_skip_rightButton, "skip_right");
  QO_BIND(b, m_skip_righttalkText, "skip_right/talk");
  QO_BIND(b, m_skip_leftButton, "skip_left");
  QO_BIND(b, m_skip_lefttalkText, "skip_left/talk");
  QO_BIND(b, m_skip_rightbtnButton, "skip_right/btn");
  QO_BIND(b, m_skip_leftbtnButton, "skip_left/btn");
  QO_BIND(b, m_skipRectTransform, "skip");
  QO_BIND(b, m_skipKeepButton, "skip/Keep");
  QO_BIND(b, m_skipJumpButton, "skip/Jump");
  QO_BIND(b, m_skipImageRectTransform, "skipImage");
  QO_BIND(b, m_BGButtonButton, "skipImage/BGButton");
  QO_BIND(b, m_maskAnimator, "mask");
  QO_BIND(b, m_checkNameRectTransform, "checkName");
  QO_BIND(b, m_checkNamenameInputField, "checkName/name");
  QO_BIND(b, m_checkNameWarningText, "checkName/Warning");
  QO_BIND(b, m_checkNameyesButton, "checkName/yes");
  QO_BIND(b, m_checkNamenoButton, "checkName/no");
  QO_BIND(b, m_checkNamerollButton, "checkName/roll");
}

engine::Transform* GuideTalks::RightBubble() const { return m_skip_rightButton->transform(); }
engine::Transform* GuideTalks::LeftBubble() const { return m_skip_leftButton->transform(); }

void GuideTalks::InitUI() {
  RegisterButton(m_skip_rightButton, [this] { Skip(); });
  RegisterButton(m_skip_leftButton, [this] { Skip(); });
  RegisterButton(m_BGButtonButton, [this] { SkipImg(); });
  RegisterButton(m_skip_rightbtnButton, [this] { ShowSkipConfirm(true); });
  RegisterButton(m_skip_leftbtnButton, [this] { ShowSkipConfirm(true); });
  RegisterButton(m_skipKeepButton, [this] { ShowSkipConfirm(false); });
  RegisterButton(m_skipJumpButton, [this] { JumpGuide(); });
  RegisterButton(m_checkNameyesButton, [this] { ConfirmName(); });
  RegisterButton(m_checkNamenoButton, [] { engine::Application::Quit(); });
  RegisterButton(m_checkNamerollButton, [this] { RollName(); });
  RegisterMessage(UIMessageTag::GuideTalks, &GuideTalks::OnRecive_FirstLoad);
  RegisterMessage(UIMessageTag::SHOW_SKIP, &GuideTalks::OnRevice_Skip);
  SetShown(m_skipImageRectTransform, false);
  SetShown(m_checkNameRectTransform, false);
  SetShown(m_skipRectTransform, false);
  SetShown(m_skip_rightbtnButton->transform(), false);
  SetShown(m_skip_leftbtnButton->transform(), false);
  m_checkNameWarningText->gameObject()->SetActive(false);
  // The listener is added after the first text is set, so CheckName is called by hand once to
  // bring the yes button in line with that text.
  m_checkNamenameInputField->SetText(UserNames::Instance().GetCurrent());
  CheckName(m_checkNamenameInputField->text());
  m_checkNamenameInputField->onValueChanged.AddListener([this](const std::string& text) { CheckName(text); });
}

void GuideTalks::ResetUI() {
  SetShown(RightBubble(), false);
  SetShown(LeftBubble(), false);
  SetShown(m_maskAnimator->transform(), false);
}

bool GuideTalks::pictureShown() const { return Shown(m_skipImageRectTransform); }
bool GuideTalks::nameShown() const { return Shown(m_checkNameRectTransform); }
// Testing the right button is enough, because InitUI and OnRevice_Skip switch both sides together.
bool GuideTalks::skipOffered() const { return Shown(m_skip_rightbtnButton->transform()); }
bool GuideTalks::skipConfirmShown() const { return Shown(m_skipRectTransform); }

void GuideTalks::ShowSkipConfirm(bool shown) { SetShown(m_skipRectTransform, shown); }

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// The UTF-16 units of the text besides blanks and middle dots.
int NameUnits(std::string_view text) {
  int n = 0;
  for (char16_t u : IllegalWordDetection::ToUtf16(text))
    if (u != u' ' && u != u'\u00B7') ++n;
  return n;
}
}  // namespace

// Blanks inside the name stay: "  Ann Lee " becomes "Ann Lee". Cutting byte by byte splits no
// UTF-8 character, since the blanks tested are ASCII and such bytes do not occur within longer
// sequences.
std::string GuideTalks::TrimName(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// Expects text already passed through TrimName. The limit itself is allowed, and the word check
// runs only if the length fits.
bool GuideTalks::NameAcceptable(std::string_view trimmed) {
  const int units = NameUnits(trimmed);
  return units > 0 && units <= kNameLimit && IllegalWordDetection::DetectIllegalWords(trimmed).empty();
}

// Live check behind the yes button. The word check sets the button and the warning first and the
// length check may then override both, so a name failing on both counts ends with the length
// message.
void GuideTalks::CheckName(const std::string& text) {
  if (text.empty()) {
    m_checkNameyesButton->SetInteractable(false);
    return;
  }
  const std::string t = TrimName(text);
  engine::GameObject* warning = m_checkNameWarningText->gameObject();
  if (!IllegalWordDetection::DetectIllegalWords(t).empty()) {
    m_checkNameWarningText->SetText(std::string(kIllegalName));
    warning->SetActive(true);
    m_checkNameyesButton->SetInteractable(false);
  } else {
    warning->SetActive(false);
    m_checkNameyesButton->SetInteractable(true);
  }
  // A name of middle dots alone can pass the word check and enable the button above; its count of
  // 0 disables it again here.
  const int units = NameUnits(t);
  if (units > kNameLimit) {
    m_checkNameWarningText->SetText(LocalizationComponent::GS("[NickNameLimit]"));
    warning->SetActive(true);
    m_checkNameyesButton->SetInteractable(false);
  } else if (units == 0) {
    // Blanks and middle dots alone are no name.
    m_checkNameyesButton->SetInteractable(false);
  }
}

void GuideTalks::RollName() {
  UserNames::Instance().GetName();
  m_checkNamenameInputField->SetText(UserNames::Instance().GetCurrent());
}

// The side is stored in `right` before the talk starts, because a later tap reaches Skip without
// saying which bubble it came from.
void GuideTalks::ShowTalks(bool rightSide, int first, int last) {
  right = rightSide;
  Guide().ShowTalks1(SideText(), first, last, right ? RightBubble() : LeftBubble());
}

void GuideTalks::OnRecive_FirstLoad(WinData* data) {
  using G = ManagerPlayGuide;
  // A message without data or without a step is dropped and leaves `current` as it was.
  const GuideStep* step = data ? data->GetAs<GuideStep>("Step") : nullptr;
  if (!step) return;
  current = *step;
  switch (current) {
    case GuideStep::FirstLoad1: ShowTalks(true, G::FirstLoad1_Start, G::FirstLoad1_End); break;
    case GuideStep::SkipImg: SetShown(m_skipImageRectTransform, true); break;
    case GuideStep::FirstLoad2:
      // ShowTalks2 is called directly here, not through the ShowTalks helper, so the side has to
      // be set by hand.
      right = true;
      Guide().ShowTalks2(m_skip_righttalkText, G::FirstLoad2_Start, G::FirstLoad2_End, RightBubble());
      break;
    case GuideStep::FirstLoadLeave:
      SetShown(m_maskAnimator->transform(), true);
      Guide().ShowTalks_FirstLoadEnd();
      break;
    case GuideStep::SecondStepStart: ShowTalks(false, G::SecondStep_Start, G::SecondStep_Start_); break;
    case GuideStep::CheckName: SetShown(m_checkNameRectTransform, true); break;
    case GuideStep::ThirdStepStart: ShowTalks(false, G::ThirdStep_Start, G::ThirdStep_Start_); break;
    case GuideStep::BoyTalk: ShowTalks(false, G::BoyTalk_Start, G::BoyTalk_End); break;
    case GuideStep::SkillTree: ShowTalks(false, G::SecondStep_SkillTree, G::SecondStep_SkillTree_); break;
    case GuideStep::SkillIn: ShowTalks(false, G::SecondStep_SkillIn, G::SecondStep_SkillIn_); break;
    case GuideStep::EndGuide: ShowTalks(false, G::EndGuide_Start, G::EndGuide_End); break;
    default: break;
  }
}

// Both buttons are switched on at once, whichever side is speaking. Each is a child of its bubble,
// so the offer carries over when the talk changes sides.
void GuideTalks::OnRevice_Skip(WinData*) {
  SetShown(m_skip_rightbtnButton->transform(), true);
  SetShown(m_skip_leftbtnButton->transform(), true);
}

// Ending the talk now takes precedence over moving to the next line; when ManagerPlayGuide allows
// neither, the tap has no effect.
void GuideTalks::Skip() {
  if (Guide().SkipNow())
    Guide().EndNowTalks(SideText());
  else if (Guide().SkipToNext())
    Guide().SkipToNexts(SideText());
}

void GuideTalks::SkipImg() {
  if (!pictureShown() && current != GuideStep::SkipImg) return;
  SetShown(m_skipImageRectTransform, false);
  ShowTalks(true, ManagerPlayGuide::SkipImg_Start, ManagerPlayGuide::SkipImg_End);
}

void GuideTalks::ConfirmName() {
  if (!nameShown()) return;
  const std::string name = TrimName(m_checkNamenameInputField->text());
  // The name is tested again at the moment of saving, so an unfit one is refused here whatever
  // state the yes button is in.
  if (!NameAcceptable(name)) return;
  if (Save().HasPlayerData()) {
    // The name and the finished second step go out in one save, before InitMyInfo is sent, so a
    // receiver that reads the record finds the new name.
    Save().NickName(name);
    Save().SecondGuideEnd(true);
    Save().SaveData();
  }
  SetShown(m_checkNameRectTransform, false);
  ShowTalks(false, ManagerPlayGuide::ThirdStep_Start, ManagerPlayGuide::ThirdStep_Start_);
  ManagerUIMessages::Instance().SendMessage_InitMyInfo();
}

// The flags are saved before the hall is told to reset, so a reset that reads them sees the
// tutorial finished and the skill tree unlocked. SkipGuide comes before this window closes.
void GuideTalks::JumpGuide() {
  if (Save().HasPlayerData()) {
    Save().GuideEnd(true);
    Save().HasUnLockSkillTree(true);
    Save().SaveData();
  }
  ShowSkipConfirm(false);
  ManagerUIMessages::Instance().SendMessage_ResetHall();
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_MyInfoDetail, UIFormShowMode::AlwaysShow, UIRoot::Up());
  Guide().SkipGuide();
  CloseWindow();
  // Hide is called only if CloseWindow has left the object active.
  if (gameObject()->activeSelf()) Hide();
}
