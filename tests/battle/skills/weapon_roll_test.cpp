#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>

#include "battle/skills/props_fixture.h"
#include "engine/core/log.h"

namespace qo_test {
namespace {

class WeaponRollTest : public PropsTest {
 protected:
  // A weapon with a secondary pool of `pool` types and no main block.
  WeaponConfig& PoolWeapon(int id, WeaponQuality q, int pool) {
    WeaponConfig& w = AddWeapon(id, q);
    w.equipDB.push_back({&AddEquip(EquipType::Second, pool), 1, 0});
    return w;
  }
};

struct SecondaryCase {
  WeaponQuality quality;
  int local;
  int least, most;
};
std::ostream& operator<<(std::ostream& os, const SecondaryCase& c) {
  return os << EnumName(c.quality) << " at local level " << c.local;
}

class SecondaryCount : public WeaponRollTest, public ::testing::WithParamInterface<SecondaryCase> {};

// The secondary count is drawn in [local - 1 + lo, local - 1 + hi] by quality, at most 5.
TEST_P(SecondaryCount, FollowsQualityAndLocalLevel) {
  const SecondaryCase c = GetParam();
  const WeaponConfig& cfg = PoolWeapon(1, c.quality, 10);
  std::set<std::size_t> seen;
  for (int i = 0; i < 300; ++i) {
    Weapon* w = Props().CreateProp_Weapon2(&cfg, c.local, false);
    seen.insert(w->secondAttributes.size());
    std::set<AttributeType> types;
    for (const auto& a : w->secondAttributes) EXPECT_TRUE(types.insert(a.attributeType).second) << "repeated type";
    Props().ReleaseWeapon(w);
  }
  EXPECT_EQ(*seen.begin(), static_cast<std::size_t>(c.least));
  EXPECT_EQ(*seen.rbegin(), static_cast<std::size_t>(c.most));
}

INSTANTIATE_TEST_SUITE_P(Table, SecondaryCount,
                         ::testing::Values(SecondaryCase{WeaponQuality::White, 1, 0, 1},
                                           SecondaryCase{WeaponQuality::Blue, 1, 0, 1},
                                           SecondaryCase{WeaponQuality::Purple, 1, 1, 2},
                                           SecondaryCase{WeaponQuality::Orange, 1, 1, 3},
                                           SecondaryCase{WeaponQuality::Red, 3, 3, 5},
                                           SecondaryCase{WeaponQuality::Red, 6, 5, 5},
                                           SecondaryCase{WeaponQuality::White, 4, 3, 4}));

// A pool smaller than the count yields no drawn secondary (the draw takes none at all), and a main
// draw asking for more than its pool likewise.
TEST_F(WeaponRollTest, ACountAboveThePoolDrawsNothing) {
  WeaponConfig& cfg = PoolWeapon(1, WeaponQuality::Red, 2);
  cfg.mainCount = 3;
  cfg.equipDB.push_back({&AddEquip(EquipType::Main, 2, 0, 10), 1, 0});
  Weapon* w = Props().CreateProp_Weapon2(&cfg, 4, false);  // count in [4, 6] above the pool of 2
  EXPECT_TRUE(w->secondAttributes.empty());
  EXPECT_TRUE(w->mainAttributes.empty());
}

struct PriceCase {
  int secondaries;
  int price;
};
class WeaponPrice : public WeaponRollTest, public ::testing::WithParamInterface<PriceCase> {};

// price = floor((secondaries x 0.15 + 1) x base), in 32-bit floats; base 100 here.
TEST_P(WeaponPrice, GrowsWithSecondaries) {
  WeaponConfig& cfg = AddWeapon(1, WeaponQuality::White);
  cfg.equipDB.push_back({&AddEquip(EquipType::Second, 0, GetParam().secondaries), 1, 0});
  Weapon* w = Props().CreateProp_Weapon2(&cfg, 1, false);
  ASSERT_EQ(static_cast<int>(w->secondAttributes.size()), GetParam().secondaries);
  EXPECT_EQ(w->price, GetParam().price);
  for (const auto& a : w->secondAttributes) EXPECT_TRUE(a.isFixed);
}
INSTANTIATE_TEST_SUITE_P(Table, WeaponPrice,
                         ::testing::Values(PriceCase{0, 100}, PriceCase{1, 115}, PriceCase{2, 130},
                                           PriceCase{5, 175}));

TEST_F(WeaponRollTest, AFreeRollHasNoPriceAndNoGrade) {
  PropsHooks::pingfen = [](const Weapon*) { return 77; };
  WeaponConfig& cfg = PoolWeapon(1, WeaponQuality::Blue, 3);
  Weapon* paid = Props().CreateProp_Weapon2(&cfg, 1, false);
  EXPECT_EQ(paid->grade, 77);
  EXPECT_GT(paid->price, 0);
  Weapon* free = Props().CreateProp_Weapon2(&cfg, 1, true);
  EXPECT_EQ(free->price, 0);
  EXPECT_EQ(free->grade, 0);
  PropsHooks::pingfen = nullptr;
}

// A suit weapon's main attributes, fixed ones included, are 1.05 times the rolled value; its
// secondaries are not.
TEST_F(WeaponRollTest, SuitFactorAppliesToMainAttributesOnly) {
  SuitWeaponConfig suits;
  suits.allSuits.push_back({{1}, {}});
  Manager_Config_Weapon::Instance().SetSuits(&suits);
  for (bool suit : {false, true}) {
    const int id = suit ? 1 : 2;
    WeaponConfig& cfg = AddWeapon(id, WeaponQuality::White);
    cfg.mainCount = 2;
    cfg.equipDB.push_back({&AddEquip(EquipType::Main, 1, 1), 1, 0});
    cfg.equipDB.push_back({&AddEquip(EquipType::Second, 0, 1, 5), 1, 0});
    Weapon* w = Props().CreateProp_Weapon2(&cfg, 1, false);
    ASSERT_EQ(w->mainAttributes.size(), 2u);
    for (const auto& a : w->mainAttributes) EXPECT_FLOAT_EQ(a.attributeNum, suit ? 10.5f : 10.0f);
    ASSERT_EQ(w->secondAttributes.size(), 1u);
    EXPECT_FLOAT_EQ(w->secondAttributes[0].attributeNum, 10.0f);
    // The fixed main attribute stands first.
    EXPECT_TRUE(w->mainAttributes[0].isFixed);
  }
  Manager_Config_Weapon::Instance().SetSuits(nullptr);
}

// A negative main attribute keeps its type out of the secondaries; a positive one does not. When
// no type can fit any more, the redraw gives up (logged) instead of looping.
TEST_F(WeaponRollTest, ANegativeMainAttributeBlocksItsTypeAsSecondary) {
  for (float mainValue : {-5.0f, 5.0f}) {
    WeaponConfig& cfg = AddWeapon(mainValue < 0 ? 1 : 2, WeaponQuality::Purple);
    EquipConfig& main = AddEquip(EquipType::Main, 0);
    main.fixedAttributes.push_back({AttributeType(1), 0.2f, mainValue, mainValue});
    cfg.equipDB.push_back({&main, 1, 0});
    cfg.equipDB.push_back({&AddEquip(EquipType::Second, 2), 1, 0});  // types 1 and 2
    bool sawType1 = false;
    engine::LogCapture log;
    for (int i = 0; i < 100; ++i) {
      Weapon* w = Props().CreateProp_Weapon2(&cfg, 1, false);
      for (const auto& a : w->secondAttributes) sawType1 |= a.attributeType == AttributeType(1);
      Props().ReleaseWeapon(w);
    }
    EXPECT_EQ(sawType1, mainValue > 0);
    if (mainValue < 0) EXPECT_TRUE(log.Contains("fits beside the rolled ones"));
  }
}

TEST_F(WeaponRollTest, MinimumCountDrawsMandatoryRangeAttributes) {
  WeaponConfig& cfg = AddWeapon(1, WeaponQuality::White);
  cfg.mainCount = 0;
  cfg.equipDB.push_back({&AddEquip(EquipType::Main, 4), 2, 3});  // three of four, growth 2
  Weapon* w = Props().CreateProp_Weapon2(&cfg, 1, false);
  ASSERT_EQ(w->mainAttributes.size(), 3u);
  for (const auto& a : w->mainAttributes) EXPECT_FLOAT_EQ(a.attributeNum, 20.0f);
}

// Before anything is collected or equipped a dropped non-main weapon becomes a main weapon of its
// quality; afterwards every pickup stays what dropped.
TEST_F(WeaponRollTest, FirstDropBecomesAMainWeaponOfItsQuality) {
  AddWeapon(10, WeaponQuality::Blue, WeaponType::Wingman);
  AddWeapon(11, WeaponQuality::Blue, WeaponType::MainWeapon);
  AddWeapon(12, WeaponQuality::Orange, WeaponType::MainWeapon);
  int got = 0;
  Props().CollectOneWeaponInGame(10, false, [&](const WeaponConfig* cfg, Weapon*) { got = cfg->uniqueId; });
  EXPECT_EQ(got, 11);
  Props().CollectOneWeaponInGame(10, false, [&](const WeaponConfig* cfg, Weapon*) { got = cfg->uniqueId; });
  EXPECT_EQ(got, 10);
  ASSERT_EQ(Props().GetCollected().size(), 2u);
  EXPECT_EQ(Props().GetCollected()[0]->weaponId, 11);
  EXPECT_EQ(Props().GetCollected()[1]->weaponId, 10);
}

TEST_F(WeaponRollTest, FirstDropWithoutAMainOfItsQualityStays) {
  AddWeapon(10, WeaponQuality::Red, WeaponType::Flank);
  engine::LogCapture log;
  int got = 0;
  Props().CollectOneWeaponInGame(10, true, [&](const WeaponConfig* cfg, Weapon*) { got = cfg->uniqueId; });
  EXPECT_EQ(got, 10);
  EXPECT_TRUE(log.Contains("replaces first drop"));
}

// A batch of unique draws never repeats an id; an exhausted table gives up after 102 draws
// (logged) rather than looping, and an empty table never yields a weapon.
TEST_F(WeaponRollTest, UniqueDrawsAreBoundedAndDistinct) {
  const std::vector<WeaponDrop> drops = {{1, 10, WeaponQuality::White}, {2, 30, WeaponQuality::White},
                                         {3, 60, WeaponQuality::White}};
  Props().ClearRandomRecord();
  const float total = Props().SetRandomData2(drops);
  std::set<int> drawn;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(drawn.insert(Props().RandomUniqueWeaponId(total)).second);
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
  engine::LogCapture log;
  const int fourth = Props().RandomUniqueWeaponId(total);
  EXPECT_TRUE(drawn.count(fourth));
  EXPECT_TRUE(log.Contains("循环问题"));
}

TEST_F(WeaponRollTest, FillersAddEachIdOnceAndHonourTheLaterContentSwitch) {
  const std::vector<WeaponDrop> drops = {{5, 10, WeaponQuality::Blue}, {150, 20, WeaponQuality::Blue}};
  EXPECT_FLOAT_EQ(Props().SetRandomData(drops), 10.0f);  // 150 needs the later content
  EXPECT_FLOAT_EQ(Props().SetRandomData(drops), 0.0f);
  PropsHooks::openCaDanPoint = [] { return true; };
  EXPECT_FLOAT_EQ(Props().SetRandomData(drops), 20.0f);
  EXPECT_EQ(Props()._randomIds().size(), 2u);
  PropsHooks::openCaDanPoint = nullptr;
}

// A released weapon goes to the pool once, its skills flagged for deletion; a second release is
// logged and ignored, so no record is ever handed out twice.
TEST_F(WeaponRollTest, ReleasingTwiceKeepsOneRecordInThePool) {
  WeaponConfig& cfg = PoolWeapon(1, WeaponQuality::White, 2);
  Weapon* w = Props().CreateProp_Weapon2(&cfg, 1, false);
  GameEntity* skill = Game().CreateEntity();
  w->skillEntities.emplace_back(skill);
  Props().ReleaseWeapon(w);
  EXPECT_TRUE(skill->isIsDelete());
  EXPECT_TRUE(w->skillEntities.empty());
  engine::LogCapture log;
  Props().ReleaseWeapon(w);
  EXPECT_TRUE(log.Contains("回收队列存在相同装备"));
  EXPECT_EQ(Props().pooledWeapons(), 1u);
  Weapon* a = Props().CreateProp_Weapon2(&cfg, 1, false);
  Weapon* b = Props().CreateProp_Weapon2(&cfg, 1, false);
  EXPECT_NE(a, b);
}

TEST_F(WeaponRollTest, SortOrdersByAttributeLevelStably) {
  PropsHooks::attributeLevel = [](AttributeType t) { return static_cast<int>(t) % 3; };
  Weapon w;
  w.mainAttributes = {{AttributeType(2), 1, false}, {AttributeType(3), 2, false}, {AttributeType(5), 3, false},
                      {AttributeType(6), 4, false}};
  w.Sort();
  std::vector<float> order;
  for (const auto& a : w.mainAttributes) order.push_back(a.attributeNum);
  EXPECT_EQ(order, (std::vector<float>{2, 4, 1, 3}));
  PropsHooks::attributeLevel = nullptr;
  EXPECT_EQ(w.ToString(), "0 -  - 0");
}

}  // namespace
}  // namespace qo_test
