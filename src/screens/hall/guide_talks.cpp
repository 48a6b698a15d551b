#include "screens/hall/guide_talks.h"

#include "data/save/save_data.h"
#include "framework/account/user_names.h"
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
bool Shown(engine::Transform* t) { return t && t->gameObject()->activeSelf(); }
}  // namespace

void GuideTalks::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_skip_rightButton, "skip_right");
  QO_BIND(b, m_skip_righttalkText, "skip_right/talk");
  QO_BIND(b, m_skip_leftButton, "skip_left");
  QO_BIND(b, m_skip_lefttalkText, "skip_left/talk");
  QO_BIND(b, m_skipImageRectTransform, "skipImage");
  QO_BIND(b, m_BGButtonButton, "skipImage/BGButton");
  QO_BIND(b, m_skipJumpButton, "skipJump");
  QO_BIND(b, m_checkNameRectTransform, "checkName");
  QO_BIND(b, m_checkNamenameText, "checkName/name");
  QO_BIND(b, m_checkNameyesButton, "checkName/yes");
}

engine::Transform* GuideTalks::RightBubble() const { return m_skip_rightButton->transform(); }
engine::Transform* GuideTalks::LeftBubble() const { return m_skip_leftButton->transform(); }

void GuideTalks::InitUI() {
  RegisterButton(m_skip_rightButton, [this] { Skip(); });
  RegisterButton(m_skip_leftButton, [this] { Skip(); });
  RegisterButton(m_BGButtonButton, [this] { SkipImg(); });
  RegisterButton(m_skipJumpButton, [this] { JumpGuide(); });
  RegisterButton(m_checkNameyesButton, [this] { ConfirmName(); });
  RegisterMessage(UIMessageTag::GuideTalks, &GuideTalks::OnRecive_FirstLoad);
  RegisterMessage(UIMessageTag::SHOW_SKIP, &GuideTalks::OnRevice_Skip);
  SetShown(m_skipImageRectTransform, false);
  SetShown(m_checkNameRectTransform, false);
  SetShown(m_skipJumpButton->transform(), false);
}

void GuideTalks::ResetUI() {
  SetShown(RightBubble(), false);
  SetShown(LeftBubble(), false);
}

bool GuideTalks::pictureShown() const { return Shown(m_skipImageRectTransform); }
bool GuideTalks::nameShown() const { return Shown(m_checkNameRectTransform); }
bool GuideTalks::skipOffered() const { return Shown(m_skipJumpButton->transform()); }

void GuideTalks::ShowTalks(bool rightSide, int first, int last) {
  right = rightSide;
  Guide().ShowTalks1(SideText(), first, last, right ? RightBubble() : LeftBubble());
}

void GuideTalks::OnRecive_FirstLoad(WinData* data) {
  using G = ManagerPlayGuide;
  const GuideStep* step = data ? data->GetAs<GuideStep>("Step") : nullptr;
  if (!step) return;
  current = *step;
  switch (current) {
    case GuideStep::FirstLoad1: ShowTalks(true, G::FirstLoad1_Start, G::FirstLoad1_End); break;
    case GuideStep::SkipImg: SetShown(m_skipImageRectTransform, true); break;
    case GuideStep::FirstLoad2:
      right = true;
      Guide().ShowTalks2(m_skip_righttalkText, G::FirstLoad2_Start, G::FirstLoad2_End, RightBubble());
      break;
    case GuideStep::FirstLoadLeave: Guide().ShowTalks_FirstLoadEnd(); break;
    case GuideStep::SecondStepStart: ShowTalks(false, G::SecondStep_Start, G::SecondStep_Start_); break;
    case GuideStep::CheckName:
      m_checkNamenameText->SetText(UserNames::Instance().GetCurrent());
      SetShown(m_checkNameRectTransform, true);
      break;
    case GuideStep::ThirdStepStart: ShowTalks(false, G::ThirdStep_Start, G::ThirdStep_Start_); break;
    case GuideStep::BoyTalk: ShowTalks(false, G::BoyTalk_Start, G::BoyTalk_End); break;
    case GuideStep::SkillTree: ShowTalks(false, G::SecondStep_SkillTree, G::SecondStep_SkillTree_); break;
    case GuideStep::SkillIn: ShowTalks(false, G::SecondStep_SkillIn, G::SecondStep_SkillIn_); break;
    case GuideStep::EndGuide: ShowTalks(false, G::EndGuide_Start, G::EndGuide_End); break;
    default: break;
  }
}

void GuideTalks::OnRevice_Skip(WinData*) { SetShown(m_skipJumpButton->transform(), true); }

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
  const std::string name = m_checkNamenameText->text();
  if (name.empty()) return;
  if (Save().HasPlayerData()) {
    Save().NickName(name);
    Save().SecondGuideEnd(true);
    Save().SaveData();
  }
  SetShown(m_checkNameRectTransform, false);
  ShowTalks(false, ManagerPlayGuide::ThirdStep_Start, ManagerPlayGuide::ThirdStep_Start_);
  ManagerUIMessages::Instance().SendMessage_InitMyInfo();
}

void GuideTalks::JumpGuide() {
  if (Save().HasPlayerData()) {
    Save().GuideEnd(true);
    Save().HasUnLockSkillTree(true);
    Save().SaveData();
  }
  SetShown(m_skipJumpButton->transform(), false);
  ManagerUIMessages::Instance().SendMessage_ResetHall();
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_MyInfoDetail, UIFormShowMode::AlwaysShow, UIRoot::Up());
  Guide().SkipGuide();
  CloseWindow();
  if (gameObject()->activeSelf()) Hide();
}
