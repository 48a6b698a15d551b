/*
 * Draws and pays out a seven-day calendar, a daily gold gift and a one-time cat food gift. What
 * has been claimed is kept in the player save, not in the forms. In the calendar, ClaimableDay
 * decides which day is open: ResetUI uses it to light that day, and the claim methods ask it again
 * before paying. A payout changes the save object, records the claim, calls SaveData, and hands
 * OpenAwardTip a callback that announces the gift.
 */
#include "screens/collection/sign_in_awards.h"

#include <algorithm>

#include "data/config/flight_config.h"
#include "data/config/manager_config_flight.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "messages/manager_ui_messages.h"
#include "screens/collection/award_forms_common.h"

namespace {
using award_forms::Child;
using award_forms::ChildComponent;
using award_forms::Save;
using award_forms::SetShown;

// c_HasGet tints the image of a claimed day. Despite its name, c_normal is the label colour of a
// claimed day too, while a claimable day gets a black label.
constexpr engine::Color c_HasGet{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color c_normal{0.64f, 0.81f, 0.96f, 1};
// Key of this pilot in AllSkins(). ClaimDay7Skin takes the skin's config from the front of
// allDriver, so that entry has to be the same pilot.
constexpr std::int32_t kPilot1 = 1;

ManagerUIMessages& Messages() { return ManagerUIMessages::Instance(); }

bool Contains(const std::vector<std::int32_t>& list, std::int32_t v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

void SetGetInteractable(engine::Transform* item, bool on) {
  if (auto* b = ChildComponent<engine::Button>(item, "Get")) b->SetInteractable(on);
}

// The kind paid and shown on day d = 1..6.
MoneyType DayKind(int d) {
  // The kinds repeat every three days: 1 and 4, 2 and 5, then 3 and 6 through the default. Any
  // other number also lands on ExpBook, so callers check the range first.
  switch (d) {
    case 1:
    case 4: return MoneyType::Ages;
    case 2:
    case 5: return MoneyType::Mao;
    default: return MoneyType::ExpBook;
  }
}

// Changes only the save object, so the caller must call SaveData afterwards. A kind without a case
// here pays nothing and reports nothing.
void Pay(MoneyType kind, std::int32_t amount) {
  PlayerDataHelper& save = Save();
  switch (kind) {
    case MoneyType::Ages: save.AgesGold(save.AgesGold() + amount); break;
    case MoneyType::Mao: save.CatFood(save.CatFood() + amount); break;
    case MoneyType::ExpBook: save.ExpWaterNum(save.ExpWaterNum() + amount); break;
    default: break;
  }
}
}  // namespace

// With 1 advert watched the text receives 2. The count is expected to stay between 0 and 3.
std::string AdFreeTips() { return LocalizationComponent::GS("[ADFreeTips]", 3 - Save().WatchADTimes()); }

// ---------------------------------------------------------------------------------------------
// Seven-day award

void SevenDaysAward::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_DetailBGDays_1RectTransform, "DetailBG/Days_1");
  QO_BIND(b, m_DetailBGDays_2RectTransform, "DetailBG/Days_2");
  QO_BIND(b, m_DetailBGDays_3RectTransform, "DetailBG/Days_3");
  QO_BIND(b, m_DetailBGDays_4RectTransform, "DetailBG/Days_4");
  QO_BIND(b, m_DetailBGDays_5RectTransform, "DetailBG/Days_5");
  QO_BIND(b, m_DetailBGDays_6RectTransform, "DetailBG/Days_6");
  QO_BIND(b, m_DetailBGDays_7RectTransform, "DetailBG/Days_7");
  QO_BIND(b, m_DetailBGDays_7_2RectTransform, "DetailBG/Days_7_2");
  QO_BIND(b, m_DetailBGDoubleLocalizedImage, "DetailBG/Double");
  QO_BIND(b, m_BackButton, "Back");
}

// Looks the pilot up with find because [] would add an empty skin list to the save merely by
// asking.
bool SevenDaysAward::OwnsSkin3() {
  auto& skins = Save().AllSkins();
  auto it = skins.find(kPilot1);
  return it != skins.end() && Contains(it->second, kSkinPilotSkin);
}

std::int32_t SevenDaysAward::Double() { return OwnsSkin3() ? 1 : 2; }

// Day 7 is left out because it has two items; Day picks between them.
engine::Transform* SevenDaysAward::DayItem(int d) const {
  switch (d) {
    case 1: return m_DetailBGDays_1RectTransform;
    case 2: return m_DetailBGDays_2RectTransform;
    case 3: return m_DetailBGDays_3RectTransform;
    case 4: return m_DetailBGDays_4RectTransform;
    case 5: return m_DetailBGDays_5RectTransform;
    case 6: return m_DetailBGDays_6RectTransform;
    default: return nullptr;
  }
}

engine::Transform* SevenDaysAward::Day(int d) const {
  if (d == 7) return OwnsSkin3() ? m_DetailBGDays_7_2RectTransform : m_DetailBGDays_7RectTransform;
  return DayItem(d);
}

// Continues from the last claimed day, so skipped calendar days lose nothing: a state of {1, 2}
// gives 3 whenever TodaySignUp is false. Since only the last entry is read, days must be appended
// in order. A 7 anywhere ends the calendar, and a last entry outside 1 to 6 yields 0.
int SevenDaysAward::ClaimableDay() {
  PlayerDataHelper& save = Save();
  const std::vector<std::int32_t>& state = save.SevenDaysState();
  if (Contains(state, 7) || save.TodaySignUp()) return 0;
  if (state.empty()) return 1;
  const std::int32_t lastDay = state.back();
  return lastDay >= 1 && lastDay <= 6 ? lastDay + 1 : 0;
}

void SevenDaysAward::InitUI() {
  // Each handler captures d by value and so keeps its own day; a reference would dangle once the
  // loop ends.
  for (int d = 1; d <= 6; ++d)
    RegisterButton(ChildComponent<engine::Button>(DayItem(d), "Get"), [this, d] { Claim(d); });
  RegisterButton(ChildComponent<engine::Button>(m_DetailBGDays_7RectTransform, "Get"), [this] { ClaimDay7Skin(); });
  RegisterButton(ChildComponent<engine::Button>(m_DetailBGDays_7_2RectTransform, "Get"), [this] { ClaimDay7CatFood(); });
  RegisterButton(m_BackButton, [this] { Back(); });
}

void SevenDaysAward::ResetUI() {
  SetShown(m_DetailBGDoubleLocalizedImage, Double() == 2);
  const bool owns = OwnsSkin3();
  SetShown(m_DetailBGDays_7_2RectTransform, owns);
  SetShown(m_DetailBGDays_7RectTransform, !owns);
  // Each of days 1 to 6 shows what it pays.
  for (int d = 1; d <= 6; ++d)
    if (auto* num = ChildComponent<engine::Text>(Day(d), "Num"))
      num->SetText(RuntimeUtilities::Text::Format("x{0}", daysAwards[static_cast<size_t>(d)] * Double()));
  const std::vector<std::int32_t> state = Save().SevenDaysState();
  // Claimed days are drawn first, then the single open one. A day that is neither is not touched
  // and keeps the look it already has.
  for (int d = 1; d <= 7; ++d)
    if (Contains(state, d)) SetItemInfo(true, false, Day(d), d <= 6);
  if (const int d = ClaimableDay()) SetItemInfo(false, true, Day(d), d <= 6);
}

// hasGet wins if both flags are set, and with neither set the item stays as it is. Day 7 passes
// dayText as false, which leaves its label and HasGet mark alone.
void SevenDaysAward::SetItemInfo(bool hasGet, bool canGet, engine::Transform* item, bool dayText) {
  if (!item) return;
  auto* image = item->gameObject()->GetComponent<engine::Image>();
  auto* day = dayText ? ChildComponent<engine::Text>(item, "Day") : nullptr;
  if (hasGet) {
    if (image) {
      // The claimable state switches this image off, so it must be enabled again for the grey tint
      // to show.
      image->SetEnabled(true);
      image->SetColor(c_HasGet);
    }
    SetGetInteractable(item, false);
    if (day) {
      day->SetText(LocalizationComponent::GS("[HasGet]"));
      day->SetColor(c_normal);
      SetShown(Child(item, "HasGet"), true);
    }
    SetShown(Child(item, "CanGet"), false);
  } else if (canGet) {
    if (image) image->SetEnabled(false);
    SetShown(Child(item, "CanGet"), true);
    if (day) day->SetColor(engine::Color{0, 0, 0, 1});
    SetGetInteractable(item, true);
  }
}

// Unlike SetItemInfo, this needs a non-null item.
void SevenDaysAward::SetDay7StateAfterGet(engine::Transform* item) {
  if (auto* image = item->gameObject()->GetComponent<engine::Image>()) {
    image->SetEnabled(true);
    image->SetColor(c_HasGet);
  }
  SetGetInteractable(item, false);
  SetShown(Child(item, "CanGet"), false);
}

// Both records feed ClaimableDay: the list moves the calendar on, and the flag blocks another
// claim until it is cleared. The caller still has to save.
void SevenDaysAward::Claimed(int d) {
  PlayerDataHelper& save = Save();
  save.SevenDaysState().push_back(d);
  save.TodaySignUp(true);
}

void SevenDaysAward::Claim(int d) {
  if (d < 1 || d > 6 || ClaimableDay() != d) return;
  // Day 4 without the skin gives 200 * 2 = 400. The amount is worked out once and copied into the
  // popup callback, so the popup shows exactly what was paid.
  const std::int32_t amount = daysAwards[d] * Double();
  const MoneyType kind = DayKind(d);
  Pay(kind, amount);
  Claimed(d);
  Messages().SendMessage_InitMyInfo();
  award_forms::OpenAwardTip([amount, kind] { Messages().SendMessage_AchievementAward(amount, kind, false); });
  SetItemInfo(true, false, DayItem(d), true);
  Save().SaveData();
  Messages().SendMessage_7DatsGetAward();
}

void SevenDaysAward::ClaimDay7Skin() {
  if (ClaimableDay() != 7) return;
  // Nothing has been recorded yet at this point, so the ClaimableDay check inside ClaimDay7CatFood
  // still sees 7.
  if (OwnsSkin3()) {
    // Owned meanwhile: the day pays its cat food instead.
    ClaimDay7CatFood();
    return;
  }
  const Flightillustrated* index = Manager_Config_Flight::Instance().Flightillustrated();
  const DriverConfig* pilot = index && !index->allDriver.empty() ? index->allDriver.front() : nullptr;
  const SkinInfo* skin = pilot ? pilot->GetSkin(kSkinPilotSkin) : nullptr;
  // [] creates the skin list if the pilot has none. The grant does not depend on the config
  // lookup, so a missing config costs only the popup.
  Save().AllSkins()[kPilot1].push_back(kSkinPilotSkin);
  if (skin)
    award_forms::OpenAwardTip([skin] { Messages().SendMessage_SkinBuyAwardTip(skin, false); });
  else
    engine::LogError("SevenDaysAward: pilot 1 has no skin ", kSkinPilotSkin, " config; the skin is granted unseen");
  Save().TodaySignUp(true);
  // Names the item directly because the skin is now owned and Day(7) would already return the
  // other one.
  SetDay7StateAfterGet(m_DetailBGDays_7RectTransform);
  Save().SevenDaysState().push_back(7);
  Messages().SendMessage_7DatsGetAward();
  Save().SaveData();
}

void SevenDaysAward::ClaimDay7CatFood() {
  if (ClaimableDay() != 7) return;
  // Drawn once, so payout and popup agree. Double() is not applied to this amount.
  const std::int32_t total = RuntimeUtilities::Random::GetRandom(120, 200);
  Pay(MoneyType::Mao, total);
  award_forms::OpenAwardTip([total] { Messages().SendMessage_AchievementAward(total, MoneyType::Mao, false); });
  Claimed(7);
  SetGetInteractable(m_DetailBGDays_7_2RectTransform, false);
  Messages().SendMessage_InitMyInfo();
  SetDay7StateAfterGet(m_DetailBGDays_7_2RectTransform);
  Messages().SendMessage_7DatsGetAward();
  Save().SaveData();
}

void SevenDaysAward::Back() {
  // Opened from the hall's button the form is on the window stack and leaves it properly;
  // opened by the hall's queue it only hides.
  const auto stack = ManagerWindows::Instance().StackForms();
  if (std::find(stack.begin(), stack.end(), this) != stack.end()) CloseWindow();
  // CloseWindow may already have deactivated the object, hence the check before hiding it.
  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Daily award

void DayAwardDetail::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_Button, "");
  QO_BIND(b, m_BGGetBtnButton, "BG/GetBtn");
  QO_BIND(b, m_BGDoubleGetBtnButton, "BG/DoubleGetBtn");
  QO_BIND(b, m_BGtipsText, "BG/tips");
  QO_BIND(b, m_BGUseADPropLocalizedText, "BG/UseADProp");
}

void DayAwardDetail::InitUI() {
  RegisterButton(m_Button, [this] {
    CloseWindow();
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
  });
  // Both buttons go through Reward and share its HasGetDayAward flag, so taking 100 rules out
  // taking 200 the same day, and the reverse.
  RegisterButton(m_BGGetBtnButton, [this] { Reward(100); });
  RegisterButton(m_BGDoubleGetBtnButton, [this] { Reward(200); });
}

void DayAwardDetail::ResetUI() {
  m_BGtipsText->SetText(AdFreeTips());
  SetShown(m_BGUseADPropLocalizedText, Save().ADPropNum() > 0);
}

void DayAwardDetail::Reward(std::int32_t number) {
  PlayerDataHelper& save = Save();
  if (save.HasGetDayAward()) return;
  save.AgesGold(save.AgesGold() + number);
  Messages().SendMessage_InitMyInfo();
  save.HasGetDayAward(true);
  Messages().SendMessage_GetDayAward();
  save.SaveData();
  CloseWindow();
  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
  // Captures the number but not `this`, because the callback releases this very form.
  award_forms::OpenAwardTip([number] {
    Messages().SendMessage_AchievementAward(number, MoneyType::Ages, false);
    award_forms::ReleaseForm(UIFormTag::UIForm_DayAward);
  });
}

// ---------------------------------------------------------------------------------------------
// Compensation

void Compensate::BindFields(UIFieldBinder& b) { QO_BIND(b, m_BGGetButton, "BG/Get"); }

void Compensate::InitUI() { RegisterButton(m_BGGetButton, [this] { Get(); }); }

void Compensate::Get() {
  PlayerDataHelper& save = Save();
  // Hides the form before checking the flag, so a tap closes it even when the gift was taken
  // earlier.
  gameObject()->SetActive(false);
  if (save.HasGetBuChang()) return;
  save.CatFood(save.CatFood() + kCatFood);
  save.HasGetBuChang(true);
  Messages().SendMessage_InitMyInfo();
  save.SaveData();
  award_forms::OpenAwardTip([] {
    Messages().SendMessage_AchievementAward(kCatFood, MoneyType::Mao, false);
    award_forms::ReleaseForm(UIFormTag::UIForm_Compensate);
  });
}
