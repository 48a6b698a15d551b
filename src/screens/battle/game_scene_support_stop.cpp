// The battle screen's part of the support stop's panels. Until they are built the stop is
// answered by the run's stand-in: the screen registers none of their messages and hands them
// nothing.
#include "screens/battle/game_scene.h"

void GameScene::InitSupportStop() {}
void GameScene::SupportStopShown(WinData*) {}
void GameScene::SupportStopGold(int) {}
void GameScene::SupportStopHealth(float) {}
void GameScene::SupportStopShield(float) {}
