#include "battle/combat/collision_dispatch.h"

#include <algorithm>
#include <numeric>

#include "battle/combat/bullet_pose.h"
#include "battle/combat/bullet_store.h"
#include "battle/combat/collision_rules.h"
#include "battle/combat/combat_hooks.h"
#include "battle/combat/feedback_perform.h"
#include "battle/combat/flight_hooks.h"
#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_skill.h"
#include "battle/world/bullet_data.h"
#include "battle/world/enemy_data.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/bullet_config.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_bullet.h"
#include "data/config/manager_config_prop.h"
#include "data/save/save_data.h"
#include "engine/core/jobs.h"
#include "engine/core/time.h"
#include "engine/gfx/animator.h"
#include "framework/audio/manager_setting.h"
#include "framework/core/utility.h"

namespace {

constexpr int kEmpty = -0x7fffffff;

// The first `count` characters of UTF-8 text.
std::string FirstCharacters(const std::string& text, int count) {
  size_t i = 0;
  for (int n = 0; n < count && i < text.size(); ++n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return text.substr(0, i);
}

// Starts loading what the gathering of bullet i + k will read: entries of the walk's column
// and records without one further ahead (the lines of the fields read, a slot's pose among
// them), views nearest.
void PrefetchAhead(const std::vector<ManagerBullets::LiveBullet>& live, size_t i) {
  constexpr size_t kAhead = 12, kView = 6;
  const size_t n = live.size();
  if (i + kAhead < n) {
    const ManagerBullets::LiveBullet& ahead = live[i + kAhead];
    if (ahead.contact) {
      const char* entry = reinterpret_cast<const char*>(ahead.contact);
      __builtin_prefetch(entry);
      __builtin_prefetch(entry + sizeof(BulletContact) - 1);
    } else if (const BulletData* b = ahead.record) {
      __builtin_prefetch(&b->m_configId);
      __builtin_prefetch(&b->m_poseData);
    }
  }
  if (i + kView < n && !live[i + kView].contact && live[i + kView].record) {
    const BulletData* b = live[i + kView].record;
    if (b->m_pose < 0) {
      if (const engine::Transform* view = b->m_transform) __builtin_prefetch(view);
    }
  }
}

// Starts loading what the pass over the effects will read of effect i + k: each effect's
// entity, then its record component, then the record, each once the step before has arrived.
// An effect's own work is a few instructions, so the steps lie far ahead.
void PrefetchEffects(const std::vector<GameEntity*>& effects, size_t i) {
  constexpr size_t kEntity = 32, kComponent = 20, kRecord = 10;
  const size_t n = effects.size();
  if (i + kEntity < n) __builtin_prefetch(effects[i + kEntity]);
  if (i + kComponent < n && effects[i + kComponent]->hasBulletEntityData())
    __builtin_prefetch(&effects[i + kComponent]->bulletEntityData());
  if (i + kRecord < n && effects[i + kRecord]->hasBulletEntityData()) {
    const BulletData* e = effects[i + kRecord]->bulletEntityData().bullet;
    __builtin_prefetch(&e->m_flyTimes);
    __builtin_prefetch(&e->m_damageRatio);
  }
}

// Starts loading what applying hit j + k will read of its bullet: the entity, then its record
// component, then the record's leading line and the line of its damage values, each once the
// step before has arrived. A hit's rules take long enough for one step a hit.
void PrefetchHits(const std::vector<CollisionHit>& hits, const std::vector<GameEntity*>& mine,
                  const std::vector<GameEntity*>& theirs, size_t j) {
  constexpr size_t kEntity = 3, kComponent = 2, kRecord = 1;
  const size_t n = hits.size();
  auto bullet = [&](size_t at) { return (hits[at].enemySide ? theirs : mine)[static_cast<size_t>(hits[at].bullet)]; };
  if (j + kEntity < n) __builtin_prefetch(bullet(j + kEntity));
  if (j + kComponent < n && bullet(j + kComponent)->hasBulletEntityData())
    __builtin_prefetch(&bullet(j + kComponent)->bulletEntityData());
  if (j + kRecord < n && bullet(j + kRecord)->hasBulletEntityData()) {
    const BulletData* b = bullet(j + kRecord)->bulletEntityData().bullet;
    __builtin_prefetch(&b->m_configId);
    __builtin_prefetch(&b->m_baseDamage);
  }
}

bool HasBox(const FlightData& f) { return f.m_width > 0 || f.m_height > 0; }

bool InNoHitTime(const FlightData& f) {
  return f.m_noCheckReal != 0 && !Utility::Math::CompareFloat(f.m_noCheck, f.m_noCheckReal);
}

}  // namespace

void CheckDamageSystem::IdSet::Reset(size_t expected) {
  size_t capacity = 64;
  while (capacity < expected * 2) capacity <<= 1;
  if (slots_.size() < capacity) slots_.resize(capacity);
  std::fill(slots_.begin(), slots_.end(), kEmpty);
  mask_ = slots_.size() - 1;
}

bool CheckDamageSystem::IdSet::Contains(int id) const {
  for (size_t i = static_cast<size_t>(static_cast<unsigned>(id) * 2654435761u) & mask_;; i = (i + 1) & mask_) {
    if (slots_[i] == id) return true;
    if (slots_[i] == kEmpty) return false;
  }
}

void CheckDamageSystem::IdSet::Insert(int id) {
  for (size_t i = static_cast<size_t>(static_cast<unsigned>(id) * 2654435761u) & mask_;; i = (i + 1) & mask_) {
    if (slots_[i] == id) return;
    if (slots_[i] == kEmpty) {
      slots_[i] = id;
      return;
    }
  }
}

CheckDamageSystem::CheckDamageSystem() {
  const engine::Vector3 offsets[] = {{0, 1.25f, 0}, {-1.5f, 0.5f, 0}, {1.5f, 0.5f, 0}, {-3, 0.5f, 0}, {3, 0.5f, 0}};
  for (size_t i = 0; i < weaponModel.size(); ++i) weaponModel[i].offset = offsets[i];
  openAnim = engine::Animator::StringToHash("open");
  // Room for a busy battle, so that its frames allocate nothing.
  constexpr size_t kEnemies = 256, kBullets = 4096;
  pairs_.Reserve(kEnemies, kBullets);
  frame_.Reserve(kEnemies, kBullets);
  for (auto* v : {&sorted_, &enemies_, &props_}) v->reserve(kEnemies);
  for (auto* v : {&mine_, &theirs_, &effects_}) v->reserve(kBullets);
  distance_.reserve(kEnemies);
  order_.reserve(kEnemies);
  hits_.reserve(kBullets);
  grazes_.reserve(kBullets);
  parentZ_.reserve(8);
  records_.reserve(kBullets);
  theirRecords_.reserve(kBullets);
}

const BulletConfig& CheckDamageSystem::ConfigOf(const BulletData& b) {
  return *Manager_Config_Bullet::Instance().GetBullet(b.m_configId);
}

void CheckDamageSystem::SortEnemies(GameEntity* player) {
  const engine::Vector3 at = player->flightEntityData().flight->m_position;
  std::vector<GameEntity*>& all = ManagerFlights::Instance().GetAllEnemies();
  const size_t n = all.size();
  distance_.resize(n);
  order_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const engine::Vector3 d = all[i]->flightEntityData().flight->m_position - at;
    distance_[i] = d.x * d.x + d.y * d.y + d.z * d.z;
  }
  std::iota(order_.begin(), order_.end(), 0);
  // Nearest first, ties in list order (a stable order without stable_sort's buffer).
  std::sort(order_.begin(), order_.end(), [this](int a, int b) {
    const float da = distance_[static_cast<size_t>(a)], db = distance_[static_cast<size_t>(b)];
    return da < db || (!(db < da) && a < b);
  });
  sorted_.clear();
  for (int i : order_) sorted_.push_back(all[static_cast<size_t>(i)]);
}

void CheckDamageSystem::Effects(GameEntity* player, GameStateType state) {
  ColliderHitRules& rules = ColliderHitRules::Instance();
  FlightData& p = *player->flightEntityData().flight;
  const float dt = engine::Time::deltaTime();
  const bool acting = state != GameStateType::GameReady && state < GameStateType::GameSettle;
  // Kept apart from the store (taken by a swap, see BuildFrame): a death in the loop may clear
  // bullets, which refills the store's lists.
  effects_.swap(ManagerBullets::Instance().GetAllEffects());
  for (size_t i = 0; i < effects_.size(); ++i) {
    PrefetchEffects(effects_, i);
    GameEntity* effect = effects_[i];
    if (effect->isIsDelete() || !effect->hasBulletEntityData()) continue;
    BulletData& e = *effect->bulletEntityData().bullet;
    e.m_flyTimes -= dt;
    if (e.m_flyTimes <= 0) effect->isIsDelete(true);
    if (!acting || e.m_damageRatio == 0) continue;
    if (!e.m_myselfBullet) {
      rules.EffectCheck(effect, player, p, e);
      continue;
    }
    for (GameEntity* enemy : sorted_) {
      if (enemy->isIsDelete()) continue;
      FlightData& f = *enemy->flightEntityData().flight;
      if (!HasBox(f) || !ManagerFlights::Instance().CheckFlightCanCollider(*enemy->enemyEntityData().enemy)) continue;
      rules.EffectCheck(effect, enemy, f, e);
    }
  }
}

void CheckDamageSystem::BuildFrame(GameEntity* player) {
  frame_.enemies.clear();
  enemies_.clear();
  ManagerFlights& flights = ManagerFlights::Instance();
  for (GameEntity* enemy : sorted_) {
    if (enemy->isIsDelete()) continue;
    const FlightData& f = *enemy->flightEntityData().flight;
    if (!HasBox(f) || !flights.CheckFlightCanCollider(*enemy->enemyEntityData().enemy)) continue;
    enemies_.push_back(enemy);
    frame_.enemies.push_back(ColliderHitRules::FlightBox(enemy, f));
  }
  frame_.player = ColliderHitRules::FlightBox(player, *player->flightEntityData().flight);
  // Each bullet's entry (box, corners, bounds, flags) is set in one job over both sides, at
  // its index in the store's list; records are only read there, and the flagged ones (left out
  // as the records were collected) take no part.
  ManagerBullets& store = ManagerBullets::Instance();
  // Kept apart from the store: a death in the hits may clear bullets, which refills the store's
  // lists. Each query refills its list before use, so the lists are taken by a swap, not copied.
  mine_.swap(store.GetAllMyselfBullets());
  theirs_.swap(store.GetAllEnemyBullets());
  const size_t mineCount = mine_.size(), theirCount = theirs_.size();
  const std::vector<ManagerBullets::LiveBullet>& mineRecords = store.LiveMyselfBullets(records_);
  const std::vector<ManagerBullets::LiveBullet>& theirRecords = store.LiveEnemyBullets(theirRecords_);
  store.CloseContacts();
  frame_.mine.Resize(mineCount);
  frame_.theirs.Resize(theirCount);
  // A slot's world z angle is its own plus its parents' local ones, added in turn; the parents
  // are the same for every slot and do not change in the job.
  parentZ_.clear();
  for (const engine::Transform* p = BulletPoses::Instance().parent(); p; p = p->parent())
    parentZ_.push_back(p->localEulerAngles().z);
  static_assert(engine::kDeg2Rad == 0.017453292f, "a slot's sine and cosine are taken of the angle the boxes turn by");
  // With parents that do not turn, a slot's world z is its own (when not zero: adding a zero
  // keeps it bit for bit), and the slot's sine and cosine of it are those of the box.
  const bool unturned = std::all_of(parentZ_.begin(), parentZ_.end(), [](float z) { return z == 0; });
  // A slot's own z angle, or that of a view under the slots' parent, with the parents' added.
  auto withParents = [&](float z) {
    for (float parent : parentZ_) z = z + parent;
    return z;
  };
  auto worldZ = [&](const BulletData& b) {
    if (b.m_pose < 0) return BulletView::Has(b) ? BulletView::Euler(b).z : 0.0f;
    return withParents(b.m_poseData.euler.z);
  };
  const Manager_Config_Bullet& registry = Manager_Config_Bullet::Instance();
  // Sets entry i of a side from the bullet's entry of the walk's column, else from its record;
  // the slowed ones are noted in the run's list.
  auto fromContact = [&](CollisionBullets& bullets, const BulletContact& e, size_t i, bool enemySide,
                         std::vector<std::pair<bool, int>>& slowed) {
    if (e.bits & BulletContact::kCut) slowed.push_back({enemySide, static_cast<int>(i)});
    const float closeWidth = enemySide ? e.closeWidth : 0;
    const engine::Vector2 base{e.x, e.y};
    if (unturned && (e.bits & BulletContact::kSlot) && e.angle != 0) {
      bullets.Set(i, CollisionBox::Bullet(base, e.width, e.height, e.angle), e.sine, e.cosine, e.collide != 0,
                  e.multiple != 0, e.targetable != 0, true, closeWidth);
      return;
    }
    bullets.Set(i, CollisionBox::Bullet(base, e.width, e.height, withParents(e.angle)), e.collide != 0,
                e.multiple != 0, e.targetable != 0, true, closeWidth);
  };
  auto gather = [&](CollisionBullets& bullets, const ManagerBullets::LiveBullet& live, size_t i, bool enemySide,
                    std::vector<std::pair<bool, int>>& slowed) {
    if (live.contact) return fromContact(bullets, *live.contact, i, enemySide, slowed);
    const BulletData* b = live.record;
    const BulletConfig* c = b ? registry.GetBullet(b->m_configId) : nullptr;
    const bool ownPairs = b && (!b->m_listsInUse || b->m_specialShape.empty());
    if (!c || (!ownPairs && c->dontBulletDestroy)) {
      bullets.SetNone(i);
      return;
    }
    if (b->m_cutSpeed) slowed.push_back({enemySide, static_cast<int>(i)});
    const float closeWidth = enemySide ? b->m_CloseWidth : 0;
    if (unturned && b->m_pose >= 0) {
      const BulletPoses::Pose& pose = b->m_poseData;
      if (pose.euler.z != 0) {
        bullets.Set(i, CollisionBox::Bullet(b->m_position, b->m_width, b->m_height, pose.euler.z), pose.sinZ, pose.cosZ,
                    c->collideBullet, c->isAttackMultiple, !c->dontBulletDestroy, ownPairs, closeWidth);
        return;
      }
    }
    bullets.Set(i, CollisionBox::Bullet(b->m_position, b->m_width, b->m_height, worldZ(*b)), c->collideBullet,
                c->isAttackMultiple, !c->dontBulletDestroy, ownPairs, closeWidth);
  };
  // The broad phase looks up each bullet's targets as its entry is set, on the same thread; what
  // each run finds is joined in run order.
  const bool broad = pairForm == PairForm::BroadPhase;
  const int n = static_cast<int>(mineCount + theirCount);
  const int runs = engine::Jobs::Runs(n, gatherBatch);
  if (broad) pairs_.BeginBroadPhase(frame_, runs);
  slowed_.Reset(runs, static_cast<size_t>(n));
  engine::Jobs::parallel_runs(0, n, [&](int run, int lo, int hi) {
    std::vector<std::pair<bool, int>>& slowed = slowed_[run];
    // The run's part of each side in turn, the player's bullets first.
    // Targets are looked up a short stretch at a time, while its entries are still at hand.
    constexpr size_t kStretch = 32;
    auto side = [&](bool enemySide, const std::vector<ManagerBullets::LiveBullet>& records, size_t from, size_t to) {
      CollisionBullets& bullets = enemySide ? frame_.theirs : frame_.mine;
      for (size_t at = from; at < to; at += kStretch) {
        const size_t end = std::min(to, at + kStretch);
        for (size_t i = at; i < end; ++i) {
          PrefetchAhead(records, i);
          gather(bullets, records[i], i, enemySide, slowed);
        }
        if (broad) pairs_.NoteTargets(frame_, enemySide, static_cast<int>(at), static_cast<int>(end), run);
      }
    };
    const size_t from = static_cast<size_t>(lo), to = static_cast<size_t>(hi);
    if (from < mineCount) side(false, mineRecords, from, std::min(to, mineCount));
    if (to > mineCount) side(true, theirRecords, std::max(from, mineCount) - mineCount, to - mineCount);
  }, gatherBatch);
}

void CheckDamageSystem::ApplyHits(GameEntity* player) {
  ColliderHitRules& rules = ColliderHitRules::Instance();
  const ManagerFlights::HitsScope frameHits;
  for (size_t j = 0; j < hits_.size(); ++j) {
    PrefetchHits(hits_, mine_, theirs_, j);
    const CollisionHit& h = hits_[j];
    GameEntity* bullet = (h.enemySide ? theirs_ : mine_)[static_cast<size_t>(h.bullet)];
    BulletData& b = *bullet->bulletEntityData().bullet;
    const BulletConfig& config = ConfigOf(b);
    const int id = b.m_index;
    if (applied_.Contains(id) && !config.isAttackMultiple) continue;
    AppliedHit record{id, -1, -1};
    if (!h.bulletTarget) {
      GameEntity* flight = h.enemySide ? player : enemies_[static_cast<size_t>(h.target)];
      record.flight = flight->flightEntityData().flight->m_index;
      rules.BulletCheck(bullet, b, config, flight);
    } else {
      GameEntity* other = (h.enemySide ? mine_ : theirs_)[static_cast<size_t>(h.target)];
      BulletData& o = *other->bulletEntityData().bullet;
      record.other = o.m_index;
      rules.BulletCheck(b, config, other, bullet);
      if (b.m_configId / 2 == 5001 && !o.m_hasAddClearInfo) {
        if (CombatHooks::checkOneStandings) CombatHooks::checkOneStandings(StandingsType::ClearBullet, 1);
        o.m_hasAddClearInfo = true;
      }
    }
    applied_.Insert(id);
    if (trace) trace->push_back(record);
  }
}

void CheckDamageSystem::Grazes() {
  GameData* game = GameEntityHelper::Instance().GetGameData();
  const bool scored = FlightHooks::openCaDanPoint && FlightHooks::openCaDanPoint();
  if (!scored || game->mode != GameModeType::GameInfinite || game->state == GameStateType::GamePause) return;
  if (pairForm == PairForm::AllPairs) {
    pairs_.FindGrazesAllPairs(frame_, grazes_);
  } else {
    pairs_.FindGrazesBroadPhase(frame_, grazes_);
  }
  for (size_t i = 0; i < theirs_.size(); ++i) {
    if (!grazes_[i]) continue;
    BulletData& b = *theirs_[i]->bulletEntityData().bullet;
    const BulletConfig& c = ConfigOf(b);
    if (b.passCheckDelay > 0 || !c.hitDamage) continue;
    b.m_hasAddClosePoint = true;
    game->AddScore(1000, true);
    b.passCheckDelay = c.collideRate < 1 && c.collideRate != 0 ? c.collideRate : 1;
    ManagerSetting::Instance().PlayAudioSound(std::string(GameConstData::CA_DAN_AUDIO), 0, 0.3f);
  }
}

void CheckDamageSystem::RestoreSpeed() {
  slowed_.ForEach([this](const std::pair<bool, int>& slowed) {
    const auto [enemySide, i] = slowed;
    BulletData& b = *(enemySide ? theirs_ : mine_)[static_cast<size_t>(i)]->bulletEntityData().bullet;
    if (!b.m_cutSpeed || applied_.Contains(b.m_index)) return;
    if (!CollisionPairs::HasPair(frame_, enemySide, i)) return;
    const BulletConfig& c = ConfigOf(b);
    if (c.colliderStayTime != 0 && b.m_colliderIdleTime < c.colliderStayTime) return;
    b.m_cutSpeed = false;
    if (c.collideCutSpeedRatio > 0) b.m_velocity = b.m_velocity / c.collideCutSpeedRatio;
  });
}

void CheckDamageSystem::BodyContact(GameEntity* player) {
  FlightData& p = *player->flightEntityData().flight;
  if (InNoHitTime(p) || p.m_noChcekDamage) return;
  for (GameEntity* enemy : sorted_) {
    if (enemy->isIsDelete() || enemy->enemyEntityData().enemy->m_requireTime <= 0) continue;
    ColliderHitRules::Instance().HitDamageCheck(enemy, player, p);
  }
}

void CheckDamageSystem::SetModelPos(engine::Transform* model, engine::Vector3 playerPos) {
  if (!model) return;
  for (ModelSlot& slot : weaponModel) {
    engine::GameObject* held = slot.model.get();
    if (held && held->activeSelf()) continue;
    slot.model = engine::Ref<engine::GameObject>(model->gameObject());
    model->SetLocalPosition(playerPos + slot.offset);
    return;
  }
}

void CheckDamageSystem::WeaponBoxOpened(engine::Ref<engine::GameObject> box, const WeaponConfig* config, Weapon* weapon) {
  engine::GameObject* model = box.get();
  if (!model) return;
  if (auto* animator = model->GetComponent<engine::Animator>()) animator->Play(openAnim);
  if (CombatHooks::showCollectedWeapon) CombatHooks::showCollectedWeapon(model->transform(), config, weapon);
  if (GameEntity* player = ManagerFlights::Instance().GetMySelf()) {
    SetModelPos(model->transform(), player->flightEntityData().flight->m_position);
  }
}

void CheckDamageSystem::Pickups(GameEntity* player) {
  if (!CombatHooks::getAllProps) return;
  std::vector<GameEntity*>* all = CombatHooks::getAllProps();
  if (!all) return;
  props_ = *all;
  const FlightData& p = *player->flightEntityData().flight;
  ColliderHitRules& rules = ColliderHitRules::Instance();
  ManagerSetting& sound = ManagerSetting::Instance();
  static const std::string pickup(GameConstData::PROP_AUDIO);
  for (GameEntity* prop : props_) {
    if (prop->isIsDelete() || !prop->hasIsProp() || !rules.CheckCollider_(prop, p)) continue;
    switch (prop->isProp().pt) {
      case PropType::Equip: {
        prop->isIsDelete(true);
        engine::Ref<engine::GameObject> box;
        if (prop->hasTransformView() && prop->transformView().viewObj) {
          box = engine::Ref<engine::GameObject>(prop->transformView().viewObj->gameObject());
          prop->transformView().viewObj = nullptr;
        }
        if (prop->hasPropWeapon() && CombatHooks::collectOneWeaponInGame) {
          CombatHooks::collectOneWeaponInGame(prop->propWeapon().uniqueId, prop->propWeapon().fromBoss,
                                              [this, box](const WeaponConfig* config, Weapon* weapon) {
                                                WeaponBoxOpened(box, config, weapon);
                                              });
        }
        sound.PlayAudioSound(pickup, 0, 0.2f);
        break;
      }
      case PropType::Prop: {
        prop->isIsDelete(true);
        const PropConfig* config = prop->hasPropWeapon() ? Manager_Config_Prop::Instance().GetProp(prop->propWeapon().uniqueId) : nullptr;
        if (config) {
          for (const SkillStateBase* skill : config->skills) {
            if (skill) Manager_SkillCreator::Instance().CreateSkillEntity(skill->uniqueId, player, false, false, true, 0);
          }
          if (!config->tips.empty()) {
            std::string tips = config->tips;
            const GameData* game = GameEntityHelper::Instance().GetGameData();
            if (config->uniqueId == 5 && game->mode == GameModeType::GameNormal) tips = FirstCharacters(tips, 4);
            Manager_Perform::Instance().NumberJump(0, p.m_position, p.m_position, static_cast<int>(NumberKind::Text), false,
                                                   engine::Color(0, 0, 0, 0), tips);
          }
        }
        sound.PlayAudioSound(pickup, 0, 0.2f);
        break;
      }
      case PropType::YellowCrystal:
      case PropType::GreenCrystal:
      case PropType::PurpleCrystal:
      case PropType::DiamondCrystal: {
        const engine::Vector3 from = prop->hasTransformPos() ? prop->transformPos().v3Pos : engine::Vector3{};
        const engine::Vector3 to = CombatHooks::goldEndPos ? CombatHooks::goldEndPos() : from;
        prop->ReplaceTransformLerpPos(0, 0.5f, from, to, false);
        prop->isGoldEnd(true);
        break;
      }
      case PropType::MysteriousBox:
        prop->isIsDelete(true);
        if (SaveData::Instance().m_PlayerDataHelper.HasPlayerData()) SaveData::Instance().m_PlayerDataHelper.HasUnLockCrystalSys(true);
        sound.PlayAudioSound(pickup, 0, 0.2f);
        break;
      case PropType::NoLimitModeKey:
        prop->isIsDelete(true);
        if (SaveData::Instance().m_PlayerDataHelper.HasPlayerData()) {
          PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
          save.NoLimitModeKey(save.NoLimitModeKey() + 1);
          save.SaveData();
        }
        sound.PlayAudioSound(pickup, 0, 0.2f);
        break;
      default:
        break;
    }
  }
}

void CheckDamageSystem::Execute() {
  GameEntity* player = ManagerFlights::Instance().GetMySelf();
  if (!player || !player->hasFlightEntityData()) return;
  const GameStateType state = GameEntityHelper::Instance().GetGameData()->state;
  SortEnemies(player);
  Effects(player, state);
  if (state == GameStateType::GameEnd || state == GameStateType::GameWaitRevive) return;
  BuildFrame(player);
  if (pairForm == PairForm::AllPairs) {
    pairs_.FindAllPairs(frame_, hits_);
  } else {
    pairs_.FinishBroadPhase(frame_, hits_);
  }
  applied_.Reset(hits_.size());
  ApplyHits(player);
  Grazes();
  RestoreSpeed();
  ColliderHitRules::Instance().CheckSupport();
  ColliderHitRules::Instance().CheckFlightBody();
  BodyContact(player);
  Pickups(player);
}
