/*
 * Takes apart the entities flagged for deletion and hands their views, lists and records back to
 * the pools. Each Cleanup first spawns the follow-ups of enemies whose life changed, while those
 * enemies still have their data, and then passes every flagged entity that is still enabled to
 * Delete. Delete may refuse an entity that has to wait; it stays flagged and is tried again on the
 * next call, so the steps before a refusal must bear repeating. An observer returns an enemy's
 * shot lists earlier, at the moment it is flagged.
 */
#include "battle/flow/clean_up_system.h"

#include <string_view>

#include "battle/combat/bullet_pose.h"
#include "battle/flow/wave_services.h"
#include "battle/world/bullet_data.h"
#include "battle/world/enemy_data.h"
#include "battle/world/entity_record_pools.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "battle/world/generated/game_matcher.h"
#include "battle/world/scene_views.h"
#include "data/config/manager_config_flight.h"
#include "engine/core/time.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/renderer.h"
#include "framework/assets/objects_manager.h"
#include "framework/core/collection_pools.h"

namespace {

// Chooses the pool by element type; whatever is neither float nor 64-bit goes to the int pool. The
// final assignment matters because a moved-from vector has unspecified contents, and the owner
// must be left with an empty list.
template <typename T>
void Recycle(std::vector<T>& list) {
  ListPool& pool = ListPool::Instance();
  if constexpr (std::is_same_v<T, float>) {
    pool.RecycleFloatList(std::move(list));
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    pool.RecycleLongList(std::move(list));
  } else {
    pool.RecycleIntList(std::move(list));
  }
  list = {};
}

// Undoes the hit flash of a flight's view (its sprites with a hit material and an animator).
void ClearHitFlash(engine::GameObject* view) {
  view->ForEachComponentInChildren<engine::SpriteRenderer>(true, [](engine::SpriteRenderer* r) {
    const engine::MaterialPtr& shared = r->sharedMaterial();
    auto* animator = r->gameObject()->GetComponent<engine::Animator>();
    if (!shared || !animator || !shared->HasProperty("_HitTime")) return;
    r->material()->SetInt("_HitBoolean", 0);
    animator->SetEnabled(false);
  });
}

// Starts fetching the bullet record of a spent entity whose lines are in: its component first,
// then (once that is in) the record, which the release reads and resets whole.
void PrefetchBullet(GameEntity* entity, bool record) {
  if (!entity->hasBulletEntityData()) return;
  const BulletEntityData& c = entity->bulletEntityData();
  if (!record) {
    __builtin_prefetch(&c);
    return;
  }
  if (!c.bullet) return;
  const char* at = reinterpret_cast<const char*>(c.bullet);
  // One request per 64 bytes, so a record of 200 bytes takes four. The second argument announces a
  // write, since the release resets the record.
  for (size_t line = 0; line < sizeof(BulletData); line += 64) __builtin_prefetch(at + line, 1);
}

// Starts fetching the asset path of a spent bullet whose record is in: its pool is found by it.
void PrefetchPath(GameEntity* entity) {
  if (!entity->hasBulletEntityData()) return;
  if (const BulletData* b = entity->bulletEntityData().bullet) __builtin_prefetch(b->m_assetPath.data());
}

// Lists without room are not worth keeping (and those given back already have none).
void GiveBackShotLists(EnemyData& enemy) {
  for (std::vector<float>* list : {&enemy.m_firstTime, &enemy.m_firstShot, &enemy.m_lastShot, &enemy.m_potMove,
                                   &enemy.m_potRot})
    if (list->capacity() != 0) Recycle(*list);
  if (enemy.m_potLogicIdx.capacity() != 0) Recycle(enemy.m_potLogicIdx);
}

}  // namespace

// The group keeps the address of a member, so this system must stay where it is in memory while it
// is registered. The destructor unregisters it.
CleanUpSystem::CleanUpSystem(Contexts& contexts) : contexts_(contexts) {
  shotListsBack_.flagged = &contexts_.game.GetGroup(GameMatcher::IsDelete());
  shotListsBack_.flagged->AddObserver(&shotListsBack_);
}

CleanUpSystem::~CleanUpSystem() {
  if (shotListsBack_.flagged) shotListsBack_.flagged->RemoveObserver(&shotListsBack_);
}

void CleanUpSystem::ShotListsBack::OnEntityAdded(engine::ecs::GroupBase&, engine::ecs::Entity& entity, int,
                                                 engine::ecs::IComponent*) {
  auto& e = static_cast<GameEntity&>(entity);
  // A flagged enemy can linger through its delay or its live bullets; its lists are free for
  // others during that time.
  if (e.hasEnemyEntityData() && e.enemyEntityData().enemy) GiveBackShotLists(*e.enemyEntityData().enemy);
}

// Forgetting the group keeps the destructor from calling into one that no longer exists.
void CleanUpSystem::ShotListsBack::OnGroupDestroyed(engine::ecs::GroupBase&) { flagged = nullptr; }

void CleanUpSystem::Initialize() {
  _groupDelete = &contexts_.game.GetGroup(GameMatcher::IsDelete());
  enemies_ = &contexts_.game.GetGroup(
      GameMatcher::AllOf({GameComponentsLookup::FlightEntityData, GameComponentsLookup::EnemyEntityData}));
  // Room for a busy frame's spent entities and the enemies of a wave.
  Deletes.reserve(1024);
  enemyBuffer_.reserve(256);
}

void CleanUpSystem::Cleanup() {
  // Makes an explicit Initialize optional: the groups are fetched on first use.
  if (!_groupDelete) Initialize();
  SpawnFollowUps();
  const std::vector<GameEntity*>& list = _groupDelete->GetEntities(Deletes);
  // Spent bullets lie apart in memory: what destroying one reads is fetched a few ahead.
  constexpr size_t kEntity = 12, kPlaces = 6, kEntries = 3, kPath = 1;
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    // Each stage reads what the one before it fetched, so the distances must shrink in this order.
    // Entry 12 is started at i = 0, goes on at i = 6 and i = 9, has its path fetched at i = 11 and
    // is deleted at i = 12. These are only hints; the result does not depend on them.
    if (i + kEntity < n) contexts_.game.PrefetchDestroy(*list[i + kEntity], 0);
    if (i + kPlaces < n) {
      contexts_.game.PrefetchDestroy(*list[i + kPlaces], 1);
      PrefetchBullet(list[i + kPlaces], false);
    }
    if (i + kEntries < n) {
      contexts_.game.PrefetchDestroy(*list[i + kEntries], 2);
      PrefetchBullet(list[i + kEntries], true);
    }
    if (i + kPath < n) PrefetchPath(list[i + kPath]);
    // An entry may have been destroyed since the list was taken; skipping it prevents a second
    // destroy.
    if (list[i]->isEnabled()) Delete(list[i]);
  }
  Deletes.clear();
  // Suppressing the destroy effects lasts for one pass and has to be requested again for the next.
  GameEntityHelper::Instance().GetGameData()->noCreateEffect = false;
}

void CleanUpSystem::SpawnFollowUps() {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  for (GameEntity* entity : enemies_->GetEntities(enemyBuffer_)) {
    EnemyData& enemy = *entity->enemyEntityData().enemy;
    if (!enemy.m_lifeChange) continue;
    const FlightData& flight = *entity->flightEntityData().flight;
    if (const FlightConfig* cfg = Manager_Config_Flight::Instance().GetFlight(flight.m_configId)) {
      const engine::Vector3 at = flight.m_position;
      for (const FlightNext& next : cfg->nexts) {
        // A follow-up inherits the type, index, wave, mirroring and angle of its predecessor and
        // starts at its position. The batch count rises after each attempt, so one that yields
        // nothing still uses up its number.
        GameEntity* made = WaveServices::InitEnemy(next.nextFlight, enemy.m_enemyType, enemy.m_idx, {at.x, at.y},
                                                   data->batchCount, enemy.m_waveIdx, enemy.m_wave, enemy.m_mirrorX,
                                                   enemy.m_mirrorY, enemy.m_angle, nullptr);
        if (made && next.isRe) made->ReplaceTransformLerpPos(0, next.reTime, at, next.rePos, false);
        ++data->batchCount;
      }
    }
    // Cleared so that one life change spawns its follow-ups once, even if the enemy lives on.
    enemy.m_lifeChange = false;
  }
  enemyBuffer_.clear();
}

// Returns true once the entity is destroyed, false when it has to wait. The first refusals come
// before any view is released; the one for live bullets comes after, which is why each view
// pointer is cleared as it is taken.
bool CleanUpSystem::Delete(GameEntity* entity) {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  FlightData* flight = entity->hasFlightEntityData() ? entity->flightEntityData().flight : nullptr;
  BulletData* bullet = entity->hasBulletEntityData() ? entity->bulletEntityData().bullet : nullptr;
  EnemyData* enemy = entity->hasEnemyEntityData() ? entity->enemyEntityData().enemy : nullptr;

  if (bullet && !bullet->m_specialShape.empty() && WaveServices::HandleSpecialBullet(bullet)) return false;
  if (bullet && bullet->m_parentBullet) return false;
  if (enemy) {
    // The wait adds up over passes: with a delay of 0.05 and frames of 0.02, the third pass gets
    // through at 0.06. The sum is not reset, so a later retry does not wait again.
    enemy->m_now += engine::Time::deltaTime();
    if (enemy->m_now < enemy->m_delay) return false;
  }
  if (bullet && !data->noCreateEffect && !entity->isTransformChildren() && !bullet->m_isBulletEffect)
    WaveServices::CreateDestroyEffect(bullet);

  // The views are let go in place (nothing observes them). The path is read where it lies: the
  // records and the entity it names outlive the release.
  std::string_view path;
  // Where several sources hold a view, the last one wins: the bullet's over the flight's, the
  // flight's over the component's. Path and view are always taken together, so the model returns
  // under its own path.
  engine::Transform* view = nullptr;
  if (entity->hasTransformView()) {
    path = entity->transformView().assetPath;
    view = entity->transformView().viewObj;
    entity->transformView().viewObj = nullptr;
  }
  if (flight && flight->m_transform) {
    path = flight->m_assetPath;
    view = flight->m_transform;
    flight->m_transform = nullptr;
  }
  if (bullet && bullet->m_transform) {
    path = bullet->m_assetPath;
    view = bullet->m_transform;
    bullet->m_transform = nullptr;
  }
  if (bullet && bullet->m_pose >= 0) {
    BulletPoses::Instance().Release(bullet->m_pose);
    // A negative value means no pose is held, so the pose cannot be released twice.
    bullet->m_pose = -1;
  }

  if (view) {
    engine::GameObject* obj = view->gameObject();
    obj->SetActive(true);
    if (flight) {
      if (enemy) {
        const FlightConfig* cfg = Manager_Config_Flight::Instance().GetFlight(flight->m_configId);
        // Kills are counted under the unique id, so configurations that share one add up together;
        // without a configuration the config id serves. This sits inside the view branch, so an
        // enemy that waits for its bullets is counted on the first pass only.
        const int id = cfg ? cfg->uniqueId : flight->m_configId;
        switch (enemy->m_enemyType) {
          case EnemyType::Trash:
          case EnemyType::Boss:
          case EnemyType::AwardFlight: data->battlesDestroy[id] += 1; break;
          case EnemyType::Elite: data->elitesDestroy[id] += 1; break;
          default: break;
        }
        WaveServices::DelStopTag(flight, enemy);
      }
      ClearHitFlash(obj);
    }
    if (bullet) {
      // The model goes back with the transform it had originally, so its next user does not
      // inherit this bullet's pose.
      view->SetLocalPosition(bullet->m_originalPos);
      view->SetLocalEulerAngles(bullet->m_originalRot);
      view->SetLocalScale(bullet->m_originalScale);
    }
    // A child's view is not released to the model pool: a body part changes its sprite and stays
    // visible, other children are hidden.
    if (entity->isTransformChildren()) {
      if (enemy && enemy->m_enemyType == EnemyType::BodyPart) {
        if (auto* part = obj->GetComponent<Controller_BodyPart>()) part->ChangeSprite(true);
      } else {
        obj->SetActive(false);
      }
    } else {
      ObjectsManager::Instance().ReleaseModel(path, view);
    }
  }

  if (enemy) {
    // Lists it took after it was flagged go back here, before it waits for its bullets.
    GiveBackShotLists(*enemy);
    // The enemy's view is gone by now, but its records and entity stay until no live bullet
    // belongs to this flight index.
    if (flight && WaveServices::HasLiveEnemyBullet(flight->m_index)) return false;
    if (!enemy->m_bodySort.empty()) Recycle(enemy->m_bodySort);
  }
  if (entity->hasSupportFlightCreator()) {
    ::SupportFlightCreator& s = entity->supportFlightCreator();
    Recycle(s.oneLineCounts);
    Recycle(s.record);
    Recycle(s.oneLineTimes);
    Recycle(s.batchRecord);
  }
  if (entity->hasAttackPlayerEnemy()) Recycle(entity->attackPlayerEnemy().gameEntities);
  if (entity->hasPlayerAttackEnemy()) Recycle(entity->playerAttackEnemy().gameEntities);
  if (entity->hasUnique()) WaveServices::RecycleSkillEffects(entity);
  if (flight) {
    if (!flight->m_oneBullet.empty()) Recycle(flight->m_oneBullet);
    // The records go back before the entity is destroyed, so its components point at released
    // records until then. Code added between here and Destroy must not read them.
    FlightEntityHelper::Instance().ReleaseFlight(flight);
  }
  if (bullet) BulletEntityHelper::Instance().ReleaseBullet(bullet);
  if (enemy) EnemyEntityHelper::Instance().ReleaseEnemy(enemy);
  entity->Destroy();
  return true;
}
