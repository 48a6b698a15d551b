// The missions window: the board's slots (claimed, ready, in progress, loading), the detail
// panel, the paid refresh and its draw rules (no repeat, no score mission before the endless
// mode, no second target of one enemy, nothing changed when nothing can be drawn), claims of
// gold and cat food missions and the all-done state.
#include "screens/collection/mission_center.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "award_test_env.h"
#include "data/config/flight_config.h"
#include "data/config/manager_config_achievements.h"
#include "data/config/manager_config_flight.h"
#include "data/config/mission_config.h"
#include "screens/collection/award_forms_common.h"

namespace {

constexpr const char* kIcon = "Assets/Resource/Textures/pics/Missions/Mission_3001.png";

// The fixture owns the mission and enemy configs by value and hands their addresses to the config
// singletons, so the window under test reads exactly these numbers. Each test then bends the save
// or the index before it opens the board.
class MissionCenterTest : public qo_test::AwardFormsTest {
 protected:
  MissionCenterTest() {
    // Registers the address of a map element. std::map never moves its elements on insertion, so
    // the pointers stay valid while later missions are added.
    auto mission = [this](std::int32_t id, MissionType type, std::int32_t need, MoneyType kind, std::int32_t award) {
      MissionConfig& m = missions[id];
      m.uniqueID = id;
      m.type = type;
      m.needNum = need;
      m.awardType = kind;
      m.awardNum = award;
      m.desc = "desc" + std::to_string(id);
      m.missionIcon.key = kIcon;
      Manager_Config_Achievements::Instance().Missions[id] = &m;
    };
    mission(1001, MissionType::Kill, 30, MoneyType::Ages, 300);
    mission(1002, MissionType::Kill, 5, MoneyType::Mao, 20);
    mission(2001, MissionType::TotalPoint, 1000, MoneyType::Ages, 100);
    mission(3001, MissionType::PlayGame, 10, MoneyType::Ages, 150);
    mission(4001, MissionType::GetSpecialWeapon, 1, MoneyType::Mao, 30);
    mission(5001, MissionType::GetWeapon, 3, MoneyType::Mao, 25);
    // The placeholder is filled with the target's name: with enemy 101 as target the panel reads
    // "kill Drone".
    missions[1001].desc = "kill {0}";
    Words({"kill {0}", "desc3001", "desc2001", "desc4001", "desc5001", "desc1002", "Drone", "Bat", "Brute"});
    index.allKills = {1001, 1002};
    index.allPoints = {2001};
    // 3002 is listed here but gets no config above, which is what makes its slot a mission that is
    // still loading.
    index.allPlays = {3001, 3002};
    index.allSpecialWP = {4001};
    index.allGainWP = {5001};
    Manager_Config_Achievements::Instance().SetMissionIll(&index);
    auto flight = [this](std::int32_t id, const char* name, bool revert) {
      FlightConfig& f = flightCfgs[id];
      f.uniqueId = id;
      f.realName = name;
      f.sp.key = kIcon;
      f.needRevert = revert;
    };
    flight(101, "Drone", false);
    flight(102, "Bat", true);
    flight(201, "Brute", false);
    flightIndex.allTrashes = {&flightCfgs[101], &flightCfgs[102]};
    // 201 is the one elite, the kind of enemy that kill template 1002 draws from, while 101 and
    // 102 are listed as trashes.
    flightIndex.allElites = {&flightCfgs[201]};
    Manager_Config_Flight::Instance().SetFlightillustrated(&flightIndex);
    // Slot 0 a kill mission in progress, slot 1 ready, slot 2 claimed, slot 3 still loading.
    Save().Mission() = IntIntMap{{100101, 5}, {3001, 12}, {5001, -1}, {3002, 0}};
    // The enemy of a kill mission comes from this map and not from the mission's id. 100101 takes
    // its need of 30 and its award of 300 from config 1001, and its name from enemy 101.
    Save().MissionSupport() = IntIntMap{{100101, 101}};
    Save().HasMeetEnemies() = IntIntMap{{101, 1}, {102, 1}, {201, 1}};
    // Exactly the price of one refresh, so a test can refresh once without touching the gold.
    Save().AgesGold(20);
  }
  // The singletons outlive the fixture, so both index pointers are cleared before the members they
  // point to are destroyed.
  ~MissionCenterTest() override {
    Manager_Config_Achievements::Instance().SetMissionIll(nullptr);
    Manager_Config_Flight::Instance().SetFlightillustrated(nullptr);
  }

  // Uses EXPECT because gtest's ASSERT macros need a function that returns void. Callers therefore
  // repeat the null check with ASSERT_NE before they use the form.
  MissionCenter* OpenBoard() {
    MissionCenter* form = Open<MissionCenter>(UIFormTag::UIForm_MissionCenter, UIFormShowMode::StackHideLast);
    EXPECT_NE(form, nullptr);
    return form;
  }
  engine::Transform* Part(MissionCenter* f, int slot, const char* child) {
    return award_forms::Child(f->Slot(slot), child);
  }
  bool PartShown(MissionCenter* f, int slot, const char* child) { return screen.Active(Part(f, slot, child)->gameObject()); }
  bool Clickable(MissionCenter* f, int slot) { return screen.Interactable(Part(f, slot, "Button")->gameObject()); }
  bool Select(MissionCenter* f, int slot) { return screen.Click(Part(f, slot, "Button")->gameObject()); }
  // Mission ids in the save's own order, which is also the slot order: Board()[1] is the mission
  // in slot 1. The order is not sorted by id, since 3001 can stand after 100101.
  std::vector<std::int32_t> Board() {
    std::vector<std::int32_t> ids;
    for (const auto& e : Save().Mission()) ids.push_back(e.first);
    return ids;
  }

  std::map<std::int32_t, MissionConfig> missions;
  std::map<std::int32_t, FlightConfig> flightCfgs;
  Missionillustrated index;
  Flightillustrated flightIndex;
};

TEST_F(MissionCenterTest, TheBoardShowsClaimedReadyAndLoadingSlotsAndSelectsTheFirstOpenOne) {
  MissionCenter* f = OpenBoard();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(PartShown(f, 0, "Finish"));
  EXPECT_TRUE(Clickable(f, 0));
  // Progress 5 of 30 is neither finished nor claimed, so slot 0 has no mark at all, while slot 1
  // holds 12 of 10.
  EXPECT_FALSE(PartShown(f, 0, "Point"));
  EXPECT_TRUE(PartShown(f, 1, "Point")) << "finished, not claimed";
  EXPECT_TRUE(PartShown(f, 2, "Finish"));
  EXPECT_FALSE(Clickable(f, 2));
  EXPECT_TRUE(Clickable(f, 3)) << "a mission still loading can be selected";
  EXPECT_EQ(f->currMissionID, 100101);
  EXPECT_EQ(f->m_DetailMissionText->text(), "kill Drone");
  EXPECT_EQ(f->m_DetailProgressText->text(), "5 / 30");
  EXPECT_EQ(f->m_DetailTextText->text(), "Reward 300");
  EXPECT_FALSE(screen.Interactable(f->m_DetailSubmitButton));
  EXPECT_TRUE(screen.Active(award_forms::Child(f->m_MissionCenterMission_bButton->transform(), "HasNewTip")->gameObject()));

  ASSERT_TRUE(Select(f, 1));
  EXPECT_EQ(f->m_DetailProgressText->text(), "10 / 10") << "progress above the need shows the need";
  EXPECT_TRUE(screen.Interactable(f->m_DetailSubmitButton));
  EXPECT_TRUE(screen.Active(Part(f, 1, "Choose")->gameObject()));
  EXPECT_FALSE(screen.Active(Part(f, 0, "Choose")->gameObject()));

  ASSERT_TRUE(Select(f, 3));
  EXPECT_EQ(f->currMissionID, 3002);
  EXPECT_EQ(f->m_DetailMissionText->text(), "") << "no config: no details";
  EXPECT_FALSE(screen.Interactable(f->m_DetailSubmitButton));
  // Click returns false for a button that is not interactable, so this also proves that a player
  // cannot claim a loading mission.
  EXPECT_FALSE(screen.Click(f->m_DetailSubmitButton));
}

TEST_F(MissionCenterTest, AKillTargetWithoutItsOwnIconIsDrawnUpsideDownAndAMissingTargetCannotBeClaimed) {
  Save().MissionSupport()[100101] = 102;
  // 40 is above the need of 30, so the target alone decides below whether the mission can be
  // claimed.
  Save().Mission()[100101] = 40;
  MissionCenter* f = OpenBoard();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->m_DetailMissionText->text(), "kill Bat");
  // Enemy 102 is the one configured with needRevert, which turns the picture by half a circle.
  EXPECT_FLOAT_EQ(f->m_DetailImageLocalizedImage->transform()->localEulerAngles().z, -180.0f);
  EXPECT_TRUE(screen.Interactable(f->m_DetailSubmitButton));
  // The target disappears while the window is open. Selecting the slot again makes the panel read
  // the save anew.
  Save().MissionSupport().erase(100101);
  ASSERT_TRUE(Select(f, 0));
  EXPECT_EQ(f->m_DetailMissionText->text(), "");
  EXPECT_FALSE(screen.Interactable(f->m_DetailSubmitButton));
  const std::int32_t gold = Save().AgesGold();
  // Called directly, past the disabled button, to show that Submit itself refuses to pay or to
  // mark the mission as claimed.
  f->Submit();
  EXPECT_EQ(Save().AgesGold(), gold);
  EXPECT_EQ(Save().Mission()[100101], 40);
}

TEST_F(MissionCenterTest, RefreshCostsTwentyGoldAndIsLockedBelowIt) {
  Save().AgesGold(19);
  MissionCenter* f = OpenBoard();
  ASSERT_NE(f, nullptr);
  auto* label = award_forms::ChildComponent<engine::Text>(f->m_DetailRefleshButton->transform(), "Text");
  EXPECT_FALSE(screen.Interactable(f->m_DetailRefleshButton));
  EXPECT_EQ(label->text(), "<color=#FF3333>20</color>");
  // Another direct call: the price is checked inside Reflesh too, and 19 gold stay 19.
  f->Reflesh();
  EXPECT_EQ(Save().AgesGold(), 19);

  Save().AgesGold(20);
  // The gold was changed straight in the save, so the window is redrawn by hand before the label
  // is read.
  f->ResetUI();
  EXPECT_EQ(label->text(), "<color=#FFFD00>20</color>");
  const int saves = store_.saves;
  ASSERT_TRUE(screen.Click(f->m_DetailRefleshButton));
  EXPECT_EQ(Save().AgesGold(), 0);
  EXPECT_EQ(label->text(), "<color=#FF3333>20</color>");
  EXPECT_FALSE(screen.Interactable(f->m_DetailRefleshButton));
  EXPECT_GT(store_.saves, saves);
  EXPECT_EQ(Save().Mission().size(), 4u);
  EXPECT_FALSE(Save().Mission().contains(100101));
  EXPECT_EQ(Board()[1], 3001) << "the other slots keep their place";
  // The drawn mission starts with no progress, in the place of the one it replaced.
  EXPECT_EQ(Save().Mission()[Board()[0]], 0);
  EXPECT_EQ(f->currMissionID, Board()[0]);
  // One message in total: the refused refresh at 19 gold sent none.
  EXPECT_EQ(Of(UIMessageTag::MYINFO_DETAIL).size(), 1u);
}

TEST_F(MissionCenterTest, RefreshDrawsFollowTheBoardsRules) {
  MissionCenter* f = OpenBoard();
  ASSERT_NE(f, nullptr);
  std::set<std::int32_t> drawn;
  // The draw is random, so the rules are checked over many rounds. Each round gets its 20 gold
  // back, because a refresh without gold would leave the board as it was.
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    Save().AgesGold(20);
    const std::vector<std::int32_t> before = Board();
    ASSERT_TRUE(Select(f, 0));
    f->Reflesh();
    const std::vector<std::int32_t> after = Board();
    ASSERT_EQ(after.size(), 4u);
    const std::int32_t fresh = after[0];
    drawn.insert(fresh);
    EXPECT_EQ(std::count(before.begin(), before.end(), fresh), 0) << "never a mission already on the board";
    EXPECT_NE(fresh, 2001) << "no score mission before the endless mode";
    std::set<std::int32_t> targets;
    for (const auto& [id, target] : Save().MissionSupport()) {
      // A replaced kill mission must take its target entry with it, or this map would keep enemies
      // reserved for missions that are gone.
      EXPECT_TRUE(Save().Mission().contains(id));
      EXPECT_TRUE(targets.insert(target).second) << "one enemy is the target of one mission";
    }
    // Ids from 100000 up are kill missions on the board, and these need a target.
    if (fresh >= 100000) EXPECT_TRUE(Save().MissionSupport().contains(fresh));
  }
  // Two missions taking turns would pass each round's checks, so more than two different draws are
  // required.
  EXPECT_GT(drawn.size(), 2u);
}

TEST_F(MissionCenterTest, ARefreshThatCanDrawNothingChangesNothing) {
  // Only the elite template is left and the one met elite is already a target.
  Save().Mission() = IntIntMap{{100101, 5}, {100201, 0}, {5001, -1}, {3001, 0}};
  Save().MissionSupport() = IntIntMap{{100101, 101}, {100201, 201}};
  // Nothing is left to draw: template 1002 needs a free elite, 3001 and the claimed 5001 are on
  // the board already, the special weapon list is empty, and 2001 waits for the endless mode.
  index.allKills = {1002};
  index.allPlays = {3001};
  index.allSpecialWP = {};
  index.allGainWP = {5001};
  MissionCenter* f = OpenBoard();
  ASSERT_NE(f, nullptr);
  const IntIntMap board = Save().Mission();
  const IntIntMap support = Save().MissionSupport();
  const int saves = store_.saves;
  f->Reflesh();
  EXPECT_EQ(Save().AgesGold(), 20);
  EXPECT_EQ(Board(), std::vector<std::int32_t>({100101, 100201, 5001, 3001}));
  EXPECT_EQ(Save().MissionSupport().size(), support.size());
  // The gold is not taken and given back: the store sees no write at all.
  EXPECT_EQ(store_.saves, saves);
  EXPECT_TRUE(screen.Interactable(f->m_DetailRefleshButton));
}

TEST_F(MissionCenterTest, ClaimsPayGoldOrCatFoodReportThePopupAndEndInTheAllDoneState) {
  Save().Mission() = IntIntMap{{3001, 10}, {100201, 6}, {5001, -1}, {4001, -1}};
  Save().MissionSupport() = IntIntMap{{100201, 201}};
  Save().AgesGold(0);
  Save().CatFood(0);
  MissionCenter* f = OpenBoard();
  ASSERT_NE(f, nullptr);
  // Opening selected 3001, the first open mission, and its 10 of 10 can be claimed at once.
  ASSERT_TRUE(screen.Click(f->m_DetailSubmitButton));
  EXPECT_EQ(Save().AgesGold(), 150);
  EXPECT_EQ(Save().Mission()[3001], -1);
  screen.Frames(3);
  ASSERT_EQ(Of(UIMessageTag::AWARD_TIP).size(), 1u);
  EXPECT_EQ(Of(UIMessageTag::AWARD_TIP)[0].num, 150);
  EXPECT_EQ(Of(UIMessageTag::AWARD_TIP)[0].kind, MoneyType::Ages);
  EXPECT_TRUE(Visible(Popup()));
  EXPECT_EQ(f->currMissionID, 100201) << "the next open mission is selected";
  EXPECT_FALSE(screen.Click(f->m_DetailSubmitButton)) << "the popup covers the window";
  screen.ScaledSeconds(0.6f);
  ASSERT_TRUE(screen.Click(Popup()->m_Button));

  ASSERT_TRUE(screen.Click(f->m_DetailSubmitButton));
  // 100201 stands at 6 of 5 and pays the 20 cat food of config 1002.
  EXPECT_EQ(Save().CatFood(), 20);
  // Claiming frees the enemy, so 201 can be a target again.
  EXPECT_FALSE(Save().MissionSupport().contains(100201));
  ASSERT_EQ(Of(UIMessageTag::AWARD_TIP).size(), 2u);
  EXPECT_EQ(Of(UIMessageTag::AWARD_TIP)[1].kind, MoneyType::Mao);
  EXPECT_EQ(Of(UIMessageTag::MAINHALL_MISSION_POINT).size(), 2u);
  f->Submit();  // nothing selected any more
  EXPECT_EQ(Save().CatFood(), 20);
  // -1 means that no mission is selected, which is why the extra Submit above paid nothing.
  EXPECT_EQ(f->currMissionID, -1);
  EXPECT_TRUE(Visible(f->m_MissionAllDownText));
  EXPECT_FALSE(Visible(f->m_DetailRefleshButton));
  EXPECT_FALSE(Visible(f->m_DetailSubmitButton));
  EXPECT_TRUE(Visible(f->m_MissionBGFinishImage));
  EXPECT_EQ(f->m_DetailProgressText->text(), "");
}

TEST_F(MissionCenterTest, ABoardWithoutFourMissionsIsDrawnAgainWhenTheWindowIsBuilt) {
  Save().HasUnlockDayMission(true);
  // One mission instead of four makes the board incomplete, and building the window must bring it
  // back to four.
  Save().Mission() = IntIntMap{{3001, 2}};
  Save().MissionSupport() = IntIntMap{};
  MissionCenter* f = OpenBoard();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Save().Mission().size(), 4u);
}

}  // namespace
