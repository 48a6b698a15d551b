/*
 * Fills the award popup from one of three messages and locks its tap for a moment after each
 * opening. Each handler reads its message fields, calls ClearLines, then writes the lines it has
 * values for, so a line it skips stays blank. ClearLines also steps `fills_`, which ties a sprite
 * load that finishes late to the fill that asked for it. Opening and filling are separate: ResetUI
 * only handles the tap lock, and the text comes with the message.
 */
#include "screens/collection/award_tip.h"

#include "battle/skills/manager_props.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_prop.h"
#include "data/config/prop_config.h"
#include "engine/core/log.h"
#include "engine/gfx/rect_transform.h"
#include "framework/assets/sprites_manager.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "rules/manager_ui_helper.h"
#include "screens/collection/award_forms_common.h"

namespace {
using award_forms::SetShown;
using RuntimeUtilities::Text;

// Amounts below 2 give an empty line: 1 shows nothing, 5 shows "+ 5".
std::string CountLine(std::int64_t n) { return n >= 2 ? Text::Format("+ {0}", n) : std::string(); }

// Works on the current size, so a second call on the same picture would double it again.
void DoubleSize(engine::Image* image) {
  if (auto* rt = image->rectTransform()) rt->SetSizeDelta(rt->sizeDelta() * 2.0f);
}
}  // namespace

void AwardTip::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_Button, "");
  QO_BIND(b, m_ItemTitleText, "Item/Title");
  QO_BIND(b, m_ItemImageImage, "Item/Image");
  QO_BIND(b, m_ImageNumText, "Item/Image/Num");
  QO_BIND(b, m_ItemTextText, "Item/Text");
  QO_BIND(b, m_ItemDescText, "Item/Desc");
  QO_BIND(b, m_ItemDescdownText, "Item/Descdown");
  QO_BIND(b, m_ItemAdPropLocalizedText, "Item/AdProp");
}

void AwardTip::InitUI() {
  RegisterButton(m_Button, [this] { Dismiss(); });
  RegisterMessage(UIMessageTag::AWARD_TIP, &AwardTip::OnReceive_AchievementAward);
  RegisterMessage(UIMessageTag::AWARD_TIP_2, &AwardTip::OnReceive_AchievementAward2);
  RegisterMessage(UIMessageTag::AWARD_TIP_3, &AwardTip::OnReceive_AchievementAward3);
}

void AwardTip::ResetUI() {
  m_Button->SetInteractable(false);
  // A second opening while shown locks the tap for a whole half second again.
  if (click_) StopCoroutine(click_);
  click_ = StartCoroutine(Click());
}

engine::Routine AwardTip::Click() {
  co_await RuntimeUtilities::WaitFor::Second_0_5;
  m_Button->SetInteractable(true);
}

void AwardTip::Dismiss() {
  gameObject()->SetActive(false);
  Manager_UIHelper::Instance().CheckUIFormTags();
}

void AwardTip::ClearLines() {
  // Stepped on every fill, even one without a picture, so an icon load asked for by an earlier
  // fill finds a different number and leaves the image alone.
  ++fills_;
  for (engine::Text* t : {m_ItemTitleText, m_ImageNumText, m_ItemTextText, m_ItemDescText, m_ItemDescdownText})
    t->SetText("");
  SetShown(m_ItemAdPropLocalizedText, false);
}

void AwardTip::SetDescText(OG_Prop_Effect effect) {
  const OutPropIllustrated* index = Manager_Config_Prop::Instance().outProps;
  if (!index) return;
  for (const OutGamePropConfig* prop : index->allOutProps) {
    if (!prop || prop->effect != effect) continue;
    m_ItemDescText->SetText(award_forms::Loc(prop->desc));
    m_ItemDescdownText->SetText(award_forms::Loc(prop->descdown));
    return;
  }
}

void AwardTip::SetPicture(MoneyType mt) {
  ManagerProps::SetMoneyChange(mt, m_ItemImageImage, true);
  if (mt != MoneyType::Gold) return;
  // The music coin's icon is drawn small: twice its size, once it is on the image.
  const std::string key = Text::Format(GameConstData::ASSET_AGES_CATFOOD, "ui_GOLD");
  if (m_ItemImageImage->spriteKey() == key && SpritesManager::Instance().GetSprite(key)) {
    DoubleSize(m_ItemImageImage);
    return;
  }
  // The sprite is not in place yet, so the doubling waits for the load. Suppose fill 1 asks for it
  // and fill 2 starts before it arrives: the callback holds 1, `fills_` is 2, and the size stays
  // as fill 2 set it. The Ref covers a popup destroyed in the meantime.
  SpritesManager::Instance().LoadSprite(key, [ref = engine::Ref<AwardTip>(this), fill = fills_] {
    if (ref && ref->fills_ == fill) DoubleSize(ref->m_ItemImageImage);
  });
}

void AwardTip::OnReceive_AchievementAward(WinData* data) {
  if (!data) return;
  const std::int32_t* num = data->GetAs<std::int32_t>("Num");
  const MoneyType* kind = data->GetAs<MoneyType>("MoneyType");
  const bool* useProp = data->GetAs<bool>("UseProp");
  ClearLines();
  // Has to follow ClearLines, which hides the marker.
  SetShown(m_ItemAdPropLocalizedText, useProp && *useProp);
  m_ItemTitleText->SetText(LocalizationComponent::GS("[Award]"));
  m_ImageNumText->SetText(CountLine(num ? *num : 0));
  // A message without a kind is treated as EggPoint, which has no case in the switch below and so
  // gets no description.
  const MoneyType mt = kind ? *kind : MoneyType::EggPoint;
  const auto& names = GameConstData::Instance().MoneyString;
  if (auto it = names.find(mt); it != names.end()) {
    m_ItemTextText->SetText(Text::Format(" {0}", it->second));
  } else {
    engine::LogError("AwardTip: no name for money kind ", static_cast<int>(mt));
  }
  switch (mt) {
    case MoneyType::Ages: SetDescText(OG_Prop_Effect::SwitchAges); break;
    case MoneyType::Mao: SetDescText(OG_Prop_Effect::CatFoods); break;
    case MoneyType::GuangGao: SetDescText(OG_Prop_Effect::SkipAD); break;
    case MoneyType::ExpBook: SetDescText(OG_Prop_Effect::DriverExpWater); break;
    case MoneyType::Gold: m_ItemDescText->SetText(LocalizationComponent::GS("[MusicCoinDesc]")); break;
    case MoneyType::InfiniteKey: SetDescText(OG_Prop_Effect::NoLimitModeKey); break;
    default: break;
  }
  SetPicture(mt);
}

void AwardTip::OnReceive_AchievementAward2(WinData* data) {
  // The message stores a pointer, so GetAs yields a pointer to that pointer: the outer one is null
  // when the field is absent, the inner one when it was sent as null.
  const OutGamePropConfig* const* propp = data ? data->GetAs<const OutGamePropConfig*>("Prop") : nullptr;
  const OutGamePropConfig* prop = propp ? *propp : nullptr;
  const std::int32_t* selectNum = data ? data->GetAs<std::int32_t>("SelectNum") : nullptr;
  const bool* useProp = data ? data->GetAs<bool>("UseProp") : nullptr;
  ClearLines();
  m_ItemTitleText->SetText(LocalizationComponent::GS("[BoughtSuccess]"));
  SetShown(m_ItemAdPropLocalizedText, useProp && *useProp);
  if (!prop) {
    engine::LogError("AwardTip: a bought-item award without its item");
    return;
  }
  // Widened before multiplying, so a large order cannot overflow 32 bits. An item with num 5
  // bought 3 times shows "+ 15"; num 1 shows no count whatever SelectNum is.
  const std::int64_t count = static_cast<std::int64_t>(prop->num) * (selectNum ? *selectNum : 1);
  m_ImageNumText->SetText(prop->num >= 2 ? CountLine(count) : std::string());
  m_ItemTextText->SetText(award_forms::Loc(prop->nickName));
  m_ItemDescText->SetText(award_forms::Loc(prop->desc));
  m_ItemDescdownText->SetText(award_forms::Loc(prop->descdown));
  award_forms::SetPicture(prop->sp.key, m_ItemImageImage);
}

void AwardTip::OnReceive_AchievementAward3(WinData* data) {
  const SkinInfo* const* skinp = data ? data->GetAs<const SkinInfo*>("Skin") : nullptr;
  const SkinInfo* skin = skinp ? *skinp : nullptr;
  const bool* fromBuy = data ? data->GetAs<bool>("FromBuy") : nullptr;
  ClearLines();
  m_ItemTitleText->SetText(LocalizationComponent::GS(fromBuy && *fromBuy ? "[BoughtSuccess]" : "[Award]"));
  // Title and closing line are set before the skin check, so they appear even when the skin is
  // absent.
  m_ItemDescdownText->SetText(LocalizationComponent::GS("[ThanksStranger]"));
  if (!skin) {
    engine::LogError("AwardTip: a skin award without its skin");
    return;
  }
  award_forms::SetPicture(skin->sp.key, m_ItemImageImage);
  m_ItemDescText->SetText(award_forms::Loc(skin->name));
}
