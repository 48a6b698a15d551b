// The emission step: turns shot-logic entities into bullets, volley by volley and fan by fan,
// and creates the children of special shapes, homing targets, orbits and area effects. Runs on
// the main thread in the fixed step, right after the firing schedule; its random draws and
// bullet ids are taken in order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <set>
#include <unordered_set>
#include <vector>

#include "battle/combat/bullet_pattern.h"
#include "framework/assets/model_slot.h"
#include "battle/world/bullet_data.h"
#include "battle/world/contexts.h"
#include "engine/core/object_room.h"
#include "engine/core/ring_queue.h"
#include "framework/core/singleton.h"

struct BulletConfig;
struct EffectConfig;
struct ShotBulletLogic;
struct ShotCreateData;

// The fan of one pattern step: volley count H, fan size V, angle step m, spacing a and the
// centring offsets o (position) and r (angle), growth g and the skill's extra lines.
struct BulletFan {
  int H = 0, V = 0;
  float m = 0, a = 0, o = 0, r = 0;
  int g = 0;
  float extra = 0;

  // `level` is the pattern level of the run, `angleLevel` that of the normal runs won; `extra`
  // the skill's added lines.
  static BulletFan Resolve(const BulletPattern& p, const BulletConfig& c, float level, float angleLevel, float extra);
  // Position and angle offset of bullet i (the random slope not included).
  float OffsetPos(const BulletConfig& c, int i) const;
  float OffsetRot(const BulletConfig& c, int i) const;
  // Whether bullet i of the main copy is mirrored: the first half of the fan, the middle one
  // included.
  bool Mirrored(int i) const;
};

class Manager_BulletCreator : public Singleton<Manager_BulletCreator> {
 public:
  void OnSingletonInit() override;

  // One fixed step of every shot-logic entity.
  void ShotBulletLogicUpdate();
  // One step of the volley and fan pattern of `config` fired by `emitter` for `shotLogic`.
  void CreateBullet(GameEntity* emitter, const BulletConfig& config, GameEntity* shotLogic);
  // Creates one bullet entity.
  GameEntity* CreateBullet(BulletCreateData& data, const BulletConfig& config, float offsetPos, float offsetRot,
                           bool symmetric, GameEntity* shotLogic, GameEntity* bulletState,
                           std::vector<int>* bulletChild, engine::Transform* parent, std::string_view parentPath,
                           bool left, float vecolityOffset, float vHorOffset, float horPosOffset, int extraCount,
                           int addHeight);
  // A record from the queue (or a new one) filled from the emitter.
  BulletCreateData* GetOneData(GameEntity* emitter, bool isLeft, const ShotBulletLogic& logic,
                               const ShotCreateData& create);
  void ReleaseOneData(BulletCreateData* data);
  // The fan's angle step: angle plus the level growth of Levelangle, held by LevelangleLimit.
  float AngleCheck(const BulletConfig& config);
  // Gives the bullet the next bullet id and its BulletIndex; returns the id.
  int PlusBulletIndex(GameEntity* bullet);
  // A random start point in the upper part of the field given by randMinY and randMaxY.
  engine::Vector3 GetRandomInitPos(const BulletConfig& config);
  // Creates the children of a special shape (or records a child in its parent's list).
  void InitBulletSpecialShape(BulletData& bullet, GameEntity* entity, BulletCreateData& data,
                              const BulletConfig& config, float offsetPos, float offsetRot, GameEntity* bulletState,
                              bool symmetric, GameEntity* shotLogic, std::vector<int>* bulletChild, bool left);
  // Whether this member of a special shape is the one that moves: the children when the config
  // has isControllChild, else the parent.
  static bool JudgeSpecialShapeLogic(GameEntity* bullet, const BulletConfig& config);
  // Gives the bullet its homing target (CurveTarget): the player for an enemy bullet; for a
  // player bullet a boss first, else a random enemy, else the point 5 above the top edge
  // straight above it. With sameTarget the shot logic's target is shared.
  void ChooseOneTarget(GameEntity* bullet, const BulletConfig& config, GameEntity* shotLogic, BulletData& data);
  // Sets the angular speed of an orbiting bullet.
  void GetAroundRatate(GameEntity* bullet, const BulletConfig& config, BulletData& data);
  // An area effect of `effect` at `pos` left by `source`; none without an effect model or
  // outside the widened field.
  GameEntity* CreateEffect(const EffectConfig& effect, engine::Vector3 pos, const BulletData& source);

  // The shared list of every shot-logic entity (valid until the next call).
  std::vector<GameEntity*>& GetAllShotLogic();

  // The checked pattern fields of a config, made when the config first fires; the models of
  // the config, its effects and its stages start loading then.
  const BulletPattern& Pattern(const BulletConfig& config);
  // The pattern level: won normal runs from StartLevel on, or in an endless run the wave count
  // div 20; and the angle level, always of the normal runs.
  float PatternLevel(const BulletConfig& config) const;
  float AngleLevel(const BulletConfig& config) const;

 private:
  friend class Singleton<Manager_BulletCreator>;
  Manager_BulletCreator() = default;

  void Preload(const BulletConfig& config);
  // A view for the bullet: a pooled model of the key, or a bare object under the model pool's
  // root when the key names no loaded model (logged once per key). With a slot, the key's
  // pool and its loaded state are found once and kept there.
  engine::Transform* TakeModel(std::string_view key, ModelSlot* slot = nullptr);
  // Player-side bullets and effects: the alpha of their sprites and particles.
  static float BulletAlpha();
  void SetAlpha(engine::Transform* view);
  // A whole model of `key` just taken: the player's (`mine`) at BulletAlpha(); anyone else's at
  // the key's own alphas when a model of the key was ever tinted, since the pool may hand out a
  // tinted one.
  void TintModel(engine::Transform* view, std::string_view key, bool mine);
  // Logs an error naming the record once per record and message.
  void ErrorOnce(std::int64_t id, const char* what);

  engine::ecs::Group<GameEntity>* _groupShotLogic = nullptr;
  std::vector<GameEntity*> ShotLogics;
  std::vector<GameEntity*> stepBuffer_;
  engine::RingQueue<BulletCreateData*> queue;
  std::vector<std::unique_ptr<BulletCreateData>> made_;
  // Its entries take their blocks from the object room: a config met first mid-battle asks the
  // system for none.
  std::unordered_map<const BulletConfig*, BulletPattern, std::hash<const BulletConfig*>, std::equal_to<>,
                     engine::object_room::Allocator<std::pair<const BulletConfig* const, BulletPattern>>>
      patterns_;
  std::set<std::string, std::less<>> missingModels_;
  // The alphas of the keys' models as their template made them, in ForEachAlpha's order.
  struct OwnAlphas {
    std::string key;
    std::vector<float> alphas;
  };
  std::vector<OwnAlphas> ownAlphas_;
  std::unordered_set<std::string> loggedErrors_;
};
