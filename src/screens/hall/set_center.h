// The settings window, opened as a tip from the info bar or from the battle's pause mask: music,
// sound and vibration switches, the drag sensitivity and transparency sliders, confirm, cancel
// (which restores the values found at display) and the exit back to the opener or out of the run.
#pragma once

#include "engine/core/templates.h"
#include "engine/gfx/widgets.h"
#include "framework/ui/ui_form_base.h"

class SetCenter : public UIFormBase {
  QO_COMPONENT(SetCenter, "SetCenter")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  bool music = true, sound = true, vibrate = true;
  float sensitivity = 0, transpare = 0;
  bool isFromMyInfo = false;

  engine::Button* m_MusicSettingBtn_OnButton = nullptr;
  engine::Button* m_MusicSettingBtn_OffButton = nullptr;
  engine::Button* m_SoundSettingBtn_OnButton = nullptr;
  engine::Button* m_SoundSettingBtn_OffButton = nullptr;
  engine::Button* m_VibrateSettingBtn_OnButton = nullptr;
  engine::Button* m_VibrateSettingBtn_OffButton = nullptr;
  engine::Slider* m_SensitivitySettingSliderSlider = nullptr;
  engine::Slider* m_TranspareSettingSliderSlider = nullptr;
  engine::Text* m_SensitivitySettingFillAmountText = nullptr;
  engine::Text* m_TranspareSettingFillAmountText = nullptr;
  engine::Image* m_SensitivitySettingpointImage = nullptr;
  engine::Image* m_TranspareSettingpointImage = nullptr;
  engine::Button* m_BackBtn_ConfirmButton = nullptr;
  engine::Button* m_BackBtn_CancelButton = nullptr;
  engine::Button* m_BackBtn_ExitGameButton = nullptr;

  void OnReceive_SetCenter(WinData* data);

  // The texts of the two sliders for a slider value.
  static std::string SensitivityText(float v);
  static std::string TranspareText(float v);

 private:
  void ShowSwitches(bool musicOn, bool soundOn, bool vibrateOn);
  void Confirm();
  void Cancel();
  void Exit();
};
