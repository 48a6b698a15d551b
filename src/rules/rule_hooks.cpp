#include "rules/rule_hooks.h"

#include "battle/world/game_data.h"
#include "messages/manager_ui_messages.h"

void InstallRuleHooks() {
  GameData::SetScoreNotifier([](int add, bool fromPassBullet) {
    if (fromPassBullet) ManagerUIMessages::Instance().SendMessage_PassBulletPoint(add);
    else ManagerUIMessages::Instance().SendMessage_ScoreUpdate(add, 1);
  });
}
