// The battle screen's part of the support stop. Until the stop's panels are built the stop is
// answered by the run's stand-in: the screen registers none of the stop's messages and hands it
// nothing.
#include "screens/battle/game_scene.h"

void GameScene::InitSupportStop() {}
void GameScene::SupportStopGold(int) {}
void GameScene::SupportStopHealth(float) {}
void GameScene::SupportStopShield(float) {}
