/*
 * Spawns enemies frame by frame from two kinds of schedule: support schedules tied to a releasing
 * flight, and wave schedules held by creator entities. Both work on lines, each with a count of
 * started shows, a clock and a tally of flights already out; a first pass starts the shows that
 * are due and a second spawns the flights whose offset has passed. Supports run first and go on
 * even when no wave enemy is expected, while the wave creators then stand still. Wave flights pass
 * through AfterCreate for effects and records; support flights are only linked to their releaser.
 */
#include "battle/flow/flights_create_system.h"

#include <algorithm>
#include <numeric>

#include "battle/flow/manager_map_helper.h"
#include "battle/flow/wave_services.h"
#include "battle/world/enemy_data.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "battle/world/generated/game_matcher.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_battle.h"
#include "data/config/manager_config_flight.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/gfx/animator.h"
#include "framework/assets/assets_manager.h"
#include "framework/assets/objects_manager.h"

namespace {

// Adds up the values and ignores the keys; an empty table gives 0.
int Sum(const RunCounts& table) {
  return std::accumulate(table.begin(), table.end(), 0, [](int s, const auto& e) { return s + e.second; });
}

// The start position of flight k of a line; a line with fewer positions than flights is an
// authoring fault (logged) and the flight starts at the line's last position.
engine::Vector2 LinePos(const FlightShow& line, int k) {
  if (k >= 0 && k < static_cast<int>(line.flightPos.size())) return line.flightPos[static_cast<std::size_t>(k)];
  engine::LogError("FlightsCreateSystem: a line of flight ", line.uniqueId, " has no start position for flight ", k);
  return line.flightPos.empty() ? engine::Vector2{0, 0} : line.flightPos.back();
}

// The effect is optional: if the asset is not loaded or no model is handed out, nothing is shown
// and the spawn goes on.
void PutAppearEffect(engine::Vector3 at) {
  if (!AssetsManager::Instance().CheckLoaded(GameConstData::ASSET_APPEAR)) return;
  if (engine::Transform* fx = ObjectsManager::Instance().GetModel(GameConstData::ASSET_APPEAR)) fx->SetPosition(at);
}

}  // namespace

FlightsCreateSystem::FlightsCreateSystem(Contexts& contexts) : contexts_(contexts) {}

void FlightsCreateSystem::Initialize() {
  supports_ = &contexts_.game.GetGroup(GameMatcher::SupportFlightCreator());
}

void FlightsCreateSystem::Execute() {
  // Covers a first Execute without Initialize, since RunSupports uses supports_ without a check.
  if (!supports_) Initialize();
  if (WaveServices::NoEnemyWork()) return;
  const float dt = engine::Time::deltaTime();
  RunSupports(dt);

  const GameData* data = GameEntityHelper::Instance().GetGameData();
  // Planned enemies minus destroyed ones: 20 + 2 planned and 15 + 2 destroyed leave 5. Below 1 the
  // creators are not advanced, so their clocks stop too.
  const int expected = Sum(data->battles) + Sum(data->elites) - Sum(data->battlesDestroy) - Sum(data->elitesDestroy);
  if (expected < 1) return;
  for (GameEntity* creator : ManagerMapHelper::Instance().GetAllWaveRandom())
    if (creator->gameMapRandomCreator().valid) RunWave(creator, dt, expected);
}

// The show pass comes before the spawn pass, so a show started in this frame can put out its first
// flight in the same frame.
void FlightsCreateSystem::RunSupports(float dt) {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  for (GameEntity* entity : supports_->GetEntities(buffer_)) {
    ::SupportFlightCreator& s = entity->supportFlightCreator();
    GameEntity* releaser = WaveServices::GetFlight(s.flightIdx);
    // A schedule lives only as long as its releaser; once that is gone, the shows still to come
    // are dropped.
    if (!releaser || releaser->isIsDelete() || !releaser->isEnabled() || !releaser->hasEnemyEntityData() || !s.shows) {
      entity->isIsDelete(true);
      continue;
    }
    const EnemyData& r = *releaser->enemyEntityData().enemy;
    const FlightData& rf = *releaser->flightEntityData().flight;
    // Such a schedule waits until its releaser reaches step supportShow. Meeting it once is
    // enough, because doing stays true after the releaser moves on.
    if (!s.doing && s.fromSelf) {
      const FlightConfig* cfg = Manager_Config_Flight::Instance().GetFlight(rf.m_configId);
      if (!cfg || r.m_flyIdx != cfg->supportShow) continue;
    }
    s.doing = true;
    s.current += dt;
    const std::vector<FlightShow>& shows = *s.shows;
    // The lists run parallel by line index, so the shortest one bounds both passes.
    const std::size_t lines = std::min({shows.size(), s.oneLineCounts.size(), s.oneLineTimes.size(), s.record.size(),
                                        s.batchRecord.size()});
    for (std::size_t i = 0; i < lines; ++i) {
      const FlightShow& line = shows[i];
      // With showTime 2 and showOffset 3, shows become due after 2, 5 and 8 seconds. A show that
      // still has flights to put out holds back the next one of its line.
      if (s.oneLineCounts[i] < line.showCount &&
          s.current > line.showTime + line.showOffset * static_cast<float>(s.oneLineCounts[i]) &&
          !MidShow(s.oneLineTimes[i], s.record[i], line.flightCount)) {
        ++s.oneLineCounts[i];
        s.oneLineTimes[i] = 0;
        s.record[i] = 0;
        // Each show takes a batch number of its own, which all its flights share.
        s.batchRecord[i] = data->batchCount;
        ++data->batchCount;
      }
    }
    for (std::size_t i = 0; i < lines; ++i) {
      const FlightShow& line = shows[i];
      if (!MidShow(s.oneLineTimes[i], s.record[i], line.flightCount)) continue;
      const float t = s.oneLineTimes[i] + dt;
      s.oneLineTimes[i] = t;
      for (int k = 0; k < line.flightCount; ++k) {
        // Flight k is due once the clock passes k offsets. With flightOffset 0.5, a clock of 1.2
        // and one flight already out, flights 1 and 2 both come in this frame, so a long frame
        // loses none.
        if (!(line.flightOffset * static_cast<float>(k) < t && s.record[i] <= k)) continue;
        // Counted before the spawn is known to have worked, so a flight that could not be made is
        // not tried again.
        ++s.record[i];
        // The releaser's orientation carries over: two mirrorings on the same axis cancel out, and
        // the angles add up.
        GameEntity* e = WaveServices::InitEnemy(line.uniqueId, EnemyType::Support, k, LinePos(line, k), s.batchRecord[i],
                                                r.m_waveIdx, r.m_wave, line.mirrorX != r.m_mirrorX,
                                                line.mirrorY != r.m_mirrorY, r.m_angle + line.angleOffset, nullptr);
        if (e && e->hasEnemyEntityData()) e->enemyEntityData().enemy->m_support = rf.m_index;
      }
    }
    // Finished means that every line has started all its shows and the last one is fully out. A
    // schedule with no usable line is finished at once.
    bool done = true;
    for (std::size_t i = 0; i < lines; ++i)
      if (s.oneLineCounts[i] < shows[i].showCount || s.record[i] < shows[i].flightCount) done = false;
    entity->isIsDelete(done);
  }
}

// Both passes walk the groups and lines in the same order and must advance their line index under
// the same conditions, because the creator's lists are flat over all groups.
void FlightsCreateSystem::RunWave(GameEntity* creator, float dt, int expected) {
  ::GameMapRandomCreator& c = creator->gameMapRandomCreator();
  const GameData* data = GameEntityHelper::Instance().GetGameData();
  auto& battles = Manager_Config_Battle::Instance();
  c.current += dt;
  c.createEnd = true;
  const int lineCount = static_cast<int>(std::min({c.oneLineCounts.size(), c.oneLineTimes.size(), c.record.size()}));
  // A group with a wait record holds back its new shows until CheckWaitWaveDestroy returns true.
  // At that moment valuePairs maps only groups 0 to g to their first line.
  auto waits = [&](std::size_t g) {
    return g < c.waitRecord.size() && !c.waitRecord[g].empty() &&
           !WaveServices::CheckWaitWaveDestroy(c.waitRecord[g], valuePairs, expected, creator);
  };
  auto start = [&](int l) {
    ++c.oneLineCounts[static_cast<std::size_t>(l)];
    c.oneLineTimes[static_cast<std::size_t>(l)] = 0;
    c.record[static_cast<std::size_t>(l)] = 0;
  };

  // Show starts.
  while (!valuePairs.empty()) spareNodes_.push_back(valuePairs.extract(valuePairs.begin()));
  int l = 0;
  for (std::size_t g = 0; g < c.waves.size(); ++g) {
    if (spareNodes_.empty()) {
      valuePairs[static_cast<int>(g)] = l;
    } else {
      // An extracted node's key may be changed, so the node goes back under a new group number
      // without an allocation.
      auto node = std::move(spareNodes_.back());
      spareNodes_.pop_back();
      node.key() = static_cast<int>(g);
      node.mapped() = l;
      valuePairs.insert(std::move(node));
    }
    const BattleWaveConfig* wave = battles.GetWave(c.waves[g]);
    if (!wave) continue;
    if (!ManagerMapHelper::IsFreeTrashWave(*wave)) {
      for (const FlightShow& line : wave->trash) {
        if (l >= lineCount) break;
        const std::size_t i = static_cast<std::size_t>(l++);
        // The index has already moved on here, so a finished or waiting line still keeps its place
        // in the lists.
        if (c.oneLineCounts[i] >= line.showCount || waits(g)) continue;
        if (c.current > line.showTime + line.showOffset * static_cast<float>(c.oneLineCounts[i]) &&
            !MidShow(c.oneLineTimes[i], c.record[i], line.flightCount))
          start(static_cast<int>(i));
      }
    } else {
      auto drawn = c.freeCounts.find(static_cast<int>(g));
      if (drawn == c.freeCounts.end()) {
        engine::LogError("FlightsCreateSystem: group ", g, " of wave ", c.waveKey, " (free-trash wave ", wave->uniqueId,
                         ") has no drawn flights");
        continue;
      }
      // In a free-trash group each drawn flight is a line of its own, with a single show of one
      // flight.
      for (std::size_t n = 0; n < drawn->second.size() && l < lineCount; ++n) {
        const std::size_t i = static_cast<std::size_t>(l++);
        if (c.oneLineCounts[i] > 0 || waits(g)) continue;
        if (c.current > 0 && (c.oneLineTimes[i] < 0 || c.record[i] >= 1)) start(static_cast<int>(i));
      }
    }
  }

  // Spawning.
  const int waveKey = data->extraCreator ? data->eliteWave : c.waveKey;
  int d = 0;
  for (std::size_t g = 0; g < c.waves.size(); ++g) {
    const BattleWaveConfig* wave = battles.GetWave(c.waves[g]);
    if (!wave) continue;
    // Only trash carries its group number; other enemy types get -1.
    const int waveIdx = wave->enemyType == EnemyType::Trash ? static_cast<int>(g) : -1;
    if (!ManagerMapHelper::IsFreeTrashWave(*wave)) {
      for (std::size_t j = 0; j < wave->trash.size() && d < lineCount; ++j) {
        const FlightShow& line = wave->trash[j];
        const std::size_t i = static_cast<std::size_t>(d++);
        if (!MidShow(c.oneLineTimes[i], c.record[i], line.flightCount)) continue;
        const float t = c.oneLineTimes[i] + dt;
        c.oneLineTimes[i] = t;
        // oneLineCounts went up when the show started, hence the - 1: a line's first show gets the
        // BatchIdx value itself, its third that value + 2.
        const int batch = WaveServices::BatchIdx(static_cast<int>(j), wave->trash) + c.oneLineCounts[i] - 1;
        for (int k = 0; k < line.flightCount; ++k) {
          if (!(line.flightOffset * static_cast<float>(k) < t && c.record[i] <= k)) continue;
          ++c.record[i];
          GameEntity* e = WaveServices::InitEnemy(line.uniqueId, wave->enemyType, k, LinePos(line, k), batch, waveIdx,
                                                  waveKey, line.mirrorX, line.mirrorY, line.angleOffset, nullptr);
          if (e) AfterCreate(e, wave->enemyType, false, nullptr);
        }
        // Any line that was mid-show in this pass clears the flag, even if its last flight has
        // just come out. Between shows it stays true.
        c.createEnd = false;
      }
    } else {
      auto drawn = c.freeCounts.find(static_cast<int>(g));
      if (drawn == c.freeCounts.end()) continue;
      for (std::size_t n = 0; n < drawn->second.size() && d < lineCount; ++n) {
        const std::size_t i = static_cast<std::size_t>(d++);
        if (c.oneLineTimes[i] < 0 || c.record[i] >= 1) continue;
        const float t = c.oneLineTimes[i] + dt;
        c.oneLineTimes[i] = t;
        if (t > 0) {
          ++c.record[i];
          // Free trash is made outside the map and glides to a random point inside; it belongs to
          // no batch, hence -1.
          const engine::Vector3 out = WaveServices::GetRandomPosOutMap();
          GameEntity* e = WaveServices::InitEnemy(drawn->second[n], wave->enemyType, 0, {out.x, out.y}, -1, waveIdx,
                                                  waveKey, false, false, 0, nullptr);
          if (e) {
            const engine::Vector3 in = WaveServices::GetRandomPosInMap();
            AfterCreate(e, wave->enemyType, true, &in);
          }
        }
        c.createEnd = false;
      }
    }
  }
}

// Does nothing for an entity without flight data. The steps after the trash part need the flight's
// config as well.
void FlightsCreateSystem::AfterCreate(GameEntity* entity, EnemyType type, bool freeTrash, const engine::Vector3* glideTo) {
  if (!entity->hasFlightEntityData()) return;
  FlightData& flight = *entity->flightEntityData().flight;
  if (type == EnemyType::Trash) {
    if (flight.m_transform)
      for (engine::Animator* a : flight.m_transform->gameObject()->GetComponentsInChildren<engine::Animator>(true))
        a->SetEnabled(true);
    if (freeTrash && glideTo) {
      // The flight system holds back the enemy's step logic until this glide is over. The effect
      // goes to the glide's end, as its start lies outside the map.
      entity->ReplaceTransformLerpPos(0, 0.5f, flight.m_position, *glideTo, false);
      PutAppearEffect(*glideTo);
    } else {
      PutAppearEffect(flight.m_position);
    }
  }
  const FlightConfig* cfg = Manager_Config_Flight::Instance().GetFlight(flight.m_configId);
  if (!cfg) return;
  GameData* data = GameEntityHelper::Instance().GetGameData();
  // Each boss is noted once, by jiesuanSp, however often it appears.
  if (type == EnemyType::Boss &&
      std::find(data->meetBoss.begin(), data->meetBoss.end(), cfg->jiesuanSp) == data->meetBoss.end())
    data->meetBoss.push_back(cfg->jiesuanSp);
  if (data->mode != GameModeType::GameInfinite) {
    auto& save = SaveData::Instance().m_PlayerDataHelper;
    if (!save.HasPlayerData()) return;
    auto& met = save.HasMeetEnemies();
    // A flight already in the table is counted up; a new one enters with 1 only if the codex lists
    // it.
    if (auto it = met.find(cfg->uniqueId); it != met.end()) {
      ++it->second;
    } else if (const Flightillustrated* index = Manager_Config_Flight::Instance().Flightillustrated()) {
      const auto& codex = index->allInIllFlights;
      if (std::find(codex.begin(), codex.end(), cfg->uniqueId) != codex.end()) met[cfg->uniqueId] = 1;
    }
  }
}
