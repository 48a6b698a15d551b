// The attribute panel: the player flight's current health and shield, combat ratings, the
// attack of each weapon slot with its element, the element bonuses and resistances (each with
// an explanation tooltip) and the pilot's active and passive skill.
#pragma once

#include <array>
#include <string>

#include "data/config/config_enums.h"
#include "engine/core/templates.h"
#include "framework/ui/ui_form_base.h"

// Used here through pointers alone, so the full definition is needed just in the implementation.
class Weapon;

// The form stores widget pointers and no game data: each redraw reads the flight, the equipment
// and the pilot again. BindFields has to run before InitUI and ResetUI, because both use the
// pointers, which are null until then.
class InfoDetails : public UIFormBase {
  QO_COMPONENT(InfoDetails, "InfoDetails")
 public:
  // One tooltip: the attribute that supplies its title, the index of its explanation, and the
  // position and height passed on to the tooltip window. The height is cut to a whole number when
  // sent.
  struct ElementTip {
    AttributeType attribute;
    int desc;  // index into GameConstData::descs
    float x, y, height;
  };
  // The tooltips of the fire, ice and thunder bonus and resistance buttons.
  static const std::array<ElementTip, 6>& ElementTips();

  // Sets the widget pointers below.
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  // Redraws every section from current data and may be called repeatedly.
  void ResetUI() override;

  // Both handlers expect a float under "Percent", as a fraction of the total; a message without it
  // is ignored.
  void OnReceive_HealthUI(WinData* data);
  void OnReceive_ShieldUI(WinData* data);
  // Also sends the mask message first if the game is paused.
  void Close();

  engine::Button* m_CloseBtnButton = nullptr;
  engine::Image* m_Life_SliderSliderImage = nullptr;
  engine::Text* m_Life_SliderHealthPercText = nullptr;
  engine::Image* m_Shield_SliderSliderImage = nullptr;
  engine::Text* m_Shield_SliderShieldPercText = nullptr;
  engine::Text* m_PhysicalPenetrationValueText = nullptr;
  engine::Image* m_PhysicalPenetrationSliderImage = nullptr;
  engine::Text* m_CriticalValueText = nullptr;
  engine::Image* m_CriticalSliderImage = nullptr;
  engine::Text* m_DodgeValueText = nullptr;
  engine::Image* m_DodgeSliderImage = nullptr;
  engine::Text* m_DamageDeepenedValueText = nullptr;
  engine::Image* m_DamageDeepenedSliderImage = nullptr;
  engine::Text* m_ReduceInjuryValueText = nullptr;
  engine::Image* m_ReduceInjurySliderImage = nullptr;
  engine::Text* m_ViolenceValueText = nullptr;
  engine::Image* m_ViolenceSliderImage = nullptr;
  engine::Text* m_MainMainWPText = nullptr;
  engine::Image* m_MainElementImage = nullptr;
  engine::Text* m_ViceViceWPText = nullptr;
  engine::Image* m_ViceSecWingmanImage = nullptr;
  engine::Image* m_ViceViceWeponImage = nullptr;
  engine::Image* m_ViceElementImage = nullptr;
  engine::Text* m_WingManWinManWPText = nullptr;
  engine::Image* m_WingManElementImage = nullptr;
  engine::Button* m_ElementFireUpButton = nullptr;
  engine::Button* m_ElementFireToleranceButton = nullptr;
  engine::Button* m_ElementIceUpButton = nullptr;
  engine::Button* m_ElementIceToleranceButton = nullptr;
  engine::Button* m_ElementThunderUpButton = nullptr;
  engine::Button* m_ElementThunderToleranceButton = nullptr;
  engine::Text* m_FireUpTextText = nullptr;
  engine::Text* m_IceUpTextText = nullptr;
  engine::Text* m_ThunderUpTextText = nullptr;
  engine::Text* m_FireToleranceTextText = nullptr;
  engine::Text* m_IceToleranceTextText = nullptr;
  engine::Text* m_ThunderToleranceTextText = nullptr;
  engine::Text* m_ActivenameText = nullptr;
  engine::Text* m_ActiveDescText = nullptr;
  engine::Image* m_ActiveIconImage = nullptr;
  engine::Text* m_PassivenameText = nullptr;
  engine::Text* m_PassiveDescText = nullptr;
  engine::Image* m_PassiveIconImage = nullptr;

 private:
  // Despite the name it returns nothing: it writes the combat ratings into their texts and bars.
  void GetPlayerFlightInfo();
  void ShowPlayerInfo();
  void ShowDriverSkill();
  // True selects the layout for a pilot who takes a second wingman instead of a second weapon.
  void ChangePos(bool isSec);
  // Accepts a null weapon, which hides the image, and a null image, which does nothing.
  static void CheckWeaponElement(const Weapon* weapon, engine::Image* img);
  void OpenElementTip(const ElementTip& tip);
};
