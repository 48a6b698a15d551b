// The battle screen (UIForm_GameScene), laid over the play field for the whole run: the boss
// warning and HP bar, the hit overlays, the next map's banner, the endless invest button and the
// damage breakdown. It registers the battle's UI messages and hands most of them to its panels:
// map progress, pause mask, revive offer, invest panel, skill slots and the support stop.
#pragma once

#include "engine/core/templates.h"
#include "engine/gfx/animator.h"
#include "framework/ui/ui_form_base.h"

class Controller_HideObjCalled;
struct FlightConfig;
class LocalizedImage;
class GameSceneGroupBaseMapState;
class GameSceneGroupBaseMask;
class GameSceneGroupBaseRevive;
class GameSceneGroupBaseInvestImage;
class GameSceneGroupDynamicContentSkills;

class GameScene : public UIFormBase {
  QO_COMPONENT(GameScene, "GameScene")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  engine::Animator* m_HitRedAnimator = nullptr;
  engine::Animator* m_HitGlassAnimator = nullptr;
  engine::RectTransform* m_BossShowRectTransform = nullptr;
  engine::Image* m_BossShowpicImage = nullptr;
  LocalizedImage* m_BossShownameLocalizedImage = nullptr;
  engine::Text* m_BossShoweNameText = nullptr;
  engine::RectTransform* m_BossHPRectTransform = nullptr;
  engine::Animator* m_NextMapAnimator = nullptr;
  engine::Text* m_NextMapTitleText = nullptr;
  engine::Text* m_NextMapDescText = nullptr;
  LocalizedImage* m_NextMapImageLocalizedImage = nullptr;
  engine::Animator* m_TurnSceneAnimator = nullptr;
  engine::Button* m_InvestBtnFillButton = nullptr;
  engine::Image* m_InvestBtnFillImage = nullptr;
  engine::Text* m_InvestBtnTextText = nullptr;
  engine::Text* m_InvestBtnTakeEffectText = nullptr;
  engine::Text* m_InvestBtnAutoChooseText = nullptr;
  engine::Text* m_DamageTotalText = nullptr;
  engine::Text* m_DamageMainText = nullptr;
  engine::Text* m_DamageSecondText = nullptr;
  engine::Text* m_DamageWingmanText = nullptr;
  engine::Button* m_DamageClearButton = nullptr;
  engine::Text* m_PlayTimesTipText = nullptr;
  GameSceneGroupBaseMapState* m_MapStateGameSceneGroupBaseMapState = nullptr;
  GameSceneGroupBaseMask* m_MaskGameSceneGroupBaseMask = nullptr;
  GameSceneGroupBaseRevive* m_ReviveGameSceneGroupBaseRevive = nullptr;
  GameSceneGroupBaseInvestImage* m_InvestImageGameSceneGroupBaseInvestImage = nullptr;
  GameSceneGroupDynamicContentSkills* m_SkillsGameSceneGroupDynamicContentSkills = nullptr;
  engine::Transform* m_SupportShopTransform = nullptr;
  // The player's HP and shield bars of the battle's head-up display.
  engine::Image* m_PlayerStateHealthFillImage = nullptr;
  engine::Image* m_PlayerStateShieldFillImage = nullptr;

  // The boss wave's total HP, taken when the bar is shown; the breakdown's damage sums.
  float total = 0;
  float totalD = 0, main = 0, second = 0, wingman = 0;

  void OnRecive_GamePause(WinData* data);
  void OnRecive_GameStart(WinData* data);
  void OnRecive_GoldUpdate(WinData* data);
  void OnRecive_WarningBoss(WinData* data);
  void OnRecive_HitMask(WinData* data);
  void OnRecive_BossShow(WinData* data);
  void OnRecive_BossUpdate(WinData* data);
  void OnRecive_SwitchMap(WinData* data);
  void OnRecive_SwitchMap2(WinData* data);
  void OnReceive_Hp(WinData* data);
  void OnReceive_Shield(WinData* data);
  void OnRecive_SkillUpdate(WinData* data);
  void OnRecive_ReturnMask(WinData* data);
  void OnRecive_PlayMaskAnim(WinData* data);
  void OnReceive_ShowDamage(WinData* data);
  void OnReceive_ShowInvest(WinData* data);
  void OnReceive_AutoChooseTimeRefresh(WinData* data);
  void OnRecive_SupportShop(WinData* data);

  // The breakdown's clear button.
  void ClearDamage();
  // The invest button: shows the invest panel and refreshes it.
  void OpenInvest();

  // The support stop's part of the screen (game_scene_support_stop.cpp): its handlers, its
  // panel's refresh when the stop opens, and what the screen hands it of the gold and the
  // player's HP and shield.
  void InitSupportStop();
  void SupportStopShown(WinData* data);
  void SupportStopGold(int number);
  void SupportStopHealth(float ratio);
  void SupportStopShield(float ratio);

 private:
  void ShowMask();
  void ShowBoss(const FlightConfig& cfg);
  // The map start of a banner that leaves: "BreathLong", the hide, then the map's start.
  void BannerLeaves(bool showTip, bool spurt);
};

// Registers the battle screen's template components (the screen, its panels and the view
// components its template uses); safe to call more than once.
bool RegisterBattleScreens();
