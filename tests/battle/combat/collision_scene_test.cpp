// A seeded battle scene run through the collision dispatch: the broad phase applies the same
// hits in the same order as the all-pairs form, at 1 and at 8 workers (the gather split into
// runs), with the same outcome.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "battle/combat/bullet_motion.h"
#include "combat_fixture.h"

namespace {

using qo_test::CombatTest;

class CollisionScene : public CombatTest {
 protected:
  struct Outcome {
    std::vector<CheckDamageSystem::AppliedHit> hits;
    std::vector<float> hp;
    std::vector<int> deleted;
    std::vector<float> bulletState;
    float playerHP = 0;
    bool operator==(const Outcome&) const = default;
  };

  void Configs() {
    FlightConfigs();
    // Plain, hitting several at once, meeting bullets, cut repeat hits, slowing.
    const struct {
      std::int64_t id;
      bool multiple, collideBullet;
      float cut, slow;
    } kinds[] = {{1001, false, false, 0, 0}, {1002, true, false, 0.5f, 0}, {1003, false, true, 0, 0},
                 {1004, false, false, 0, 0.5f}, {2001, false, false, 0, 0}, {2002, false, true, 0, 0}};
    for (const auto& k : kinds) {
      BulletConfig& b = BulletKind(k.id);
      b.isAttackMultiple = k.multiple;
      b.maxDamageTime = k.multiple ? 3 : 1;
      b.collideBullet = k.collideBullet;
      b.hitCountLimit = 3;
      b.multipleCutDamage = k.cut;
      b.collideCutSpeedRatio = k.slow;
      b.collideRate = 0.2f;
    }
  }

  // The frames' boxes, entry by entry, and how many entries came from the fly walk's column.
  struct Boxes {
    std::vector<float> values;
    size_t fromColumn = 0;
  };
  static void Append(const CollisionBullets& side, std::vector<float>& out) {
    for (const CollisionBullet& e : side.entries) {
      const CollisionBox& b = e.box;
      out.insert(out.end(), {b.x, b.y, b.width, b.below, b.above, b.angle, e.sine, e.cosine, e.closeWidth,
                             float(e.collideBullet), float(e.multiple), float(e.targetable), float(e.shoots)});
    }
  }

  Outcome Run(CheckDamageSystem::PairForm form, int workers, bool fly = false, bool column = true,
              Boxes* boxes = nullptr) {
    Reset();
    engine::Jobs::SetWorkerCount(workers);

    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> x(-5.5f, 5.5f), y(-4, 9), unit(0, 1), angle(-40, 40);
    GameEntity* player = Player();
    std::vector<GameEntity*> enemies;
    for (int i = 0; i < 60; ++i) {
      enemies.push_back(Enemy({x(rng), y(rng)}));
    }
    const int playerId = player->flightEntityData().flight->m_index;
    const std::int64_t mineKinds[] = {1001, 1002, 1003, 1004};
    for (int i = 0; i < 900; ++i) {
      const std::int64_t kind = mineKinds[static_cast<int>(unit(rng) * 4) % 4];
      GameEntity* b =
          Bullet(kind, {x(rng), y(rng) - 2, 0}, angle(rng), 0.08f + unit(rng) * 0.2f, 0.3f + unit(rng), true, playerId);
      // With the walk, the slowing kind starts slowed, as by a hit before (its speed comes back once it meets none).
      if (fly && kind == 1004) B(b).m_cutSpeed = true;
    }
    for (int i = 0; i < 900; ++i) {
      const std::int64_t kind = unit(rng) < 0.2f ? 2002 : 2001;
      const int owner = enemies[static_cast<size_t>(i) % enemies.size()]->flightEntityData().flight->m_index;
      Bullet(kind, {x(rng) * 0.3f, -7.8f + unit(rng) * 12, 0}, 180 + angle(rng), 0.1f, 0.4f, false, owner);
    }

    CheckDamageSystem system;
    system.pairForm = form;
    system.gatherBatch = 64;  // several runs at 8 workers
    Outcome out;
    system.trace = &out.hits;
    BulletsFlySystem walk;
    std::vector<ManagerBullets::LiveBullet> live;
    for (int frame = 0; frame < 4; ++frame) {
      eng().Step(kFrame);
      if (fly) {
        walk.Execute();
        ManagerBullets& store = ManagerBullets::Instance();
        if (!column) store.CloseContacts();
        if (boxes)
          for (const auto* side : {&store.LiveMyselfBullets(live), &store.LiveEnemyBullets(live)})
            boxes->fromColumn += static_cast<size_t>(
                std::count_if(side->begin(), side->end(), [](const auto& l) { return l.contact != nullptr; }));
      }
      system.Execute();
      if (boxes) {
        Append(system.frame().mine, boxes->values);
        Append(system.frame().theirs, boxes->values);
      }
      // Everything still flying moves up (player bullets) or down (enemy bullets) a little.
      for (GameEntity* e : Game().GetEntities()) {
        if (!e->hasBulletEntityData() || e->isIsDelete()) continue;
        BulletData& b = *e->bulletEntityData().bullet;
        b.m_position.y += b.m_myselfBullet ? 0.25f : -0.25f;
      }
    }
    for (GameEntity* e : enemies) {
      out.hp.push_back(e->flightEntityData().flight->m_currentHP);
      out.deleted.push_back(e->isIsDelete() ? 1 : 0);
    }
    for (GameEntity* e : Game().GetEntities()) {
      if (!e->hasBulletEntityData()) continue;
      const BulletData& b = *e->bulletEntityData().bullet;
      out.bulletState.push_back(b.m_hitCount + b.m_flyTimes + b.m_velocity.y + static_cast<float>(b.m_cutDamageCount));
    }
    out.playerHP = player->flightEntityData().flight->m_currentHP;
    return out;
  }
};

TEST_F(CollisionScene, BroadPhaseMatchesAllPairsAtOneAndEightWorkers) {
  Configs();
  const Outcome reference = Run(CheckDamageSystem::PairForm::AllPairs, 1);
  ASSERT_GT(reference.hits.size(), 100u);
  EXPECT_TRUE(std::count(reference.deleted.begin(), reference.deleted.end(), 1) > 0) << "some enemies die";
  EXPECT_LT(reference.playerHP, 100000) << "the player is hit";
  bool bulletOnBullet = false;
  for (const auto& h : reference.hits) bulletOnBullet |= h.other != -1;
  EXPECT_TRUE(bulletOnBullet);

  EXPECT_EQ(Run(CheckDamageSystem::PairForm::AllPairs, 8), reference);
  EXPECT_EQ(Run(CheckDamageSystem::PairForm::BroadPhase, 1), reference);
  EXPECT_EQ(Run(CheckDamageSystem::PairForm::BroadPhase, 8), reference);
}

// Bullets that fly between the checks: the boxes the collision reads from the fly walk's
// column are, bit for bit, those it reads from the records, and so are the hits and the
// slowed bullets' speeds.
TEST_F(CollisionScene, TheWalksColumnGivesTheBoxesOfTheRecords) {
  Configs();
  for (const int workers : {1, 8}) {
    Boxes fromRecords, fromColumn;
    const Outcome reference = Run(CheckDamageSystem::PairForm::BroadPhase, workers, true, false, &fromRecords);
    ASSERT_GT(reference.hits.size(), 100u);
    EXPECT_EQ(fromRecords.fromColumn, 0u);
    EXPECT_EQ(Run(CheckDamageSystem::PairForm::BroadPhase, workers, true, true, &fromColumn), reference) << workers;
    EXPECT_GT(fromColumn.fromColumn, 1000u) << "the plain bullets of the later frames";
    ASSERT_EQ(fromColumn.values.size(), fromRecords.values.size());
    EXPECT_EQ(0, std::memcmp(fromColumn.values.data(), fromRecords.values.data(), fromColumn.values.size() * sizeof(float)))
        << workers;
  }
}

}  // namespace
