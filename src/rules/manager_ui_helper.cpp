/*
 * Works out the figures the screens show and applies the endless mode's investments to the run.
 * Battle values come in through the replaceable functions in `queries`, whose defaults are
 * neutral, so the sums also work before a battle layer fills them in. A weapon's attack goes from
 * GetAttack through GetAttack2 to AttackFigure, and its rating combines that figure with
 * RatingPoints in RatingOf. Investments change the buffs in GameData and then pass the same
 * amounts to the live flight through ReplaceMyInfo. Standings are counted into the save by the
 * CheckOneStandings pair and read back as bonuses by GetDriverStandingsAward; both directions are
 * closed while openCaDanPoint answers false.
 */
#include "rules/manager_ui_helper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_weapon.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"
#include "messages/manager_ui_messages.h"

namespace {

using Utility::Math;

FlightData* FlightOf(GameEntity* entity) {
  return entity && entity->hasFlightEntityData() ? entity->flightEntityData().flight : nullptr;
}

PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }

// The pilot's level in the save; 0 when the record has none.
std::int32_t PilotLevel(const DriverConfig* driver) {
  if (!driver) return 0;
  // Looked up with find rather than [], so asking for a pilot's level adds no entry to the save.
  IntIntMap& drivers = Save().Drivers();
  auto it = drivers.find(driver->uniqueId);
  return it == drivers.end() ? 0 : it->second;
}

// Base price of a quality on map `local`, less the early reduction when `e` is 1; false for an
// unknown quality.
bool QualityBase(WeaponQuality quality, std::int32_t local, std::int32_t e, std::int32_t& base) {
  // Red on map 3 costs 165 * 3 - 110 = 385, or 345 with the early reduction. White on map 1 costs
  // 10, and the reduction takes it to -10, so a caller that passes `e` = 1 has to expect a
  // negative base.
  switch (quality) {
    case WeaponQuality::White: base = 100 * local - 90 - 20 * e; return true;
    case WeaponQuality::Blue: base = 110 * local - 95 - 25 * e; return true;
    case WeaponQuality::Purple: base = 125 * local - 100 - 30 * e; return true;
    case WeaponQuality::Orange: base = 145 * local - 105 - 35 * e; return true;
    case WeaponQuality::Red: base = 165 * local - 110 - 40 * e; return true;
  }
  base = 0;
  return false;
}

float PowF(float x, float y) { return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y))); }

// Longest run of full targets the hit damage sums over; authored values beyond it are cut.
constexpr std::int32_t kMaxTargets = 10000;
// Highest fruit level the bonus sums over.
constexpr std::int32_t kMaxFruitLevel = 10000;

}  // namespace

// Gives each query a default, so the figures can be asked for at once. HP and shield read the
// flight's totals; skill, award and attack queries answer zero. As openCaDanPoint answers false,
// standings neither count nor pay until it is replaced.
Manager_UIHelper::Manager_UIHelper() {
  queries.skillData = [](SkillEffectType, GameEntity*, AttributeType, ObjType, int, int) {
    return std::pair<float, float>(0.0f, 0.0f);
  };
  queries.levelAward = [](const DriverConfig*, AwardType, int) { return 0.0f; };
  queries.flightHP = [](GameEntity* e) {
    const FlightData* f = FlightOf(e);
    return f ? f->m_totalHP : 0.0f;
  };
  queries.flightShield = [](GameEntity* e) {
    const FlightData* f = FlightOf(e);
    return f ? f->m_totalShield : 0.0f;
  };
  auto zero = [](GameEntity*, int, int) { return 0.0f; };
  queries.flightAttack = zero;
  queries.flightFireElement = zero;
  queries.flightIceElement = zero;
  queries.flightThunderElement = zero;
  queries.openCaDanPoint = [] { return false; };
  // Builds fifteen ids, 100101 to 100105, 100201 to 100205 and 100301 to 100305, in that order.
  for (std::int32_t kind : {1001, 1002, 1003})
    for (std::int32_t n = 1; n <= 5; ++n) killMissionID.push_back(kind * 100 + n);
}

GameEntity* Manager_UIHelper::Player() { return GameEntityHelper::Instance().MySelf(); }

// Follows player, flight, flight config and driver, and gives null as soon as one is missing.
// FlightAttackOf then goes on with level 0 and no pilot bonuses.
const DriverConfig* Manager_UIHelper::PlayerPilot() {
  const FlightData* flight = FlightOf(Player());
  if (!flight) return nullptr;
  const FlightConfig* cfg = Manager_Config_Flight::Instance().GetFlight(flight->m_configId);
  return cfg ? cfg->driver : nullptr;
}

// The callers use the first value of the pair as a flat amount and the second as a rate, so a
// replacement query must keep that order.
std::pair<float, float> Manager_UIHelper::SkillData(SkillEffectType kind, GameEntity* target, AttributeType attribute,
                                                    ObjType role, int slot, int weaponId) {
  return queries.skillData ? queries.skillData(kind, target, attribute, role, slot, weaponId)
                           : std::pair<float, float>(0.0f, 0.0f);
}

// ---- run prices ----

std::int32_t Manager_UIHelper::GetWeaponPrice(WeaponQuality quality, std::int32_t local) {
  std::int32_t base = 0;
  if (!QualityBase(quality, local, 0, base)) return 0;
  // The factor is drawn anew on each call, so the same weapon can get a different price next time;
  // a caller that shows a price and then charges it has to keep the value.
  const float r = RuntimeUtilities::Random::GetRandom(0.9f, 1.1f);
  const std::int32_t v = static_cast<std::int32_t>(std::trunc(r * static_cast<float>(base)));
  // The factor is 1.0 at GamePassed 1, grows by 0.2 for each further one and stops at 1.8 from 5
  // on. Base 235 drawn at 0.95 gives 223.25, cut to 223; at GamePassed 3 that becomes 1.4 * 223 =
  // 312.2, so the price is 312.
  const std::int32_t topLevel = std::min(Save().GamePassed() - 1, 4);
  return Math::GetFloorToInt((1.0f + 0.2f * static_cast<float>(topLevel)) * static_cast<float>(v));
}

// Unlike GetWeaponPrice this has no random part, so the same state gives the same price.
std::int32_t Manager_UIHelper::GetWeaponSynthesicPrice(WeaponQuality quality, std::int32_t local) {
  const GameData* data = GameEntityHelper::Instance().GetGameData();
  const std::int32_t currentWave = data->waveCount + 1;
  // The reduction holds while no boss has been passed and the current wave is below 5: waveCount 3
  // is wave 4 and still reduced, waveCount 4 is wave 5 and is not.
  const std::int32_t e = (data->passedBoss + currentWave / 5) == 0 ? 1 : 0;
  std::int32_t base = 0;
  // The result can go unchecked, since an unknown quality leaves the base at 0 and so the price at
  // 0.
  QualityBase(quality, local, e, base);
  // GamePassed counts in full here, without the 1 that GetWeaponPrice takes off, so the factor
  // reaches 2.0 at 5. Blue on map 3 with the reduction has base 210 and then costs 420.
  const std::int32_t topCircle = std::min(Save().GamePassed(), 5);
  const std::int32_t price = Math::GetFloorToInt((1.0f + 0.2f * static_cast<float>(topCircle)) * static_cast<float>(base));
  // A negative base would make a synthesis pay the player.
  return std::max(price, 0);
}

// ---- weapon attack figure and rating ----

const WeaponConfig* Manager_UIHelper::WeaponConfigOf(std::int32_t weaponId) {
  const WeaponConfig* cfg = Manager_Config_Weapon::Instance().GetWeapon(weaponId);
  if (!cfg) engine::LogError("Manager_UIHelper: weapon config ", weaponId, " is not loaded");
  return cfg;
}

// Multiplies the damage of one hit, spread over the expected targets, by the weapon's fire rate.
// The damage comes from the first shot's bullet alone, while the rate adds up the shots, so the
// order of `shots` matters.
std::int32_t Manager_UIHelper::AttackFigure(const WeaponConfig& cfg, float baseAttack, float doubling) {
  if (cfg.shots.empty()) return 0;
  const BulletConfig* bullet = cfg.shots.front().bulletDB;
  if (!bullet) {
    engine::LogError("Manager_UIHelper: weapon ", cfg.uniqueId, " has a first shot without bullet");
    return 0;
  }
  float p = bullet->expectedtargetquantity;
  // Tested before the conversion below, because turning NaN or infinity into an integer is
  // undefined.
  if (!std::isfinite(p)) {
    engine::LogError("Manager_UIHelper: bullet ", bullet->uniqueId, " has a non-finite expected target count");
    return 0;
  }
  if (p > static_cast<float>(kMaxTargets)) {
    engine::LogError("Manager_UIHelper: bullet ", bullet->uniqueId, " expects ", p, " targets; counted as ",
                     kMaxTargets);
    p = static_cast<float>(kMaxTargets);
  }
  const float m = bullet->multipleCutDamage;
  // The bonus of the collide effect comes on top of the bullet's own damage, so a bullet without
  // such an effect has a factor of 1.
  const float x = (bullet->collideEffectObj ? bullet->collideEffectObj->effectDmage : 0.0f) + 1.0f;
  const std::int32_t ip = static_cast<std::int32_t>(std::trunc(p));
  float damage = 0;
  if (p >= 1.0f) {
    // Each further target takes the previous share times `m`, but not less than 0.2, and the
    // fraction of a target adds its part. With attack 100, m = 0.5, x = 1 and 2.5 targets: 100 +
    // 50, plus 0.5 * 100 * 0.2 because 0.5 to the power 2.5 is below 0.2, makes 160.
    for (std::int32_t k = 0; k < ip; ++k) damage += baseAttack * std::max(0.2f, PowF(m, static_cast<float>(k))) * x;
    damage += baseAttack * (p - static_cast<float>(ip)) * std::max(0.2f, PowF(m, p)) * x;
  } else {
    // Below one target there is no earlier hit to weaken the bullet, so the damage is just scaled:
    // 0.4 targets give 0.4 of the attack.
    damage = baseAttack * (p - static_cast<float>(ip)) * x;
  }
  float rate = 0;
  for (const FlightShot& shot : cfg.shots) {
    // Shots without a bullet, or whose bullet id ends in 9, add nothing to the rate. Such a bullet
    // still sets the damage when it belongs to the first shot.
    if (!shot.bulletDB || shot.bulletDB->uniqueId % 10 == 9) continue;
    // A shot with rate 2 that fires 1 by 3 bullets adds 6; with the 160 damage of the example
    // above and no doubling, the figure is 960.
    rate += shot.shotRate * static_cast<float>(shot.bulletDB->bulletVerticalNum) *
            static_cast<float>(shot.bulletDB->bulletHorizonNum);
  }
  return Math::GetFloorToInt(damage * (doubling * rate));
}

// Adds up the flat parts and the rates from skills, pilot level and standings separately and
// applies the rates to `attributeSum` alone. A sum of 200 with 30 flat and 0.25 in rates gives 30
// + 200 * 1.25 = 280. Types other than main weapon, second weapon and wingman give 0.
float Manager_UIHelper::FlightAttackOf(AttributeType attributeType, float attributeSum, std::int32_t weaponId,
                                       WeaponType type) {
  GameEntity* player = Player();
  if (!player) {
    engine::LogError("Manager_UIHelper: no player flight for the weapon attack");
    return 0;
  }
  const DriverConfig* pilot = PlayerPilot();
  const std::int32_t level = PilotLevel(pilot);
  int slot = 0;
  AwardType slotAward = AwardType::MainWeaponDamage;
  StandingsAwardType standing = StandingsAwardType::MainDamage;
  bool hasStanding = true;
  switch (type) {
    case WeaponType::MainWeapon: slot = 1; break;
    case WeaponType::SecondWeapon:
      slot = 2;
      slotAward = AwardType::SecondWeaponDamage;
      // Second weapons have no standing award of their own, so without this the default above
      // would pay them the main weapon's.
      hasStanding = false;
      break;
    case WeaponType::Wingman:
      slot = 3;
      slotAward = AwardType::WingmanDamage;
      standing = StandingsAwardType::WingmanDamage;
      break;
    default: return 0;
  }
  // Two separate questions: bonuses for the attribute in general, and those tied to this slot and
  // weapon. Both are added.
  const auto [fAll, rAll] = SkillData(SkillEffectType::Attributes, player, attributeType, ObjType::None, 0, 0);
  const auto [fW, rW] = SkillData(SkillEffectType::Attributes, player, attributeType, ObjType::Weapon, slot, weaponId);
  float l1 = 0, l2 = 0;
  if (pilot && queries.levelAward) {
    l1 = queries.levelAward(pilot, AwardType::WeaponDamage, level);
    l2 = queries.levelAward(pilot, slotAward, level);
  }
  float sR = 0, sF = 0;
  if (hasStanding) GetDriverStandingsAward(pilot, standing, sR, sF);
  return fW + fAll + sF + attributeSum * (1.0f + rAll + rW + l1 + l2 + sR);
}

// The shorter relative of FlightAttackOf: elements take the general skill bonus and nothing from
// slot, pilot or standings.
float Manager_UIHelper::WeaponElementOf(AttributeType type, float attributeSum) {
  GameEntity* player = Player();
  if (!player) {
    engine::LogError("Manager_UIHelper: no player flight for the weapon element");
    return 0;
  }
  const auto [fAll, rAll] = SkillData(SkillEffectType::Attributes, player, type, ObjType::None, 0, 0);
  return fAll + attributeSum * (1.0f + rAll);
}

// Gives the rating weight of one attribute unit. At most one of the two results is non-zero, and
// an attribute not listed gets 0 in both and so earns no rating.
void Manager_UIHelper::GetAttackAttrAdd(AttributeType type, std::int32_t& percent, std::int32_t& num) {
  percent = 0;
  num = 0;
  switch (type) {
    case AttributeType::CriticalHit:
    case AttributeType::Violence: percent = 100; break;
    case AttributeType::Health: num = 10; break;
    case AttributeType::Shield: num = 12; break;
    case AttributeType::Physical:
    case AttributeType::FireAdd:
    case AttributeType::IceAdd:
    case AttributeType::ThunderAdd:
    case AttributeType::FireFree:
    case AttributeType::IceFree:
    case AttributeType::ThunderFree: percent = 50; break;
    case AttributeType::Dodage: num = 150; break;
    case AttributeType::InjureFree:
    case AttributeType::InjureAdd:
    case AttributeType::AllElementFree:
    case AttributeType::AllElementAdd: percent = 150; break;
    default: break;
  }
}

std::int64_t Manager_UIHelper::RatingPoints(AttributeType type, float attributeNum) {
  std::int32_t percent = 0, num = 0;
  GetAttackAttrAdd(type, percent, num);
  // The two parts are rounded down separately and added in 64 bits. Critical hit 0.25 earns 25
  // points through `percent`, health 12.5 earns 125 through `num`.
  return static_cast<std::int64_t>(Math::GetFloorToInt(attributeNum * static_cast<float>(percent))) +
         Math::GetFloorToInt(attributeNum * static_cast<float>(num));
}

std::int32_t Manager_UIHelper::RatingOf(const WeaponConfig& cfg, WeaponQuality quality, std::int64_t points,
                                        std::int32_t attack) {
  const float k = cfg.weaponType == WeaponType::MainWeapon ? 1.1f : 1.5f;
  const std::int32_t q = static_cast<std::int32_t>(quality);
  const std::int64_t sum = points + 5 * static_cast<std::int64_t>(attack) + cfg.gradeAdditions;
  // Relies on the numeric order of WeaponQuality: each step below 4 takes 0.1 off the factor. A
  // main weapon of quality 2 with 103 points, attack 50 and no additions has a sum of 353 and a
  // factor of 0.9, so it rates 317.
  return Math::GetFloorToInt((k - 0.1f * static_cast<float>(4 - q)) * static_cast<float>(sum));
}

// ---- endless investments ----

void Manager_UIHelper::ResetNoLimitBuff() { GameEntityHelper::Instance().GetGameData()->ResetNoLimitBuff(); }

// Spends one investment for an immediate gain without a loss first. The flight is checked before
// the count goes down, so a call without a player costs nothing.
void Manager_UIHelper::AutoStableInvest() {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  if (data->investCount <= 0) return;
  if (!FlightOf(Player())) {
    engine::LogError("Manager_UIHelper: no player flight for the stable investment");
    return;
  }
  data->investCount -= 1;
  data->useInvestCount += 1;
  // useInvestCount has already been raised, so a first investment uses 1.11 and the next 1.12.
  // Base health 105 then gains 116.55, rounded down to 116.
  const float growth = 1.1f + 0.01f * static_cast<float>(data->useInvestCount);
  const std::int32_t h = Math::GetFloorToInt(data->baseHealth * growth);
  const std::int32_t s = Math::GetFloorToInt(data->baseShield * growth);
  data->healthBuff += static_cast<float>(h);
  data->shieldBuff += static_cast<float>(s);
  data->injuryAddBuff += 10;
  // The buffs and the live flight receive the same whole numbers, which keeps the two in step.
  ReplaceMyInfo(h, s);
  data->takeEffectDelay = 0;
  ManagerUIMessages::Instance().SendMessage_ShowInvest();
}

// Takes 60 % of maximum HP and shield now and notes the amounts in the run state; InvestFuction
// later gives them back with a gain. With `autoChoose` both halves happen in this call, otherwise
// the loss stands while takeEffectDelay is set.
void Manager_UIHelper::AutoChooseInvest(bool autoChoose) {
  GameData* data = GameEntityHelper::Instance().GetGameData();
  // A delay that is still running blocks a second risk investment, which would overwrite the noted
  // amounts and lose the first loss.
  if (data->takeEffectDelay != 0 || data->investCount <= 0) return;
  GameEntity* player = Player();
  if (!FlightOf(player)) {
    engine::LogError("Manager_UIHelper: no player flight for the risk investment");
    return;
  }
  data->investCount -= 1;
  data->useInvestCount += 1;
  const float maxHP = queries.flightHP ? queries.flightHP(player) : 0.0f;
  const float maxShield = queries.flightShield ? queries.flightShield(player) : 0.0f;
  // Rounded to a whole number before it is subtracted, so exactly the same amount can be returned:
  // a maximum of 1003 notes 601.
  data->currTotalHealth = Math::GetFloorToInt(0.6f * maxHP);
  data->healthBuff -= static_cast<float>(data->currTotalHealth);
  data->currTotalShield = Math::GetFloorToInt(0.6f * maxShield);
  data->shieldBuff -= static_cast<float>(data->currTotalShield);
  ReplaceMyInfo(-data->currTotalHealth, -data->currTotalShield);
  data->currInjuryAdd = 20;
  if (autoChoose) InvestFuction(data);
  else data->takeEffectDelay = 30;
}

// Second half of the risk investment. It expects useInvestCount to include this investment
// already, hence the minus 1, which makes the growth of a first one 0.1.
void Manager_UIHelper::InvestFuction(GameData* gameData) {
  if (!gameData) {
    engine::LogError("Manager_UIHelper: InvestFuction without run state");
    return;
  }
  const float growth = 0.1f + 0.01f * static_cast<float>(gameData->useInvestCount - 1);
  // The gain is twice the base times the growth, on top of the returned loss. Base 1003 with 601
  // noted gives 200.6 + 601, rounded down to 801, a net gain of 200.
  const std::int32_t h =
      Math::GetFloorToInt(2.0f * gameData->baseHealth * growth + static_cast<float>(gameData->currTotalHealth));
  const std::int32_t s =
      Math::GetFloorToInt(2.0f * gameData->baseShield * growth + static_cast<float>(gameData->currTotalShield));
  gameData->healthBuff += static_cast<float>(h);
  gameData->shieldBuff += static_cast<float>(s);
  gameData->injuryAddBuff += static_cast<float>(gameData->currInjuryAdd);
  // Cleared so that a later call cannot pay the same loss back again.
  gameData->currTotalHealth = 0;
  gameData->currTotalShield = 0;
  gameData->currInjuryAdd = 0;
  ReplaceMyInfo(h, s);
}

// Applies a change, which may be negative, to both current and total values. Each result is held
// at 1 or more, so the loss of a risk investment cannot bring the ship down: 300 of 1003 HP less
// 601 becomes 1 of 402.
void Manager_UIHelper::ReplaceMyInfo(std::int32_t health, std::int32_t shield) {
  GameEntity* player = Player();
  FlightData* flight = FlightOf(player);
  if (!flight) {
    engine::LogError("Manager_UIHelper: no player flight to change HP and shield");
    return;
  }
  engine::LogDebug("ReplaceMyInfo before: HP ", flight->m_currentHP, "/", flight->m_totalHP, " shield ",
                   flight->m_currentShield, "/", flight->m_totalShield);
  flight->SetCurrentHP(std::max(1.0f, flight->m_currentHP + static_cast<float>(health)), player);
  flight->SetTotalHP(std::max(1.0f, flight->m_totalHP + static_cast<float>(health)));
  flight->SetCurrentShield(std::max(1.0f, flight->m_currentShield + static_cast<float>(shield)), player);
  flight->SetTotalShield(std::max(1.0f, flight->m_totalShield + static_cast<float>(shield)));
  engine::LogDebug("ReplaceMyInfo after: HP ", flight->m_currentHP, "/", flight->m_totalHP, " shield ",
                   flight->m_currentShield, "/", flight->m_totalShield);
}

// ---- screen figures ----

float Manager_UIHelper::GetAttack2(std::int32_t from, std::int32_t weaponId) {
  GameEntity* player = Player();
  if (!player) {
    engine::LogError("Manager_UIHelper: no player flight for the slot attack");
    return 0;
  }
  auto ask = [&](const std::function<float(GameEntity*, int, int)>& q) { return q ? q(player, from, weaponId) : 0.0f; };
  return Math::GetFloatTwo(ask(queries.flightAttack) + ask(queries.flightFireElement) + ask(queries.flightIceElement) +
                           ask(queries.flightThunderElement));
}

std::int32_t Manager_UIHelper::GetAttack(std::int32_t weaponID, std::int32_t from) {
  const WeaponConfig* cfg = WeaponConfigOf(weaponID);
  if (!cfg || cfg->shots.empty()) return 0;
  // Weapon 91 has a fixed base attack, so its figure does not depend on the player's flight and
  // needs none to exist.
  const float baseAttack = weaponID == 91 ? 189.0f : GetAttack2(from, weaponID);
  // Slots 3 and 4 count double, as two guns firing the same weapon would.
  return AttackFigure(*cfg, baseAttack, from == 3 || from == 4 ? 2.0f : 1.0f);
}

// Keeps allGrades equal to the sum of the six entries without adding them up again: the old entry
// is taken off and the new one put on. With a total of 500, changing one entry from 120 to 150
// gives 530. `sec` matters for wingmen alone, where it selects entry 6 instead of 3.
void Manager_UIHelper::SetWeaponGrade(WeaponType type, std::int32_t point, bool sec) {
  if (myWeaponsGrade.empty())
    for (std::int32_t key = 1; key <= 6; ++key) myWeaponsGrade[key] = 0;
  std::int32_t key = 0;
  switch (type) {
    case WeaponType::MainWeapon: key = 1; break;
    case WeaponType::SecondWeapon: key = 2; break;
    case WeaponType::Wingman: key = sec ? 6 : 3; break;
    case WeaponType::Flank: key = 4; break;
    case WeaponType::Engine: key = 5; break;
    // Leaves before the total is touched and before the message is sent, so a type without an
    // entry changes nothing.
    default: return;
  }
  allGrades -= myWeaponsGrade[key];
  myWeaponsGrade[key] = point;
  allGrades += point;
  ManagerUIMessages::Instance().SendMessage_WeaponsGradeUpdate();
}

// Entries and total are cleared together, since SetWeaponGrade builds on their agreement.
void Manager_UIHelper::ResetMyWeaponsGrade() {
  for (std::int32_t key = 1; key <= 6; ++key) myWeaponsGrade[key] = 0;
  allGrades = 0;
  ManagerUIMessages::Instance().SendMessage_WeaponsGradeUpdate();
}

// A float holds about seven significant digits, so the result is for display and cannot be turned
// back into the exact value.
float Manager_UIHelper::GetFloatOfBillion(std::int64_t value) {
  return Math::GetFloatTwo(static_cast<float>(value) / static_cast<float>(Billion));
}

float Manager_UIHelper::GetFloatOfMillion(std::int32_t value) {
  return Math::GetFloatTwo(static_cast<float>(value) / static_cast<float>(Million));
}

float Manager_UIHelper::GetFloatOfMillion(std::int64_t value) {
  return Math::GetFloatTwo(static_cast<float>(value) / static_cast<float>(Million));
}

void Manager_UIHelper::GetTime(float time, std::int32_t& hour, std::int32_t& minute, std::int32_t& second) {
  hour = minute = second = 0;
  // Leaves all three at zero for a negative or non-finite time, before any conversion to an
  // integer.
  if (!std::isfinite(time) || time < 0) return;
  // Hours do not wrap at 24. 3725.8 seconds gives 1 hour, 2 minutes and 5 seconds, the fraction
  // being dropped.
  hour = Math::GetFloorToInt(time / 3600.0f);
  minute = Math::GetFloorToInt(std::fmod(time, 3600.0f) / 60.0f);
  second = Math::GetFloorToInt(std::fmod(time, 60.0f));
}

// ---- pilot standings and skill fruits ----

const StandingsInfo* Manager_UIHelper::GetStandingsInfo(const DriverConfig* driver, std::int32_t id) {
  if (!driver) return nullptr;
  for (const StandingsInfo& s : driver->standings)
    if (s.uniqueID == id) return &s;
  return nullptr;
}

const StandingsInfo* Manager_UIHelper::GetStandingsInfo(const DriverConfig* driver, StandingsType standngs) {
  if (!driver) return nullptr;
  for (const StandingsInfo& s : driver->standings)
    if (s.standingsType == standngs) return &s;
  return nullptr;
}

// Answers with a shared list that is cleared on each call, so the next call of this overload
// changes what an earlier caller still refers to. Copy it to keep it.
const std::vector<const StandingsInfo*>& Manager_UIHelper::GetStandingsInfo(const DriverConfig* driver,
                                                                             StandingsAwardType awardType) {
  standingsList.clear();
  if (!driver) return standingsList;
  for (const StandingsInfo& s : driver->standings)
    if (s.standingsAwardType == awardType) standingsList.push_back(&s);
  return standingsList;
}

namespace {

void AddStanding(PlayerDataHelper& save, const DriverConfig* driver, StandingsType type, std::int32_t num,
                 std::int64_t bigNum) {
  if (!driver) {
    engine::LogError("Manager_UIHelper: standing progress without a pilot");
    return;
  }
  if (num < 0 || bigNum < 0) {
    engine::LogError("Manager_UIHelper: negative standing progress refused (pilot ", driver->uniqueId, ", ", num, ", ",
                     bigNum, ")");
    return;
  }
  const StandingsInfo* standing = Manager_UIHelper::GetStandingsInfo(driver, type);
  // A pilot without a standing of this type has nothing to count, which is normal and not logged.
  if (!standing) return;
  // The indexing creates a missing pilot or standing entry at 0, so the first progress needs no
  // separate setup.
  std::int32_t& value = save.DriverStandings()[driver->uniqueId][standing->uniqueID];
  // Summed in 64 bits and capped, so no amount wraps the counter.
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  // A non-zero `bigNum` replaces `num`; the two are not added.
  const std::int64_t amount = bigNum != 0 ? bigNum : num;
  const std::int64_t room = kMax - static_cast<std::int64_t>(value);
  // Comparing with the remaining room avoids adding a huge amount first. At 2147483600 the room is
  // 47, so an amount of 100 stops at 2147483647.
  value = amount >= room ? static_cast<std::int32_t>(kMax) : static_cast<std::int32_t>(value + amount);
}

}  // namespace

void Manager_UIHelper::CheckOneStandings(const DriverConfig* driver, StandingsType type, std::int32_t num,
                                         std::int64_t bigNum) {
  if (!queries.openCaDanPoint || !queries.openCaDanPoint()) return;
  AddStanding(Save(), driver, type, num, bigNum);
}

// Takes the pilot from the flight stored in the given save, not from a live player, so it also
// works when no battle is running.
void Manager_UIHelper::CheckOneStandingsOfSave(PlayerDataHelper& save, StandingsType type, std::int32_t num,
                                               std::int64_t bigNum) {
  if (!queries.openCaDanPoint || !queries.openCaDanPoint()) return;
  const FlightConfig* flight = Manager_Config_Flight::Instance().GetFlight(save.FlightID());
  if (!flight) {
    engine::LogError("Manager_UIHelper: flight config ", save.FlightID(), " is not loaded; standing not counted");
    return;
  }
  AddStanding(save, flight->driver, type, num, bigNum);
}

// Splits the bonus into `award` for rates and `award2` for flat amounts; both are set to 0 first,
// so they are valid on the early return too. It walks the standings directly and leaves the shared
// list of GetStandingsInfo alone.
void Manager_UIHelper::GetDriverStandingsAward(const DriverConfig* driver, StandingsAwardType awardType, float& award,
                                               float& award2) {
  award = 0;
  award2 = 0;
  if (!queries.openCaDanPoint || !queries.openCaDanPoint() || !driver) return;
  IntIntMapMap& claimedAll = Save().DriverStandingsAwardTimes();
  const auto pilot = claimedAll.find(driver->uniqueId);
  for (const StandingsInfo& info : driver->standings) {
    if (info.standingsAwardType != awardType) continue;
    const StandingsInfo* s = &info;
    std::int32_t claimed = 0;
    if (pilot != claimedAll.end()) {
      const auto it = pilot->second.find(s->uniqueID);
      if (it != pilot->second.end()) claimed = it->second;
    }
    // Claims beyond the tiers the config lists are ignored, so a record of 7 claims on a standing
    // with 5 tiers pays for 5.
    const std::int32_t n = std::min(static_cast<std::int32_t>(s->requireNum.size()), claimed);
    if (n <= 0) continue;
    // The remote skill fills both results: three claimed tiers with awardNum 5 give 0.3 and 15.
    if (awardType == StandingsAwardType::RemoteSkill) {
      award += 0.1f * static_cast<float>(n);
      award2 += static_cast<float>(n * s->awardNum);
    } else if (s->awardSame && s->isPercent) {
      // With equal tiers, three claims of 5 percent give 0.15.
      award += Math::GetFloatTwo(static_cast<float>(n * s->awardNum) / 100.0f);
    } else if (s->awardSame) {
      award2 += static_cast<float>(n * s->awardNum);
    } else {
      // With tiers of differing worth, the first `n` entries are added one by one. A list shorter
      // than `n` is logged and pays what it has, without reading past its end.
      const std::int32_t present = std::min(n, static_cast<std::int32_t>(s->awards.size()));
      if (present < n)
        engine::LogError("Manager_UIHelper: standing ", s->uniqueID, " of pilot ", driver->uniqueId, " lists ",
                         s->awards.size(), " awards for ", n, " claimed tiers");
      for (std::int32_t i = 0; i < present; ++i) {
        if (s->isPercent) award += Math::GetFloatTwo(static_cast<float>(s->awards[i]) / 100.0f);
        else award2 += static_cast<float>(s->awards[i]);
      }
    }
  }
}

// The type is not used, so all fruits share one curve. Level k adds 5 to the power 0.92^(k - 1):
// each level adds a little less than the one before, with the step nearing 1.
void Manager_UIHelper::GetFruitEffect(FruitEffectType, std::int32_t level, float& improve) {
  improve = 0;
  if (level <= 0) return;
  if (level > kMaxFruitLevel) {
    engine::LogError("Manager_UIHelper: fruit level ", level, " counted as ", kMaxFruitLevel);
    level = kMaxFruitLevel;
  }
  float sum = 0;
  for (std::int32_t k = 0; k < level; ++k) sum += PowF(5.0f, PowF(0.92f, static_cast<float>(k)));
  // Rounded down to one decimal. Level 1 gives 5.0; level 2 gives 5 + 4.396 = 9.396, shown as 9.3.
  improve = static_cast<float>(Math::GetFloorToInt(10.0f * sum)) / 10.0f;
}

void Manager_UIHelper::GetFruitEffect(FruitEffectType type, float& improve, bool isPercent) {
  IntIntMap& fruits = Save().SkillFruits();
  const auto it = fruits.find(static_cast<std::int32_t>(type));
  // A fruit missing from the save counts as level 0 and improves nothing, and the lookup adds no
  // entry for it.
  GetFruitEffect(type, it == fruits.end() ? 0 : it->second, improve);
  // Divided after the rounding, so 9.3 becomes 0.093 and the rate agrees with the figure shown.
  if (isPercent) improve /= 100.0f;
}
