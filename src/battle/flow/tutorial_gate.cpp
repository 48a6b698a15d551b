/*
 * Answers whether the tutorial still holds the player back. The process-wide pass is tested first
 * and overrides both the save record and the hook.
 */
#include "battle/flow/tutorial_gate.h"

#include "battle/flow/flow_hooks.h"
#include "battle/world/run_gates.h"
#include "data/save/save_data.h"

namespace TutorialGate {
namespace {
PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }
}  // namespace

bool GuideEnd() { return RunGates::Passed() || !Save().HasPlayerData() || Save().GuideEnd(); }

bool FirstGuideEnd() { return RunGates::Passed() || !Save().HasPlayerData() || Save().FirstGuideEnd(); }

bool FirstLoadControl() {
  if (RunGates::Passed()) return true;
  // Without an installed hook the answer is false, so control is withheld unless the gates are
  // passed.
  return FlowHooks::Get().FirstLoadControl ? FlowHooks::Get().FirstLoadControl() : false;
}

void SetPassed(bool passed) { RunGates::SetPassed(passed); }
bool Passed() { return RunGates::Passed(); }

}  // namespace TutorialGate
