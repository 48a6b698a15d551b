// The pipeline step "CheckDamage": everything that touching causes in a frame — area effects,
// bullets hitting flights and bullets, grazes past the player in endless runs, the restoring
// of slowed bullets, supports and multi-part flights losing their owners or parts, body
// contact and pickups.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "battle/combat/bullet_store.h"
#include "battle/combat/collision_pairs.h"
#include "battle/world/contexts.h"
#include "engine/core/jobs.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ecs/systems.h"

struct BulletConfig;
struct WeaponConfig;
class Weapon;

class CheckDamageSystem : public engine::ecs::IExecuteSystem {
 public:
  CheckDamageSystem();
  void Execute() override;

  // Puts a collected weapon box into the first display slot that is free or whose model is
  // inactive, at the player's position plus the slot's offset; nothing when all five are busy.
  void SetModelPos(engine::Transform* model, engine::Vector3 playerPos);

  // How the frame's hit pairs are found: the grids of the broad phase, or every pair. Both
  // apply the same hits in the same order.
  enum class PairForm { BroadPhase, AllPairs };
  PairForm pairForm = PairForm::BroadPhase;
  // Bullets that one thread gathers at least: a frame of fewer than twice as many is gathered on
  // the calling thread. The gather is bound by loading the records; with several workers the fly
  // walk (split by the same batch) has already moved most of them to the workers' caches, so
  // gathering on the workers too finds them there.
  int gatherBatch = 1024;

  // One applied hit: the bullet's id, the target flight's id (or -1), the other bullet's id
  // (or -1).
  struct AppliedHit {
    int bullet = 0;
    int flight = -1;
    int other = -1;
    bool operator==(const AppliedHit&) const = default;
  };
  // When set, every applied hit is appended in order.
  std::vector<AppliedHit>* trace = nullptr;
  // The boxes of the last frame checked.
  const CollisionFrame& frame() const { return frame_; }

  struct ModelSlot {
    engine::Vector3 offset;
    engine::Ref<engine::GameObject> model;
  };
  std::array<ModelSlot, 5> weaponModel;
  // The animator state "open" of a collected weapon box.
  int openAnim = 0;

 private:
  // The bullet ids applied this frame: an open-addressed set kept between frames.
  class IdSet {
   public:
    void Reset(size_t expected);
    bool Contains(int id) const;
    void Insert(int id);

   private:
    std::vector<int> slots_;
    size_t mask_ = 0;
  };

  void SortEnemies(GameEntity* player);
  void Effects(GameEntity* player, GameStateType state);
  void BuildFrame(GameEntity* player);
  void ApplyHits(GameEntity* player);
  void Grazes();
  void RestoreSpeed();
  void BodyContact(GameEntity* player);
  void Pickups(GameEntity* player);
  void WeaponBoxOpened(engine::Ref<engine::GameObject> box, const WeaponConfig* config, Weapon* weapon);

  CollisionPairs pairs_;
  CollisionFrame frame_;
  std::vector<GameEntity*> sorted_;   // every enemy, nearest first
  std::vector<float> distance_;
  std::vector<int> order_;
  std::vector<GameEntity*> enemies_;  // the enemies that can be hit, nearest first
  std::vector<GameEntity*> mine_, theirs_;  // the store's lists as the frame began
  std::vector<GameEntity*> effects_, props_;
  std::vector<CollisionHit> hits_;
  std::vector<std::uint8_t> grazes_;
  IdSet applied_;
  std::vector<float> parentZ_;  // the local z angles of the bullet slots' parents, nearest first
  // The config of a bullet that took part in the frame (it has one: the others form no pairs).
  static const BulletConfig& ConfigOf(const BulletData& b);
  // The records of the player's and the enemies' bullets, in list order (null when flagged),
  // with their entries of the fly walk's collision column.
  std::vector<ManagerBullets::LiveBullet> records_, theirRecords_;
  // Bullets slowed by a hit before this frame (side, index), in pair order.
  engine::RunLists<std::pair<bool, int>> slowed_;
};
