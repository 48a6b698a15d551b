// The revive offer: the battle flow's ten-second countdown after the player's flight fell with
// revives left, turned into an offer to revive for cat food (a price that doubles with each use
// in a run), for an advert or an ad ticket, or to give up.
#pragma once

#include "engine/core/templates.h"
#include "framework/ui/ui_form_base.h"

class LocalizedText;

class GameSceneGroupBaseRevive : public UIFormGroupBase {
  QO_COMPONENT(GameSceneGroupBaseRevive, "GameSceneGroupBaseRevive")
 public:
  // The achievement that counts offers that ran out.
  static constexpr int kOfferRanOutAchievement = 34;

  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;

  engine::Image* m_ReviveReviveImage = nullptr;
  engine::Text* m_CountDownReviveTextText = nullptr;
  engine::Text* m_RevivetipText = nullptr;
  engine::Button* m_ReviveCatFoodReviveButton = nullptr;
  engine::Button* m_ReviveWatchADButton = nullptr;
  LocalizedText* m_WatchADADPropLocalizedText = nullptr;
  engine::Text* m_RevivetipsText = nullptr;
  engine::Button* m_ReviveNoButton = nullptr;
  engine::Button* m_ReviveAgesReviveButton = nullptr;

  int catFoodCost = 30;
  int agesCost = 200;

  void SetHitObjs(engine::GameObject* red, engine::GameObject* glass);
  void OnRecive_PlayerRevive(WinData* data);

  void Revive_Cancel();
  void Revive_Submit();
  void AgesRevive_Submit();
  void WatchAD_Revive();
  void SetCatFoodCost();
  bool offerOpen() const;

 private:
  void Revive();
  void SetButtonsInteractable(bool on);

  engine::Ref<engine::GameObject> m_hitRed, m_hitGlass;
};
