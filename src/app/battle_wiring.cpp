#include "app/battle_wiring.h"

#include "battle/flow/flow_hooks.h"
#include "battle/flow/game_manager.h"
#include "battle/skills/manager_skill.h"
#include "rules/manager_play_guide.h"
#include "rules/manager_ui_helper.h"
#include "rules/rule_hooks.h"
#include "screens/hall/guide_marks.h"
#include "screens/hall/guide_talks.h"

void WireBattleRules() {
  InstallRuleHooks();
  FlowHooks& hooks = FlowHooks::Get();
  hooks.AutoChooseInvest = &RuleFills::AutoChooseInvest;
  hooks.AutoStableInvest = &RuleFills::AutoStableInvest;
  hooks.InvestFuction = &RuleFills::InvestFuction;
  hooks.CountPlayerHit = &RuleFills::CountPlayerHit;
  hooks.CheckGuidStep = [] {
    GuideMarks::Attach();
    ManagerPlayGuide::Instance().CheckGuidStep();
  };
  hooks.FirstLoadControl = [] { return ManagerPlayGuide::Instance().FirstLoadControl; };
  hooks.CreateSkillEntity = [](int unique, GameEntity* player) {
    Manager_SkillCreator::Instance().CreateSkillEntity(unique, player, false, false, false, 0);
  };
  hooks.SkillResueTime = [](int unique) {
    const SkillStateBase* skill = Manager_SkillCreator::Instance().GetSkillConfig(unique);
    return skill ? skill->resueTime : 0.0f;
  };
  Manager_UIHelper::Instance().queries.openCaDanPoint = [] {
    GameManager* manager = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    return manager && manager->OpenCaDanPoint;
  };
}
