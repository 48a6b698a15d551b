/*
 * Runs the revive offer shown after the player's defeat. Countdown messages drive it: at 10 the
 * panel opens with fresh prices and texts, and below 0 the buttons lock and the missed offer is
 * counted. Cat food, ages gold and an ad or ticket each settle their own cost and then meet in
 * Revive, which closes the panel and starts the player's return; declining ends the countdown
 * instead. The price in catFoodCost carries over between offers, while the first-revive flag lives
 * in the run's GameData.
 */
#include "screens/battle/game_scene_revive.h"

#include <algorithm>

#include "battle/combat/flight_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_config_achievements.h"
#include "data/save/save_data.h"
#include "engine/gfx/audio.h"
#include "framework/audio/manager_setting.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "framework/localization/localized_widgets.h"
#include "rules/advert_reward.h"
#include "rules/manager_ui_helper.h"
#include "screens/battle/battle_ui.h"

using battle_ui::ChildComponent;
using battle_ui::SetActive;

namespace {

// Cat food price of the first revive in a round; each paid revive doubles it, giving 30, 60, 120.
constexpr int kFirstPrice = 30;
constexpr int kRedBelow = 4;  // seconds left below which the countdown turns red
const engine::Color kCountYellow{1, 0.92f, 0.016f, 1};
const engine::Color kGray{0.5f, 0.5f, 0.5f, 1};

PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }
GameData* Data() { return GameEntityHelper::Instance().GetGameData(); }

}  // namespace

void GameSceneGroupBaseRevive::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_ReviveReviveImage, "Revive");
  QO_BIND(b, m_CountDownReviveTextText, "Revive/CountDown/ReviveText");
  QO_BIND(b, m_RevivetipText, "Revive/tip");
  QO_BIND(b, m_ReviveCatFoodReviveButton, "Revive/CatFoodRevive");
  QO_BIND(b, m_ReviveWatchADButton, "Revive/WatchAD");
  QO_BIND(b, m_WatchADADPropLocalizedText, "Revive/WatchAD/ADProp");
  QO_BIND(b, m_RevivetipsText, "Revive/tips");
  QO_BIND(b, m_ReviveNoButton, "Revive/No");
  QO_BIND(b, m_ReviveAgesReviveButton, "Revive/AgesRevive");
}

void GameSceneGroupBaseRevive::InitUI(UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  RegisterButton(m_ReviveNoButton, [this] { Revive_Cancel(); });
  RegisterButton(m_ReviveCatFoodReviveButton, [this] { Revive_Submit(); });
  RegisterButton(m_ReviveAgesReviveButton, [this] { AgesRevive_Submit(); });
  RegisterButton(m_ReviveWatchADButton, [this] { WatchAD_Revive(); });
}

// Hides the panel and the revive count only. The price and the state of the buttons stay as they
// are until the next offer sets them.
void GameSceneGroupBaseRevive::ResetUI() {
  SetActive(m_ReviveReviveImage, false);
  SetActive(m_RevivetipText, false);
}

void GameSceneGroupBaseRevive::SetHitObjs(engine::GameObject* red, engine::GameObject* glass) {
  m_hitRed.Reset(red);
  m_hitGlass.Reset(glass);
}

bool GameSceneGroupBaseRevive::offerOpen() const {
  // Tests the whole hierarchy, so the offer also counts as closed when a parent of the panel is
  // inactive.
  return m_ReviveReviveImage && m_ReviveReviveImage->gameObject()->activeInHierarchy();
}

void GameSceneGroupBaseRevive::SetButtonsInteractable(bool on) {
  for (engine::Button* b : {m_ReviveNoButton, m_ReviveCatFoodReviveButton, m_ReviveAgesReviveButton, m_ReviveWatchADButton})
    if (b) b->SetInteractable(on);
}

// Gets the seconds left. Values from 9 down to 0 change only the number and its colour: 4 is still
// yellow, 3 is red. A negative value is displayed as 0.
void GameSceneGroupBaseRevive::OnRecive_PlayerRevive(WinData* data) {
  const auto* time = battle_ui::Payload<std::int32_t>("GameSceneGroupBaseRevive", UIMessageTag::SHOW_REVIVE, data, "Time");
  if (!time) return;
  const int t = *time;
  if (m_CountDownReviveTextText) {
    m_CountDownReviveTextText->SetColor(t < kRedBelow ? engine::Color::red() : kCountYellow);
    m_CountDownReviveTextText->SetText(std::to_string(std::max(t, 0)));
  }
  // The panel is opened by the value 10 alone, so the countdown has to pass through it for the
  // offer to appear.
  if (t == 10) {
    SetActive(m_ReviveReviveImage, true);
    GameEntity* player = ManagerFlights::Instance().GetMySelf();
    if (m_RevivetipText) {
      const int count = player && player->hasResurgence() ? player->resurgence().count : 0;
      const int limit = player && player->hasResurgence() ? player->resurgence().limit : 0;
      m_RevivetipText->SetText(LocalizationComponent::GS("[ReviveCount]", count, limit));
      m_RevivetipText->gameObject()->SetActive(true);
    }
    if (m_ReviveReviveImage)
      if (auto* audio = m_ReviveReviveImage->gameObject()->GetComponent<engine::AudioSource>())
        audio->SetVolume(ManagerSetting::Instance().SoundSettingState() ? 1.0f : 0.0f);
    // Has to come before SetCatFoodCost below, which turns the cat food button off again when the
    // balance is too low.
    SetButtonsInteractable(true);
    // Drops a price doubled in an earlier round. Once the flag is cleared, the doubled price of
    // this round is kept.
    if (Data()->isFirstReviveThisRound) catFoodCost = kFirstPrice;
    if (auto* cost = ChildComponent<engine::Text>(m_ReviveCatFoodReviveButton, "Cost")) cost->SetText(std::to_string(catFoodCost));
    if (auto* label = ChildComponent<engine::Text>(m_ReviveWatchADButton, "Text")) label->SetText(LocalizationComponent::GS("[Revive]"));
    PlayerDataHelper& save = Save();
    const bool saved = save.HasPlayerData();
    // Fills in 3 minus the ads already watched: after one ad the text gets 2, and without player
    // data it gets 3.
    if (m_RevivetipsText)
      m_RevivetipsText->SetText(LocalizationComponent::GS("[ADFreeTips]", 3 - (saved ? save.WatchADTimes() : 0)));
    SetActive(m_WatchADADPropLocalizedText, saved && save.ADPropNum() > 0);
    SetCatFoodCost();
    // Lowers the music while the offer is open. Declining, running out and reviving each set it
    // back to 1.
    ManagerSetting::Instance().SetMusicVolumn(0.1f);
  } else if (t < 0) {
    ManagerSetting::Instance().SetMusicVolumn(1);
    // Time is up, so no button may start a revive any more. They stay locked until the next offer
    // opens.
    SetButtonsInteractable(false);
    PlayerDataHelper& save = Save();
    if (save.HasPlayerData() && !GameManager::AchievementSettled(kOfferRanOutAchievement)) {
      IntIntMap& counts = save.Achievements();
      // Looks the entry up with find, so an achievement that is absent from the save is not added
      // here.
      if (auto it = counts.find(kOfferRanOutAchievement); it != counts.end()) {
        it->second += 1;
        Manager_UIHelper::Instance().CheckAchievement(kOfferRanOutAchievement);
      }
    }
  }
}

// Shows the cat food button in place of the ages one and colours it by affordability. A balance
// equal to the price is enough: 30 buys the revive at 30. The price text itself is written by the
// caller.
void GameSceneGroupBaseRevive::SetCatFoodCost() {
  SetActive(m_ReviveAgesReviveButton, false);
  SetActive(m_ReviveCatFoodReviveButton, true);
  const bool affordable = Save().HasPlayerData() && Save().CatFood() >= catFoodCost;
  if (m_ReviveCatFoodReviveButton) m_ReviveCatFoodReviveButton->SetInteractable(affordable);
  const Manager_UIHelper& ui = Manager_UIHelper::Instance();
  if (auto* cost = ChildComponent<engine::Text>(m_ReviveCatFoodReviveButton, "Cost")) cost->SetColor(affordable ? ui.reviveYellow : ui.deepRed);
  if (auto* label = ChildComponent<engine::Text>(m_ReviveCatFoodReviveButton, "Text")) label->SetColor(affordable ? ui.reviveYellow : kGray);
}

void GameSceneGroupBaseRevive::Revive_Cancel() {
  ManagerSetting::Instance().SetMusicVolumn(1);
  if (GameManager::HasInstance()) GameManager::Instance()->countDown = 0;
  ResetUI();
}

void GameSceneGroupBaseRevive::Revive_Submit() {
  PlayerDataHelper& save = Save();
  // Checks the balance again at the moment of payment, so nothing is deducted without player data
  // or with too little cat food.
  if (!save.HasPlayerData() || save.CatFood() < catFoodCost) return;
  save.CatFood(save.CatFood() - catFoodCost);
  Data()->isFirstReviveThisRound = false;
  // Doubles only after the old price was paid, and caps the result at the largest int instead of
  // overflowing. From 30 the doubling reaches 2013265920, and the next step gives 2147483647.
  catFoodCost = catFoodCost <= std::numeric_limits<int>::max() / 2 ? catFoodCost * 2 : std::numeric_limits<int>::max();
  Revive();
}

void GameSceneGroupBaseRevive::AgesRevive_Submit() {
  PlayerDataHelper& save = Save();
  GameData* run = Data();
  // Allowed only as the first revive of the round: a cat food revive clears the same flag and so
  // rules this one out too.
  if (!save.HasPlayerData() || !run->isFirstReviveThisRound || save.RestReviveTimes() == 0 || save.AgesGold() < agesCost)
    return;
  save.AgesGold(save.AgesGold() - agesCost);
  save.RestReviveTimes(save.RestReviveTimes() - 1);
  run->isFirstReviveThisRound = false;
  Revive();
}

void GameSceneGroupBaseRevive::WatchAD_Revive() {
  // The reward arrives later through a callback, when this form may be gone; the Ref then yields
  // null and Revive is not called.
  engine::Ref<GameSceneGroupBaseRevive> self(this);
  AdvertReward::SpendTicketOrWatch([self](bool byTicket, const std::string& placeId) {
    // A ticket skips the bookkeeping: only a watched ad raises the ad counter and the ad
    // achievements.
    if (!byTicket) {
      PlayerDataHelper& save = Save();
      if (save.HasPlayerData()) {
        save.WatchADTimes(save.WatchADTimes() + 1);
        if (const AchievementIllustrated* index = Manager_Config_Achievements::Instance().Acillustrated())
          for (int id : index->allWathchADAcms) {
            save.Achievements()[id] += 1;
            Manager_UIHelper::Instance().CheckAchievement(id);
          }
      }
      engine::LogDebug("看广告复活 ", placeId);
    }
    if (GameSceneGroupBaseRevive* me = self.get()) me->Revive();
  });
}

// Common end of the paid and ad revives; the callers have already settled the cost.
void GameSceneGroupBaseRevive::Revive() {
  ManagerSetting::Instance().SetMusicVolumn(1);
  if (engine::GameObject* red = m_hitRed.get()) red->SetActive(false);
  if (engine::GameObject* glass = m_hitGlass.get()) glass->SetActive(false);
  ResetUI();
  // The running GameSettle routine is stopped before PlayerRevive starts under the same name, so
  // the settlement and the revive don't run side by side.
  RuntimeUtilities::Coroutine::StopAll("GameSettle");
  if (GameManager::HasInstance())
    RuntimeUtilities::Coroutine::Run("GameSettle", GameManager::Instance()->PlayerRevive(false));
  // Saves once at the end, which covers the spent currency and the counters changed by the
  // callers.
  Save().SaveData();
}
