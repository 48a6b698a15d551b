/*
 * Decides which maps a run visits and what each wave of the current map is made of. Choosing a
 * sequence fills battleRecord and starts loading the first map, and later maps are loaded one
 * ahead while the current one is played. For every wave, GameStart frees finished creator
 * entities, takes or makes one, then runs SetBattleData, SetMapData and SetWaveData in that order.
 * The first two act only at wave index 0, and the pools they leave in the members serve the whole
 * map. Afterwards GameStart turns the chosen waves into expected flight counts in GameData and
 * per-line entries in the creator.
 */
#include "battle/flow/manager_map_helper.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "battle/flow/tutorial_gate.h"
#include "battle/flow/wave_services.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/config_assets.h"
#include "data/config/config_paths.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_achievements.h"
#include "data/config/manager_config_battle.h"
#include "data/config/manager_config_flight.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "framework/assets/assets_manager.h"
#include "framework/assets/objects_manager.h"
#include "framework/core/collection_pools.h"
#include "framework/core/runtime_utilities.h"

namespace {

using Rand = RuntimeUtilities::Random;

GameData* Data() { return GameEntityHelper::Instance().GetGameData(); }
PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }
bool Endless() { return Data()->mode == GameModeType::GameInfinite; }
bool GuideEnd() { return Save().HasPlayerData() && Save().GuideEnd(); }
// Without player data the count is 0, so such a player gets the three-map sequence and the lowest
// unlock level.
int GamePassed() { return Save().HasPlayerData() ? Save().GamePassed() : 0; }

// [minValue, maxValue], both included, from the utilities' integer generator.
int Between(int minValue, int maxValue) { return Rand::GetRandom(minValue, maxValue + 1); }

// A uniformly drawn element of a list that was just shuffled.
int DrawFrom(std::vector<int>& list) {
  // The shuffle reorders the caller's own list, which is why the pools are passed by reference.
  // The list must not be empty, so callers test that first.
  Rand::RealRandomList(list);
  return list[static_cast<std::size_t>(Rand::GetRandom(static_cast<int>(list.size())))];
}

std::string MapKey(int mapId) { return RuntimeUtilities::Text::Format(ManagerMapHelper::MapPoolKey, mapId); }

// Logs and returns null for an unknown id, so callers must test the result before use.
const BattleWaveConfig* Wave(int id) {
  const BattleWaveConfig* wave = Manager_Config_Battle::Instance().GetWave(id);
  if (!wave) engine::LogError("ManagerMapHelper: wave ", id, " is not loaded");
  return wave;
}

const FlightConfig* LineFlight(const BattleWaveConfig& wave, int flightId) {
  const FlightConfig* flight = Manager_Config_Flight::Instance().GetFlight(flightId);
  if (!flight) engine::LogError("ManagerMapHelper: wave ", wave.uniqueId, " names flight ", flightId,
                                ", which is not loaded; the line is left out");
  return flight;
}

// Declared ahead because the two overloads call each other: the one by config recurses by id, and
// the one by id hands over to the config.
void PreloadFlightModels(int flightId, int depth);

// Starts loading the object templates of a flight and of the flights it brings (parts,
// supports, followers), so that they are ready when the flight is made.
void PreloadFlightModels(const FlightConfig& flight, int depth) {
  // A valid record means that the template was already requested, so it is not loaded twice. The
  // linked flights are still walked, since their own templates may not have been requested yet.
  if (flight.obj.IsSet() && !AssetsManager::Instance().Record(flight.obj.key).valid())
    AssetsManager::Instance().AddReleaseDependency(
        flight.obj.key, AssetsManager::Instance().LoadAsset<engine::ObjectTemplate>(flight.obj.key));
  for (int part : flight.others) PreloadFlightModels(part, depth + 1);
  for (const FlightShow& line : flight.support) PreloadFlightModels(line.uniqueId, depth + 1);
  for (const FlightNext& next : flight.nexts) PreloadFlightModels(next.nextFlight, depth + 1);
}

// The same by id. A flight whose config is still loading (a support or follower that the flight
// registry's cascade asked for) has its models loaded once the config arrives.
void PreloadFlightModels(int flightId, int depth) {
  // Depths 0 to 8 are processed. The bound stops flights that refer back to each other from
  // recursing without end.
  if (depth > 8) return;
  if (const FlightConfig* flight = Manager_Config_Flight::Instance().GetFlight(flightId)) {
    PreloadFlightModels(*flight, depth);
    return;
  }
  const GameConstData& paths = GameConstData::Instance();
  ConfigAssets::Instance().Load<FlightConfig>(ConfigPath(paths.FLIGHT_ASSET_PATH_, paths.FLIGHT_ASSET_PATH, flightId),
                                              [depth](const FlightConfig* flight) {
                                                // The depth is captured by value, so the bound keeps
                                                // counting across a load that finishes after this
                                                // call has returned. A failed load ends this branch.
                                                if (flight) PreloadFlightModels(*flight, depth);
                                              });
}

// Returns the existing handle when the template was already requested, so MapLoaded can call this
// repeatedly without starting a second load.
engine::AssetHandle LoadMapObject(const BattleConfig& battle) {
  auto& assets = AssetsManager::Instance();
  engine::AssetHandle handle = assets.Record(battle.mapObj.key);
  if (handle.valid()) return handle;
  handle = assets.LoadAsset<engine::ObjectTemplate>(battle.mapObj.key);
  assets.AddReleaseDependency(battle.mapObj.key, handle);
  return handle;
}

void PreloadMap(const BattleConfig& battle) {
  if (battle.mapObj.IsSet()) LoadMapObject(battle);
  for (const BattleWaveConfig* wave : battle.waves)
    if (wave)
      for (const FlightShow& line : wave->trash) PreloadFlightModels(line.uniqueId, 0);
}

}  // namespace

namespace WaveLines {
// The three lists run in parallel, one position per line, so they must grow together.
void Append(::GameMapRandomCreator& c) {
  c.oneLineCounts.push_back(0);
  c.oneLineTimes.push_back(-1);
  c.record.push_back(0);
}
// The entry is still added for a missing flight because positions identify lines: leaving it out
// would shift every later line onto the wrong entry.
void AppendSpent(::GameMapRandomCreator& c, int showCount, int flightCount) {
  c.oneLineCounts.push_back(showCount);
  c.oneLineTimes.push_back(-1);
  c.record.push_back(flightCount);
}
}  // namespace WaveLines

void ManagerMapHelper::OnSingletonInit() {
  _contexts = &Contexts::sharedInstance();
  _groupWaveRandom = &_contexts->game.GetGroup(GameMatcher::GameMapRandomCreator());
  _groupBattleWaveScore = &_contexts->game.GetGroup(GameMatcher::BattleWaveScore());
}

// Must agree with SetBattleChoose, which records three maps up to one passed run and four (map 1,
// two drawn, map 4) beyond that.
int ManagerMapHelper::AllCircle() const { return GamePassed() > 1 ? allCircle + 1 : allCircle; }
int ManagerMapHelper::TopLevel() { return std::min(GamePassed() - 1, 4); }
int ManagerMapHelper::TopCircle() { return std::min(GamePassed(), 5); }
int ManagerMapHelper::GetPassedBoss() { return Data()->passedBoss; }
int ManagerMapHelper::GetLoaclTag() { return Data()->passedBoss + 1; }
int ManagerMapHelper::GetWaveIdx() { return Data()->waveCount; }
int ManagerMapHelper::GetCurrentWaveIdx() { return GetWaveIdx() + 1; }

// The kind is tested before the id: a boss wave numbered 300 stays a boss wave, whereas an
// ordinary wave 300 is a pool and an ordinary wave 301 is a grid wave.
bool ManagerMapHelper::IsFreeTrashWave(const BattleWaveConfig& wave) {
  switch (wave.enemyType) {
    case EnemyType::AwardFlight:
    case EnemyType::Boss:
    case EnemyType::Elite:
      return false;
    default:
      return wave.uniqueId % 100 == 0;
  }
}

// ---- map sequence ----

void ManagerMapHelper::SetBattleChoose() {
  GameData* data = Data();
  data->battleRecord.clear();
  const int passed = GamePassed();
  if (passed <= 1) {
    data->battleRecord = {1, 2, 3};
  } else {
    std::vector<int> candidates = ListPool::Instance().GetIntList();
    candidates.push_back(2);
    candidates.push_back(3);
    if (WaveServices::OpenCaDanPoint()) candidates.push_back(7);
    if (passed > 3) candidates.push_back(5);
    if (passed > 4) candidates.push_back(6);
    data->battleRecord.push_back(1);
    // Draws two different middle maps, erasing each pick so that it cannot come twice. Maps 2 and
    // 3 are always candidates, so the second draw still has something to take. With four runs
    // passed and the switch closed, the candidates are 2, 3 and 5; drawing 5 and then 2 gives the
    // sequence 1, 5, 2, 4.
    for (int i = 0; i < 2; ++i) {
      const int pick = Rand::GetRandom(static_cast<int>(candidates.size()));
      data->battleRecord.push_back(candidates[static_cast<std::size_t>(pick)]);
      candidates.erase(candidates.begin() + pick);
    }
    data->battleRecord.push_back(4);
    ListPool::Instance().RecycleIntList(std::move(candidates));
  }
  // Only the first map is requested here; SetBattleData requests each following one when its
  // predecessor starts.
  LoadMap(true, data->battleRecord.front());
  WaveServices::SetDefault();
}

void ManagerMapHelper::SetBattleChooseForInfinity() {
  GameData* data = Data();
  data->battleRecord.clear();
  // With a single entry GetNextMap finds no successor, so the endless run stays on this map.
  data->battleRecord.push_back(InfiniteMap);
  LoadMap(true, InfiniteMap);
  // The dash effect is loaded once it is authored.
  if (!AssetsManager::Instance().CheckLoaded(GameConstData::ASSET_SPURT) &&
      engine::Assets::Get().Exists(std::string(GameConstData::ASSET_SPURT))) {
    const std::string key(GameConstData::ASSET_SPURT);
    AssetsManager::Instance().AddReleaseDependency(
        key, AssetsManager::Instance().LoadAsset<engine::ObjectTemplate>(key));
  }
  WaveServices::SetDefault();
}

void ManagerMapHelper::LoadMap(bool all, int mapId) {
  (void)all;
  auto& battles = Manager_Config_Battle::Instance();
  if (battles.GetBattle(mapId)) return;
  ConfigAssets& assets = ConfigAssets::Instance();
  const GameConstData& paths = GameConstData::Instance();
  // The development key depends on the map id alone, while the other one also carries the
  // language.
  const std::string key =
      assets.development() ? RuntimeUtilities::Text::Format(paths.BATTLE_ASSET_PATH_, mapId)
                           : RuntimeUtilities::Text::Format(paths.BATTLE_ASSET_PATH, assets.language(), mapId);
  // The map counts as loaded only after this callback registers it. If the config fails to load,
  // nothing is registered and MapLoaded keeps returning false.
  assets.Load<BattleConfig>(key, [](const BattleConfig* battle) {
    if (!battle) return;
    Manager_Config_Battle::Instance().AddBattle(battle);
    PreloadMap(*battle);
  });
}

bool ManagerMapHelper::MapLoaded(int mapId) {
  const BattleConfig* battle = Manager_Config_Battle::Instance().GetBattle(mapId);
  if (!battle) return false;
  // A map that names no object is ready once its config is registered. Otherwise this asks only
  // whether the load has finished; TakeMapObject checks separately whether it succeeded.
  return !battle->mapObj.IsSet() || LoadMapObject(*battle).IsDone();
}

bool ManagerMapHelper::GetNextMap(int& next) const {
  const GameData* data = Data();
  next = data->mapId;
  const auto& seq = data->battleRecord;
  auto it = std::find(seq.begin(), seq.end(), data->mapId);
  // The first test must come first, because stepping past the end iterator is not allowed. In the
  // sequence 1, 5, 2, 4, map 5 gives 2 and map 4 gives false.
  if (it == seq.end() || it + 1 == seq.end()) return false;
  next = *(it + 1);
  return next != data->mapId;
}

// ---- start of a map ----

void ManagerMapHelper::SetBattleData() {
  // GameStart calls this for every wave, so this test keeps the per-map reset from wiping counts
  // and the map object in the middle of a map.
  if (GetWaveIdx() != 0) return;
  GameData* data = Data();
  data->elites.clear();
  data->elitesDestroy.clear();
  data->batchCount = 0;
  data->awardRate = 0;
  if (engine::GameObject* old = mapObj_.get()) {
    // The old map disappears at once, while its destruction follows half a second later.
    old->SetActive(false);
    engine::GameObject::Destroy(old, 0.5f);
  }
  // Emptied before the new object is taken, because TakeMapObject can return early and the field
  // would otherwise still refer to the old map.
  mapObj_.Reset();
  if (const BattleConfig* battle = Manager_Config_Battle::Instance().GetBattle(data->mapId)) {
    TakeMapObject(*battle);
  } else {
    engine::LogError("ManagerMapHelper: map ", data->mapId, " is not loaded; it has no map object");
  }
  // The award background is released to its pool instead of destroyed, as ShowGoldScene asks the
  // objects manager for it again.
  if (engine::GameObject* gold = goldScene_.get())
    ObjectsManager::Instance().ReleaseModel(GameConstData::ASSET_GOLDSCENE, gold->transform());
  goldScene_.Reset();
  // The next map loads during this one (also in a run that passes the tutorial for itself).
  int next = 0;
  // GetNextMap comes last in the condition, so `next` is used only when a following map was found.
  if (!Endless() && TutorialGate::GuideEnd() && GetNextMap(next)) LoadMap(true, next);
}

void ManagerMapHelper::TakeMapObject(const BattleConfig& battle) {
  if (!battle.mapObj.IsSet()) {
    engine::LogError("ManagerMapHelper: map ", battle.uniqueId, " names no map object");
    return;
  }
  engine::AssetHandle handle = AssetsManager::Instance().Record(battle.mapObj.key);
  // A finished load may still have failed, so success is required before the template is used.
  // Each early return leaves mapObj_ empty and the map runs without an object.
  if (!handle.succeeded()) {
    engine::LogError("ManagerMapHelper: the map object '", battle.mapObj.key, "' of map ", battle.uniqueId,
                     " is not loaded");
    return;
  }
  engine::Transform* obj = ObjectsManager::Instance().GetModel(MapKey(battle.uniqueId), handle.objectTemplate());
  if (!obj) return;
  // Hidden here and shown by the GameStart routine started below; without that routine the map
  // would stay invisible.
  obj->gameObject()->SetActive(false);
  mapObj_.Reset(obj->gameObject());
  RuntimeUtilities::Coroutine::Run("GameMap", GameStart());
}

engine::Routine ManagerMapHelper::GameStart() {
  co_await engine::Wait::Seconds(3.0f);
  // The field is read after the wait, not before, so an object dropped in those three seconds is
  // not touched.
  if (engine::GameObject* obj = mapObj_.get()) obj->SetActive(true);
}

void ManagerMapHelper::SetMapData() {
  if (GetWaveIdx() != 0) return;
  // The pools are emptied before the config is checked, so a map that is not loaded offers no
  // waves instead of those of the previous map.
  keys.clear();
  freeTrash.clear();
  elite.clear();
  boss.clear();
  award.clear();
  GameData* data = Data();
  const int passed = GamePassed();
  const BattleConfig* battle = Manager_Config_Battle::Instance().GetBattle(data->mapId);
  if (!battle) engine::LogError("ManagerMapHelper: map ", data->mapId, " is not loaded; it offers no waves");
  if (battle) {
    PreloadMap(*battle);
    for (std::size_t i = 0; i < battle->waves.size(); ++i) {
      const BattleWaveConfig* wave = battle->waves[i];
      if (!wave) {
        engine::LogError("ManagerMapHelper: map ", battle->uniqueId, " has a missing wave record at position ", i);
        continue;
      }
      // `after` is the number of passed runs a wave requires: a wave with 3 is skipped at two
      // passed runs and offered from three on.
      if (wave->after > passed) continue;
      switch (wave->enemyType) {
        case EnemyType::AwardFlight: award.push_back(wave->uniqueId); break;
        case EnemyType::Boss: boss.push_back(wave->uniqueId); break;
        case EnemyType::Elite: elite.push_back(wave->uniqueId); break;
        default: {
          if (IsFreeTrashWave(*wave)) {
            freeTrash.push_back(wave->uniqueId);
            break;
          }
          // Waves without a grid are treated as having a default one, so they gather under a
          // shared key.
          const Grid grid = wave->grid.value_or(Grid{});
          // Waves with equal grids share one key. AssembleGridGroup draws the key first and then a
          // wave from it, so a grid carried by ten waves is no likelier to be picked than a grid
          // carried by one.
          auto same = std::find_if(keys.begin(), keys.end(), [&](const GridKey& k) { return k.grid.Equals(&grid); });
          if (same != keys.end()) {
            same->waves.push_back(wave->uniqueId);
          } else {
            keys.push_back(GridKey{grid, {wave->uniqueId}});
          }
        }
      }
    }
  }

  // An elite wave in a normal run once the player holds a special-kill achievement of a boss
  // of this map.
  int eliteWave = 0;
  if (!Endless() && GuideEnd() && battle) {
    std::vector<int> bossFlights;
    // Collects the flights of all boss waves of the map, including those the player has not
    // unlocked yet.
    for (const BattleWaveConfig* wave : battle->waves)
      if (wave && wave->enemyType == EnemyType::Boss)
        for (const FlightShow& line : wave->trash) bossFlights.push_back(line.uniqueId);
    auto& achievements = Manager_Config_Achievements::Instance();
    bool found = false;
    if (const AchievementIllustrated* index = achievements.Acillustrated()) {
      for (int id : index->allSpecialKillAcms) {
        auto held = Save().Achievements().find(id);
        // An achievement entry with a count below 1 is treated as not held.
        if (held == Save().Achievements().end() || held->second < 1) continue;
        const AchievementConfig* cfg = achievements.GetAchievement(id);
        if (!cfg) continue;
        if (std::find(bossFlights.begin(), bossFlights.end(), cfg->targetID) == bossFlights.end()) continue;
        found = true;
        break;
      }
    }
    // Even with a matching achievement the elite wave comes only half of the time, at a wave
    // number from 6 to 10.
    if (found && Rand::Probability(0.5)) eliteWave = Between(6, 10);
  }
  data->eliteWave = eliteWave;
  data->eliteExtra = 2;
  data->trashDropWaves.clear();

  if (!Endless() && GuideEnd()) {
    const float x = WaveServices::SkillFlat(SkillEffectType::Lucky, GameEntityHelper::Instance().MySelf());
    const float luck = std::min(x + 3.0f * static_cast<float>(LuckBonusCount()), 9.0f);
    // Luck shifts the range of n, the wanted number of drop waves. Luck 0 gives 2 to 4, luck 3
    // gives 3 to 5, and the cap of 9 gives 5 to 7. At most four are placed below, so from luck 6
    // on all four are attempted.
    const int n = Between(static_cast<int>(std::floor(luck / 3 + 2)), static_cast<int>(std::floor(luck / 3 + 4)));
    auto& drops = data->trashDropWaves;
    // Keys are 1-based wave numbers. The ranges 1 to 5 and 11 to 14 cannot meet the elite wave, so
    // only the second and fourth draws test for it, and all of them end before boss wave 15.
    drops[Between(1, 5)] = 1;
    // The redraws below always have a candidate left (numbers 6..10 hold at most one elite
    // wave; 1..14 hold at most four taken numbers), but stay bounded all the same.
    constexpr int kRedraws = 1000;
    int second = Between(6, 10);
    for (int i = 0; second == data->eliteWave && i < kRedraws; ++i) second = Between(6, 10);
    drops[second] = 1;
    if (n >= 3) drops[Between(11, 14)] = 1;
    if (n >= 4) {
      int fourth = Between(1, 14);
      for (int i = 0; (fourth == data->eliteWave || drops.count(fourth)) && i < kRedraws; ++i) fourth = Between(1, 14);
      // Tested again because the loop may also have ended by reaching its bound, with a number
      // that is still taken.
      if (fourth != data->eliteWave && !drops.count(fourth)) {
        drops[fourth] = 1;
      } else {
        engine::LogError("ManagerMapHelper: no free wave number for a fourth drop wave");
      }
    }
  }
}

// ---- wave assembly ----

void ManagerMapHelper::ShowGoldScene() {
  if (engine::GameObject* gold = goldScene_.get()) {
    gold->SetActive(true);
    return;
  }
  SetGoldScene(ObjectsManager::Instance().GetModel(GameConstData::ASSET_GOLDSCENE));
}

// The cases are tried in order: an award wave, a boss wave, then ordinary groups with an optional
// elite. The first two return early and so consist of a single wave. The creator's waveKey must be
// set and its lists empty on entry.
void ManagerMapHelper::SetWaveData(GameEntity* creator) {
  GameData* data = Data();
  ::GameMapRandomCreator& c = creator->gameMapRandomCreator();
  const bool endless = Endless();
  const int waveIdx = GetWaveIdx();

  // If an award is due but the map has no award wave, the code falls through and a boss or
  // ordinary wave is built.
  if (data->isAward && !award.empty()) {
    c.waves.push_back(DrawFrom(award));
    // waitRecord runs parallel to waves, so even a group that waits for no other needs its empty
    // entry.
    c.waitRecord.emplace_back();
    ShowGoldScene();
    return;
  }

  // The index is 0-based: a normal map reaches its boss at index 14, wave 15, and an endless run
  // at waves 20, 40 and so on.
  const bool bossWave = endless ? (waveIdx + 1) % InfiniteCircle == 0 : waveIdx + 1 == OneCircle;
  if (!boss.empty() && bossWave) {
    int pick = 0;
    // Up to two passed runs, a normal run gets the boss wave with the lowest id. After that the
    // boss is drawn at random, and only an endless run avoids repeating the last one.
    if (GamePassed() > 2 || endless) {
      pick = DrawFrom(boss);
      if (endless && pick == data->lastBoss) {
        // Redraws are bounded; with a single boss wave there is nothing else to take (logged).
        constexpr int kRedraws = 1000;
        for (int i = 0; pick == data->lastBoss && i < kRedraws; ++i)
          pick = boss[static_cast<std::size_t>(Rand::GetRandom(static_cast<int>(boss.size())))];
        if (pick == data->lastBoss) {
          // Reached when the redraws kept giving the same boss; the first different id is taken,
          // and if there is none the boss repeats.
          auto other = std::find_if(boss.begin(), boss.end(), [&](int id) { return id != data->lastBoss; });
          if (other != boss.end()) {
            pick = *other;
          } else {
            engine::LogError("ManagerMapHelper: map ", data->mapId, " has no second boss wave to alternate with");
          }
        }
      }
      data->lastBoss = pick;
    } else {
      pick = *std::min_element(boss.begin(), boss.end());
    }
    c.waves.push_back(pick);
    c.waitRecord.emplace_back();
    return;
  }

  if (c.waveKey > 0) cehuaxiede2 = Rand::GetRandom(0.0f, 0.15f);

  int groups = 0;
  if (endless) {
    // Waves 1 to 9 have one group, 10 to 19 two, 21 to 29 three, and from wave 30 on the count
    // stays at four.
    groups = std::min((waveIdx + 1) / InfiniteHalf + 1, 4);
  } else {
    const float r = static_cast<float>(Rand::GetRandom(0, 2));
    // TopCircle() / 3 is an integer division, so it adds 1 from three passed runs on. Example:
    // index 10, r = 1, three runs passed and one boss beaten give 0.4 + 1 + 1 + 0.2 = 2.6, hence
    // two groups. The floor below is at least one group.
    const float sum = 0.04f * static_cast<float>(waveIdx) + r + static_cast<float>(std::min(TopCircle() / 3, 2)) +
                      0.2f * static_cast<float>(GetPassedBoss());
    groups = static_cast<int>(std::floor(std::max(sum, 1.0f)));
  }

  // These members describe only the wave being built. Left over from the previous wave, they would
  // mark grids as taken and add waits for groups that do not exist.
  randRecord.clear();
  keyCount = 0;
  // The chance of a grid group rises in steps of five waves: index 10 with one boss beaten gives
  // 0.30 + 0.12 = 0.42.
  const float p = static_cast<float>(waveIdx / 5) * 0.15f + static_cast<float>(GetPassedBoss()) * 0.12f;
  for (int g = 0; g < groups; ++g) {
    const bool gridRoll = Rand::Probability(p);
    // The roll is only a preference. If free trash was rolled but there is none, a grid is used;
    // if a grid was rolled but all are used up, free trash steps in.
    if (!gridRoll && !freeTrash.empty()) {
      AssembleFreeTrashGroup(c, data, endless);
    } else if (!keys.empty() && keyCount < static_cast<int>(keys.size())) {
      AssembleGridGroup(c);
    } else if (!freeTrash.empty()) {
      AssembleFreeTrashGroup(c, data, endless);
    } else {
      engine::LogError("ManagerMapHelper: map ", data->mapId, " has no grid slot left and no free-trash wave; ",
                       "group ", g, " of wave ", c.waveKey, " is left out");
    }
  }

  // Endless elites fall on waves 10, 30, 50 and so on, since a map with boss waves has already
  // returned at 20 and 40. Comparing with eliteWave keeps the counts from being reset when the
  // same wave number is prepared again.
  if (endless && (waveIdx + 1) % InfiniteHalf == 0 && data->eliteWave != waveIdx + 1) {
    data->eliteWave = waveIdx + 1;
    data->eliteExtra = 2;
    data->elites.clear();
    data->elitesDestroy.clear();
  }
  // GameStart fills `elites` after this wave is assembled, so the emptiness test keeps a repeated
  // preparation from adding the elite twice. The elite joins the ordinary groups as the last one.
  if (data->eliteWave != 0 && data->elites.empty() && waveIdx + 1 == data->eliteWave && !elite.empty()) {
    c.waves.push_back(DrawFrom(elite));
    c.waitRecord.emplace_back();
  }
}

void ManagerMapHelper::AssembleGridGroup(::GameMapRandomCreator& c) {
  Rand::RealRandomList(keys);
  // An empty grid never counts as taken, so it can be used by several groups of one wave.
  auto taken = [&](const Grid& grid) {
    if (grid.IsEmpty()) return false;
    return std::any_of(randRecord.begin(), randRecord.end(),
                       [&](const std::optional<Grid>& r) { return r && grid.Equals(&*r); });
  };
  // A slot is always left while keyCount < keys (distinct grids, and an empty grid may repeat);
  // the redraws are bounded all the same and fall back to the first free key.
  constexpr int kRedraws = 1000;
  std::size_t pick = static_cast<std::size_t>(Rand::GetRandom(static_cast<int>(keys.size())));
  for (int i = 0; taken(keys[pick].grid) && i < kRedraws; ++i)
    pick = static_cast<std::size_t>(Rand::GetRandom(static_cast<int>(keys.size())));
  if (taken(keys[pick].grid)) {
    auto free = std::find_if(keys.begin(), keys.end(), [&](const GridKey& k) { return !taken(k.grid); });
    if (free == keys.end()) {
      // Returning before anything is pushed keeps waves, waitRecord and randRecord equal in
      // length, which the group indices rely on.
      engine::LogError("ManagerMapHelper: every grid of the map is taken; the group is left out");
      return;
    }
    pick = static_cast<std::size_t>(free - keys.begin());
  }
  // The reference must be taken after the shuffle of `keys`, which moves the elements around.
  GridKey& key = keys[pick];
  std::vector<int> wait;
  // The group waits for the earlier groups whose grid its own grid contains: if that holds for
  // groups 0 and 2, the list is {0, 2}. This runs before the group's own grid is recorded, so it
  // cannot wait for itself.
  if (!key.grid.IsEmpty())
    for (std::size_t g = 0; g < randRecord.size(); ++g)
      if (randRecord[g] && key.grid.Contains(&*randRecord[g])) wait.push_back(static_cast<int>(g));
  c.waitRecord.push_back(std::move(wait));
  // The entry holds a value even for an empty grid; an entry without a value marks free trash.
  randRecord.emplace_back(key.grid);
  ++keyCount;
  c.waves.push_back(DrawFrom(key.waves));
}

void ManagerMapHelper::AssembleFreeTrashGroup(::GameMapRandomCreator& c, GameData* data, bool endless) {
  // Read before the wave is pushed, so it is the index this group will have, and the key under
  // which GameStart looks up its drawn flights.
  const int group = static_cast<int>(c.waves.size());
  std::vector<int> wait;
  // A free-trash group waits for every earlier free-trash group of the wave, but not for grid
  // groups.
  for (std::size_t g = 0; g < randRecord.size(); ++g)
    if (!randRecord[g]) wait.push_back(static_cast<int>(g));
  c.waitRecord.push_back(std::move(wait));
  randRecord.emplace_back(std::nullopt);
  const int waveId = DrawFrom(freeTrash);
  c.waves.push_back(waveId);

  int count = 0;
  const int waveIdx = GetWaveIdx();
  if (endless) {
    // Starts at 2 flights, becomes 3 at wave 5 and reaches the cap of 6 at wave 20.
    count = std::min((waveIdx + 1) / InfiniteStep + 2, 6);
  } else {
    const int u = Between(1, 2);
    // Example: u = 1, one boss beaten, index 10 and two passed runs give 1 + 1 + 2 + 1 = 5.
    // TopLevel is -1 with no passed run, so the first wave can come out at 0 flights.
    count = std::min(6, u + std::min(GetPassedBoss(), 2) + std::min(waveIdx / 5, 2) + TopLevel());
  }
  std::vector<int> drawn = ListPool::Instance().GetIntList();
  const BattleWaveConfig* wave = Wave(waveId);
  if (wave && wave->trash.empty() && count > 0)
    engine::LogError("ManagerMapHelper: free-trash wave ", waveId, " has no lines to draw from");
  // Draws with replacement, so one flight can appear several times in the group.
  if (wave && !wave->trash.empty())
    for (int i = 0; i < count; ++i)
      drawn.push_back(wave->trash[static_cast<std::size_t>(Rand::GetRandom(static_cast<int>(wave->trash.size())))].uniqueId);
  (void)data;
  // Stored even when nothing was drawn, because GameStart reports a free-trash group without an
  // entry as an error.
  c.freeCounts[group] = std::move(drawn);
}

// ---- next wave ----

void ManagerMapHelper::GameStart(bool reset, bool creator, bool clearElite, int validIdx) {
  // Runs first so that a creator whose wave is over can be reused below instead of adding another
  // entity.
  CheckWaveRandom(clearElite);
  GameData* data = Data();
  // validIdx changes only the number stored in the creator; the pools, group counts and boss test
  // still follow GetWaveIdx.
  const int waveNumber = validIdx != 0 ? validIdx : GetWaveIdx() + 1;

  GameEntity* entity = GetOneWaveRandom();
  if (entity) {
    ::GameMapRandomCreator& c = entity->gameMapRandomCreator();
    c.waveKey = waveNumber;
    c.valid = true;
    c.type = EnemyType::Trash;
    c.waves.clear();
    // The inner lists are handed back to the pool before the containers are cleared, since
    // clearing first would destroy them.
    for (auto& list : c.waitRecord) ListPool::Instance().RecycleIntList(std::move(list));
    c.waitRecord.clear();
    for (auto& [group, list] : c.freeCounts) ListPool::Instance().RecycleIntList(std::move(list));
    c.freeCounts.clear();
    c.current = 0;
    c.oneLineCounts.clear();
    c.oneLineTimes.clear();
    c.record.clear();
    c.createEnd = true;
  } else {
    entity = _contexts->game.CreateEntity();
    entity->AddGameMapRandomCreator(waveNumber, true, EnemyType::Trash, {}, {}, {}, 0, {}, {}, {}, true);
  }

  // The order matters: the first call clears the elite counts and takes the map object, the second
  // fills the pools and picks the elite wave, and the third draws from them.
  SetBattleData();
  SetMapData();
  SetWaveData(entity);

  // In a normal run the counts cover one wave; in an endless run they keep adding up across waves.
  if (!Endless()) {
    data->battles.clear();
    data->battlesDestroy.clear();
  }

  ::GameMapRandomCreator& c = entity->gameMapRandomCreator();
  bool anyBoss = false;
  for (std::size_t g = 0; g < c.waves.size(); ++g) {
    const BattleWaveConfig* wave = Wave(c.waves[g]);
    if (!wave) continue;
    if (wave->enemyType == EnemyType::Boss) {
      c.type = EnemyType::Boss;
      anyBoss = true;
      WaveServices::SendMessage_BossShow(true);
      if (!wave->trash.empty()) {
        WaveServices::SendMessage_WarningBoss(wave->trash.front().uniqueId);
      } else {
        engine::LogError("ManagerMapHelper: boss wave ", wave->uniqueId, " has no lines");
      }
    }
    if (!IsFreeTrashWave(*wave)) {
      const bool isElite = wave->enemyType == EnemyType::Elite;
      // Elite flights are counted apart from the rest, so the clearing of `battles` at each normal
      // wave leaves them alone.
      auto& counts = isElite ? data->elites : data->battles;
      for (const FlightShow& line : wave->trash) {
        if (!LineFlight(*wave, line.uniqueId)) {
          WaveLines::AppendSpent(c, line.showCount, line.flightCount);
          continue;
        }
        // Three shows of two flights make 6: the flight's count rises by 6, and its follow-up
        // chain is added once for each of the six.
        const int count = line.showCount * line.flightCount;
        counts[line.uniqueId] += count;
        for (int i = 0; i < count; ++i) AddNextLifeFlight(line.uniqueId, counts);
        if (isElite) {
          // Adds a zero only if the flight has no entry yet, so an existing destroyed count is
          // kept.
          data->elitesDestroy.try_emplace(line.uniqueId, 0);
          c.type = EnemyType::Elite;
        }
        WaveLines::Append(c);
      }
      data->batchCount += WaveServices::BatchIdx(static_cast<int>(wave->trash.size()), wave->trash);
    } else {
      auto drawn = c.freeCounts.find(static_cast<int>(g));
      if (drawn == c.freeCounts.end()) {
        engine::LogError("ManagerMapHelper: group ", g, " of wave ", c.waveKey, " (free-trash wave ", wave->uniqueId,
                         ") has no drawn flights");
      } else {
        // Each drawn id is its own line with a single flight, which is why a missing one is marked
        // spent with 1 and 1.
        for (int id : drawn->second) {
          if (!LineFlight(*wave, id)) {
            WaveLines::AppendSpent(c, 1, 1);
            continue;
          }
          data->battles[id] += 1;
          AddNextLifeFlight(id, data->battles);
          WaveLines::Append(c);
        }
        data->batchCount += static_cast<int>(drawn->second.size());
      }
    }
    if (wave->enemyType == EnemyType::AwardFlight) c.type = EnemyType::AwardFlight;
  }
  // Sent only in an endless run, where a wave without a boss has to withdraw the boss display.
  if (Endless() && !anyBoss) WaveServices::SendMessage_BossShow(false);

  if (reset) WaveServices::ResetPlayerShotRecords();
  if (creator) _contexts->game.CreateEntity()->AddBattleWaveScore(GetWaveIdx() + 1);
}

// Follow-ups are counted once per path: if A brings B twice and each B brings C, the record gains
// 2 for B and 2 for C. The starting flight itself is not counted, as the caller has done that.
void ManagerMapHelper::AddNextLifeFlight(int flightId, RunCounts& record) {
  // Chains are expected to be acyclic (the content check tests it); the depth is bounded so
  // that a cycle in authored data cannot hang the game.
  struct Walk {
    RunCounts& record;
    void operator()(int id, int depth) {
      const FlightConfig* flight = Manager_Config_Flight::Instance().GetFlight(id);
      // A follow-up whose config is not loaded has already been counted by its parent, but its own
      // chain is not followed.
      if (!flight) return;
      if (depth > 32) {
        engine::LogError("ManagerMapHelper: the follow-up chain of flight ", id, " is too deep (a cycle?)");
        return;
      }
      for (const FlightNext& next : flight->nexts) {
        record[next.nextFlight] += 1;
        (*this)(next.nextFlight, depth + 1);
      }
    }
  };
  Walk{record}(flightId, 0);
}

// ---- creators ----

const std::vector<GameEntity*>& ManagerMapHelper::GetAllWaveRandom() {
  // The returned reference is to a shared member, so calling this again while looping over an
  // earlier result would change the list under the loop.
  return _groupWaveRandom->GetEntities(waveRandom);
}

GameEntity* ManagerMapHelper::GetCurrentWaveRandom() {
  const int wave = GetCurrentWaveIdx();
  for (GameEntity* e : GetAllWaveRandom()) {
    const ::GameMapRandomCreator& c = e->gameMapRandomCreator();
    if (c.valid && c.waveKey == wave) return e;
  }
  return nullptr;
}

GameEntity* ManagerMapHelper::GetOneWaveRandom() {
  for (GameEntity* e : GetAllWaveRandom())
    if (!e->gameMapRandomCreator().valid) return e;
  return nullptr;
}

// A creator is released by clearing `valid`; the entity stays and GetOneWaveRandom offers it
// again. The creator of the coming wave number is skipped, as are elite creators unless clearElite
// is set.
void ManagerMapHelper::CheckWaveRandom(bool clearElite) {
  const GameData* data = Data();
  const int wave = GetWaveIdx() + 1;
  for (GameEntity* e : GetAllWaveRandom()) {
    ::GameMapRandomCreator& c = e->gameMapRandomCreator();
    if (c.waveKey == wave) continue;
    if (!clearElite && c.type == EnemyType::Elite) continue;
    if (!c.createEnd) continue;
    // Group keys are "{map}_{wave}_{batch}_{group}"; the wave's keys start with this prefix.
    const std::string prefix = RuntimeUtilities::Text::Format("{0}_{1}_", data->mapId, c.waveKey);
    // The trailing underscore matters: for map 2 the prefix "2_1_" matches wave 1 but not wave 12.
    // Because the current map id is used, groups of an earlier map with another id do not keep a
    // creator in use.
    const bool alive = std::any_of(data->groupFlights.begin(), data->groupFlights.end(),
                                   [&](const auto& entry) { return entry.first.starts_with(prefix); });
    if (!alive) c.valid = false;
  }
}
