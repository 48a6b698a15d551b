// The cheat set of development builds: buttons on the debug console's settings page that change
// the player's progress (the save record, the player's flight, the hall's messages). It exists
// only when the game is started with the development switch.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/assets.h"
#include "framework/core/singleton.h"

class Console;

class ConsoleDebuggerHelper : public Singleton<ConsoleDebuggerHelper> {
 public:
  // One settings button: its label and what a click does.
  struct Cheat {
    const char* label;
    void (ConsoleDebuggerHelper::*action)();
    const char* name;  // the name a script's `cheat` step gives
  };
  // The buttons, in the order the console shows them.
  static std::span<const Cheat> Cheats();
  // A button's effect, or EndTutorial, by name; null for an unknown name.
  static void (ConsoleDebuggerHelper::*CheatByName(std::string_view name))();

  // Whether the player's collision grace was switched on, resp. its revives set to many.
  bool nocheck = false;
  bool infinityRevive = false;

  // Adds the buttons to every console created from now on (Console::initCall); a console that
  // exists already gets none.
  void OnSingletonInit() override;
  // Adds every cheat button to the console's settings page.
  void AddButtons(Console& console);

  // The buttons' effects. Those that need the player's flight or the save record log and do
  // nothing while there is none.
  void AddGatherGold();       // the flight's run gold += 100000 (replaced: its event fires)
  void AddSkillPoint();       // SkillPoint += 10, SKILLPOINT_UPDATE
  void SwitchNoCheck();       // collision grace of 10000 s, or of 0 s when it was on
  void SwitchInfinityRevive();  // revives left = 999, or just the switch off when it was on
  void UnlockAllSystems();    // every system unlocked, the endless mode opened today, 100 keys
  void AddOutGameMoney();     // gold and cat food += 1000, experience books += 99
  void AddGamePassed();       // GamePassed += 1
  void SubGamePassed();       // GamePassed -= 1, never below 0
  void EquipNextWeapon();     // nothing
  void AddLevel();            // Level += 1
  void AddGatherWeapons();    // every collected weapon's count += 10
  void UnlockAllMonsters();   // every map reached, every codex monster met and killed more
  void AddEggPoint();         // NY_EggPoint += 10000
  // Scripts only (no button): the tutorial counts as played through (GuideEnd, FirstGuideEnd
  // and SecondGuideEnd set), RESET_HALL, saved.
  void EndTutorial();

 private:
  friend class Singleton<ConsoleDebuggerHelper>;
  ConsoleDebuggerHelper() = default;
};

// The development start: creates the cheat set, then the debug overlay (its console takes the
// cheat set's buttons). The overlay is instantiated from its template at the scene root, kept
// across scene loads, and appears once the request completes on a later frame.
engine::AssetHandle StartDevelopmentTools();
