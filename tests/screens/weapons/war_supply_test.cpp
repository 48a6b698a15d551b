// The war supply and the buy confirmation: offers per level, prices and colours, sold cards, the
// notices after a purchase, the level-up panel, refused purchases, skins and the reroll.
#include "screens/weapons/before_war_supply.h"

#include <gtest/gtest.h>

#include "data/config/flight_config.h"
#include "framework/localization/localized_widgets.h"
#include "screens/weapons/confirm_buy.h"
#include "screens/weapons/weapon_bag_common.h"
#include "weapon_bag_fixture.h"

namespace qo_test {
namespace {

// Fixture with a small weapon index, one pool per quality, and helpers that set offers, read cards
// and buy through the confirmation window.
class WarSupplyTest : public WeaponBagTest {
 protected:
  WarSupplyTest() {
    // White main weapons 101-104, blue flanks 201-202, a white second weapon 301 (kept out of
    // the index unless a test offers it), orange and red wingmen.
    for (int id : {101, 102, 103, 104}) AddWeapon(id, WeaponType::MainWeapon, WeaponQuality::White);
    for (int id : {201, 202}) AddWeapon(id, WeaponType::Flank, WeaponQuality::Blue);
    AddWeapon(301, WeaponType::SecondWeapon, WeaponQuality::White);
    AddWeapon(401, WeaponType::Wingman, WeaponQuality::Orange);
    AddWeapon(501, WeaponType::Wingman, WeaponQuality::Red);
    ill.allWhite = {101, 102, 103, 104};
    ill.allBlue = {201, 202};
    ill.allOrange = {401};
    ill.allRed = {501};
    // The manager gets a pointer to the fixture's own member, so the index is usable only while
    // the fixture lives.
    Manager_Config_Weapon::Instance().SetWeaponillustrated(&ill);
  }
  BeforeWarSupply* OpenSupply() { return Open<BeforeWarSupply>(UIFormTag::UIForm_WarSupply, UIFormShowMode::AlwaysShow); }
  BeforeWarSupplyGroupBaseBGWeapons* Goods(BeforeWarSupply* f) { return f->m_BGWeaponsBeforeWarSupplyGroupBaseBGWeapons; }
  // Slots are counted from 1 and child may be a path such as "Buy/Text". The result of Find is
  // dereferenced directly, so the child must exist.
  static engine::GameObject* Card(BeforeWarSupply* f, int slot, std::string_view child) {
    return f->m_BGWeaponsBeforeWarSupplyGroupBaseBGWeapons->Slot(slot)->Find(child)->gameObject();
  }
  // An active buy button is what marks a card as holding an unsold weapon; empty and sold cards
  // both hide it.
  static bool Filled(BeforeWarSupply* f, int slot) { return Card(f, slot, "Buy")->activeSelf(); }
  // Offers these ids, unsold, in this order.
  void Offer(std::initializer_list<int> ids) {
    // The value stored for an id says whether it is sold. With the window already open, a refresh
    // message must follow before the cards show the change.
    auto& goods = Save().WarSupplyWeapons();
    goods.clear();
    for (int id : ids) goods[id] = false;
  }
  // Stops at the open confirmation, for tests that change something before confirming. The result
  // is null if the form is missing or has another type, so callers check it.
  ConfirmBuy* BuySlot(BeforeWarSupply* f, int slot) {
    EXPECT_TRUE(screen.Click(Card(f, slot, "Buy")));
    screen.Frames(3);
    return dynamic_cast<ConfirmBuy*>(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_ConfirmBuy));
  }
  // Buys the offer of a slot through the confirmation.
  void Buy(BeforeWarSupply* f, int slot) {
    ConfirmBuy* confirm = BuySlot(f, slot);
    // A failed ASSERT in a helper leaves only the helper. The test itself runs on, so its later
    // checks may fail as a consequence.
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(screen.Click(confirm->m_ConfirmBuyButton));
    screen.Frames(1);
  }
  Weaponillustrated ill;
};

TEST_F(WarSupplyTest, OffersPerLevelAndALevelUpRollsTheNewSlot) {
  MakePlayer();
  // Exactly the price of the first level-up, so a single purchase is possible and the gold ends at
  // 0.
  Save().AgesGold(200);
  BeforeWarSupply* form = OpenSupply();
  ASSERT_NE(form, nullptr);
  // Level 1 has one slot. The other two cards stay in place and show the supply box picture.
  EXPECT_EQ(Save().WarSupplyWeapons().size(), 1u);
  EXPECT_TRUE(Filled(form, 1));
  for (int slot : {2, 3}) {
    EXPECT_FALSE(Filled(form, slot));
    EXPECT_TRUE(Card(form, slot, "NotBuy")->activeSelf());
    EXPECT_EQ(screen.SpriteKey(Card(form, slot, "Pic")), "Assets/Resource/Textures/pics/SupportEquips/ui_supply_box.svg");
  }
  EXPECT_EQ(form->m_CurrLevelTextText->text(), "1");
  // The marker on the level-up button is visible while the gold covers the price, and it is gone
  // again after the purchase below.
  EXPECT_TRUE(Visible(form->m_LevelUpLevelUpButton->transform()->Find("NotMax/Point")->gameObject()));
  EXPECT_EQ(form->levelOdds[0]->text(), "100%");

  ASSERT_TRUE(screen.Click(form->m_LevelUpLevelUpButton));
  auto* panel = form->m_LevelUpConfirmBeforeWarSupplyGroupBaseLevelUpConfirm;
  ASSERT_TRUE(Visible(panel));
  EXPECT_EQ(panel->m_CurrencyNumText->text(), "200");
  ASSERT_TRUE(screen.Click(panel->m_DownTrainBtnButton));
  EXPECT_EQ(Save().AgesGold(), 0);
  EXPECT_EQ(Save().WarSupplySysLevel(), 2);
  EXPECT_GT(store_.saves, 0);
  // The level-up itself rolls the offer for the new slot; no refresh message is sent in between.
  EXPECT_EQ(Save().WarSupplyWeapons().size(), 2u);
  EXPECT_TRUE(Filled(form, 1));
  EXPECT_TRUE(Filled(form, 2));
  EXPECT_FALSE(Filled(form, 3));
  // The panel stays open after the purchase and moves on to the step from level 2 to 3.
  EXPECT_TRUE(Visible(panel));
  EXPECT_EQ(panel->m_CurrCurrText->text(), "2");
  EXPECT_EQ(panel->m_NextCurrText->text(), "3");
  // The colour tag marks a value the next level leaves as it is: levels 2 and 3 both have two
  // slots.
  EXPECT_EQ(panel->m_N_NumNumText->text(), "<color=#C9EDF1>2</color>");
  // The second step costs 200 as well, but no gold is left, so the price turns red and the button
  // is disabled.
  EXPECT_EQ(panel->m_CurrencyNumText->text(), "200");
  EXPECT_EQ(screen.ColorOf(panel->m_CurrencyNumText), Manager_UIHelper::Instance().deepRed);
  EXPECT_FALSE(panel->m_DownTrainBtnButton->interactable());
  EXPECT_FALSE(Visible(form->m_LevelUpLevelUpButton->transform()->Find("NotMax/Point")->gameObject()));

  // Raising the level directly skips the purchase, which shows that the refresh message alone also
  // fills the missing slots.
  Save().WarSupplySysLevel(4);
  ManagerUIMessages::Instance().SendMessage_WarSupplyRefreshAfterBuy();
  EXPECT_EQ(Save().WarSupplyWeapons().size(), 3u);
  for (int slot : {1, 2, 3}) EXPECT_TRUE(Filled(form, slot)) << slot;
}

TEST_F(WarSupplyTest, PricesAndColoursByQuality) {
  MakePlayer();
  Save().WarSupplySysLevel(4);
  // The balances are chosen so that the white offer at 10 gold is affordable, the blue one at 20
  // is not, and the orange one at 5 cat food is.
  Save().AgesGold(15);
  Save().CatFood(6);
  Offer({101, 201, 401});
  BeforeWarSupply* form = OpenSupply();
  struct Case {
    int slot;
    std::string price;
    bool affordable;
    std::string button;
  };
  for (const Case& c : {Case{1, "10", true, "Ages"}, Case{2, "20", false, "Ages"}, Case{3, "5", true, "CatFood"}}) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(screen.TextOf(Card(form, c.slot, "Buy/Text")), c.price);
    EXPECT_EQ(screen.Interactable(Card(form, c.slot, "Buy")), c.affordable);
    EXPECT_EQ(screen.ColorOf(Card(form, c.slot, "Buy/Text")),
              c.affordable ? weapon_bag::kYellow : Manager_UIHelper::Instance().deepRed);
    EXPECT_EQ(screen.SpriteKey(Card(form, c.slot, "Buy")), "Assets/Resource/Textures/pics/Buttons/button_" + c.button + ".svg");
  }
  Offer({501});
  // Level 1 has a single slot, which matches the single offer; at level 4 the refresh would have
  // two more slots to fill.
  Save().WarSupplySysLevel(1);
  ManagerUIMessages::Instance().SendMessage_WarSupplyRefreshAfterBuy();
  // A red weapon costs 10 cat food, and with 6 held the button must be disabled. The 15 gold would
  // have covered it, so this also checks which currency is compared.
  EXPECT_EQ(screen.TextOf(Card(form, 1, "Buy/Text")), "10");
  EXPECT_FALSE(screen.Interactable(Card(form, 1, "Buy")));
  // Equal numbers hide different currencies: white costs 10 gold and red 10 cat food.
  for (auto [q, price] : {std::pair{WeaponQuality::White, 10}, {WeaponQuality::Blue, 20}, {WeaponQuality::Purple, 30},
                          {WeaponQuality::Orange, 5}, {WeaponQuality::Red, 10}})
    EXPECT_EQ(weapon_bag::SupplyPrice(q), price);
}

TEST_F(WarSupplyTest, SoldOffersShowTheBoxAndAllSoldShowsTheNotice) {
  MakePlayer();
  Save().WarSupplySysLevel(4);
  Offer({101, 102, 103});
  // A sold offer keeps its entry and its slot. The card in the middle empties, and the third
  // weapon does not move up.
  Save().WarSupplyWeapons()[102] = true;
  BeforeWarSupply* form = OpenSupply();
  EXPECT_TRUE(Filled(form, 1));
  EXPECT_FALSE(Filled(form, 2));
  EXPECT_TRUE(Filled(form, 3));
  EXPECT_FALSE(Visible(Goods(form)->m_WeaponsNoGoodsTipLocalizedText));
  Save().WarSupplyWeapons()[101] = true;
  Save().WarSupplyWeapons()[103] = true;
  // The flags were changed in the save only, so the open window needs this message to notice them.
  // The notice appears once the last offer is sold.
  ManagerUIMessages::Instance().SendMessage_WarSupplyRefreshAfterBuy();
  EXPECT_TRUE(Visible(Goods(form)->m_WeaponsNoGoodsTipLocalizedText));
  for (int slot : {1, 2, 3}) EXPECT_FALSE(Filled(form, slot));
}

TEST_F(WarSupplyTest, AWeaponBoughtIntoAFreeSlotIsEquippedAndShown) {
  MakePlayer();
  Save().AgesGold(50);
  Offer({101});
  BeforeWarSupply* form = OpenSupply();
  // Taken once the window is open and before the purchase, so the test can check that this very
  // object ends up in the slot.
  Weapon* offer = ManagerProps::Instance().Supplys()[101];
  ASSERT_NE(offer, nullptr);
  // Saves are compared with a count taken just before the purchase, because opening the window may
  // already have saved.
  const int saves = store_.saves;
  Buy(form, 1);
  EXPECT_EQ(Save().AgesGold(), 40);
  EXPECT_TRUE(Save().WarSupplyWeapons()[101]);
  EXPECT_GT(store_.saves, saves);
  EXPECT_EQ(PlayerSlots().mainWeapon, offer);
  // The weapon went into the slot and must not be left in the bag as well.
  EXPECT_TRUE(Bag().empty());
  // Other messages may come in between; only the relative order of these three is fixed:
  // confirmation, equip, then the notice.
  std::vector<UIMessageTag> order;
  for (UIMessageTag t : Tags())
    if (t == UIMessageTag::WAR_SUPPLY_CONFIRM || t == UIMessageTag::EQUIP_WEAPON || t == UIMessageTag::WAR_SUPPLY_BUY)
      order.push_back(t);
  EXPECT_EQ(order, (std::vector<UIMessageTag>{UIMessageTag::WAR_SUPPLY_CONFIRM, UIMessageTag::EQUIP_WEAPON,
                                             UIMessageTag::WAR_SUPPLY_BUY}));
  // Equip true selects the notice about an automatic equip; false leads to the question whether to
  // replace.
  EXPECT_TRUE(Last(UIMessageTag::WAR_SUPPLY_BUY)->Get<bool>("Equip"));
  EXPECT_TRUE(Visible(form->m_BuyTipImage));
  EXPECT_FALSE(Visible(form->m_ChangeTipImage));
  EXPECT_EQ(form->m_BuyBGCostText->text(), "<color=#FFE500>10</color>");
  EXPECT_EQ(form->m_BuyBGTypeText->text(), "[AutoEquiped]|" + GameConstData::Instance().WeaponTypeString[WeaponType::MainWeapon]);
  EXPECT_FALSE(Filled(form, 1));
  EXPECT_FALSE(Visible(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_ConfirmBuy)));
}

TEST_F(WarSupplyTest, ATakenSlotAsksAndTheAnswerReplacesOrKeeps) {
  for (bool replace : {false, true}) {
    SCOPED_TRACE(replace);
    // Both answers run in one test body, so the second one needs a fresh world, fresh windows and
    // an empty message record.
    ResetWorld();
    ManagerWindows::ResetInstance();
    ManagerFlights::ResetInstance();
    sent.clear();
    MakePlayer();
    Weapon* old = Roll(104, 5);
    Equip(old);
    Save().AgesGold(50);
    Offer({101});
    BeforeWarSupply* form = OpenSupply();
    Weapon* bought = ManagerProps::Instance().Supplys()[101];
    // Set on the offered object itself before buying, so the grade total can show whether this
    // weapon was really equipped.
    bought->grade = 70;
    Buy(form, 1);
    EXPECT_FALSE(Last(UIMessageTag::WAR_SUPPLY_BUY)->Get<bool>("Equip"));
    ASSERT_TRUE(Visible(form->m_ChangeTipImage));
    EXPECT_EQ(TextAt(form->m_ChangeTipChangeBGImage, "New/Name"), "[W101]");
    EXPECT_EQ(TextAt(form->m_ChangeTipChangeBGImage, "Old/Name"), "[W104]");
    // Until the question is answered the old weapon keeps its slot, and the bought one, already
    // paid for, waits in the bag.
    EXPECT_EQ(PlayerSlots().mainWeapon, old);
    EXPECT_EQ(Bag(), (std::vector<Weapon*>{bought}));
    ASSERT_TRUE(screen.Click(replace ? form->m_ChangeBGYesButton : form->m_ChangeBGNoButton));
    EXPECT_FALSE(Visible(form->m_ChangeTipImage));
    EXPECT_TRUE(Visible(form->m_DestoryTipImage));
    // The notice names the weapon that lost out: the old one after yes, the new one after no. The
    // same weapon is the one found in the bag.
    EXPECT_EQ(TextAt(form->m_DestoryTipDestoryBGImage, "Name"),
              std::string("[DropWeaponToCircle]|#FFFFFF|") + (replace ? "[W104]" : "[W101]"));
    EXPECT_EQ(PlayerSlots().mainWeapon, replace ? bought : old);
    EXPECT_EQ(Bag(), (std::vector<Weapon*>{replace ? old : bought}));
    // Replacing brings the total to the new weapon's 70; keeping the old one leaves it at 0.
    EXPECT_EQ(Manager_UIHelper::Instance().AllGrades(), replace ? 70 : 0);
    ASSERT_TRUE(screen.Click(ChildOf(form->m_DestoryTipDestoryBGImage, "Confirm")));
    EXPECT_FALSE(Visible(form->m_DestoryTipImage));
  }
}

TEST_F(WarSupplyTest, WithTheToggleOnATakenSlotIsReplacedAtOnce) {
  MakePlayer();
  Weapon* old = Roll(104);
  Equip(old);
  Save().AgesGold(50);
  // Level 2 gives the two slots this test needs for its two purchases.
  Save().WarSupplySysLevel(2);
  Offer({101, 102});
  BeforeWarSupply* form = OpenSupply();
  Weapon* first = ManagerProps::Instance().Supplys()[101];
  Weapon* second = ManagerProps::Instance().Supplys()[102];
  Buy(form, 1);
  ASSERT_TRUE(Visible(form->m_ChangeTipImage));
  // The toggle is set while the question is open, and the first answer must still be given by
  // hand. It takes effect from the next purchase on.
  ASSERT_TRUE(screen.SetToggle(form->m_ChangeBGToggleToggle, true));
  EXPECT_TRUE(form->notShowAnyMore);
  ASSERT_TRUE(screen.Click(form->m_ChangeBGYesButton));
  EXPECT_EQ(PlayerSlots().mainWeapon, first);
  ASSERT_TRUE(screen.Click(ChildOf(form->m_DestoryTipDestoryBGImage, "Confirm")));
  // This time no question appears. The drop notice comes at once and names [W101], the weapon
  // equipped a moment ago.
  Buy(form, 2);
  EXPECT_FALSE(Visible(form->m_ChangeTipImage));
  EXPECT_TRUE(Visible(form->m_DestoryTipImage));
  EXPECT_EQ(TextAt(form->m_DestoryTipDestoryBGImage, "Name"), "[DropWeaponToCircle]|#FFFFFF|[W101]");
  EXPECT_EQ(PlayerSlots().mainWeapon, second);
  // The bag lists the replaced weapons in the order in which they were replaced.
  EXPECT_EQ(Bag(), (std::vector<Weapon*>{old, first}));
}

TEST_F(WarSupplyTest, ATwoWingmanPilotBuysSecondWeaponsSilentlyAndWingmenIntoTheSecondSlot) {
  MakePlayer(true);
  Weapon* first = Roll(401);
  Equip(first);
  // Both currencies are needed: the white second weapon costs gold, the red wingman cat food.
  Save().AgesGold(50);
  Save().CatFood(50);
  Save().WarSupplySysLevel(2);
  // 301 is in none of the quality pools, so it has to be offered by hand.
  Offer({301, 501});
  BeforeWarSupply* form = OpenSupply();
  // The mark warns that this pilot cannot use a second weapon, but it does not block the purchase
  // that follows.
  EXPECT_TRUE(Card(form, 1, "CantUse")->activeSelf());
  EXPECT_FALSE(Card(form, 2, "CantUse")->activeSelf());
  Weapon* second = ManagerProps::Instance().Supplys()[301];
  Weapon* wingman = ManagerProps::Instance().Supplys()[501];
  Buy(form, 1);
  // The weapon goes to the bag with no purchase notice and no question; a warehouse refresh is the
  // message looked for instead.
  EXPECT_EQ(Last(UIMessageTag::WAR_SUPPLY_BUY), nullptr);
  ASSERT_NE(Last(UIMessageTag::WAREHOUSE_REFLASH), nullptr);
  EXPECT_FALSE(Visible(form->m_BuyTipImage));
  EXPECT_FALSE(Visible(form->m_ChangeTipImage));
  EXPECT_EQ(Bag(), (std::vector<Weapon*>{second}));
  EXPECT_EQ(PlayerSlots().secondWeapon, nullptr);
  Buy(form, 2);
  EXPECT_EQ(Save().CatFood(), 40);
  // The first wingman stays where it is. The free second slot takes the new one, so there is
  // nothing to replace and Equip is true.
  EXPECT_EQ(PlayerSlots().secWingman, wingman);
  EXPECT_EQ(PlayerSlots().wingman, first);
  EXPECT_TRUE(Last(UIMessageTag::EQUIP_WEAPON)->Get<bool>("SecWingman"));
  EXPECT_TRUE(Last(UIMessageTag::WAR_SUPPLY_BUY)->Get<bool>("Equip"));
}

TEST_F(WarSupplyTest, AShortOrRefusedPurchaseChangesNothing) {
  MakePlayer();
  Save().AgesGold(50);
  Offer({101});
  BeforeWarSupply* form = OpenSupply();
  // The confirmation is kept open and reused, so each change below happens between opening it and
  // pressing its button.
  ConfirmBuy* confirm = BuySlot(form, 1);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->m_TotalTextText->text(), "10");
  EXPECT_EQ(confirm->m_HoldTextText->text(), "50");
  // The gold went elsewhere while the confirmation was open.
  Save().AgesGold(5);
  // Counted after the gold has dropped, so only a save made by the refused click could raise it.
  const int saves = store_.saves;
  sent.clear();
  EXPECT_TRUE(screen.Click(confirm->m_ConfirmBuyButton));
  EXPECT_EQ(Save().AgesGold(), 5);
  EXPECT_FALSE(Save().WarSupplyWeapons()[101]);
  EXPECT_EQ(store_.saves, saves);
  EXPECT_TRUE(sent.empty());
  // A purchase that falls short leaves the confirmation open, and the next step presses the same
  // button again.
  EXPECT_TRUE(Visible(confirm));
  EXPECT_TRUE(Bag().empty());

  // An offer sold meanwhile is refused, logged.
  Save().AgesGold(50);
  // The gold is enough this time, so the sold flag is the only reason left to refuse.
  Save().WarSupplyWeapons()[101] = true;
  engine::LogCapture log;
  EXPECT_TRUE(screen.Click(confirm->m_ConfirmBuyButton));
  EXPECT_EQ(Save().AgesGold(), 50);
  EXPECT_EQ(store_.saves, saves);
  EXPECT_TRUE(Bag().empty());
  bool named = false;
  for (const auto& r : log.records()) named = named || r.message.find("101") != std::string::npos;
  EXPECT_TRUE(named);

  // A weapon whose config is missing is refused by its id.
  log.Clear();
  // No config was added for this id, unlike the ones set up by the fixture.
  Weapon* unknown = Roll(999);
  ManagerUIMessages::Instance().SendMessage_ConfirmBuy(nullptr, 0, unknown, MoneyType::Ages, 10, nullptr, nullptr);
  named = false;
  for (const auto& r : log.records()) named = named || r.message.find("999") != std::string::npos;
  EXPECT_TRUE(named);
  // An unusable weapon also closes the confirmation that was still open from the steps before.
  EXPECT_FALSE(Visible(confirm));
  EXPECT_EQ(Save().AgesGold(), 50);
  EXPECT_EQ(store_.saves, saves);

  // A payload without its price is refused by name.
  log.Clear();
  auto data = ManagerMessages::Instance().GetOneData();
  data->AddData("PropIndex", std::int32_t{0});
  data->AddData("MoneyType", MoneyType::Ages);
  data->AddData("Weapon", Roll(102));
  ManagerMessages::Instance().SendMessage(UIMessageTag::CONFIRM_BUY, std::move(data));
  named = false;
  // The name is searched with its quotes, so the message has to name the key itself; the word
  // price elsewhere in a log line does not count.
  for (const auto& r : log.records()) named = named || r.message.find("\"Price\"") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(WarSupplyTest, LevelPricesOddsTintsAndTheTopLevel) {
  // The entry at index 0 is the step from level 1 to 2, hence level - 1 below. Nine entries cover
  // all steps up to level 10.
  const int prices[] = {200, 200, 300, 400, 600, 900, 1500, 2700, 5000};
  for (int level = 1; level <= 9; ++level) EXPECT_EQ(weapon_bag::LevelUpPrice(level), prices[level - 1]) << level;
  for (auto [level, slots] : {std::pair{1, 1}, {2, 2}, {3, 2}, {4, 3}, {10, 3}}) EXPECT_EQ(weapon_bag::SupplySlots(level), slots);
  MakePlayer();
  Save().WarSupplySysLevel(3);
  Save().AgesGold(10000);
  BeforeWarSupply* form = OpenSupply();
  auto* panel = form->m_LevelUpConfirmBeforeWarSupplyGroupBaseLevelUpConfirm;
  ASSERT_TRUE(screen.Click(form->m_LevelUpLevelUpButton));
  // Level 4 is the first with three slots.
  EXPECT_EQ(panel->m_N_NumNumText->text(), "3");  // differs from 2: plain
  EXPECT_EQ(panel->nextOdds[0]->text(), "70%");
  // Both levels have 0% here, so the value is unchanged and gets the colour tag. A chance of zero
  // also hides its whole row, in both columns.
  EXPECT_EQ(panel->nextOdds[2]->text(), "<color=#C9EDF1>0%</color>");
  EXPECT_FALSE(panel->nextOdds[2]->transform()->parent()->gameObject()->activeSelf());
  EXPECT_FALSE(panel->currOdds[2]->transform()->parent()->gameObject()->activeSelf());
  Save().WarSupplySysLevel(9);
  // The level was changed behind the panel's back, so the panel must be told to read it again.
  panel->ResetUI();
  EXPECT_EQ(panel->nextOdds[4]->text(), "10%");
  EXPECT_TRUE(panel->nextOdds[4]->transform()->parent()->gameObject()->activeSelf());
  ASSERT_TRUE(screen.Click(panel->m_DownTrainBtnButton));
  // The last step costs 5000 of the 10000 gold. From here on there is no next level, so the panel
  // shows placeholders and the window's button switches to its Max look.
  EXPECT_EQ(Save().WarSupplySysLevel(), 10);
  EXPECT_EQ(Save().AgesGold(), 5000);
  EXPECT_EQ(panel->m_NextCurrText->text(), " / ");
  EXPECT_EQ(panel->m_N_NumNumText->text(), "----");
  EXPECT_EQ(panel->m_CurrencyNumText->text(), "----");
  EXPECT_TRUE(Visible(form->m_LevelUpLevelUpButton->transform()->Find("Max")->gameObject()));
  EXPECT_FALSE(Visible(form->m_LevelUpLevelUpButton->transform()->Find("NotMax")->gameObject()));
  EXPECT_FALSE(form->m_LevelUpLevelUpButton->interactable());
  Save().AgesGold(20000);
  panel->ResetUI();
  ASSERT_TRUE(screen.Click(panel->m_DownTrainBtnButton));  // the formula's price is covered, nothing happens
  EXPECT_EQ(Save().WarSupplySysLevel(), 10);
  EXPECT_EQ(Save().AgesGold(), 20000);
}

TEST_F(WarSupplyTest, TheRerollPaysWhenItHappens) {
  MakePlayer();
  // 40 covers the price at the click but not after the wait, while 30 covers it exactly. Gold and
  // offer are set anew in each round; the rest of the world is shared.
  for (int gold : {40, 30}) {
    SCOPED_TRACE(gold);
    Save().AgesGold(gold);
    Offer({101});
    BeforeWarSupply* form = OpenSupply();
    auto* refresh = Goods(form)->m_WeaponsRefleshButton;
    ASSERT_TRUE(screen.Click(refresh));
    EXPECT_FALSE(refresh->interactable());
    // The click only disables the button and starts the wait. Gold is taken when the offers are
    // actually rolled.
    EXPECT_EQ(Save().AgesGold(), gold);
    if (gold == 40) Save().AgesGold(20);  // a purchase during the wait leaves less than 30
    const int saves = store_.saves;
    // Longer than the wait before the reroll, so the outcome is settled when it is checked.
    screen.ScaledSeconds(0.6f);
    if (gold == 40) {
      EXPECT_EQ(Save().AgesGold(), 20);
      EXPECT_EQ(Save().WarSupplyWeapons().size(), 1u);
      // The price is checked again at the end of the wait: 20 does not cover 30, so the offer and
      // the gold both stay and nothing is saved.
      EXPECT_TRUE(Save().WarSupplyWeapons().contains(101));
      EXPECT_EQ(store_.saves, saves);
      // The button stays disabled with its price in red, because the gold still falls short.
      EXPECT_FALSE(refresh->interactable());
      EXPECT_EQ(screen.ColorOf(refresh->transform()->Find("Num")->gameObject()), Manager_UIHelper::Instance().deepRed);
    } else {
      EXPECT_EQ(Save().AgesGold(), 0);
      EXPECT_EQ(Save().WarSupplyWeapons().size(), 1u);
      // The new offer may be any weapon the level allows, so only the number of offers and their
      // unsold state are checked.
      for (const auto& [id, sold] : Save().WarSupplyWeapons()) EXPECT_FALSE(sold);
      EXPECT_GT(store_.saves, saves);
      EXPECT_TRUE(Filled(form, 1));
    }
    // Closes the window so that the next round opens it again with its own gold and offer.
    form->gameObject()->SetActive(false);
  }
}

TEST_F(WarSupplyTest, ABoughtSkinIsWornAndTheDriverRoomToldEvenWithoutItsEffect) {
  MakePlayer();
  DriverConfig& driver = drivers_.back();
  // The payload carries the addresses of this skin and its driver, so no further skin may be added
  // while the test runs, or the reference could dangle.
  SkinInfo& skin = driver.skins.emplace_back();
  skin.uniqueId = 2;
  skin.price = 30;
  skin.catFoodBuy = true;
  skin.name = "[Skin2]";
  Save().CatFood(40);
  // The message is sent from the window's callback, with a null weapon and with skin and driver
  // filled in, which is how the confirmation is made to sell a skin.
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_ConfirmBuy, UIFormShowMode::Tip, UIRoot::Up(), [&] {
    ManagerUIMessages::Instance().SendMessage_ConfirmBuy(nullptr, 0, nullptr, MoneyType::Mao, skin.price, &skin, &driver);
  });
  screen.Frames(3);
  auto* confirm = dynamic_cast<ConfirmBuy*>(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_ConfirmBuy));
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->m_ConfirmNameText->text(), "[Skin2]");
  // A skin uses the plain border; the separate W_Border stays hidden.
  EXPECT_TRUE(Visible(confirm->m_ConfirmBorderImage));
  EXPECT_FALSE(Visible(confirm->m_ConfirmW_BorderImage));
  ASSERT_TRUE(screen.Click(confirm->m_ConfirmBuyButton));
  // 40 cat food minus the price of 30. The skin is then both owned and worn, stored under key 1.
  EXPECT_EQ(Save().CatFood(), 10);
  EXPECT_EQ(Save().CurrSkin()[1], 2);
  EXPECT_EQ(Save().AllSkins()[1], (std::vector<std::int32_t>{2}));
  // The message may come some frames after the purchase, so the loop waits for it, for at most ten
  // frames, and the ASSERT below reports a failure if it did not come.
  for (int i = 0; i < 10 && !Last(UIMessageTag::COMFIRM_BUY_SKIN); ++i) screen.Frames(1);
  ASSERT_NE(Last(UIMessageTag::COMFIRM_BUY_SKIN), nullptr);
  EXPECT_EQ(Last(UIMessageTag::COMFIRM_BUY_SKIN)->Get<const DriverConfig*>("Driver"), &driver);
}

}  // namespace
}  // namespace qo_test
