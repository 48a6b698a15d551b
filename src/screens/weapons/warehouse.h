// The weapon bag outside battle: the five equipment slots with the rating total, the figures
// of the player's flight, a live preview of the aircraft and the list of owned weapons that are
// not equipped, with a sort. Taps open the weapon detail window, which equips or unequips.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "framework/ui/ui_form_base.h"

class Weapon;
class LocalizedText;

class WarehouseGroupBaseEquips : public UIFormGroupBase {
  QO_COMPONENT(WarehouseGroupBaseEquips, "WarehouseGroupBaseEquips")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;

  void OnReceive_EquipWeapon(WinData* data);
  void OnReceive_WeaponChoosed(WinData* data);
  void OnReceive_DetailChange(WinData* data);
  void OnReceive_WeaponGradeUpdate(WinData* data);
  // Highlights (or un-highlights) a slot: the chosen frame shown, the slot 40 lower.
  void ChooesedEffect(engine::Transform* item, bool choose);
  // Turns off the panel's animators and shows its images opaque at native size.
  void AnimDefault();

  // The slot's weapon now (slot 2: the second wingman when one is equipped, else the second weapon).
  static Weapon* SlotWeapon(int slot);
  engine::Transform* Slot(int slot) const;

  engine::Transform* m_Equips1RectTransform = nullptr;
  engine::Transform* m_Equips2RectTransform = nullptr;
  engine::Transform* m_Equips3RectTransform = nullptr;
  engine::Transform* m_Equips4RectTransform = nullptr;
  engine::Transform* m_Equips5RectTransform = nullptr;
  engine::Text* m_EquipsGradeText = nullptr;
  engine::Vector3 vicePos{}, wingmanPos{};
  engine::Transform* lastChooseItem = nullptr;

 private:
  void SlotTap(int slot);
  void FillSlot(int slot, Weapon* weapon, bool ownTypeIcon);
  void ChangePos();
  void SetGrade();
};

class WarehouseGroupBaseAttackValue : public UIFormGroupBase {
  QO_COMPONENT(WarehouseGroupBaseAttackValue, "WarehouseGroupBaseAttackValue")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;
  void ShowPlayerInfo();

  engine::Text* m_MainMainWPText = nullptr;
  engine::Text* m_ViceViceWPText = nullptr;
  engine::Text* m_WingManWinManWPText = nullptr;
  engine::Text* m_ViceTextText = nullptr;
  engine::Text* m_WingManTextText = nullptr;
  engine::Text* m_HealthHealthPercText = nullptr;
  engine::Text* m_ShieldShieldPercText = nullptr;
  engine::Image* m_SliderFill_HImage = nullptr;
  engine::Image* m_SliderFill_SImage = nullptr;
  engine::Button* m_AttackValueButtonButton = nullptr;
  float secPos = 0, wingmanPos = 0;

 private:
  void ChangePos(bool isSec);
};

class WarehouseGroupDynamicContentWeapons : public UIFormGroupDynamicContent {
  QO_COMPONENT(WarehouseGroupDynamicContentWeapons, "WarehouseGroupDynamicContentWeapons")
 public:
  static constexpr int kColumns = 4;
  static constexpr float kCell = 220;

  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;
  engine::Routine ShowLayout() override;
  // Sorts the bag by quality (highest first), then by weapon id, keeping the order of equals.
  void OrderWeapon();
  void ChooseEffect(engine::Transform* item, bool choose);

  engine::Button* m_WeaponsCloseButton = nullptr;
  engine::Button* m_ButtonsOrderButton = nullptr;
  engine::Transform* m_ViewportContentRectTransform = nullptr;
  engine::Transform* m_ContentItemRectTransform = nullptr;
  // "No weapons yet": shown while the bag is empty.
  engine::Transform* m_ViewportEmptyRectTransform = nullptr;
  engine::Transform* lastChoose = nullptr;
  engine::Vector3 upPos{0, 40, 0};

 private:
  void FillItem(engine::Transform* item, Weapon* weapon);
  void ItemTap(engine::Transform* item, Weapon* weapon);
};

class Warehouse : public UIFormBase {
  QO_COMPONENT(Warehouse, "Warehouse")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  void OnRecive_RemainGold(WinData*) {}
  void OnRecive_EquipWeapon(WinData* data);
  void OnRecive_WarehouseReflash(WinData* data);
  void OnReceive_DetailChange(WinData* data);
  void OnReceive_WeaponChoosed(WinData* data);
  void OnReceive_WeaponGradeUpdate(WinData* data);

  WarehouseGroupDynamicContentWeapons* m_WeaponsWarehouseGroupDynamicContentWeapons = nullptr;
  WarehouseGroupBaseEquips* m_EquipsWarehouseGroupBaseEquips = nullptr;
  WarehouseGroupBaseAttackValue* m_AttackValueWarehouseGroupBaseAttackValue = nullptr;
  engine::RawImage* m_RawImageRawImage = nullptr;
  engine::Button* m_RawImageButton = nullptr;
  LocalizedText* m_RawImageTextLocalizedText = nullptr;
};
