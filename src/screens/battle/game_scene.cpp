/*
 * Drives the battle screen by turning UI messages into texts, fills, overlays and windows.
 * BindFields finds the widgets, InitUI subscribes the handlers and sets up the panels, and ResetUI
 * brings the form to its starting state; from then on messages do the work. Handlers that need a
 * payload read it through Payload and drop the message when a field is missing. Shared state is
 * small: the boss HP total, the running damage sums, and the run's GameData, which is read afresh
 * when needed.
 */
#include "screens/battle/game_scene.h"

#include <algorithm>
#include <cmath>

#include "battle/combat/flight_manager.h"
#include "battle/flow/camera_controller.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/flow/tutorial_gate.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "battle/world/scene_views.h"
#include "data/config/manager_config_battle.h"
#include "data/config/manager_config_flight.h"
#include "data/save/save_data.h"
#include "engine/core/time.h"
#include "engine/gfx/canvas.h"
#include "framework/audio/manager_setting.h"
#include "framework/core/auto_hide.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"
#include "framework/localization/localization_component.h"
#include "framework/localization/localized_widgets.h"
#include "framework/ui/manager_windows.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "rules/weapon_icons.h"
#include "screens/battle/battle_ui.h"
#include "screens/battle/game_scene_invest.h"
#include "screens/battle/game_scene_map_state.h"
#include "screens/battle/game_scene_mask.h"
#include "screens/battle/game_scene_revive.h"
#include "screens/battle/game_scene_skills.h"

using battle_ui::ChildComponent;
using battle_ui::Payload;
using battle_ui::SetActive;

namespace {

// Names this form as the receiver in log lines, so a bad message can be traced to it.
constexpr const char* kForm = "GameScene";
// The overlays hide once the value is back at this share of its total.
constexpr float kOverlayHideRatio = 0.3f;
// The invest panel's auto-choose delay.
constexpr float kAutoChooseDelay = 5.0f;

// ResetUI, the invest refresh and the map switch use the result without a null test, so the game
// data has to exist before they run.
GameData* Data() { return GameEntityHelper::Instance().GetGameData(); }

std::string GS(std::string_view key) { return LocalizationComponent::GS(key); }

template <typename... Args>
std::string GSF(std::string_view key, const Args&... args) {
  return LocalizationComponent::GS(key, args...);
}

// Both numbers go through the same rounding, so a full bar reads the same on each side of the
// slash.
std::string Fraction(float now, float total) {
  return RuntimeUtilities::Text::Format("{0}/{1}", Utility::Math::GetCeilToInt(now), Utility::Math::GetCeilToInt(total));
}

}  // namespace

bool RegisterBattleScreens() {
  // The hit overlay's crack pictures come from the battle's view components.
  return RegisterSceneViews();
}

// Widgets are found by their path below the form, so moving or renaming an object in the layout
// needs the same change here.
void GameScene::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_HitRedAnimator, "HitRed");
  QO_BIND(b, m_HitGlassAnimator, "HitGlass");
  QO_BIND(b, m_BossShowRectTransform, "BossShow");
  QO_BIND(b, m_BossShowpicImage, "BossShow/pic");
  QO_BIND(b, m_BossShownameLocalizedImage, "BossShow/name");
  QO_BIND(b, m_BossShoweNameText, "BossShow/eName");
  QO_BIND(b, m_BossHPRectTransform, "BossHP");
  QO_BIND(b, m_NextMapAnimator, "NextMap");
  QO_BIND(b, m_NextMapTitleText, "NextMap/Title");
  QO_BIND(b, m_NextMapDescText, "NextMap/Desc");
  QO_BIND(b, m_NextMapImageLocalizedImage, "NextMap/Image");
  QO_BIND(b, m_TurnSceneAnimator, "TurnScene");
  // Two fields share this path on purpose: the object carries both the button that opens the
  // invest panel and the image whose fill shows the countdown.
  QO_BIND(b, m_InvestBtnFillButton, "InvestBtn/Fill");
  QO_BIND(b, m_InvestBtnFillImage, "InvestBtn/Fill");
  QO_BIND(b, m_InvestBtnTextText, "InvestBtn/Text");
  QO_BIND(b, m_InvestBtnTakeEffectText, "InvestBtn/TakeEffect");
  QO_BIND(b, m_InvestBtnAutoChooseText, "InvestBtn/AutoChoose");
  QO_BIND(b, m_DamageTotalText, "Damage/Total");
  QO_BIND(b, m_DamageMainText, "Damage/Main");
  QO_BIND(b, m_DamageSecondText, "Damage/Second");
  QO_BIND(b, m_DamageWingmanText, "Damage/Wingman");
  QO_BIND(b, m_DamageClearButton, "Damage/Clear");
  QO_BIND(b, m_PlayTimesTipText, "PlayTimesTip");
  QO_BIND(b, m_MapStateGameSceneGroupBaseMapState, "MapState");
  QO_BIND(b, m_MaskGameSceneGroupBaseMask, "Mask");
  QO_BIND(b, m_ReviveGameSceneGroupBaseRevive, "Revive");
  QO_BIND(b, m_InvestImageGameSceneGroupBaseInvestImage, "InvestImage");
  QO_BIND(b, m_SkillsGameSceneGroupDynamicContentSkills, "Skills");
  QO_BIND(b, m_SupportShopTransform, "SupportShop");
  QO_BIND(b, m_PlayerStateHealthFillImage, "PlayerState/Health/Fill");
  QO_BIND(b, m_PlayerStateShieldFillImage, "PlayerState/Shield/Fill");
}

// Subscribes the messages, then registers the buttons, then initialises the panels. Work that must
// be repeated for a fresh start belongs in ResetUI instead.
void GameScene::InitUI() {
  UIFormBase::InitUI();
  ManagerMapHelper::Instance().turnAnim = m_TurnSceneAnimator;
  RegisterMessage(UIMessageTag::GAME_PAUSE_MASK, &GameScene::OnRecive_GamePause);
  RegisterMessage(UIMessageTag::GAME_START_MASK, &GameScene::OnRecive_GameStart);
  RegisterMessage(UIMessageTag::GATHERGOLD_UPDATE, &GameScene::OnRecive_GoldUpdate);
  RegisterMessage(UIMessageTag::WARNING_BOSS, &GameScene::OnRecive_WarningBoss);
  RegisterMessage(UIMessageTag::HIT_MASK, &GameScene::OnRecive_HitMask);
  RegisterMessage(UIMessageTag::BOSS_SHOW, &GameScene::OnRecive_BossShow);
  RegisterMessage(UIMessageTag::BOSS_UPDATE, &GameScene::OnRecive_BossUpdate);
  RegisterMessage(UIMessageTag::SWITCH_MAP, &GameScene::OnRecive_SwitchMap);
  RegisterMessage(UIMessageTag::SWITCH_MAP2, &GameScene::OnRecive_SwitchMap2);
  RegisterMessage(UIMessageTag::FLIGHT_HP, &GameScene::OnReceive_Hp);
  RegisterMessage(UIMessageTag::FLIGHT_SHIELD, &GameScene::OnReceive_Shield);
  RegisterMessage(UIMessageTag::SKILL_UPDATE, &GameScene::OnRecive_SkillUpdate);
  RegisterMessage(UIMessageTag::RETURN_MASK, &GameScene::OnRecive_ReturnMask);
  RegisterMessage(UIMessageTag::PLAY_MASK, &GameScene::OnRecive_PlayMaskAnim);
  RegisterMessage(UIMessageTag::CAUSE_DAMAGE_CA, &GameScene::OnReceive_ShowDamage);
  RegisterMessage(UIMessageTag::Invest_Time, &GameScene::OnReceive_ShowInvest);
  RegisterMessage(UIMessageTag::INVEST_UITIME_REFRESH, &GameScene::OnReceive_AutoChooseTimeRefresh);
  RegisterMessage(UIMessageTag::SUPPORT_SHOP, &GameScene::OnRecive_SupportShop);
  // The map progress panel's and the revive offer's tags, handled by the panels themselves.
  if (auto* map = m_MapStateGameSceneGroupBaseMapState) {
    using M = GameSceneGroupBaseMapState;
    // These delegates name the panel as receiver, so the messages reach it without passing through
    // GameScene. Without the panel the tags are not subscribed at all.
    RegisterMessage(UIMessageTag::FLIGHT_SKILL, MessageDelegate(map, &M::OnRecive_SkillPercent));
    RegisterMessage(UIMessageTag::HIDE_SKILLGUIDE, MessageDelegate(map, &M::OnRecive_HideSkillGuide));
    RegisterMessage(UIMessageTag::GAME_MAP_WAVE, MessageDelegate(map, &M::OnReceive_CurrentMapWave));
    RegisterMessage(UIMessageTag::GAME_STARTTIME, MessageDelegate(map, &M::OnReceive_StartTime));
    RegisterMessage(UIMessageTag::GAME_SCORING, MessageDelegate(map, &M::OnRecive_Scoring));
    RegisterMessage(UIMessageTag::PASSBULLET_POINT, MessageDelegate(map, &M::OnReceive_PassBulletScore));
    RegisterMessage(UIMessageTag::NOLIMIT_SCORERATE, MessageDelegate(map, &M::OnReceive_RefreshScoreRate));
  }
  if (auto* revive = m_ReviveGameSceneGroupBaseRevive)
    RegisterMessage(UIMessageTag::SHOW_REVIVE, MessageDelegate(revive, &GameSceneGroupBaseRevive::OnRecive_PlayerRevive));
  InitSupportStop();

  RegisterButton(m_DamageClearButton, [this] { ClearDamage(); });
  RegisterButton(m_InvestBtnFillButton, [this] { OpenInvest(); });

  const UIFormTag tag = GetUIFormTag();
  if (m_MaskGameSceneGroupBaseMask) m_MaskGameSceneGroupBaseMask->InitUI(tag);
  if (m_SkillsGameSceneGroupDynamicContentSkills) m_SkillsGameSceneGroupDynamicContentSkills->InitUI(tag);
  if (m_MapStateGameSceneGroupBaseMapState) m_MapStateGameSceneGroupBaseMapState->InitUI(tag);
  if (m_InvestImageGameSceneGroupBaseInvestImage) m_InvestImageGameSceneGroupBaseInvestImage->InitUI(tag);
  if (m_ReviveGameSceneGroupBaseRevive) m_ReviveGameSceneGroupBaseRevive->InitUI(tag);
  // The default choice is set after all five panels have been initialised, apart from the invest
  // panel's own InitUI call.
  if (m_InvestImageGameSceneGroupBaseInvestImage) m_InvestImageGameSceneGroupBaseInvestImage->SetDefaultChoose();
}

// Returns the form to its starting look: overlays and boss bar hidden, panels reset, damage sums
// at zero and the invest button redrawn from the run's data.
void GameScene::ResetUI() {
  SetActive(m_HitRedAnimator, false);
  SetActive(m_HitGlassAnimator, false);
  SetActive(m_BossHPRectTransform, false);
  if (m_SkillsGameSceneGroupDynamicContentSkills) m_SkillsGameSceneGroupDynamicContentSkills->ResetUI();
  if (m_MapStateGameSceneGroupBaseMapState) m_MapStateGameSceneGroupBaseMapState->ResetUI();
  if (m_ReviveGameSceneGroupBaseRevive) {
    m_ReviveGameSceneGroupBaseRevive->ResetUI();
    // The revive panel is lent the two hit overlay objects; a missing overlay is passed as null.
    m_ReviveGameSceneGroupBaseRevive->SetHitObjs(m_HitRedAnimator ? m_HitRedAnimator->gameObject() : nullptr,
                                                 m_HitGlassAnimator ? m_HitGlassAnimator->gameObject() : nullptr);
  }
  UIFormBase::ResetUI();
  totalD = main = second = wingman = 0;
  const bool endless = Data()->mode == GameModeType::GameInfinite;
  // GameManager may not exist yet, in which case the invest button counts as closed.
  const bool caDan = GameManager::HasInstance() && GameManager::Instance()->OpenCaDanPoint;
  if (m_InvestBtnFillButton) {
    // The parent of "InvestBtn/Fill" is the "InvestBtn" group, so button, fill and texts appear or
    // vanish together. Both the endless mode and the OpenCaDanPoint switch are required.
    if (engine::GameObject* group = m_InvestBtnFillButton->gameObject()->parent()) group->SetActive(endless && caDan);
  }
  // The handler ignores its payload and reads the run's data, so null is fine here.
  OnReceive_ShowInvest(nullptr);
  // Must stay behind the call above, which sets the fill to 1 when invests are left and no delay
  // is running; in the other order the reset could end with a full button.
  if (m_InvestBtnFillImage) m_InvestBtnFillImage->SetFillAmount(0);
  if (m_InvestBtnAutoChooseText) m_InvestBtnAutoChooseText->SetText("");
}

// ---- The pause mask ---------------------------------------------------------------------

void GameScene::ShowMask() {
  if (!m_MaskGameSceneGroupBaseMask) return;
  // The mask is switched on before it is reset, so its ResetUI runs on an active object.
  m_MaskGameSceneGroupBaseMask->gameObject()->SetActive(true);
  m_MaskGameSceneGroupBaseMask->ResetUI();
}

void GameScene::OnRecive_GamePause(WinData*) {
  // A second pause while the mask is up is ignored; otherwise the mask would be reset under the
  // player and the map panel told of the pause twice.
  if (!m_MaskGameSceneGroupBaseMask || m_MaskGameSceneGroupBaseMask->gameObject()->activeSelf()) return;
  ShowMask();
  if (m_MapStateGameSceneGroupBaseMapState) m_MapStateGameSceneGroupBaseMapState->OnReceive_GamePause(true);
}

void GameScene::OnRecive_GameStart(WinData*) {
  // A start message that arrives while time is still slowed or stopped, say at a scale of 0, does
  // not lift the mask.
  if (engine::Time::timeScale() < 1) return;
  SetActive(m_MaskGameSceneGroupBaseMask, false);
  if (m_MapStateGameSceneGroupBaseMapState) m_MapStateGameSceneGroupBaseMapState->OnReceive_GamePause(false);
}

// Unlike a pause, this neither checks for an open mask nor informs the map panel, so a mask
// already showing is reset again.
void GameScene::OnRecive_ReturnMask(WinData*) { ShowMask(); }

void GameScene::OnRecive_PlayMaskAnim(WinData*) {
  if (!m_MaskGameSceneGroupBaseMask) return;
  if (auto* anim = m_MaskGameSceneGroupBaseMask->gameObject()->GetComponent<engine::Animator>()) anim->Play("AnimIn");
}

// ---- Gold, HP and shield ----------------------------------------------------------------

void GameScene::OnRecive_GoldUpdate(WinData* data) {
  const auto* number = Payload<std::int32_t>(kForm, UIMessageTag::GATHERGOLD_UPDATE, data, "Number");
  if (!number) return;
  // The same amount goes to the map panel and to the support stop, so the two displays stay in
  // step.
  if (m_MapStateGameSceneGroupBaseMapState) m_MapStateGameSceneGroupBaseMapState->SetGoldText(*number);
  SupportStopGold(*number);
}

void GameScene::OnReceive_Hp(WinData* data) {
  const auto* percent = Payload<float>(kForm, UIMessageTag::FLIGHT_HP, data, "Percent");
  if (!percent) return;
  // Percent is a ratio, not a number up to 100. At 0.3 or above the red overlay is hidden; at 0.29
  // it is left as it is, because showing it is the job of OnRecive_HitMask.
  if (*percent >= kOverlayHideRatio) SetActive(m_HitRedAnimator, false);
  SupportStopHealth(*percent);
  if (m_MaskGameSceneGroupBaseMask) m_MaskGameSceneGroupBaseMask->OnReceive_HealthUI(*percent);
  // Only the bar gets a clamped value; the stop and the mask receive the ratio as sent. A ratio of
  // 1.2 fills the bar to 1.
  if (m_PlayerStateHealthFillImage) m_PlayerStateHealthFillImage->SetFillAmount(engine::Clamp01(*percent));
}

// The shield's twin of OnReceive_Hp: the same threshold, but it hides the glass overlay and feeds
// the shield displays.
void GameScene::OnReceive_Shield(WinData* data) {
  const auto* percent = Payload<float>(kForm, UIMessageTag::FLIGHT_SHIELD, data, "Percent");
  if (!percent) return;
  if (*percent >= kOverlayHideRatio) SetActive(m_HitGlassAnimator, false);
  SupportStopShield(*percent);
  if (m_MaskGameSceneGroupBaseMask) m_MaskGameSceneGroupBaseMask->OnReceive_ShieldUI(*percent);
  if (m_PlayerStateShieldFillImage) m_PlayerStateShieldFillImage->SetFillAmount(engine::Clamp01(*percent));
}

void GameScene::OnRecive_HitMask(WinData* data) {
  const auto* callHide = Payload<bool>(kForm, UIMessageTag::HIT_MASK, data, "CallHide");
  const auto* tag = Payload<std::int32_t>(kForm, UIMessageTag::HIT_MASK, data, "AnimTag");
  // Both fields are read before this test, so a message lacking both gets a log line for each.
  if (!callHide || !tag) return;
  // Tag 0 means the red overlay; every other value means the glass one.
  engine::Animator* overlay = *tag == 0 ? m_HitRedAnimator : m_HitGlassAnimator;
  if (!overlay) return;
  // The object has to be active before its hide controller and animator are used, since ResetUI
  // and the HP and shield handlers switch it off.
  overlay->gameObject()->SetActive(true);
  if (auto* hide = overlay->gameObject()->GetComponent<Controller_HideObjCalled>()) {
    if (*callHide)
      hide->CallHide();
    else
      hide->CallHide_();
  }
  // The speed goes with the way of hiding chosen above: 1 with CallHide, 3 with CallHide_.
  overlay->SetFloat("Speed", *callHide ? 1.0f : 3.0f);
  overlay->Play("BreathZero", 0, 0);
  // The glass overlay takes its next crack picture from the cache on each hit; when the cache
  // gives none, the present one stays.
  if (overlay == m_HitGlassAnimator) {
    auto* cache = overlay->gameObject()->GetComponent<Controller_SpriteCache>();
    auto* picture = overlay->gameObject()->GetComponent<engine::Image>();
    if (cache && picture)
      if (engine::SpritePtr next = cache->GetSprite()) picture->SetSprite(next);
  }
}

// ---- Boss -------------------------------------------------------------------------------

void GameScene::OnRecive_WarningBoss(WinData* data) {
  const auto* boss = Payload<std::int32_t>(kForm, UIMessageTag::WARNING_BOSS, data, "Boss");
  if (!boss) return;
  // The warning appears at once, even when its picture and names must still wait for the config.
  SetActive(m_BossShowRectTransform, true);
  if (const FlightConfig* cfg = Manager_Config_Flight::Instance().GetFlight(*boss)) {
    ShowBoss(*cfg);
    return;
  }
  // A config not loaded yet fills the warning once it is (a failed load runs no callback).
  const int id = *boss;
  // The callback may run after the message and the form are gone, so it keeps the id by value and
  // the form through a Ref.
  engine::Ref<GameScene> self(this);
  engine::LogWarning(kForm, ": the boss warning waits for flight config ", id);
  Manager_Config_Flight::Instance().LoadFlight(id, [self, id] {
    // The config is looked up again by id, because the load reports completion but hands over no
    // config.
    const FlightConfig* cfg = Manager_Config_Flight::Instance().GetFlight(id);
    GameScene* me = self.get();
    if (!me) return;
    if (cfg)
      me->ShowBoss(*cfg);
    else
      engine::LogError(kForm, ": the boss warning has no flight config ", id);
  }, false);
}

// Fills the warning and also the name on the boss HP bar. OnRecive_BossShow does not write that
// name, so the bar relies on the warning having come first.
void GameScene::ShowBoss(const FlightConfig& cfg) {
  if (m_BossShowpicImage) {
    weapon_icons::ShowSprite(m_BossShowpicImage, cfg.sp.key);
    const engine::Vector3 euler = cfg.needRevert ? Manager_UIHelper::Instance().revert : engine::Vector3{1, 1, 1};
    m_BossShowpicImage->transform()->SetLocalEulerAngles(euler);
  }
  if (m_BossShownameLocalizedImage) {
    battle_ui::LocalizePicture(m_BossShownameLocalizedImage->gameObject(), cfg.realNamePath);
    // The plate carries the boss's name in the player's language.
    if (auto* plate = ChildComponent<engine::Text>(m_BossShownameLocalizedImage->transform(), "Text"))
      plate->SetText(GS(cfg.realName));
  }
  // A second name authored as a dictionary key follows the language too.
  if (m_BossShoweNameText)
    m_BossShoweNameText->SetText(cfg.eRealName.starts_with('[') ? GS(cfg.eRealName) : cfg.eRealName);
  if (auto* name = ChildComponent<engine::Text>(m_BossHPRectTransform, "Image/Name")) name->SetText(GS(cfg.realName));
}

void GameScene::OnRecive_BossShow(WinData* data) {
  const auto* show = Payload<bool>(kForm, UIMessageTag::BOSS_SHOW, data, "Show");
  if (!show) return;
  SetActive(m_BossHPRectTransform, *show);
  if (!*show) return;
  // The total is taken once, when the bar appears, and serves as the full value for every later
  // OnRecive_BossUpdate, so BOSS_SHOW has to come before the updates.
  total = ManagerFlights::Instance().GetAllBossHP();
  if (auto* slider = ChildComponent<engine::Slider>(m_BossHPRectTransform, "Image/HP/Slider")) slider->SetValue(1);
  if (auto* text = ChildComponent<engine::Text>(m_BossHPRectTransform, "Image/HP/Text")) text->SetText(Fraction(total, total));
}

void GameScene::OnRecive_BossUpdate(WinData*) {
  const float now = ManagerFlights::Instance().GetAllBossHP2();
  // With a total of 2000 and 500 left the slider stands at 0.25. A total of 0 gives 0 and avoids
  // the division.
  if (auto* slider = ChildComponent<engine::Slider>(m_BossHPRectTransform, "Image/HP/Slider"))
    slider->SetValue(total > 0 ? now / total : 0.0f);
  if (auto* text = ChildComponent<engine::Text>(m_BossHPRectTransform, "Image/HP/Text")) text->SetText(Fraction(now, total));
}

// ---- The next map -----------------------------------------------------------------------

void GameScene::BannerLeaves(bool showTip, bool spurt) {
  // The common end of a map switch: reached directly from OnRecive_SwitchMap, through SWITCH_MAP2,
  // or when the award window fails to open. It should run once per switch, since each call starts
  // the map animation.
  if (m_NextMapAnimator) {
    m_NextMapAnimator->Play("BreathLong");
    if (auto* hide = m_NextMapAnimator->gameObject()->GetComponent<Controller_HideObjCalled>()) hide->CallHide();
  }
  // Outside the banner's null test, so the map starts even when the form has no banner.
  RuntimeUtilities::Coroutine::Run("GameMap", ManagerMapHelper::Instance().MapStartAnim(true, showTip, spurt));
}

// Prepares the banner for the next map, records the map as reached, and then either starts it at
// once or leaves the start to the extra award's window.
void GameScene::OnRecive_SwitchMap(WinData* data) {
  const auto* mapId = Payload<std::int32_t>(kForm, UIMessageTag::SWITCH_MAP, data, "MapID");
  const auto* showTips = Payload<bool>(kForm, UIMessageTag::SWITCH_MAP, data, "ShowTips");
  const auto* spurt = Payload<bool>(kForm, UIMessageTag::SWITCH_MAP, data, "Spurt");
  if (!mapId || !showTips || !spurt) return;
  GameData* run = Data();
  const BattleConfig* cfg = Manager_Config_Battle::Instance().GetBattle(*mapId);
  if (m_NextMapTitleText) {
    static constexpr const char* kTitles[] = {"[Local1]", "[Local2]", "[Local3]", "[Local4]"};
    if (run->mode != GameModeType::GameNormal) {
      m_NextMapTitleText->SetText(GS("[Local999]"));
    } else if (const int passed = ManagerMapHelper::GetPassedBoss(); passed >= 0 && passed < 4) {
      m_NextMapTitleText->SetText(GS(kTitles[passed]));
    }
  }
  if (cfg) {
    if (m_NextMapDescText) m_NextMapDescText->SetText(GS(cfg->mapDesc));
    if (m_NextMapImageLocalizedImage)
      battle_ui::LocalizePicture(m_NextMapImageLocalizedImage->gameObject(), cfg->localizationKey);
  } else {
    // A missing config costs only the description and picture; the switch itself goes on, as the
    // run would otherwise stand still.
    engine::LogError(kForm, ": the next map's banner has no battle config ", *mapId);
  }
  PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
  if (save.HasPlayerData()) {
    // This is a reference into the save, so push_back changes the save itself. The search keeps
    // each map listed once, and the save is written only when something was added.
    std::vector<std::int32_t>& places = save.UnLockPlaces();
    // Saved at once: a map reached stays reached however the run ends.
    if (std::find(places.begin(), places.end(), *mapId) == places.end()) {
      places.push_back(*mapId);
      save.SaveData();
    }
  }
  if (m_NextMapAnimator) {
    m_NextMapAnimator->gameObject()->SetActive(true);
    m_NextMapAnimator->Play("BreathLongIdle");
  }
  // The award window needs all three: tips wanted, the guide finished and an extra award in the
  // run. If one is false, the banner leaves straight away.
  if (!(*showTips && TutorialGate::GuideEnd() && run->hasExtraAward)) {
    BannerLeaves(*showTips, *spurt);
    return;
  }
  // The banner holds until the extra award's window sends SWITCH_MAP2.
  const bool dash = *spurt;
  ManagerWindows& windows = ManagerWindows::Instance();
  engine::Transform* up = GameManager::HasInstance() ? GameManager::Instance()->Up() : nullptr;
  // The callback tells the window whether this switch came with a spurt; the value is a copy,
  // because the payload need not outlive this handler.
  windows.ShowUIWindow(UIFormTag::UIForm_ExtraAward, UIFormShowMode::StackHideLast, up,
                       [dash] { ManagerUIMessages::Instance().SendMessage_FromSpurt(dash); });
  engine::Ref<GameScene> self(this);
  // The lambda captures nothing and takes its values as parameters, since a coroutine copies
  // parameters into its frame, while captures would die with the temporary lambda object.
  StartCoroutine([](engine::Ref<GameScene> self, bool dash) -> engine::Routine {
    ManagerWindows& windows = ManagerWindows::Instance();
    // Waits for loading to end, not for the window to appear, so a failed load also wakes the
    // coroutine.
    co_await engine::Wait::Until([&windows] { return !windows.IsLoading(UIFormTag::UIForm_ExtraAward); });
    // The window opened, so it now owes the SWITCH_MAP2 that starts the map; starting it here as
    // well would run the map animation twice.
    if (windows.GetForm(UIFormTag::UIForm_ExtraAward)) co_return;
    engine::LogError(kForm, ": the extra award's window could not be opened; the map starts");
    // showTip is true because this path is reached only when the message asked for tips. The Ref
    // is tested as the form may have closed during the wait.
    if (GameScene* me = self.get()) me->BannerLeaves(true, dash);
  }(self, dash));
}

void GameScene::OnRecive_SwitchMap2(WinData* data) {
  const auto* spurt = Payload<bool>(kForm, UIMessageTag::SWITCH_MAP2, data, "Spurt");
  if (!spurt) return;
  // SWITCH_MAP2 carries no tip flag; true matches the condition under which the award window was
  // opened.
  BannerLeaves(true, *spurt);
}

// ---- Skills, damage, invest -------------------------------------------------------------

void GameScene::OnRecive_SkillUpdate(WinData*) {
  if (m_SkillsGameSceneGroupDynamicContentSkills) m_SkillsGameSceneGroupDynamicContentSkills->ResetUI();
}

void GameScene::ClearDamage() {
  // Shares shown after this count only the hits that follow, because OnReceive_ShowDamage divides
  // these same sums.
  totalD = main = second = wingman = 0;
  if (m_DamageMainText) m_DamageMainText->SetText("主武器伤害：0%");
  if (m_DamageSecondText) m_DamageSecondText->SetText("副武器伤害：0%");
  if (m_DamageWingmanText) m_DamageWingmanText->SetText("僚机伤害：0%");
}

// Adds a hit to the total and to the weapon group read from its bullet id, then redraws the
// shares. The sums must be updated first, as the shares are computed from them.
void GameScene::OnReceive_ShowDamage(WinData* data) {
  const auto* damage = Payload<float>(kForm, UIMessageTag::CAUSE_DAMAGE_CA, data, "Damage");
  const auto* bullet = Payload<std::int64_t>(kForm, UIMessageTag::CAUSE_DAMAGE_CA, data, "BulletID");
  if (!damage || !bullet) return;
  const float d = *damage;
  const std::int64_t b = *bullet;
  totalD += d;
  // Keeps the division below from being by zero: a first hit of 0 damage shows 0% for every group.
  if (totalD == 0) totalD = 1;
  if (m_DamageTotalText) m_DamageTotalText->SetText(RuntimeUtilities::Text::Format("总伤害：{0}", totalD));
  // Ids 2 and 4 are too short for the digit rule below, which would give -1, so they are credited
  // to the main weapon directly.
  if (b == 4 || b == 2) {
    main += d;
  } else {
    // Takes the hundred-thousands digit less one. For 1300045 that is 13 - 10 - 1 = 2, a wingman;
    // for 1200045 it is 1, a second weapon.
    const std::int64_t k = b / 100000 - 10 * (b / 1000000) - 1;
    // Other digits count towards the total but towards no group, so the three shares need not add
    // up to 100%.
    if (k == 0) main += d;
    else if (k == 1) second += d;
    else if (k == 2) wingman += d;
  }
  auto share = [this](float part) { return battle_ui::PercentText(part / totalD); };
  if (m_DamageMainText) m_DamageMainText->SetText("主武器伤害：" + share(main));
  if (m_DamageSecondText) m_DamageSecondText->SetText("副武器伤害：" + share(second));
  if (m_DamageWingmanText) m_DamageWingmanText->SetText("僚机伤害：" + share(wingman));
}

void GameScene::OpenInvest() {
  if (!m_InvestImageGameSceneGroupBaseInvestImage) return;
  m_InvestImageGameSceneGroupBaseInvestImage->gameObject()->SetActive(true);
  m_InvestImageGameSceneGroupBaseInvestImage->ResetUI();
}

// Redraws the invest button and panel from the run's data, not from the message, which is why
// ResetUI can call it with null.
void GameScene::OnReceive_ShowInvest(WinData*) {
  const GameData* run = Data();
  if (m_InvestBtnTextText) {
    m_InvestBtnTextText->gameObject()->SetActive(run->investCount > 0);
    m_InvestBtnTextText->SetText(GSF("[LeftCount]", run->investCount));
  }
  // A full button means invests are left and no countdown is running. During a countdown the fill
  // belongs to OnReceive_AutoChooseTimeRefresh and is not touched here.
  if (run->investCount > 0 && run->autoChooseDelay <= 0 && m_InvestBtnFillImage) m_InvestBtnFillImage->SetFillAmount(1);
  if (m_InvestBtnTakeEffectText)
    m_InvestBtnTakeEffectText->SetText(run->takeEffectDelay != 0 ? GSF("[LeftSecond1]", run->takeEffectDelay) : std::string());
  if (m_InvestImageGameSceneGroupBaseInvestImage) m_InvestImageGameSceneGroupBaseInvestImage->ResetUI();
}

void GameScene::OnReceive_AutoChooseTimeRefresh(WinData* data) {
  const auto* time = Payload<float>(kForm, UIMessageTag::INVEST_UITIME_REFRESH, data, "Time");
  if (!time) return;
  // The fill shrinks with the time left: 2.5 of 5 seconds gives 0.5. The constant has to match the
  // length the countdown starts from, or the button would not begin full.
  if (m_InvestBtnFillImage) m_InvestBtnFillImage->SetFillAmount(*time / kAutoChooseDelay);
  if (m_InvestBtnAutoChooseText)
    m_InvestBtnAutoChooseText->SetText(*time <= 0 ? std::string() : GSF("[ZeroSecond]", Utility::Math::GetCeilToInt(*time)));
}

// ---- The support stop -------------------------------------------------------------------

void GameScene::OnRecive_SupportShop(WinData* data) {
  // Opens or closes the support stop and switches camera, canvas and sound along with it.
  const auto* show = Payload<bool>(kForm, UIMessageTag::SUPPORT_SHOP, data, "Show");
  if (!show) return;
  SetActive(m_SupportShopTransform ? m_SupportShopTransform->gameObject() : nullptr, *show);
  // The stop's contents are filled from the same payload, and only when it opens; closing needs
  // just the flag.
  if (*show) SupportStopShown(data);
  // The stop draws the player's flight through its own camera and the UI through a camera.
  if (CameraController* camera = CameraController::HasInstance() ? CameraController::Instance() : nullptr)
    camera->SetMainCameraCullMask(!*show);
  // Each switch is undone by the same message with Show false, so the stop must also be closed
  // through it; hiding the object alone would leave the battle with the stop's canvas mode and
  // camera mask.
  if (GameManager::HasInstance())
    if (engine::Canvas* canvas = GameManager::Instance()->UiRoot())
      canvas->SetRenderMode(*show ? engine::Canvas::RenderMode::ScreenSpaceCamera : engine::Canvas::RenderMode::ScreenSpaceOverlay);
  ManagerSetting::Instance().SetVolume(*show);
}
