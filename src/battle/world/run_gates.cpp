/*
 * Holds one process-wide flag, false at start; while it is set, GuideEnd answers without reading
 * the save.
 */
#include "battle/world/run_gates.h"

#include "data/save/save_data.h"

namespace RunGates {
namespace {
bool g_passed = false;
}  // namespace

void SetPassed(bool passed) { g_passed = passed; }
bool Passed() { return g_passed; }
bool GuideEnd() { return g_passed || SaveData::Instance().m_PlayerDataHelper.GuideEnd(); }

}  // namespace RunGates
