// Weapon configs, attribute sets, the weapon index and a map's weapon table made in the test,
// and a fresh weapon economy with its hooks empty.
#pragma once

#include <deque>

#include "battle/skills/manager_props.h"
#include "battle/skills/props_hooks.h"
#include "data/config/manager_config_battle.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_weapon.h"
#include "battle/skills/skill_fixture.h"

namespace qo_test {

class PropsTest : public SkillTest {
 protected:
  PropsTest() {
    ManagerProps::ResetInstance();
    PropsHooks::weaponPrice = [](WeaponQuality, std::int32_t) { return 100; };
    PropsHooks::pingfen = nullptr;
    PropsHooks::equipOneWeapon = nullptr;
    PropsHooks::openCaDanPoint = nullptr;
    PropsHooks::specialSynIll = nullptr;
    PropsHooks::checkAchievement = nullptr;
    Manager_Config_Weapon::Instance().SetWeaponillustrated(&ill_);
  }
  ~PropsTest() override {
    ManagerProps::ResetInstance();
    PropsHooks::weaponPrice = nullptr;
    PropsHooks::specialSynIll = nullptr;
  }

  static ManagerProps& Props() { return ManagerProps::Instance(); }

  // An attribute set of `ranges` range attributes (types 1, 2, ...) and `fixed` fixed ones
  // (types 20, 21, ...), every value 10.
  EquipConfig& AddEquip(EquipType et, int ranges, int fixed = 0, int firstType = 1) {
    EquipConfig& e = equips_.emplace_back();
    e.uniqueId = static_cast<int>(equips_.size());
    e.et = et;
    for (int i = 0; i < ranges; ++i) {
      SingleAttributeBaseRange& r = e.rangeAttributes.emplace_back();
      r.attributeType = static_cast<AttributeType>(firstType + i);
      r.minValue = r.maxValue = 10;
    }
    for (int i = 0; i < fixed; ++i) {
      SingleAttributeBase& f = e.fixedAttributes.emplace_back();
      f.attributeType = static_cast<AttributeType>(20 + i);
      f.minValue = f.maxValue = 10;
    }
    return e;
  }
  // A weapon of the quality and type, indexed in the weapon index.
  WeaponConfig& AddWeapon(int id, WeaponQuality q, WeaponType type = WeaponType::MainWeapon) {
    WeaponConfig& w = weapons_.emplace_back();
    w.uniqueId = id;
    w.weaponQuality = q;
    w.weaponType = type;
    Manager_Config_Weapon::Instance().Weapons[id] = &w;
    std::vector<illustratedInfo>* lists[] = {&ill_.allMains, &ill_.allSeconds, &ill_.allWingmans, &ill_.allFlanks,
                                             &ill_.allEngines};
    lists[static_cast<int>(type)]->push_back({id, q});
    std::vector<int>* byQuality[] = {&ill_.allWhite, &ill_.allBlue, &ill_.allPurple, &ill_.allOrange, &ill_.allRed};
    byQuality[static_cast<int>(q)]->push_back(id);
    return w;
  }
  // The run's map with a weapon table of the given drops.
  void SetMapWeapons(std::vector<WeaponDrop> drops) {
    table_.uniqueId = 1;
    table_.weapons = std::move(drops);
    Manager_Config_Battle::Instance().BattleWeapons[1] = &table_;
    Data().mapId = 1;
  }
  FlightConfig& AddFlightConfig(int id, EnemyType et) {
    FlightConfig& f = flights_.emplace_back();
    f.uniqueId = id;
    f.et = et;
    Manager_Config_Flight::Instance().Flights[id] = &f;
    return f;
  }

  std::deque<EquipConfig> equips_;
  std::deque<WeaponConfig> weapons_;
  std::deque<FlightConfig> flights_;
  Weaponillustrated ill_;
  BattleWeaponConfigs table_;
};

}  // namespace qo_test
