/*
 * Checks the hall rules in three areas: the crystal store, the six-slot shop stock and the war
 * supply offers. A test puts the save into a known state through Save(), triggers the rule and
 * reads the result back from the save. The shop tests build their own prop configs and must
 * publish them through Roll() before a stock can be drawn. The war supply tests replace the pool
 * queries with recorders, so that the released and the newly drawn keys can be compared exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/time.h"
#include "hall_fixture.h"

namespace rules_test {
namespace {

// ---- crystal store ----

using Crystals = HallTest;

TEST_F(Crystals, CapAndSpeedGrowWithTheLevel) {
  const int caps[] = {40, 50, 70, 90, 110, 130, 140, 160, 180, 200};
  const int speeds[] = {2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
  for (int level = 1; level <= 10; ++level) {
    Save().CrystalSysLevel(level);
    EXPECT_EQ(Rules().TakeMax(), caps[level - 1]) << level;
    EXPECT_EQ(Rules().SaveSpeed(), speeds[level - 1]) << level;
  }
  Save().CrystalSysLevel(-3);
  EXPECT_EQ(Rules().TakeMax(), 40) << "a level below 1 counts as 1";
  EXPECT_EQ(Rules().SaveSpeed(), 2);
  Save().CrystalSysLevel(2);
  Save().ExtraCrystal(7);
  Save().ADInspire(1);
  // The extra crystals raise the cap as well: 50 for level 2 plus 7.
  EXPECT_EQ(Rules().TakeMax(), 57);
  EXPECT_EQ(Rules().AllCrystal(), 67);  // floor(1.5 x 20 x 2 + 7)
  // At about 20 crystals a level this cap lies far beyond 32 bits, so it has to stop at the
  // largest int32 and not wrap to a negative number.
  Save().CrystalSysLevel(2000000000);
  EXPECT_EQ(Rules().TakeMax(), 2147483647) << "no overflow";
}

TEST_F(Crystals, TheFirstReadOfANegativeStoreFillsIt) {
  Save().CrystalSysLevel(3);
  // Written straight into the record, so that the getter is the first to meet the negative value.
  Save().record()->takeCrystal = -1;
  EXPECT_EQ(Save().TakeCrystal(), 70);
  // The getter stores the filled amount; it does not merely return the cap.
  EXPECT_EQ(Save().record()->takeCrystal, 70);
}

TEST_F(Crystals, TheStoreFillsOnRealTimeWhilePausedByOneRoutine) {
  Listen<UIMessageTag::CRYSTAL_COUNT_DOWN>();
  Save().TakeCrystal(0);
  Save().HasUnLockCrystalSys(true);
  Save().HasUnLockCrystalSys(true);  // a second unlock and a hall start add no routine
  Rules().StartCrystalCountDown();
  // With scaled time stopped, a gain below can come only from real time.
  engine::Time::SetTimeScale(0);
  // Level 1 fills 2 crystals a minute, one every 30 seconds: none at 29.5, one at 30.5, two at
  // 60.5. A second routine would double these numbers.
  eng->StepSeconds(29.5f);
  EXPECT_EQ(Save().TakeCrystal(), 0);
  eng->StepSeconds(1);
  EXPECT_EQ(Save().TakeCrystal(), 1);
  eng->StepSeconds(30);
  EXPECT_EQ(Save().TakeCrystal(), 2);
  EXPECT_EQ(CountOf(UIMessageTag::CRYSTAL_COUNT_DOWN), 2);
  // A full store gains nothing and says nothing.
  Save().TakeCrystal(Rules().TakeMax());
  // Long enough for two more fills, so a missing cap check would show as 42.
  eng->StepSeconds(61);
  EXPECT_EQ(Save().TakeCrystal(), 40);
  EXPECT_EQ(CountOf(UIMessageTag::CRYSTAL_COUNT_DOWN), 2);
  // Past 60 crystals a minute the interval stays one second.
  Save().CrystalSysLevel(200);
  eng->StepSeconds(1.5f);
  // Read after the change of level has taken hold, so only the next ten seconds count: one crystal
  // for each.
  const std::int32_t before = Save().TakeCrystal();
  eng->StepSeconds(10);
  EXPECT_EQ(Save().TakeCrystal(), before + 10);
  engine::Time::SetTimeScale(1);
}

// ---- hall shop ----

class Shop : public HallTest {
 protected:
  // Adds a config that no rule in these tests excludes. The reference stays valid while more props
  // are added, so a test can change further fields through it, but it must do so before Roll().
  OutGamePropConfig& Prop(int id, MoneyType mt, bool cantRepeat = true) {
    OutGamePropConfig& p = props.emplace_back();
    p.uniqueId = id;
    p.mt = mt;
    p.cantRepeat = cantRepeat;
    p.effect = OG_Prop_Effect::GreenDrink;
    return p;
  }
  // Rebuilds the index from props and draws a new stock. The old stock has to be cleared first,
  // because InitOutGameProps keeps one that is already there. allWaysIn is left as the test set
  // it.
  void Roll() {
    index.allOutProps.clear();
    for (const OutGamePropConfig& p : props) index.allOutProps.push_back(&p);
    Manager_Config_Prop::Instance().outProps = &index;
    Save().OutProps().clear();
    Rules().InitOutGameProps();
  }
  // Returns the slots from "from" up to but not including "to" as a set, so a check does not
  // depend on the order within a group. Only "to" is cut to the stock size; "from" must not lie
  // beyond it.
  std::set<int> Ids(std::size_t from, std::size_t to) const {
    const auto& s = SaveData::Instance().m_PlayerDataHelper.OutProps();
    return std::set<int>(s.begin() + static_cast<long>(from), s.begin() + static_cast<long>(std::min(to, s.size())));
  }
  // A deque, because index keeps pointers to the elements and adding at the end does not move
  // them. After props.clear() those pointers are stale until the next Roll().
  std::deque<OutGamePropConfig> props;
  OutPropIllustrated index;
};

TEST_F(Shop, StockIsAdvertThenCatFoodThenGold) {
  Prop(1, MoneyType::Ages);
  Prop(2, MoneyType::Mao);
  Prop(3, MoneyType::GuangGao);
  Prop(4, MoneyType::Ages);
  Prop(5, MoneyType::Mao);
  Prop(6, MoneyType::GuangGao);
  // Starts as all true, so the six false values below must come from the roll.
  Save().PropState() = {true, true, true, true, true, true};
  Roll();
  ASSERT_EQ(Save().OutProps().size(), 6u);
  EXPECT_EQ(Ids(0, 2), (std::set<int>{3, 6}));
  EXPECT_EQ(Ids(2, 4), (std::set<int>{2, 5}));
  EXPECT_EQ(Ids(4, 6), (std::set<int>{1, 4}));
  EXPECT_EQ(Save().PropState(), std::vector<bool>(6, false));
  // A stock that is there stays.
  const std::vector<std::int32_t> stock = Save().OutProps();
  Rules().InitOutGameProps();
  EXPECT_EQ(Save().OutProps(), stock);
}

TEST_F(Shop, AlwaysInPropsComeFirstAndNeverOverrunSixSlots) {
  for (int id = 1; id <= 8; ++id) Prop(id, MoneyType::Ages);
  // No config has id 99, so that entry takes no slot; 5 and 2 keep their order in the list, not
  // their id order.
  index.allWaysIn = {5, 2, 99};
  Roll();
  ASSERT_EQ(Save().OutProps().size(), 6u);
  EXPECT_EQ(Save().OutProps()[0], 5);
  EXPECT_EQ(Save().OutProps()[1], 2);
  index.allWaysIn = {1, 2, 3, 4, 5, 6, 7, 8};
  Roll();
  EXPECT_EQ(Save().OutProps(), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(Shop, RepeatsAndAShortStock) {
  Prop(1, MoneyType::Ages, false);
  Roll();
  EXPECT_EQ(Save().OutProps(), std::vector<std::int32_t>(6, 1)) << "a prop that may repeat fills every slot";
  props.clear();
  Prop(1, MoneyType::Ages);
  Prop(2, MoneyType::Mao);
  Roll();
  // The Mao prop 2 comes before the Ages prop 1, although it was added later.
  EXPECT_EQ(Save().OutProps(), (std::vector<std::int32_t>{2, 1})) << "too few candidates: a shorter stock";
}

TEST_F(Shop, ExclusionsAndDayLimits) {
  Prop(1, MoneyType::Ages).effect = OG_Prop_Effect::OverLoadNumAdd;
  Prop(2, MoneyType::Ages).effect = OG_Prop_Effect::DriverExpWater;
  OutGamePropConfig& freeKey = Prop(3, MoneyType::GuangGao);
  freeKey.effect = OG_Prop_Effect::NoLimitModeKey;
  freeKey.origPrice = 0;
  Prop(4, MoneyType::Mao).effect = OG_Prop_Effect::NoLimitModeKey;
  Prop(5, MoneyType::Ages).saleInShop = false;
  OutGamePropConfig& daily = Prop(6, MoneyType::Ages);
  daily.dayLock = true;
  daily.dayLockNum = 2;
  OutGamePropConfig& hidden = Prop(7, MoneyType::Ages);
  hidden.dayLock = true;
  hidden.dayLockNum = 1;
  hidden.saleInShop = false;

  // At 8 prop 1 is not offered; at 7, further down, it is.
  Save().OverLoadPropNum(8);
  Save().DayLockPropsState()[6] = 2;
  Roll();
  EXPECT_EQ(Ids(0, 6), std::set<int>{}) << "nothing offerable";
  // Prop 6 keeps its count of 2, which has reached its limit. Prop 7 is not on sale and still gets
  // an entry, starting at 0.
  EXPECT_EQ(Save().DayLockPropsState(), (IntIntMap{{6, 2}, {7, 0}})) << "every day-limited prop gets a count";

  Save().OverLoadPropNum(7);
  Save().HasUnLockDriverRoom(true);
  Save().HasUnlockNolimtMode(true);
  Save().NoLimitModeKey(1);
  Roll();
  EXPECT_EQ(Ids(0, 6), (std::set<int>{1, 2, 4})) << "a key owner is not offered the free key";
  Save().NoLimitModeKey(0);
  // Sets the counts to 0 but keeps the entries, so prop 6 is on offer again. Prop 7 stays out
  // because of saleInShop.
  Rules().ResetDayLockProp();
  EXPECT_EQ(Save().DayLockPropsState(), (IntIntMap{{6, 0}, {7, 0}}));
  Roll();
  EXPECT_EQ(Ids(0, 6), (std::set<int>{1, 2, 3, 4, 6}));
}

TEST_F(Shop, GetValueWalksTheCandidatesInOrder) {
  engine::nrbf::OrderedMap<std::int32_t, const OutGamePropConfig*> table;
  OutGamePropConfig a, b, c;
  table.insert(30, &a);
  table.insert(10, &b);
  table.insert(20, &c);
  // Leaves 30 and 20. Positions follow the order of insertion, not the keys, and close up over the
  // erased entry.
  table.erase(10);
  EXPECT_EQ(Manager_UIHelper::GetValue(table, 0), &a);
  EXPECT_EQ(Manager_UIHelper::GetValue(table, 1), &c);
  EXPECT_EQ(Manager_UIHelper::GetValue(table, 2), nullptr);
  EXPECT_EQ(Manager_UIHelper::GetValue(table, -1), nullptr);
}

// ---- war supply ----

class WarSupply : public HallTest {
 protected:
  // The base set-up runs first, then its queries are replaced. New keys count up from 50, so they
  // cannot be confused with the seeded offers 1 to 3. Of those, 1 is sold, so only 2 and 3 may be
  // released.
  void SetUp() override {
    HallTest::SetUp();
    Rules().queries.releaseWarSupplyOffer = [this](std::int32_t key) { released.push_back(key); };
    Rules().queries.randomForWarSupply = [this](std::int32_t count) {
      counts.push_back(count);
      std::vector<std::int32_t> keys;
      for (int i = 0; i < count; ++i) keys.push_back(next++);
      return keys;
    };
    Save().WarSupplyWeapons() = IntBoolMap{{1, true}, {2, false}, {3, false}};
  }
  std::vector<std::int32_t> released, counts;
  std::int32_t next = 50;
};

TEST_F(WarSupply, TheRerollReturnsUnsoldOffersAndMarksTheNewOnesUnsold) {
  Rules().InitWaySupplyWeapons(2);
  EXPECT_EQ(released, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(counts, std::vector<std::int32_t>{2});
  EXPECT_EQ(Save().WarSupplyWeapons(), (IntBoolMap{{50, false}, {51, false}}));
}

TEST_F(WarSupply, TheDailyResetRerollsThroughTheSameRule) {
  Save().HasUnLockWarSupply(true);
  // No Rules() call follows: the save setters alone lead to the reroll, with a single draw of 3.
  Save().LastInGameDate(*engine::DateTime::Make(2026, 3, 4));
  EXPECT_EQ(released, (std::vector<std::int32_t>{2, 3})) << "no unsold offer leaks from the pool";
  EXPECT_EQ(counts, std::vector<std::int32_t>{3});
  EXPECT_EQ(Save().WarSupplyWeapons(), (IntBoolMap{{50, false}, {51, false}, {52, false}}));
}

TEST_F(WarSupply, WithoutTheRollTheOffersStay) {
  Rules().queries.randomForWarSupply = nullptr;
  Rules().InitWaySupplyWeapons(2);
  // Nothing may be released when nothing can be drawn, or the kept offers would also be back in
  // the pool.
  EXPECT_TRUE(released.empty());
  EXPECT_EQ(Save().WarSupplyWeapons(), (IntBoolMap{{1, true}, {2, false}, {3, false}}));
}

}  // namespace
}  // namespace rules_test
