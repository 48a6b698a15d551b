/*
 * Development cheats driven from one table: each row ties a button label and a script name to a
 * member function, so a click and a script step run the same code. An effect first fetches its
 * target through Save or Player, which log and give null when there is nothing to change, then
 * writes the new value, in most cases clamped by Plus. Some effects go on to send a UI message,
 * and some call SaveData to write the record out. The singleton has to exist before a console is
 * created, because the buttons are added through Console::initCall.
 */
#include "app/console_debugger_helper.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_config_flight.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/core/manager_messages.h"
#include "framework/debug/console.h"
#include "framework/debug/debug_component.h"

namespace {

using Self = ConsoleDebuggerHelper;

// The size is written out and has to change with the rows. A row too many does not compile; a row
// too few leaves a last entry of null pointers, which AddButtons and CheatByName use untested.
constexpr std::array<Self::Cheat, 13> kCheats{{
    {"加游戏内金币\n100000", &Self::AddGatherGold, "AddGatherGold"},
    {"加技能点\n10", &Self::AddSkillPoint, "AddSkillPoint"},
    {"无敌", &Self::SwitchNoCheck, "SwitchNoCheck"},
    {"无限复活", &Self::SwitchInfinityRevive, "SwitchInfinityRevive"},
    {"解锁所有系统\n无尽钥匙+100", &Self::UnlockAllSystems, "UnlockAllSystems"},
    {"游戏外货币+1000\n经验书+99", &Self::AddOutGameMoney, "AddOutGameMoney"},
    {"周目数+1", &Self::AddGamePassed, "AddGamePassed"},
    {"周目数-1", &Self::SubGamePassed, "SubGamePassed"},
    {"切换下一件武器(适用于男角色)", &Self::EquipNextWeapon, "EquipNextWeapon"},
    {"角色升级+1", &Self::AddLevel, "AddLevel"},
    {"装备图鉴所有已解锁装备获取次数+10", &Self::AddGatherWeapons, "AddGatherWeapons"},
    {"解锁所有未解锁怪物 / 怪物击杀次数 + 100", &Self::UnlockAllMonsters, "UnlockAllMonsters"},
    {"旦点数+10000", &Self::AddEggPoint, "AddEggPoint"},
}};

// a + b, held inside the 32-bit range however often a button is pressed.
std::int32_t Plus(std::int32_t a, std::int64_t b) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  // The sum is formed in 64 bits, so it cannot wrap before the clamp: 2147483600 + 100 is
  // 2147483700 and comes back as 2147483647.
  return static_cast<std::int32_t>(std::clamp(static_cast<std::int64_t>(a) + b, lo, hi));
}

// The save record's owner, or null (logged) while no record is loaded.
PlayerDataHelper* Save(const char* what) {
  PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
  if (save.HasPlayerData()) return &save;
  engine::LogWarning("ConsoleDebuggerHelper: no save record is loaded; ", what, " does nothing");
  return nullptr;
}

// The player's flight entity, or null (logged) while there is none.
GameEntity* Player(const char* what) {
  if (GameEntity* player = GameEntityHelper::Instance().MySelf()) return player;
  engine::LogWarning("ConsoleDebuggerHelper: there is no player flight; ", what, " does nothing");
  return nullptr;
}

void Send(UIMessageTag tag) { ManagerMessages::Instance().SendMessage(tag); }

}  // namespace

// The span views a constant array of static storage, so callers may keep it for the whole program.
std::span<const ConsoleDebuggerHelper::Cheat> ConsoleDebuggerHelper::Cheats() { return kCheats; }

void (ConsoleDebuggerHelper::*ConsoleDebuggerHelper::CheatByName(std::string_view name))() {
  // EndTutorial has no row in the table, so its name is tested apart. Names match exactly, upper
  // and lower case included.
  if (name == "EndTutorial") return &Self::EndTutorial;
  for (const Cheat& cheat : kCheats)
    if (name == cheat.name) return cheat.action;
  return nullptr;
}

void ConsoleDebuggerHelper::OnSingletonInit() {
  // Appends to the list, so running this twice would give later consoles each button twice.
  Console::initCall().push_back([](Console& console) { ConsoleDebuggerHelper::Instance().AddButtons(console); });
}

void ConsoleDebuggerHelper::AddButtons(Console& console) {
  for (const Cheat& cheat : kCheats) {
    auto action = cheat.action;
    // The click handler keeps only the member pointer and fetches the singleton when it runs. The
    // inner parentheses are required, since a call binds tighter than .* does.
    console.AddDebugButton(cheat.label, [action] { (ConsoleDebuggerHelper::Instance().*action)(); });
  }
}

void ConsoleDebuggerHelper::AddGatherGold() {
  GameEntity* player = Player("adding run gold");
  if (!player) return;
  // The new total is built from the component's present value, so a flight without the component
  // has to stop here.
  if (!player->hasGatherGold()) {
    engine::LogWarning("ConsoleDebuggerHelper: the player flight carries no run gold; adding run gold does nothing");
    return;
  }
  player->ReplaceGatherGold(Plus(player->gatherGold().gather, 100000));
}

void ConsoleDebuggerHelper::AddSkillPoint() {
  PlayerDataHelper* save = Save("adding skill points");
  if (!save) return;
  save->SkillPoint(Plus(save->SkillPoint(), 10));
  // Sent after the write, so a handler that reads the record finds the new total.
  Send(UIMessageTag::SKILLPOINT_UPDATE);
}

void ConsoleDebuggerHelper::SwitchNoCheck() {
  GameEntity* player = Player("the collision grace");
  if (!player) return;
  FlightData* flight = player->hasFlightEntityData() ? player->flightEntityData().flight : nullptr;
  if (!flight) {
    engine::LogWarning("ConsoleDebuggerHelper: the player flight has no flight record; the collision grace is left");
    return;
  }
  // nocheck remembers the last press and is not read back from the flight. It flips only after the
  // flight was changed, so a press that returned early leaves it as it was.
  flight->SetNoCheck(nocheck ? 0.0f : 10000.0f);
  nocheck = !nocheck;
}

void ConsoleDebuggerHelper::SwitchInfinityRevive() {
  // Switching off is handled before the player is looked up, so it works without a flight too.
  if (infinityRevive) {
    infinityRevive = false;  // the revives left stay as they are
    return;
  }
  GameEntity* player = Player("setting the revives");
  if (!player) return;
  if (!player->hasResurgence()) {
    engine::LogWarning("ConsoleDebuggerHelper: the player flight has no revive counter (no run has started)");
    return;
  }
  player->resurgence().count = 999;
  // Set last: a press that found no flight or no counter leaves the switch off and can be
  // repeated.
  infinityRevive = true;
}

void ConsoleDebuggerHelper::UnlockAllSystems() {
  PlayerDataHelper* save = Save("unlocking the systems");
  if (!save) return;
  save->HasUnLockIllSys(true);
  save->HasUnLockCrystalSys(true);
  save->HasUnLockDriverRoom(true);
  save->HasUnLockSkillTree(true);
  save->HasUnLockWarSupply(true);
  save->HasUnlockNolimtMode(true);
  save->HasUnlockDayMission(true);
  // Only the date of the current time is stored; the time of day is dropped.
  save->OpenInifityTime(save_date::DatePart(engine::Clock::Now()));
  save->NoLimitModeKey(Plus(save->NoLimitModeKey(), 100));
  Send(UIMessageTag::RESET_HALL);
  save->SaveData();
}

void ConsoleDebuggerHelper::AddOutGameMoney() {
  PlayerDataHelper* save = Save("adding gold, cat food and experience books");
  if (!save) return;
  save->AgesGold(Plus(save->AgesGold(), 1000));
  save->CatFood(Plus(save->CatFood(), 1000));
  save->ExpWaterNum(Plus(save->ExpWaterNum(), 99));
  Send(UIMessageTag::MYINFO_DETAIL);
}

void ConsoleDebuggerHelper::AddGamePassed() {
  PlayerDataHelper* save = Save("adding a passed game");
  if (!save) return;
  save->GamePassed(Plus(save->GamePassed(), 1));
  Send(UIMessageTag::RESET_HALL);
  save->SaveData();
}

void ConsoleDebuggerHelper::SubGamePassed() {
  PlayerDataHelper* save = Save("taking a passed game away");
  if (!save) return;
  // This test is what keeps the plain subtraction below from passing zero: 1 becomes 0, and at 0
  // nothing is changed, sent or saved.
  if (save->GamePassed() <= 0) {
    engine::LogWarning("ConsoleDebuggerHelper: no passed game is left to take away");
    return;
  }
  save->GamePassed(save->GamePassed() - 1);
  Send(UIMessageTag::RESET_HALL);
  save->SaveData();
}

void ConsoleDebuggerHelper::EquipNextWeapon() {}

void ConsoleDebuggerHelper::AddLevel() {
  PlayerDataHelper* save = Save("the level up");
  if (!save) return;
  save->Level(Plus(save->Level(), 1));
  save->SaveData();
}

void ConsoleDebuggerHelper::AddGatherWeapons() {
  PlayerDataHelper* save = Save("adding collected weapons");
  if (!save) return;
  // The binding is a reference, so the new count lands in the record's own map. Weapons without an
  // entry gain none.
  for (auto& [id, count] : save->GatherWeapons()) count = Plus(count, 10);
  save->SaveData();
}

void ConsoleDebuggerHelper::UnlockAllMonsters() {
  PlayerDataHelper* save = Save("unlocking the monsters");
  if (!save) return;
  std::vector<std::int32_t>& places = save->UnLockPlaces();
  // Places already listed are skipped, so pressing again adds no duplicates: 1, 3 becomes 1, 3, 2,
  // 4, 5, 6. This runs before the index is tested, so the places are added even when no monster
  // can be.
  for (std::int32_t place = 1; place <= 6; ++place)
    if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
  // GameStartup::GameLoad requests this index without waiting for it, so it can still be null
  // here.
  const Flightillustrated* index = Manager_Config_Flight::Instance().flightillustrated;
  if (!index) {
    engine::LogWarning("ConsoleDebuggerHelper: the flight index is not loaded; no monster is unlocked");
    return;
  }
  IntIntMap& met = save->HasMeetEnemies();
  IntIntMap& kills = save->KillRecord();
  for (std::int32_t id : index->allInIllFlights) {
    // A monster met before gains 10 meetings and 100 kills; one not met yet is only entered with
    // 10 meetings. Starting from an unmet id, the first press gives 10 meetings and the second
    // makes that 20 and adds the first 100 kills.
    if (auto it = met.find(id); it != met.end()) {
      it->second = Plus(it->second, 10);
      kills[id] = Plus(kills[id], 100);
    } else {
      met.set(id, 10);
    }
  }
}

void ConsoleDebuggerHelper::AddEggPoint() {
  PlayerDataHelper* save = Save("adding egg points");
  if (!save) return;
  save->NY_EggPoint(Plus(save->NY_EggPoint(), 10000));
}

void ConsoleDebuggerHelper::EndTutorial() {
  PlayerDataHelper* save = Save("ending the tutorial");
  if (!save) return;
  save->GuideEnd(true);
  save->FirstGuideEnd(true);
  save->SecondGuideEnd(true);
  Send(UIMessageTag::RESET_HALL);
  save->SaveData();
}

engine::AssetHandle StartDevelopmentTools() {
  // Called for its side effect: creating the singleton registers the button hook, which must be in
  // place before the overlay's console is made.
  ConsoleDebuggerHelper::Instance();
  return engine::Assets::Get().Instantiate(DebugComponent::kTemplateKey, nullptr, [](const engine::AssetHandle& h) {
    // The object exists only once the request completes, so it is marked to outlive scene loads
    // here and not after the Instantiate call.
    if (engine::GameObject* overlay = h.instance())
      engine::GameObject::DontDestroyOnLoad(overlay);
    else
      engine::LogError("The debug overlay could not be made: ", DebugComponent::kTemplateKey);
  });
}
