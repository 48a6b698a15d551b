/*
 * Ties a flight's record to its view and its entity: setting a view also looks up its hit effect,
 * and hit points and shield go to both the record and the entity's components.
 */
#include "battle/world/flight_data.h"

#include <algorithm>

#include "battle/world/generated/game_entity.h"

void FlightData::SetTransform(std::string_view assetPath, engine::Transform* transform) {
  m_assetPath.assign(assetPath);
  m_transform = transform;
  if (!transform) return;
  if (engine::Transform* hit = transform->Find("Effects/ShpereHit")) SetShpereHit(hit);
}

void FlightData::SetShpereHit(engine::Transform* shpereHit) {
  m_shpereHit = shpereHit ? shpereHit->gameObject() : nullptr;
}

void FlightData::SetShpereHit(bool on) {
  if (m_shpereHit && m_shpereHit->activeInHierarchy() != on) m_shpereHit->SetActive(on);
}

void FlightData::SetColliderBox(float width, float height) {
  m_width = width;
  m_height = height;
}

// Damage beyond the remaining points stops at 0: a current of -20 is stored as 0. The entity gets
// the clamped value, so both agree. No upper limit is applied.
void FlightData::SetCurrentHP(float current, GameEntity* self) {
  m_currentHP = std::max(current, 0.0f);
  self->ReplaceFlightCurrentHP(m_currentHP);
}

void FlightData::SetCurrentShield(float current, GameEntity* self) {
  m_currentShield = std::max(current, 0.0f);
  self->ReplaceFlightCurrentShield(m_currentShield);
}

void FlightData::SetNoCheck(float real) {
  m_noCheck = 0;
  m_noCheckReal = real;
}

void FlightData::SetDefault() {
  const int index = m_index;
  *this = FlightData();
  m_index = index;
}
