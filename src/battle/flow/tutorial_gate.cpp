#include "battle/flow/tutorial_gate.h"

#include "battle/flow/flow_hooks.h"
#include "data/save/save_data.h"

namespace TutorialGate {
namespace {
bool g_passed = false;

PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }
}  // namespace

bool GuideEnd() { return g_passed || !Save().HasPlayerData() || Save().GuideEnd(); }

bool FirstGuideEnd() { return g_passed || !Save().HasPlayerData() || Save().FirstGuideEnd(); }

bool FirstLoadControl() {
  if (g_passed) return true;
  return FlowHooks::Get().FirstLoadControl ? FlowHooks::Get().FirstLoadControl() : false;
}

void SetPassed(bool passed) { g_passed = passed; }
bool Passed() { return g_passed; }

}  // namespace TutorialGate
