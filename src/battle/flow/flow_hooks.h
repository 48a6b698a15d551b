// The calls the battle controller makes into the flights, bullets, skills, map director and game
// rules. Each is one hook, filled by the layer that owns the call; an empty hook does nothing
// (or answers "none"). Tests set them to observe the controller.
#pragma once

#include <functional>
#include <vector>

class EnemyData;
class FlightData;
class GameData;
class GameEntity;
struct SpecialSynthesisConfig;

struct FlowHooks {
  // Flights and bullets.
  // ManagerFlights.InitPlayer: creates the player flight from its flight config. Until the
  // flights are built the controller makes a plain player flight (MakePlayerFlight).
  std::function<void()> InitPlayer;
  // ManagerFlights.FlightShot: the firing schedule of every flight (fixed step, GameStart).
  std::function<void()> FlightShot;
  // ManagerFlights.FlightShotInUI: the preview flight of a UI screen fires.
  std::function<void()> FlightShotInUI;
  // Manager_BulletCreator.ShotBulletLogicUpdate: the bullet-emission step.
  std::function<void()> ShotBulletLogicUpdate;
  // ManagerFlights.LimitFlightPos: clamps the flight's view into the play field and records its
  // position. Empty: the controller's own clamp (ClampToPlayField).
  std::function<void(FlightData*)> LimitFlightPos;
  // ManagerFlights.GetAllEnemies: every enemy flight entity, in list order.
  std::function<const std::vector<GameEntity*>*()> GetAllEnemies;
  // Manager_DataCalculate.CheckFlightHealth(enemy, flight, enemy record, bullet id).
  std::function<void(GameEntity*, FlightData*, EnemyData*, long long)> CheckFlightHealth;

  // Skills.
  // Manager_SkillCreator.CreateSkillEntity(unique, player, false, false, false, 0).
  std::function<void(int unique, GameEntity* player)> CreateSkillEntity;
  // The charge time `resueTime` of the skill config of `unique` (Manager_SkillCreator.GetSkillConfig).
  std::function<float(int unique)> SkillResueTime;

  // Map and wave director.
  std::function<void()> SetBattleChoose;
  // Every wave creator entity (ManagerMapHelper.GetAllWaveRandom).
  std::function<const std::vector<GameEntity*>*()> GetAllWaveRandom;
  // ManagerMapHelper.GetCurrentWaveIdx: the 1-based wave number. Empty: waveCount + 1.
  std::function<int()> GetCurrentWaveIdx;
  // Whether ManagerMapHelper.endSpurt holds a running routine, and starting EndOfSpurt under
  // the tag "GameManager" with its handle kept there.
  std::function<bool()> EndSpurtRunning;
  std::function<void()> StartEndOfSpurt;
  // ManagerMapHelper.SendBattleInfo(false, false).
  std::function<void()> SendBattleInfo;

  // Game rules and the tutorial.
  std::function<void(bool)> AutoChooseInvest;
  std::function<void()> AutoStableInvest;
  std::function<void(GameData*)> InvestFuction;
  // Manager_UIHelper.CheckOneStandings(pilot config, BeAttackedTime, 1, 0) for the player's pilot.
  std::function<void()> CountPlayerHit;
  // Stores the special-synthesis index as Manager_UIHelper.specialSynIll.
  std::function<void(const SpecialSynthesisConfig*)> SetSpecialSynIll;
  // Manager_UIHelper.TakeMax and SaveSpeed: the idle crystal store's capacity and its crystals
  // per minute.
  std::function<int()> TakeMax;
  std::function<int()> SaveSpeed;
  // ManagerPlayGuide.CheckGuidStep.
  std::function<void()> CheckGuidStep;
  // ManagerPlayGuide.FirstLoadControl: the tutorial hands control to the player.
  std::function<bool()> FirstLoadControl;

  // The run flows and the referee.
  // ManagerPlayGuide.FirstLoadControl = value.
  std::function<void(bool)> SetFirstLoadControl;
  // ManagerPlayGuide.StartFirst: the intro's tutorial check.
  std::function<void()> StartFirstGuide;
  // Manager_UIHelper.CheckAchievement(id).
  std::function<void(int)> CheckAchievement;
  // ManagerProps: the number of weapons collected in the run, the shop roll of a support stop
  // (minimum 0, RandomForShop), ClearCollectTemp, SynthesisDefault, and the run start's release
  // of every collected weapon.
  std::function<int()> CollectedCount;
  std::function<void()> RandomForShop;
  std::function<void()> ClearCollectTemp;
  std::function<void()> SynthesisDefault;
  std::function<void()> ReleaseCollected;
  // Marks the skills whose config has removeNextSupport for deletion.
  std::function<void()> RemoveNextSupportSkills;
  // ManagerMapHelper.turnAnim: plays the state "Open" (false) or sets its trigger (true).
  std::function<void(bool trigger)> PlayTurnAnim;
  // The weapon ids of the player's six slots (main, second, wingman, second wingman, flank,
  // engine; 0 when empty), and the shine of the slots whose weapon changed.
  std::function<std::vector<int>()> PlayerSlotWeapons;
  std::function<void(const std::vector<int>& before, const std::vector<int>& after)> ShineChangedSlots;
  // Manager_UIHelper.GetFruitEffect(ExpImprove): the fruit bonus ratio of the run's experience.
  std::function<float()> ExpImproveRatio;
  // The weapon quality of the player's last present part (engine, flank, wingman, second
  // weapon, main weapon, second wingman), or -1 without any part.
  std::function<int()> LastPartQuality;

  // The results booked and written in one save without their screen (one that cannot be
  // shown); the normal run's answers whether the player gained a level.
  std::function<bool(bool win)> BookNormalRun;
  std::function<void()> BookEndlessRun;

  // The hooks of the process.
  static FlowHooks& Get();
  // Every hook empty again (tests).
  static void Reset();
};
