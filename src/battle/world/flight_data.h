// The pooled per-flight record behind every flight entity.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/object_room.h"

class GameEntity;

class FlightData {
 public:
  int m_index = 0;          // flight id, the key of the entity's FlightIndex
  int m_configId = 0;       // id of the flight's config record
  float m_currentHP = 0;    // never below 0
  float m_totalHP = 0;
  float m_currentShield = 0;  // never below 0
  float m_totalShield = 0;
  // Config ids of the single-instance bullets this flight has fired (a pooled long list).
  std::vector<std::int64_t> m_oneBullet;
  engine::Vector3 m_position;
  float m_width = 0;   // collider half-width
  float m_height = 0;  // collider half-height
  // The view's key in the instance pool, in the object room: a record made past the pool's
  // peak takes no heap block for it.
  std::basic_string<char, std::char_traits<char>, engine::object_room::Allocator<char>> m_assetPath;
  engine::Transform* m_transform = nullptr;
  engine::GameObject* m_shpereHit = nullptr;  // the view's child "Effects/ShpereHit"
  float m_noCheck = 0;      // seconds elapsed of the collision grace
  float m_noCheckReal = 0;  // length of the collision grace; 0 means none
  bool m_noChcekDamage = false;

  // Stores both; binds the view's child "Effects" / "ShpereHit" as the hit sphere when present
  // (otherwise the hit sphere is left as it was).
  void SetTransform(std::string_view assetPath, engine::Transform* transform);
  void SetShpereHit(engine::Transform* shpereHit);
  // Activates or deactivates the hit sphere when its state differs from `on`.
  void SetShpereHit(bool on);
  void SetColliderBox(float width, float height);
  // Stores max(current, 0) and replaces the FlightCurrentHP / FlightCurrentShield component of
  // `self`, which raises its event even when the value did not change.
  void SetCurrentHP(float current, GameEntity* self);
  void SetCurrentShield(float current, GameEntity* self);
  // Starts a collision grace of `real` seconds.
  void SetNoCheck(float real);
  void SetIndex(int index) { m_index = index; }
  void SetConfigId(int configId) { m_configId = configId; }
  void SetTotalHP(float total) { m_totalHP = total; }
  void SetTotalShield(float total) { m_totalShield = total; }
  void SetOneBullet(std::vector<std::int64_t> oneBullet) { m_oneBullet = std::move(oneBullet); }
  void SetPosition(engine::Vector3 position) { m_position = position; }
  void SetNoCheckDamage(bool noCheckDamage) { m_noChcekDamage = noCheckDamage; }

  // Every field back to 0, false or none, the asset path to ""; m_index keeps its value.
  void SetDefault();
};
