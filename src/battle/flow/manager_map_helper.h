// The map and wave director: the run's sequence of maps, the wave pools of the current map,
// the make-up of every wave and the wave-creator entities that the spawning system advances.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/world/contexts.h"
#include "battle/world/game_data.h"
#include "battle/world/generated/game_matcher.h"
#include "data/config/battle_config.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ecs/group.h"
#include "framework/core/singleton.h"

class GameData;

class ManagerMapHelper : public Singleton<ManagerMapHelper> {
 public:
  // The boss wave of a normal-run map, and the wave that ends it.
  static constexpr int OneCircle = 15;
  // The period of support stops and map intros in a normal run.
  static constexpr int Circle = 5;
  // The period of boss waves in an endless run.
  static constexpr int InfiniteCircle = 20;
  // The period of elite waves and extra invests in an endless run; growth step of the groups.
  static constexpr int InfiniteHalf = 10;
  // The growth step of a free-trash group's size in an endless run.
  static constexpr int InfiniteStep = 5;
  // The endless map.
  static constexpr int InfiniteMap = 999;
  // The pool key format of map objects.
  static constexpr const char* MapPoolKey = "Battle_{0}";

  void OnSingletonInit() override;

  // ---- run and map progress ----
  // 4 maps once more than one run was cleared, else 3.
  int AllCircle() const;
  // min(GamePassed - 1, 4); -1 for a player who has passed nothing.
  static int TopLevel();
  // min(GamePassed, 5).
  static int TopCircle();
  static int GetPassedBoss();
  static int GetLoaclTag();
  // The 0-based wave index of the map (normal run) or of the run (endless run).
  static int GetWaveIdx();
  // The 1-based wave number.
  static int GetCurrentWaveIdx();

  // ---- map sequence ----
  // The maps of a normal run by GamePassed and the content switch; loads the first map and
  // resets the run fields.
  void SetBattleChoose();
  // The endless run's single map 999.
  void SetBattleChooseForInfinity();
  // Starts loading the map's config unless the battle registry has it (`all` is not used);
  // once it is registered the map's object template is loaded too.
  void LoadMap(bool all, int mapId);
  // The map's config is registered and the load of its object template is over (started here
  // when none was), so that a run can show the map from its first frame.
  bool MapLoaded(int mapId);
  // The map after the current one in battleRecord; false on the last map or a map not in it
  // (next keeps the current map id).
  bool GetNextMap(int& next) const;

  // ---- waves ----
  // The start of a map (only at wave index 0): per-map counts, the map object, preloading the
  // next map.
  void SetBattleData();
  // The wave pools of the current map (only at wave index 0).
  void SetMapData();
  // Fills the creator's groups for the wave to come.
  void SetWaveData(GameEntity* creator);
  // Prepares the next wave (callers: the run start, the referee's wave advance and extra waves,
  // the end of a support stop).
  void GameStart(bool reset, bool creator, bool clearElite, int validIdx);
  // Reveals the map object 3 s after the map started.
  engine::Routine GameStart();
  // Adds 1 to record[next] for every follow-up flight of `flightId`, recursively.
  void AddNextLifeFlight(int flightId, RunCounts& record);

  // Every creator entity (a buffer refilled by each call).
  const std::vector<GameEntity*>& GetAllWaveRandom();
  // The valid creator of the current wave number, or null.
  GameEntity* GetCurrentWaveRandom();
  // The first creator not in use, or null.
  GameEntity* GetOneWaveRandom();
  // Releases the creators whose waves are over.
  void CheckWaveRandom(bool clearElite);

  // Whether a wave is a free-trash wave: a wave of an ordinary kind whose id is a multiple of
  // 100 (its lines are a pool of flights to draw from).
  static bool IsFreeTrashWave(const BattleWaveConfig& wave);

  // ---- pools of the current map ----
  // A distinct grid of the map's grid waves with the waves that carry it.
  struct GridKey {
    Grid grid;
    std::vector<int> waves;
  };
  std::vector<GridKey> keys;
  std::vector<std::optional<Grid>> randRecord;  // per group: its grid, none for free trash
  std::vector<int> freeTrash, elite, boss, award;
  float cehuaxiede2 = 0;
  int keyCount = 0;
  int allCircle = 3;

  // ---- wave intros, the endless dash and wave scores (manager_map_helper_intro.cpp) ----
  // The wave-start notifications; the first wave of a map sends the map switch message.
  void SendBattleInfo(bool showTips, bool spurt);
  // The player flies in from below and the wave begins.
  engine::Routine MapStartAnim(bool wait, bool showTip, bool spurt);
  engine::Routine StartSpurt();
  engine::Routine EndOfSpurt();
  // The endless wave-clear step: egg points, the dash test and the wave-score payouts.
  void BattleWaveScore_Clear();
  // The endless damage score: half the whole damage, from 2 on.
  void BattleWaveScore_Damage(float damage);
  std::vector<GameEntity*>& GetAllScoreRecord();
  // Returns the award background to its pool.
  void ReleaseGoldScene();

  // ---- scene objects ----
  engine::Transform* MapObj() const { return mapObj_ ? mapObj_->transform() : nullptr; }
  engine::Transform* GoldScene() const { return goldScene_ ? goldScene_->transform() : nullptr; }
  void SetGoldScene(engine::Transform* t) { goldScene_.Reset(t ? t->gameObject() : nullptr); }
  engine::Transform* SpurtEffect = nullptr;
  engine::Transform* SkinEffect = nullptr;
  engine::Component* turnAnim = nullptr;
  engine::RoutineHandle endSpurt;

  // The account's luck bonus count (B of the drop waves); nothing grants it yet, so 0.
  int LuckBonusCount() const { return 0; }

 private:
  friend class Singleton<ManagerMapHelper>;
  ManagerMapHelper() = default;

  void AssembleGridGroup(::GameMapRandomCreator& c);
  void AssembleFreeTrashGroup(::GameMapRandomCreator& c, GameData* data, bool endless);
  void ShowGoldScene();
  void TakeMapObject(const BattleConfig& battle);

  Contexts* _contexts = nullptr;
  engine::ecs::Group<GameEntity>* _groupWaveRandom = nullptr;
  engine::ecs::Group<GameEntity>* _groupBattleWaveScore = nullptr;
  std::vector<GameEntity*> waveRandom;
  std::vector<GameEntity*> scoreRecords;
  engine::Ref<engine::GameObject> mapObj_;
  engine::Ref<engine::GameObject> goldScene_;
};

// The wave creator's line lists: one entry per line, all groups in order.
namespace WaveLines {
// A line of a wave to play: no show yet (0, -1, 0).
void Append(::GameMapRandomCreator& c);
// A line whose flight is missing: marked as played out so that it spawns nothing.
void AppendSpent(::GameMapRandomCreator& c, int showCount, int flightCount);
}  // namespace WaveLines
