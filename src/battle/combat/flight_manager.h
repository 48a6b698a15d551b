// The registry of every flight of the battle world and the rules flights share: creation of the
// player, enemies, body parts and support spawners, the firing schedule, the player's
// equipment and wingmen, and the stat formulas.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/world/contexts.h"
#include "data/config/flight_config.h"
#include "data/config/skill_config.h"
#include "data/config/weapon_config.h"
#include "engine/core/math.h"
#include "framework/core/singleton.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class AttributeDetails;

// The six parallel lists and the count of one shot record (a player slot's component or the
// record inside an enemy's EnemyData).
struct ShotRecordView {
  std::vector<float>* firstTime = nullptr;
  std::vector<float>* firstShot = nullptr;
  std::vector<float>* lastShot = nullptr;
  std::vector<int>* potLogicIdx = nullptr;
  std::vector<float>* potMove = nullptr;
  std::vector<float>* potRot = nullptr;
  int* count = nullptr;

  explicit operator bool() const { return firstTime != nullptr; }
  std::size_t size() const { return firstTime->size(); }
  // Makes slot `i` exist (appending zeros) and gives it a fresh first-shot delay.
  void Fresh(std::size_t i, const ::FlightShot& shot);
};

class ManagerFlights : public Singleton<ManagerFlights> {
 public:
  static constexpr int kFirstWeaponWithoutRate = 120;  // weapons 120 and 121 count no shots

  void OnSingletonInit() override;

  // ---- registry ----
  GameEntity* GetMySelf();
  // The single entity of a flight id; none when no entity or several have it.
  GameEntity* GetFlight(int id);
  GameEntity* GetLobbyPlayer();
  // Every enemy entity (deleted ones included) / every support spawner, in a buffer each call
  // refills.
  std::vector<GameEntity*>& GetAllEnemies();
  std::vector<GameEntity*>& GetAllSupport();
  const FlightConfig* GetFlightCfg(GameEntity* flight);
  const DriverConfig* GetDriverCfg();
  // Creates the player's flight from the save record's FlightID. A flight id without config is
  // a logged error and creates nothing.
  GameEntity* InitPlayer();
  void PlusFlightIndex(FlightData* flightData);
  // Creates an enemy of flight config `id` with its body parts; a config id without record is a
  // logged error naming it and gives none.
  GameEntity* InitEnemy(int id, EnemyType enemyType, int index, engine::Vector2 initPos, int idx, int waveIdx,
                        int waveKey, bool mirrorX, bool mirrorY, float angle, engine::Transform* parent);
  GameEntity* CreateSupport(int creator, const std::vector<FlightShow>* shows, bool fromSelf);
  bool CheckWaitWaveDestroy(const std::vector<int>& waveIdx, const std::map<int, int>& valuePairs, int remain,
                            GameEntity* entity);
  engine::Transform* RandomOneEnemyFirstBoss();
  bool FindBodyPart(int id, std::vector<engine::Transform*>& record);
  // The type of the top flight of a body-part chain; a broken link stops the walk there.
  void GetBodyRootType(int id, EnemyType& type);
  bool CheckFlightCanCollider(const EnemyData& enemy);
  bool CheckHasFlightAlive(int wave);
  void LimitFlightPos(FlightData* flight);
  void ShowOrHideModel(bool show, engine::GameObject* model);
  engine::Vector3 GetRandomPosInMap();
  engine::Vector3 GetRandomPosOutMap();
  // "{map}_{wave}_{batch}_{waveIdx}" of an enemy.
  static std::string GroupKey(const EnemyData& enemy);
  // The same written into a buffer of the caller (no allocation); valid while the buffer is.
  static std::string_view GroupKey(const EnemyData& enemy, std::span<char, 64> buffer);

  // ---- firing schedule ----
  void FlightShot();
  void FlightShotInUI();
  void UpdateFlightShot(GameEntity* flight, bool addRecord);
  void ShotForStop(GameEntity* enemy);
  bool IsAllStop(FlightData* flight, EnemyData* enemy);
  void Shot(const std::vector<::FlightShot>& shots, GameEntity* flight, int from, bool isAuto);
  void Shot(int idx, const SkillStateBase* skill, GameEntity* flight, int from);
  void Shot(const ::FlightShot& shot, GameEntity* flight, int from, int recordIdx, bool isAuto, float skillTriggerRatio);
  void ResetFlightShotRecord(const std::vector<::FlightShot>* shots, GameEntity* entity, int from, bool isEnemy);
  void AddFlightShotRecord(const WeaponConfig* weapon, GameEntity* entity, int from, bool isEnemy);
  void AddFlightShotRecord(const SkillStateBase* skill, GameEntity* entity, int from, bool isEnemy);
  // The record a firing slot uses: 2, 3, 4 the player's second weapon, wingman and second
  // wingman records; 0 and 1 the main record of the player or the enemy's own.
  ShotRecordView ShotRecordOf(GameEntity* flight, int from, bool isEnemy);
  // Shots per second; 0 or below means the gun does not fire.
  float GetFlightShotRate(GameEntity* flight, const ::FlightShot& shot, int from);
  engine::Vector3 GetFlightShotPos(GameEntity* flight, const ::FlightShot& shot, int from, int potIdx, bool isLeft,
                                   float potMove);
  engine::Vector3 GetFlightShotAngle(GameEntity* flight, const ::FlightShot& shot, bool isAuto, int potIdx,
                                     float potRot);
  engine::Vector3 GetFlightAngle(GameEntity* flight, engine::Transform* target);
  engine::Vector3 GetBulletAngle(BulletData* bullet);
  float GetFlightShotCount(GameEntity* flight, const ::FlightShot& shot, int from);
  float GetWeaponShotCountBase(int weaponId, const ::FlightShot* shot);
  float GetWeaponShotRate(int weaponId, int shotIndex);
  int BatchIdx(int i, std::span<const std::vector<FlightShow>* const> shows);
  void DelStopTag(FlightData* flightData, EnemyData* enemyData);

  // ---- equipment and wingmen ----
  bool CheckPlayerHasMainWeapon();
  bool CheckPlayerHasSecondWeapon();
  bool CheckPlayerHasWingman();
  bool CheckPlayerHasSecWingman();
  bool CheckPlayerHasFlank();
  bool CheckPlayerHasEngine();
  bool CheckHasWeapon(int weaponId);
  void EquipOneWeapon(Weapon* weapon, bool equip, bool clear, bool isSecondWingman);
  void ChangeModel(Weapon* weapon, bool equip, FlightData* flight, bool isSecWingman);
  void ChangeModel(engine::Vector3 target, int times, FlightData* flight);
  void SetWingmanPos(engine::Vector3 pos);

  // ---- stat formulas ----
  float GetFlightHP(GameEntity* flight);
  float GetFlightShield(GameEntity* flight);
  float GetFlightAttack(GameEntity* flight, int from, int weaponId);
  float GetFlightFireElement(GameEntity* flight, int from, int weaponId);
  float GetFlightIceElement(GameEntity* flight, int from, int weaponId);
  float GetFlightThunderElement(GameEntity* flight, int from, int weaponId);
  float GetFlightScoreHit(GameEntity* flight);
  float GetFlightDodage(GameEntity* flight);
  float GetFlightPhysical(GameEntity* flight);
  float GetFlightDefense(GameEntity* flight);
  float GetFlightCritical(GameEntity* flight);
  float GetFlightViolence(GameEntity* flight);
  float GetFlightInjureFree(GameEntity* flight);
  float GetFlightInjureAdd(GameEntity* flight);
  float GetFlightShieldResume(GameEntity* flight);
  float GetFlightFireAdd(GameEntity* flight);
  float GetFlightIceAdd(GameEntity* flight);
  float GetFlightThunderAdd(GameEntity* flight);
  float GetFlightFireFree(GameEntity* flight);
  float GetFlightIceFree(GameEntity* flight);
  float GetFlightThunderFree(GameEntity* flight);
  float GetLevelAward(const DriverConfig* driver, AwardType type, int level);
  int GetDriverSkinEffect(const DriverConfig* driver);
  float GetInvestBuff(int idx);
  float GetWeaponAttributeNum(GameEntity* flight, AttributeType attribute, bool mainOrSecond, bool isSec);
  // While one lives, the stat queries of its flights read the configs and the pieces they had as it
  // began, each equipment sum of an attribute once, and the first driver asked about has each
  // standings award and its saved row (level) read once, and each fruit once: for the stat queries
  // of one hit, which write none of these. What they read: the flights' configs (by config id), the
  // pieces the player wears and each flight's piece components with their attributes, the pilot's
  // saved level row, standings awards, fruits, skill effects (never kept: a query may draw a random
  // number), the run state (mode, passed bosses, wave) and the passed levels of the save.
  class EquipmentScope {
   public:
    EquipmentScope(GameEntity* first, GameEntity* second);
    ~EquipmentScope();
    EquipmentScope(const EquipmentScope&) = delete;
    EquipmentScope& operator=(const EquipmentScope&) = delete;

   private:
    ManagerFlights& flights_;
    bool owner_;
  };
  // While one lives, the standings awards an equipment scope read stay known for the scopes after
  // it: for the hits of one frame, between which no tier is claimed (claims are made in the pilots'
  // room), no save is loaded and the content stays. Other drivers than the first asked about are
  // read afresh.
  class HitsScope {
   public:
    HitsScope();
    ~HitsScope();
    HitsScope(const HitsScope&) = delete;
    HitsScope& operator=(const HitsScope&) = delete;

   private:
    bool owner_;
  };
  float GetWeaponAttributeNum(const Weapon* weapon, AttributeType attribute, bool mainOrSecond);
  float GetSecWeaponAttrbuteNum(GameEntity* flight, AttributeType attribute);
  float GetFlightAttribute(GameEntity* flight, AttributeType attribute, bool isSec);
  // A rolled attribute value: a draw in [minValue, maxValue] x growth when `staticNum` is the
  // largest float, else staticNum x growth.
  float GetWeaponAttribute(const SingleAttributeBase& attribute, float growth, float staticNum);
  static int AttributeLevel(AttributeType type);
  static bool IsPercentAttribute(AttributeType type);
  float GetAllBossHP();
  float GetAllBossHP2();
  void Cal_HP(int id, float& hp);
  void AddBodyHP(const std::vector<int>& bodies, float& num);
  float Cal_HP(float point) { return point; }

  // A model of `obj` pooled under `assetPath` (under `parent` when given); null, logged, when
  // the template is not loaded.
  engine::Transform* TakeModel(const std::string& assetPath, const AssetRef& obj, engine::Transform* parent);

 private:
  friend class Singleton<ManagerFlights>;
  ManagerFlights();

  // The pilot's saved level (0 when the pilot is not in the table).
  static int DriverLevel(const DriverConfig* driver);
  // Kf and Kr of a skill query.
  static void Skill(SkillEffectType kind, GameEntity* target, AttributeType attribute, float& f, float& r,
                    ObjType objType = ObjType::None, int from = 0, int weapon = 0);
  // W(a) + S(a) of the player formulas.
  float WeaponSum(GameEntity* flight, AttributeType attribute);
  // (W + S) x (1 + Kr + Tr) + Tf + Kf: dodge and physical penetration.
  float WeaponStat(GameEntity* flight, const FlightConfig& cfg, AttributeType attribute, StandingsAwardType standing);
  // Element damage by element (0 fire, 1 ice, 2 thunder).
  float FlightElement(GameEntity* flight, int from, int weaponId, int element);
  float PlayerElement(GameEntity* flight, int from, int weaponId, int element);
  float EnemyElement(GameEntity* flight, float configValue, AttributeType attribute);
  float ElementAdd(GameEntity* flight, AttributeType own, AwardType levelAward, bool levelTimes100);
  float ElementFree(GameEntity* flight, AttributeType own, float configValue);
  void MakeWingmanModels(GameEntity* player, FlightData* flight, bool isSecWingman);

  // The pieces a flight's equipment sums add, in their order, without (0) and with (1) the
  // second wingman, and its config; kept by an EquipmentScope.
  struct Equipment {
    GameEntity* flight = nullptr;
    const FlightConfig* cfg = nullptr;
    std::array<const Weapon*, 5> pieces[2]{};
    int count[2] = {0, 0};
    const Weapon* secWingman = nullptr;  // the second wingman the sums add, if any
    std::uint64_t summed = 0;            // a bit for each attribute whose WeaponSum is in `sums`
    std::array<float, 64> sums{};
  };
  // Which pieces the player wears (main, second, wingman, flank, engine, second wingman).
  struct Worn {
    bool main, second, wingman, flank, engine, secWingman;
  };
  Worn PlayerWorn();
  // The pieces a flight's equipment sums add, in their order, into `pieces`; their count.
  int PiecesOf(GameEntity* flight, bool isSec, std::array<const Weapon*, 5>& pieces);
  int PiecesOf(GameEntity* flight, bool isSec, const Worn& worn, std::array<const Weapon*, 5>& pieces);
  void Snapshot(Equipment& e, GameEntity* flight, const Worn& worn);
  // The snapshot an EquipmentScope keeps of `flight`, if any.
  Equipment* Kept(GameEntity* flight);
  // GetFlightCfg, read from the snapshot for a flight an EquipmentScope keeps.
  const FlightConfig* CfgOf(GameEntity* flight);
  std::array<Equipment, 2> equipment_{};
  int equipmentCount_ = 0;

  Contexts* _contexts = nullptr;
  // The flights by index, kept like the groups: it lives as long as the shared context.
  ::engine::ecs::EntityIndex<GameEntity>* _flightIndex = nullptr;
  ::engine::ecs::Group<GameEntity>* _groupEnemy = nullptr;
  std::vector<GameEntity*> Enemies;
  ::engine::ecs::Group<GameEntity>* _groupSupport = nullptr;
  std::vector<GameEntity*> Supports;
  ::engine::ecs::Group<GameEntity>* _groupWaveSpawner = nullptr;
  std::vector<int> groupStop;
  // What IsAllStop learnt of each group during one FlightShot: the group's member list (none
  // when the group has no list) and how many of its first members were found stopped or gone.
  // The firing only creates bullets and support spawners and only sets m_stop, so over the pass
  // no list changes and no member comes back or stops being stopped; an enemy created or a
  // group tag dropped meanwhile forgets them all.
  struct StopScan {
    int map, wave, index, waveIdx;
    const std::vector<int>* ids;
    std::size_t settled;
  };
  std::vector<StopScan> stopScans_;
  bool scanningStops_ = false;
  StopScan* StopScanOf(const EnemyData& enemy);
  std::vector<engine::Transform*> _bosses, _bossesBody, _trashs, _trashsBody, _essences, _essencesBody;
  std::vector<int> noShotRate;
  int shine = 0;
};
