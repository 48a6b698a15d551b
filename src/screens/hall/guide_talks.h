// The tutorial talk window: the two speech bubbles the tutorial controller types into, the
// tutorial picture, the offer to skip the whole tutorial and the nickname entry of the hall
// tour. It answers each GuideTalks step with the bubble and the talks of that step and forwards
// the player's taps to the controller.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/templates.h"
#include "engine/gfx/animator.h"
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
  engine::Button* m_skip_rightbtnButton = nullptr;
  engine::Button* m_skip_leftbtnButton = nullptr;
  engine::Transform* m_skipRectTransform = nullptr;
  engine::Button* m_skipKeepButton = nullptr;
  engine::Button* m_skipJumpButton = nullptr;
  engine::Transform* m_skipImageRectTransform = nullptr;
  engine::Button* m_BGButtonButton = nullptr;
  engine::Animator* m_maskAnimator = nullptr;
  engine::Transform* m_checkNameRectTransform = nullptr;
  engine::InputField* m_checkNamenameInputField = nullptr;
  engine::Text* m_checkNameWarningText = nullptr;
  engine::Button* m_checkNameyesButton = nullptr;
  engine::Button* m_checkNamenoButton = nullptr;
  engine::Button* m_checkNamerollButton = nullptr;

  // The warning of a name holding a banned word.
  static constexpr std::string_view kIllegalName = "姓名不能包含非法字符";
  // Letters a name may have besides blanks and middle dots.
  static constexpr int kNameLimit = 7;

  void OnRecive_FirstLoad(WinData* data);
  void OnRevice_Skip(WinData* data);
  // A tap on the bubble of the current side.
  void Skip();
  // A tap on the tutorial picture.
  void SkipImg();
  // Checks the entered name: the yes button reacts only for an acceptable one.
  void CheckName(const std::string& text);
  // Confirms the entered name (trimmed).
  void ConfirmName();
  // Draws another random name.
  void RollName();
  // Skips the whole tutorial.
  void JumpGuide();

  GuideStep currentStep() const { return current; }
  bool pictureShown() const;
  bool nameShown() const;
  bool skipOffered() const;
  bool skipConfirmShown() const;
  // The name as it would be stored: blanks trimmed at both ends.
  static std::string TrimName(std::string_view text);
  // Whether a trimmed name may be stored: not empty, at most kNameLimit units besides blanks
  // and middle dots, at least one of them, no banned word.
  static bool NameAcceptable(std::string_view trimmed);

 private:
  engine::Text* SideText() const { return right ? m_skip_righttalkText : m_skip_lefttalkText; }
  engine::Transform* RightBubble() const;
  engine::Transform* LeftBubble() const;
  // Types talks first ... last into the bubble of that side.
  void ShowTalks(bool rightSide, int first, int last);

  void ShowSkipConfirm(bool shown);

  GuideStep current = GuideStep::None;
  bool right = true;
};
