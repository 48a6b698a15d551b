/*
 * Forwards the save record's rule hooks to the Manager_UIHelper singleton, so the record reaches
 * the hall rules through the SaveDataRules interface alone. The hooks keep no state of their own
 * and mostly pass their arguments straight on. InstallHallRules connects the two sides by handing
 * the player's record a pointer to the one rules object.
 */
#include "rules/hall_save_rules.h"

#include "data/save/save_data.h"
#include "rules/manager_ui_helper.h"

namespace {
Manager_UIHelper& Rules() { return Manager_UIHelper::Instance(); }
}  // namespace

std::int32_t HallSaveRules::TakeMax(PlayerDataHelper& save) { return Rules().TakeMax(save); }
void HallSaveRules::InitOutGameProps(PlayerDataHelper& save) { Rules().InitOutGameProps(save); }
void HallSaveRules::InitDayMission(PlayerDataHelper& save) { Rules().InitDayMission(save); }

void HallSaveRules::CrystalCountDown(PlayerDataHelper& save) {
  // Calling this again is harmless, since StartCrystalCountDown returns at once while a countdown
  // is running.
  if (save.HasUnLockCrystalSys()) Rules().StartCrystalCountDown();
}

void HallSaveRules::CheckAchievement(PlayerDataHelper& save, std::int32_t id) { Rules().CheckAchievement(save, id); }

void HallSaveRules::CheckOneStandings(PlayerDataHelper& save, StandingsType type, std::int32_t num,
                                      std::int64_t bigNum) {
  Rules().CheckOneStandingsOfSave(save, type, num, bigNum);
}

void HallSaveRules::CheckOneNewYearMission(PlayerDataHelper& save, NYMissionType type, std::int32_t num) {
  Rules().CheckOneNewYearMission(save, type, num);
}

void HallSaveRules::SetEggPointImproveProp(std::int32_t num) { Rules().SetEggPointImproveProp(num); }
void HallSaveRules::ResetNewYearDayMission(PlayerDataHelper& save) { Rules().ResetNewYearDayMission(save); }
void HallSaveRules::ResetDayLockProp(PlayerDataHelper& save) { Rules().ResetDayLockProp(save); }

std::vector<std::int32_t> HallSaveRules::RandomForWarSupply(PlayerDataHelper& save, std::int32_t count) {
  return Rules().RollWarSupply(save, count);
}

void InstallHallRules() {
  // Static, because SetRules is given its address and the object must outlive this call.
  static HallSaveRules rules;
  SaveData::Instance().m_PlayerDataHelper.SetRules(&rules);
}
