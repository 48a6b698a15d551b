#include "app/tutorial_pilot.h"

#include "framework/ui/manager_windows.h"
#include "rules/manager_play_guide.h"
#include "data/save/save_data.h"
#include "engine/core/time.h"
#include "screens/hall/guide_talks.h"
#include "screens/hall/main_hall.h"
#include "screens/pilots/skill_state.h"
#include "screens/hall/small_panels.h"

namespace TutorialPilot {
namespace {

// Frames the pilot leaves an unlock animation to play before it taps again.
constexpr long long kUnlockWaitFrames = 600;

bool Showing(UIFormBase* form) { return form && form->IsShowing() && form->gameObject()->activeInHierarchy(); }

// The tour's last part: the hall marks its skill-tree button, which opens the trees on the
// tutorial's tree, whose first node is bought.
bool OpenAndBuyTheTutorialNode() {
  PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
  if (!save.HasPlayerData() || save.GuideEnd() || !save.HasUnLockSkillTree()) return false;
  ManagerWindows& windows = ManagerWindows::Instance();
  if (auto* trees = dynamic_cast<SkillState*>(windows.GetForm(UIFormTag::UIForm_SkillState)); Showing(trees)) {
    SkillStateTreePanel* tree = trees->VisibleTree();
    if (!tree || tree->Roots().empty()) return false;
    trees->ConfirmPurchase(tree->Roots().front());
    return true;
  }
  auto* hall = dynamic_cast<MainHall*>(windows.GetForm(UIFormTag::UIForm_MainHall));
  if (!Showing(hall) || !hall->m_SkillStateButton || windows.IsLoading(UIFormTag::UIForm_SkillState)) return false;
  if (!hall->m_SkillTree_GuideRectTransform || !hall->m_SkillTree_GuideRectTransform->gameObject()->activeInHierarchy())
    return false;
  // A system just unlocked plays its unlock animation on a tap first; the button works after.
  engine::Button* unlock = hall->m_SkillStateButtonButton;
  // (one tap: a second one would start the animation again).
  static long long unlockTapped = -1;
  const long long frame = engine::Time::frameCount();
  if (unlock && unlock->gameObject()->activeInHierarchy() && unlock->IsInteractable()) {
    if (unlockTapped >= 0 && frame - unlockTapped < kUnlockWaitFrames) return false;
    unlockTapped = frame;
    unlock->Press();
    return true;
  }
  if (!hall->m_SkillStateButton->isActiveAndEnabled()) return false;
  hall->m_SkillStateButton->Press();
  return true;
}

}  // namespace

bool Step() {
  // The banner of a system the tour unlocked is read and closed.
  if (auto* banner = dynamic_cast<SystemOpen*>(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_OpenSystem));
      banner && banner->IsShowing() && banner->gameObject()->activeInHierarchy()) {
    if (!banner->m_BGCloseButton) return false;
    banner->m_BGCloseButton->Press();
    return true;
  }
  auto* form = dynamic_cast<GuideTalks*>(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_GuideTalks));
  engine::Transform* bubble = ManagerPlayGuide::Instance().Root();
  const bool talking = form && form->gameObject()->activeInHierarchy() &&
                       (form->pictureShown() || form->nameShown() || (bubble && bubble->gameObject()->activeInHierarchy()));
  if (!talking) return OpenAndBuyTheTutorialNode();
  if (form->pictureShown()) {
    form->SkipImg();
    return true;
  }
  if (form->nameShown()) {
    form->ConfirmName();
    return true;
  }
  if (!ManagerPlayGuide::Instance().SkipToNext()) return false;
  form->Skip();
  return true;
}

}  // namespace TutorialPilot
