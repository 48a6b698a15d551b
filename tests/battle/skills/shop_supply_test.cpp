#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <deque>
#include <map>
#include <set>

#include "battle/skills/props_fixture.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"

namespace qo_test {
namespace {

struct WeightCase {
  int passedBoss;
  float luck;
  std::vector<int> weights;  // White, Blue, Purple, Orange, Red
};
std::ostream& operator<<(std::ostream& os, const WeightCase& c) {
  return os << c.passedBoss << " bosses, luck " << c.luck;
}
class ShopWeights : public ::testing::TestWithParam<WeightCase> {};

TEST_P(ShopWeights, FollowTheBellsOfBossesAndLuck) {
  EXPECT_EQ(ManagerProps::ShopQualityWeights(GetParam().passedBoss, GetParam().luck), GetParam().weights);
}
INSTANTIATE_TEST_SUITE_P(Table, ShopWeights,
                         ::testing::Values(WeightCase{0, 0, {5774, 2586, 1012, 92, 25}},
                                           WeightCase{0, 9, {578, 2586, 2832, 1747, 696}},
                                           WeightCase{0, 20, {578, 2586, 2832, 1747, 696}},  // luck capped at 9
                                           WeightCase{4, 0, {3440, 10000, 8767, 1919, 597}},
                                           WeightCase{6, 0, {1012, 5774, 5774, 5000, 2318}}));

class ShopTest : public PropsTest {
 protected:
  ShopTest() {
    player_ = Flight(true);
    for (int q = 0; q < 5; ++q)
      for (int k = 0; k < 3; ++k) {
        const int id = 10 * (q + 1) + k;
        AddWeapon(id, static_cast<WeaponQuality>(q));
        drops_.push_back({id, 10, static_cast<WeaponQuality>(q)});
      }
    SetMapWeapons(drops_);
  }
  void GiveSkill(int id, SkillEffectType kind, float value) {
    SkillStateBase& s = AddSkill(id);
    s.affectTrggle = true;
    Effect(s, kind, value);
    Create(id, player_);
  }
  std::vector<WeaponDrop> drops_;
  GameEntity* player_ = nullptr;
};

// With `minimum` the first good is a guaranteed orange weapon; two places follow, the last of
// which becomes a prop about one time in five. The flag is spent by the roll.
TEST_F(ShopTest, MinimumGuaranteesAnOrangeWeapon) {
  ill_.allSaleOrange = {41};
  PropConfig prop;
  prop.uniqueId = 3;
  prop.propType = PropTypeOrder::InShop;
  Manager_Config_Prop::Instance().AddProp(&prop);
  PropDropConfig dropConfig;
  dropConfig.drops = {&prop};
  Props().init(dropConfig);
  int props = 0;
  for (int i = 0; i < 200; ++i) {
    Props().minimum = true;
    const bool withProp = Props().RandomForShop();
    EXPECT_FALSE(Props().minimum);
    auto& goods = Props().ShopWeapons();
    EXPECT_TRUE(std::any_of(goods.begin(), goods.end(), [](auto& g) { return g.first->weaponId == 41; }));
    EXPECT_EQ(goods.size(), withProp ? 2u : 3u);
    EXPECT_EQ(Props().ShopProp() != nullptr, withProp);
    props += withProp;
  }
  EXPECT_GT(props, 20);
  EXPECT_LT(props, 70);
}

// The same red weapon is never offered in three red rolls in a row: a third draw of it is
// replaced by another saleable red weapon.
TEST_F(ShopTest, TheSameRedWeaponIsReplacedOnItsThirdRollInARow) {
  table_.weapons = {{50, 10, WeaponQuality::Red}};
  ill_.allNotSale = {52};
  Data().passedBoss = 7;
  GiveSkill(1, SkillEffectType::Lucky, 9);
  engine::LogCapture log;
  std::set<int> offered;
  for (int i = 0; i < 40; ++i) {
    Props().RandomForShop();
    for (auto& [w, price] : Props().ShopWeapons()) offered.insert(w->weaponId);
  }
  EXPECT_TRUE(log.Contains("同一件红装不连续出现三次！"));
  EXPECT_TRUE(offered.count(51));   // the replacement, not in the map's table
  EXPECT_FALSE(offered.count(52));  // never one that is not for sale
}

TEST_F(ShopTest, PricesFollowCostSkillsAndNeverFallBelowOne) {
  for (int i = 0; i < 10; ++i) {
    Props().RandomForShop();
    for (auto& [w, price] : Props().ShopWeapons()) EXPECT_EQ(price, std::max(1, w->price)) << w->weaponId;
  }
  GiveSkill(1, SkillEffectType::ReduceGoldCost, -1000);
  Props().RandomForShop();
  ASSERT_FALSE(Props().ShopWeapons().empty());
  for (auto& [w, price] : Props().ShopWeapons()) EXPECT_EQ(price, 1);
}

TEST_F(ShopTest, WithoutTheMapsTableTheOldGoodsStay) {
  Props().RandomForShop();
  const auto before = Props().ShopWeapons();
  Data().mapId = 99;
  EXPECT_FALSE(Props().RandomForShop());
  EXPECT_EQ(Props().ShopWeapons(), before);
}

TEST_F(ShopTest, ANewRollReturnsTheUnsoldGoodsToThePool) {
  Props().RandomForShop();
  const std::size_t goods = Props().ShopWeapons().size();
  Props().RandomForShop();
  EXPECT_EQ(Props().pooledWeapons() + Props().ShopWeapons().size(), std::max<std::size_t>(goods, Props().ShopWeapons().size()));
}

struct SupplyCase {
  int level;
  int white, blue, purple, orange, red;
};
class SupplyWeights : public ::testing::TestWithParam<SupplyCase> {};
TEST_P(SupplyWeights, ByLevel) {
  const SupplyCase c = GetParam();
  int w[5] = {-1, -1, -1, -1, -1};
  ManagerProps::GetBeforeSupply(c.level, w[0], w[1], w[2], w[3], w[4]);
  EXPECT_EQ(std::vector<int>(w, w + 5), (std::vector<int>{c.white, c.blue, c.purple, c.orange, c.red}));
}
INSTANTIATE_TEST_SUITE_P(Table, SupplyWeights,
                         ::testing::Values(SupplyCase{0, 0, 0, 0, 0, 0}, SupplyCase{1, 100, 0, 0, 0, 0},
                                           SupplyCase{2, 100, 0, 0, 0, 0}, SupplyCase{3, 80, 20, 0, 0, 0},
                                           SupplyCase{4, 70, 30, 0, 0, 0}, SupplyCase{5, 60, 30, 10, 0, 0},
                                           SupplyCase{6, 50, 30, 20, 0, 0}, SupplyCase{7, 30, 30, 30, 10, 0},
                                           SupplyCase{8, 20, 30, 30, 20, 0}, SupplyCase{9, 15, 25, 30, 30, 0},
                                           SupplyCase{10, 10, 20, 30, 30, 10}, SupplyCase{11, 0, 0, 0, 0, 0}));

// Offers follow the level's qualities; a top-up never offers a weapon already on offer, recorded
// in the save or not for sale, and runs out with a logged error instead of looping.
TEST_F(ShopTest, WarSupplyOffersAreDistinctAndOfTheLevelsQualities) {
  Save().WarSupplySysLevel(3);
  Save().WarSupplyWeapons()[10] = false;
  ill_.allNotSale = {11};
  Props().RandomForWarSupply(3, true);
  std::set<int> ids;
  for (auto& [id, w] : Props().Supplys()) {
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->quality == WeaponQuality::White || w->quality == WeaponQuality::Blue) << id;
    EXPECT_NE(id, 10);
    EXPECT_NE(id, 11);
    ids.insert(id);
  }
  engine::LogCapture log;
  Props().RandomForWarSupply(5, false);
  EXPECT_LE(Props().Supplys().size(), 4u);  // white 12 and blue 20, 21, 22 are all that is left
  for (int id : ids) EXPECT_TRUE(Props().Supplys().count(id));
  EXPECT_TRUE(log.Contains("is left to offer"));
}

// The prop table: the health pack's weight grows with AddBloodDrop, props 12 and 13 need the
// later content, prop 6 needs the pilot at level 5, and props of another mode stay out.
TEST_F(ShopTest, PropWeightsFollowSkillsSwitchesPilotAndMode) {
  std::deque<PropConfig> props;
  std::vector<const PropConfig*> list;
  for (int id : {1, 6, 12, 13, 20, 21}) {
    PropConfig& p = props.emplace_back();
    p.uniqueId = id;
    p.dropWeight = 10;
    p.showMode = id == 21 ? GameModeType::GameInfinite : GameModeType::GameAll;
    list.push_back(&p);
  }
  Data().mode = GameModeType::GameNormal;
  FlightConfig& flight = AddFlightConfig(1, EnemyType::Trash);
  player_->flightEntityData().flight->m_configId = 1;
  DriverConfig driver;
  driver.uniqueId = 3;
  flight.driver = &driver;
  Save().Drivers()[3] = 4;
  GiveSkill(1, SkillEffectType::AddBloodDrop, 5);
  auto weights = [&] {
    Props().SetRandomDataForProp(list);
    std::map<int, float> w(Props()._idTorate().begin(), Props()._idTorate().end());
    return w;
  };
  EXPECT_EQ(weights(), (std::map<int, float>{{1, 15}, {20, 10}}));
  Save().Drivers()[3] = 5;
  PropsHooks::openCaDanPoint = [] { return true; };
  EXPECT_EQ(weights(), (std::map<int, float>{{1, 15}, {6, 10}, {12, 10}, {13, 10}, {20, 10}}));
  PropsHooks::openCaDanPoint = nullptr;
}

}  // namespace
}  // namespace qo_test
