#include <gtest/gtest.h>

#include "battle/flow/wave_fixture.h"
#include "battle/world/bullet_data.h"
#include "battle/world/entity_record_pools.h"
#include "engine/core/time.h"
#include "framework/assets/objects_manager.h"

namespace qo_test {
namespace {

class CleanUpTest : public WaveTest {
 protected:
  CleanUpTest() { RunPipeline(false); }

  // An enemy of flight 101 with a view of its own.
  GameEntity* EnemyWithView() {
    if (!Manager_Config_Flight::Instance().GetFlight(101)) AddFlight(101);
    GameEntity* e = Flights().InitEnemy(101, EnemyType::Trash, 0, {0, 4}, 0, 0, 1, false, false, 0, nullptr);
    engine::GameObject* view = engine::GameObject::Create("Flight_101");
    e->flightEntityData().flight->SetTransform("Flight_101", view->transform());
    return e;
  }
  GameEntity* BulletOf(GameEntity* owner) {
    GameEntity* b = Game().CreateEntity();
    BulletData* data = BulletEntityHelper::Instance().GetOneBulet();
    data->SetOwnerId(owner->flightEntityData().flight->m_index);
    b->AddBulletEntityData(data);
    b->isBulletEnemy(true);
    return b;
  }
};

TEST_F(CleanUpTest, ARemovalDelayCountsScaledTimeAndNeverEndsWhilePaused) {
  GameEntity* e = EnemyWithView();
  e->enemyEntityData().enemy->SetDelayTime(1);
  e->isIsDelete(true);
  engine::Time::SetTimeScale(0);
  eng().StepSeconds(30);
  EXPECT_TRUE(e->isEnabled());
  EXPECT_NE(e->flightEntityData().flight->m_transform, nullptr);  // it keeps its view meanwhile
  engine::Time::SetTimeScale(1);
  eng().StepSeconds(0.9f);
  EXPECT_TRUE(e->isEnabled());
  eng().StepSeconds(0.2f);
  EXPECT_FALSE(e->isEnabled());
  EXPECT_EQ(Data().battlesDestroy.at(101), 1);
}

TEST_F(CleanUpTest, AnEnemyWithLiveBulletsLosesItsViewAtOnceAndIsCountedOnce) {
  GameEntity* e = EnemyWithView();
  engine::Transform* view = e->flightEntityData().flight->m_transform;
  GameEntity* bullet = BulletOf(e);
  e->isIsDelete(true);
  eng().StepFrames(1);
  EXPECT_TRUE(e->isEnabled());
  EXPECT_EQ(e->flightEntityData().flight->m_transform, nullptr);
  EXPECT_EQ(ObjectsManager::Instance().pooledCount("Flight_101"), 1u);  // back in its pool
  EXPECT_FALSE(view->gameObject()->activeSelf());
  EXPECT_EQ(Data().battlesDestroy.at(101), 1);
  eng().StepFrames(10);
  EXPECT_TRUE(e->isEnabled());
  EXPECT_EQ(Data().battlesDestroy.at(101), 1);
  bullet->Destroy();
  eng().StepFrames(1);
  EXPECT_FALSE(e->isEnabled());
  EXPECT_EQ(Data().battlesDestroy.at(101), 1);
}

TEST_F(CleanUpTest, TwoFollowUpsGetConsecutiveBatchCountsAndTheReturnGlide) {
  FlightConfig& c = AddFlight(302, EnemyType::Boss);
  c.nexts.push_back(FlightNext{303, false, {}, 0});
  c.nexts.push_back(FlightNext{304, true, {1, 2, 0}, 0.5f});
  AddFlight(303, EnemyType::Boss);
  AddFlight(304, EnemyType::Boss);
  GameEntity* e = Flights().InitEnemy(302, EnemyType::Boss, 0, {3, 5}, 0, -1, 15, false, false, 0, nullptr);
  Data().batchCount = 7;
  e->enemyEntityData().enemy->m_lifeChange = true;
  e->isIsDelete(true);
  eng().StepFrames(1);
  GameEntity* a = nullptr;
  GameEntity* b = nullptr;
  for (GameEntity* f : Flights().GetAllEnemies()) {
    if (f->flightEntityData().flight->m_configId == 303) a = f;
    if (f->flightEntityData().flight->m_configId == 304) b = f;
  }
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->enemyEntityData().enemy->m_index, 7);
  EXPECT_EQ(b->enemyEntityData().enemy->m_index, 8);
  EXPECT_EQ(Data().batchCount, 9);
  EXPECT_EQ(a->enemyEntityData().enemy->m_wave, 15);
  EXPECT_FALSE(a->hasTransformLerpPos());
  ASSERT_TRUE(b->hasTransformLerpPos());
  EXPECT_FLOAT_EQ(b->transformLerpPos().nowPos.x, 3);
  EXPECT_FLOAT_EQ(b->transformLerpPos().lerpPos.y, 2);
  eng().StepSeconds(1);
  EXPECT_NEAR(b->flightEntityData().flight->m_position.x, 1, 1e-4f);
  EXPECT_NEAR(b->flightEntityData().flight->m_position.y, 2, 1e-4f);
  EXPECT_FALSE(e->isEnabled());
}

TEST_F(CleanUpTest, RecordsGoBackToTheirPoolsOnce) {
  GameEntity* e = EnemyWithView();
  FlightData* flight = e->flightEntityData().flight;
  EnemyData* enemy = e->enemyEntityData().enemy;
  const std::size_t flights = FlightEntityHelper::Instance().flights.size();
  const std::size_t enemies = EnemyEntityHelper::Instance().enemies.size();
  e->isIsDelete(true);
  eng().StepFrames(3);
  EXPECT_EQ(FlightEntityHelper::Instance().flights.size(), flights + 1);
  EXPECT_EQ(EnemyEntityHelper::Instance().enemies.size(), enemies + 1);
  EXPECT_EQ(FlightEntityHelper::Instance().flights.queued().back(), flight);
  EXPECT_EQ(EnemyEntityHelper::Instance().enemies.queued().back(), enemy);
}

}  // namespace
}  // namespace qo_test
