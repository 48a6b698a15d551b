// The goods panel: laying out rolled goods, buying weapons and props, the reroll price and the
// pity counter, the "up" markers, and the mended faults of short rolls and negative prices.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "battle/combat/flight_manager.h"
#include "data/config/manager_config_prop.h"
#include "engine/gfx/widgets.h"
#include "screens/battle/support_stop_common.h"
#include "screens/battle/support_stop_fixture.h"

namespace {

using qo_test::SupportStopTest;

// Checks the goods panel from roll to purchase. A test fills the shop's goods, calls Open so the
// panel lays them out on items 1 to 3, then clicks or calls the panel and compares gold, collected
// weapons and item markers. Weapons are found by their shown name, so most tests do not depend on
// which item one landed on. Goods have to be in place before Open, except where a test replaces
// them and asks for a new layout itself.
TEST(SupportStopRefresh, PricesGrowTenPercentAndNeverFallBelowZero) {
  struct Case {
    int boss, wave;
    std::vector<int> prices;  // k = 0 ... 5
  };
  // Growth compounds on the unrounded price and the result is cut to an integer at the end: 80 x
  // 1.1 x 1.1 x 1.1 = 106.48 gives 106, while cutting at each step would give 105.
  const Case cases[] = {{0, 5, {10, 11, 12, 13, 14, 16}},   {0, 10, {25, 27, 30, 33, 36, 40}},
                        {1, 0, {80, 88, 96, 106, 117, 128}}, {2, 0, {150, 165, 181, 199, 219, 241}},
                        {0, 0, {0, 0, 0, 0, 0, 0}}};
  for (const Case& c : cases)
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(GameSceneGroupBaseSupportShopShops::RefreshPrice(c.boss, c.wave, k), c.prices[k])
          << c.boss << " " << c.wave << " " << k;
}

class GoodsTest : public SupportStopTest {
 protected:
  GoodsTest() {
    // One boss passed and wave 0 is the row of the price table above that starts at 80, so the
    // first reroll costs 80. The host is already up when this runs, but goods are laid out at
    // Open.
    Data().passedBoss = 1;
    Data().waveCount = 0;
  }
  // Three goods weapons priced 300, 400 and 900.
  void RollThree() {
    a = MakeWeapon(11, WeaponQuality::Blue, WeaponType::MainWeapon);
    b = MakeWeapon(12, WeaponQuality::Purple, WeaponType::Flank);
    c = MakeWeapon(13, WeaponQuality::White, WeaponType::SecondWeapon);
    // The shop price is the map's value and is separate from the weapon's own price, which stays
    // at the default 100.
    Props().ShopWeapons()[a] = 300;
    Props().ShopWeapons()[b] = 400;
    Props().ShopWeapons()[c] = 900;
  }
  engine::Button* Buy(int i) { return ChildOf<engine::Button>(Item(i), "Button"); }
  // Matches the shown label, so it works after Open and gives null for a weapon that was not laid
  // out. A sold item keeps its label and can still be found.
  engine::Transform* ItemOf(Weapon* w) {
    for (int i = 1; i <= 3; ++i)
      if (TextOf(ChildOf<engine::Text>(Item(i), "Text")) == w->nickName) return Item(i);
    return nullptr;
  }
  engine::Button* BuyOf(Weapon* w) { return ChildOf<engine::Button>(ItemOf(w), "Button"); }
  Weapon *a = nullptr, *b = nullptr, *c = nullptr;
  std::vector<WeaponDrop> drops_;
};

TEST_F(GoodsTest, ThreeWeaponsAreLaidOutWithPricesAndAffordability) {
  RollThree();
  Open(SupportType::SupportShop);
  ASSERT_NE(ItemOf(a), nullptr);
  EXPECT_EQ(TextOf(ChildOf<engine::Text>(ItemOf(a), "Button/Text")), "300");
  EXPECT_TRUE(screen.Interactable(BuyOf(a)));
  // 1000 gold covers even the weapon at 900.
  EXPECT_TRUE(screen.Interactable(BuyOf(c)));
  EXPECT_TRUE(ChildShown(ItemOf(a), "up"));     // no main weapon equipped
  EXPECT_EQ(TextOf(shops->m_ReflashBtnTextText), "80");
  EXPECT_EQ(TextOf(shops->m_GoldImageGoldTextText), "1000");
}

// The goods go to items 1, 2 and 3 in the order the roll added them, whatever their addresses.
TEST_F(GoodsTest, GoodsTakeTheItemsInTheOrderOfTheRoll) {
  a = MakeWeapon(11, WeaponQuality::Blue, WeaponType::MainWeapon);
  b = MakeWeapon(12, WeaponQuality::Purple, WeaponType::Flank);
  c = MakeWeapon(13, WeaponQuality::White, WeaponType::SecondWeapon);
  // Descending addresses are the reverse of what a container sorted by address would give, so the
  // test passes only if the order of insertion is kept.
  std::vector<Weapon*> rolled{a, b, c};
  std::sort(rolled.begin(), rolled.end(), std::greater<>());  // against the order of the heap
  for (Weapon* w : rolled) Props().ShopWeapons()[w] = 100;
  Open(SupportType::SupportShop);
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(TextOf(ChildOf<engine::Text>(Item(i), "Text")), rolled[static_cast<size_t>(i - 1)]->nickName) << i;
}

TEST_F(GoodsTest, BuyingPaysCollectsAndGreysTheItem) {
  RollThree();
  Open(SupportType::SupportShop);
  EXPECT_TRUE(screen.Click(BuyOf(b)));
  // 1000 less the price of 400.
  EXPECT_EQ(Gold(), 600);
  EXPECT_TRUE(Props().IsInCollected(b));
  EXPECT_EQ(Props().ShopWeapons().count(b), 0u);
  EXPECT_TRUE(ChildShown(ItemOf(b), "SoldOut"));
  EXPECT_EQ(TextOf(ChildOf<engine::Text>(ItemOf(b), "Button/Text")), "----");
  EXPECT_FALSE(screen.Interactable(BuyOf(b)));
  // A recorded price of 0 marks the item as sold, which is how a later gold update can tell it
  // from one that was merely too dear.
  EXPECT_EQ(shops->prices().at(ItemOf(b)), 0);
  // 900 is now out of reach; a later reward does not re-enable the sold item.
  EXPECT_FALSE(screen.Interactable(BuyOf(c)));
  // Raises the gold from 600 to 1600, enough for the weapon at 900, which makes the panel judge
  // its buttons again.
  stop->Reward(1000);
  EXPECT_TRUE(screen.Interactable(BuyOf(c)));
  EXPECT_FALSE(screen.Interactable(BuyOf(b)));
  // The backpack shows the bought weapon.
  screen.Frames(3);
  EXPECT_EQ(bag->items().size() >= 1, true);
}

TEST_F(GoodsTest, AShortRollShowsEmptyItemsSoldOutAndTheyKeepNoStaleClick) {
  RollThree();
  Open(SupportType::SupportShop);
  // The goods are rolled away (released) and a short roll of one weapon arrives.
  Props().ShopWeapons().clear();
  Weapon* only = MakeWeapon(14, WeaponQuality::White);
  Props().ShopWeapons()[only] = 10;
  // Asks for the new layout directly, without paying for a reroll. One weapon fills item 1 and
  // leaves the other two without goods.
  shops->OnRecive_ShopUpdate();
  EXPECT_TRUE(ChildShown(Item(2), "SoldOut"));
  EXPECT_TRUE(ChildShown(Item(3), "SoldOut"));  // no prop to sell either
  EXPECT_FALSE(screen.Interactable(Buy(2)));
  const int gold = Gold();
  // Invoking the event skips the check for a disabled button, so this shows that no purchase
  // handler from the earlier goods is still attached.
  Buy(2)->onClick.Invoke();
  Buy(3)->onClick.Invoke();
  EXPECT_EQ(Gold(), gold);
  EXPECT_TRUE(Props().GetCollected().empty());
}

TEST_F(GoodsTest, APropItemSellsItsSkills) {
  // Static because the skill and prop tables keep these addresses after the test body ends.
  static SkillStateBase skill;
  skill.uniqueId = 900;
  skill.affectInvoke = true;
  Manager_Config_Skill::Instance().SkillBase[900] = &skill;
  static PropConfig prop;
  prop.uniqueId = 5;
  prop.nickName = "Shield Cell";
  prop.pricerate = 0.5f;
  prop.skills = {&skill};
  Manager_Config_Prop::Instance().AddProp(&prop);
  a = MakeWeapon(11, WeaponQuality::Blue);
  b = MakeWeapon(12, WeaponQuality::Blue);
  // Two weapons take items 1 and 2, leaving item 3 to the prop.
  Props().ShopWeapons()[a] = 100;
  Props().ShopWeapons()[b] = 100;
  Props().ShopProp() = &prop;
  Open(SupportType::SupportShop);
  // trunc(0.5 x (1 x 100 + 100)) = 100.
  EXPECT_EQ(TextOf(ChildOf<engine::Text>(Item(3), "Button/Text")), "100");
  for (const char* hidden : {"CantUse", "up", "Element", "Icon"}) EXPECT_FALSE(ChildShown(Item(3), hidden)) << hidden;
  EXPECT_TRUE(screen.Click(Buy(3)));
  EXPECT_EQ(Gold(), 900);
  EXPECT_TRUE(ChildShown(Item(3), "SoldOut"));
  bool made = false;
  // Buying a prop creates an entity for its skill, recognised here by the skill's id of 900.
  for (GameEntity* e : Game().GetEntities())
    if (e->hasUnique() && e->unique().id == 900) made = true;
  EXPECT_TRUE(made);
}

TEST_F(GoodsTest, RerollPaysGrowsAndLaysOutNewGoods) {
  for (int q = 0; q < 5; ++q)
    for (int k = 0; k < 3; ++k) {
      // Ids run in blocks of ten per quality, so q = 2 and k = 1 give 41, and each quality has
      // three weapons to roll from.
      const int id = 20 + 10 * q + k;
      AddWeapon(id, static_cast<WeaponQuality>(q));
      drops_.push_back({id, 10, static_cast<WeaponQuality>(q)});
    }
  SetMapWeapons(drops_);
  static PropConfig prop;
  prop.uniqueId = 6;
  prop.propType = PropTypeOrder::InShop;
  Manager_Config_Prop::Instance().AddProp(&prop);
  PropDropConfig dropConfig;
  dropConfig.drops = {&prop};
  Props().init(dropConfig);
  // Switches the pity counter on; without it the tip stays empty, as a later test checks.
  Data().shopReflash = true;
  Data().shopMinimumTimes = 1;
  RollThree();
  Open(SupportType::SupportShop);
  EXPECT_EQ(Data().shopMinimumTimes, 3);  // +2 at the opening
  // These are the first four prices of the 80 row. They add up to 370, so 1000 gold pays for each
  // reroll.
  const int prices[] = {80, 88, 96, 106};
  int gold = Gold();
  for (int price : prices) {
    // The label is read before the click, so the price shown is the price charged.
    EXPECT_EQ(TextOf(shops->m_ReflashBtnTextText), std::to_string(price));
    EXPECT_TRUE(screen.Click(shops->m_ShopsReflashBtnButton));
    // The new goods are laid out by a routine over frames, and the next click needs it finished.
    screen.Frames(2);
    gold -= price;
    EXPECT_EQ(Gold(), gold);
  }
  EXPECT_EQ(shops->refleshShopTimes, 4);
  EXPECT_FALSE(shops->rerolling());
  EXPECT_FALSE(ChildShown(Item(1), "SoldOut"));
}

TEST_F(GoodsTest, ARefusedRerollLeavesThePityCounterAlone) {
  Data().shopReflash = true;
  Data().shopMinimumTimes = 5;
  RollThree();
  // 10 gold is below the first price of 80, so the button has to be disabled.
  Game().ReplaceGatherGold(10);
  Open(SupportType::SupportShop);
  EXPECT_FALSE(screen.Interactable(shops->m_ShopsReflashBtnButton));
  // Called directly to get past the disabled button; the method itself has to refuse before
  // touching gold or counter.
  shops->Reflash();
  EXPECT_EQ(Data().shopMinimumTimes, 5);
  EXPECT_EQ(Gold(), 10);
  EXPECT_FALSE(shops->rerolling());
}

TEST_F(GoodsTest, ARerollWhoseGoodsNeverArriveGivesUpAfterFiveSeconds) {
  RollThree();
  Open(SupportType::SupportShop);
  // No map table: the roll keeps nothing; the routine waits for goods that never come.
  Props().ShopWeapons().clear();
  shops->Reflash();
  EXPECT_TRUE(shops->rerolling());
  screen.Seconds(4.0f);
  EXPECT_TRUE(shops->rerolling());
  // Brings the wait to 5.5 seconds, past the five-second limit that the check at 4 seconds had not
  // reached.
  screen.Seconds(1.5f);
  EXPECT_FALSE(shops->rerolling());
}

TEST_F(GoodsTest, TheOrangeWeaponOfARollResetsThePityCounter) {
  Data().shopReflash = true;
  Data().shopMinimumTimes = 2;
  a = MakeWeapon(41, WeaponQuality::Orange);
  b = MakeWeapon(12, WeaponQuality::Blue);
  c = MakeWeapon(13, WeaponQuality::Blue);
  for (Weapon* w : {a, b, c}) Props().ShopWeapons()[w] = 100;
  // The flag stands for a guaranteed roll that is still pending; laying out the orange weapon has
  // to clear it.
  Props().minimum = true;
  Open(SupportType::SupportShop);
  EXPECT_FALSE(Props().minimum);
  // A plain opening adds 2 and would give 4, so 5 shows that the counter was reset instead.
  EXPECT_EQ(Data().shopMinimumTimes, 5);
  EXPECT_EQ(TextOf(shops->m_ShopsMinimumTextText), "[FrashTips]5");
}

TEST_F(GoodsTest, WithoutTheSkillThePityTipStaysEmpty) {
  RollThree();
  Open(SupportType::SupportShop);
  EXPECT_EQ(TextOf(shops->m_ShopsMinimumTextText), "");
}

TEST_F(GoodsTest, UpMarkersFollowTheEquippedSlotsForAnEffectOnePilot) {
  // Static because the flight config keeps a pointer to the pilot.
  static DriverConfig pilot;
  pilot.effect = DriverEffect::CantTakeSecondWeapon;
  FlightConfig& flight = AddFlightConfig(1, EnemyType::Trash);
  flight.driver = &pilot;
  // The save selects the flight whose pilot has the effect, and does so before Open, where the
  // markers are first decided.
  Save().FlightID(1);
  a = MakeWeapon(31, WeaponQuality::Blue, WeaponType::Wingman);
  b = MakeWeapon(32, WeaponQuality::Blue, WeaponType::SecondWeapon);
  c = MakeWeapon(33, WeaponQuality::Blue, WeaponType::Flank);
  for (Weapon* w : {a, b, c}) Props().ShopWeapons()[w] = 100;
  Open(SupportType::SupportShop);
  EXPECT_TRUE(ChildShown(ItemOf(a), "up"));
  EXPECT_FALSE(ChildShown(ItemOf(b), "up"));
  EXPECT_TRUE(ChildShown(ItemOf(b), "CantUse"));
  // One wingman equipped: the second-wingman slot is still free, so the mark stays.
  Weapon* first = Carry(34, WeaponQuality::White, WeaponType::Wingman);
  ManagerFlights::Instance().EquipOneWeapon(first, true, false, false);
  // Makes the open panel judge its markers again after the loadout changed, without reopening the
  // stop.
  ManagerUIMessages::Instance().SendMessage_RefreshSupportShops(WeaponType::Wingman);
  EXPECT_TRUE(ChildShown(ItemOf(a), "up"));
}

TEST_F(GoodsTest, TheDetailWindowHighlightsTheItemUntilItCloses) {
  RollThree();
  Open(SupportType::SupportShop);
  engine::Transform* item = ItemOf(a);
  // Read before the click, because choosing the item lifts it by 40 and closing has to bring back
  // exactly this height.
  const float y = support_stop::AnchoredPos(item).y;
  EXPECT_TRUE(screen.Click(ChildOf<engine::Button>(item, "EquipBar")));
  EXPECT_EQ(shops->chosen(), item);
  EXPECT_FLOAT_EQ(support_stop::AnchoredPos(item).y, y + 40);
  EXPECT_TRUE(ChildShown(item, "Choose"));
  screen.Frames(3);
  // Sends the message of the closing detail window directly, which clears the choice and lowers
  // the item.
  ManagerUIMessages::Instance().SendMessage_SupportShopChoosed();
  EXPECT_EQ(shops->chosen(), nullptr);
  EXPECT_FLOAT_EQ(support_stop::AnchoredPos(item).y, y);
}

}  // namespace
