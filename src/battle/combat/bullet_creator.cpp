/*
 * Turns shot logics into bullets, one fixed step at a time. ShotBulletLogicUpdate finds the config
 * a logic fires, the short CreateBullet works out which lines of its fan are due, and the long
 * CreateBullet builds each bullet's entity, record and view. Progress lives in the logic's
 * ShotCreateData, so a pattern can spread over many steps, and a finished logic is flagged as
 * deleted rather than removed on the spot. Bullets can be emitters too: a stage logic has a bullet
 * as its creator, and a special shape calls the long CreateBullet again for the parts of its view.
 * Area effects take a shorter path through CreateEffect.
 */
#include "battle/combat/bullet_creator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/combat/bullet_bounds.h"
#include "battle/combat/bullet_hooks.h"
#include "battle/combat/bullet_motion.h"
#include "battle/combat/bullet_owner.h"
#include "battle/combat/bullet_pose.h"
#include "battle/combat/bullet_store.h"
#include "battle/world/entity_record_pools.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "battle/world/generated/game_matcher.h"
#include "data/config/bullet_config.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/renderer.h"
#include "framework/assets/assets_manager.h"
#include "framework/assets/objects_manager.h"
#include "framework/audio/manager_setting.h"
#include "framework/core/collection_pools.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"

namespace {

bool IsFinite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A new bullet's hit tables start empty (the table pools only ever hand out empty tables); a
// pooled record keeps their room.
void StartHitTables(BulletData& bullet, int maxAttack) {
  bullet.m_colliderTable.clear();
  bullet.m_maxAttack = maxAttack;
  bullet.m_attackFlights.clear();
  bullet.m_attackTimes.clear();
}

// The side vector of a bullet turned by `angle` degrees: up turned by the angle and then by 90.
engine::Vector2 Side(float angle) {
  // (cos 90, sin 90) as RotVector2 reads them; the second turn below is RotVector2's about (0, 0).
  static const engine::Vector2 quarter = Utility::Math::RotVector2({1, 0}, 90);
  // At angle 0, v is (0, 1) and the result is about (-1, 0), so a positive offset moves a bullet
  // that flies up to the left.
  const engine::Vector2 v = Utility::Math::RotVector2({0, 1}, angle);
  return {0.0f + v.x * quarter.x - v.y * quarter.y, 0.0f + v.x * quarter.y + v.y * quarter.x};
}

// Calls `fn` with the alpha of each sprite and particle system of `obj` and below, in one order
// for one model, and stores what it returns in its place.
template <typename F>
void ForEachAlpha(engine::GameObject* obj, F& fn) {
  engine::SpriteRenderer* sprite = nullptr;
  engine::ParticleSystem* particles = nullptr;
  obj->GetComponents(sprite, particles);
  if (sprite) {
    engine::Color c = sprite->color();
    c.a = fn(c.a);
    sprite->SetColor(c);
  }
  if (particles) particles->main.startColor.a = fn(particles->main.startColor.a);
  // Depth first, children in their stored order. TintModel matches alphas to parts by their
  // position in this walk, so a changed order would give parts each other's alphas.
  for (const auto& child : obj->children()) ForEachAlpha(child.get(), fn);
}

void ApplyAlpha(engine::GameObject* obj, float alpha) {
  auto set = [alpha](float) { return alpha; };
  ForEachAlpha(obj, set);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The fan.

BulletFan BulletFan::Resolve(const BulletPattern& p, const BulletConfig& c, float level, float angleLevel,
                             float extra) {
  BulletFan f;
  // With notAddLine the extra lines become g, which the long CreateBullet takes as addHeight and
  // turns into size, and the fan itself gets none. The clamp comes before the cast because
  // converting a float that does not fit an int is undefined; NaN and infinity give 0.
  if (c.notAddLine) {
    f.g = std::isfinite(extra) ? static_cast<int>(std::clamp(extra, -1e6f, 1e6f)) : 0;
    extra = 0;
  }
  f.extra = extra;
  // Extra lines widen only the fan (V), never the number of volleys (H). An isOneBullet config
  // gets none here either; its extra count picks a model from the changes list instead.
  f.H = BulletPattern::Count(level, p.LevelbulletHorizonNum, p.bulletHorizonNum, 0, p.LevelbulletHorizonNumLimit);
  f.V = BulletPattern::Count(level, p.LevelbulletVerticalNum, p.bulletVerticalNum, c.isOneBullet ? 0 : extra,
                             p.LevelbulletVerticalNumLimit);
  // LevelangleLimit is a floor when the angle shrinks with the level and a ceiling when it grows.
  // With angle 30, Levelangle -2, angleLevel 5 and limit -6, b is -10, growth -6 and m 24.
  const float b = angleLevel * p.Levelangle;
  const float growth = p.Levelangle < 0 ? std::max(b, p.LevelangleLimit) : std::min(b, p.LevelangleLimit);
  f.m = p.angle + growth;
  f.a = p.verticalOffset;
  // o and r are half the fan's width, which OffsetPos and OffsetRot subtract to centre it. With m
  // 10, three lines have half 1 and fly at -10, 0 and 10; four have half 1.5 and fly at -15, -5, 5
  // and 15.
  if (f.V != 1) {
    // Without a spacing of its own, a fan with extra lines would start them all at one point; this
    // sets them 0.5 apart.
    if (extra != 0 && f.a == 0) f.a = -0.5f;
    const int t = f.V / 2;
    const float half = f.V % 2 ? static_cast<float>(t) : static_cast<float>(t) - 0.5f;
    f.o = f.a * half;
    f.r = f.m * half;
  }
  // A circle with extra lines is spaced anew over the full turn, in whole degrees: 8 lines give
  // 45, 7 give 51. r still holds the old spacing, which does no harm because OffsetRot does not
  // read it for circles.
  if (c.circleType && extra != 0 && f.V > 0) f.m = static_cast<float>(360 / f.V);
  return f;
}

// In a circle a is the same sideways distance for each line and only the rotation differs; in a
// fan it is the gap between neighbours.
float BulletFan::OffsetPos(const BulletConfig& c, int i) const { return c.circleType ? a : a * i - o; }

float BulletFan::OffsetRot(const BulletConfig& c, int i) const { return c.circleType ? m * i : m * i - r; }

// The middle line of an odd fan counts as mirrored: 0 to 2 of five lines, 0 and 1 of four.
bool BulletFan::Mirrored(int i) const { return V % 2 ? i <= V / 2 : i < V / 2; }

// ---------------------------------------------------------------------------------------------
// The fixed step.

void Manager_BulletCreator::OnSingletonInit() {
  // Has to run before GetAllShotLogic and the step, which both go through this pointer.
  _groupShotLogic = &Contexts::sharedInstance().game.GetGroup(GameMatcher::AllOf({GameMatcher::ShotBulletLogic()}));
  ShotLogics.reserve(1024);
  stepBuffer_.reserve(1024);
}

std::vector<GameEntity*>& Manager_BulletCreator::GetAllShotLogic() { return _groupShotLogic->GetEntities(ShotLogics); }

// The key joins id and text, so a record that fails on every step logs a given message once, while
// a different message for the same id still gets its own line.
void Manager_BulletCreator::ErrorOnce(std::int64_t id, const char* what) {
  std::string key = std::to_string(id) + what;
  if (!loggedErrors_.insert(std::move(key)).second) return;
  engine::LogError("Bullet record ", id, ": ", what);
}

// The cache is keyed by the config's address: a config has to stay where it is while the cache
// lives, and a change made to it after its first use does not reach the pattern.
const BulletPattern& Manager_BulletCreator::Pattern(const BulletConfig& config) {
  auto it = patterns_.find(&config);
  if (it != patterns_.end()) return it->second;
  // Elements keep their place when the table grows, iterators do not: Preload adds the stages.
  const BulletPattern& made = patterns_.emplace(&config, BulletPattern::From(config)).first->second;
  Preload(config);
  return made;
}

// Asks for the models and effects a config can show, so that TakeModel finds them loaded when the
// first bullet flies.
void Manager_BulletCreator::Preload(const BulletConfig& config) {
  AssetsManager& assets = AssetsManager::Instance();
  auto load = [&](const std::string& key) {
    if (!key.empty()) assets.LoadAsset<engine::ObjectTemplate>(key);
  };
  load(config.objPath);
  for (const ChangeModel& change : config.changes) load(change.objPath);
  if (config.collideEffectObj) load(config.collideEffectObj->effectPath);
  if (config.destroyEffect) load(config.destroyEffect->effectPath);
  // Pattern preloads the stage's config in turn. It enters a config in patterns_ before preloading
  // it, so stages that lead back to each other end here instead of recursing forever.
  for (const BulletStateData& stage : config.stateCfgs)
    if (stage.stateConfig && !patterns_.count(stage.stateConfig)) Pattern(*stage.stateConfig);
}

// With 10 levels passed and StartLevel 4 this gives 7; with 2 passed it would be -1 and is held at
// 0. Without player data nothing counts as passed.
float Manager_BulletCreator::AngleLevel(const BulletConfig& config) const {
  PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
  const float passed = save.HasPlayerData() ? static_cast<float>(save.GamePassed()) : 0.0f;
  const float start = std::isfinite(config.StartLevel) ? config.StartLevel : 0.0f;
  return std::max(0.0f, passed - start + 1);
}

// In infinite mode line counts grow with the wave number, one level per 20 waves. The angle does
// not follow: Resolve gets AngleLevel separately.
float Manager_BulletCreator::PatternLevel(const BulletConfig& config) const {
  const GameData* run = GameEntityHelper::Instance().GetGameData();
  if (run->mode == GameModeType::GameInfinite) return static_cast<float>(run->waveCount / 20);
  return AngleLevel(config);
}

// Passing no extra lines keeps Resolve from respacing a circle, so this is the plain angle between
// lines at the current level.
float Manager_BulletCreator::AngleCheck(const BulletConfig& config) {
  return BulletFan::Resolve(Pattern(config), config, PatternLevel(config), AngleLevel(config), 0).m;
}

void Manager_BulletCreator::ShotBulletLogicUpdate() {
  // Bullets made here join no shot-logic group, but a step may flag logics: walk a copy.
  const std::vector<GameEntity*>& all = GetAllShotLogic();
  stepBuffer_.assign(all.begin(), all.end());
  for (GameEntity* logic : stepBuffer_) {
    if (logic->isIsDelete()) continue;
    GameEntity* creator = logic->hasShotCreatorEntity() ? logic->shotCreatorEntity().creator.get() : nullptr;
    // A stage logic is fired by a bullet: its creator's own config holds the stage list and
    // stateIdx picks the entry. If the creator, its record or the list is gone, the logic has
    // nothing left to fire.
    if (logic->hasShotStateBulletIdx()) {
      const BulletConfig* config = creator && creator->hasBulletEntityData()
                                       ? BulletConfigOf(*creator->bulletEntityData().bullet)
                                       : nullptr;
      if (!config || !HasStageList(*config)) {
        logic->isIsDelete(true);
        continue;
      }
      const int idx = logic->shotStateBulletIdx().stateIdx;
      if (idx < 0 || idx >= static_cast<int>(config->stateCfgs.size()) ||
          !config->stateCfgs[static_cast<size_t>(idx)].stateConfig) {
        ErrorOnce(config->uniqueId, "a stage index has no stage config; the stage fires nothing");
        // Ends the stage as a completed pattern would, with the emitter's parent mark cleared and
        // the logic flagged.
        creator->bulletEntityData().bullet->SetParentBullet(false);
        logic->isIsDelete(true);
        continue;
      }
      CreateBullet(creator, *config->stateCfgs[static_cast<size_t>(idx)].stateConfig, logic);
      continue;
    }
    // A flight's logic ends with the flight: being deleted or merely disabled stops the pattern
    // for good, since the logic is flagged rather than paused.
    if (!creator || creator->isIsDelete() || !creator->isEnabled()) {
      logic->isIsDelete(true);
      continue;
    }
    // A creator without an index is only passed over; the logic stays and is looked at again on
    // the next step.
    if (!creator->hasFlightIndex()) continue;
    const FlightShot* shot = logic->shotBulletLogic().shot;
    if (!shot || !shot->bulletDB) {
      engine::LogError("Shot logic of flight ", creator->flightIndex().index, " has no bullet config; it is removed");
      logic->isIsDelete(true);
      continue;
    }
    CreateBullet(creator, *shot->bulletDB, logic);
  }
}

// ---------------------------------------------------------------------------------------------
// The pattern step.

void Manager_BulletCreator::CreateBullet(GameEntity* emitter, const BulletConfig& config, GameEntity* shotLogic) {
  // One step of a pattern of H volleys with V lines each. A volley waits until horizonTime reaches
  // its index times the delta, and its lines wait likewise on verticalTime. With a horizontal
  // delta of 0.2, volleys 0, 1 and 2 are due at 0, 0.2 and 0.4. The level and the owner's extra
  // lines are read anew on each step, so the fan can change in the middle of a pattern.
  const BulletPattern& p = Pattern(config);
  const BulletFan fan =
      BulletFan::Resolve(p, config, PatternLevel(config), AngleLevel(config), BulletOwner::ExtraLines(emitter));
  ShotBulletLogic& logic = shotLogic->shotBulletLogic();
  ShotCreateData& create = shotLogic->shotCreateData();
  const float step = engine::Time::fixedDeltaTime();

  if (create.horizonIdx >= fan.H ||
      !Utility::Math::CompareFloat(create.horizonTime, p.bulletHorizonTimeDelta * create.horizonIdx)) {
    // Only waiting advances this clock. It stands still while a volley's lines go out, so the time
    // a volley takes is not counted towards the next one.
    create.horizonTime += step;
    return;
  }
  if (create.verticalIdx >= fan.V ||
      !Utility::Math::CompareFloat(create.verticalTime, p.bulletVerticalTimeDelta * create.verticalIdx)) {
    create.verticalTime += step;
  } else {
    // Later volleys can fly faster and start further ahead: with a speed delta of 1.5, the third
    // volley (index 2) gains 3.
    const float vecolityOffset = p.bulletHorizonSpeedDelta * create.horizonIdx;
    const float horPosOffset = p.horOffset * create.horizonIdx;
    const int extraCount = static_cast<int>(fan.extra);
    // Several lines can be due in one step; with a vertical delta of 0 the whole fan goes out at
    // once.
    auto due = [&](int i) {
      return i < fan.V && Utility::Math::CompareFloat(create.verticalTime, p.bulletVerticalTimeDelta * i);
    };
    // The random slope is drawn per line, so neighbours scatter independently; circles take none
    // and keep their even spacing.
    auto slope = [&] {
      return p.randowSlopeAngle > 0 ? RuntimeUtilities::Random::GetRandom(-p.randowSlopeAngle, p.randowSlopeAngle)
                                    : 0.0f;
    };
    auto offsetRot = [&](int i) { return config.circleType ? fan.OffsetRot(config, i) : fan.OffsetRot(config, i) + slope(); };

    // Sources 3 and 4 fire from two sides. This pass makes the right-hand bullets and leaves
    // verticalIdx alone, so that the left-hand pass below covers the same lines; advancing it here
    // would lose them on the left.
    if ((logic.from == 3 || logic.from == 4) && emitter->hasFlightIndex()) {
      BulletCreateData* data = GetOneData(emitter, false, logic, create);
      const float vHorOffset = p.bulletVerticalSpeedDelta * create.verticalIdx;
      for (int i = create.verticalIdx; due(i); ++i) {
        const float rot = offsetRot(i);
        CreateBullet(*data, config, fan.OffsetPos(config, i), rot, true, shotLogic, emitter, nullptr, nullptr, "",
                     false, vecolityOffset, vHorOffset, horPosOffset, extraCount, fan.g);
        // A laser is a single bullet per side: the first one ends both the loop and the logic.
        if (config.isLaser) {
          shotLogic->isIsDelete(true);
          break;
        }
      }
      ReleaseOneData(data);
    }
    // Runs for each emitter, with or without a second side.
    BulletCreateData* data = GetOneData(emitter, true, logic, create);
    for (int i = create.verticalIdx; due(i); i = create.verticalIdx) {
      const float rot = offsetRot(i);
      CreateBullet(*data, config, fan.OffsetPos(config, i), rot, fan.Mirrored(i), shotLogic, emitter, nullptr,
                   nullptr, "", true, vecolityOffset, p.bulletVerticalSpeedDelta * i, horPosOffset, extraCount, fan.g);
      if (config.isLaser) {
        shotLogic->isIsDelete(true);
        break;
      }
      // Advancing line by line lets the next step resume at the first line not yet fired.
      ++create.verticalIdx;
    }
    ReleaseOneData(data);
    // The volley is complete: the line index and clock start over, while horizonTime goes on from
    // where it stopped.
    if (create.verticalIdx >= fan.V) {
      create.verticalIdx = 0;
      ++create.horizonIdx;
      create.verticalTime = 0;
    }
  }
  // After the last volley the logic is done, and an emitting bullet loses its parent mark.
  if (create.horizonIdx >= fan.H) {
    if (emitter->hasBulletEntityData()) emitter->bulletEntityData().bullet->SetParentBullet(false);
    shotLogic->isIsDelete(true);
  }
}

// made_ owns the records and queue holds the idle ones. Each call needs a matching ReleaseOneData,
// or a new record is allocated every time.
BulletCreateData* Manager_BulletCreator::GetOneData(GameEntity* emitter, bool isLeft, const ShotBulletLogic& logic,
                                                    const ShotCreateData& create) {
  BulletCreateData* data;
  if (!queue.empty()) {
    data = queue.front();
    queue.pop_front();
  } else {
    made_.push_back(std::make_unique<BulletCreateData>());
    data = made_.back().get();
  }
  data->fromIdx = logic.from;
  // A bullet that emits passes on its own side, owner, damage and shot count, so stage bullets act
  // for the flight that fired the first one even when that flight is gone.
  if (emitter->hasBulletEntityData()) {
    BulletData& b = *emitter->bulletEntityData().bullet;
    data->isMyself = b.m_myselfBullet;
    data->owner = b.m_ownerId;
    data->initPos = b.m_position;
    data->initRot = BulletOwner::BulletAngle(b);
    data->damage = b.m_baseDamage;
    data->bulletCount = b.m_shotCount;
    return data;
  }
  data->isMyself = emitter->isIsMyself();
  data->owner = emitter->hasFlightIndex() ? emitter->flightIndex().index : 0;
  if (logic.shot) {
    data->initPos = BulletOwner::ShotPos(emitter, *logic.shot, logic.from, logic.potLogic, isLeft, create.potMove);
    data->initRot = BulletOwner::ShotAngle(emitter, *logic.shot, logic.isAuto, logic.potLogic, create.potRot);
    data->bulletCount = BulletOwner::ShotCount(emitter, *logic.shot, logic.from);
  }
  data->damage = BulletOwner::Attack(emitter, logic.from);
  return data;
}

// The record can be handed out again from here on, so the caller must be done with it.
void Manager_BulletCreator::ReleaseOneData(BulletCreateData* data) { queue.push_back(data); }

// The id goes on the entity here and into m_index by the caller. Special shapes list their members
// by it, and HandleSpecialBullet looks them up by it.
int Manager_BulletCreator::PlusBulletIndex(GameEntity* bullet) {
  const int id = GameEntityHelper::Instance().GetGameData()->TakeBulletId();
  bullet->AddBulletIndex(id);
  return id;
}

// Heights are fractions measured down from the top, which is why randMaxY gives the lower end.
// With bounds 10 and -10, randMinY 0.1 and randMaxY 0.4, y falls between 2 and 8; x stays 2 inside
// the sides.
engine::Vector3 Manager_BulletCreator::GetRandomInitPos(const BulletConfig& config) {
  const GameData& field = *GameEntityHelper::Instance().GetGameData();
  const float x = RuntimeUtilities::Random::GetRandom(field.leftBound + 2, field.rightBound - 2);
  const float height = field.upBound - field.bottomBound;
  const float y = RuntimeUtilities::Random::GetRandom(field.upBound - height * config.randMaxY,
                                                      field.upBound - height * config.randMinY);
  return {x, y, 0};
}

namespace {

// Asks for the room of the asset path that the next bullet's record writes. That record was
// asked for when this bullet's was taken, and has arrived by the time this bullet writes its own.
void PrefetchNextPath() {
  // A prefetch is only a hint: it speeds up the coming write and changes no result.
  if (const auto& queued = BulletEntityHelper::Instance().bullets.queued(); !queued.empty())
    __builtin_prefetch(queued.front()->m_assetPath.data(), 1);
}

}  // namespace

// Hands back a view in either case, so a missing model cannot stop a bullet from being made. An
// empty key also gets the bare object, without a warning or a load.
engine::Transform* Manager_BulletCreator::TakeModel(std::string_view key, ModelSlot* slot) {
  ObjectsManager& models = ObjectsManager::Instance();
  AssetsManager& assets = AssetsManager::Instance();
  if (slot ? assets.CheckLoaded(key, *slot) : assets.CheckLoaded(key))
    if (engine::Transform* view = slot ? models.GetModel(*slot, key) : models.GetModel(key)) return view;
  // Not loaded yet: start the load once and fly a bare object until the model arrives.
  if (!key.empty() && !missingModels_.contains(key)) {
    missingModels_.emplace(key);
    engine::LogWarning("Bullet model '", key, "' was not loaded before its first bullet; loading it now");
    AssetsManager::Instance().LoadAsset<engine::ObjectTemplate>(key);
  }
  engine::GameObject* bare = engine::GameObject::Create("Bullet", models.ModelCacheRoot()->gameObject());
  return bare->transform();
}

// Previews in the UI are fully opaque; otherwise the player's transparency setting applies. The
// hook may be unset, hence the first test.
float Manager_BulletCreator::BulletAlpha() {
  const bool preview = BulletHooks::previewInUI && BulletHooks::previewInUI();
  return preview ? 1.0f : ManagerSetting::Instance().TranspareValueState();
}

// Sets the alpha rather than multiplying it, so parts that differed become equal. TintModel has to
// record the old values first.
void Manager_BulletCreator::SetAlpha(engine::Transform* view) { ApplyAlpha(view->gameObject(), BulletAlpha()); }

// Models of one key serve both sides. A player's bullet gets the transparency setting, and an
// enemy's bullet gets the recorded alphas back, as it may be given a model that was tinted
// earlier. If no player bullet has used the key, there is nothing to restore.
void Manager_BulletCreator::TintModel(engine::Transform* view, std::string_view key, bool mine) {
  auto own = std::find_if(ownAlphas_.begin(), ownAlphas_.end(), [key](const OwnAlphas& o) { return o.key == key; });
  if (mine) {
    if (own == ownAlphas_.end()) own = ownAlphas_.insert(own, OwnAlphas{std::string(key), {}});
    // Read from the first model of the key that holds any (a bare stand-in holds none): no model
    // of the key was tinted before.
    if (own->alphas.empty()) {
      // Returns the value it was given, so recording leaves the model unchanged.
      auto read = [&own](float a) {
        own->alphas.push_back(a);
        return a;
      };
      ForEachAlpha(view->gameObject(), read);
    }
    SetAlpha(view);
  } else if (own != ownAlphas_.end()) {
    // Walks the recorded alphas in step with the parts; a part beyond the end of the list keeps
    // what it has.
    size_t i = 0;
    auto restore = [&own, &i](float a) { return i < own->alphas.size() ? own->alphas[i++] : a; };
    ForEachAlpha(view->gameObject(), restore);
  }
}

// ---------------------------------------------------------------------------------------------
// One bullet.

GameEntity* Manager_BulletCreator::CreateBullet(BulletCreateData& data, const BulletConfig& config, float offsetPos,
                                                float offsetRot, bool symmetric, GameEntity* shotLogic,
                                                GameEntity* bulletState, std::vector<int>* bulletChild,
                                                engine::Transform* parent, std::string_view parentPath, bool left,
                                                float vecolityOffset, float vHorOffset, float horPosOffset,
                                                int extraCount, int addHeight) {
  // Builds one bullet. Order matters: the view or pose comes first because BulletView works on it,
  // then rotation and position, then whatever reads m_position, such as the curve target, the
  // orbit and the kept centre. `parent` is set only for a member of a special shape, and
  // bulletChild must be set with it, as its size says which child view is next.
  const BulletPattern& p = Pattern(config);
  GameEntity* entity = Contexts::sharedInstance().game.CreateEntity();
  BulletData& bullet = *BulletEntityHelper::Instance().GetOneBulet();
  const int id = PlusBulletIndex(entity);
  entity->AddBulletEntityData(&bullet);
  bullet.m_index = id;
  entity->isBulletMyself(data.isMyself);
  entity->isBulletEnemy(!data.isMyself);
  bullet.SetBulletType(data.isMyself, false);
  bullet.m_fromTag = data.fromIdx;

  // Mirroring comes from the line or from the whole logic, and notSymmetric overrules both.
  const bool sym = (symmetric || shotLogic->isShotSymmetric()) && !config.notSymmetric;
  const bool keepPos = shotLogic->hasShotKeepPos();
  // Each bullet draws a spot of its own, written into the shared data and read back as `base`
  // below. A kept position takes precedence.
  if (!keepPos && config.randInit) data.initPos = GetRandomInitPos(config);

  // The view.
  engine::Transform* view = nullptr;
  std::string_view key;
  if (parent) {
    // Members already made have put their ids into the list, so its size counts 0, 1, 2 through
    // the child views.
    view = parent->GetChild(static_cast<int>(bulletChild->size()));
    entity->isTransformChildren(true);
    key = parentPath.empty() ? std::string_view(config.objPath) : parentPath;
  } else {
    if (extraCount != 0 && config.isOneBullet && !config.changes.empty()) {
      // One extra line picks changes[0], two pick changes[1]. A count outside the list is logged
      // once and clamped.
      int change = extraCount - 1;
      if (change < 0 || change >= static_cast<int>(config.changes.size())) {
        ErrorOnce(config.uniqueId, "an extra line beyond the changes list; the last change model is used");
        change = std::clamp(change, 0, static_cast<int>(config.changes.size()) - 1);
      }
      key = config.changes[static_cast<size_t>(change)].objPath;
    } else {
      key = config.objPath;
    }
    // A plain sprite flies as a slot of the pose arrays; shapes with parts keep a view.
    const int look = config.isSpecialShape || config.lockRot ? -1 : BulletPoses::Instance().LookOf(key);
    // A bullet in the pose arrays leaves `view` null, so the code below has to reach it through
    // BulletView and test `view` before touching it.
    if (look >= 0)
      bullet.m_pose = BulletPoses::Instance().Take(look, data.isMyself ? BulletAlpha() : -1.0f, &bullet.m_poseData);
    else
      view = TakeModel(key);
  }
  if (!view && bullet.m_pose < 0) {  // a special shape whose view has fewer children than members
    ErrorOnce(config.uniqueId, "a special shape has fewer child views than members");
    view = TakeModel(key);
    // It is no longer part of the parent's model, so `child` below is false and it gets a tint,
    // rotation and position of its own.
    entity->isTransformChildren(false);
  }
  PrefetchNextPath();
  // Assigned in place: a pooled record keeps the capacity of its key.
  bullet.m_assetPath.assign(key.data(), key.size());
  bullet.m_transform = view;
  const engine::Vector3 scale = BulletView::LocalScale(bullet);
  // Taken before any turning or growing below. The scale is stored without its sign, so a flipped
  // model still yields positive collider sizes.
  bullet.SetOriginalData(BulletView::LocalPosition(bullet), BulletView::LocalEuler(bullet),
                         {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});

  // Rotation and position.
  float z = data.initRot.z;
  // The right-hand side mirrors the gun's angle: 20 degrees on the left become -20.
  if (sym && (data.fromIdx == 3 || data.fromIdx == 4) && !left) z = -z;
  const bool child = parent != nullptr && entity->isTransformChildren();
  // A child view is part of its parent's model, tinted or restored with it.
  if (view && !child) TintModel(view, key, data.isMyself);
  else if (view && data.isMyself) SetAlpha(view);
  // A member keeps its place within the parent's model, so neither its rotation nor its position
  // is set.
  if (!child) BulletView::SetLocalEuler(bullet, {data.initRot.x, data.initRot.y, z - offsetRot});
  engine::Vector3 base = data.initPos;
  if (keepPos) {
    const ShotKeepPos& kept = shotLogic->shotKeepPos();
    // The left position counts only when it is finite; otherwise both sides start from shotPos.
    base = IsFinite(kept.leftShotPos) && left ? kept.leftShotPos : kept.shotPos;
  }
  if (!child) {
    // Later volleys sit further along the gun's direction.
    const float gun = data.initRot.z * engine::kDeg2Rad;
    const engine::Vector2 side = Side(z - offsetRot);
    // The volley shift follows the gun's direction, while the line offset follows the bullet's own
    // side. With the gun at 0 and a shift of 2 the bullet starts 2 higher; with the gun at 90 it
    // starts 2 to the left.
    BulletView::SetLocalPosition(bullet, {base.x - std::sin(gun) * horPosOffset + side.x * offsetPos,
                            base.y + std::cos(gun) * horPosOffset + side.y * offsetPos, base.z});
  }
  bullet.m_symmetricBullet = sym;
  bullet.m_position = BulletView::LocalPosition(bullet);

  if (!config.canNotStronger) {
    // addHeight 2 gives k 2 and doubles both view and collider. The collider starts from the scale
    // stored before this growth, so k is not applied twice.
    const float k = 1 + 0.5f * static_cast<float>(addHeight);
    BulletView::SetLocalScale(bullet, BulletView::LocalScale(bullet) * k);
    bullet.SetColliderBox(k * bullet.m_originalScale.x * config.width, k * bullet.m_originalScale.y * config.height);
  }
  bullet.m_ownerId = data.owner;
  bullet.m_configId = config.uniqueId;
  bullet.m_shotCount = data.bulletCount;
  bullet.m_baseDamage = data.damage;
  bullet.SetPassBulletTimer(config.collideRate);
  if (shotLogic->hasShotSkillTrigger()) bullet.m_damageRatio = shotLogic->shotSkillTrigger().damageRatio;

  // Mirroring flips only the sideways parts of speed and acceleration; volley and line offsets add
  // to the forward speed.
  const float sx = sym ? -1.0f : 1.0f;
  bullet.m_velocity = {sx * p.bulletSpeedX, p.bulletSpeedY + vecolityOffset + vHorOffset, 0};
  bullet.SetAccele({sx * p.addSpeedX, p.addSpeedY, 0});

  if (config.isSpecialShape) {
    InitBulletSpecialShape(bullet, entity, data, config, offsetPos, offsetRot, bulletState, symmetric, shotLogic,
                           bulletChild, left);
    // Either the shape as a whole or its members do the flying. The other part stops here, without
    // world speed, hit tables or any of the extras below.
    if (!JudgeSpecialShapeLogic(entity, config)) return entity;
  }

  bullet.SetWorldSpeed({sx * p.worldSpeedX, p.worldSpeedY, 0});
  bullet.SetWorldAccele({sx * p.addWorldSpeedX, p.addWorldSpeedY, 0});
  if (config.canReturn) bullet.SetReturnAccele({sx * p.returnAddSpeedX, p.returnAddSpeedY, 0});

  StartHitTables(bullet, config.maxDamageTime);

  if (config.isCurve) {
    bullet.SetCurve(false, 0, 0);
    // Needs m_position, which the player's bullets fall back on when there is no enemy.
    ChooseOneTarget(entity, config, shotLogic, bullet);
  }
  if (config.scaleTime > 0) bullet.SetScale(0, config.scaleRatioWidth >= 0, config.scaleRatioHight >= 0);
  if (!config.children.empty() && config.sommonTime > 0) bullet.ResetSummonTime();

  // A config with stages gets a list for its own stages and skips the branch below, so a stage's
  // angle, offset and damage apply only to bullets without stages of their own.
  if (HasStageList(config)) {
    bullet.SetStateBulletData(ListPool::Instance().GetIntList());
  } else if (bulletState && bulletState->hasBulletEntityData() && shotLogic->hasShotStateBulletIdx()) {
    const BulletConfig* emitterConfig = BulletConfigOf(*bulletState->bulletEntityData().bullet);
    const int idx = shotLogic->shotStateBulletIdx().stateIdx;
    if (emitterConfig && idx >= 0 && idx < static_cast<int>(emitterConfig->stateCfgs.size())) {
      const BulletStateData& stage = emitterConfig->stateCfgs[static_cast<size_t>(idx)];
      if (!child) {
        engine::Vector3 e = BulletView::LocalEuler(bullet);
        if (stage.stateChange) {
          // The stage angle comes on top of the emitter's: stateAngle 30, offset 5, z 90 and
          // offsetRot 10 give 115.
          e.z = stage.stateAngle + stage.stateAngleOffset + z - offsetRot;
          e.x += data.initRot.x;
          e.y += data.initRot.y;
        }
        if (stage.randomAngleOffset > 0)
          e.z += static_cast<float>(
              RuntimeUtilities::Random::GetRandom(-stage.randomAngleOffset, stage.randomAngleOffset));
        BulletView::SetLocalEuler(bullet, e);
        // The turn above changes which way is sideways, so the line offset is worked out again and
        // m_position is read back to match.
        const engine::Vector2 side = Side(e.z);
        BulletView::SetLocalPosition(bullet, 
            {base.x + side.x * offsetPos + stage.offsetX, base.y + side.y * offsetPos + stage.offsetY, base.z});
        bullet.m_position = BulletView::LocalPosition(bullet);
      }
      // A ratio of 0 means none was set, so the stage's is taken as it is; otherwise they
      // multiply, 1.5 and 2 giving 3.
      bullet.m_damageRatio = bullet.m_damageRatio != 0 ? bullet.m_damageRatio * stage.damageRatio : stage.damageRatio;
    }
  }

  if (config.aroundRadius > 0 && config.rotateTime != 0) {
    entity->AddBulletAroundRotate(0, config.aroundRadius, bullet.m_position, !config.beginRot);
    // Writes into the component added just above, so the two calls cannot be swapped.
    GetAroundRatate(entity, config, bullet);
  }
  if ((config.aroundRadius > 0 && config.aroundSelf) || config.keepOwnerPos) {
    GameEntity* owner = BulletOwner::Find(data.owner);
    engine::Transform* centre =
        owner && owner->hasFlightEntityData() ? owner->flightEntityData().flight->m_transform : nullptr;
    // Bullets of sources 3 and 4 follow the wingman on their own side instead of the flight.
    if (owner && data.fromIdx == 3 && owner->hasWingman())
      centre = left ? owner->wingman().left : owner->wingman().right;
    else if (owner && data.fromIdx == 4 && owner->hasSecWingman())
      centre = left ? owner->secWingman().left : owner->secWingman().right;
    if (centre) {
      const engine::Vector3 at = centre->position();
      // With aroundPoint the bullet circles its starting point, which keeps its distance from the
      // flight: flight at (1, 0) and bullet at (1, 3) give an offset of (0, 3). Otherwise the
      // centre is the followed object itself.
      const engine::Vector3 centrePoint = config.aroundPoint ? bullet.m_position : at;
      const engine::Vector3 offset = config.aroundPoint ? bullet.m_position - at : engine::Vector3{};
      bullet.SetKeepCentre(centre, centrePoint, offset, BulletOwner::FacingZ(owner, centre), offsetRot);
    } else {
      engine::LogError("Bullet record ", config.uniqueId, ": owner flight ", data.owner,
                       " is not registered; the bullet follows no centre");
    }
  }
  return entity;
}

void Manager_BulletCreator::InitBulletSpecialShape(BulletData& bullet, GameEntity* entity, BulletCreateData& data,
                                                   const BulletConfig& config, float offsetPos, float offsetRot,
                                                   GameEntity* bulletState, bool symmetric, GameEntity* shotLogic,
                                                   std::vector<int>* bulletChild, bool left) {
  // Called for the shape and again for its members. A member only reports its id and returns,
  // which keeps the recursion one level deep.
  if (entity->isTransformChildren() && bulletChild) {
    bulletChild->push_back(bullet.m_index);
    return;
  }
  std::vector<int> children = ListPool::Instance().GetIntList();
  // Special shapes never take a pose slot, so there is a view to walk here.
  engine::Transform* view = bullet.m_transform;
  for (int c = 0; c < view->childCount(); ++c) {
    view->GetChild(c)->gameObject()->SetActive(true);
    // Members get no volley or line offsets and no growth of their own; they are parts of a view
    // that has already been placed and scaled.
    CreateBullet(data, config, offsetPos, offsetRot, symmetric, shotLogic, bulletState, &children, view,
                 bullet.m_assetPath, left, 0, 0, 0, 0, 0);
  }
  bullet.SetSpecialShape(std::move(children));
}

// Exactly one part answers true: the members when isControllChild is set, the shape itself when it
// is not.
bool Manager_BulletCreator::JudgeSpecialShapeLogic(GameEntity* bullet, const BulletConfig& config) {
  return bullet->isTransformChildren() ? config.isControllChild : !config.isControllChild;
}

void Manager_BulletCreator::ChooseOneTarget(GameEntity* bullet, const BulletConfig& config, GameEntity* shotLogic,
                                            BulletData& data) {
  // With sameTarget the first bullet stores its choice on the logic and later ones copy it, so the
  // whole pattern homes in on one target.
  if (config.sameTarget && shotLogic && shotLogic->hasCurveTarget()) {
    bullet->ReplaceCurveTarget(shotLogic->curveTarget().target, shotLogic->curveTarget().pos);
    return;
  }
  engine::Transform* target = nullptr;
  engine::Vector3 pos;
  if (data.m_myselfBullet) {
    target = BulletOwner::RandomEnemyFirstBoss();
    // Without an enemy the target stays null and the bullet heads for a point straight above it, 5
    // beyond the top edge.
    pos = target ? target->position()
                 : engine::Vector3{data.m_position.x, GameEntityHelper::Instance().GetGameData()->upBound + 5, 0};
  } else if (GameEntity* me = GameEntityHelper::Instance().MySelf(); me && me->hasFlightEntityData()) {
    target = me->flightEntityData().flight->m_transform;
    pos = me->flightEntityData().flight->m_position;
  }
  bullet->ReplaceCurveTarget(target, pos);
  if (config.sameTarget && shotLogic) shotLogic->ReplaceCurveTarget(target, pos);
}

void Manager_BulletCreator::GetAroundRatate(GameEntity* bullet, const BulletConfig& config, BulletData& data) {
  bullet->bulletAroundRotate().angle = BulletOwner::OrbitSpeed(config, data);
}

// ---------------------------------------------------------------------------------------------
// Area effects.

GameEntity* Manager_BulletCreator::CreateEffect(const EffectConfig& effect, engine::Vector3 pos,
                                                const BulletData& source) {
  // Null means that no effect is configured or that the spot lies more than 1 outside the field,
  // so callers have to test the result.
  if (!effect.effect.IsSet() || Manager_ColliderCheck::Instance().CheckBounds(pos)) return nullptr;
  GameEntity* entity = Contexts::sharedInstance().game.CreateEntity();
  BulletData& bullet = *BulletEntityHelper::Instance().GetOneBulet();
  const int id = PlusBulletIndex(entity);
  entity->AddBulletEntityData(&bullet);
  bullet.m_index = id;
  entity->isBulletMyself(source.m_myselfBullet);
  entity->isBulletEnemy(!source.m_myselfBullet);
  entity->isBulletEffect(true);
  bullet.SetBulletType(source.m_myselfBullet, true);
  bullet.m_fromTag = source.m_fromTag;
  engine::Transform* view = TakeModel(effect.effectPath, &effect.model);
  view->SetLocalPosition(pos);
  // The effect takes over the source's rotation when the source still has a view or pose to read
  // it from.
  if (BulletView::Has(source)) view->SetLocalEulerAngles(BulletView::LocalEuler(source));
  bullet.m_assetPath.assign(effect.effectPath);
  bullet.m_transform = view;
  TintModel(view, effect.effectPath, source.m_myselfBullet);
  bullet.m_position = pos;
  // The effect hits either with the source bullet's own box or with the region from its config.
  if (effect.useBulletCollide)
    bullet.SetColliderBox(source.m_width, source.m_height);
  else
    bullet.SetColliderBox(effect.effectRegionX, effect.effectRegionY);
  bullet.m_ownerId = source.m_ownerId;
  // Owner, config id, shot count and base damage come from the source, so later lookups by config
  // id lead to the bullet's config; the effect's own factor goes into m_damageRatio.
  bullet.m_configId = source.m_configId;
  bullet.m_shotCount = source.m_shotCount;
  bullet.m_baseDamage = source.m_baseDamage;
  StartHitTables(bullet, 1);
  bullet.m_flyTimes = effect.effectExitTime;
  bullet.m_damageRatio = effect.effectDmage;
  return entity;
}
