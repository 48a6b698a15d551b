#include "battle/combat/bullet_store.h"

#include "battle/combat/bullet_creator.h"
#include "battle/combat/bullet_hooks.h"
#include "battle/combat/bullet_pose.h"
#include "battle/combat/flight_hooks.h"
#include "battle/world/bullet_data.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "battle/world/generated/game_matcher.h"
#include "data/config/game_const_data.h"
#include "framework/assets/objects_manager.h"
#include "engine/core/time.h"
#include "framework/core/collection_pools.h"

namespace {

std::vector<GameEntity*>& Refill(engine::ecs::Group<GameEntity>* group, std::vector<GameEntity*>& list) {
  return group->GetEntities(list);
}

// The record a bullet's record component points to (the component is set once, when added).
void* RecordOf(engine::ecs::IComponent* component) { return static_cast<BulletEntityData*>(component)->bullet; }

bool CreatorGone(GameEntity* creator) { return !creator || creator->isIsDelete() || !creator->isEnabled(); }

// The flight code clears bullets through its hooks; the store fills them when the program
// starts (the hooks are constant-initialised, so this runs after they exist).
const bool kFlightHooksFilled = [] {
  FlightHooks::clearBullet = [](GameEntity* flight, std::int64_t configId, const std::string& modelPath) {
    return flight->hasFlightIndex() &&
           ManagerBullets::Instance().ClearBullet(flight->flightIndex().index, configId, modelPath);
  };
  FlightHooks::clearAllBullet = [](bool playEffect, bool clearShot) {
    ManagerBullets::Instance().ClearAllBullet(playEffect, clearShot);
  };
  return true;
}();

}  // namespace

void ManagerBullets::OnSingletonInit() {
  _contexts = &Contexts::sharedInstance();
  GameContext& game = _contexts->game;
  _groupBullet = &game.GetGroup(GameMatcher::AllOf({GameMatcher::BulletEntityData()}).NoneOf({GameMatcher::BulletEffect()}));
  _groupBullet->KeepColumn(GameComponentsLookup::BulletEntityData, RecordOf);
  _groupBulletMyself = &game.GetGroup(GameMatcher::AllOf({GameMatcher::BulletMyself()}).NoneOf({GameMatcher::BulletEffect()}));
  _groupBulletEnemy = &game.GetGroup(GameMatcher::AllOf({GameMatcher::BulletEnemy()}).NoneOf({GameMatcher::BulletEffect()}));
  _groupEffect = &game.GetGroup(GameMatcher::AllOf({GameMatcher::BulletEffect()}));
  _groupEnemy = &game.GetGroup(GameMatcher::AllOf({GameMatcher::EnemyEntityData()}));
  _groupDelete = &game.GetGroup(GameMatcher::IsDelete());
  constexpr size_t kReserve = 16384;
  Bullets.reserve(kReserve);
  BulletsMyself.reserve(kReserve);
  BulletsEnemy.reserve(kReserve);
  Effects.reserve(1024);
  scratch_.reserve(kReserve);
  contacts_.reserve(kReserve);
  contactSlots_.reserve(kReserve);
}

GameEntity* ManagerBullets::GetBullet(int index) {
  auto set = ContextsExtensions::GetEntitiesWithBulletIndex(_contexts->game, index);
  if (set.size() != 1) return nullptr;
  return *set.begin();
}

std::vector<GameEntity*>& ManagerBullets::GetAllBullets() { return Refill(_groupBullet, Bullets); }
ManagerBullets::InPlace ManagerBullets::BulletsInPlace() const {
  return {_groupBullet->entities(), _groupBullet->Column<BulletData>(GameComponentsLookup::BulletEntityData, RecordOf),
          _groupBullet->slotsBase().data()};
}
std::vector<GameEntity*>& ManagerBullets::GetAllMyselfBullets() { return Refill(_groupBulletMyself, BulletsMyself); }
std::vector<GameEntity*>& ManagerBullets::GetAllEnemyBullets() { return Refill(_groupBulletEnemy, BulletsEnemy); }
std::vector<GameEntity*>& ManagerBullets::GetAllEffects() { return Refill(_groupEffect, Effects); }

std::vector<ManagerBullets::LiveBullet>& ManagerBullets::LiveMyselfBullets(std::vector<LiveBullet>& out) {
  return LiveBullets(*_groupBulletMyself, out);
}
std::vector<ManagerBullets::LiveBullet>& ManagerBullets::LiveEnemyBullets(std::vector<LiveBullet>& out) {
  return LiveBullets(*_groupBulletEnemy, out);
}

std::vector<ManagerBullets::LiveBullet>& ManagerBullets::LiveBullets(const engine::ecs::Group<GameEntity>& side,
                                                                    std::vector<LiveBullet>& out) {
  // A side's member has a record when it is in the group of bullets with one (both leave the
  // effects out); that group keeps the records in its member order.
  const auto records = _groupBullet->Column<BulletData>(GameComponentsLookup::BulletEntityData, RecordOf);
  // An entry is the member's while the member keeps the place the walk found it at, which the
  // slot id written with it tells; the column holds entries of this frame's walk only.
  const bool open = contactsOpen_ && contactsFrame_ == engine::Time::frameCount();
  const BulletContact* const contacts = contacts_.data();
  const int* const writtenFor = contactSlots_.data();
  const size_t written = open ? contactSlots_.size() : 0;
  const int* const slots = side.slotsBase().data();
  const size_t n = side.slotsBase().size();
  out.resize(n);
  // A side lists its members in an order of its own, so their places lie scattered: each
  // member's place is asked for kAheadPlace members ahead, what was written for it kAheadSlot
  // ahead. Its entry is read only by the caller.
  constexpr size_t kAheadPlace = 32, kAheadSlot = 16;
  for (size_t i = 0; i < n; ++i) {
    if (i + kAheadPlace < n) _groupBullet->PrefetchSlot(slots[i + kAheadPlace]);
    if (i + kAheadSlot < n) {
      const int ahead = _groupBullet->PlaceOfSlot(slots[i + kAheadSlot]);
      if (ahead >= 0 && static_cast<size_t>(ahead) < written) __builtin_prefetch(writtenFor + ahead);
    }
    LiveBullet& live = out[i];
    const int place = _groupBullet->PlaceOfSlot(slots[i]);
    if (place < 0) {
      live = {};
      continue;
    }
    const size_t at = static_cast<size_t>(place);
    if (at < written && writtenFor[at] == slots[i]) {
      live = {nullptr, &contacts[at]};
      continue;
    }
    live = {records[at], nullptr};
  }
  // The members flagged IsDelete are left out. They are few (those flagged since the last
  // clean-up), so each is found in the side by its slot id, instead of every member being
  // looked up among them.
  const engine::ecs::DenseList<int>& flagged = _groupDelete->slotsBase();
  for (size_t j = 0; j < flagged.size(); ++j) {
    const int member = side.PlaceOfSlot(flagged[j]);
    if (member >= 0) out[static_cast<size_t>(member)] = {};
  }
  return out;
}

ManagerBullets::ContactColumn ManagerBullets::OpenContacts(size_t n) {
  contacts_.resize(n);
  contactSlots_.resize(n);
  contactsOpen_ = true;
  contactsFrame_ = engine::Time::frameCount();
  return {contacts_.data(), contactSlots_.data()};
}

void ManagerBullets::DeleteBullet(GameEntity* bullet) {
  // The component that leads to the record lies apart: it is fetched while the flag is set.
  if (bullet->hasBulletEntityData()) __builtin_prefetch(&bullet->bulletEntityData());
  bullet->isIsDelete(true);
  if (bullet->hasBulletEntityData()) bullet->bulletEntityData().bullet->SetParentBullet(false);
}

template <typename OfSide>
void ManagerBullets::ClearShotLogics(OfSide ofSide) {
  for (GameEntity* logic : Manager_BulletCreator::Instance().GetAllShotLogic()) {
    if (logic->isIsDelete()) continue;
    GameEntity* creator = logic->hasShotCreatorEntity() ? logic->shotCreatorEntity().creator.get() : nullptr;
    if (CreatorGone(creator) || ofSide(creator)) logic->isIsDelete(true);
  }
}

void ManagerBullets::ClearMyBullet() {
  if (GameEntity* me = GameEntityHelper::Instance().MySelf(); me && me->hasFlightEntityData())
    me->flightEntityData().flight->m_oneBullet.clear();
  // Flagging changes no group of the side flags, so the live group can be walked directly.
  for (GameEntity* bullet : GetAllMyselfBullets()) DeleteBullet(bullet);
  ClearShotLogics([](GameEntity* creator) { return creator->isIsMyself() || creator->isBulletMyself(); });
}

void ManagerBullets::ClearEnemyBulletToGold(bool create, bool play, bool clearShot) {
  if (clearShot)
    ClearShotLogics([](GameEntity* creator) { return creator->hasEnemyEntityData() || creator->isBulletEnemy(); });
  for (GameEntity* enemy : _groupEnemy->GetEntities(scratch_))
    if (enemy->hasFlightEntityData()) enemy->flightEntityData().flight->m_oneBullet.clear();
  for (GameEntity* bullet : GetAllEnemyBullets()) {
    DeleteBullet(bullet);
    if (create && BulletHooks::createCrystal) {
      const engine::Vector3 at = bullet->bulletEntityData().bullet->m_position;
      BulletHooks::createCrystal(PropType::YellowCrystal, at, at);
    }
  }
  if (play) {
    const std::string_view key = create ? GameConstData::ASSET_CLEAR_BULLET_GOLD : GameConstData::ASSET_CLEAR_BULLET;
    if (engine::Transform* effect = ObjectsManager::Instance().GetModel(key)) effect->SetLocalPosition({0, 0, 0});
  }
}

void ManagerBullets::ClearAllBullet(bool playEffect, bool clearShot) {
  ClearMyBullet();
  ClearEnemyBulletToGold(false, playEffect, clearShot);
  if (!playEffect)
    for (GameEntity* effect : GetAllEffects()) DeleteBullet(effect);
}

bool ManagerBullets::ClearBullet(int owner, std::int64_t bulletId, std::string_view path) {
  bool any = false;
  for (GameEntity* bullet : GetAllBullets()) {
    const BulletData* data = bullet->bulletEntityData().bullet;
    if (data->m_ownerId != owner || data->m_configId != bulletId || data->m_assetPath == path) continue;
    DeleteBullet(bullet);
    any = true;
  }
  return any;
}

bool ManagerBullets::GetEnemyBulletRot(int enemy, std::vector<engine::Vector3>& rot) {
  rot = List_VectorHelper::Instance().GetVector3List();
  for (GameEntity* bullet : GetAllEnemyBullets()) {
    const BulletData* data = bullet->bulletEntityData().bullet;
    if (data->m_ownerId == enemy && BulletView::Has(*data)) rot.push_back(BulletView::LocalEuler(*data));
  }
  return !rot.empty();
}
