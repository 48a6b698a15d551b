/*
 * Runs the crystal store: a stored amount that is measured against a cap and can be raised with
 * AgesGold, with cat food or by watching an advert, plus the level-up that is paid in AgesGold.
 * The figures live in the save and are read again for each redraw, so the usual path is to check
 * the price, change the save, then call ResetUI and notify other forms. The advert goes through
 * the nested confirm panel, which holds the offered amounts until the video has been watched.
 * Purchases stop at the cap, whereas an advert may fill the store up to ten times the cap.
 */
#include "screens/hall/init_crystal.h"

#include <cmath>

#include "data/save/save_data.h"
#include "battle/world/game_entity_helper.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"
#include "framework/localization/localization_component.h"
#include "framework/localization/localized_widgets.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/advert_reward.h"
#include "rules/manager_ui_helper.h"
#include "screens/hall/hall_widgets.h"

namespace {
PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }
using HallWidgets::SetShown;
using LC = LocalizationComponent;
using RuntimeUtilities::Text;

Manager_UIHelper& Helper() { return Manager_UIHelper::Instance(); }
// These helpers fetch the value at every call, so code that runs after a level-up or a reward sees
// the new numbers.
std::int32_t Level() { return Save().CrystalSysLevel(); }
std::int32_t Cap() { return Helper().TakeMax(); }
std::int32_t Speed() { return Helper().SaveSpeed(); }
// The platform's standard yellow.
const engine::Color kYellow{1.0f, 0.92f, 0.016f, 1.0f};
}  // namespace

// ---- Advert confirm ---------------------------------------------------------------------------

void InitCrystalGroupBaseWatchAD::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_YesMaxText, "Yes/Max");
  QO_BIND(b, m_YesADPropLocalizedText, "Yes/ADProp");
  QO_BIND(b, m_CurrTakeNumText, "CurrTake/Num");
  QO_BIND(b, m_CurrTakeAfterNumText, "CurrTakeAfter/Num");
  QO_BIND(b, m_CurrTakeAddText, "CurrTake/Add");
  QO_BIND(b, m_ImageDesc3Text, "Image/Desc3");
  QO_BIND(b, m_YesButton, "Yes");
  QO_BIND(b, m_NoButton, "No");
}

// The tag is that of the surrounding form, which passes it on from its own InitUI.
void InitCrystalGroupBaseWatchAD::InitUI(::UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  RegisterButton(m_YesButton, [this] { Yes(); });
  RegisterButton(m_NoButton, [this] { gameObject()->SetActive(false); });
}

// The ceiling for adverts alone: a cap of 40 allows 400 stored.
std::int32_t InitCrystalGroupBaseWatchAD::AwardMax() { return 10 * Cap(); }

// Prepares the offer and shows the amounts before and after it. The amounts are kept in take and
// capcity for the tap on yes.
void InitCrystalGroupBaseWatchAD::OnReceive_OpenADConfirm(std::int32_t capcityAdd, std::int32_t takeAdd) {
  const std::int32_t most = AwardMax();
  const std::int32_t stored = Save().TakeCrystal();
  m_YesMaxText->SetText(LC::GS("[MaxTakenNumber]", most));
  // Trims the offer to the room left. With a ceiling of 400 and 380 stored, an offer of 60 becomes
  // 20.
  take = stored + takeAdd > most ? most - stored : takeAdd;
  capcity = capcityAdd;
  SetShown(m_YesADPropLocalizedText, Save().ADPropNum() > 0);
  const std::int32_t cap = Cap();
  m_CurrTakeNumText->SetText(Text::Format("{0}", stored));
  // The colour is judged by the normal cap, not the advert ceiling, so an amount at or above the
  // cap is already red.
  m_CurrTakeNumText->SetColor(stored < cap ? Helper().reviveYellow : Helper().deepRed);
  m_CurrTakeAfterNumText->SetText(Text::Format("{0}", stored + take));
  m_CurrTakeAfterNumText->SetColor(stored + take < cap ? Helper().reviveYellow : Helper().deepRed);
  m_CurrTakeAddText->SetText(Text::Format("+ {0}", take));
  m_ImageDesc3Text->SetText(LC::GS("[CurrentTakenNumber]", take));
}

void InitCrystalGroupBaseWatchAD::Yes() {
  // A store at the ceiling has no room for a reward, so no advert is started.
  if (Save().TakeCrystal() >= AwardMax()) return;
  // The reward is booked even when the store was closed while the video played.
  AdvertReward::Play("crystal inspiration",
                     [self = engine::Ref<InitCrystalGroupBaseWatchAD>(this), add = take, cap = capcity] {
                       // The amounts were copied at the tap, so a later change of the panel's
                       // fields does not alter this reward.
                       Reward(add, cap);
                       // The panel may be gone when the video ends, hence the test before hiding
                       // it.
                       if (InitCrystalGroupBaseWatchAD* panel = self.get()) panel->gameObject()->SetActive(false);
                     });
}

// Books the reward without touching any panel widget, which is what lets it run after the form has
// closed.
void InitCrystalGroupBaseWatchAD::Reward(std::int32_t take, std::int32_t capcity) {
  // Income may have arrived since the confirm opened: the store never passes ten times its cap.
  const std::int32_t most = AwardMax();
  const std::int32_t stored = Save().TakeCrystal();
  // With a ceiling of 400 and 390 stored, an offer of 60 adds 10; the lower bound of 0 keeps a
  // store above the ceiling from losing anything.
  const std::int32_t add = std::max(0, std::min(take, most - stored));
  // Feeds GuangGaoAward, so the next offer is larger by a tenth of the cap.
  GameEntityHelper::Instance().GetGameData()->gramophoneADCount += 1;
  Save().TakeCrystal(stored + add);
  Save().ExtraCrystal(Save().ExtraCrystal() + capcity);
  Save().ADInspire(Save().ADInspire() + 1);
  ManagerUIMessages::Instance().SendMessage_ResetCrystal();
  // Comes last so that the saved state holds the store, the extra capacity and the count together.
  Save().SaveData();
}

// ---- The store --------------------------------------------------------------------------------

std::int32_t InitCrystal::LevelUpCost(std::int32_t level) {
  // The price is 75 raised to the power 1.058^level, so it grows faster than a plain exponential.
  // At level 2 the exponent is about 1.119 and the power about 125.6.
  const float exponent = std::pow(1.058f, static_cast<float>(level));
  const float power = static_cast<float>(std::pow(75.0, static_cast<double>(exponent)));
  const auto ceiled = static_cast<std::int32_t>(std::ceil(power));
  // Integer division drops to the multiple of 50 below and the addition goes one step up: 126
  // becomes 100 + 50 = 150. An exact multiple also moves up, so 100 becomes 150.
  return ceiled / 50 * 50 + 50;
}

std::int32_t InitCrystal::AgesAward() { return Speed(); }
// Level 6 gives 30.
std::int32_t InitCrystal::CatAward() { return 5 * Level(); }
std::int32_t InitCrystal::GuangGaoAward() {
  const GameData* data = GameEntityHelper::Instance().GetGameData();
  // Each advert counted so far adds a tenth: after 5 the factor is 1.5, and a cap of 40 yields 60.
  const float factor = static_cast<float>(data->gramophoneADCount) * 0.1f + 1.0f;
  return Utility::Math::GetFloorToInt(factor * static_cast<float>(Cap()));
}

void InitCrystal::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_ExitButton, "Exit");
  QO_BIND(b, m_LevelUpButton, "LevelUp");
  QO_BIND(b, m_LevelTextText, "Level/Text");
  QO_BIND(b, m_SaveSpeedNumText, "SaveSpeed/Num");
  QO_BIND(b, m_TakeMaxTakeMaxText, "TakeMax/TakeMax");
  QO_BIND(b, m_DownTakeSliderImage, "Down/TakeSlider");
  QO_BIND(b, m_TakeSliderfillImage, "Down/TakeSlider/fill");
  QO_BIND(b, m_TakeSliderpercentText, "Down/TakeSlider/percent");
  QO_BIND(b, m_TakeSliderprogressText, "Down/TakeSlider/progress");
  QO_BIND(b, m_MaxTIpImage, "Down/MaxTIp");
  QO_BIND(b, m_InSpireAgesGoldButton, "InSpire/AgesGold");
  QO_BIND(b, m_InSpireCatFoodButton, "InSpire/CatFood");
  QO_BIND(b, m_InSpireAdvertiseButton, "InSpire/Advertise");
  QO_BIND(b, m_AdvertiseADPropLocalizedText, "InSpire/Advertise/ADProp");
  QO_BIND(b, m_UpHelpButton, "Up/Help");
  QO_BIND(b, m_HelpButton, "Help");
  QO_BIND(b, m_LevelUpConfirmRectTransform, "LevelUpConfirm");
  QO_BIND(b, m_ImageCurrText, "LevelUpConfirm/Image/Curr");
  QO_BIND(b, m_ImageAwardText, "LevelUpConfirm/Image/Award");
  QO_BIND(b, m_ImageTakeMaxText, "LevelUpConfirm/Image/TakeMax");
  QO_BIND(b, m_NextImageCurrText, "LevelUpConfirm/NextImage/Curr");
  QO_BIND(b, m_NextImageAwardText, "LevelUpConfirm/NextImage/Award");
  QO_BIND(b, m_NextImageTakeMaxText, "LevelUpConfirm/NextImage/TakeMax");
  QO_BIND(b, m_CurrencyNumText, "LevelUpConfirm/Currency/Num");
  QO_BIND(b, m_DownLevelUPButton, "LevelUpConfirm/Down/LevelUP");
  QO_BIND(b, m_LevelUpConfirmBackConfirmButton, "LevelUpConfirm/BackConfirm");
  QO_BIND(b, m_WatchADInitCrystalGroupBaseWatchAD, "WatchAD");
}

// Wires the buttons and the two refresh messages, then the nested panel.
void InitCrystal::InitUI() {
  RegisterButton(m_ExitButton, [this] { Exit(); });
  RegisterButton(m_LevelUpButton, [this] {
    if (Level() != kMaxLevel) OpenLevelUpConfirm();
  });
  RegisterButton(m_LevelUpConfirmBackConfirmButton, [this] { SetShown(m_LevelUpConfirmRectTransform, false); });
  RegisterButton(m_DownLevelUPButton, [this] { LevelUp(); });
  RegisterButton(m_InSpireAgesGoldButton, [this] { InspireAges(); });
  RegisterButton(m_InSpireCatFoodButton, [this] { InspireCat(); });
  RegisterButton(m_InSpireAdvertiseButton, [this] { InspireAdvert(); });
  RegisterButton(m_UpHelpButton, [this] { SetShown(m_HelpButton, true); });
  RegisterButton(m_HelpButton, [this] { SetShown(m_HelpButton, false); });
  RegisterMessage(UIMessageTag::CRYSTAL_COUNT_DOWN, &InitCrystal::OnReceive_RefreshInfo);
  RegisterMessage(UIMessageTag::CRYSTAL_RETUI, &InitCrystal::OnReceive_ResetUI);
  // The confirm panel's own buttons react only after this call.
  m_WatchADInitCrystalGroupBaseWatchAD->InitUI(GetUIFormTag());
}

// Looks up the small gain label on each use; the result is null if the child or its Text is
// absent, and callers check for that.
engine::Text* InitCrystal::PercentPlus() const {
  engine::Transform* t = m_TakeSliderpercentText->transform()->Find("percentplus");
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// Redraws the level, cap, speed, button states and fill from the save.
void InitCrystal::ResetUI() {
  SetShown(m_MaxTIpImage, false);
  const std::int32_t level = Level();
  const std::int32_t cap = Cap();
  m_TakeMaxTakeMaxText->SetText(LC::GS("[TakenLimit]", cap));
  m_SaveSpeedNumText->SetText(LC::GS("[TakenEffects]", Speed()));
  m_LevelTextText->SetText(LC::GS("[NowLevel]", level));
  const bool top = level >= kMaxLevel;
  HallWidgets::SetChildShown(m_LevelUpButton, "Max", top);
  HallWidgets::SetChildShown(m_LevelUpButton, "LevelUp", !top);
  // At the top level the button is put out of use and loses its own image, leaving the "Max" child
  // to show the state.
  if (top) {
    m_LevelUpButton->SetInteractable(false);
    m_LevelUpButton->SetEnabled(false);
    if (auto* img = m_LevelUpButton->gameObject()->GetComponent<engine::Image>()) img->SetEnabled(false);
  }
  HallWidgets::SetChildText(m_InSpireAgesGoldButton, "Award", LC::GS("[Taken]", Speed()));
  const std::int32_t stored = Save().TakeCrystal();
  m_TakeSliderpercentText->SetText(Text::Format("{0}", stored));
  // A cap of zero counts as full, which also avoids dividing by zero. The ratio can exceed 1 after
  // an advert: 60 stored with a cap of 40 reads 150%.
  const float x = cap > 0 ? static_cast<float>(stored) / static_cast<float>(cap) : 1.0f;
  m_TakeSliderfillImage->SetFillAmount(x);
  m_TakeSliderprogressText->SetText(Text::Format("{0}%", Utility::Math::GetFloorToInt(x * 100.0f)));
  CapcityFull(x >= 1.0f);
}

// Switches the bar's look and blocks the two paid refills when full. The advert button is left
// alone because adverts may go beyond the cap.
void InitCrystal::CapcityFull(bool full) {
  HallWidgets::SetChildShown(m_DownTakeSliderImage, "full", full);
  HallWidgets::SetChildShown(m_DownTakeSliderImage, "fill", !full);
  const engine::Color c = full ? Helper().deepRed : Helper().reviveYellow;
  m_TakeSliderpercentText->SetColor(c);
  m_TakeSliderprogressText->SetColor(c);
  m_InSpireAgesGoldButton->SetInteractable(!full);
  m_InSpireCatFoodButton->SetInteractable(!full);
}

// Redraws the amount and the fill after a countdown tick without changing the save. Level, cap and
// speed texts are left to ResetUI.
void InitCrystal::OnReceive_RefreshInfo(WinData*) {
  if (engine::Text* plus = PercentPlus()) plus->SetText("+1");
  const std::int32_t cap = Cap();
  const std::int32_t stored = Save().TakeCrystal();
  const float x = cap > 0 ? static_cast<float>(stored) / static_cast<float>(cap) : 1.0f;
  m_TakeSliderfillImage->SetFillAmount(x);
  const float percent = Utility::Math::GetFloatTwo(x) * 100.0f;
  m_TakeSliderprogressText->SetText(Text::Format("{0}%", percent));
  // Fullness follows the percentage as displayed, so the text and the bar's state agree.
  CapcityFull(percent >= 100.0f);
  m_TakeSliderpercentText->SetText(Text::Format("{0}", stored));
}

void InitCrystal::OnReceive_ResetUI(WinData*) {
  ResetUI();
  SetShown(m_AdvertiseADPropLocalizedText, Save().ADPropNum() > 0);
}

// The two paid refills do not write the save file themselves, so leaving the form is where they
// are stored.
void InitCrystal::Exit() {
  Save().SaveData();
  OpenWindow(UIFormTag::UIForm_MainHall, UIFormShowMode::Normal, UIRoot::Bottom());
}

// Shows the present level beside the next one and enables the purchase if the gold suffices.
// LevelUp calls it again after each purchase, so it also has to handle the highest level.
void InitCrystal::OpenLevelUpConfirm() {
  SetShown(m_LevelUpConfirmRectTransform, true);
  const std::int32_t level = Level();
  const std::int32_t speed = Speed();
  const std::int32_t cost = LevelUpCost(level);
  m_ImageCurrText->SetText(LC::GS("[NowLevel1]", level));
  m_ImageAwardText->SetText(LC::GS("[TakenEffects1]", speed));
  m_ImageTakeMaxText->SetText(LC::GS("[TakenLimit1]", Cap()));
  m_DownLevelUPButton->SetInteractable(Save().AgesGold() >= cost);
  if (level >= kMaxLevel) {
    m_NextImageCurrText->SetText(LC::GS("[NowLevel2]"));
    m_NextImageAwardText->SetText(LC::GS("[TakenEffects2]"));
    m_NextImageTakeMaxText->SetText(LC::GS("[TakenLimit2]"));
    // Overrides the gold check above, since there is no further level to buy.
    m_DownLevelUPButton->SetInteractable(false);
  } else {
    // Integer division makes the speed rise at every second level: level 5 gives 4, levels 6 and 7
    // give 5. The formula is repeated here for the preview, so a change of the speed rule has to
    // reach this line too.
    const std::int32_t next = level / 2 + 2;
    m_NextImageCurrText->SetText(LC::GS("[NowLevel3]", level + 1));
    // The first colour marks a step that leaves the speed as it is, the second one a real gain.
    m_NextImageAwardText->SetText(LC::GS("[TakenEffects3]", next == speed ? "#2EDEEF" : "#25E178", next));
    // At level 5 this is (90 + 31) / 10 = 12.1, rounded up to 13, so 130 plus the extra capacity
    // from the save.
    const std::int32_t nextCap =
        Save().ExtraCrystal() + 10 * static_cast<std::int32_t>(std::ceil((18.0 * level + 31.0) / 10.0));
    m_NextImageTakeMaxText->SetText(LC::GS("[TakenLimit3]", nextCap));
  }
  m_CurrencyNumText->SetText(Text::Format("{0}", cost));
  m_CurrencyNumText->SetColor(Save().AgesGold() < cost ? Helper().deepRed : kYellow);
}

// Checks level and price again before paying, as the button state may be older than the gold
// balance.
void InitCrystal::LevelUp() {
  const std::int32_t level = Level();
  if (level >= kMaxLevel) return;
  const std::int32_t cost = LevelUpCost(level);
  if (Save().AgesGold() < cost) return;
  Save().AgesGold(Save().AgesGold() - cost);
  Save().CrystalSysLevel(level + 1);
  ManagerUIMessages::Instance().SendMessage_InitMyInfo();
  // The level is already raised here, so both redraws show the new level and the price of the
  // following one.
  ResetUI();
  OpenLevelUpConfirm();
  Save().SaveData();
}

// Trades a fixed price in gold for one portion of the current speed. With too little gold it just
// disables the button and takes nothing.
void InitCrystal::InspireAges() {
  if (Save().AgesGold() < agesCost) {
    m_InSpireAgesGoldButton->SetInteractable(false);
    return;
  }
  const std::int32_t speed = Speed();
  if (engine::Text* plus = PercentPlus()) {
    plus->SetText(Text::Format("+{0}", speed));
    // Off and on again, so that whatever the label starts on being enabled runs anew with each
    // tap.
    plus->gameObject()->SetActive(false);
    plus->gameObject()->SetActive(true);
  }
  Save().AgesGold(Save().AgesGold() - agesCost);
  const std::int32_t cap = Cap();
  // Stops at the cap: 38 plus 5 with a cap of 40 gives 40. This relies on the button being
  // disabled for a full store, because an amount above the cap would be cut down to it.
  Save().TakeCrystal(std::min(Save().TakeCrystal() + speed, cap));
  ResetUI();
  ManagerUIMessages::Instance().SendMessage_InitMyInfo();
}

// The same trade with cat food, giving five per level, and counted in the save as a cat
// inspiration.
void InitCrystal::InspireCat() {
  if (Save().CatFood() < catFoodCost) {
    m_InSpireCatFoodButton->SetInteractable(false);
    return;
  }
  Save().CatFood(Save().CatFood() - catFoodCost);
  Save().TakeCrystal(std::min(Save().TakeCrystal() + CatAward(), Cap()));
  Save().CatInspire(Save().CatInspire() + 1);
  ResetUI();
  ManagerUIMessages::Instance().SendMessage_InitMyInfo();
}

void InitCrystal::InspireAdvert() {
  m_WatchADInitCrystalGroupBaseWatchAD->gameObject()->SetActive(true);
  // The zero means this advert adds to the stored amount and leaves the capacity unchanged.
  m_WatchADInitCrystalGroupBaseWatchAD->OnReceive_OpenADConfirm(0, GuangGaoAward());
}
