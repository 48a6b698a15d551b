// The buy confirmation: one purchase paid in gold or cat food, of a hall-shop prop, a war-supply
// weapon or a pilot skin. Its openers open it as a popup and fill it with CONFIRM_BUY; the buy
// button pays, grants and saves, the cancel button hides it. A prop of the shop's fixed slots
// offers a quantity, raised by a + button that repeats while held.
#pragma once

#include <cstdint>

#include "data/config/config_enums.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "framework/ui/quantity_hold.h"
#include "framework/ui/ui_form_base.h"

class Weapon;
struct DriverConfig;
struct OutGamePropConfig;
struct SkinInfo;
struct WeaponConfig;

class ConfirmBuy : public UIFormBase {
  QO_COMPONENT(ConfirmBuy, "ConfirmBuy")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  void OnReceive_Confirm(WinData* data);
  void GoBuyProp(const OutGamePropConfig* prop, std::int32_t index, std::int32_t price);
  void GoBuyWeapon(Weapon* weapon, MoneyType type, std::int32_t price);
  void GoBuySkin(const SkinInfo* skin, MoneyType mt, const DriverConfig* driver);

  void HideSelectNumChangeBtn(bool open);
  void SetIcon(MoneyType type);
  void SetPriceText(MoneyType type, std::int32_t price);
  void ShowBorder(bool isWeapon, const WeaponConfig* cfg);

  // The chosen quantity; while a prop is confirmed a change refreshes the quantity display.
  void SelectNum(std::int32_t value);
  // Units of the confirmed day-limited prop still buyable today.
  std::int32_t RestNum() const;
  void OnSelectNumChanged(bool add);
  void ClickTriggerAdd();
  void UpTriggerAdd();
  void ClickTriggerMinus();
  void UpTriggerMinus();
  // What the prop purchase of `units` costs: floor(origPrice × units).
  static std::int32_t Charge(const OutGamePropConfig* prop, std::int32_t units);

  engine::Image* m_ConfirmPicImage = nullptr;
  engine::Text* m_ConfirmNameText = nullptr;
  engine::Button* m_ConfirmBuyButton = nullptr;
  engine::Button* m_ConfirmCancelButton = nullptr;
  engine::Text* m_PicNumText = nullptr;
  engine::Image* m_ConfirmW_BorderImage = nullptr;
  engine::Image* m_W_BorderIconBorderImage = nullptr;
  engine::Image* m_W_BorderElementImage = nullptr;
  engine::Image* m_W_BorderImageImage = nullptr;
  engine::Image* m_ConfirmBorderImage = nullptr;
  engine::Button* m_QuantityMinusButton = nullptr;
  engine::Button* m_QuantityAddButton = nullptr;
  engine::Text* m_PriceTextText = nullptr;
  engine::Text* m_CurrentTextText = nullptr;
  engine::Text* m_HoldTextText = nullptr;
  engine::Text* m_TotalTextText = nullptr;
  engine::Image* m_PriceIconImage = nullptr;
  engine::Image* m_HoldIconImage = nullptr;
  engine::Image* m_TotalIconImage = nullptr;

  std::int32_t selectNum = 1;
  const OutGamePropConfig* currProp = nullptr;
  bool addClick = false, numAdd = false, minusClick = false, numMinus = false;

 private:
  engine::Routine SelectNumChange();
  void BuyProp(const OutGamePropConfig* prop, std::int32_t index);
  void OfferNoPurchase();
  void BuyWeapon(Weapon* weapon, const WeaponConfig* cfg, MoneyType type, std::int32_t price);
  void BuySkin(const SkinInfo* skin, const DriverConfig* driver);
  void ColorTotal(std::int32_t total, std::int32_t balance);

  QuantityHold holdRepeat_{addClick, numAdd, minusClick, numMinus};
  engine::RoutineHandle hold_;
};
