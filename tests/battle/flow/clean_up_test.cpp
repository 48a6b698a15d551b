#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "battle/combat/bullet_creator.h"
#include "battle/combat/bullet_motion.h"
#include "battle/combat/bullet_store.h"
#include "battle/flow/wave_fixture.h"
#include "battle/flow/wave_services.h"
#include "battle/world/bullet_data.h"
#include "battle/world/entity_record_pools.h"
#include "data/config/manager_config_bullet.h"
#include "engine/core/time.h"
#include "framework/core/collection_pools.h"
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

// A gone enemy fires no more: its shot lists go back while it waits for its bullets, once, so
// that enemies waiting hold none and new enemies take them.
TEST_F(CleanUpTest, AnEnemyWithLiveBulletsGivesItsShotListsBackAtOnceAndOnce) {
  AddFlight(101).flightFlies.front().shots.resize(3);
  GameEntity* e = EnemyWithView();
  const EnemyData& enemy = *e->enemyEntityData().enemy;
  ASSERT_EQ(enemy.m_firstTime.size(), 3u);
  const float* firstTime = enemy.m_firstTime.data();
  ListPool& lists = ListPool::Instance();
  const std::size_t floats = lists.floatLists(), ints = lists.intLists();
  GameEntity* bullet = BulletOf(e);
  e->isIsDelete(true);
  eng().StepFrames(1);
  EXPECT_TRUE(e->isEnabled());
  EXPECT_EQ(lists.floatLists(), floats + 5);
  EXPECT_EQ(enemy.m_firstTime.capacity(), 0u);
  // Its group, now empty, gives its list of flights back as well.
  const std::size_t intsBack = lists.intLists();
  EXPECT_GE(intsBack, ints + 1);
  eng().StepFrames(10);
  EXPECT_TRUE(e->isEnabled());
  EXPECT_EQ(lists.floatLists(), floats + 5);
  EXPECT_EQ(lists.intLists(), intsBack);
  bullet->Destroy();
  eng().StepFrames(1);
  EXPECT_FALSE(e->isEnabled());
  EXPECT_EQ(lists.floatLists(), floats + 5);
  EXPECT_EQ(lists.intLists(), intsBack);
  // The lists keep their room for the next enemy.
  bool found = false;
  for (std::size_t i = 0; i < floats + 5; ++i) {
    std::vector<float> list = lists.GetFloatList();
    found = found || (list.data() == firstTime && list.capacity() >= 3);
  }
  EXPECT_TRUE(found);
}

// The lists go back the moment the enemy is flagged: one made in the same step takes them, and
// the clean-up gives nothing back twice.
TEST_F(CleanUpTest, AFlaggedEnemysShotListsServeAnEnemyMadeInTheSameStep) {
  AddFlight(101).flightFlies.front().shots.resize(3);
  GameEntity* gone = EnemyWithView();
  const float* firstTime = gone->enemyEntityData().enemy->m_firstTime.data();
  ListPool& lists = ListPool::Instance();
  const std::size_t floats = lists.floatLists(), ints = lists.intLists();
  gone->isIsDelete(true);
  EXPECT_EQ(lists.floatLists(), floats + 5);
  EXPECT_EQ(lists.intLists(), ints + 1);
  EXPECT_EQ(gone->enemyEntityData().enemy->m_firstTime.capacity(), 0u);
  std::vector<std::vector<float>> held;  // the pool hands out its oldest lists first
  for (std::size_t i = 0; i < floats; ++i) held.push_back(lists.GetFloatList());
  GameEntity* next = EnemyWithView();
  const EnemyData& made = *next->enemyEntityData().enemy;
  EXPECT_EQ(made.m_firstTime.size(), 3u);
  const float* took[] = {made.m_firstTime.data(), made.m_firstShot.data(), made.m_lastShot.data(),
                         made.m_potMove.data(), made.m_potRot.data()};
  EXPECT_NE(std::find(std::begin(took), std::end(took), firstTime), std::end(took));
  for (std::vector<float>& list : held) lists.RecycleFloatList(std::move(list));
  const std::size_t before = lists.floatLists();
  eng().StepFrames(1);
  EXPECT_FALSE(gone->isEnabled());
  EXPECT_EQ(lists.floatLists(), before);
  EXPECT_EQ(next->enemyEntityData().enemy->m_firstTime.size(), 3u);
}

// The owners of the enemies' bullets are followed as bullets come and go: a bullet counts from
// the first question after it joined, and leaves with its owner even when its record was
// reset first (as the clean-up does), or when its record is replaced.
TEST_F(CleanUpTest, AFlightHasLiveEnemyBulletsUntilTheLastOneGoes) {
  GameEntity* a = EnemyWithView();
  GameEntity* b = EnemyWithView();
  const int idA = a->flightEntityData().flight->m_index, idB = b->flightEntityData().flight->m_index;
  EXPECT_FALSE(WaveServices::HasLiveEnemyBullet(idA));
  GameEntity* a1 = BulletOf(a);
  GameEntity* a2 = BulletOf(a);
  GameEntity* b1 = BulletOf(b);
  EXPECT_TRUE(WaveServices::HasLiveEnemyBullet(idA));
  EXPECT_TRUE(WaveServices::HasLiveEnemyBullet(idB));
  a1->Destroy();
  EXPECT_TRUE(WaveServices::HasLiveEnemyBullet(idA)) << "one of two left";
  BulletData* record = a2->bulletEntityData().bullet;
  BulletEntityHelper::Instance().ReleaseBullet(record);  // reset before the entity goes
  a2->Destroy();
  EXPECT_FALSE(WaveServices::HasLiveEnemyBullet(idA));
  EXPECT_TRUE(WaveServices::HasLiveEnemyBullet(idB));
  GameEntity* mine = Game().CreateEntity();  // the player's side does not count
  mine->AddBulletEntityData(BulletEntityHelper::Instance().GetOneBulet());
  mine->bulletEntityData().bullet->SetOwnerId(idA);
  mine->isBulletMyself(true);
  EXPECT_FALSE(WaveServices::HasLiveEnemyBullet(idA));
  BulletData* other = BulletEntityHelper::Instance().GetOneBulet();
  other->SetOwnerId(idA);
  b1->ReplaceBulletEntityData(other);  // a replaced record changes the owner
  EXPECT_TRUE(WaveServices::HasLiveEnemyBullet(idA));
  EXPECT_FALSE(WaveServices::HasLiveEnemyBullet(idB));
  GameEntity* late = BulletOf(b);
  late->isBulletEnemy(false);  // joined and left between two questions
  EXPECT_FALSE(WaveServices::HasLiveEnemyBullet(idB));
}

// Owners whose bullets join interleaved are each counted, and an owner whose last bullet went
// leaves no count behind for the next owner counted in its place.
TEST_F(CleanUpTest, OwnersOfInterleavedBulletsAreCountedApartAndTheirPlacesReused) {
  GameEntity* a = EnemyWithView();
  GameEntity* b = EnemyWithView();
  GameEntity* c = EnemyWithView();
  const auto id = [](GameEntity* f) { return f->flightEntityData().flight->m_index; };
  const auto has = [&](GameEntity* f) { return WaveServices::HasLiveEnemyBullet(id(f)); };
  std::vector<GameEntity*> ofA = {BulletOf(a)};
  GameEntity* b1 = BulletOf(b);
  ofA.push_back(BulletOf(a));
  ofA.push_back(BulletOf(a));
  EXPECT_TRUE(has(a));
  EXPECT_TRUE(has(b));
  EXPECT_FALSE(has(c));
  for (GameEntity* e : ofA) e->Destroy();
  EXPECT_FALSE(has(a));
  GameEntity* c1 = BulletOf(c);  // counted where a's count was
  EXPECT_TRUE(has(c));
  EXPECT_FALSE(has(a));
  EXPECT_TRUE(has(b));
  b1->Destroy();
  EXPECT_FALSE(has(b));
  EXPECT_TRUE(has(c));
  GameEntity* a4 = BulletOf(a);
  EXPECT_TRUE(has(a));
  c1->Destroy();
  EXPECT_FALSE(has(c));
  EXPECT_TRUE(has(a));
  a4->Destroy();
  EXPECT_FALSE(has(a));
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

// Bullet removal: a bullet still emitting and a special-shape parent with a live child stay;
// the others leave a destroy effect of their config (unless the frame suppresses effects),
// give their record back and return their view to the model store.
class BulletCleanUpTest : public CleanUpTest {
 protected:
  BulletCleanUpTest() {
    ResetBulletState();
    config_.uniqueId = 7001;
    config_.maxLife = 100;
    config_.destroyEffect = EffectConfig{};
    config_.destroyEffect->effectPath = "Boom.prefab";
    config_.destroyEffect->effect.key = "Boom.prefab";
    config_.destroyEffect->effectExitTime = 0.3f;
    Manager_Config_Bullet::Instance().AddBullet(&config_, false);
  }
  ~BulletCleanUpTest() override {
    ResetWorld();
    ResetBulletState();
  }
  static void ResetBulletState() {
    ManagerBullets::ResetInstance();
    Manager_BulletCreator::ResetInstance();
    Manager_BulletFly::ResetInstance();
  }

  GameEntity* Bullet() {
    GameEntity* e = Game().CreateEntity();
    BulletData* b = BulletEntityHelper::Instance().GetOneBulet();
    b->m_index = Manager_BulletCreator::Instance().PlusBulletIndex(e);
    e->AddBulletEntityData(b);
    e->isBulletMyself(true);
    b->SetBulletType(true, false);
    b->m_configId = config_.uniqueId;
    b->m_position = {1, 2, 0};
    b->SetTransform("Bullet.prefab", engine::GameObject::Create("Bullet")->transform());
    return e;
  }
  static int Effects() { return static_cast<int>(ManagerBullets::Instance().GetAllEffects().size()); }

  BulletConfig config_;
};

TEST_F(BulletCleanUpTest, EmittingBulletsAndLiveShapesStayTheRestLeaveAnEffect) {
  // References compare creation indices: a removed entity reads as gone even when an effect
  // made later reuses its object.
  GameEntity* e = Bullet();
  e->bulletEntityData().bullet->m_parentBullet = true;
  GameEntityRef emitting(e), parent(Bullet()), child(Bullet());
  parent.get()->bulletEntityData().bullet->m_specialShape.push_back(child.get()->bulletEntityData().bullet->m_index);
  emitting.get()->isIsDelete(true);
  parent.get()->isIsDelete(true);
  eng().StepFrames(2);
  EXPECT_NE(emitting.alive(), nullptr);
  EXPECT_NE(parent.alive(), nullptr);
  EXPECT_EQ(Effects(), 0);

  // Ending the emitter clears its flag; the child's end frees the shape's parent.
  BulletData* record = child.get()->bulletEntityData().bullet;
  ManagerBullets::DeleteBullet(emitting.get());
  child.get()->isIsDelete(true);
  eng().StepFrames(2);
  EXPECT_EQ(emitting.alive(), nullptr);
  EXPECT_EQ(child.alive(), nullptr);
  EXPECT_EQ(parent.alive(), nullptr);
  ASSERT_EQ(Effects(), 3);
  for (GameEntity* effect : ManagerBullets::Instance().GetAllEffects()) {
    const BulletData& b = *effect->bulletEntityData().bullet;
    EXPECT_EQ(b.m_position, (engine::Vector3{1, 2, 0}));
    EXPECT_EQ(b.m_flyTimes, 0.3f);
    EXPECT_NE(&b, record) << "a released record is reused only once it left its bullet";
  }
}

TEST_F(BulletCleanUpTest, EachViewGoesBackToThePoolOfItsOwnPathInOrder) {
  // Paths of different lengths, repeated and interleaved, released in one clean-up.
  const char* const paths[] = {"Bullet.prefab", "Spark_Long_Name.prefab", "Bullet.prefab", "R.prefab",
                               "Spark_Long_Name.prefab"};
  ObjectsManager& models = ObjectsManager::Instance();
  std::vector<engine::GameObject*> views;
  for (const char* path : paths) {
    GameEntity* e = Bullet();
    BulletData* b = e->bulletEntityData().bullet;
    views.push_back(b->m_transform->gameObject());
    b->SetTransform(path, views.back()->transform());
    e->isIsDelete(true);
  }
  Data().noCreateEffect = true;
  eng().StepFrames(1);
  EXPECT_EQ(models.pooledCount("Bullet.prefab"), 2u);
  EXPECT_EQ(models.pooledCount("Spark_Long_Name.prefab"), 2u);
  EXPECT_EQ(models.pooledCount("R.prefab"), 1u);
  // Taken back in the order they went, each from its own pool.
  for (size_t i = 0; i < std::size(paths); ++i) {
    SCOPED_TRACE(i);
    engine::Transform* t = models.GetModel(paths[i]);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gameObject(), views[i]);
    EXPECT_TRUE(t->gameObject()->activeSelf());
  }
}

TEST_F(BulletCleanUpTest, NoEffectInAFrameThatSuppressesThem) {
  GameEntityRef b(Bullet());
  b.get()->isIsDelete(true);
  Data().noCreateEffect = true;
  eng().StepFrames(1);
  EXPECT_EQ(b.alive(), nullptr);
  EXPECT_EQ(Effects(), 0);
  EXPECT_FALSE(Data().noCreateEffect) << "the suppression lasts one clean-up";
}

}  // namespace
}  // namespace qo_test
