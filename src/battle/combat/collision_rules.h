// The rules that apply what touching causes: a bullet hitting a flight or another bullet, an
// area effect on a flight, body contact, supports losing their owner and multi-part flights
// losing their parts; with the single oriented-box test of area effects and the axis-aligned
// test of pickups and contact. They belong with the collision class of the bullet rules
// (Manager_ColliderCheck) and are kept in their own singleton beside it.
#pragma once

#include "battle/combat/collision_geometry.h"
#include "battle/world/contexts.h"
#include "framework/core/singleton.h"

class BulletData;
class FlightData;
struct BulletConfig;

class ColliderHitRules : public Singleton<ColliderHitRules> {
 public:
  void OnSingletonInit() override;

  // A bullet's box: base point, half width, height, the view's world z.
  static CollisionBox BulletBox(const BulletData& bullet);
  // A flight's box: centre, half sizes, the flight's angle (the player's view local z, a body
  // part's view world z, another enemy's "root" child local z).
  static CollisionBox FlightBox(GameEntity* flight, const FlightData& data);
  // Whether the bullet keeps hit tables: every bullet but a still member of a special shape.
  static bool HasHitTables(const BulletData& bullet, const BulletConfig& config);

  // Oriented overlap of an area effect's box with a flight; at once true for a box of 99 or more.
  bool CheckCollider(GameEntity* target, const FlightData& targetData, const BulletData& bullet);
  // Axis-aligned overlap of a prop (its TransformPos and TransformCollider) or a flight with the
  // given flight record.
  bool CheckCollider_(GameEntity* entity, const FlightData& flight);

  // A bullet's hit on a flight.
  void BulletCheck(GameEntity* bullet, BulletData& data, const BulletConfig& config, GameEntity* flight);
  // A hit between this bullet (`self`, `data`, `config`) and `other`.
  void BulletCheck(BulletData& data, const BulletConfig& config, GameEntity* other, GameEntity* self);
  // An area effect on one flight.
  void EffectCheck(GameEntity* effect, GameEntity* target, FlightData& targetData, BulletData& effectData);
  // Body contact of an enemy with the player.
  void HitDamageCheck(GameEntity* enemy, GameEntity* player, FlightData& playerData);
  // Supports whose flight is flagged for deletion go too.
  void CheckSupport();
  // Multi-part flights at 0 HP whose parts are all gone die.
  void CheckFlightBody();

 private:
  friend class Singleton<ColliderHitRules>;
  ColliderHitRules() = default;
  // Ends a bullet that met another: drops or starts its stages and ends its life.
  static void EndOnBullet(BulletData& data, const BulletConfig& config);

  Contexts* _contexts = nullptr;
  std::vector<int> deleted_;
  std::vector<GameEntity*> enemies_;
};
