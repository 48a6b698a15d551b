// The tutorial talk window in its plain form: the two speech bubbles the tutorial controller
// types into, the tutorial picture, the offer to skip the whole tutorial and the name the hall
// tour asks for (the offered random name, confirmed as it is). It answers each GuideTalks step
// with the bubble and the talks of that step and forwards the player's taps to the controller.
#pragma once

#include "engine/core/templates.h"
#include "framework/ui/ui_form_base.h"
#include "messages/guide_step.h"

class GuideTalks : public UIFormBase {
  QO_COMPONENT(GuideTalks, "GuideTalks")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  engine::Button* m_skip_rightButton = nullptr;
  engine::Text* m_skip_righttalkText = nullptr;
  engine::Button* m_skip_leftButton = nullptr;
  engine::Text* m_skip_lefttalkText = nullptr;
  engine::Transform* m_skipImageRectTransform = nullptr;
  engine::Button* m_BGButtonButton = nullptr;
  engine::Button* m_skipJumpButton = nullptr;
  engine::Transform* m_checkNameRectTransform = nullptr;
  engine::Text* m_checkNamenameText = nullptr;
  engine::Button* m_checkNameyesButton = nullptr;

  void OnRecive_FirstLoad(WinData* data);
  void OnRevice_Skip(WinData* data);
  // A tap on the bubble of the current side.
  void Skip();
  // A tap on the tutorial picture.
  void SkipImg();
  // Confirms the offered name.
  void ConfirmName();
  // Skips the whole tutorial.
  void JumpGuide();

  GuideStep currentStep() const { return current; }
  bool pictureShown() const;
  bool nameShown() const;
  bool skipOffered() const;

 private:
  engine::Text* SideText() const { return right ? m_skip_righttalkText : m_skip_lefttalkText; }
  engine::Transform* RightBubble() const;
  engine::Transform* LeftBubble() const;
  // Types talks first ... last into the bubble of that side.
  void ShowTalks(bool rightSide, int first, int last);

  GuideStep current = GuideStep::None;
  bool right = true;
};
