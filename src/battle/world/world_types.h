// Small types of the battle world and the declarations of the records its components refer to.
#pragma once

#include <cstdint>

#include "data/config/config_enums.h"
#include "engine/ecs/entity_ref.h"

// The kind of a prop entity (IsProp.pt).
enum class PropType : std::int32_t {
  Equip = 0,
  Prop = 1,
  YellowCrystal = 2,
  GreenCrystal = 3,
  PurpleCrystal = 4,
  DiamondCrystal = 5,
  MysteriousBox = 6,
  NoLimitModeKey = 7
};

// The kind of a support stop between waves (GameData.support).
enum class SupportType : std::int32_t { None = 0, SupportShop = 1, SupportSynthesis = 2, Max = 3 };

// The game state of the run state record (GameData.state); changed by the battle flow.
enum class GameStateType : std::int32_t {
  GameReady = 0,
  GameSpurt = 1,
  GamePause = 2,
  GameStart = 3,
  GameSettleBefore = 4,
  GameSettle = 5,
  GameSwitch = 6,
  GameEnd = 7,
  GameWaitRevive = 8
};

class GameEntity;
// A stored reference to another entity; reads as null once the entity object was reused.
using GameEntityRef = engine::ecs::EntityRef<GameEntity>;

// Records of the battle world (battle/world).
class BulletData;
class EnemyData;
class FlightData;
class GameData;

// Records of other layers that components refer to.
struct FlightShot;
struct FlightShow;
struct ShakeCameraConfig;
struct SkillEffectNeedData;
class Weapon;  // a rolled run weapon (skills and items)
