// The bullet store: the live groups of bullets and area effects, the look-up by bullet id and
// the bulk clears. It holds no bullet state: a bullet is a "Game" entity with its pooled
// BulletData, and a clear only flags entities for the clean-up pass.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/world/contexts.h"
#include "engine/core/math.h"
#include "framework/core/singleton.h"

class BulletData;

// What the collision step reads of a bullet that the fly walk moved this frame, written by the
// walk as it moves it (while its lines are at hand), so that the step reads one short entry
// instead of the record's lines. The walk's column holds one entry per member of the bullet
// group, at the member's place as the walk found it, and beside the entries, in a dense list
// of their own, the slot id of the entity each was written for (-1: none this walk): the
// collision's side lists, whose members lie scattered over the column, find which members
// have an entry there, and read only the entries they take.
struct BulletContact {
  enum : std::uint8_t { kCut = 1, kSlot = 2 };
  float x = 0, y = 0;  // the box's base point
  float width = 0, height = 0;
  // The bullet's own z angle: its pose slot's, or its view's under the slots' parent, whose
  // angles the reader adds; with a slot, the sine and cosine kept with it.
  float angle = 0, sine = 0, cosine = 1;
  float closeWidth = 0;
  std::uint8_t collide = 0, multiple = 0, targetable = 0;
  std::uint8_t bits = 0;  // kCut: slowed by a hit; kSlot: has a pose slot
};
static_assert(sizeof(BulletContact) == 36);

class ManagerBullets : public Singleton<ManagerBullets> {
 public:
  void OnSingletonInit() override;

  // The entity whose BulletIndex is `index`; null when none or several carry it.
  GameEntity* GetBullet(int index);
  // Each query refills one list owned by the store and returns it: valid until the next call
  // of the same query.
  std::vector<GameEntity*>& GetAllBullets();
  // The list of GetAllBullets read in place, with each bullet's record and its entity's slot
  // id beside it (same order), from the group's kept columns, so that neither an entity nor a
  // component is visited for them. Valid until a bullet joins or leaves the group.
  struct InPlace {
    engine::ecs::EntitySpan<GameEntity> entities;
    engine::ecs::DerivedColumn<BulletData> records;
    const int* slots = nullptr;
    size_t size() const { return entities.size(); }
  };
  InPlace BulletsInPlace() const;
  std::vector<GameEntity*>& GetAllMyselfBullets();
  std::vector<GameEntity*>& GetAllEnemyBullets();
  std::vector<GameEntity*>& GetAllEffects();
  // The player's (enemies') bullets in the order of GetAllMyselfBullets (GetAllEnemyBullets),
  // refilled into `out`, each given by its entry of the walk's column when the column holds one
  // for it (see OpenContacts), else by its record; neither for one flagged IsDelete or without a
  // record. Read from the groups by slot id, so that no entity or component is visited.
  struct LiveBullet {
    BulletData* record = nullptr;
    const BulletContact* contact = nullptr;
  };
  std::vector<LiveBullet>& LiveMyselfBullets(std::vector<LiveBullet>& out);
  std::vector<LiveBullet>& LiveEnemyBullets(std::vector<LiveBullet>& out);

  // The walk's column, one entry per member of BulletsInPlace, each to be written, with the
  // slot id it was written for beside it, or marked unwritten (slot -1) by the walk. It is read
  // by LiveMyselfBullets and LiveEnemyBullets in the same frame until CloseContacts; a bullet
  // whose rules others run after the walk (homing, orbiting, not plain) has no entry.
  struct ContactColumn {
    BulletContact* entries = nullptr;
    int* slots = nullptr;
  };
  ContactColumn OpenContacts(size_t n);
  void CloseContacts() { contactsOpen_ = false; }

  // Deletes the player's bullets and the shot logics of the player, of its bullets and of
  // gone creators; empties the player's one-bullet list.
  void ClearMyBullet();
  // Deletes the enemies' bullets (with `create` a yellow crystal at each); with `play` shows
  // the clear effect (gold when `create`); with `clearShot` also the shot logics of enemies,
  // their bullets and gone creators. Empties every enemy's one-bullet list.
  void ClearEnemyBulletToGold(bool create, bool play, bool clearShot);
  // ClearMyBullet, then ClearEnemyBulletToGold(false, playEffect, clearShot); without
  // playEffect also deletes every area effect.
  void ClearAllBullet(bool playEffect, bool clearShot);
  // Deletes the non-effect bullets of `owner` and config `bulletId` whose model key is not
  // `path`; whether any was deleted.
  bool ClearBullet(int owner, std::int64_t bulletId, std::string_view path);
  // A pooled list (List_VectorHelper) with the local Euler angles of the views of every enemy
  // bullet owned by flight `enemy`; whether there was one. The caller recycles the list.
  bool GetEnemyBulletRot(int enemy, std::vector<engine::Vector3>& rot);

  // Ending a bullet: flags IsDelete and clears m_parentBullet, so that the clean-up pass also
  // removes a bullet that was still emitting.
  static void DeleteBullet(GameEntity* bullet);

 private:
  friend class Singleton<ManagerBullets>;
  ManagerBullets() = default;

  // Deletes a shot logic when its creator is gone, flagged or disabled, or when `ofSide` says
  // the creator belongs to the side being cleared.
  template <typename OfSide>
  void ClearShotLogics(OfSide ofSide);
  std::vector<LiveBullet>& LiveBullets(const engine::ecs::Group<GameEntity>& side, std::vector<LiveBullet>& out);

  Contexts* _contexts = nullptr;
  engine::ecs::Group<GameEntity>* _groupBullet = nullptr;
  engine::ecs::Group<GameEntity>* _groupBulletMyself = nullptr;
  engine::ecs::Group<GameEntity>* _groupBulletEnemy = nullptr;
  engine::ecs::Group<GameEntity>* _groupEffect = nullptr;
  engine::ecs::Group<GameEntity>* _groupEnemy = nullptr;
  engine::ecs::Group<GameEntity>* _groupDelete = nullptr;
  std::vector<GameEntity*> Bullets;
  std::vector<GameEntity*> BulletsMyself;
  std::vector<GameEntity*> BulletsEnemy;
  std::vector<GameEntity*> Effects;
  std::vector<GameEntity*> scratch_;
  std::vector<BulletContact> contacts_;
  std::vector<int> contactSlots_;  // beside contacts_
  bool contactsOpen_ = false;
  long long contactsFrame_ = -1;
};
