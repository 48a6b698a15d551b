/*
 * Drops the loot of dead enemies: experience, crystals, weapon boxes, rare extras and packages.
 * Execute watches the enemies whose death delay is running out and passes each to DropLoot, which
 * pays once per enemy and goes on to DropBoxes and DropPackages. The CreateProp overloads wait for
 * the template to load before ManagerProps builds the prop, so a drop may appear some frames after
 * it was decided. Skill effects on the player and on the dead enemy shift the amounts through
 * Skill, while the box draws use the random tables kept in ManagerProps.
 */
#include <algorithm>
#include <cmath>

#include "battle/skills/manager_props.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/skills/props_hooks.h"
#include "battle/skills/props_systems.h"
#include "battle/world/enemy_data.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "battle/world/generated/game_matcher.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_battle.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_prop.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "framework/assets/assets_manager.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"

namespace {
using Rand = RuntimeUtilities::Random;
// Weapons from this id on drop only while PropsHooks::OpenCaDanPoint() returns true.
constexpr int kFirstLaterWeapon = 143;

struct Sums {
  float f = 0, r = 0;
};
// Asks GetSkillData for both sums at once. With the default role None only effects on the creator
// itself can answer, unless an effect's own role is None.
Sums Skill(SkillEffectType kind, GameEntity* target, ObjType obj = ObjType::None) {
  Sums s;
  Manager_SkillEffect::Instance().GetSkillData(kind, target, s.f, s.r, AttributeType::InvalidType, obj);
  return s;
}

// The loot flies out to (x +- [1, 3], y + [1, 3], z).
engine::Vector3 BoxTarget(engine::Vector3 pos) {
  const float u1 = Rand::GetRandom(1.0f, 3.0f), u2 = Rand::GetRandom(1.0f, 3.0f);
  return {Rand::GetRandom(2) == 0 ? pos.x - u1 : pos.x + u1, pos.y + u2, pos.z};
}

// Runs `create` now when the template is loaded, else once its load completes.
template <typename F>
void WithTemplate(const std::string& path, F create) {
  auto& assets = AssetsManager::Instance();
  if (assets.CheckLoaded(path)) {
    create();
    return;
  }
  // The load can finish after the caller has returned, so the callback owns copies of `create` and
  // `path`. The callers capture by value for the same reason.
  assets.LoadAsset<engine::ObjectTemplate>(path).Completed([create, path](const engine::AssetHandle& h) {
    if (h.succeeded()) create();
    else engine::LogError("Prop template '", path, "' could not be loaded");
  });
}

bool HoldsLater(const std::vector<WeaponDrop>& drops) {
  return std::any_of(drops.begin(), drops.end(), [](const WeaponDrop& d) { return d.uniqueId >= kFirstLaterWeapon; });
}
}  // namespace

PropsCreateSystem::PropsCreateSystem() {
  // Members of this group carry both components, which lets Execute read them without asking
  // first.
  enemies_ = &Contexts::sharedInstance().game.GetGroup(
      GameMatcher::AllOf({GameMatcher::EnemyEntityData(), GameMatcher::FlightEntityData()}));
}

void PropsCreateSystem::CreateProp(int id, WeaponQuality quality, engine::Vector3 pos, engine::Vector3 lerpPos,
                                   bool fromBoss) {
  // The asset numbers start at 1, the qualities at 0.
  const std::string path = RuntimeUtilities::Text::Format(GameConstData::ASSET_PROP_BOX, static_cast<int>(quality) + 1);
  WithTemplate(path, [=] { ManagerProps::Instance().CreateProp_Box(path, pos, lerpPos, id, fromBoss); });
}

void PropsCreateSystem::CreateProp(engine::Vector3 pos) {
  WithTemplate(std::string(GameConstData::ASSET_MYSTERIOUSBOX),
               [=] { ManagerProps::Instance().CreateProp_MysteriousBox(pos); });
}

void PropsCreateSystem::CreateProp2(engine::Vector3 pos) {
  WithTemplate(std::string(GameConstData::ASSET_MODEKEY), [=] { ManagerProps::Instance().CreateProp_NoLimitModeKey(pos); });
}

void PropsCreateSystem::CreateProp(int id, engine::Vector3 pos, engine::Vector3 lerpPos) {
  // An unknown prop id creates nothing and loads no template.
  if (!Manager_Config_Prop::Instance().GetProp(id)) return;
  WithTemplate(std::string(GameConstData::ASSET_PROP), [=] { ManagerProps::Instance().CreateProp_Prop(id, pos, lerpPos); });
}

std::vector<int> PropsCreateSystem::BoxWeights(EnemyType type, int k, float luck) {
  std::vector<int> w = ManagerProps::ShopQualityWeights(k, luck);
  using M = Utility::Math;
  // Elites and bosses reshape the shop weights, other types keep them. With w[1] = 25 and w[2] = 7
  // an elite gets 13 and 14 (12.5 rounded up), a boss 3 and 14. Rounding up keeps a small positive
  // weight from falling to 0.
  if (type == EnemyType::Elite) {
    w[0] = 100;
    w[1] = M::GetCeilToInt(static_cast<float>(w[1]) * 0.5f);
    w[2] *= 2;
  } else if (type == EnemyType::Boss) {
    w[0] = 1;
    w[1] = M::GetCeilToInt(static_cast<float>(w[1]) * 0.1f);
    w[2] *= 2;
  }
  return w;
}

int PropsCreateSystem::KeyRange(int dayNoLimitTimes, int keysHeld) {
  // The upper end of a 1-in-N draw, so a larger result makes the key rarer: 0 times and 0 keys
  // give 2500, 2 times and 1 key give 2.0 * 2500 = 5000.
  return Utility::Math::GetFloorToInt(
      (0.3f * static_cast<float>(dayNoLimitTimes) + 1 + 0.4f * static_cast<float>(keysHeld)) * 2500);
}

void PropsCreateSystem::Execute() {
  const GameData* data = GameEntityHelper::Instance().GetGameData();
  const GameStateType state = data->state;
  if (state == GameStateType::GameReady || state > GameStateType::GameSettle) return;
  if (!SaveData::Instance().m_PlayerDataHelper.GuideEnd()) return;
  const float dt = engine::Time::deltaTime();
  for (GameEntity* e : enemies_->GetEntities()) {
    EnemyData* enemy = e->enemyEntityData().enemy;
    FlightData* flight = e->flightEntityData().flight;
    if (!enemy || !flight || !enemy->m_enemyAward || !flight->m_transform) continue;
    // Looks one frame ahead without advancing m_now: with a delay of 1.0, m_now 0.99 and dt 0.016
    // the loot falls in this frame. An enemy with a delay of 0 gets nothing from this loop.
    if (enemy->m_delay > 0 && enemy->m_now + dt >= enemy->m_delay) DropLoot(e);
  }
}

void PropsCreateSystem::DropLoot(GameEntity* e) {
  EnemyData* enemy = e && e->hasEnemyEntityData() ? e->enemyEntityData().enemy : nullptr;
  FlightData* flight = e && e->hasFlightEntityData() ? e->flightEntityData().flight : nullptr;
  // m_enemyAward is the one-time right to loot. It is cleared before anything is created, so a
  // second call for the same enemy returns here.
  if (!enemy || !flight || !enemy->m_enemyAward) return;
  enemy->m_enemyAward = false;  // a wreck kept longer by its bullets drops nothing more
  const GameData* data = GameEntityHelper::Instance().GetGameData();
  const FlightConfig* cfg = Manager_Config_Flight::Instance().GetFlight(flight->m_configId);
  const engine::Vector3 pos = flight->m_position;
  // Experience, crystals and boxes belong to GameNormal; in other modes only the packages at the
  // end are dropped.
  if (data->mode == GameModeType::GameNormal) {
    if (!cfg) {
      engine::LogError("No flight config ", flight->m_configId, " for the loot of a dead enemy");
      return;
    }
    GameEntity* player = GameEntityHelper::Instance().MySelf();
    const EnemyType type = enemy->m_enemyType;
    GameContext& game = Contexts::sharedInstance().game;

    // Experience.
    const float u = Rand::GetRandom(0.8f, 1.2f);
    const float base = type == EnemyType::Trash   ? std::trunc(u * 20)
                       : type == EnemyType::Elite ? std::trunc(u * 300)
                       : type == EnemyType::Boss  ? std::trunc(u * 1000)
                                                  : 0.0f;
    const Sums p = Skill(SkillEffectType::ExperienceImprove, player);
    // The dead enemy is asked as well, in the role Enemy, so effects placed on enemies raise the
    // experience too.
    const Sums k = Skill(SkillEffectType::ExperienceImprove, e, ObjType::Enemy);
    // Each passed game after the first adds 10 percent, up to 40: GamePassed 1 gives the factor
    // 1.0, 3 gives 1.2, 5 and more 1.4.
    const float topLevel = static_cast<float>(std::min(SaveData::Instance().m_PlayerDataHelper.GamePassed() - 1, 4));
    // Both ratios are added before they multiply the base, and the flat sums join before notExp
    // scales the whole. An elite base of 310 with ratios 0.25 and 0.25 gives 1.5 * 310 = 465 at
    // notExp 1 and factor 1.0.
    const int exp = Utility::Math::GetFloorToInt((p.f + k.f + (1 + p.r + k.r) * base) * cfg->notExp *
                                                 (1 + 0.1f * topLevel));
    if (game.hasGatherExp()) game.gatherExp().gather += static_cast<float>(exp);

    // Crystals.
    const bool trash = type == EnemyType::Trash || type == EnemyType::AwardFlight;
    const int a = trash                       ? Rand::GetRandomInclusive(2, 4)
                  : type == EnemyType::Elite  ? Rand::GetRandomInclusive(60, 70)
                  : type == EnemyType::Boss   ? 100
                                              : 0;
    // notGold scales the drawn amount but not the flat bonus: 65 at 0.5 plus a bonus of 2 is 34.5,
    // so 34 crystals.
    const int j = Utility::Math::GetFloorToInt(cfg->notGold * static_cast<float>(a) + Skill(SkillEffectType::CoinImprove, e).f);
    int groups[4] = {0, 0, 0, 0};  // yellow, green, purple, diamond
    for (int i = 0; i < j; ++i) {
      // One draw of 1 to 10 colours each crystal. Trash gives 80/20 percent yellow and green,
      // elites 70/20/10 up to purple, bosses 50/30/10/10 up to diamond. An enemy type outside
      // these branches leaves the groups empty, so it drops none even when the bonus makes `j`
      // positive.
      const int d = Rand::GetRandomInclusive(1, 10);
      if (trash) ++groups[d <= 8 ? 0 : 1];
      else if (type == EnemyType::Elite) ++groups[d <= 7 ? 0 : d <= 9 ? 1 : 2];
      else if (type == EnemyType::Boss) ++groups[d <= 5 ? 0 : d <= 8 ? 1 : d == 9 ? 2 : 3];
    }
    static constexpr PropType kColours[] = {PropType::YellowCrystal, PropType::GreenCrystal, PropType::PurpleCrystal,
                                            PropType::DiamondCrystal};
    // One row each for trash, elite and boss, one column per colour in the order of kColours. The
    // zeros stand for colours that the draw above cannot give that row.
    const int rings[3][4] = {{1, 2, 0, 0}, {5, 4, 3, 0}, {6, 5, 4, 3}};
    const int row = trash ? 0 : type == EnemyType::Elite ? 1 : 2;
    if (j > 0)
      for (int c = 0; c < 4; ++c)
        if (groups[c] > 0)
          ManagerProps::Instance().CreateProp_Crystal(groups[c], pos, 360.0f / static_cast<float>(j), kColours[c],
                                                      flight->m_width, flight->m_height, rings[row][c]);

    // Ends the whole drop: boxes, the two rare props and the packages below are left out too.
    if (cfg->notWeapon) return;
    DropBoxes(e, cfg, pos);

    auto& save = SaveData::Instance().m_PlayerDataHelper;
    // One chance in 3000, and only until HasUnLockCrystalSys is true.
    if (Rand::GetRandomInclusive(1, 3000) == 1 && !save.HasUnLockCrystalSys()) CreateProp(pos);
    if (save.HasUnlockNolimtMode() &&
        Rand::GetRandomInclusive(1, std::max(1, KeyRange(save.DayNoLimitTimes(), save.NoLimitModeKey()))) == 1)
      CreateProp2(pos);
  }
  DropPackages(e, pos);
}

void PropsCreateSystem::DropBoxes(GameEntity* e, const FlightConfig* cfg, engine::Vector3 pos) {
  auto& props = ManagerProps::Instance();
  EnemyData* enemy = e->enemyEntityData().enemy;
  GameData* data = GameEntityHelper::Instance().GetGameData();
  const bool later = PropsHooks::OpenCaDanPoint();
  const bool boss = enemy->m_enemyType == EnemyType::Boss;

  if (!cfg->weaponList.empty()) {
    // The fixed list comes first and is independent of the boxes further down, which clear the
    // record again for their own draws.
    props.ClearRandomRecord();
    const float total = props.SetRandomData2(cfg->weaponList);
    for (int i = 0; i < cfg->dropCount; ++i) {
      const int id = props.RandomUniqueWeaponId(total);
      // Ends the fixed drops at the first withheld weapon. Boxes already created stay, and the
      // code goes on to the random boxes.
      if (id >= kFirstLaterWeapon && !later) break;
      auto it = std::find_if(cfg->weaponList.begin(), cfg->weaponList.end(),
                             [id](const WeaponDrop& d) { return d.uniqueId == id; });
      if (it == cfg->weaponList.end()) {
        engine::LogError("Fixed drop of flight ", cfg->uniqueId, " drew no listed weapon (", id, ")");
        break;
      }
      CreateProp(id, it->quality, pos, BoxTarget(pos), boss);
    }
  }

  // Elites give 1 or 2 boxes and bosses 2 or 3, while trash only pays what trashDropWaves still
  // owes.
  int boxes = 0;
  if (enemy->m_enemyType == EnemyType::Elite) boxes = Rand::GetRandomInclusive(1, 2);
  else if (boss) boxes = Rand::GetRandomInclusive(2, 3);
  else if (enemy->m_enemyType == EnemyType::Trash)
    for (auto& [wave, flag] : data->trashDropWaves)
      if (flag != 0 && wave <= data->waveCount + 1) {
        // With waveCount 4, every wave entry up to 5 whose flag is still set adds a box, so one
        // trash enemy can pay for several waves. Clearing the flag keeps the next one from paying
        // again.
        ++boxes;
        flag = 0;
      }
  const BattleWeaponConfigs* table = Manager_Config_Battle::Instance().GetBattleWeapons(data->mapId);
  if (boxes == 0 || !table) return;
  orangeCount = redCount = 0;
  props.ClearRandomRecord();
  // A dying boss already counts as passed for its own boxes: passedBoss 2 gives k = 3.
  const int k = data->passedBoss + (boss ? 1 : 0);
  const float luck = std::min(Skill(SkillEffectType::Lucky, GameEntityHelper::Instance().MySelf()).f, 9.0f);
  const std::vector<int> w = BoxWeights(enemy->m_enemyType, k, luck);
  for (int b = 0; b < boxes; ++b) {
    // Pairs of quality and weight, in the order of BoxWeights.
    const float qTotal = props.SetRandomData({0, w[0], 1, w[1], 2, w[2], 3, w[3], 4, w[4]});
    int quality = props.RandomPick(qTotal);
    // Red is drawn again instead of being dropped. redCount is reset per call and not per box, so
    // the boxes of one enemy share the kRedrawLimit tries; once they are used up, a red draw gives
    // no box.
    while (quality == static_cast<int>(WeaponQuality::Red) && redCount < ManagerProps::kRedrawLimit) {
      ++redCount;
      quality = props.RandomPick(qTotal);
    }
    // Emptied for each box, so no id from the previous one is left for this weapon draw.
    props._idTorate().clear();
    props._randomIds().clear();
    if (quality == static_cast<int>(WeaponQuality::Red)) {
      engine::LogError("Box weights of flight ", cfg->uniqueId, " give red only; no box");
      continue;
    }
    float total = props.SetRandomData(table->weapons, static_cast<WeaponQuality>(quality), false);
    // The flight's own list joins the map's weapons and `total` covers both. It is left out as a
    // whole, not filtered, when it holds a withheld weapon.
    if (!(HoldsLater(cfg->weaponListRandom) && !later)) total += props.SetRandomData(cfg->weaponListRandom);
    RuntimeUtilities::Random::RealRandomList(props._randomIds());
    const int id = props.RandomUniqueWeaponId(total);
    // 0 means that no weapon was drawn; only this box is lost and the loop goes on.
    if (id == 0) {
      engine::LogError("Map ", data->mapId, " has no box weapon of quality ", quality);
      continue;
    }
    CreateProp(id, static_cast<WeaponQuality>(quality), pos, BoxTarget(pos), boss);
  }
}

void PropsCreateSystem::DropPackages(GameEntity* e, engine::Vector3 pos) {
  auto packageTarget = [pos] {
    const float v1 = Rand::GetRandom(2.0f, 3.0f), v2 = Rand::GetRandom(2.0f, 3.0f);
    // Below y = -2 the package flies up, otherwise down: from y = 3 it lands between 0 and 1, from
    // y = -4 between -2 and -1.
    return engine::Vector3{Rand::GetRandom(2) == 0 ? pos.x - v1 : pos.x + v1, pos.y < -2 ? pos.y + v2 : pos.y - v2,
                           pos.z};
  };
  const float h = Skill(SkillEffectType::HpPackageDrop, e, ObjType::Enemy).f;
  // Rounded up, so any positive sum gives at least one package: 0.2 gives 1, 1.2 gives 2.
  const int packages = h > 0 ? Utility::Math::GetCeilToInt(h) : 0;
  for (int i = 0; i < packages; ++i) CreateProp(1, pos, packageTarget());
  const Sums drop = Skill(SkillEffectType::DropProp, GameEntityHelper::Instance().MySelf());
  // The base chance is 3 percent; the ratio scales it and the flat sum is added. A flat 0.02 with
  // ratio 1 gives 0.02 + 2 * 0.03 = 0.08.
  if (Rand::Probability(drop.f + (1 + drop.r) * 0.03)) {
    auto& props = ManagerProps::Instance();
    // The inner call fills the table and returns the total that RandomPick needs. A pick of 0
    // drops nothing.
    const int id = props.RandomPick(props.SetRandomDataForProp(props.MapProps()));
    if (id != 0) CreateProp(id, pos, packageTarget());
  }
}
