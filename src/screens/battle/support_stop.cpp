/*
 * Runs the frame of the support stop: it opens the stop, passes messages on to the panels, pays
 * the advert reward and leads back into battle. OnShown resets the frame, stores the support type
 * and shows the matching panel; from then on supportType decides whether the goods or the
 * synthesis panel is meant. Gold, HP and shield come in from the battle screen and go down to the
 * weapons page. LeaveSequence ends the stop and sets leaving_ meanwhile, which blocks the advert
 * button and the panel toggle. InitUI has to run before the other calls, since it prepares the
 * panels they use.
 */
#include "screens/battle/support_stop.h"

#include <algorithm>
#include <string>

#include "battle/combat/flight_manager.h"
#include "battle/flow/camera_controller.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/skills/manager_props.h"
#include "battle/skills/weapon.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_data.h"
#include "data/config/manager_config_achievements.h"
#include "data/config/mission_config.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/widgets.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"
#include "framework/localization/localized_widgets.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/advert_reward.h"
#include "rules/manager_ui_helper.h"
#include "screens/battle/support_stop_common.h"

using namespace support_stop;

namespace {
PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }
ManagerUIMessages& Messages() { return ManagerUIMessages::Instance(); }
}  // namespace

void GameSceneGroupBaseSupportShop::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_SupportShopShopsGameSceneGroupBaseSupportShopShops, "Shops");
  QO_BIND(b, m_SupportShopSynthesisGameSceneGroupBaseSupportShopSynthesis, "Synthesis");
  QO_BIND(b, m_SupportShopOverLoadGameSceneGroupBaseSupportShopOverLoad, "OverLoad");
  QO_BIND(b, m_SupportShopWeaponsGameSceneGroupBaseSupportShopWeapons, "Weapons");
  QO_BIND(b, m_SupportShopWatchADButton, "WatchAD");
  QO_BIND(b, m_WatchADTextText, "WatchAD/Text");
  QO_BIND(b, m_WatchADUseADPropLocalizedText, "WatchAD/UseADProp");
  QO_BIND(b, blocker_, "LeaveBlock");
}

void GameSceneGroupBaseSupportShop::InitUI(UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  // The panels are used without null checks here and in the forwarding methods below, so their
  // bindings must have resolved by now.
  m_SupportShopShopsGameSceneGroupBaseSupportShopShops->InitUI(tag);
  // The back pointer is set before the panel's own InitUI, so that the panel can already reach the
  // frame there. The same order holds for the weapons page and the overload popup.
  m_SupportShopSynthesisGameSceneGroupBaseSupportShopSynthesis->frame = this;
  m_SupportShopSynthesisGameSceneGroupBaseSupportShopSynthesis->InitUI(tag);
  m_SupportShopWeaponsGameSceneGroupBaseSupportShopWeapons->frame = this;
  m_SupportShopWeaponsGameSceneGroupBaseSupportShopWeapons->InitUI(tag);
  m_SupportShopOverLoadGameSceneGroupBaseSupportShopOverLoad->frame = this;
  m_SupportShopOverLoadGameSceneGroupBaseSupportShopOverLoad->InitUI(tag);
  RegisterButton(m_SupportShopWatchADButton, [this] { WatchAdClick(); });
  SetLeaving(false);
}

// Runs at each opening of the stop. The goods panel is not reset here; ShopSwitch does that when
// it shows it.
void GameSceneGroupBaseSupportShop::ResetUI() {
  UIFormGroupBase::ResetUI();
  if (CameraController::HasInstance()) {
    if (engine::Camera* main = CameraController::Instance()->MainCamera()) {
      engine::Transform* t = main->transform();
      // Centres the camera on its parent and keeps its depth.
      t->SetLocalPosition({0, 0, t->localPosition().z});
    }
  }
  // Set for the length of the stop; LeaveSequence sets it back to false.
  if (GameManager::HasInstance()) GameManager::Instance()->ShotInUI(true);
  SetLeaving(false);
  hasWatchAd = false;
  secondAd = false;
  // The offer must be worked out before setWatchAdBtn, which writes lastAward on the button. The
  // two flags above make both adverts available again.
  lastAward = reward();
  setWatchAdBtn();
  m_SupportShopWeaponsGameSceneGroupBaseSupportShopWeapons->ResetUI();
  m_SupportShopSynthesisGameSceneGroupBaseSupportShopSynthesis->ResetUI();
}

// Flag and blocker change together: the flag stops the handlers that test it, the blocker object
// is switched on along with it. The blocker may be missing, and then the flag works alone.
void GameSceneGroupBaseSupportShop::SetLeaving(bool on) {
  leaving_ = on;
  if (blocker_) blocker_->SetActive(on);
}

// ---- routing ----

void GameSceneGroupBaseSupportShop::OnShown(WinData* data) {
  const SupportType* support = Payload<SupportType>(data, UIMessageTag::SUPPORT_SHOP, "Support");
  // Without a support type in the message nothing is touched, not even the reset.
  if (!support) return;
  ResetUI();
  // Must come before ShopSwitch, which picks the panel by the supportType stored here.
  OnRecive_ShopUpdate(static_cast<int>(*support));
  ShopSwitch(true);
}

void GameSceneGroupBaseSupportShop::OnRecive_SupportSwitch(WinData* data) {
  if (const bool* shop = Payload<bool>(data, UIMessageTag::SUPPORT_SWITCH, "Shop")) ShopSwitch(*shop);
}

void GameSceneGroupBaseSupportShop::RegisterOn(UIFormBase& form) {
  using T = UIMessageTag;
  using F = GameSceneGroupBaseSupportShop;
  // Pairs each tag with its handler, so a new message needs just one more row. One array can hold
  // them because the methods share a signature, which is why operations without a payload are
  // listed through their Message wrappers.
  const std::pair<T, void (F::*)(WinData*)> handlers[] = {
      {T::SUPPORT_SWITCH, &F::OnRecive_SupportSwitch},
      {T::SUPPORTSHOP_UPDATE, &F::OnReceive_UpdateShopMessage},
      {T::SUPPORT_OVERLOAD, &F::OnReceive_Overload},
      {T::DETAIL_CHANGE_WEAPON, &F::OnReceive_DetailChange},
      {T::SUPPORT_SHOP_REFRESH, &F::OnReceive_RefreshShops},
      {T::SUPPORT_SHOP_CHOOSED, &F::OnDelivery_ShopChoosedMessage},
      {T::WEAPONS_CHOOSED, &F::OnDelivery_WeaponChoosed},
      {T::UPDATE_SYNTHESIS, &F::OnReceive_UpdateSynthesisMessage},
      {T::CLOSE_EQUIPS_BUTTON, &F::OnReceive_CloseEquipsMessage},
      {T::EQUIP_WEAPON, &F::OnRecive_EquipWeapon},
      {T::WEAPON_SYNTHESIS, &F::OnRecive_WeaponSynthesis},
      {T::SUPPORT_RETURN_BAG, &F::OnReceive_ReturnBag},
      {T::WAREHOUSE_REFLASH, &F::OnRecive_WarehouseReflash},
      {T::SYNTHESIS_ONE, &F::OnRecive_SynthesisOneKey},
      {T::SYNTHESIS_SUCCESS, &F::OnRecive_SynthesisSuccess},
      {T::WEAPONGRADE_UPDATE, &F::OnReceive_WeaponGradeUpdate},
  };
  for (const auto& [tag, method] : handlers) form.RegisterMessage(tag, MessageDelegate(this, method));
}

void GameSceneGroupBaseSupportShop::OnRecive_ShopUpdate(int support) {
  supportType = static_cast<SupportType>(support);
  // Any type other than SupportShop is treated as synthesis, here and in the other places that
  // branch on the type.
  if (supportType == SupportType::SupportShop)
    m_SupportShopShopsGameSceneGroupBaseSupportShopShops->OnRecive_ShopUpdate();
  else
    m_SupportShopSynthesisGameSceneGroupBaseSupportShopSynthesis->OnRecive_SyncthesisUpdate(nullptr, false, true);
}

// Acts on the panel of the current type and leaves the other as it is. Hiding does not reset;
// showing does, after the panel is active.
void GameSceneGroupBaseSupportShop::ShopSwitch(bool shop) {
  // The cast gives both branches a common base pointer; the two panel types are otherwise
  // unrelated and the conditional would not compile.
  UIFormGroupBase* panel = supportType == SupportType::SupportShop
                               ? static_cast<UIFormGroupBase*>(m_SupportShopShopsGameSceneGroupBaseSupportShopShops)
                               : m_SupportShopSynthesisGameSceneGroupBaseSupportShopSynthesis;
  panel->gameObject()->SetActive(shop);
  if (shop) panel->ResetUI();
}

// Flips the current panel between shown and hidden, going by its own active flag and not by that
// of its parents.
void GameSceneGroupBaseSupportShop::OnReceive_MoveSupportShop() {
  if (leaving_) return;
  if (supportType == SupportType::SupportShop) {
    auto* shops = m_SupportShopShopsGameSceneGroupBaseSupportShopShops;
    shops->gameObject()->SetActive(!shops->gameObject()->activeSelf());
  } else {
    auto* syn = m_SupportShopSynthesisGameSceneGroupBaseSupportShopSynthesis;
    syn->gameObject()->SetActive(!syn->gameObject()->activeSelf());
    // The costs are refreshed in both directions, also when the panel has just been hidden.
    syn->OnReceive_UpdateGold();
  }
  // The button comes back with the toggle while at least one of the two adverts is untaken.
  if (!(hasWatchAd && secondAd)) setWatchAdBtn();
}

void GameSceneGroupBaseSupportShop::SetGoldText(float gold) {
  // The figure is written even while the stop is hidden, since the battle screen sends gold at any
  // time; the panels are refreshed only while the stop is active together with its parents.
  m_SupportShopWeaponsGameSceneGroupBaseSupportShopWeapons->m_WeaponsMidMainWorkGameSceneGroupBaseWeaponsMidMainWork
      ->SetGoldText(gold);
  // Buttons that cost gold follow every change of the gold, wherever it came from.
  if (gameObject()->activeInHierarchy()) OnReceive_UpdateShop();
}
void GameSceneGroupBaseSupportShop::OnReceive_HealthUI(float f) {
  m_SupportShopWeaponsGameSceneGroupBaseSupportShopWeapons->m_WeaponsMidMainWorkGameSceneGroupBaseWeaponsMidMainWork
      ->OnReceive_HealthUI(f);
}
void GameSceneGroupBaseSupportShop::OnReceive_ShieldUI(float f) {
  m_SupportShopWeaponsGameSceneGroupBaseSupportShopWeapons->m_WeaponsMidMainWorkGameSceneGroupBaseWeaponsMidMainWork
      ->OnReceive_ShieldUI(f);
}

// Refreshes both panels whatever the current type, so either may be inactive when it is called.
void GameSceneGroupBaseSupportShop::OnReceive_UpdateShop() {
  m_SupportShopShopsGameSceneGroupBaseSupportShopShops->OnUpdateShop();
  m_SupportShopSynthesisGameSceneGroupBaseSupportShopSynthesis->OnReceive_UpdateGold();
}

void GameSceneGroupBaseSupportShop::OnReceive_Overload(WinData* data) {
  // The list is only checked for here. The popup gets the whole message and reads the weapons
  // itself.
  if (!Payload<std::vector<Weapon*>>(data, UIMessageTag::SUPPORT_OVERLOAD, "Weapons")) return;
  m_SupportShopOverLoadGameSceneGroupBaseSupportShopOverLoad->gameObject()->SetActive(true);
  m_SupportShopOverLoadGameSceneGroupBaseSupportShopOverLoad->InitLayOut(data);
}

// Closing the equipped slots is nothing more than their reset.
void GameSceneGroupBaseSupportShop::OnReceive_CloseEquipsButton() {
  m_SupportShopWeaponsGameSceneGroupBaseSupportShopWeapons->m_WeaponsEquipsGameSceneGroupBaseWeaponsEquips->ResetUI();
}

void GameSceneGroupBaseSupportShop::OnReceive_UpdateSynthesis() {
  m_SupportShopSynthesisGameSceneGroupBaseSupportShopSynthesis->OnReceive_UpdateSynthesis();
}

void GameSceneGroupBaseSupportShop::OnDelivery_WeaponChoosed(WinData* data) {
  m_SupportShopWeaponsGameSceneGroupBaseSupportShopWeapons->m_WeaponsEquipsGameSceneGroupBaseWeaponsEquips
      ->OnReceive_WeaponChoosed(data);
}

void GameSceneGroupBaseSupportShop::OnDelivery_ShopChoosed() {
  m_SupportShopShopsGameSceneGroupBaseSupportShopShops->OnReceive_ShopChoosed();
}

void GameSceneGroupBaseSupportShop::OnReceive_RefreshShops(WinData* data) {
  m_SupportShopShopsGameSceneGroupBaseSupportShopShops->OnReceive_RefreshShops(data);
}

void GameSceneGroupBaseSupportShop::OnReceive_DetailChange(WinData* data) {
  m_SupportShopWeaponsGameSceneGroupBaseSupportShopWeapons->m_WeaponsEquipsGameSceneGroupBaseWeaponsEquips
      ->OnReceive_DetailChange(data);
}

void GameSceneGroupBaseSupportShop::OnRecive_WeaponSynthesis(WinData* data) {
  Weapon* const* weapon = Payload<Weapon*>(data, UIMessageTag::WEAPON_SYNTHESIS, "Weapon");
  // Two tests, because the message can carry the entry and still hold a null weapon in it.
  if (!weapon || !*weapon) return;
  m_SupportShopSynthesisGameSceneGroupBaseSupportShopSynthesis->OnRecive_SyncthesisUpdate(*weapon, true, false);
}

void GameSceneGroupBaseSupportShop::OnRecive_SynthesisOneKey(WinData*) {
  m_SupportShopSynthesisGameSceneGroupBaseSupportShopSynthesis->FillOneKey();
}

void GameSceneGroupBaseSupportShop::OnRecive_SynthesisSuccess(WinData* data) {
  m_SupportShopSynthesisGameSceneGroupBaseSupportShopSynthesis->OnRecive_SynthesisSuccess(data);
}

void GameSceneGroupBaseSupportShop::OnReceive_ReturnBag(WinData*) {
  Show(m_SupportShopWatchADButton, false);
  // Hiding the button is not enough: a pending watchAd would show it again when its delay ends.
  second.Stop();
}

void GameSceneGroupBaseSupportShop::OnRecive_EquipWeapon(WinData* data) {
  m_SupportShopWeaponsGameSceneGroupBaseSupportShopWeapons->m_WeaponsEquipsGameSceneGroupBaseWeaponsEquips
      ->OnRecive_EquipWeapon(data);
}

void GameSceneGroupBaseSupportShop::OnRecive_WarehouseReflash(WinData* data) {
  const bool* detail = Payload<bool>(data, UIMessageTag::WAREHOUSE_REFLASH, "Detail");
  if (!detail) return;
  // The page is reset for either value of Detail. Just with false is the gold read again, and
  // through SetGoldText the buttons that depend on it.
  m_SupportShopWeaponsGameSceneGroupBaseSupportShopWeapons->ResetUI();
  if (!*detail) SetGoldText(static_cast<float>(Gold()));
}

void GameSceneGroupBaseSupportShop::OnReceive_WeaponGradeUpdate(WinData*) {
  m_SupportShopWeaponsGameSceneGroupBaseSupportShopWeapons->m_WeaponsEquipsGameSceneGroupBaseWeaponsEquips
      ->OnReceive_WeaponGradeUpdate();
}

// ---- the advert reward ----

int GameSceneGroupBaseSupportShop::RewardFor(int n, int passedBoss, int topLevel) {
  // The result is (0.4n + 2) * (300B + 50) * (0.2T + 1), rounded up to a multiple of ten. With n,
  // B and T all 1 that is 2.4 * 350 = 840, times 1.2 = 1008, divided by 10 = 100.8, rounded up to
  // 101 and so 1010. With all three 0 it is 100.
  float a = static_cast<float>(n) * 0.4f + 2.0f;
  const float b = static_cast<float>(topLevel) * 0.2f + 1.0f;
  a = a * static_cast<float>(passedBoss * 300 + 50);
  a = b * a;
  a = a / 10.0f;
  return Utility::Math::GetCeilToInt(a) * 10;
}

int GameSceneGroupBaseSupportShop::reward() {
  return RewardFor(Data().watchGoldRewardCount, ManagerMapHelper::GetPassedBoss(), ManagerMapHelper::TopLevel());
}

void GameSceneGroupBaseSupportShop::setWatchAdBtn() {
  Show(m_SupportShopWatchADButton, true);
  // The label shows just while the player owns an ad prop.
  Show(m_WatchADUseADPropLocalizedText, Save().ADPropNum() > 0);
  SetText(ChildOf<engine::Text>(m_SupportShopWatchADButton->transform(), "Text"),
          RuntimeUtilities::Text::Format("+{0}", lastAward));
}

void GameSceneGroupBaseSupportShop::WatchAdClick() {
  if (leaving_) return;
  // The amount is taken at the tap, so the player is paid what the button showed then, even though
  // Reward raises lastAward.
  const int award = lastAward;
  // The advert can end after the stop is gone. The reference then tests false and the reward is
  // dropped instead of running on a dead object.
  engine::Ref<GameSceneGroupBaseSupportShop> self(this);
  AdvertReward::Play("support stop gold", [self, award] {
    if (self) self->Reward(award);
  });
}

// Pays one advert and moves the offer on: the first leads to a raised second offer, the second
// ends the offers until the next reset.
void GameSceneGroupBaseSupportShop::Reward(int count) {
  if (!hasWatchAd) {
    hasWatchAd = true;
    // Counted for the first advert of a stop and not for the second. The count feeds RewardFor, so
    // later stops in the run offer more.
    Data().watchGoldRewardCount += 1;
    // The second offer is a fifth higher, rounded up: after 1010 it is 1212. The count being paid
    // now was passed in and is not affected.
    const float raised = static_cast<float>(lastAward) * 1.2f;
    lastAward = Utility::Math::GetCeilToInt(raised);
  } else if (!secondAd) {
    secondAd = true;
  }
  AddGoldQuietly(count);
  SetGoldText(static_cast<float>(Gold()));
  Messages().SendMessage_GatherGold(Gold());
  Show(m_SupportShopWatchADButton, false);
  // Any earlier wait is stopped first, so that a single timer is left to bring the button back.
  if (!secondAd) {
    second.Stop();
    second = StartCoroutine(watchAd());
  }
  if (supportType == SupportType::SupportShop) {
    m_SupportShopShopsGameSceneGroupBaseSupportShopShops->OnUpdateShop();
  } else {
    m_SupportShopSynthesisGameSceneGroupBaseSupportShopSynthesis->OnReceive_UpdateGold();
    // On the synthesis side the weapon is taken off as well, after the costs have been refreshed
    // for the new gold.
    m_SupportShopSynthesisGameSceneGroupBaseSupportShopSynthesis->TakeOffSynthesisWeapon();
  }
  OpenWindow(UIFormTag::UIForm_AwardTip, UIFormShowMode::Tip, UpLayer(),
             [count] { Messages().SendMessage_AchievementAward(count, MoneyType::Gold, false); });
  // Saving comes last so that the new gold and the raised advert count are both in the record.
  Save().SaveData();
}

engine::Routine GameSceneGroupBaseSupportShop::watchAd() {
  co_await engine::Wait::Seconds(kReshowDelay);
  // By now Reward has raised lastAward, so the button returns with the second amount.
  setWatchAdBtn();
}

// ---- leaving ----

engine::Routine GameSceneGroupBaseSupportShop::LeaveSequence(bool hideOverload) {
  // Set before the first wait, so that taps during the turn are already ignored.
  SetLeaving(true);
  // turnAnim is held under another type, and the cast gives null if it is absent or no Animator.
  // The sequence then goes through with the same wait and no animation.
  auto* turn = dynamic_cast<engine::Animator*>(ManagerMapHelper::Instance().turnAnim);
  if (turn) turn->Play("Open");
  // Real time, so a changed time scale neither stretches nor stalls the wait.
  co_await engine::Wait::RealSeconds(2.0f);
  if (turn) turn->SetTrigger("Open");
  if (GameEntity* player = Player(); player && player->hasFlightEntityData() && player->flightEntityData().flight) {
    FlightData* flight = player->flightEntityData().flight;
    // HP and shield at 0 or below are lifted to 1 before the battle goes on; higher values stay as
    // they are.
    if (flight->m_currentHP <= 0) flight->SetCurrentHP(1, player);
    if (flight->m_currentShield <= 0) flight->SetCurrentShield(1, player);
  }
  if (GameManager::HasInstance()) GameManager::Instance()->ShotInUI(false);
  // The game manager ends the stop if there is one. Without it the support state is cleared by
  // hand, so that the run does not stay in the stop.
  if (GameManager::HasInstance())
    GameManager::Instance()->EndSupportPart();
  else
    Data().support = SupportType::None;
  // The popup stays up through the two seconds and is hidden only now, after the turn.
  if (hideOverload) m_SupportShopOverLoadGameSceneGroupBaseSupportShopOverLoad->gameObject()->SetActive(false);
  Data().updateSkill = true;
  Messages().SendMessage_CloseDetails();
  CheckSpecialWeaponAchievement();
  if (CameraController::HasInstance()) CameraController::Instance()->SetSupportCamera(false);
  // Input is given back at the very end, when the support part has ended and the camera has been
  // switched back.
  SetLeaving(false);
}

// Compares the best quality among the equipped weapons with what each listed achievement asks for
// and writes the outcome into the save record. It uses no state of the stop, so it is static.
void GameSceneGroupBaseSupportShop::CheckSpecialWeaponAchievement() {
  ManagerFlights& flights = ManagerFlights::Instance();
  // Couples the test for a filled position with the getter of its weapon. The order of the rows
  // does not matter, as just the highest quality is kept.
  struct SlotQuery {
    bool (ManagerFlights::*filled)();
    Weapon* (*weapon)();
  };
  const SlotQuery order[] = {
      {&ManagerFlights::CheckPlayerHasEngine, &PlayerEquipment::Engine},
      {&ManagerFlights::CheckPlayerHasFlank, &PlayerEquipment::Flank},
      {&ManagerFlights::CheckPlayerHasWingman, &PlayerEquipment::Wingman},
      {&ManagerFlights::CheckPlayerHasSecondWeapon, &PlayerEquipment::SecondWeapon},
      {&ManagerFlights::CheckPlayerHasMainWeapon, &PlayerEquipment::MainWeapon},
      {&ManagerFlights::CheckPlayerHasSecWingman, &PlayerEquipment::SecWingman},
  };
  int q = -1;
  for (const SlotQuery& s : order) {
    if (!(flights.*s.filled)()) continue;
    if (Weapon* w = s.weapon()) q = std::max(q, QualityOf(w));
  }
  // Still -1 when no equipped weapon was found; the records then stay untouched.
  if (q < 0) return;
  const AchievementIllustrated* index = Manager_Config_Achievements::Instance().Acillustrated();
  if (!index) return;
  PlayerDataHelper& save = Save();
  // True for an achievement in either award list, collected or not yet collected; its record is
  // then left alone.
  auto settled = [&save](int id) {
    const auto& has = save.HasGetAwardAcms();
    const auto& notGet = save.NotGetAwardAcms();
    return std::find(has.begin(), has.end(), id) != has.end() || std::find(notGet.begin(), notGet.end(), id) != notGet.end();
  };
  for (int id : index->allPassWithSpecialWeaponsAcms) {
    if (settled(id)) continue;
    auto it = save.Achievements().find(id);
    if (it == save.Achievements().end()) {
      engine::LogError("support stop: achievement ", id, " has no entry in the save record; skipped");
      continue;
    }
    // An entry at -99 is not written again here, so a later stop with weaker weapons cannot turn
    // it back to 0.
    if (it->second == -99) continue;
    // May run later, once the config has loaded. It therefore copies id and q and looks the entry
    // up again instead of keeping the iterator, and it tests the config again in case the load
    // brought none.
    auto apply = [id, q] {
      const AchievementConfig* cfg = Manager_Config_Achievements::Instance().GetAchievement(id);
      if (!cfg) return;
      auto& table = SaveData::Instance().m_PlayerDataHelper.Achievements();
      auto entry = table.find(id);
      // With cfg->quality 3, a best weapon of quality 2 writes 0 and one of quality 3 writes -99.
      if (entry != table.end()) entry->second = q < cfg->quality ? 0 : -99;
    };
    if (Manager_Config_Achievements::Instance().GetAchievement(id))
      apply();
    else
      Manager_Config_Achievements::Instance().LoadAchievement(id, apply);
  }
}

void GameSceneGroupBaseSupportShop::ReturnSynthesisSlots() {
  auto* syn = m_SupportShopSynthesisGameSceneGroupBaseSupportShopSynthesis;
  auto& slots = ManagerProps::Instance().GetSynthesis();
  // The slots count from 1 to 3. The picker's own list is checked too, since it can hold weapons
  // while the slots are empty. With nothing held, ReturnBag is not called at all.
  const bool held = slots[1] || slots[2] || slots[3] ||
                    !syn->m_SynthesisWeaponsContentGameSceneGroupDynamicContentSynthesisWeaponsContent->AllWeapon().empty();
  if (held) syn->ReturnBag();
}
