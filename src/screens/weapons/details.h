// The weapon detail window: one rolled weapon in full (picture, quality frame, name, kind,
// rating, sale price, attributes, skills, flavour text) beside the equipped weapon of its kind,
// with the equip or unequip button and, for a pilot flying two wingmen, the switch between them.
#pragma once

#include <string>

#include "engine/core/templates.h"
#include "framework/ui/ui_form_base.h"
#include "screens/weapons/details_lists.h"

namespace engine {
class Animator;
}
struct FlightConfig;
struct WeaponConfig;

class Details : public UIFormBase {
  QO_COMPONENT(Details, "Details")
 public:
  // The key the equip action's delayed warehouse refresh runs under.
  static constexpr const char* kRoutineKey = "Detail";

  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  void OnRecive_WeaponDetail(WinData* data);
  void OnReceive_CloseDetails(WinData* data);
  void OnReceive_WeaponSkillPreInfo(WinData* data);
  // Resizes both panes to their lists and flavour text.
  void ContentChanged();
  // Refills the compare pane with `nowWeapon` (the chosen pane's arrows follow it).
  void ChangeWingman(Weapon* nowWeapon, Weapon* c_weapon, bool isWingman);

  // The sale price shown for a weapon price: floor(price x 0.6) in single precision.
  static int SalePrice(int price);
  // The scale of a weapon picture of that sprite width: 0.66 from 300 wide, else 1.
  static float PictureScale(float width) { return width >= 300 ? 0.66f : 1.0f; }

  engine::Image* m_ChooseImage = nullptr;
  engine::Image* m_BaseInfo_ChooseBorderImage = nullptr;
  engine::Text* m_BaseInfo_ChoosenickText = nullptr;
  engine::Text* m_BaseInfo_ChooseregionText = nullptr;
  engine::Text* m_ChoosePingFenTextText = nullptr;
  engine::Text* m_ChoosePriceTextText = nullptr;
  engine::Image* m_ChooseCantUseTipImage = nullptr;
  engine::Transform* m_Infos_ChooseMiracleInfoRectTransform = nullptr;
  engine::Image* m_ChooseBulletTipImage = nullptr;
  DetailsGroupDynamicContentChooseMainInfo_Choose* m_ChooseMainInfo_ChooseDetailsGroupDynamicContentChooseMainInfo_Choose = nullptr;
  DetailsGroupDynamicContentInfos_ChooseSecondInfo* m_Infos_ChooseSecondInfoDetailsGroupDynamicContentInfos_ChooseSecondInfo = nullptr;
  DetailsGroupDynamicContentInfos_ChooseBulletInfo* m_Infos_ChooseBulletInfoDetailsGroupDynamicContentInfos_ChooseBulletInfo = nullptr;

  engine::Image* m_NowImage = nullptr;
  engine::Image* m_BaseInfo_NowBorderImage = nullptr;
  engine::Text* m_BaseInfo_NownickText = nullptr;
  engine::Text* m_BaseInfo_NowregionText = nullptr;
  engine::Text* m_NowPingFenTextText = nullptr;
  engine::Text* m_NowPriceTextText = nullptr;
  engine::Transform* m_Infos_NowMiracleInfoRectTransform = nullptr;
  engine::Image* m_NowNBulletTipImage = nullptr;
  DetailsGroupDynamicContentNowMainInfo_Now* m_NowMainInfo_NowDetailsGroupDynamicContentNowMainInfo_Now = nullptr;
  DetailsGroupDynamicContentInfos_NowSecondInfo* m_Infos_NowSecondInfoDetailsGroupDynamicContentInfos_NowSecondInfo = nullptr;
  DetailsGroupDynamicContentInfos_NowBulletInfo* m_Infos_NowBulletInfoDetailsGroupDynamicContentInfos_NowBulletInfo = nullptr;

  engine::Button* m_StateChangeButton = nullptr;
  engine::Button* m_MakeInfoEquipBtnButton = nullptr;
  engine::Text* m_EquipBtnTextText = nullptr;
  engine::Button* m_CloseBtnButton = nullptr;
  engine::Button* m_BulletEffectButton = nullptr;

  // The weapon of the compare pane while the wingman switch is offered.
  Weapon* curr = nullptr;
  // The chosen weapon of the last fill, and whether its config is still loading.
  Weapon* shownWeapon() const { return weapon_; }
  bool waitingForConfig() const { return waiting_; }

 private:
  struct Pane {
    engine::Image* frame;
    engine::Image* card;
    engine::Text* nick;
    engine::Text* region;
    engine::Text* grade;
    engine::Text* price;
    engine::Transform* miracle;
  };
  Pane ChosenPane() const;
  Pane ComparePane() const;
  // The card of one pane (border, price, name, flavour, rating, icons, picture, kind); the
  // picture is reset to its native size unless `keepSize`.
  void FillCard(const Pane& pane, Weapon* weapon, const WeaponConfig& cfg, bool keepSize);
  // Fills the window from the fill's values; the configs are loaded.
  void Fill();
  void Switch();
  void Equip();
  void Close();

  engine::Animator* nowAnimator_ = nullptr;
  // Values of the last WEAPON_DETAIL.
  Weapon* weapon_ = nullptr;
  Weapon* nowWeapon_ = nullptr;
  bool showBtn_ = false, equip_ = false, fromShop_ = false, isSecWingman_ = false;
  float offset_ = 0;
  int currGrade_ = 0;
  bool waiting_ = false;
  int fill_ = 0;  // counts fills, so a late config load fills only the fill that asked for it
};
