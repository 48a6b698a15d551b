// Connects the lower layers' hooks to the rules and the UI messages. InstallRuleHooks runs once
// at start-up; the RuleFills are the rules in the shapes the battle layers' hooks take.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "data/config/config_enums.h"
#include "messages/manager_ui_messages.h"

class GameData;
struct DriverConfig;

// Score notices of the run state become the HUD's score and graze messages.
void InstallRuleHooks();

// The weapons the player's flight has equipped, from its slot components; all null without a
// player flight.
PlayerWeaponSlots PlayerSlots();
// Whether the pilot of the player's flight flies a second wingman in place of the second weapon.
bool PlayerCantTakeSecondWeapon();
// The weapon detail's comparison weapon: the player's equipped weapon of the shown weapon's slot
// (NowWeaponFor). `weaponIdOf` reads a run weapon's config id.
void InstallNowWeaponLookup(std::function<std::int32_t(const Weapon*)> weaponIdOf);

namespace RuleFills {
// Manager_UIHelper.GetDriverStandingsAward.
void DriverStandingsAward(const DriverConfig* driver, StandingsAwardType type, float& award, float& award2);
// Manager_UIHelper.GetFruitEffect(type, improve, isPercent), answered.
float FruitEffect(FruitEffectType type, bool isPercent);
// The ratio of the RemoteSkill standings award of the player's pilot.
float RemoteSkillAward();
// One hit taken by the player: the pilot's BeAttackedTime standing grows by 1.
void CountPlayerHit();
void AutoChooseInvest(bool autoChoose);
void AutoStableInvest();
void InvestFuction(GameData* gameData);
}  // namespace RuleFills
