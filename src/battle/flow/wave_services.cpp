#include "battle/flow/wave_services.h"

#include <algorithm>
#include <limits>
#include <vector>


#include "battle/combat/bullet_bounds.h"
#include "battle/combat/bullet_creator.h"
#include "battle/combat/bullet_motion.h"
#include "battle/combat/bullet_pose.h"
#include "battle/combat/flight_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/skills/weapon.h"
#include "data/config/manager_config_weapon.h"
#include "battle/world/bullet_data.h"
#include "battle/world/controller_control.h"
#include "battle/world/generated/game_matcher.h"
#include "data/config/bullet_config.h"
#include "engine/core/int_table.h"
#include "messages/manager_ui_messages.h"

namespace WaveServices {

bool OpenCaDanPoint() { return GameManager::HasInstance() ? GameManager::Instance()->OpenCaDanPoint : true; }

void SetDefault() {
  if (GameManager::HasInstance()) GameManager::Instance()->SetDefault();
}

bool NoEnemyWork() { return Controller_Control::Instance().CheckGameState_(); }

float SkillFlat(SkillEffectType type, GameEntity* target) {
  if (!target) return 0;
  float flat = 0, ratio = 0;
  Manager_SkillEffect::Instance().GetSkillData(type, target, flat, ratio);
  return flat;
}

void ResetPlayerShotRecords() {
  ManagerFlights& flights = ManagerFlights::Instance();
  GameEntity* player = flights.GetMySelf();
  if (!player) return;
  auto restart = [&](int from, const Weapon* weapon, const std::vector<FlightShot>* noWeaponShots) {
    const WeaponConfig* cfg = weapon ? Manager_Config_Weapon::Instance().GetWeapon(weapon->weaponId) : nullptr;
    flights.ResetFlightShotRecord(cfg ? &cfg->shots : noWeaponShots, player, from, false);
    flights.AddFlightShotRecord(cfg, player, from, false);
  };
  if (Weapon* main = PlayerEquipment::MainWeapon()) {
    restart(1, main, nullptr);
  } else {
    const FlightConfig* cfg = flights.GetFlightCfg(player);
    restart(0, nullptr, cfg && !cfg->flightFlies.empty() ? &cfg->flightFlies.front().shots : nullptr);
  }
  restart(2, PlayerEquipment::SecondWeapon(), nullptr);
  restart(3, PlayerEquipment::Wingman(), nullptr);
  restart(4, PlayerEquipment::SecWingman(), nullptr);
}

int BatchIdx(int i, const std::vector<FlightShow>& shows) {
  const std::vector<FlightShow>* last[] = {&shows};
  return ManagerFlights::Instance().BatchIdx(i, last);
}

GameEntity* InitEnemy(int id, EnemyType enemyType, int index, engine::Vector2 initPos, int idx, int waveIdx,
                      int waveKey, bool mirrorX, bool mirrorY, float angle, engine::Transform* parent) {
  return ManagerFlights::Instance().InitEnemy(id, enemyType, index, initPos, idx, waveIdx, waveKey, mirrorX, mirrorY,
                                              angle, parent);
}
void CreateSupport(int creator, const std::vector<FlightShow>* shows, bool fromSelf) {
  ManagerFlights::Instance().CreateSupport(creator, shows, fromSelf);
}
GameEntity* GetFlight(int flightId) { return ManagerFlights::Instance().GetFlight(flightId); }
bool CheckWaitWaveDestroy(const std::vector<int>& waveIdx, const std::map<int, int>& valuePairs, int remain,
                          GameEntity* creator) {
  return ManagerFlights::Instance().CheckWaitWaveDestroy(waveIdx, valuePairs, remain, creator);
}
engine::Vector3 GetRandomPosInMap() { return ManagerFlights::Instance().GetRandomPosInMap(); }
engine::Vector3 GetRandomPosOutMap() { return ManagerFlights::Instance().GetRandomPosOutMap(); }
void LimitFlightPos(FlightData* flight) { ManagerFlights::Instance().LimitFlightPos(flight); }
void ResetFlightShotRecord(const std::vector<FlightShot>* shots, GameEntity* enemy) {
  ManagerFlights::Instance().ResetFlightShotRecord(shots, enemy, 0, true);
}
void DelStopTag(FlightData* flight, EnemyData* enemy) { ManagerFlights::Instance().DelStopTag(flight, enemy); }

// ---- bullets: the bullet store and collision are built elsewhere; the world answers what it can.

namespace {
// The enemies' bullets (made once: building a matcher allocates).
engine::ecs::Group<GameEntity>& EnemyBullets() {
  static const engine::ecs::Matcher matcher =
      GameMatcher::AllOf({GameComponentsLookup::BulletEntityData, GameComponentsLookup::BulletEnemy});
  return Contexts::sharedInstance().game.GetGroup(matcher);
}
}  // namespace

void GetEnemyBulletRot(int flightId, std::vector<engine::Vector3>& out) {
  out.clear();
  auto& group = EnemyBullets();
  for (GameEntity* e : group) {
    const BulletData* b = e->bulletEntityData().bullet;
    if (b && b->m_ownerId == flightId && !e->isIsDelete() && BulletView::Has(*b)) out.push_back(BulletView::LocalEuler(*b));
  }
}

namespace {

// How many of the enemies' bullets each flight owns, kept as the group changes: a bullet's
// owner is set right after it joins, so joiners are counted at the next question, and each
// counted member remembers where its owner's count lies for when it leaves (its record is reset
// by then). Members are followed by entity slot; an owner's count stays in place while it has
// bullets, so a leaving bullet finds it without a search.
class EnemyBulletOwners : public engine::ecs::GroupObserver {
 public:
  bool Has(int owner) {
    Attach();
    Fold();
    auto it = places_.find(owner);
    return it != places_.end() && owners_[static_cast<size_t>(it->second)].count > 0;
  }

  void OnEntityAdded(engine::ecs::GroupBase&, engine::ecs::Entity& e, int, engine::ecs::IComponent*) override {
    Member& m = MemberOf(e);
    m.pending = static_cast<int>(pending_.size());
    pending_.push_back(&e);
  }
  void OnEntityRemoved(engine::ecs::GroupBase&, engine::ecs::Entity& e, int, engine::ecs::IComponent*) override {
    Member& m = MemberOf(e);
    if (m.place >= 0) {
      Owner& o = owners_[static_cast<size_t>(m.place)];
      if (--o.count == 0) {
        places_.erase(o.id);
        free_.push_back(m.place);
      }
      m.place = -1;
    } else if (m.pending >= 0) {
      // Swap-removed from the joiners: they are as many as the live bullets at most.
      engine::ecs::Entity* last = pending_.back();
      pending_[static_cast<size_t>(m.pending)] = last;
      MemberOf(*last).pending = m.pending;
      pending_.pop_back();
      m.pending = -1;
    }
  }
  void OnGroupDestroyed(engine::ecs::GroupBase&) override { group_ = nullptr; }
  bool HearsUpdates() const override { return false; }

 private:
  struct Member {
    int place = -1;    // of its owner's count in owners_, while counted
    int pending = -1;  // place among the joiners
  };
  struct Owner {
    int id = 0;
    int count = 0;
  };

  Member& MemberOf(const engine::ecs::Entity& e) {
    const auto slot = static_cast<size_t>(e.slotId());
    if (slot >= members_.size()) [[unlikely]]
      return Grow(slot);
    return members_[slot];
  }
  [[gnu::noinline]] Member& Grow(size_t slot) {
    members_.resize(slot + 1);
    return members_[slot];
  }
  void Attach() {
    if (group_) return;
    group_ = &EnemyBullets();
    group_->AddObserver(this);
    places_.clear();
    places_.reserve(512);
    owners_.clear();
    owners_.reserve(512);
    free_.clear();
    free_.reserve(512);
    members_.assign(16384, Member{});
    pending_.clear();
    pending_.reserve(16384);
    for (GameEntity* e : *group_) OnEntityAdded(*group_, *e, 0, nullptr);
  }
  // The place of the owner's count, made when it has none.
  int PlaceOf(int owner) {
    auto it = places_.find(owner);
    if (it != places_.end()) return it->second;
    int place;
    if (!free_.empty()) {
      place = free_.back();
      free_.pop_back();
    } else {
      place = static_cast<int>(owners_.size());
      owners_.emplace_back();
    }
    owners_[static_cast<size_t>(place)] = Owner{owner, 0};
    places_.emplace(owner, place);
    return place;
  }
  void Fold() {
    // A volley's bullets join one after another: the last owner's place is kept. An owner id
    // lies two loads behind its entity, so entities, components and records are fetched a few
    // joiners ahead.
    int lastOwner = 0;
    int lastPlace = -1;
    const size_t n = pending_.size();
    for (size_t i = 0; i < n; ++i) {
      if (i + 8 < n) __builtin_prefetch(pending_[i + 8]);
      if (i + 4 < n) __builtin_prefetch(&static_cast<GameEntity*>(pending_[i + 4])->bulletEntityData());
      if (i + 2 < n)
        if (const BulletData* ahead = static_cast<GameEntity*>(pending_[i + 2])->bulletEntityData().bullet)
          __builtin_prefetch(&ahead->m_ownerId);
      engine::ecs::Entity* e = pending_[i];
      const BulletData* b = static_cast<GameEntity*>(e)->bulletEntityData().bullet;
      const int owner = b ? b->m_ownerId : kNoOwner;
      if (lastPlace < 0 || owner != lastOwner) {
        lastOwner = owner;
        lastPlace = PlaceOf(owner);
      }
      ++owners_[static_cast<size_t>(lastPlace)].count;
      MemberOf(*e) = {lastPlace, -1};
    }
    pending_.clear();
  }

  static constexpr int kNoOwner = std::numeric_limits<int>::min();
  engine::ecs::Group<GameEntity>* group_ = nullptr;
  engine::IntTable<int> places_;  // owner -> place in owners_, while it has counted bullets
  std::vector<Owner> owners_;
  std::vector<int> free_;         // places in owners_ without an owner
  std::vector<Member> members_;  // by entity slot
  std::vector<engine::ecs::Entity*> pending_;  // joined since the last question
};

}  // namespace

bool HasLiveEnemyBullet(int flightId) {
  static EnemyBulletOwners owners;
  return owners.Has(flightId);
}

bool HandleSpecialBullet(BulletData* bullet) {
  return bullet && Manager_ColliderCheck::Instance().HandleSpecialBullet(*bullet);
}

void CreateDestroyEffect(BulletData* bullet) {
  if (!bullet) return;
  const BulletConfig* config = BulletConfigOf(*bullet);
  if (config && config->destroyEffect)
    Manager_BulletCreator::Instance().CreateEffect(*config->destroyEffect, bullet->m_position, *bullet);
}

void RecycleSkillEffects(GameEntity* skill) { Manager_SkillEffect::Instance().RecycleSkillEffctNeedData(skill); }

void SendMessage_BossShow(bool show) { ManagerUIMessages::Instance().SendMessage_BossShow(show); }
void SendMessage_WarningBoss(int boss) { ManagerUIMessages::Instance().SendMessage_WarningBoss(boss); }

}  // namespace WaveServices
