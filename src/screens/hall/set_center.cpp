/*
 * Runs the settings window, where every change takes effect in ManagerSetting at once. ResetUI
 * therefore takes a snapshot of the five values on opening; Confirm and Exit leave the changes in
 * place, and Cancel writes the snapshot back. The SET_CENTER message tells whether the window was
 * opened from the info bar, which decides the label of the exit button, what that button does, and
 * whether Confirm and Cancel send the ReturnMask message.
 */
#include "screens/hall/set_center.h"

#include "battle/combat/flight_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/save/save_data.h"
#include "framework/audio/manager_setting.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"
#include "framework/localization/localization_component.h"
#include "messages/manager_ui_messages.h"
#include "screens/hall/hall_widgets.h"

using HallWidgets::SetShown;

namespace {
PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }
ManagerSetting& Settings() { return ManagerSetting::Instance(); }
}  // namespace

void SetCenter::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_MusicSettingBtn_OnButton, "MusicSetting/Btn_On");
  QO_BIND(b, m_MusicSettingBtn_OffButton, "MusicSetting/Btn_Off");
  QO_BIND(b, m_SoundSettingBtn_OnButton, "SoundSetting/Btn_On");
  QO_BIND(b, m_SoundSettingBtn_OffButton, "SoundSetting/Btn_Off");
  QO_BIND(b, m_VibrateSettingBtn_OnButton, "VibrateSetting/Btn_On");
  QO_BIND(b, m_VibrateSettingBtn_OffButton, "VibrateSetting/Btn_Off");
  QO_BIND(b, m_SensitivitySettingSliderSlider, "SensitivitySetting/Slider");
  QO_BIND(b, m_TranspareSettingSliderSlider, "TranspareSetting/Slider");
  QO_BIND(b, m_SensitivitySettingFillAmountText, "SensitivitySetting/FillAmount");
  QO_BIND(b, m_TranspareSettingFillAmountText, "TranspareSetting/FillAmount");
  QO_BIND(b, m_SensitivitySettingpointImage, "SensitivitySetting/point");
  QO_BIND(b, m_TranspareSettingpointImage, "TranspareSetting/point");
  QO_BIND(b, m_BackBtn_ConfirmButton, "Back/Btn_Confirm");
  QO_BIND(b, m_BackBtn_CancelButton, "Back/Btn_Cancel");
  QO_BIND(b, m_BackBtn_ExitGameButton, "Back/Btn_ExitGame");
}

// Maps the slider value to the shown factor: 0 gives 0.5, 0.5 gives 1.5 and 1 gives 2.5. Only the
// label uses this mapping; the setting stores the raw slider value.
std::string SetCenter::SensitivityText(float v) {
  return RuntimeUtilities::Text::Format("{0:F}", Utility::Math::GetFloatTwo(2 * v + 0.5f));
}

std::string SetCenter::TranspareText(float v) {
  return RuntimeUtilities::Text::Format("{0:F}", Utility::Math::GetFloatTwo(v));
}

void SetCenter::InitUI() {
  // One row for each setting: its two buttons and the setter they share, so the three pairs are
  // wired by the same loop.
  struct Switch {
    engine::Button* on;
    engine::Button* off;
    void (ManagerSetting::*set)(bool);
  };
  const Switch switches[] = {
      {m_MusicSettingBtn_OnButton, m_MusicSettingBtn_OffButton, &ManagerSetting::SetMusicSetting},
      {m_SoundSettingBtn_OnButton, m_SoundSettingBtn_OffButton, &ManagerSetting::SetSoundSetting},
      {m_VibrateSettingBtn_OnButton, m_VibrateSettingBtn_OffButton, &ManagerSetting::SetVibrateSetting},
  };
  for (const Switch& s : switches) {
    // The visible button stands for the current state, so tapping "off" turns the setting on and
    // swaps the pair. The row is captured by value because the table is gone once InitUI returns.
    RegisterButton(s.off, [s] {
      (Settings().*s.set)(true);
      SetShown(s.off, false);
      SetShown(s.on, true);
    });
    RegisterButton(s.on, [s] {
      (Settings().*s.set)(false);
      SetShown(s.on, false);
      SetShown(s.off, true);
    });
  }
  // Applies the value while the slider is being dragged, so the effect can be felt before
  // confirming.
  m_SensitivitySettingSliderSlider->onValueChanged.AddListener([this](float v) {
    Settings().SetControllerSense(v);
    SetTextLabel(m_SensitivitySettingFillAmountText, SensitivityText(v));
  });
  m_TranspareSettingSliderSlider->onValueChanged.AddListener([this](float v) {
    Settings().SetTranspareValue(v);
    SetTextLabel(m_TranspareSettingFillAmountText, TranspareText(v));
  });
  RegisterButton(m_BackBtn_ConfirmButton, [this] { Confirm(); });
  RegisterButton(m_BackBtn_CancelButton, [this] { Cancel(); });
  RegisterButton(m_BackBtn_ExitGameButton, [this] { Exit(); });
  RegisterMessage(UIMessageTag::SET_CENTER, &SetCenter::OnReceive_SetCenter);
}

// Shows exactly one button of each pair. It touches the widgets only, not the settings.
void SetCenter::ShowSwitches(bool musicOn, bool soundOn, bool vibrateOn) {
  SetShown(m_MusicSettingBtn_OnButton, musicOn);
  SetShown(m_MusicSettingBtn_OffButton, !musicOn);
  SetShown(m_SoundSettingBtn_OnButton, soundOn);
  SetShown(m_SoundSettingBtn_OffButton, !soundOn);
  SetShown(m_VibrateSettingBtn_OnButton, vibrateOn);
  SetShown(m_VibrateSettingBtn_OffButton, !vibrateOn);
}

// Has to run before the player can change anything, since the values read here are the ones Cancel
// goes back to.
void SetCenter::ResetUI() {
  ManagerSetting& settings = Settings();
  music = settings.MusicSettingState();
  sound = settings.SoundSettingState();
  vibrate = settings.VibrateSettingState();
  ShowSwitches(music, sound, vibrate);
  // Set without notifying, or the listener would write the value straight back to the settings.
  m_SensitivitySettingSliderSlider->SetValueWithoutNotify(settings.ControllerSenseState());
  // Read back from the slider rather than from the settings, so the snapshot is the value the
  // slider actually holds.
  sensitivity = m_SensitivitySettingSliderSlider->value();
  SetTextLabel(m_SensitivitySettingFillAmountText, SensitivityText(sensitivity));
  m_TranspareSettingSliderSlider->SetValueWithoutNotify(settings.TranspareValueState());
  transpare = m_TranspareSettingSliderSlider->value();
  SetTextLabel(m_TranspareSettingFillAmountText, TranspareText(transpare));
  // Leaving is possible only once the guide is finished.
  m_BackBtn_ExitGameButton->SetInteractable(Save().GuideEnd());
  // The two points mark the sliders until the window has been opened once.
  const bool firstTime = !Save().SetCenterPoint();
  SetShown(m_SensitivitySettingpointImage, firstTime);
  SetShown(m_TranspareSettingpointImage, firstTime);
  // The flag is saved on this first opening, not on confirming. Without player data nothing is
  // stored, and the points show again next time.
  if (firstTime && Save().HasPlayerData()) {
    Save().SetCenterPoint(true);
    Save().SaveData();
  }
}

void SetCenter::OnReceive_SetCenter(WinData* data) {
  const bool* fromMyInfo = HallWidgets::Payload<bool>(data, "SetCenter", "SET_CENTER", "MyInfo");
  // Without the entry, the origin and the label stay as they were.
  if (!fromMyInfo) return;
  isFromMyInfo = *fromMyInfo;
  if (engine::GameObject* label = HallWidgets::Child(m_BackBtn_ExitGameButton, "Text"))
    if (auto* text = label->GetComponent<engine::Text>())
      text->SetText(LocalizationComponent::GS(isFromMyInfo ? "[BackLast]" : "[BackHall]"));
}

// There is nothing to store here, as the listeners have already applied each change.
void SetCenter::Confirm() {
  if (!isFromMyInfo) ManagerUIMessages::Instance().SendMessage_ReturnMask();
  Hide();
}

void SetCenter::Cancel() {
  if (!isFromMyInfo) ManagerUIMessages::Instance().SendMessage_ReturnMask();
  ManagerSetting& settings = Settings();
  settings.SetMusicSetting(music);
  settings.SetSoundSetting(sound);
  settings.SetVibrateSetting(vibrate);
  settings.SetControllerSense(sensitivity);
  settings.SetTranspareValue(transpare);
  // The setters don't move the widgets, and the sliders are set without notifying, so the buttons,
  // sliders and labels are each restored by hand.
  ShowSwitches(music, sound, vibrate);
  m_SensitivitySettingSliderSlider->SetValueWithoutNotify(sensitivity);
  m_TranspareSettingSliderSlider->SetValueWithoutNotify(transpare);
  SetTextLabel(m_SensitivitySettingFillAmountText, SensitivityText(sensitivity));
  SetTextLabel(m_TranspareSettingFillAmountText, TranspareText(transpare));
  Hide();
}

// Opened from the info bar, this only sends the message to go back. Otherwise it ends the run
// through the player's death, and then hides the window in either case.
void SetCenter::Exit() {
  if (isFromMyInfo) {
    ManagerUIMessages::Instance().SendMessage_SetBack();
  } else {
    GameEntity* me = ManagerFlights::Instance().GetMySelf();
    // Each link may be absent: the player's entity, its flight data or the flight itself. Any gap
    // gives null, and the run isn't ended.
    FlightData* flight = me && me->hasFlightEntityData() ? me->flightEntityData().flight : nullptr;
    GameManager* manager = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    // With no HP left the player is already dead, so a second death isn't started.
    if (flight && flight->m_currentHP > 0 && manager) {
      if (GameData* game = GameEntityHelper::Instance().GetGameData()) game->MonsterKilledId = 0;
      // Stops what already runs in this group first, so the new death routine is the only one in
      // it.
      RuntimeUtilities::Coroutine::StopAll("GameSettle");
      RuntimeUtilities::Coroutine::Run("GameSettle", manager->PlayerDeath(false, true));
    }
  }
  Hide();
}
