#include "app/tutorial_pilot.h"

#include "framework/ui/manager_windows.h"
#include "rules/manager_play_guide.h"
#include "screens/hall/guide_talks.h"

namespace TutorialPilot {

bool Step() {
  auto* form = dynamic_cast<GuideTalks*>(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_GuideTalks));
  if (!form || !form->gameObject()->activeInHierarchy()) return false;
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
