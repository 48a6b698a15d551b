// The New Year event window: tabs and red dots, milestone claims and their popup, activity missions'
// order and payment, and the egg shop's chains, prices, stock and grants through its buy dialog.
#include <gtest/gtest.h>

#include "data/config/manager_config_new_year_activity.h"
#include "data/config/manager_config_weapon.h"
#include "data/save/player_data.h"
#include "engine/gfx/rect_transform.h"
#include "screens/collection/award_forms_registry.h"
#include "screens/collection/new_years_activities.h"
#include "screens/collection/shop_forms_registry.h"
#include "screens/weapons/weapon_bag_fixture.h"

namespace qo_test {
namespace {

using Rank = NewYearsActivitiesGroupBaseActivitiesInfiniteRank;

// The fixture builds a small event: three milestones, three missions of which 12 is daily, and
// four goods of which 23 and 24 form a chain. The config manager holds pointers into the maps
// below, so it is reset before the set-up and again when the fixture goes away.
class NewYearsActivitiesTest : public WeaponBagTest {
 protected:
  NewYearsActivitiesTest() {
    Manager_Config_NewYearActivity::ResetInstance();
    RegisterAwardForms();
    RegisterShopForms();
    Listen<UIMessageTag::AWARD_TIP, UIMessageTag::NEWYEAR_AFTERGET_REFRESH>();
    Manager_UIHelper::Instance().queries.openCaDanPoint = [] { return true; };
    // 5 December lies inside the period in which egg points are credited. Tests that need the
    // other case move the date to 22 December.
    Date(12, 5);
    Milestone(1, 1000, NewYearAwardType::CatFoodGold, 50);
    Milestone(2, 3000, NewYearAwardType::EggPoint, 40);
    Milestone(3, 5000, NewYearAwardType::AgesGold, 500);
    Mission(11, 5, false, NewYearAwardType::EggPoint, 20);
    Mission(12, 1, true, NewYearAwardType::AgesGold, 30);
    Mission(13, 3, false, NewYearAwardType::CatFoodGold, 10);
    // The daily mission is listed here in addition to its everyDay flag.
    index_.allDayActivity = {12};
    // Arguments are the first price, the later price and the stock. One unit brings 200 gold, so
    // three units bring 600.
    Item(21, NYPropType::AgesGold, 100, 60, 5).gather = 200;
    Item(22, NYPropType::NY_Weapon, 50, 50, 3).weaponID = 7;
    // The last two arguments are the previous and the next level, with -1 for none: 23 leads to 24
    // and 24 points back to 23.
    Item(23, NYPropType::DriverBook, 10, 10, 1, -1, 24);
    Item(24, NYPropType::DriverBook, 20, 20, 1, 23, -1);
    AddWeapon(7, WeaponType::MainWeapon);
    Manager_Config_NewYearActivity::Instance().SetActivityIllustrated(&index_);
    for (std::int32_t id : index_.allActivityMissions) Save().NY_Missions()[id] = 0;
  }
  ~NewYearsActivitiesTest() override { Manager_Config_NewYearActivity::ResetInstance(); }

  // The event's date is set through the save, so the tests do not depend on the day they run.
  void Date(int month, int day) {
    Save().record()->lastInGameDate = save_date::FromLocal(*engine::DateTime::Make(2026, month, day));
  }
  // The index keeps the order of the calls, and the window goes through the milestones in that
  // order, so they are added from the lowest requirement up.
  void Milestone(int id, int need, NewYearAwardType type, int num) {
    auto& c = milestones_[id];
    c.uniqueID = id, c.requireNum = need, c.awardType = type, c.awardNum = num;
    Manager_Config_NewYearActivity::Instance().InfiniteActivity[id] = &c;
    index_.allInfiniteMission.push_back(id);
  }
  void Mission(int id, int need, bool daily, NewYearAwardType type, int num) {
    auto& c = missions_[id];
    c.uniqueID = id, c.require = need, c.everyDay = daily, c.nyAward = type, c.awardNum = num;
    c.nickName = "[NYMission." + std::to_string(id) + "]";
    Manager_Config_NewYearActivity::Instance().ActivitiyMissions[id] = &c;
    index_.allActivityMissions.push_back(id);
  }
  // Registers a product with nothing bought yet and returns its config, so the caller can add what
  // depends on the type, such as gather or weaponID. The reference stays valid because std::map
  // does not move its elements.
  NYShopPropsConfig& Item(int id, NYPropType type, int price, int later, int limit, int last = -1, int next = -1) {
    auto& c = items_[id];
    c.uniqueID = id, c.propType = type, c.price = price, c.discountPirce = later, c.limitNum = limit;
    c.isLimit = true, c.lastPropID = last, c.nextPropID = next;
    c.nickName = "[NYProp." + std::to_string(id) + "]";
    Manager_Config_NewYearActivity::Instance().ShopProps[id] = &c;
    index_.allShopProps.push_back(id);
    Save().NY_ShopProps()[id] = 0;
    return c;
  }
  // Runs three frames after opening so that the window has settled before a test reads it.
  NewYearsActivities* OpenWindow() {
    auto* f = Open<NewYearsActivities>(UIFormTag::UIForm_NewYearActivity, UIFormShowMode::Tip);
    screen.Frames(3);
    return f;
  }
  static Rank* Tab(NewYearsActivities* f) { return f->m_ActivitiesInfiniteRankNewYearsActivitiesGroupBaseActivitiesInfiniteRank; }
  // ChildOf and TextAt take a component while the window exposes transforms. This converts one
  // into the other.
  static engine::Component* C(engine::Transform* t) { return t->gameObject()->GetComponent<engine::RectTransform>(); }
  static bool Dot(engine::Transform* frame) { return Visible(ChildOf(C(frame), "Point")); }
  // Both marks are checked, since a tab that shows the two at once would be drawn wrongly.
  static bool Chosen(engine::Transform* frame) {
    return Visible(ChildOf(C(frame), "Choose")) && !Visible(ChildOf(C(frame), "NotChoose"));
  }
  void Frames() { screen.Frames(3); }

  // These must live as long as the config manager points to them. A test may still change a value
  // here, as the stock of item 21 is changed later, and the window sees the new number.
  ActivitiesIllustrated index_;
  std::map<int, InfiniteMissionConfig> milestones_;
  std::map<int, ActivitiyMissionConfig> missions_;
  std::map<int, NYShopPropsConfig> items_;
};

TEST_F(NewYearsActivitiesTest, OpensOnTheMilestoneTabWithDotsForWhatCanBeClaimed) {
  // 1500 passes the first milestone at 1000 and not the second at 3000.
  Save().NY_InfiniteScore(1500);
  Save().NY_Missions()[12] = 1;
  NewYearsActivities* f = OpenWindow();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(Dot(f->m_BGSpurtRankBtnRectTransform));
  EXPECT_TRUE(Dot(f->m_BGDayActBtnRectTransform)) << "only a daily mission reached its requirement";
  EXPECT_TRUE(Chosen(f->m_BGSpurtRankBtnRectTransform));
  EXPECT_TRUE(Visible(Tab(f)));
  screen.Click(f->m_ShopBtnButtonButton);
  Frames();
  EXPECT_TRUE(Chosen(f->m_BGShopBtnRectTransform));
  EXPECT_FALSE(Chosen(f->m_BGSpurtRankBtnRectTransform));
  EXPECT_FALSE(Visible(Tab(f)));
  EXPECT_TRUE(Visible(f->m_ActivitiesShopNewYearsActivitiesGroupDynamicContentActivitiesShop));
  // Hiding and opening again must not bring back the shop tab that was left open.
  f->gameObject()->SetActive(false);
  f = OpenWindow();
  EXPECT_TRUE(Chosen(f->m_BGSpurtRankBtnRectTransform)) << "each display starts on the milestone tab";
  EXPECT_FALSE(Visible(f->m_ActivitiesShopNewYearsActivitiesGroupDynamicContentActivitiesShop));
  screen.Click(f->m_TitleHelpButton);
  EXPECT_TRUE(Visible(f->m_BGHelpRectTransform->gameObject()));
  screen.Click(f->m_HelpCloseButton);
  EXPECT_FALSE(Visible(f->m_BGHelpRectTransform->gameObject()));
}

TEST_F(NewYearsActivitiesTest, MilestoneClaimPaysOnceShowsTheCreditAndMovesOn) {
  Save().NY_InfiniteScore(1500);
  Save().CatFood(0);
  NewYearsActivities* f = OpenWindow();
  Rank* tab = Tab(f);
  // The score of 1500 is cut to the requirement in this text, and the bar is full.
  EXPECT_EQ(tab->m_SliderProgressText->text(), "1000 / 1000");
  EXPECT_FLOAT_EQ(tab->m_SliderfillImage->fillAmount(), 1.0f);
  ASSERT_TRUE(tab->m_AccumulateGatherBorderButton->interactable());
  screen.Click(tab->m_AccumulateGatherBorderButton);
  Frames();
  EXPECT_EQ(Save().CatFood(), 50);
  ASSERT_NE(Last(UIMessageTag::AWARD_TIP), nullptr);
  EXPECT_EQ(Last(UIMessageTag::AWARD_TIP)->Get<std::int32_t>("Num"), 50);
  EXPECT_EQ(Last(UIMessageTag::AWARD_TIP)->Get<MoneyType>("MoneyType"), MoneyType::Mao);
  // The tab moves to the next milestone by itself. 1500 of 3000 is not enough, so the button locks
  // and the red dot goes out.
  EXPECT_EQ(tab->currID, 2);
  EXPECT_EQ(tab->m_SliderProgressText->text(), "1500 / 3000");
  EXPECT_FALSE(tab->m_AccumulateGatherBorderButton->interactable());
  EXPECT_FALSE(Dot(f->m_BGSpurtRankBtnRectTransform));
  // Puts the paid milestone back by force: Claim has to look at the recorded milestones and not
  // rely on the locked button.
  tab->currID = 1;
  tab->Claim();
  EXPECT_EQ(Save().CatFood(), 50) << "a recorded milestone is not paid again";
}

TEST_F(NewYearsActivitiesTest, EggPointMilestoneNamesEggPointsAndIsUnclaimableOutsideTheWindow) {
  // With milestone 1 recorded, 3000 points reach milestone 2, whose award is 40 egg points.
  Save().NY_InfiniteScore(3000);
  Save().NY_InfiniteFinishMission() = {1};
  Date(12, 22);
  NewYearsActivities* f = OpenWindow();
  Rank* tab = Tab(f);
  EXPECT_EQ(tab->currID, 2);
  EXPECT_FALSE(tab->m_AccumulateGatherBorderButton->interactable()) << "egg points would not be added";
  EXPECT_FALSE(Dot(f->m_BGSpurtRankBtnRectTransform));
  // The direct call must leave the record alone. If the milestone were recorded here, the player
  // would lose the 40 points for good.
  tab->Claim();
  EXPECT_EQ(Save().NY_InfiniteFinishMission().size(), 1u) << "not recorded while it credits nothing";
  Date(12, 5);
  // Back inside the period, the same milestone can be claimed after a redraw, so nothing was lost.
  tab->ResetUI();
  ASSERT_TRUE(tab->m_AccumulateGatherBorderButton->interactable());
  screen.Click(tab->m_AccumulateGatherBorderButton);
  Frames();
  EXPECT_EQ(Save().NY_EggPoint(), 40);
  ASSERT_NE(Last(UIMessageTag::AWARD_TIP), nullptr);
  EXPECT_EQ(Last(UIMessageTag::AWARD_TIP)->Get<MoneyType>("MoneyType"), MoneyType::EggPoint);
  EXPECT_EQ(Last(UIMessageTag::AWARD_TIP)->Get<std::int32_t>("Num"), 40);
}

TEST_F(NewYearsActivitiesTest, LastMilestoneStaysShownWithoutClaim) {
  Save().NY_InfiniteScore(9000);
  Save().NY_InfiniteFinishMission() = {1, 2, 3};
  NewYearsActivities* f = OpenWindow();
  // With all three recorded there is no next milestone, and the tab stays on the last one.
  EXPECT_EQ(Tab(f)->currID, 3);
  EXPECT_FALSE(Tab(f)->m_AccumulateGatherBorderButton->interactable());
  EXPECT_FALSE(Visible(Tab(f)->m_BorderPointImage));
  EXPECT_FALSE(Dot(f->m_BGSpurtRankBtnRectTransform));
  screen.Click(Tab(f)->m_AccumulateGatherDetailBtnButton);
  Frames();
  auto* list = f->m_BGPointAwardsNewYearsActivitiesGroupDynamicContentBGPointAwards;
  ASSERT_TRUE(Visible(list));
  ASSERT_EQ(list->items().size(), 3u);
  // The list differs from the tab, which would cut the same score to 1000 / 1000.
  EXPECT_EQ(TextAt(list->items()[0]->gameObject()->GetComponent<engine::RectTransform>(), "Slider/Progress"), "9000 / 1000")
      << "the list shows the raw score";
  EXPECT_TRUE(Visible(ChildOf(list->items()[2]->gameObject()->GetComponent<engine::RectTransform>(), "AlreadyGet")));
}

using MissionsPanel = NewYearsActivitiesGroupDynamicContentActivitiesMissions;

TEST_F(NewYearsActivitiesTest, MissionsStandClaimableFirstAndPayOnce) {
  // 7 of 3 makes mission 13 claimable, while 11 stays at 2 of 5 and 12 at 0 of 1.
  Save().NY_Missions()[13] = 7;
  Save().NY_Missions()[11] = 2;
  Save().AgesGold(0);
  Save().CatFood(0);
  NewYearsActivities* f = OpenWindow();
  screen.Click(f->m_DayActBtnButtonButton);
  Frames();
  MissionsPanel* p = f->m_ActivitiesMissionsNewYearsActivitiesGroupDynamicContentActivitiesMissions;
  ASSERT_EQ(p->items().size(), 3u);
  // Claimed missions out of all missions, so a mission that is merely ready does not count yet.
  EXPECT_EQ(p->m_ScrollListStateText->text(), "0 / 3");
  // Two orders exist side by side. items() keeps the build order, here 12, 11, 13 with the daily
  // one first, while the children of content() follow the display order, where claimable 13 comes
  // first.
  auto at = [p](int sibling) { return p->content()->GetChild(sibling); };
  EXPECT_EQ(TextAt(at(0)->gameObject()->GetComponent<engine::RectTransform>(), "Desc"), "[NYMission.13]");
  EXPECT_EQ(TextAt(at(0)->gameObject()->GetComponent<engine::RectTransform>(), "Slider/Progress"), "3 / 3");
  EXPECT_EQ(TextAt(C(p->items()[0]), "Desc"), "[NYMission.12]") << "daily first";
  EXPECT_TRUE(Visible(ChildOf(C(p->items()[0]), "Day")));
  EXPECT_FALSE(Visible(ChildOf(C(p->items()[1]), "Day")));
  EXPECT_TRUE(Dot(f->m_BGDayActBtnRectTransform));
  auto* get = at(0)->gameObject()->GetComponent<engine::RectTransform>();
  auto* button = ChildOf(get, "Get")->GetComponent<engine::Button>();
  ASSERT_TRUE(button->interactable());
  // Kept before the click, because the claim moves the entry and at(0) would then be another
  // mission.
  engine::Transform* claimed = at(0);
  screen.Click(button);
  // The second click follows without a frame in between, the moment at which a double payment
  // could slip through.
  screen.Click(button);
  EXPECT_EQ(Save().CatFood(), 10) << "paid once";
  EXPECT_EQ(p->m_ScrollListStateText->text(), "1 / 3");
  EXPECT_EQ(p->content()->GetChild(p->content()->childCount() - 1), claimed) << "moved to the end";
  EXPECT_TRUE(Visible(ChildOf(claimed->gameObject()->GetComponent<engine::RectTransform>(), "Finished")));
  EXPECT_EQ(Count(UIMessageTag::NEWYEAR_AFTERGET_REFRESH), 1);
  // Neither of the two missions left has reached its requirement, so the tab loses its dot.
  EXPECT_FALSE(Dot(f->m_BGDayActBtnRectTransform));
  EXPECT_EQ(Count(UIMessageTag::AWARD_TIP), 0) << "no popup for missions";
}

TEST_F(NewYearsActivitiesTest, EggPointMissionOutsideTheWindowIsNotClaimable) {
  // 5 of 5 is reached, so the date alone keeps this egg point mission from being claimed.
  Save().NY_Missions()[11] = 5;
  Date(12, 22);
  NewYearsActivities* f = OpenWindow();
  EXPECT_FALSE(Dot(f->m_BGDayActBtnRectTransform));
  screen.Click(f->m_DayActBtnButtonButton);
  Frames();
  MissionsPanel* p = f->m_ActivitiesMissionsNewYearsActivitiesGroupDynamicContentActivitiesMissions;
  ASSERT_EQ(p->items().size(), 3u);
  EXPECT_FALSE(ChildOf(C(p->items()[1]), "Get")->GetComponent<engine::Button>()->interactable());
  // items()[1] is mission 11 in the build order. The direct call must neither record the mission
  // nor add points.
  p->Claim(&missions_[11], p->items()[1]);
  EXPECT_TRUE(Save().NY_HasFinfishMissions().empty());
  EXPECT_EQ(Save().NY_EggPoint(), 0);
}

using ShopPanel = NewYearsActivitiesGroupDynamicContentActivitiesShop;
using Dialog = NewYearsActivitiesGroupBaseBGBuyConfirm;

class NewYearShopTest : public NewYearsActivitiesTest {
 protected:
  // Call this before Buy, which reads the window stored in f_.
  ShopPanel* OpenShop() {
    f_ = OpenWindow();
    screen.Click(f_->m_ShopBtnButtonButton);
    Frames();
    return f_->m_ActivitiesShopNewYearsActivitiesGroupDynamicContentActivitiesShop;
  }
  // Cells follow the order in which the goods were added: 0 is item 21, 1 is 22, 2 is 23 and 3 is
  // 24.
  engine::Component* Cell(ShopPanel* p, int i) {
    return p->items()[static_cast<std::size_t>(i)]->gameObject()->GetComponent<engine::RectTransform>();
  }
  // Opens the confirm dialog and returns it. Nothing is paid until the test clicks its confirm
  // button.
  Dialog* Buy(ShopPanel* p, int i) {
    screen.Click(ChildOf(Cell(p, i), "Buy"));
    Frames();
    return f_->m_BGBuyConfirmNewYearsActivitiesGroupBaseBGBuyConfirm;
  }
  NewYearsActivities* f_ = nullptr;
};

TEST_F(NewYearShopTest, FirstAndLaterPriceStockLineAndSoldOut) {
  Save().NY_EggPoint(1000);
  Save().AgesGold(0);
  ShopPanel* p = OpenShop();
  ASSERT_EQ(p->items().size(), 4u);
  EXPECT_EQ(TextAt(Cell(p, 0), "Buy/Price"), "100");
  EXPECT_EQ(TextAt(Cell(p, 0), "Limit/Num"), "5/5");
  Dialog* d = Buy(p, 0);
  ASSERT_TRUE(Visible(d));
  EXPECT_EQ(d->m_QuantityTextText->text(), "（库存剩余 5 个）");
  screen.Click(d->m_QuantityAddButton);
  screen.Click(d->m_QuantityAddButton);
  // The quantity starts at 1, so two clicks make 3, and the whole first purchase costs the first
  // price: 3 x 100 = 300.
  EXPECT_EQ(d->m_TotalTextText->text(), "300");
  screen.Click(d->m_AwardsConfirmButton);
  Frames();
  EXPECT_EQ(Save().NY_EggPoint(), 700);
  EXPECT_EQ(Save().AgesGold(), 600);
  EXPECT_FALSE(Visible(d));
  EXPECT_EQ(TextAt(Cell(p, 0), "Buy/Price"), "60") << "a later purchase costs the discounted price";
  EXPECT_EQ(TextAt(Cell(p, 0), "Limit/Num"), "2/5");
  d = Buy(p, 0);
  // Four clicks would give 5, but 2 units are left of the 5.
  for (int i = 0; i < 4; ++i) screen.Click(d->m_QuantityAddButton);
  EXPECT_EQ(d->selectNum, 2) << "+ stops at the stock left";
  EXPECT_FALSE(Visible(d->m_QuantityAddButton));
  screen.Click(d->m_AwardsConfirmButton);
  Frames();
  // The two later units cost 60 each: 700 - 120 = 580.
  EXPECT_EQ(Save().NY_EggPoint(), 580);
  EXPECT_TRUE(Visible(ChildOf(Cell(p, 0), "Soldout")));
  EXPECT_FALSE(ChildOf(Cell(p, 0), "Buy")->GetComponent<engine::Button>()->interactable());
}

TEST_F(NewYearShopTest, HeldButtonsRepeatAfterOneSecondAndMinusStopsAtOne) {
  Save().NY_EggPoint(1000);
  ShopPanel* p = OpenShop();
  Dialog* d = Buy(p, 0);
  ASSERT_TRUE(screen.PointerDown(d->m_QuantityAddButton->gameObject()));
  screen.ScaledSeconds(0.5f);
  EXPECT_EQ(d->selectNum, 1) << "no repeat before 1 s";
  // 1.5 s have passed since the press. The repeat began after the first second and had half a
  // second to climb from 1 to 5.
  screen.ScaledSeconds(1.0f);
  EXPECT_EQ(d->selectNum, 5) << "+ stops at the stock";
  screen.PointerUp(d->m_QuantityAddButton->gameObject());
  ASSERT_TRUE(screen.PointerDown(d->m_QuantityMinusButton->gameObject()));
  screen.ScaledSeconds(2.0f);
  EXPECT_EQ(d->selectNum, 1);
  // At either end of the range the button that would leave it is hidden: minus at 1, plus at the
  // stock left.
  EXPECT_FALSE(Visible(d->m_QuantityMinusButton));
}

TEST_F(NewYearShopTest, HeldPlusStepsOncePerTwentiethOfASecondAndAFrame) {
  // A large stock and plenty of points keep both limits out of the way, so the count depends on
  // time alone. The stock is changed before the shop opens.
  items_[21].limitNum = 100;
  Save().NY_EggPoint(100000);
  Dialog* d = Buy(OpenShop(), 0);
  ASSERT_TRUE(screen.PointerDown(d->m_QuantityAddButton->gameObject()));
  // Lets the delay of one second pass first, so the count below covers repeats alone.
  screen.ScaledSeconds(1.0f);
  const int start = d->selectNum;
  screen.Frames(60);
  // A twentieth of a second is three frames at this rate, and the step falls on the frame after
  // it: 60 / 4 = 15. A timer that carried its remainder over would give 20 and change how fast the
  // button feels.
  EXPECT_EQ(d->selectNum - start, 15) << "one step per four frames at 60 frames a second";
}

TEST_F(NewYearShopTest, EachWeaponUnitGathersOneWeapon) {
  Save().NY_EggPoint(1000);
  const std::size_t before = Bag().size();
  ShopPanel* p = OpenShop();
  Dialog* d = Buy(p, 1);
  screen.Click(d->m_QuantityAddButton);
  screen.Click(d->m_QuantityAddButton);
  screen.Click(d->m_AwardsConfirmButton);
  Frames();
  // Three units at 50 cost 150 of the 1000 points.
  EXPECT_EQ(Save().NY_EggPoint(), 850);
  // The weapons arrive as three separate entries in the bag, not as one entry with a count.
  EXPECT_EQ(Bag().size(), before + 3);
}

TEST_F(NewYearShopTest, AChainShowsOneLevel) {
  Save().NY_EggPoint(1000);
  ShopPanel* p = OpenShop();
  EXPECT_TRUE(Visible(Cell(p, 2)));
  EXPECT_FALSE(Visible(Cell(p, 3)));
  // Writes the purchase of the first level straight into the save. Its stock is 1, so it is sold
  // out and the second level takes its place after the redraw.
  Save().NY_ShopProps()[23] = 1;
  p->ResetUI();
  Frames();
  EXPECT_FALSE(Visible(Cell(p, 2))) << "the first level is bought and the bonus flag is off";
  EXPECT_TRUE(Visible(Cell(p, 3)));
}

}  // namespace
}  // namespace qo_test
