// The weapon economy of a run: pools of rolled weapons and attribute records, the shared
// weighted-pick table, weapon rolls, the shop and war-supply stocks, synthesis, the weapon
// collections, the creation of prop entities and the icon setters.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/skills/shop_goods.h"
#include "battle/skills/weapon.h"
#include "battle/world/contexts.h"
#include "data/config/battle_config.h"
#include "data/config/flight_config.h"
#include "data/config/prop_config.h"
#include "data/config/weapon_config.h"
#include "engine/core/int_table.h"
#include "engine/core/math.h"
#include "framework/core/singleton.h"

namespace engine {
class Image;
class SpriteRenderer;
class Transform;
}  // namespace engine

class ManagerProps : public Singleton<ManagerProps> {
 public:
  // The element keys of the element icons (not the order of the shared ElementType).
  enum class ElementType : std::int32_t { Fire = 0, Thunder = 1, Ice = 2 };
  // Attempts of one unique draw before it gives up.
  static constexpr int kUniqueDrawLimit = 102;
  // Redraws a roll makes before it takes its fallback (a secondary type, a shop or supply id).
  static constexpr int kRedrawLimit = 1000;

  void OnSingletonInit() override;

  // ---- set-up and the weighted-pick table ----
  // Registers the drop table's props and sorts them into the shop, map-drop and start lists.
  void init(const PropDropConfig& dropConfig);
  engine::IntTable<float>& _idTorate() { return idTorate; }
  std::vector<int>& _randomIds() { return randomIds; }
  const std::vector<const PropConfig*>& ShopProps() const { return shopRandProps; }
  const std::vector<const PropConfig*>& MapProps() const { return mapDropProps; }
  const std::vector<const PropConfig*>& StartProps() const { return startRandProps; }

  // Each filler returns the weight it added.
  float SetRandomData(const std::vector<int>& args);
  float SetRandomData(const std::vector<WeaponDrop>& weaponDrops, WeaponQuality quality, bool fromShop);
  float SetRandomData(const std::vector<WeaponDrop>& weaponDrops);
  float SetRandomData2(const std::vector<WeaponDrop>& weaponDrops);
  float SetRandomDataSyn(const std::vector<int>& id, const std::vector<int>& probi);
  float SetRandomDataForProp(const std::vector<const PropConfig*>& props);
  // The weighted pick over the table.
  int RandomPick(float total);
  void ClearRandomRecord() { idStatic.clear(); }
  // A weighted pick not drawn yet in this batch; after 102 failed draws the last draw (logged).
  int RandomUniqueWeaponId(float total);

  // ---- pools ----
  Weapon* GetOneWeapon();
  void ReleaseWeapon(Weapon* weapon);
  // A rolled attribute record: a value drawn in [minValue, maxValue] x growth, not fixed. The
  // records live by value in the weapon's lists, which keep their capacity between rolls.
  static AttributeDetails GetOneDetail(const SingleAttributeBase& attribute, float growth, int local = 0);
  std::size_t pooledWeapons() const { return Weapons.size(); }

  // ---- rolls ----
  // A new weapon of the config at local level `local` (0: the current one); `fromCheat` rolls
  // it free (no price, no rating). None for a missing config.
  Weapon* CreateProp_Weapon2(const WeaponConfig* weaponCfg, int local, bool fromCheat);
  static bool CheckSameAttr(const Weapon* weapon, AttributeType type);
  using CollectCallback = std::function<void(const WeaponConfig*, Weapon*)>;
  // The pickup roll of a dropped weapon: rolled at the current local level and collected.
  void CollectOneWeaponInGame(int unique, bool fromBoss, CollectCallback callback = {});
  // The config to roll for a drop: before anything is collected or equipped a drop that is not
  // a main weapon becomes a main weapon of its quality (its id written to `newId`).
  const WeaponConfig* CheckFirstDrop(const WeaponConfig* cfg, int& newId);
  // The local level of rolls in a run: bosses passed + 1.
  static int LocalTag();

  // ---- shop and war supply ----
  bool RandomForShop();
  static void GetBeforeSupply(int level, int& white, int& blue, int& purple, int& orange, int& red);
  void RandomForWarSupply(int initNum, bool clear);
  // The shop's quality weights for T bosses passed and luck L (capped at 9).
  static std::vector<int> ShopQualityWeights(int passedBoss, float luck);
  ShopGoods& ShopWeapons() { return weapons; }
  std::map<int, Weapon*>& Supplys() { return supplys; }
  const PropConfig*& ShopProp() { return shopProp; }
  bool minimum = false;

  // ---- synthesis ----
  void SynthesisWeapon(int cost, int count, bool main, bool second, bool wingman, bool flank, bool engine);
  void SpecialSynthesisWeapon(int cost, int sidx, int count, bool main, bool second, bool wingman, bool flank,
                              bool engine);
  void SynthesisOneWeapon(int key, Weapon* weapon);
  void SynthesisDefault();
  std::map<int, Weapon*>& GetSynthesis() { return Synthesis; }
  // The offset weights of an ordinary synthesis, in the order 0, +1, -1, +2.
  static std::vector<int> SynthesisOffsetWeights(WeaponQuality q1, WeaponQuality q2, int count);
  void CheckSpecialSynthesisACm(WeaponQuality result, WeaponQuality first, WeaponQuality second);
  void CheckSynthesisAchievement(WeaponQuality result);

  // ---- collections ----
  std::vector<Weapon*>& GetAllCollected() { return AllCollect; }
  std::vector<Weapon*>& GetCollected() { return Collected; }
  std::vector<Weapon*>& GetCollectTemp() { return CollectTemp; }
  std::vector<Weapon*>& GetEquiped() { return Equiped; }
  void ClearCollectTemp() { CollectTemp.clear(); }
  void CollectOneWeapon(Weapon* weapon);
  void RemoveOneWeapon(Weapon* weapon);
  void ResetAllList(std::vector<Weapon*> list);
  void CollectOneWeaponInGame(Weapon* weapon);
  void RemoveOneWeaponInGame(Weapon* weapon);
  void ResetCollected(std::vector<Weapon*> list);
  void EquipOneWeapon(Weapon* weapon);
  void UnequipOneWeapon(Weapon* weapon);
  bool IsInCollected(Weapon* weapon) const;
  Weapon* GetOneWeapon(int id);
  // The end of a run: unequips everything, releases every collected weapon and the warehouse;
  // the number of weapons the run had collected.
  int CollectedToPatch();
  // Run start: the backpack's weapons go back to the pool.
  void ReleaseCollected();

  // ---- prop entities ----
  GameEntity* CreateProp_Box(const std::string& assetPath, engine::Vector3 pos, engine::Vector3 lerpPos, int weaponId,
                             bool fromBoss);
  GameEntity* CreateProp_Crystal(engine::Vector3 pos, engine::Vector3 lerpPos, PropType type);
  void CreateProp_Crystal(int count, engine::Vector3 pos, float deltaRot, PropType propType, float offsetX,
                          float offsetY, int multiple);
  GameEntity* CreateProp_MysteriousBox(engine::Vector3 pos);
  GameEntity* CreateProp_NoLimitModeKey(engine::Vector3 pos);
  GameEntity* CreateProp_Prop(int id, engine::Vector3 pos, engine::Vector3 lerpPos);
  std::vector<GameEntity*>& GetAllProps();
  // The props a frame's lists hold without growing.
  static constexpr size_t kPropRoom = 256;
  void SetGoldEndPos(engine::Vector2 screen) { GoldEndPos = screen; }
  engine::Vector3 GetGoldEndPos() const;
  // The colour word of a crystal type; empty for any other type.
  static std::string CrystalColour(PropType type);

  // ---- icon setters ----
  static void SetShopWeaponImage(WeaponQuality quality, engine::Image* image);
  static void SetShopWeaponChoosedImage(WeaponQuality quality, engine::Image* image);
  static void SetShopWeaponIconImage(WeaponType type, engine::Image* image);
  static void SetShopWeaponIconImage(WeaponType type, engine::SpriteRenderer* renderer);
  static void SetSupportEquipsImage(WeaponQuality quality, engine::Image* image);
  static void SetSupportEquipsImage(WeaponQuality quality, engine::SpriteRenderer* renderer);
  static void SetSupportEquipsChoosedImage(WeaponQuality quality, engine::Image* image);
  static void SetSupportShopProp(bool choose, engine::Image* image);
  static void SetSupportEquipIcon(WeaponQuality quality, engine::Image* image);
  static void SetWinGamePass(int count, engine::Image* image);
  static void SetRankBG(bool isme, engine::Image* image);
  static void SetRankBG(int rank, engine::Image* image);
  static void SetMoneyChange(MoneyType mt, engine::Image* image, bool big);
  static void SetMoneyBuyBtnChange(MoneyType mt, engine::Image* image);
  static void SetShopMoneyButton(MoneyType mt, engine::Image* image);
  static void SetReviveBtnChange(bool isAges, engine::Image* image);
  static void SetSkillTreeAttackLine(bool can, engine::Image* image, bool isLong);
  static void SetAchievement(int index, engine::Image* image);
  static void SetAchievementFinish(bool finish, bool canGet, engine::Image* image);
  static void SetWarSupplyLockState(engine::Image* image);
  static void SetSystemOpenTip(SystemKind system, engine::Image* image);
  static void SetMonsterIll(EnemyType type, engine::Image* image, bool unLock);
  static void SetMonsterIllLock(EnemyType type, engine::Image* image);
  static void SetWeaponElement(ElementType element, engine::Image* image);
  static void SetWeaponElement(ElementType element, engine::SpriteRenderer* renderer);
  static void SetWeaponDetailElement(ElementType element, engine::Image* image, bool isPoint);
  static void SetSkillUpdateButton(bool max, engine::Image* image);
  static void SetWeaponDetailBorder(WeaponQuality quality, engine::Image* image);
  static void SetStandingsBorder(bool max, bool can, engine::Image* image);
  static void SetStandingsGetBtn(bool max, engine::Image* image);
  static void SetSkillFruitBtn(int from, bool open, engine::Image* image);
  // The sprite of `path` on the image (at its native size unless `keepSize`) or the renderer,
  // at once when cached, else when its load completes.
  static void SetImage(const std::string& path, engine::Image* image, bool keepSize = false);
  static void SetRenderer(const std::string& path, engine::SpriteRenderer* renderer);

 private:
  friend class Singleton<ManagerProps>;
  ManagerProps();

  // Adds a main attribute (x 1.05 on a suit weapon).
  static void AddMain(Weapon* weapon, AttributeDetails detail, bool suit);
  // Rolls `cfg` and adds it to the shop goods at the cost-reduced price (now or on load).
  void AddShopWeapon(int id, bool guaranteed, int passedBoss);
  int ShopPrice(const Weapon* weapon) const;
  void RollSupply(int id);
  // Merges the two inputs into the result id (once its config is loaded): pays, counts, rolls.
  void FinishSynthesis(int resultId, int cost, int offset);
  void Merge(const WeaponConfig* result, int cost, int offset);
  // Runs `use` with the config of weapon `id`: at once when loaded, else when its load completes,
  // unless `*roll` changed meanwhile (a newer roll replaced the request); a failed load is logged.
  static void WithWeaponConfig(int id, const int* roll, const char* what,
                               std::function<void(const WeaponConfig*)> use);
  void CountAchievements(const std::vector<std::int32_t>& ids);
  // The common creation steps of a prop entity; none when the view template is not loaded.
  GameEntity* NewProp(const std::string& assetPath, PropType type, engine::Vector3 pos, engine::Vector3 lerpPos,
                      float lerpTime);

  Contexts* _contexts = nullptr;
  ::engine::ecs::Group<GameEntity>* _groupProp = nullptr;
  std::vector<GameEntity*> Props;
  std::vector<Weapon*> CollectTemp, Collected, AllCollect, Equiped;
  std::map<int, Weapon*> Synthesis;
  engine::IntTable<float> idTorate;
  std::vector<int> randomIds;
  std::deque<Weapon*> Weapons;
  std::vector<AttributeType> attributeTemp;
  // Candidate range attributes of the weapon being rolled with their growth, in insertion order.
  std::vector<std::pair<const SingleAttributeBaseRange*, float>> attributesMain, attributesSecond;
  std::vector<const PropConfig*> shopRandProps, mapDropProps, startRandProps;
  engine::Vector2 GoldEndPos{};
  std::vector<int> idStatic;
  ShopGoods weapons;
  std::map<int, Weapon*> supplys;
  const PropConfig* shopProp = nullptr;
  int forCount = 0;
  int lastRedWeapon = 0;
  int count = 0;
  int openAnim = 0;
  // Every weapon record the pool ever made; the pool holds pointers into these.
  std::vector<std::unique_ptr<Weapon>> madeWeapons_;
  // Bumped by every shop roll / war-supply renewal, so a late load fills no newer stock.
  int shopRoll_ = 0;
  int supplyRoll_ = 0;
  int synthesisRoll_ = 0;
};
