// The support stop's frame: opening, the advert offers and their payment, the leave sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/combat/flight_manager.h"
#include "battle/skills/weapon.h"
#include "data/save/save_data.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/rect_transform.h"
#include "screens/battle/support_stop_fixture.h"

namespace {

using qo_test::SupportStopTest;

// Checks what surrounds the stop's goods: the size of the advert offer, how a payment raises it
// and hides its button for a while, and the timed sequence that ends the stop. Most tests prepare
// the save or the run, call Open, click through the screen driver and step time past a delay
// before reading the run state, the save or the widgets. The later tests cover the award message,
// payloads lacking their keys and the layout on a portrait screen.
TEST(SupportStopReward, OffersFollowTheSinglePrecisionFormula) {
  struct Case {
    int n, boss, top, offer;
  };
  // The rows isolate the inputs: with n and boss at 0, raising top from -1 to 0 lifts 80 to 100,
  // raising n to 1 then gives 130, and raising boss to 1 instead gives 700.
  const Case cases[] = {{0, 0, -1, 80}, {0, 0, 0, 100}, {1, 0, 0, 130}, {0, 1, 0, 700},
                        {1, 1, 4, 1520}, {2, 2, 4, 3280}};
  for (const Case& c : cases)
    EXPECT_EQ(GameSceneGroupBaseSupportShop::RewardFor(c.n, c.boss, c.top), c.offer) << c.n << " " << c.boss << " " << c.top;
}

TEST_F(SupportStopTest, OpeningAShopStopShowsTheGoodsAndTheFirstOffer) {
  Save().record()->gamePassed = 0;  // T = -1
  Open(SupportType::SupportShop);
  EXPECT_TRUE(screen.Active(stop));
  EXPECT_TRUE(screen.Active(shops));
  EXPECT_FALSE(screen.Active(syn));
  EXPECT_TRUE(screen.Active(page));
  EXPECT_FALSE(screen.Active(overload));
  // A player who never won, first stop without bosses: 80.
  EXPECT_EQ(stop->lastAward, 80);
  EXPECT_EQ(TextOf(stop->m_WatchADTextText), "+80");
  EXPECT_TRUE(screen.Active(stop->m_SupportShopWatchADButton));
  EXPECT_FALSE(screen.Active(stop->m_WatchADUseADPropLocalizedText));
}

TEST_F(SupportStopTest, TicketsPayTheOfferRaiseItAndReShowItOnce) {
  // Two tickets pay for exactly the two offers taken below. They are set before Open because the
  // ticket label is expected as soon as the stop appears.
  Save().ADPropNum(2);
  Open(SupportType::SupportShop);
  EXPECT_EQ(stop->lastAward, 100);
  EXPECT_TRUE(screen.Active(stop->m_WatchADUseADPropLocalizedText));
  // The count is kept because setup may already have saved; the payment has to add at least one
  // more.
  const int saves = store_.saves;
  EXPECT_TRUE(screen.Click(stop->m_SupportShopWatchADButton));
  CloseTip();
  EXPECT_EQ(Gold(), 1100);
  EXPECT_EQ(Save().ADPropNum(), 1);
  EXPECT_EQ(Save().WatchADTimes(), 0);  // tickets count no watched adverts
  EXPECT_EQ(Data().watchGoldRewardCount, 1);
  // The next offer is worked out at payment time, while the button that will show it is still
  // hidden.
  EXPECT_EQ(stop->lastAward, 121);
  EXPECT_GT(store_.saves, saves);
  EXPECT_FALSE(screen.Active(stop->m_SupportShopWatchADButton));
  EXPECT_EQ(TextOf(mid->m_GoldImageinsupporshopGoldTextText), "1100");
  // The button comes back after a delay in scaled time, and 3.2 seconds are enough for it.
  screen.ScaledSeconds(3.2f);
  EXPECT_TRUE(screen.Active(stop->m_SupportShopWatchADButton));
  EXPECT_EQ(TextOf(stop->m_WatchADTextText), "+121");
  EXPECT_TRUE(screen.Click(stop->m_SupportShopWatchADButton));
  CloseTip();
  // 1100 plus the raised offer of 121.
  EXPECT_EQ(Gold(), 1221);
  EXPECT_TRUE(stop->secondAd);
  // Longer than the 3.2 seconds that brought the button back before, so its absence means the
  // offer is over and not just late.
  screen.ScaledSeconds(3.5f);
  EXPECT_FALSE(screen.Active(stop->m_SupportShopWatchADButton));
  // A later stop of the same run with n = 1 offers 130, then 156.
  ManagerUIMessages::Instance().SendMessage_SupportShop(false, SupportType::SupportShop);
  Open(SupportType::SupportShop);
  EXPECT_EQ(stop->lastAward, 130);
  // Both tickets are spent, so the reward is granted directly; 130 grows by a fifth to 156.
  stop->Reward(stop->lastAward);
  EXPECT_EQ(stop->lastAward, 156);
}

TEST_F(SupportStopTest, ReturningToTheBagCancelsTheReShow) {
  Save().record()->gamePassed = 0;
  Save().ADPropNum(1);
  Open(SupportType::SupportShop);
  EXPECT_TRUE(screen.Click(stop->m_SupportShopWatchADButton));
  CloseTip();
  // Going back to the bag while the re-show is still pending hides the goods panel, and the button
  // must not appear over the bag later.
  EXPECT_TRUE(screen.Click(shops->m_ShopsReturnBagBtnButton));
  EXPECT_FALSE(screen.Active(shops));
  screen.ScaledSeconds(3.5f);
  EXPECT_FALSE(screen.Active(stop->m_SupportShopWatchADButton));
  // The warehouse button shows the panel and the offer again.
  EXPECT_TRUE(screen.Click(mid->m_MidMainWorkBtn_WarehouseButton));
  EXPECT_TRUE(screen.Active(shops));
  EXPECT_TRUE(screen.Active(stop->m_SupportShopWatchADButton));
  // The first payment raised 80 to 96, and the cancelled re-show did not lose that raise.
  EXPECT_EQ(TextOf(stop->m_WatchADTextText), "+96");
}

TEST_F(SupportStopTest, LeavingPlaysTheTurnRaisesHpAndShieldAndEndsTheStop) {
  Open(SupportType::SupportShop);
  FlightData* f = player->flightEntityData().flight;
  // Both bars start at zero, so the checks for at least 1 after leaving can pass only if the
  // sequence raises them.
  f->SetCurrentHP(0, player);
  f->SetCurrentShield(0, player);
  EXPECT_TRUE(screen.Click(mid->m_MidMainWorkLeaveBtnButton));
  EXPECT_TRUE(stop->leaving());
  // The stop takes no input while the sequence runs.
  EXPECT_FALSE(screen.Click(stop->m_SupportShopWatchADButton));
  // One second in, the stop must still be running; the next step brings the total to 2.2 seconds,
  // by which time it has ended.
  screen.Seconds(1.0f);
  EXPECT_EQ(Data().support, SupportType::SupportShop);
  screen.Seconds(1.2f);
  EXPECT_EQ(Data().support, SupportType::None);
  EXPECT_FALSE(stop->leaving());
  EXPECT_GE(f->m_currentHP, 1);
  EXPECT_GE(f->m_currentShield, 1);
  EXPECT_TRUE(Data().updateSkill);
}

TEST_F(SupportStopTest, LeavingMarksTheSpecialWeaponAchievements) {
  achievements_.allPassWithSpecialWeaponsAcms = {7, 8, 9};
  // Static because the config table stores their addresses, which must stay valid after the test
  // body returns.
  static AchievementConfig low, high;
  low.uniqueId = 7;
  // Quality 2 is purple and 4 is red, so the orange weapon carried below lies between the two
  // requirements.
  low.quality = 2;
  high.uniqueId = 8;
  high.quality = 4;
  Manager_Config_Achievements::Instance().Achievements[7] = &low;
  Manager_Config_Achievements::Instance().Achievements[8] = &high;
  Save().Achievements()[7] = 0;
  Save().Achievements()[8] = 0;  // 9 has no entry: logged and skipped
  Weapon* w = Carry(11, WeaponQuality::Orange);
  // Collecting alone leaves the weapon in the bag, so it is equipped here before the leave
  // sequence looks at the loadout.
  ManagerFlights::Instance().EquipOneWeapon(w, true, false, false);
  Open(SupportType::SupportShop);
  EXPECT_TRUE(screen.Click(mid->m_MidMainWorkLeaveBtnButton));
  screen.Seconds(2.2f);
  EXPECT_EQ(Save().Achievements()[7], -99);  // orange is not below purple
  EXPECT_EQ(Save().Achievements()[8], 0);    // orange is below red
  // Asked with contains, since indexing the map would itself create the entry being tested for.
  EXPECT_FALSE(Save().Achievements().contains(9));
}

}  // namespace

namespace {

// The handler is a plain function without access to the fixture, so it reports through these
// globals. They outlive a test, so the count is zeroed before use.
int g_awards = 0;
int g_awardNum = 0;
// Counts the message even when "Num" is missing, which keeps its arrival and its content
// separately checkable.
void OnAward(WinData* d) {
  ++g_awards;
  if (const std::int32_t* n = d ? d->GetAs<std::int32_t>("Num") : nullptr) g_awardNum = *n;
}

TEST_F(SupportStopTest, ARewardOpensTheAwardTipWithItsGold) {
  g_awards = 0;
  // Registered on the fixture's fresh message manager and dropped when the destructor resets it.
  ManagerMessages::Instance().RegisterMsgHandler(UIMessageTag::AWARD_TIP, MessageDelegate(&OnAward));
  Save().ADPropNum(1);
  Open(SupportType::SupportShop);
  EXPECT_TRUE(screen.Click(stop->m_SupportShopWatchADButton));
  screen.Frames(3);
  EXPECT_EQ(g_awards, 1);
  EXPECT_EQ(g_awardNum, 100);
}

TEST_F(SupportStopTest, PayloadsWithoutTheirKeysAreLoggedAndIgnored) {
  Open(SupportType::SupportShop);
  auto& bus = ManagerMessages::Instance();
  const UIMessageTag tags[] = {UIMessageTag::SUPPORT_SHOP,    UIMessageTag::SUPPORT_SWITCH,
                               UIMessageTag::WAREHOUSE_REFLASH, UIMessageTag::EQUIP_WEAPON,
                               UIMessageTag::WEAPONS_CHOOSED, UIMessageTag::SUPPORT_OVERLOAD,
                               UIMessageTag::WEAPON_SYNTHESIS, UIMessageTag::SUPPORT_SHOP_REFRESH,
                               UIMessageTag::DETAIL_CHANGE_WEAPON};
  for (UIMessageTag tag : tags) {
    auto data = WinData::Create();
    // The payload exists but lacks the expected keys, so handlers go down their missing-key path
    // and not the one for a null payload.
    data->AddData("Unrelated", 1);
    // Sent on the raw bus because the typed senders would fill in the keys.
    bus.SendMessage(tag, std::move(data));
  }
  EXPECT_TRUE(screen.Active(stop));
  EXPECT_TRUE(screen.Active(shops));
  EXPECT_FALSE(screen.Active(overload));
  EXPECT_EQ(Data().support, SupportType::SupportShop);
}

TEST_F(SupportStopTest, HidingTheStopDeactivatesIt) {
  Open(SupportType::SupportShop);
  ManagerUIMessages::Instance().SendMessage_SupportShop(false, SupportType::SupportShop);
  EXPECT_FALSE(screen.Active(stop));
}

}  // namespace

namespace {

// The object's rectangle in world units (x0, y0, x1, y1).
struct Box {
  float x0, y0, x1, y1;
  // Shared edges count as inside here, while Overlaps treats them as apart: boxes spanning 0 to 10
  // and 10 to 20 do not overlap.
  bool Inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box BoxOf(engine::Component* c) {
  auto* rt = c ? c->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  if (!rt) return {0, 0, 0, 0};
  engine::Vector3 v[4];
  rt->GetWorldCorners(v);
  // Corners 0 and 2 are diagonal opposites, taken as minimum and maximum, which holds for objects
  // that are not rotated or mirrored.
  return {v[0].x, v[0].y, v[2].x, v[2].y};
}

}  // namespace

TEST_F(SupportStopTest, TheStopShowsOneGoldFigureAndKeepsItsButtonsOnScreen) {
  screen.SetScreenSize(1080, 1920);
  for (SupportType type : {SupportType::SupportShop, SupportType::SupportSynthesis}) {
    Open(type);
    // The gold is sent again after opening, so a panel that shows it on update would be caught as
    // a second figure.
    ManagerUIMessages::Instance().SendMessage_GatherGold(Gold());
    screen.Frames(1);
    // The run's gold shows once, on the weapons page, whichever panel lies over it.
    std::vector<std::string> shown;
    // Inactive children are left out, and the extra check drops disabled text components on active
    // objects.
    for (engine::Text* t : stop->gameObject()->GetComponentsInChildren<engine::Text>(false))
      if (t->isActiveAndEnabled() && t->text() == "1000") shown.push_back(t->gameObject()->name());
    EXPECT_EQ(shown, std::vector<std::string>{"GoldText"}) << static_cast<int>(type);
    EXPECT_TRUE(screen.Active(mid->m_GoldImageinsupporshopGoldTextText));
    // The advert button lies inside the screen; the grade figure beside its label.
    const Box whole = BoxOf(stop);
    EXPECT_TRUE(BoxOf(stop->m_SupportShopWatchADButton).Inside(whole));
    // Looked up by name under the equipment group and checked for null before its rectangle is
    // read.
    auto* label = equips->transform()->Find("GradeLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(BoxOf(equips->m_EquipsGradeText).Overlaps(BoxOf(label->gameObject()->GetComponent<engine::RectTransform>())));
    // The goods and synthesis panels cover the preview whole.
    engine::Component* panel = type == SupportType::SupportShop ? static_cast<engine::Component*>(shops) : syn;
    EXPECT_TRUE(BoxOf(page->m_WeaponsRawImageRawImage).Inside(BoxOf(panel)));
    // The stop is hidden again so that the second type opens from a closed stop, as the first did.
    ManagerUIMessages::Instance().SendMessage_SupportShop(false, type);
    screen.Frames(2);
  }
}
