// The battle screen's part of the support stop: the stop's frame on the "SupportShop" object
// takes the stop's messages, lays itself out when the screen shows it, and follows what the
// screen hands it of the gold and the player's HP and shield.
#include "screens/battle/game_scene.h"

#include "engine/core/log.h"
#include "screens/battle/support_stop.h"

namespace {
GameSceneGroupBaseSupportShop* Stop(engine::Transform* t) {
  return t ? t->gameObject()->GetComponent<GameSceneGroupBaseSupportShop>() : nullptr;
}
}  // namespace

void GameScene::InitSupportStop() {
  GameSceneGroupBaseSupportShop* stop = Stop(m_SupportShopTransform);
  if (!stop) {
    engine::LogError("GameScene: the SupportShop object has no support stop");
    return;
  }
  stop->InitUI(GetUIFormTag());
  stop->RegisterOn(*this);
}
void GameScene::SupportStopShown(WinData* data) {
  if (auto* stop = Stop(m_SupportShopTransform)) stop->OnShown(data);
}
void GameScene::SupportStopGold(int number) {
  if (auto* stop = Stop(m_SupportShopTransform)) stop->SetGoldText(static_cast<float>(number));
}
void GameScene::SupportStopHealth(float ratio) {
  if (auto* stop = Stop(m_SupportShopTransform)) stop->OnReceive_HealthUI(ratio);
}
void GameScene::SupportStopShield(float ratio) {
  if (auto* stop = Stop(m_SupportShopTransform)) stop->OnReceive_ShieldUI(ratio);
}
