/*
 * Builds small scenes of bullets, flights and shot logics, and checks which of them ManagerBullets
 * finds, lists or marks for deletion. The helpers make the entities, a store call runs, and then
 * the returned lists or the entities' delete flags are compared with what was asked. A clear shows
 * as a flag on the entity, so the entity can still be inspected afterwards. The store and the
 * hooks are reached through static access, so each test makes its own BulletScene, and a test that
 * sets a hook has to put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/combat/bullet_hooks.h"
#include "battle/combat/bullet_store.h"
#include "framework/core/collection_pools.h"
#include "support/bullet_scene.h"

namespace {

using qo_test::BulletScene;

// Gives the record itself, not a copy, so a write through it changes the bullet. The entity must
// still carry its bullet component; after RemoveBulletEntityData there is nothing to dereference.
BulletData& Data(GameEntity* e) { return *e->bulletEntityData().bullet; }

// The creator decides which clear takes a shot logic, so it is the one value the caller chooses;
// the other arguments stay null, zero or false.
GameEntity* MakeShotLogic(GameEntity* creator) {
  GameEntity* logic = Contexts::sharedInstance().game.CreateEntity();
  logic->AddShotBulletLogic(nullptr, 0, 0, false);
  logic->AddShotCreateData(0, 0, 0, 0, 0, 0);
  logic->AddShotCreatorEntity(creator);
  return logic;
}

// Makes an ordinary bullet first and flags it afterwards, so the flag alone has to move it from
// the bullet lists to the effect list.
GameEntity* MakeEffect(BulletScene& scene, const BulletConfig& config, bool mine) {
  GameEntity* e = scene.MakeBullet(config, {0, 0, 0}, 0, mine);
  e->isBulletEffect(true);
  return e;
}

TEST(BulletStore, GetBulletAnswersOnlyAUniqueId) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  GameEntity* a = scene.MakeBullet(config, {0, 0, 0});
  GameEntity* b = scene.MakeBullet(config, {0, 0, 0});
  EXPECT_EQ(ManagerBullets::Instance().GetBullet(Data(a).m_index), a);
  EXPECT_EQ(ManagerBullets::Instance().GetBullet(999), nullptr);
  // Both bullets now answer to a's index. With two holders the lookup gives nullptr instead of
  // picking one, the same answer as for the unknown id 999.
  b->ReplaceBulletIndex(Data(a).m_index);
  EXPECT_EQ(ManagerBullets::Instance().GetBullet(Data(a).m_index), nullptr);
}

TEST(BulletStore, QueriesListEachSideAndTheEffectsApart) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  GameEntity* mine = scene.MakeBullet(config, {0, 0, 0}, 0, true);
  GameEntity* theirs = scene.MakeBullet(config, {0, 0, 0}, 0, false);
  // The effect is made on the player's side, so a side query that ignored the effect flag would
  // list it beside mine.
  GameEntity* effect = MakeEffect(scene, config, true);
  ManagerBullets& store = ManagerBullets::Instance();
  EXPECT_EQ(store.GetAllBullets(), (std::vector<GameEntity*>{mine, theirs}));
  EXPECT_EQ(store.GetAllMyselfBullets(), std::vector<GameEntity*>{mine});
  EXPECT_EQ(store.GetAllEnemyBullets(), std::vector<GameEntity*>{theirs});
  EXPECT_EQ(store.GetAllEffects(), std::vector<GameEntity*>{effect});
  EXPECT_EQ(&store.GetAllBullets(), &store.GetAllBullets());  // one reused list
}

// The side's records line up with the side's list; a flagged bullet and one without a record
// have none, in short lists and long ones, the flags falling on every place of the list.
struct LiveCase {
  const char* name;
  // Sides alternate by index, even for the player and odd for the enemy, so 70 bullets make 35 a
  // side.
  int bullets;
  int flagEvery, withoutRecordEvery;  // 0: none
  long theirNone;                      // enemy bullets without a live record
};

class LiveRecords : public ::testing::TestWithParam<LiveCase> {};

TEST_P(LiveRecords, FollowEachSidesList) {
  const LiveCase& c = GetParam();
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  std::vector<GameEntity*> made;
  for (int i = 0; i < c.bullets; ++i) made.push_back(scene.MakeBullet(config, {0, 0, 0}, 0, i % 2 == 0));
  for (int i = 0; i < c.bullets; ++i) {
    // The remainders 2 and 3 keep index 0 out of both groups, but a bullet may fall into both: in
    // the Mixed case 135 % 7 is 2 and 135 % 11 is 3.
    if (c.flagEvery && i % c.flagEvery == 2) made[static_cast<size_t>(i)]->isIsDelete(true);
    if (c.withoutRecordEvery && i % c.withoutRecordEvery == 3) made[static_cast<size_t>(i)]->RemoveBulletEntityData();
  }
  if (c.bullets > 0) {
    // A flag that is set and taken back must leave the bullet live, so its record has to show up
    // in the list again.
    made[0]->isIsDelete(true);
    made[0]->isIsDelete(false);
  }
  ManagerBullets& store = ManagerBullets::Instance();
  store.CloseContacts();  // no walk ran: every live bullet is given by its record
  std::vector<ManagerBullets::LiveBullet> live;
  std::vector<BulletData*> records;
  // Each call refills the same vector and returns it, so a result holds only until the next call.
  // After the two comparisons below it still has the enemy side, which the final count relies on.
  auto recordsOf = [&](const std::vector<ManagerBullets::LiveBullet>& list) -> std::vector<BulletData*>& {
    records.clear();
    for (const ManagerBullets::LiveBullet& b : list) records.push_back(b.record);
    return records;
  };
  // Works the wanted records out from the entities. A bullet without a live record gives a null in
  // its place and is not skipped, so the positions stay in line. The component is tested first
  // because a removed one cannot be read.
  auto expected = [](const std::vector<GameEntity*>& list) {
    std::vector<BulletData*> out;
    for (GameEntity* e : list)
      out.push_back(e->hasBulletEntityData() && !e->isIsDelete() ? e->bulletEntityData().bullet : nullptr);
    return out;
  };
  EXPECT_EQ(recordsOf(store.LiveMyselfBullets(live)), expected(store.GetAllMyselfBullets()));
  EXPECT_EQ(recordsOf(store.LiveEnemyBullets(live)), expected(store.GetAllEnemyBullets()));
  EXPECT_EQ(std::count(records.begin(), records.end(), nullptr), c.theirNone);
}

// The last number counts odd indices, the enemy's. ManyFlagged has 5, 11, ... 65, which is 11.
// Mixed has 14 flagged and 9 without a record, less index 135 which is in both, so 22.
INSTANTIATE_TEST_SUITE_P(BulletStore, LiveRecords,
                         ::testing::Values(LiveCase{"Few", 6, 5, 4, 1}, LiveCase{"NoneFlagged", 70, 0, 0, 0},
                                           LiveCase{"ManyFlagged", 70, 3, 0, 11},
                                           LiveCase{"ManyWithoutRecord", 70, 0, 5, 7}, LiveCase{"Mixed", 200, 7, 11, 22}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two inputs and the two outcomes that depend on them; what holds for every input is checked in
// the test body.
struct ClearCase {
  const char* name;
  bool playEffect, clearShot;
  bool effectsDeleted, enemyShotDeleted;
};

class ClearAllBullet : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearAllBullet, DeletesBulletsShotLogicsAndEffectsAsAsked) {
  const ClearCase& c = GetParam();
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  GameEntity* player = scene.MakeFlight(0, {0, 0, 0}, true);
  GameEntity* enemy = scene.MakeFlight(5, {0, 5, 0});
  enemy->AddEnemyEntityData(nullptr);
  player->flightEntityData().flight->m_oneBullet = {1};
  enemy->flightEntityData().flight->m_oneBullet = {2};
  GameEntity* mine = scene.MakeBullet(config, {0, 0, 0}, 0, true);
  GameEntity* theirs = scene.MakeBullet(config, {0, 0, 0}, 0, false);
  Data(mine).m_parentBullet = true;
  Data(theirs).m_parentBullet = true;
  GameEntity* mineEffect = MakeEffect(scene, config, true);
  GameEntity* playerShot = MakeShotLogic(player);
  // A bullet can be a creator too, and its logic goes with the bullet's side: this one falls with
  // the player's shots, enemyStageShot with the enemy's.
  GameEntity* stageShot = MakeShotLogic(mine);
  GameEntity* enemyShot = MakeShotLogic(enemy);
  GameEntity* enemyStageShot = MakeShotLogic(theirs);

  ManagerBullets::Instance().ClearAllBullet(c.playEffect, c.clearShot);

  EXPECT_TRUE(mine->isIsDelete());
  EXPECT_TRUE(theirs->isIsDelete());
  // Set to true above, so false here shows that the clear resets the mark as well as flagging the
  // bullet.
  EXPECT_FALSE(Data(mine).m_parentBullet);
  EXPECT_FALSE(Data(theirs).m_parentBullet);
  EXPECT_EQ(mineEffect->isIsDelete(), c.effectsDeleted);
  EXPECT_TRUE(playerShot->isIsDelete());
  EXPECT_TRUE(stageShot->isIsDelete());
  EXPECT_EQ(enemyShot->isIsDelete(), c.enemyShotDeleted);
  EXPECT_EQ(enemyStageShot->isIsDelete(), c.enemyShotDeleted);
  // Both flights lose their m_oneBullet entries even when enemy shots are kept, while the flights
  // themselves stay.
  EXPECT_TRUE(player->flightEntityData().flight->m_oneBullet.empty());
  EXPECT_TRUE(enemy->flightEntityData().flight->m_oneBullet.empty());
  EXPECT_FALSE(player->isIsDelete());
  EXPECT_FALSE(enemy->isIsDelete());
}

// playEffect decides about the effects and clearShot about the enemy's logics alone: the third row
// passes false and the player's two logics are still deleted.
INSTANTIATE_TEST_SUITE_P(Cases, ClearAllBullet,
                         ::testing::Values(ClearCase{"WithEffectKeepsAreaEffects", true, true, false, true},
                                           ClearCase{"WithoutEffectDeletesAreaEffects", false, true, true, true},
                                           ClearCase{"KeepingShotsLetsEnemyVolleysGoOn", true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A creator can be gone in two ways, flagged or destroyed, and both clears take its logic. A logic
// whose creator lives but belongs to neither side is left by both. Each pass needs a fresh scene
// because the first clear leaves flags behind.
TEST(BulletStore, AShotLogicOfAGoneCreatorIsDeletedByEitherClear) {
  for (bool mine : {true, false}) {
    BulletScene scene;
    GameEntity* flagged = scene.MakeFlight(3, {0, 0, 0});
    flagged->isIsDelete(true);
    GameEntity* gone = scene.MakeFlight(4, {0, 0, 0});
    GameEntity* ofFlagged = MakeShotLogic(flagged);
    GameEntity* ofGone = MakeShotLogic(gone);
    // Destroyed only after its logic was made, so the logic is left referring to an entity that is
    // gone.
    gone->Destroy();
    GameEntity* ofNeutral = MakeShotLogic(scene.MakeFlight(6, {0, 0, 0}));
    if (mine)
      ManagerBullets::Instance().ClearMyBullet();
    else
      ManagerBullets::Instance().ClearEnemyBulletToGold(false, false, true);
    EXPECT_TRUE(ofFlagged->isIsDelete()) << mine;
    EXPECT_TRUE(ofGone->isIsDelete()) << mine;
    EXPECT_FALSE(ofNeutral->isIsDelete()) << mine;
  }
}

TEST(BulletStore, ClearToGoldDropsACrystalAtEveryEnemyBullet) {
  // Static so that the lambda can reach it without a capture. It outlives the test body, hence the
  // clear before use.
  static std::vector<engine::Vector3> drops;
  drops.clear();
  BulletHooks::createCrystal = [](PropType type, engine::Vector3 start, engine::Vector3 target) {
    EXPECT_EQ(type, PropType::YellowCrystal);
    EXPECT_EQ(start, target);
    drops.push_back(start);
  };
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  GameEntity* enemy = scene.MakeFlight(5, {0, 5, 0});
  enemy->AddEnemyEntityData(nullptr);
  enemy->flightEntityData().flight->m_oneBullet = {1};
  // With no bullets in the scene nothing drops, yet the enemy's m_oneBullet must still be emptied.
  ManagerBullets::Instance().ClearEnemyBulletToGold(true, false, true);
  EXPECT_TRUE(drops.empty());
  EXPECT_TRUE(enemy->flightEntityData().flight->m_oneBullet.empty());

  scene.MakeBullet(config, {1, 2, 0});
  scene.MakeBullet(config, {3, 4, 0});
  // This bullet is the player's, so {5, 6, 0} must be missing from the drops.
  scene.MakeBullet(config, {5, 6, 0}, 0, true);
  ManagerBullets::Instance().ClearEnemyBulletToGold(true, false, true);
  EXPECT_EQ(drops, (std::vector<engine::Vector3>{{1, 2, 0}, {3, 4, 0}}));
  drops.clear();
  ManagerBullets::Instance().ClearAllBullet(false, true);  // a bulk clear never drops crystals
  EXPECT_TRUE(drops.empty());
  // The hook outlives this test; left set, it would go on collecting drops for later ones.
  BulletHooks::createCrystal = nullptr;
}

TEST(BulletStore, ClearBulletKeepsBulletsWearingTheRequestedModel) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.objPath = "Old.prefab";
  GameEntity* own = scene.MakeBullet(config, {0, 0, 0}, 0, true, false, 2);
  GameEntity* other = scene.MakeBullet(config, {0, 0, 0}, 0, true, false, 3);
  // The calls that must change nothing come first: the same model, then a config id that no bullet
  // has. Only the last call matches owner 2 and config 1 with a different model, and the bullet of
  // owner 3 survives it.
  EXPECT_FALSE(ManagerBullets::Instance().ClearBullet(2, 1, "Old.prefab"));
  EXPECT_FALSE(own->isIsDelete());
  EXPECT_FALSE(ManagerBullets::Instance().ClearBullet(2, 9, "New.prefab"));
  EXPECT_TRUE(ManagerBullets::Instance().ClearBullet(2, 1, "New.prefab"));
  EXPECT_TRUE(own->isIsDelete());
  EXPECT_FALSE(other->isIsDelete());
}

TEST(BulletStore, EnemyBulletRotationsOfOneOwner) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  // Three bullets differ in owner and side, so the single angle 30 shows that both are tested: 40
  // has another owner, and 50 has owner 8 but is the player's.
  scene.MakeBullet(config, {0, 0, 0}, 30, false, false, 8);
  scene.MakeBullet(config, {0, 0, 0}, 40, false, false, 9);
  scene.MakeBullet(config, {0, 0, 0}, 50, true, false, 8);
  std::vector<engine::Vector3> rot;
  EXPECT_TRUE(ManagerBullets::Instance().GetEnemyBulletRot(8, rot));
  EXPECT_EQ(rot, std::vector<engine::Vector3>{(engine::Vector3{0, 0, 30})});
  // The list is handed over by move before rot is used again. Owner 7 has no bullets, so the next
  // call must report false and leave rot empty.
  List_VectorHelper::Instance().RecycleVector3List(std::move(rot));
  EXPECT_FALSE(ManagerBullets::Instance().GetEnemyBulletRot(7, rot));
  EXPECT_TRUE(rot.empty());
}

}  // namespace
