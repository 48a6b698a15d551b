/*
 * Checks how a stored drop table is split into prop lists, and follows weapons from creation
 * through the backpack and the equipped list back to the pool. The fixture installs the links
 * first, so equipping through the flight manager shows up in the lists of the props manager.
 * Weapons are created and collected before they are equipped, and the run end comes last because
 * it empties the lists that the earlier checks read.
 */
#include <gtest/gtest.h>

#include "battle/combat/props_links.h"
#include "battle/skills/manager_props.h"
#include "battle/skills/props_hooks.h"
#include "battle/combat/flight_fixture.h"
#include "data/config/manager_config_prop.h"

namespace qo_test {
namespace {

class PropsLinksTest : public FlightTest {
 protected:
  // The props manager is made anew before the links go in, so no test sees the lists of the one
  // before.
  PropsLinksTest() {
    ManagerProps::ResetInstance();
    InstallPropsLinks();
  }
  ~PropsLinksTest() override {
    // These six hooks have one type, so a loop over their addresses can null them; the others are
    // cleared singly. Left set, they would still lead into the props manager in later tests that
    // expect empty hooks.
    for (auto** hook : {&FlightHooks::collectOneWeaponInGame, &FlightHooks::collectOneWeapon,
                        &FlightHooks::unequipOneWeapon, &FlightHooks::removeOneWeaponInGame,
                        &FlightHooks::removeOneWeapon, &FlightHooks::equipOneWeapon})
      *hook = nullptr;
    FlightHooks::isInCollected = nullptr;
    PropsHooks::equipOneWeapon = nullptr;
    PropsHooks::attributeLevel = nullptr;
    ManagerProps::ResetInstance();
  }
};

// A prop marked Both lands in the shop list and the map list, while InShop and InStart props land
// in one list each. The lists keep the table's order.
TEST_F(PropsLinksTest, TheStoredDropTableIsSortedIntoThePropLists) {
  PropConfig shop, both, start;
  shop.uniqueId = 1;
  shop.propType = PropTypeOrder::InShop;
  both.uniqueId = 2;
  both.propType = PropTypeOrder::Both;
  start.uniqueId = 3;
  start.propType = PropTypeOrder::InStart;
  PropDropConfig drops;
  drops.drops = {&shop, &both, &start};
  Manager_Config_Prop::Instance().SetPropDropConfig(&drops);
  auto& props = ManagerProps::Instance();
  EXPECT_EQ(props.ShopProps(), (std::vector<const PropConfig*>{&shop, &both}));
  EXPECT_EQ(props.MapProps(), (std::vector<const PropConfig*>{&both}));
  EXPECT_EQ(props.StartProps(), (std::vector<const PropConfig*>{&start}));
  // Setting the drop table also makes its props findable by id.
  EXPECT_EQ(Manager_Config_Prop::Instance().GetProp(3), &start);
}

// Equipping moves a backpack weapon to the equipped list and back; the end of the run unequips
// everything and empties all four lists, answering how many weapons the run had collected.
TEST_F(PropsLinksTest, EquipMovesBetweenListsAndTheRunEndEmptiesThem) {
  GameEntity* player = MakePlayer();
  Data().support = static_cast<SupportType>(1);  // at a support stop
  AddWeapon(11, WeaponType::MainWeapon);
  AddWeapon(12, WeaponType::MainWeapon);
  auto& props = ManagerProps::Instance();
  Weapon* a = props.CreateProp_Weapon2(Manager_Config_Weapon::Instance().GetWeapon(11), 1, false);
  Weapon* b = props.CreateProp_Weapon2(Manager_Config_Weapon::Instance().GetWeapon(12), 1, false);
  props.CollectOneWeaponInGame(a);
  props.CollectOneWeaponInGame(b);
  // This third weapon is collected outside the run's own list: it appears in neither of the two
  // lists checked below, but is pooled with the others at the end.
  props.CollectOneWeapon(props.CreateProp_Weapon2(Manager_Config_Weapon::Instance().GetWeapon(12), 1, false));
  Flights().EquipOneWeapon(a, true, false, false);
  EXPECT_EQ(player->mainWeapon().mainWeapon, a);
  EXPECT_EQ(props.GetEquiped(), (std::vector<Weapon*>{a}));
  EXPECT_EQ(props.GetCollected(), (std::vector<Weapon*>{b}));
  EXPECT_TRUE(props.IsInCollected(a));
  // Both are main weapons and compete for one slot, so equipping b has to push a out.
  Flights().EquipOneWeapon(b, true, false, false);  // a goes back to the backpack
  EXPECT_EQ(props.GetEquiped(), (std::vector<Weapon*>{b}));
  EXPECT_EQ(props.GetCollected(), (std::vector<Weapon*>{a}));

  // The answer is 2, for a and b, though three weapons return to the pool.
  EXPECT_EQ(props.CollectedToPatch(), 2);
  EXPECT_EQ(player->mainWeapon().mainWeapon, nullptr);
  EXPECT_TRUE(props.GetEquiped().empty());
  EXPECT_TRUE(props.GetCollected().empty());
  EXPECT_TRUE(props.GetCollectTemp().empty());
  EXPECT_TRUE(props.GetAllCollected().empty());
  EXPECT_EQ(props.pooledWeapons(), 3u);
}

}  // namespace
}  // namespace qo_test
