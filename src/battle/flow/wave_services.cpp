#include "battle/flow/wave_services.h"

#include <algorithm>

#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/bullet_config.h"
#include "engine/core/log.h"
#include "framework/core/manager_messages.h"

namespace WaveServices {

bool OpenCaDanPoint() { return true; }
void SetDefault() {}
bool NoEnemyWork() {
  const GameStateType s = GameEntityHelper::Instance().GetGameData()->state;
  return static_cast<int>(s) > 4 || s == GameStateType::GameReady;
}

float SkillFlat(SkillEffectType, GameEntity*) { return 0; }

void ResetPlayerShotRecords() {}

int BatchIdx(int i, const std::vector<FlightShow>& shows) {
  int sum = 0;
  for (int k = 0; k < i && k < static_cast<int>(shows.size()); ++k) sum += shows[static_cast<std::size_t>(k)].showCount;
  return sum;
}

GameEntity* InitEnemy(int id, EnemyType, int, engine::Vector2, int, int, int, bool, bool, float, engine::Transform*) {
  engine::LogError("WaveServices: no flight maker for flight ", id);
  return nullptr;
}
void CreateSupport(int, const std::vector<FlightShow>*, bool) {}
GameEntity* GetFlight(int) { return nullptr; }
bool CheckWaitWaveDestroy(const std::vector<int>&, const std::vector<int>&, int, GameEntity*) { return true; }
engine::Vector3 GetRandomPosInMap() { return {}; }
engine::Vector3 GetRandomPosOutMap() { return {}; }

void LimitFlightPos(FlightData* flight) {
  const GameData* data = GameEntityHelper::Instance().GetGameData();
  engine::Vector3 p = flight->m_transform ? flight->m_transform->localPosition() : flight->m_position;
  p.x = std::clamp(p.x, data->leftBound, data->rightBound);
  p.y = std::max(data->bottomBound + flight->m_height, std::min(p.y, data->upBound - flight->m_height));
  if (flight->m_transform) flight->m_transform->SetLocalPosition(p);
  flight->m_position = p;
}

void ResetFlightShotRecord(const std::vector<FlightShot>*, GameEntity*) {}
void DelStopTag(FlightData*, EnemyData*) {}

void GetEnemyBulletRot(int, std::vector<engine::Vector3>& out) { out.clear(); }
bool HasLiveEnemyBullet(int) { return false; }
bool HandleSpecialBullet(BulletData*) { return false; }
void CreateDestroyEffect(BulletData*) {}
void RecycleSkillEffects(GameEntity*) {}

void SendMessage_BossShow(bool show) {
  auto data = ManagerMessages::Instance().GetOneData();
  data->AddData("Show", show);
  ManagerMessages::Instance().SendMessage(UIMessageTag::BOSS_SHOW, std::move(data));
}

void SendMessage_WarningBoss(int boss) {
  auto data = ManagerMessages::Instance().GetOneData();
  data->AddData("Boss", boss);
  ManagerMessages::Instance().SendMessage(UIMessageTag::WARNING_BOSS, std::move(data));
}

}  // namespace WaveServices
