// Calls of the weapon economy into combat, rules and the battle flow. Each is filled by the layer
// that owns the behaviour; while empty the call does nothing and a query answers its neutral
// value (no price, no rating, the later content off, the counter at the origin).
#pragma once

#include <cstdint>

#include "data/config/config_enums.h"
#include "engine/core/math.h"

class Weapon;
struct SpecialSynthesisConfig;

struct PropsHooks {
  // ---- rules (Manager_UIHelper) ----
  // GetWeaponPrice(quality, local): the in-battle base price of a weapon.
  static inline std::int32_t (*weaponPrice)(WeaponQuality quality, std::int32_t local) = nullptr;
  // GetPingfen(weapon): the rating of a rolled weapon.
  static inline std::int32_t (*pingfen)(const Weapon* weapon) = nullptr;
  // CheckWeaponIll(id): marks a weapon in the collection codex.
  static inline void (*checkWeaponIll)(std::int32_t weaponId) = nullptr;
  // CheckGainWeaponMission(weapon): counts a gained weapon for the weapon missions.
  static inline void (*checkGainWeaponMission)(const Weapon* weapon) = nullptr;
  // CheckAchievement(id): completes an achievement whose count reached its target.
  static inline void (*checkAchievement)(std::int32_t id) = nullptr;
  // SpecialSynIll: the special synthesis pairs; none while not loaded.
  static inline const SpecialSynthesisConfig* (*specialSynIll)() = nullptr;

  // ---- combat (ManagerFlights) ----
  // EquipOneWeapon(weapon, equip, clear, isSecondWingman).
  static inline void (*equipOneWeapon)(Weapon* weapon, bool equip, bool clear, bool isSecondWingman) = nullptr;
  // AttributeLevel(type): the display rank of an attribute.
  static inline int (*attributeLevel)(AttributeType type) = nullptr;

  // ---- battle flow ----
  // GameManager.OpenCaDanPoint: the later-content switch.
  static inline bool (*openCaDanPoint)() = nullptr;
  // CameraController.GetGoldEndPos: a screen position converted to the world by the main camera.
  static inline engine::Vector3 (*screenToWorld)(engine::Vector2 screen) = nullptr;

  static bool OpenCaDanPoint() { return openCaDanPoint && openCaDanPoint(); }
};
