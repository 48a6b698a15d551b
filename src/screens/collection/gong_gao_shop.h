// The hall shop: two fixed props and six rolled ones on a nine-cell shelf, bought through the buy
// confirmation or granted at once when priced by an advert; the rolled six are re-rolled for cat
// food three times a day and by a countdown.
#pragma once

#include <cstdint>

#include "data/config/config_enums.h"
#include "data/save/player_data.h"
#include "engine/core/templates.h"
#include "framework/ui/ui_form_base.h"

struct OutGamePropConfig;

class GongGaoShopGroupDynamicContentBGFuctionalProp : public UIFormGroupDynamicContent {
  QO_COMPONENT(GongGaoShopGroupDynamicContentBGFuctionalProp, "GongGaoShopGroupDynamicContentBGFuctionalProp")
 public:
  static constexpr std::int32_t kFirstFixed = 305;
  static constexpr std::int32_t kSecondFixed = 501;
  static constexpr std::int32_t kCells = 9;

  void BindFields(UIFieldBinder& b) override;
  void InitUI(::UIFormTag tag) override;
  void ResetUI() override;
  engine::Routine ShowLayout() override;

  void OnReceive_ShowTime(WinData* data);
  void SetShop();
  void SetItem(engine::Transform* item, const OutGamePropConfig* prop);
  void SetItem(engine::Transform* item, const OutGamePropConfig* prop, std::int32_t idx, IntIntMap& limitRecord);
  void Reward(std::int32_t index, const OutGamePropConfig* prop, bool fromADProp);
  void Refresh();
  // Cat food of the next paid re-roll: 5, 10, then 15.
  static std::int32_t Cost();

  engine::Transform* m_GridGroupContentRectTransform = nullptr;
  engine::Transform* m_ContentItemRectTransform = nullptr;
  engine::Transform* m_GridGroupShelf3RectTransform = nullptr;
  engine::Button* m_FuctionalPropRefreshButton = nullptr;
  engine::Transform* m_FuctionalPropCountDownRectTransform = nullptr;
  engine::Text* m_CountDownTimeText = nullptr;
  engine::Button* m_FuctionalPropCloseButton = nullptr;

 private:
  void Buy(std::int32_t idx, const OutGamePropConfig* prop);
  void SetRefreshButton();
  static void SoldOut(engine::Transform* item, bool soldOut);
};

class GongGaoShop : public UIFormBase {
  QO_COMPONENT(GongGaoShop, "GongGaoShop")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;
  void OnReceive_RefreshShop(WinData* data);

  GongGaoShopGroupDynamicContentBGFuctionalProp* m_BGFuctionalPropGongGaoShopGroupDynamicContentBGFuctionalProp = nullptr;
};
