// The map-passed screen of the first completed passes of the normal course: the pass's banner
// and three texts; its exit raises the run's experience once and leads on to the normal
// results.
#pragma once

#include "engine/core/templates.h"
#include "framework/ui/ui_form_base.h"

class Win : public UIFormBase {
  QO_COMPONENT(Win, "Win")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  engine::Image* m_BGGame2Image = nullptr;
  engine::Text* m_GamePassedTextText = nullptr;
  engine::Text* m_NewPlaceTextText = nullptr;
  engine::Text* m_NewEnemiesTextText = nullptr;
  engine::Button* m_ExitButton = nullptr;

  void Exit();
  bool exited() const { return exited_; }

 private:
  bool exited_ = false;
};
