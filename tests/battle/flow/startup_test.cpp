// The start-up road with the game's content: dictionary, login form, indexes, entering the game.
#include <filesystem>
#include <ostream>

#include "data/config/config_test_env.h"
#include "data/config/manager_config_flight.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/gfx/graphic.h"
#include "flow_fixture.h"
#include "framework/account/account_components.h"
#include "framework/account/login_manager.h"
#include "framework/ui/manager_windows.h"
#include "support/hall_stand_ins.h"

namespace flow_test {
namespace {

class StartupTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    RegisterAccountComponents();
    qo_test::RegisterHallStandIns();
    LoginManager::SetAutoLogin(true);
    manager_->runStartup = true;
  }
  void TearDown() override {
    FlowTest::TearDown();
    // The login switch is static and would otherwise stay on for the tests that follow.
    LoginManager::SetAutoLogin(false);
    ResetConfigState();
  }
  bool RunUntilEntered(int frames = 600) {
    // Three things end the loop: entry, a failure reason or the frame limit. The result tells only
    // whether the game was entered, so callers read startupError() to learn why it was not.
    for (int i = 0; i < frames && !manager_->entered() && manager_->startupError().empty(); ++i) Frame();
    return manager_->entered();
  }
  static std::string CoverText() {
    engine::GameObject* cover = engine::GameObject::Find("UIRoot/Up/Loading");
    // A missing or hidden cover gives an empty text, so a comparison with a reason fails plainly
    // and no null pointer is followed.
    if (!cover || !cover->activeInHierarchy()) return "";
    return cover->transform()->Find("Message")->gameObject()->GetComponent<engine::Text>()->text();
  }
};

TEST_F(StartupTest, ANewPlayerEntersTheHallWithAFlightAndTheIndexes) {
  ASSERT_TRUE(RunUntilEntered()) << manager_->startupError();
  EXPECT_TRUE(manager_->startupError().empty());
  EXPECT_TRUE(SaveData::Instance().m_PlayerDataHelper.HasPlayerData());
  EXPECT_TRUE(ManagerWindows::Instance().HasEntry(UIFormTag::UIForm_MainHall));
  GameEntity* player = GameEntityHelper::Instance().MySelf();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->hasFlightEntityData());
  EXPECT_EQ(player->flightEntityData().flight->m_totalHP, 1000.0f) << "from the player's flight config";
  // Entry comes before the cover has gone and the model has arrived, so both are checked a second
  // later.
  Frames(60);
  EXPECT_EQ(engine::GameObject::Find("UIRoot/Up/Loading"), nullptr) << "the loading cover is gone";
  EXPECT_NE(Manager_Config_Flight::Instance().flightillustrated, nullptr);
  EXPECT_NE(player->flightEntityData().flight->m_transform, nullptr) << "its model arrived";
  EXPECT_NE(GameEntityHelper::Instance().GetGameData()->startTime, GameData::LocalDateTime::min())
      << "the hall's opening ran the resume bookkeeping";
  EXPECT_EQ(engine::Prefs::GetInt("AutoRefreshTime"), 14400) << "a new player's preference keys";
}

TEST_F(StartupTest, ANewPlayerIsLedIntoTheTutorialInsteadOfTheHall) {
  int steps = 0;
  // With this hook set, start-up calls it once and opens no hall. The extra frames below would
  // show a hall that opened late.
  FlowHooks::Get().CheckGuidStep = [&] { ++steps; };
  ASSERT_TRUE(RunUntilEntered());
  EXPECT_EQ(steps, 1);
  Frames(5);
  EXPECT_FALSE(ManagerWindows::Instance().HasEntry(UIFormTag::UIForm_MainHall));
}

TEST_F(StartupTest, AMissingDictionaryIsShownOnTheLoadingCover) {
  qo_test::TempFolder empty;
  // The folder holds one unrelated file, so it can serve as a content root in which the dictionary
  // cannot be found.
  empty.Write("Assets/Nothing.txt", "");
  ASSERT_TRUE(engine::Assets::Get().UseContentRoot(empty.path()));
  engine::LogCapture log;
  std::vector<std::string> heard;
  manager_->onStartupFailed = [&](const std::string& reason) { heard.push_back(reason); };
  EXPECT_FALSE(RunUntilEntered(120));
  EXPECT_EQ(manager_->startupError(), "The language dictionary could not be loaded.");
  // Comparing the whole list also proves that the callback ran exactly once.
  EXPECT_EQ(heard, (std::vector<std::string>{"The language dictionary could not be loaded."}));
  Frames(60);
  EXPECT_EQ(CoverText(), "The language dictionary could not be loaded.") << "the cover stays with the reason";
}

struct MissingRow {
  const char* name;
  const char* removed;  // below content/
  const char* reason;
  bool entered;  // the game still goes on
};

void PrintTo(const MissingRow& r, std::ostream* os) { *os << r.name; }

class MissingContent : public StartupTest, public ::testing::WithParamInterface<MissingRow> {};

TEST_P(MissingContent, IsShownOnTheLoadingCover) {
  qo_test::TempFolder copy;
  // The file is removed from a full copy, so the shared content stays whole for other tests and
  // nothing but the named file is missing.
  std::filesystem::copy(QO_CONTENT_DIR, copy.path(), std::filesystem::copy_options::recursive);
  // remove() returns false when there was nothing to delete, so an outdated path in the table
  // fails here and does not pass as a missing file.
  ASSERT_TRUE(std::filesystem::remove(copy / GetParam().removed));
  ASSERT_TRUE(engine::Assets::Get().UseContentRoot(copy.path()));
  engine::LogCapture log;
  for (int i = 0; i < 600 && manager_->startupError().empty(); ++i) Frame();
  EXPECT_EQ(manager_->startupError(), GetParam().reason);
  // RunUntilEntered would stop at the reason already set, so entry gets a wait of its own. Without
  // the drop table the game is still entered and the cover keeps the reason; without the login
  // form all 600 frames pass and entered() stays false.
  for (int i = 0; i < 600 && !manager_->entered(); ++i) Frame();
  EXPECT_EQ(CoverText(), GetParam().reason);
  EXPECT_EQ(manager_->entered(), GetParam().entered);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MissingContent,
    ::testing::Values(MissingRow{"LoginTemplate", "Assets/Resource/UIForm/Login.prefab",
                                 "The login screen could not be loaded: Assets/Resource/UIForm/Login.prefab", false},
                      MissingRow{"PropDropIndex",
                                 "Assets/Resource/Configs/LocalizationData/Configs/PropDB/PropDropConfig.asset",
                                 "The prop drop table could not be loaded.", true}),
    [](const ::testing::TestParamInfo<MissingRow>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace flow_test
