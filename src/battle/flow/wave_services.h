// What the map director, spawning, paths and clean-up need of the battle controller, the
// flights, bullets and skills, in one place.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "data/config/config_enums.h"
#include "engine/core/math.h"

class BulletData;
class EnemyData;
class FlightData;
class GameEntity;
namespace engine {
class Transform;
}
struct FlightShot;
struct FlightShow;

namespace WaveServices {

// ---- battle controller ----
// GameManager.OpenCaDanPoint: the content switch.
bool OpenCaDanPoint();
// GameManager.SetDefault: the run-state reset of a new battle choice.
void SetDefault();
// Controller_Control.CheckGameState_: no enemy, skill or hit work in this state.
bool NoEnemyWork();

// ---- skills ----
// The flat sum of a skill effect kind on `target` (Manager_SkillEffect.GetSkillData).
float SkillFlat(SkillEffectType type, GameEntity* target);

// ---- flights ----
// The run start's restart of the player's shot records (main, second, wingman, second wingman).
void ResetPlayerShotRecords();
// ManagerFlights.BatchIdx over one wave's lines: the showCount of its first `i` lines.
int BatchIdx(int i, const std::vector<FlightShow>& shows);
// ManagerFlights.InitEnemy; null when the flight could not be made.
GameEntity* InitEnemy(int id, EnemyType enemyType, int index, engine::Vector2 initPos, int idx, int waveIdx,
                      int waveKey, bool mirrorX, bool mirrorY, float angle, engine::Transform* parent);
// ManagerFlights.CreateSupport.
void CreateSupport(int creator, const std::vector<FlightShow>* shows, bool fromSelf);
// ManagerFlights.GetFlight: the entity of a flight id, or null.
GameEntity* GetFlight(int flightId);
// ManagerFlights.CheckWaitWaveDestroy.
bool CheckWaitWaveDestroy(const std::vector<int>& waveIdx, const std::map<int, int>& valuePairs, int remain,
                          GameEntity* creator);
// ManagerFlights.GetRandomPosInMap / GetRandomPosOutMap.
engine::Vector3 GetRandomPosInMap();
engine::Vector3 GetRandomPosOutMap();
// ManagerFlights.LimitFlightPos: clamps the flight's view into the field.
void LimitFlightPos(FlightData* flight);
// ManagerFlights.ResetFlightShotRecord(shots, enemy, slot 0, true): restarts the step's firing.
void ResetFlightShotRecord(const std::vector<FlightShot>* shots, GameEntity* enemy);
// ManagerFlights.DelStopTag: removes a dead enemy from its group entry.
void DelStopTag(FlightData* flight, EnemyData* enemy);

// ---- bullets ----
// The rotations of the enemy's bullets on the field (ManagerBullets.GetEnemyBulletRot).
void GetEnemyBulletRot(int flightId, std::vector<engine::Vector3>& out);
// Whether any enemy bullet still has this flight as its owner.
bool HasLiveEnemyBullet(int flightId);
// Manager_ColliderCheck.HandleSpecialBullet: a special-shape bullet still has live children.
bool HandleSpecialBullet(BulletData* bullet);
// Manager_BulletCreator.CreateEffect: the bullet config's destroy effect at its position.
void CreateDestroyEffect(BulletData* bullet);
// Manager_SkillEffect.RecycleSkillEffctNeedData: a skill entity's effect records.
void RecycleSkillEffects(GameEntity* skill);

// ---- UI messages ----
void SendMessage_BossShow(bool show);
void SendMessage_WarningBoss(int boss);

}  // namespace WaveServices
