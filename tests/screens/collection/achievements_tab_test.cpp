// The achievements tab: claimable first, then in progress, then claimed; the bar, the hidden
// name and the progress text; single and one-click claims with their cups, popup and the tab's
// red dot; an achievement without config is listed and not claimable; a late config is paid.
#include <gtest/gtest.h>

#include "award_test_env.h"
#include "data/config/config_assets.h"
#include "data/config/config_source.h"
#include "data/config/manager_config_achievements.h"
#include "data/config/mission_config.h"
#include "screens/collection/award_forms_common.h"
#include "screens/collection/mission_center.h"

namespace {

using award_forms::Child;
using award_forms::ChildComponent;
using List = MissionCenterGroupDynamicContentMissionCenterAchievements;

// Checks how the achievements tab sorts, draws and pays achievements, starting from five counters
// that cover the different states. Number 11 is complete and unclaimed, 10 and 14 are in progress,
// 12 is claimed, and 13 has a counter but no config. Each test opens the tab through OpenTab,
// claims by button or direct call, and compares the save data, the sent messages and the widgets.
// Cat food starts at 0, so its amount equals the sum of the awards paid. The popup message is read
// after a few frames, while the save data changes at once.
class AchievementsTabTest : public qo_test::AwardFormsTest {
 protected:
  AchievementsTabTest() {
    auto add = [this](std::int32_t id, AchievementLevel level, std::int32_t need, std::int32_t award) {
      // The reference and the pointer stored in the manager below stay valid as more entries are
      // added, because std::map does not move its nodes.
      AchievementConfig& a = cfgs[id];
      a.uniqueId = id;
      a.level = level;
      a.needNum = need;
      a.awardNum = award;
      a.realName = "name" + std::to_string(id);
      a.desc = "desc";
      Words({a.realName.c_str()});
      Manager_Config_Achievements::Instance().Achievements[id] = &a;
    };
    Words({"desc"});
    add(10, AchievementLevel::CopperCup, 5, 10);
    add(11, AchievementLevel::SilverCup, 5, 20);
    add(12, AchievementLevel::GoldCup, 1, 50);
    add(14, AchievementLevel::CopperCup, 5, 5);
    Save().Mission() = IntIntMap{{3001, -1}, {3002, -1}, {4001, -1}, {5001, -1}};
    // The odd values are deliberate: 7 of 5 must be drawn as full and no further, and -2 must be
    // drawn as 0.
    Save().Achievements() = IntIntMap{{10, 3}, {11, 7}, {12, 1}, {13, 9}, {14, -2}};
    Save().NotGetAwardAcms() = {11};
    Save().HasGetAwardAcms() = {12};
    Save().AchiCup()[AchievementLevel::CopperCup] = 0;
    Save().AchiCup()[AchievementLevel::SilverCup] = 0;
    // Matches the gold cup of number 12, which is listed as claimed above.
    Save().AchiCup()[AchievementLevel::GoldCup] = 1;
    Save().CatFood(0);
  }

  // Also sets form, which TabDot reads, so it has to run first. It returns a pointer and therefore
  // cannot use ASSERT macros; it gives back null when the form did not open, and callers assert on
  // that.
  List* OpenTab() {
    form = Open<MissionCenter>(UIFormTag::UIForm_MissionCenter, UIFormShowMode::StackHideLast);
    EXPECT_NE(form, nullptr);
    if (!form) return nullptr;
    EXPECT_TRUE(screen.Click(form->m_MissionCenterAcChievements_bButton));
    screen.Frames(3);
    return form->m_MissionCenterAchievementsMissionCenterGroupDynamicContentMissionCenterAchievements;
  }
  std::string TextAt(engine::Transform* item, const char* path) {
    return ChildComponent<engine::Text>(item, path)->text();
  }
  bool ShownAt(engine::Transform* item, const char* path) { return screen.Active(Child(item, path)->gameObject()); }
  engine::GameObject* GetBtn(engine::Transform* item) { return Child(item, "GetBtn")->gameObject(); }
  bool TabDot() {
    return screen.Active(Child(form->m_MissionCenterAcChievements_bButton->transform(), "HasNewTip")->gameObject());
  }

  std::map<std::int32_t, AchievementConfig> cfgs;
  MissionCenter* form = nullptr;
};

// Number 11 shows 5 / 5 for its counter of 7 and number 10 fills 3 / 5 = 0.6. The real name
// appears once an achievement is complete; until then question marks hide it.
TEST_F(AchievementsTabTest, ItemsComeClaimableThenInProgressThenClaimedWithTheirBarsAndNames) {
  List* list = OpenTab();
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->items().size(), 5u);
  const auto& items = list->items();
  struct Row {
    std::string name, progress;
    float fill;
    bool canGet, cantGet, hasGet;
  };
  // 11 ready, then 10, 13 (no config), 14 in table order, then 12 claimed.
  const std::vector<Row> rows = {
      {"name11", "5 / 5", 1.0f, true, false, false},   {"????????", "3 / 5", 0.6f, false, true, false},
      {"????????", "", 0.0f, false, true, false},      {"????????", "0 / 5", 0.0f, false, true, false},
      {"name12", "1 / 1", 1.0f, false, false, true},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    engine::Transform* item = items[i];
    EXPECT_TRUE(screen.Active(item->gameObject()));
    EXPECT_EQ(TextAt(item, "Name"), rows[i].name);
    // Row 2 is number 13: without a config there is no needed amount, so its bar and progress text
    // are not compared.
    if (i != 2) {
      EXPECT_EQ(TextAt(item, "Progress/Text"), rows[i].progress);
      EXPECT_FLOAT_EQ(screen.Fill(Child(item, "Progress/Fill")->gameObject()), rows[i].fill);
    }
    EXPECT_EQ(ShownAt(item, "GetBtn/CanGet"), rows[i].canGet);
    EXPECT_EQ(ShownAt(item, "GetBtn/CantGet"), rows[i].cantGet);
    EXPECT_EQ(ShownAt(item, "GetBtn/HasGet"), rows[i].hasGet);
    // Claimed and unfinished items both refuse the tap; the button works for the claimable one
    // alone.
    EXPECT_EQ(screen.Interactable(GetBtn(item)), rows[i].canGet);
  }
  EXPECT_NE(screen.SpriteKey(items[0]->gameObject()).find("CanGet"), std::string::npos);
  EXPECT_NE(screen.SpriteKey(items[4]->gameObject()).find("Finish"), std::string::npos);
  EXPECT_EQ(list->m_GoldCupTextText->text(), "1");
  EXPECT_TRUE(screen.Interactable(list->m_OneClickGetButtonButton));
  EXPECT_TRUE(TabDot());
}

TEST_F(AchievementsTabTest, ASingleClaimPaysItsCatFoodCountsItsCupAndClearsTheDot) {
  List* list = OpenTab();
  ASSERT_NE(list, nullptr);
  engine::Transform* item = list->items()[0];
  const int saves = store_.saves;
  ASSERT_TRUE(screen.Click(GetBtn(item)));
  EXPECT_EQ(Save().CatFood(), 20);
  EXPECT_EQ(Save().AchiCup()[AchievementLevel::SilverCup], 1);
  EXPECT_EQ(Save().AchiCup()[AchievementLevel::GoldCup], 1);
  EXPECT_EQ(list->m_SilverCupTextText->text(), "1");
  // The claimed id moves from the waiting list to the end of this one, after the 12 that was
  // there.
  EXPECT_EQ(Save().HasGetAwardAcms(), (std::vector<std::int32_t>{12, 11}));
  EXPECT_TRUE(Save().NotGetAwardAcms().empty());
  EXPECT_TRUE(ShownAt(item, "GetBtn/HasGet"));
  // Number 11 was the one claimable entry, so the one-click button and the red dot go off with it.
  EXPECT_FALSE(screen.Interactable(list->m_OneClickGetButtonButton));
  EXPECT_FALSE(TabDot());
  // The popup message arrives some frames after the claim.
  screen.Frames(3);
  ASSERT_EQ(Of(UIMessageTag::AWARD_TIP).size(), 1u);
  EXPECT_EQ(Of(UIMessageTag::AWARD_TIP)[0].num, 20);
  EXPECT_EQ(Of(UIMessageTag::AWARD_TIP)[0].kind, MoneyType::Mao);
  EXPECT_GT(store_.saves, saves);
  // The direct call bypasses the disabled button, so the claim itself must refuse an id that was
  // already paid.
  list->GetOne(item, 11);  // a second claim of the same item
  EXPECT_EQ(Save().CatFood(), 20);
  // Its counter is 9, but without a config there is no award to pay, and the amount stays at 20.
  list->GetOne(list->items()[2], 13);  // no config
  EXPECT_EQ(Save().CatFood(), 20);
}

TEST_F(AchievementsTabTest, OneClickClaimsEveryCompleteCounterInOnePopupAndNothingWhenNoneIs) {
  // One-click goes by the counters, not by the waiting list: 7 of 5 makes number 10 complete, so
  // it is paid too, 10 + 20 = 30.
  Save().Achievements()[10] = 7;  // complete but not in the waiting list
  List* list = OpenTab();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(screen.Click(list->m_OneClickGetButtonButton));
  EXPECT_EQ(Save().CatFood(), 30);
  EXPECT_EQ(Save().AchiCup()[AchievementLevel::CopperCup], 1);
  EXPECT_EQ(Save().AchiCup()[AchievementLevel::SilverCup], 1);
  screen.Frames(3);
  ASSERT_EQ(Of(UIMessageTag::AWARD_TIP).size(), 1u);
  EXPECT_EQ(Of(UIMessageTag::AWARD_TIP)[0].num, 30);
  // New ids are appended in table order, 10 before 11. Number 12 is complete as well but already
  // claimed, so it appears once and pays nothing.
  EXPECT_EQ(Save().HasGetAwardAcms(), (std::vector<std::int32_t>{12, 10, 11}));

  const int saves = store_.saves;
  // With nothing left to claim the call must have no effect: no second popup, no save and no cat
  // food.
  list->OneClickGet();
  screen.Frames(3);
  EXPECT_EQ(Of(UIMessageTag::AWARD_TIP).size(), 1u);
  EXPECT_EQ(store_.saves, saves);
  EXPECT_EQ(Save().CatFood(), 30);
}

TEST_F(AchievementsTabTest, AConfigArrivingAfterTheOneClickIsPaidSavedAndShownOnTheInfoBar) {
  // Deferred delivery holds requested configs back until CompleteAll, which lets the test place
  // the arrival after the claim. The source is installed before the tab opens, so the request for
  // number 13 goes to it.
  auto source = std::make_shared<MemoryConfigSource>(ConfigSourceDelivery::Deferred);
  ConfigAssets::Instance().SetSource(source);
  ConfigAssets::Instance().SetDevelopment(true);
  source->Set("Assets/Resource/Configs/LocalizationData/Configs/AchievementDB/Achievement_13.asset",
              R"({"$type": "AchievementConfig", "uniqueId": 13, "needNum": 4, "awardNum": 9, "level": "GoldCup"})");
  List* list = OpenTab();
  ASSERT_NE(list, nullptr);
  list->OneClickGet();
  // Number 11 is paid at once; number 13 is still waiting for its config.
  EXPECT_EQ(Save().CatFood(), 20);
  // Both counts are taken after the one-click, so the growth checked below comes from the late
  // claim.
  const size_t infos = Of(UIMessageTag::MYINFO_DETAIL).size();
  const int saves = store_.saves;
  source->CompleteAll();
  // The counter of 9 meets the needed 4, so the award of 9 is added: 20 + 9 = 29. Its gold cup
  // joins the one from number 12, which makes 2.
  EXPECT_EQ(Save().CatFood(), 29);
  EXPECT_EQ(Save().AchiCup()[AchievementLevel::GoldCup], 2);
  EXPECT_GT(store_.saves, saves);
  EXPECT_GT(Of(UIMessageTag::MYINFO_DETAIL).size(), infos);
  screen.Frames(3);
  EXPECT_EQ(Of(UIMessageTag::AWARD_TIP).size(), 1u) << "the late claim is not part of the popup";
}

}  // namespace
