/*
 * Creates flights, keeps them findable and answers questions about who is alive and where.
 * Creation fills a pooled FlightData, takes a flight number from the run state and adds the
 * FlightIndex component, which is what GetFlight searches. Enemies also enter their group's member
 * list, and their body parts are created by the same method calling itself, linked downwards by
 * m_bodySort and upwards by m_root. The wave, targeting and collision queries walk the enemy group
 * or those links. OnSingletonInit has to run first, because the groups and the index are null
 * until then.
 */
#include <algorithm>
#include <array>
#include <charconv>

#include "battle/combat/equipment_suits.h"
#include "battle/combat/flight_hooks.h"
#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_skill.h"
#include "battle/skills/manager_skill_condition.h"
#include "battle/skills/skill_hooks.h"
#include "battle/world/enemy_data.h"
#include "battle/world/entity_record_pools.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "battle/world/generated/game_matcher.h"
#include "data/config/manager_config_battle.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_skill.h"
#include "data/config/manager_config_weapon.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/gfx/animator.h"
#include "framework/assets/assets_manager.h"
#include "framework/assets/objects_manager.h"
#include "framework/core/collection_pools.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"

namespace {

constexpr size_t kListRoom = 256;  // enemies a frame's lists hold without growing

// The run state has to exist before a caller gets here, since the pointer is dereferenced
// directly.
GameData& RunState() { return *GameEntityHelper::Instance().GetGameData(); }

// The first fly step of a config, or a still one when the config has none (logged).
const FlightFly& FirstFly(const FlightConfig& config) {
  // Static because a reference to it is returned; a plain local would be gone when the caller
  // reads its speeds and shots.
  static const FlightFly kStill;
  if (config.flightFlies.empty()) {
    engine::LogError("Flight ", config.uniqueId, " has no fly step");
    return kStill;
  }
  return config.flightFlies.front();
}

// The first object below `parent` (inactive ones included, depth first) whose name contains
// `name`.
engine::Transform* FindByNamePart(engine::Transform* parent, const std::string& name) {
  // A child is tested before its own subtree, and that subtree before the next sibling; `parent`
  // itself is not tested. The match is by substring, so "wing" also finds "wing_left".
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::Transform* child = parent->GetChild(i);
    if (child->gameObject()->name().find(name) != std::string::npos) return child;
    if (engine::Transform* deeper = FindByNamePart(child, name)) return deeper;
  }
  return nullptr;
}

}  // namespace

// Grows the lists but never shortens them, and resets slot `i` alone, so the other slots keep
// their timing. With shotTime 2 and RandomShotTime 0.5 the first delay lies between 1.5 and 2.5.
// `count` is left alone: whoever adds slots has to set it, and the view may carry a null there.
void ShotRecordView::Fresh(std::size_t i, const ::FlightShot& shot) {
  // Each list is grown by its own size, as the six need not have the same length on entry. The
  // parameter is generic because potLogicIdx holds ints and the others floats.
  auto grow = [i](auto* list) {
    if (list->size() <= i) list->resize(i + 1);
  };
  grow(firstTime);
  grow(firstShot);
  grow(lastShot);
  grow(potLogicIdx);
  grow(potMove);
  grow(potRot);
  (*firstTime)[i] = shot.shotTime + RuntimeUtilities::Random::GetRandom(-shot.RandomShotTime, shot.RandomShotTime);
  (*firstShot)[i] = 0;
  (*lastShot)[i] = 0;
  (*potLogicIdx)[i] = 0;
  (*potMove)[i] = 0;
  (*potRot)[i] = 0;
}

ManagerFlights::ManagerFlights() : noShotRate{kFirstWeaponWithoutRate, kFirstWeaponWithoutRate + 1} {
  shine = engine::Animator::StringToHash("Shine");
}

// Caches the groups and the flight index that the queries below read without a null check, then
// fills the hooks through which the skill code reaches the flight formulas.
void ManagerFlights::OnSingletonInit() {
  _contexts = &Contexts::sharedInstance();
  _flightIndex = _contexts->game.GetTypedEntityIndex(Contexts::FlightIndex);
  _groupEnemy = &_contexts->game.GetGroup(GameMatcher::EnemyEntityData());
  _groupSupport = &_contexts->game.GetGroup(GameMatcher::SupportFlightCreator());
  _groupWaveSpawner = &_contexts->game.GetGroup(GameMatcher::GameMapRandomCreator());
  // Room for a busy wave's enemies: the frame's lists then never grow.
  Enemies.reserve(kListRoom);
  groupStop.reserve(kListRoom);
  stopScans_.reserve(kListRoom);
  Manager_Config_Weapon::Instance().SetSuitHost(&EquipSuitHost::Shared());
  // The hook bodies capture nothing and fetch the manager through Instance() at each call, so they
  // can be held as plain function pointers.
  SkillHooks::addFlightShotRecord = [](const SkillStateBase& skill, GameEntity* flight, int from, bool isEnemy) {
    ManagerFlights::Instance().AddFlightShotRecord(&skill, flight, from, isEnemy);
  };
  SkillHooks::flightDodge = [](GameEntity* flight) { return ManagerFlights::Instance().GetFlightDodage(flight); };
  SkillHooks::flightShieldResume = [](GameEntity* flight) {
    return ManagerFlights::Instance().GetFlightShieldResume(flight);
  };
  FlightHooks::staticAttackNum = [](GameEntity* attacker, GameEntity* flight, GameEntity* self) {
    Manager_SkillCondition::Instance().StaticAttackNum(attacker, flight, self);
  };
}

GameEntity* ManagerFlights::GetMySelf() { return GameEntityHelper::Instance().MySelf(); }

// `id` is the flight's m_index, not its config id. The result may already be marked for deletion,
// which is why FindBodyPart and CheckFlightCanCollider test isIsDelete themselves.
GameEntity* ManagerFlights::GetFlight(int id) {
  auto found = _flightIndex->GetEntities(id);
  return found.size() == 1 ? found[0] : nullptr;
}

GameEntity* ManagerFlights::GetLobbyPlayer() {
  return _contexts->game.isLobbyPlayer() ? _contexts->game.lobbyPlayerEntity() : nullptr;
}

// Callers loop over a copy, so entities may join or leave the group meanwhile. The copy is one
// shared member, however: calling this again inside such a loop clears the list being walked.
std::vector<GameEntity*>& ManagerFlights::GetAllEnemies() {
  Enemies.clear();
  for (GameEntity* e : *_groupEnemy) Enemies.push_back(e);
  return Enemies;
}

std::vector<GameEntity*>& ManagerFlights::GetAllSupport() {
  Supports.clear();
  for (GameEntity* e : *_groupSupport) Supports.push_back(e);
  return Supports;
}

// Null for a missing flight or one without flight data. The lookup goes by m_configId, so a flight
// under construction has no usable config until that field is set.
const FlightConfig* ManagerFlights::GetFlightCfg(GameEntity* flight) {
  if (!flight || !flight->hasFlightEntityData()) return nullptr;
  return Manager_Config_Flight::Instance().GetFlight(flight->flightEntityData().flight->m_configId);
}

const DriverConfig* ManagerFlights::GetDriverCfg() {
  const FlightConfig* cfg = GetFlightCfg(GetMySelf());
  return cfg ? cfg->driver : nullptr;
}

// Takes the next flight number from the run state, handing it the player's current one, or 0
// without a player. Call it before the number is stored in an index component, a group list or a
// part's m_root.
void ManagerFlights::PlusFlightIndex(FlightData* flightData) {
  GameEntity* player = GetMySelf();
  const int playerIndex = player && player->hasFlightEntityData() ? player->flightEntityData().flight->m_index : 0;
  flightData->m_index = RunState().TakeFlightId(playerIndex);
}

std::string ManagerFlights::GroupKey(const EnemyData& enemy) {
  std::array<char, 64> buffer;
  return std::string(GroupKey(enemy, buffer));
}

std::string_view ManagerFlights::GroupKey(const EnemyData& enemy, std::span<char, 64> buffer) {
  // Asked for every stopping enemy each frame: four numbers joined by '_' (at most 47 characters),
  // written without the formatted printer.
  char* const begin = buffer.data();
  // An int needs at most 11 characters, so 4 x 11 digits and signs plus 3 separators make 47,
  // which fits the 64 of the buffer. That is why the error code of to_chars is not looked at.
  char* at = begin;
  char* const end = begin + buffer.size();
  bool first = true;
  // The order is part of the key: map 3, wave 2, index 1 and waveIdx 0 give "3_2_1_0".
  // groupFlights is keyed by this text, so a changed order or separator must change for its
  // readers too.
  for (int part : {enemy.m_map, enemy.m_wave, enemy.m_index, enemy.m_waveIdx}) {
    if (!first) *at++ = '_';
    first = false;
    at = std::to_chars(at, end, part).ptr;
  }
  return {begin, static_cast<std::size_t>(at - begin)};
}

engine::Transform* ManagerFlights::TakeModel(const std::string& assetPath, const AssetRef& obj,
                                             engine::Transform* parent) {
  // Stays empty both when `obj` is unset and when its asset did not load; the model is then asked
  // for by path alone, and an empty path gives null.
  ObjectsManager::TemplatePtr tpl;
  if (obj.IsSet()) {
    engine::AssetHandle handle = AssetsManager::Instance().Record(obj.key);
    if (handle.succeeded()) tpl = handle.objectTemplate();
  }
  auto& models = ObjectsManager::Instance();
  if (tpl) return parent ? models.GetModel(assetPath, tpl, parent) : models.GetModel(assetPath, tpl);
  if (assetPath.empty()) return nullptr;
  return parent ? models.GetModel(assetPath, parent) : models.GetModel(assetPath);
}

// Builds the player in a fixed order: flight data, model, empty equipment slots, shot records, HP
// and shield, flight number, and skills last, so that skills are created on a flight that already
// has its stats and number. A second call returns the existing player unchanged.
GameEntity* ManagerFlights::InitPlayer() {
  if (GameEntity* existing = GetMySelf()) return existing;
  auto& save = SaveData::Instance().m_PlayerDataHelper;
  const int flightId = save.FlightID();
  const FlightConfig* cfg = Manager_Config_Flight::Instance().GetFlight(flightId);
  // Tested before CreateEntity, so an unknown flight id leaves no half-built entity behind.
  if (!cfg) {
    engine::LogError("InitPlayer: no config for flight ", flightId);
    return nullptr;
  }
  GameEntity* player = _contexts->game.CreateEntity();
  FlightData* flight = FlightEntityHelper::Instance().GetOneFlight();
  player->AddFlightEntityData(flight);

  const DriverConfig* driver = cfg->driver;
  if (!driver) engine::LogError("InitPlayer: flight ", flightId, " names no pilot");
  const int k = driver ? driver->uniqueId : 0;

  // The model of the worn skin, else the flight's own.
  const SkinInfo* skin = nullptr;
  if (driver) {
    auto& currSkin = save.CurrSkin();
    if (!currSkin.contains(k)) currSkin[k] = 0;
    auto& owned = save.AllSkins();
    auto list = owned.find(k);
    // The worn skin must be among the pilot's owned ones. `currSkin` refers to the save itself, so
    // the correction is kept: a saved skin 3 with only 0 and 1 owned is overwritten by 0.
    if (list == owned.end() || std::find(list->second.begin(), list->second.end(), currSkin[k]) == list->second.end())
      currSkin[k] = 0;
    skin = driver->GetSkin(currSkin[k]);
  }
  engine::Transform* model = nullptr;
  std::string assetPath;
  // A skin without its own prefab falls back to the flight's model, and the asset path follows the
  // same choice so that the transform is registered under the path it was taken from.
  if (skin && skin->flightPrefeb.IsSet()) {
    assetPath = skin->objPath;
    model = TakeModel(assetPath, skin->flightPrefeb, nullptr);
  } else {
    assetPath = cfg->objPath;
    model = TakeModel(assetPath, cfg->obj, nullptr);
  }
  flight->SetTransform(assetPath, model);
  // The model is left inactive; nothing in this method switches it on again.
  if (model) {
    model->gameObject()->SetActive(false);
    model->SetLocalPosition({0, 0, 0});
  }
  flight->m_position = {0, 0, 0};
  flight->SetColliderBox(cfg->width, cfg->height);

  player->isIsMyself(true);
  player->AddMainWeapon(nullptr);
  player->AddSecondWeapon(nullptr);
  player->AddWingman(nullptr, nullptr, nullptr);
  player->AddSecWingman(nullptr, nullptr, nullptr);
  player->AddFlank(nullptr);
  player->AddEngine(nullptr);
  player->AddGatherExp(0);
  player->AddGatherGold(0);

  // A pilot flown for the first time gets a saved row with level 0 and no experience.
  if (driver && !save.Drivers().contains(k)) {
    save.Drivers()[k] = 0;
    save.DriversExp()[k] = 0;
  }
  const int level = driver ? save.Drivers()[k] : 0;
  // Levels 5 to 9 give the unlock skill and exactly 10 the promoted one: level 7 takes
  // unLockSkill, level 10 promoteSkill. At level 4 `active` stays null and the component gets
  // skill id 0.
  const SkillStateBase* active = nullptr;
  if (driver && level >= 5 && level <= 9) active = driver->unLockSkill;
  if (driver && level == 10) active = driver->promoteSkill;
  player->AddPlayerActiveSkillStateID(active ? active->uniqueId : 0, 0, active ? active->resueTime : 0);
  // GetFlightCfg finds the config through this id, so it is set ahead of the HP and shield queries
  // below.
  flight->m_configId = flightId;

  {
    std::vector<float> firstTime, firstShot, lastShot, potMove, potRot;
    std::vector<int> potLogicIdx;
    // A view over the local lists lets Fresh fill them before the component exists. Its count is
    // null because Fresh does not use it; the number of shots goes to the component as `n`. Once
    // the lists are moved out the view must not be used.
    ShotRecordView view{&firstTime, &firstShot, &lastShot, &potLogicIdx, &potMove, &potRot, nullptr};
    const auto& shots = FirstFly(*cfg).shots;
    for (std::size_t i = 0; i < shots.size(); ++i) view.Fresh(i, shots[i]);
    const int n = static_cast<int>(shots.size());
    player->AddLastMainWeaponShot(std::move(firstTime), std::move(firstShot), std::move(lastShot),
                                  std::move(potLogicIdx), std::move(potMove), std::move(potRot), n);
    player->AddLastSecondWeaponShot({}, {}, {}, {}, {}, {}, 0);
    player->AddLastWingmanShot({}, {}, {}, {}, {}, {}, 0);
    player->AddLastSecWingmanShot({}, {}, {}, {}, {}, {}, 0);
  }

  const float hp = GetFlightHP(player) + GetLevelAward(driver, AwardType::Health, level);
  const float shield = GetFlightShield(player) + GetLevelAward(driver, AwardType::Shield, level);
  flight->SetTotalHP(hp);
  flight->SetCurrentHP(hp, player);
  flight->SetTotalShield(shield);
  flight->SetCurrentShield(shield, player);

  // The number has to be assigned before the FlightIndex component is added, otherwise GetFlight
  // would find the player under the old value.
  PlusFlightIndex(flight);
  player->AddFlightIndex(flight->m_index);

  auto& creator = Manager_SkillCreator::Instance();
  if (driver) {
    for (const SkillStateBase* passive : driver->passiveSkill) {
      if (!passive) continue;
      creator.CreateSkillEntity(passive->uniqueId, player, false, false, false, 0);
    }
  }
  // An id without config is logged and skipped so the remaining nodes still apply; a node without
  // effect data creates no skill entity.
  for (const auto& [id, nodeLevel] : save.SkillTrees()) {
    const SkillStateBase* skill = creator.GetSkillConfig(id);
    if (!skill) {
      engine::LogError("InitPlayer: no config for skill-tree skill ", id);
      continue;
    }
    if (!skill->EffectDatas.empty()) creator.CreateSkillEntity(id, player, true, false, false, 0);
  }
  return player;
}

// Without `parent` the enemy gets its own pooled model at `initPos`; with one it takes over a view
// already inside the parent's model, and `initPos` is not used. Returns null only for an unknown
// config id; a missing model or view still yields an entity, with a null transform.
GameEntity* ManagerFlights::InitEnemy(int id, EnemyType enemyType, int index, engine::Vector2 initPos, int idx,
                                      int waveIdx, int waveKey, bool mirrorX, bool mirrorY, float angle,
                                      engine::Transform* parent) {
  const FlightConfig* cfg = Manager_Config_Flight::Instance().GetFlight(id);
  if (!cfg) {
    engine::LogError("InitEnemy: no config for flight ", id);
    return nullptr;
  }
  const FlightFly& fly = FirstFly(*cfg);
  GameEntity* entity = _contexts->game.CreateEntity();
  FlightData* flight = FlightEntityHelper::Instance().GetOneFlight();
  EnemyData* enemy = EnemyEntityHelper::Instance().GetOneEnemy();
  entity->AddFlightEntityData(flight);
  entity->AddEnemyEntityData(enemy);

  engine::Transform* model = nullptr;
  if (!parent) {
    model = TakeModel(cfg->objPath, cfg->obj, nullptr);
    // Mirroring is done on the angle: 30 degrees becomes -30 for X, 150 for Y and 210 for both. A
    // sum below -180 would pass 360 after the Y step, so -200 gives 380 and is brought back to 20.
    float r = fly.angle + angle;
    if (mirrorX) r = -r;
    if (mirrorY) {
      r = 180 - r;
      if (r > 360) r -= 360;
    }
    r = Utility::Math::LimitRot(r);
    if (model) {
      model->SetLocalPosition({initPos.x, initPos.y, 0});
      // The turn goes to the child named "root" and not to the model object itself, so a prefab
      // without that child is shown unturned.
      if (engine::Transform* root = model->Find("root")) root->SetLocalEulerAngles({0, 0, r});
    }
    flight->m_position = {initPos.x, initPos.y, 0};
    entity->AddTransformLerpRot(0, 0, {0, 0, r}, {0, 0, r});
  } else {
    model = FlightHooks::takeBodyPartView ? FlightHooks::takeBodyPartView(parent, cfg->eRealName)
                                          : FindByNamePart(parent, cfg->eRealName);
    // The hook activates the view it returns; the plain name search does not, so that is done
    // here.
    if (model && !FlightHooks::takeBodyPartView) model->gameObject()->SetActive(true);
    if (!model) engine::LogError("InitEnemy: no body-part view '", cfg->eRealName, "' for flight ", id);
    // Without a view the part still exists, placed at the parent's position with zero rotation.
    flight->m_position = model ? model->position() : parent->position();
    const engine::Vector3 rot = model ? model->localEulerAngles() : engine::Vector3{0, 0, 0};
    entity->AddTransformLerpRot(0, 0, rot, rot);
    entity->isTransformChildren(true);
  }
  flight->SetTransform(cfg->objPath, model);
  flight->SetColliderBox(cfg->width, cfg->height);
  enemy->m_enemyType = enemyType;
  enemy->SetFlyLogic(cfg->flightLoops.empty() ? -1 : 0, 0, 0, 0, false);

  // Rotates first and mirrors afterwards, which makes the path an exact mirror image of the
  // unmirrored one; the other way round the rotation would turn the mirrored path to the wrong
  // side. With angle 0 and mirrorX, (1, -3) becomes (-1, -3). Speed and acceleration both go
  // through it, so a curved path keeps its shape.
  auto turned = [&](float x, float y) {
    engine::Vector2 v = Utility::Math::RotVector2({x, y}, angle);
    if (mirrorX) v.x = -v.x;
    if (mirrorY) v.y = -v.y;
    return engine::Vector3{v.x, v.y, 0};
  };
  enemy->m_velocity = turned(fly.speedX, fly.speedY);
  enemy->m_accele = turned(fly.accelerationX, fly.accelerationY);
  enemy->SetFlyLogic(index, 0, 0, 0, 0, 0, 0);
  GameData& data = RunState();
  enemy->SetEnemyGroup(data.mapId, waveKey, idx, waveIdx, false);
  enemy->SetMirror(mirrorX, mirrorY, angle);
  const float contact = cfg->hitDamage > 0 ? 2.0f : 0.0f;
  enemy->SetHitCollider(contact, contact);
  // Needed by GetFlightCfg, so it comes before the HP query, as for the player.
  flight->m_configId = id;

  auto& lists = ListPool::Instance();
  // The enemy must own its lists before ShotRecordOf is asked for a view of them, because Fresh
  // writes through the view's pointers.
  enemy->SetShotRecord(lists.GetFloatList(), lists.GetFloatList(), lists.GetFloatList(), lists.GetIntList(),
                       lists.GetFloatList(), lists.GetFloatList(), 0);
  ShotRecordView record = ShotRecordOf(entity, 0, true);
  for (std::size_t i = 0; i < fly.shots.size(); ++i) record.Fresh(i, fly.shots[i]);
  enemy->validCount = static_cast<int>(fly.shots.size());

  flight->SetNoCheck(fly.noCheckTime);
  const float hp = GetFlightHP(entity);
  flight->SetTotalHP(hp);
  flight->SetCurrentHP(hp, entity);

  PlusFlightIndex(flight);
  entity->AddFlightIndex(flight->m_index);

  // The key is built from the fields SetEnemyGroup stored, and the number pushed below comes from
  // PlusFlightIndex, so both must have run.
  const std::string key = GroupKey(*enemy);
  // The group is about to gain a member, perhaps its first. What IsAllStop remembered, such as a
  // group having no list, may no longer hold, so the scans start over.
  stopScans_.clear();
  auto group = data.groupFlights.find(key);
  if (group == data.groupFlights.end()) group = data.groupFlights.emplace(key, lists.GetIntList()).first;
  group->second.push_back(flight->m_index);

  if (!cfg->support.empty() && cfg->supportShow == 0) CreateSupport(flight->m_index, &cfg->support, true);

  if (!cfg->others.empty()) {
    // Parts of parts get the same `parent` passed on, so their views are searched in the whole top
    // model and not below the part that lists them. A top flight lends its model only when isMain
    // is set; otherwise its parts take models of their own at (0, 0).
    engine::Transform* partParent = parent ? parent : (cfg->isMain ? model : nullptr);
    std::vector<int> parts = lists.GetIntList();
    const int selfId = flight->m_index;
    for (int other : cfg->others) {
      // The part shares map, wave key, idx and waveIdx with its owner and so lands in the same
      // group list, after the owner. It gets no mirroring or angle of its own.
      GameEntity* part = InitEnemy(other, EnemyType::BodyPart, index, {0, 0}, idx, waveIdx, waveKey, false, false, 0,
                                   partParent);
      if (!part) continue;
      parts.push_back(part->flightEntityData().flight->m_index);
      // m_root is written once the nested call has returned, so nothing run while the part is
      // created, its HP query included, can rely on it. The value 0 marks a top flight for
      // GetBodyRootType.
      part->enemyEntityData().enemy->m_root = selfId;
    }
    enemy->m_bodySort = std::move(parts);
  }
  return entity;
}

GameEntity* ManagerFlights::CreateSupport(int creator, const std::vector<FlightShow>* shows, bool fromSelf) {
  auto& lists = ListPool::Instance();
  std::vector<int> counts = lists.GetIntList(), record = lists.GetIntList(), batch = lists.GetIntList();
  std::vector<float> times = lists.GetFloatList();
  const std::size_t n = shows ? shows->size() : 0;
  // One slot per show in each list; `assign` replaces whatever a pooled list held. Times start at
  // -1, the counters at 0. Null `shows` gives four empty lists.
  counts.assign(n, 0);
  times.assign(n, -1);
  record.assign(n, 0);
  batch.assign(n, 0);
  GameEntity* e = _contexts->game.CreateEntity();
  e->AddSupportFlightCreator(false, creator, 0, std::move(counts), std::move(times), std::move(record), std::move(batch),
                             shows, fromSelf);
  return e;
}

// True when the wait is over, which takes two things: the spawner has sent out what the awaited
// waves require, and no undeleted enemy of those waves is left. Without a spawner there is nothing
// to wait for. Entries with bad data are logged and skipped, so they cannot hold the wait for
// good, but their enemies still count in the second part.
bool ManagerFlights::CheckWaitWaveDestroy(const std::vector<int>& waveIdx, const std::map<int, int>& valuePairs,
                                          int remain, GameEntity* entity) {
  if (!entity || !entity->hasGameMapRandomCreator()) return true;
  const auto& spawner = entity->gameMapRandomCreator();
  // A counter outside its list reads as 0, so a show whose slot does not exist yet counts as not
  // sent.
  auto at = [](const auto& list, int i) { return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : 0; };
  for (std::size_t i = 0; i < waveIdx.size(); ++i) {
    const int w = waveIdx[i];
    // A way out by progress: with 3 or fewer remaining, `current` at 20 ends the wait at the first
    // listed wave and at 40 at the second. An earlier wave that is still incomplete returns false
    // before a later one gets this test.
    if (remain <= 3 && spawner.current / 20 == static_cast<float>(i + 1)) return true;
    auto pair = valuePairs.find(w);
    if (pair == valuePairs.end()) continue;
    // The pair gives the wave's first slot in the spawner's counters, and its shows follow one
    // after another: a start of 5 with three shows reads slots 5, 6 and 7.
    int s = pair->second;
    if (w < 0 || w >= static_cast<int>(spawner.waves.size())) {
      engine::LogError("CheckWaitWaveDestroy: wave position ", w, " is outside the spawner's waves");
      continue;
    }
    const int waveId = spawner.waves[static_cast<std::size_t>(w)];
    // Wave ids divisible by 100 have their requirements in freeCounts instead of a wave config:
    // 1203 is looked up as a config, 1200 by its position in freeCounts. The free kind needs just
    // one in both counters per entry.
    if (waveId % 100 != 0) {
      const BattleWaveConfig* wave = Manager_Config_Battle::Instance().GetWave(waveId);
      if (!wave) {
        engine::LogError("CheckWaitWaveDestroy: no config for wave ", waveId);
        continue;
      }
      for (const FlightShow& show : wave->trash) {
        if (at(spawner.oneLineCounts, s) < show.showCount || at(spawner.record, s) < show.flightCount) return false;
        ++s;
      }
    } else {
      auto free = spawner.freeCounts.find(w);
      if (free == spawner.freeCounts.end()) {
        engine::LogError("地区飞机波次数量记录获取错误 ", w, " ", waveId);
        continue;
      }
      for (std::size_t j = 0; j < free->second.size(); ++j) {
        if (at(spawner.oneLineCounts, s) < 1 || at(spawner.record, s) < 1) return false;
        ++s;
      }
    }
  }
  for (GameEntity* e : GetAllEnemies()) {
    if (e->isIsDelete()) continue;
    const int w = e->enemyEntityData().enemy->m_waveIdx;
    if (std::find(waveIdx.begin(), waveIdx.end(), w) != waveIdx.end()) return false;
  }
  return true;
}

// Sorts the flights into six lists by rank and draws from the first that is not empty. Body parts
// met in the loop itself are passed over; they come in through their owner's FindBodyPart. Null
// when no list has a transform.
engine::Transform* ManagerFlights::RandomOneEnemyFirstBoss() {
  for (auto* list : {&_bosses, &_bossesBody, &_trashs, &_trashsBody, &_essences, &_essencesBody}) list->clear();
  for (GameEntity* e : GetAllEnemies()) {
    FlightData* f = e->flightEntityData().flight;
    const EnemyType type = e->enemyEntityData().enemy->m_enemyType;
    std::vector<engine::Transform*>* own = nullptr;
    std::vector<engine::Transform*>* body = nullptr;
    switch (type) {
      case EnemyType::Boss: own = &_bosses; body = &_bossesBody; break;
      case EnemyType::Elite: own = &_essences; body = &_essencesBody; break;
      case EnemyType::Trash:
      case EnemyType::Support:
      case EnemyType::AwardFlight: own = &_trashs; body = &_trashsBody; break;
      default: break;
    }
    if (!own) continue;
    if (f->m_transform) own->push_back(f->m_transform);
    FindBodyPart(f->m_index, *body);
  }
  // Parts come before the flights that own them, and bosses before elites before the rest. If one
  // of two bosses has live parts, only those parts can be drawn.
  for (auto* list : {&_bossesBody, &_bosses, &_essencesBody, &_essences, &_trashsBody, &_trashs})
    if (!list->empty())
      return (*list)[static_cast<std::size_t>(RuntimeUtilities::Random::GetRandom(static_cast<int>(list->size())))];
  return nullptr;
}

// The result tells whether flight `id` is present and enabled, not whether something was added. It
// appends the transforms of the live parts, deepest first, and leaves the flight's own to the
// caller. A dead part also cuts off the parts below it.
bool ManagerFlights::FindBodyPart(int id, std::vector<engine::Transform*>& record) {
  GameEntity* e = GetFlight(id);
  if (!e || e->isIsDelete() || !e->isEnabled() || !e->hasEnemyEntityData()) return false;
  for (int p : e->enemyEntityData().enemy->m_bodySort)
    if (FindBodyPart(p, record))
      if (GameEntity* part = GetFlight(p); part && part->flightEntityData().flight->m_transform)
        record.push_back(part->flightEntityData().flight->m_transform);
  return true;
}

void ManagerFlights::GetBodyRootType(int id, EnemyType& type) {
  GameEntity* e = GetFlight(id);
  // `type` is overwritten at each link, so the last flight reached decides, and it stays as the
  // caller set it when `id` is no enemy. The limit of 64 steps ends the walk should the links form
  // a ring.
  for (int guard = 0; e && e->hasEnemyEntityData() && guard < 64; ++guard) {
    const EnemyData* enemy = e->enemyEntityData().enemy;
    type = enemy->m_enemyType;
    if (enemy->m_root == 0) return;
    e = GetFlight(enemy->m_root);
  }
}

// A flight can be hit itself only once its parts are deleted, disabled or not found; one without
// parts can be hit at once. Only direct parts are looked at.
bool ManagerFlights::CheckFlightCanCollider(const EnemyData& enemy) {
  for (int p : enemy.m_bodySort) {
    GameEntity* part = GetFlight(p);
    if (part && !part->isIsDelete() && part->isEnabled()) return false;
  }
  return true;
}

// Compares m_wave, whereas CheckWaitWaveDestroy goes by m_waveIdx. Support and award flights do
// not keep a wave alive, but body parts do.
bool ManagerFlights::CheckHasFlightAlive(int wave) {
  for (GameEntity* e : GetAllEnemies()) {
    const EnemyData* enemy = e->enemyEntityData().enemy;
    if (enemy->m_enemyType == EnemyType::Support || enemy->m_enemyType == EnemyType::AwardFlight) continue;
    if (!e->isIsDelete() && enemy->m_wave == wave) return true;
  }
  return false;
}

void ManagerFlights::LimitFlightPos(FlightData* flight) {
  if (!flight || !flight->m_transform) return;
  const GameData& data = RunState();
  engine::Vector3 p = flight->m_transform->localPosition();
  p.x = std::clamp(p.x, data.leftBound, data.rightBound);
  const float low = data.bottomBound + flight->m_height, high = data.upBound - flight->m_height;
  // std::clamp needs low <= high, which fails when the field is lower than twice the height.
  // Bounds -5 and 5 with height 1 allow -4 to 4; with height 6 they give 1 and -1, and y is set to
  // 1.
  p.y = low <= high ? std::clamp(p.y, low, high) : low;
  flight->m_transform->SetLocalPosition(p);
  // m_position repeats the transform's local position and must change with it, or code reading
  // only the data would see the unclamped place.
  flight->m_position = p;
  if (!flight->m_transform->gameObject()->activeInHierarchy()) {
    engine::LogError("飞机不见了");
    flight->m_transform->gameObject()->SetActive(true);
  }
}

// The player's wingmen are switched together with whichever model is passed, and also when `model`
// is null.
void ManagerFlights::ShowOrHideModel(bool show, engine::GameObject* model) {
  if (model) model->SetActive(show);
  GameEntity* player = GetMySelf();
  if (!player) return;
  auto both = [show](engine::Transform* left, engine::Transform* right) {
    if (left) left->gameObject()->SetActive(show);
    if (right) right->gameObject()->SetActive(show);
  };
  if (CheckPlayerHasWingman()) both(player->wingman().left, player->wingman().right);
  if (CheckPlayerHasSecWingman()) both(player->secWingman().left, player->secWingman().right);
}

engine::Vector3 ManagerFlights::GetRandomPosInMap() {
  const GameData& d = RunState();
  using R = RuntimeUtilities::Random;
  const float x = R::GetRandom(d.leftBound + 2, d.rightBound - 2);
  // y starts at 0 and not at the lower bound. With bounds -10, 10 and an upper bound of 8, x lies
  // in -8 to 8 and y in 0 to 6.
  const float y = R::GetRandom(0.0f, d.upBound - 2);
  return {x, y, 0};
}

engine::Vector3 ManagerFlights::GetRandomPosOutMap() {
  const GameData& d = RunState();
  using R = RuntimeUtilities::Random;
  // Picks the right side, the left side or the top, 2 to 5 units beyond the edge; no point is
  // placed below the map.
  switch (R::GetRandom(0, 3)) {
    case 0: {
      const float x = R::GetRandom(d.rightBound + 2, d.rightBound + 5);
      return {x, R::GetRandom(d.bottomBound, d.upBound), 0};
    }
    case 1: {
      const float x = R::GetRandom(d.leftBound - 5, d.leftBound - 2);
      return {x, R::GetRandom(d.bottomBound, d.upBound), 0};
    }
    default: {
      const float x = R::GetRandom(d.leftBound, d.rightBound);
      return {x, R::GetRandom(d.upBound + 2, d.upBound + 5), 0};
    }
  }
}
