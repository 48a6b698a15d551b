// The achievement banner: the cup and name of an achievement just completed, shown in Tip mode
// in the hall or in battle. Its show animation's event hands the banner queue on: the next
// waiting achievement gets its banner, or the banner hides. A banner hidden or released before
// its event comes hands the queue on all the same (once), so later banners never stall.
#pragma once

#include "engine/core/templates.h"
#include "framework/ui/ui_form_base.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

class AchievementTip : public UIFormBase {
  QO_COMPONENT(AchievementTip, "AchievementTip")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  engine::Image* m_ImageImage = nullptr;
  engine::Text* m_TextText = nullptr;

  void OnReceive_AchievementTip(WinData* data);
  // The show animation's event.
  void AchievementTipEvent();
  // A banner is on screen whose hand-off has not happened yet.
  bool handOffPending() const { return pending_; }

  // Registers the animation event (the screens' component registration calls it).
  static void RegisterEvents();

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The banner left before its event: the queue goes on a frame later, outside the window
  // manager's hide or release that took the banner away.
  void HandOffLater();

  bool pending_ = false;
};
