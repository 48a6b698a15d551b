// The development build's cheat set: its buttons on the debug console, what each does to the
// save record and the player's flight, and that only the development start makes it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/console_debugger_helper.h"
#include "battle/flow/game_manager.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_config_flight.h"
#include "data/config/config_test_env.h"
#include "data/save/player_data_store.h"
#include "data/save/save_data.h"
#include "data/save/save_json.h"
#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gfx/gfx_components.h"
#include "engine/gfx/widgets.h"
#include "framework/account/account_components.h"
#include "framework/account/login_manager.h"
#include "framework/core/manager_messages.h"
#include "framework/debug/debug_component.h"
#include "support/screen_driver.h"
#include "support/temp_folder.h"

namespace {

// The console's own two buttons, then the cheats, in order.
const std::vector<std::string> kLabels = {
    "清除日志",
    "显示UI提示",
    "加游戏内金币\n100000",
    "加技能点\n10",
    "无敌",
    "无限复活",
    "解锁所有系统\n无尽钥匙+100",
    "游戏外货币+1000\n经验书+99",
    "周目数+1",
    "周目数-1",
    "切换下一件武器(适用于男角色)",
    "角色升级+1",
    "装备图鉴所有已解锁装备获取次数+10",
    "解锁所有未解锁怪物 / 怪物击杀次数 + 100",
    "旦点数+10000",
};

// Counts the writes of the save record; there are no files.
class CountingStore : public PlayerDataStore {
 public:
  // Keeps a copy of the record as it was at the last write, so a test can tell a saved change from
  // one made in memory only.
  bool Save(const std::string&, const PlayerData& record) override {
    ++saves;
    saved = record;
    return true;
  }
  // Null for each name, in line with Exists: this store never supplies a record, so tests put
  // theirs in place with Hold.
  std::unique_ptr<PlayerData> Load(const std::string&, const Upgrade&) override { return nullptr; }
  bool Exists(const std::string&) override { return false; }
  std::vector<std::string> MoveAside(const std::string& name) override { return {name + ".damaged-1"}; }
  void Remove(const std::string&) override {}

  int saves = 0;
  std::optional<PlayerData> saved;
};

// A static list, because the handlers are plain functions and have no fixture to write to. It
// outlives a test, so CheatTest::SetUp empties it.
std::vector<UIMessageTag>& Sent() {
  static std::vector<UIMessageTag> sent;
  return sent;
}
// A handler gets the WinData but not the tag it was called for. One instantiation per tag builds
// the tag into the function, and Sent() then shows which messages came and in what order.
template <UIMessageTag Tag>
void Record(WinData*) {
  Sent().push_back(Tag);
}
// SetUp and TearDown both walk this table, so what is unregistered is the same tag and function
// that was registered. A message whose tag is not listed here leaves no trace in Sent().
const std::vector<std::pair<UIMessageTag, void (*)(WinData*)>> kSpies = {
    {UIMessageTag::SKILLPOINT_UPDATE, &Record<UIMessageTag::SKILLPOINT_UPDATE>},
    {UIMessageTag::RESET_HALL, &Record<UIMessageTag::RESET_HALL>},
    {UIMessageTag::MYINFO_DETAIL, &Record<UIMessageTag::MYINFO_DETAIL>},
};

PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }

// Settings buttons of a console, in order, with their labels.
std::vector<engine::Button*> SettingsButtons(Console* console) {
  // The order matters to callers: Labels compares it with kLabels, and one test presses a button
  // by its index.
  return console->SettingScrollRect->content()->gameObject()->GetComponentsInChildren<engine::Button>(true);
}

// Gives each test an engine and a data folder of its own. The callback list, the cheat set and the
// contexts are process-wide, so they are reset around each test. Whether the development tools run
// is left to the test, which calls StartDevelopmentTools or doesn't.
class DevelopmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the engine is made and the game entered, so the save files of a test land in its
    // temporary folder.
    engine::Application::SetPersistentDataPath(folder_.path().string());
    eng.emplace();
    engine::RegisterGfxComponents();
    ScreenDriver(*eng).SetScreenSize(1080, 1920);
    // The cheat set adds its buttons through this static list. An entry left by an earlier test
    // would put cheats on a console that should have none, and a cheat set still alive would not
    // register again.
    Console::initCall().clear();
    ConsoleDebuggerHelper::ResetInstance();
  }
  void TearDown() override {
    Console::initCall().clear();
    ConsoleDebuggerHelper::ResetInstance();
    // Contexts and entity helper are dropped while the engine still stands; the engine goes after
    // them.
    Contexts::sharedInstance().Reset();
    GameEntityHelper::ResetInstance();
    eng.reset();
    engine::Application::SetPersistentDataPath("");
    // The start-up's config records, so that the next start loads them anew.
    ResetConfigState();
  }
  // The console of an overlay request, once it is made.
  Console* ConsoleOf(const engine::AssetHandle& h) {
    // The overlay is made asynchronously, so frames have to run before there is an instance. After
    // ten frames without one the result is null, which callers assert on.
    for (int i = 0; i < 10 && !h.IsDone(); ++i) eng->StepFrames(1);
    if (!h.instance()) return nullptr;
    auto* overlay = h.instance()->GetComponent<DebugComponent>();
    if (overlay) {
      eng->StepFrames(1);
      overlay->SetFolded(false);  // the console starts folded
    }
    Console* console = overlay ? overlay->Console.get() : nullptr;
    // The size check keeps index 1 in range; switching that toggle on brings up the page with the
    // buttons.
    if (console && console->navigation().size() == 2) console->navigation()[1]->SetIsOn(true);  // settings page
    return console;
  }
  std::vector<std::string> Labels(Console* console) {
    std::vector<std::string> labels;
    for (engine::Button* b : SettingsButtons(console)) labels.push_back(ScreenDriver(*eng).TextOf(b));
    return labels;
  }
  // Runs the game's start-up until the hall is open.
  bool EnterGame() {
    RegisterAccountComponents();
    LoginManager::SetAutoLogin(true);
    auto* root = engine::GameObject::Create("GameManager");
    GameManager* startup = root->AddComponent<GameManager>();
    // Capturing starts before the first frame. If the hall is not reached within 600 frames, the
    // captured messages become test failures, so a stalled start-up shows its cause and not just a
    // false result.
    engine::LogCapture log;
    for (int i = 0; i < 600 && !startup->entered(); ++i) eng->StepFrames(1);
    if (!startup->entered())
      for (const auto& r : log.records()) ADD_FAILURE() << r.message;
    return startup->entered();
  }

  qo_test::TempFolder folder_;
  std::optional<engine::Engine> eng;
};

TEST_F(DevelopmentTest, WithoutTheSwitchTheGameMakesNeitherTheOverlayNorTheCheats) {
  ASSERT_TRUE(EnterGame());
  EXPECT_FALSE(DebugComponent::HasInstance());
  // SetUp emptied this list, so an entry could only have come from the start-up itself.
  EXPECT_TRUE(Console::initCall().empty()) << "no cheat set registered its buttons";
}

TEST_F(DevelopmentTest, TheDevelopmentStartShowsTheCheatButtonsInOrderAndTheyReachTheLoadedRecord) {
  // The console is made before the game is entered, so no record is loaded when the buttons
  // appear. A cheat must therefore look the record up when pressed; one that kept the record from
  // its creation would miss the loaded one.
  Console* console = ConsoleOf(StartDevelopmentTools());
  ASSERT_NE(console, nullptr);
  ASSERT_TRUE(EnterGame());
  EXPECT_TRUE(DebugComponent::HasInstance());
  EXPECT_EQ(Labels(console), kLabels);

  const int level = Save().Level();
  // The console's own buttons take 0 and 1, so index 11 is the tenth cheat.
  SettingsButtons(console)[11]->Press();  // "角色升级+1"
  EXPECT_EQ(Save().Level(), level + 1);
  // Reading the record back makes the next check look at what was stored, not at the value still
  // in memory.
  ASSERT_TRUE(Save().LoadData(Save().CurrentUserId()));
  EXPECT_EQ(Save().Level(), level + 1) << "saved";
}

// The registry drops load requests for a flight it holds: entering a second time in one process
// must not wait for a load that never comes.
TEST_F(DevelopmentTest, EnteringAgainInOneProcessOpensTheHallAgain) {
  ASSERT_TRUE(EnterGame());
  auto* startup = engine::GameObject::Find("GameManager")->GetComponent<GameManager>();
  ASSERT_NE(startup, nullptr);
  int entered = 0;
  // Set after the first entry, so it counts the second alone. entered() would not do as the loop's
  // condition: it is already true from the first time.
  startup->onEntered = [&] { ++entered; };
  startup->EnterGame(startup->enteredUserId());
  for (int i = 0; i < 60 && entered == 0; ++i) eng->StepFrames(1);
  EXPECT_EQ(entered, 1);
}

// Entering with an id other than the login's keeps the record under the id entered with: the
// record of id 0 moves there, and neither file is lost.
TEST_F(DevelopmentTest, EnteringWithAnotherIdSavesUnderThatId) {
  ASSERT_TRUE(EnterGame());
  auto* startup = engine::GameObject::Find("GameManager")->GetComponent<GameManager>();
  ASSERT_NE(startup, nullptr);
  // An offset from the id in use, so the two differ whatever the login handed out.
  const std::int32_t other = startup->enteredUserId() + 7;
  startup->EnterGame(other);
  for (int i = 0; i < 60; ++i) eng->StepFrames(1);
  EXPECT_EQ(startup->enteredUserId(), other);
  EXPECT_EQ(Save().CurrentUserId(), other);
  EXPECT_TRUE(Save().LoadData(other)) << "the record stands under the id entered with";
}

TEST_F(DevelopmentTest, ACheatSetMadeAfterTheConsoleAddsNoButtonsToIt) {
  // Made straight from the template, not through StartDevelopmentTools, so that no cheat set
  // exists yet when this console collects its buttons.
  const engine::AssetHandle first = engine::Assets::Get().Instantiate(DebugComponent::kTemplateKey, nullptr);
  Console* early = ConsoleOf(first);
  ASSERT_NE(early, nullptr);
  // Creating the instance is the whole step: it registers the cheats for consoles made from now
  // on.
  ConsoleDebuggerHelper::Instance();
  EXPECT_EQ(Labels(early), (std::vector<std::string>{"清除日志", "显示UI提示"}));
  // Destroyed at once, so the first overlay is gone before the second is requested.
  engine::GameObject::DestroyImmediate(first.instance());
  Console* later = ConsoleOf(engine::Assets::Get().Instantiate(DebugComponent::kTemplateKey, nullptr));
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(Labels(later), kLabels) << "a console made afterwards gets them";
}

// The cheats pressed on the console of a development start, over a held record.
class CheatTest : public DevelopmentTest {
 protected:
  // No game start-up runs here. The counting store goes in before the record, so saves during the
  // test reach it and no file. The messages are cleared before the console is made, and the label
  // check makes sure Press can find its buttons.
  void SetUp() override {
    DevelopmentTest::SetUp();
    Save().SetStore(&store);
    Save().Hold(std::make_unique<PlayerData>(StartRecord()));
    for (const auto& [tag, fn] : kSpies) ManagerMessages::Instance().RegisterMsgHandler(tag, MessageDelegate(fn));
    Sent().clear();
    console = ConsoleOf(StartDevelopmentTools());
    ASSERT_NE(console, nullptr);
    ASSERT_EQ(Labels(console), kLabels);
  }
  void TearDown() override {
    for (const auto& [tag, fn] : kSpies) ManagerMessages::Instance().UnregisterMsgHandler(tag, MessageDelegate(fn));
    // The flight index set by a test is one of its local variables, and the store is a member of
    // this fixture. Both pointers are taken back here so that the singletons don't keep them past
    // the test. The record is let go before its store.
    Manager_Config_Flight::Instance().SetFlightillustrated(nullptr);
    Save().Hold(nullptr);
    Save().SetStore(nullptr);
    engine::Clock::Reset();
    DevelopmentTest::TearDown();
  }
  // A player past the unlocks that passing games triggers, so those stay as they are.
  static PlayerData StartRecord() {
    // The entries are chosen so that each kind of change shows: a weapon gathered once and one at
    // 0, one place already open, enemy 101 met and killed, enemy 102 met but without a kill entry.
    // With five passed games, one can be taken off as well as added.
    PlayerData r;
    r.gamePassed = 5;
    r.hasUnLockDriverRoom = true;
    r.hasUnlockNolimitMode = true;
    r.gatherWeapons = {{3, 1}, {7, 0}};
    r.unLockPlaces = {2};
    r.hasMeetEnemies = {{101, 4}, {102, 1}};
    r.killRecord = {{101, 7}};
    return r;
  }
  void Press(const std::string& label) {
    for (engine::Button* b : SettingsButtons(console))
      if (ScreenDriver(*eng).TextOf(b) == label) return b->Press();
    // A label that isn't found fails the test but doesn't stop it, so the checks after the press
    // still run.
    ADD_FAILURE() << "no button " << label;
  }
  // A player flight with run gold, a flight record and revives.
  GameEntity* MakePlayer() {
    GameEntity* player = Contexts::sharedInstance().game.CreateEntity();
    player->isIsMyself(true);
    player->AddGatherGold(5);
    // The entity gets a pointer to the fixture's flight, so a test reads the effect of a cheat
    // directly from that member. The contexts are reset in TearDown, before the member is
    // destroyed.
    player->AddFlightEntityData(&flight);
    player->AddResurgence(2, 3);
    return player;
  }

  CountingStore store;
  FlightData flight;
  Console* console = nullptr;
};

TEST_F(CheatTest, SaveRecordCheats) {
  // The clock is pinned to an afternoon, while `today` is built from the day alone. The unlock
  // cheat must store the date without the time of day, or the records differ.
  engine::Clock::SetNow(*engine::DateTime::Make(2026, 3, 14, 15, 30, 10));
  const SaveDate today = save_date::FromLocal(*engine::DateTime::Make(2026, 3, 14));
  Flightillustrated index;
  // 101 and 102 are already met in the start record; 103 is the one the enemy cheat has to add.
  index.allInIllFlights = {101, 102, 103};
  Manager_Config_Flight::Instance().SetFlightillustrated(&index);

  // `change` describes the expected result on a fresh start record. Whole records are compared, so
  // a cheat that touches a further field fails too. `saved` tells whether the press itself writes
  // the record; where it is false, the change stays in memory.
  struct Case {
    const char* label;
    std::function<void(PlayerData&)> change;
    std::vector<UIMessageTag> sent;
    bool saved;
  };
  const Case cases[] = {
      {"加技能点\n10", [](PlayerData& r) { r.skillPoint += 10; }, {UIMessageTag::SKILLPOINT_UPDATE}, false},
      {"解锁所有系统\n无尽钥匙+100",
       [&](PlayerData& r) {
         // Two of these flags, the driver room and the no-limit mode, are already set in the start
         // record and just have to stay set.
         r.hasUnLockIllSys = r.hasUnLockCrystalSys = r.hasUnLockDriverRoom = r.hasUnLockSkillTree = true;
         r.hasUnLockWarSupplySys = r.hasUnlockNolimitMode = r.hasUnlockDayMission = true;
         r.openInfinityTime = today;
         r.noLimitModeKeys += 100;
       },
       {UIMessageTag::RESET_HALL},
       true},
      {"游戏外货币+1000\n经验书+99",
       [](PlayerData& r) {
         r.agesGold += 1000;
         r.catFood += 1000;
         r.expWaterNum += 99;
       },
       {UIMessageTag::MYINFO_DETAIL},
       false},
      {"周目数+1", [](PlayerData& r) { r.gamePassed += 1; }, {UIMessageTag::RESET_HALL}, true},
      {"周目数-1", [](PlayerData& r) { r.gamePassed -= 1; }, {UIMessageTag::RESET_HALL}, true},
      {"切换下一件武器(适用于男角色)", [](PlayerData&) {}, {}, false},
      {"角色升级+1", [](PlayerData& r) { r.level += 1; }, {}, true},
      {"装备图鉴所有已解锁装备获取次数+10", [](PlayerData& r) { r.gatherWeapons = {{3, 11}, {7, 10}}; }, {}, true},
      {"解锁所有未解锁怪物 / 怪物击杀次数 + 100",
       [](PlayerData& r) {
         // The order counts: place 2 was open and stays first, and the missing places are added
         // behind it in rising order.
         r.unLockPlaces = {2, 1, 3, 4, 5, 6};
         // Ten is added to each enemy: 4 becomes 14, 1 becomes 11, and 103 enters with 10.
         r.hasMeetEnemies = {{101, 14}, {102, 11}, {103, 10}};
         // A hundred kills go to the enemies met before the press: 101 goes from 7 to 107, and
         // 102, which had no entry, starts at 100. The newly added 103 gets no kill entry.
         r.killRecord = {{101, 107}, {102, 100}};
       },
       {},
       false},
      {"旦点数+10000", [](PlayerData& r) { r.eggPoint += 10000; }, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts from a fresh record and empty logs, so the changes don't add up and the
    // cases don't depend on their order.
    Save().Hold(std::make_unique<PlayerData>(StartRecord()));
    store.saves = 0;
    store.saved.reset();
    Sent().clear();
    PlayerData expected = StartRecord();
    c.change(expected);

    Press(c.label);
    ASSERT_NE(Save().record(), nullptr);
    EXPECT_TRUE(*Save().record() == expected) << PlayerDataJson(*Save().record()).dump();
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(store.saves > 0, c.saved);
    // The saved copy is that of the last write, so a cheat that saves first and changes the record
    // afterwards fails here.
    if (c.saved) EXPECT_TRUE(store.saved && *store.saved == expected) << "the changed record is written";
  }
}

// At 0 the press is refused as a whole: no message goes out and nothing is written, and the
// warning is its one trace.
TEST_F(CheatTest, PassedGamesNeverGoBelowZero) {
  PlayerData start = StartRecord();
  start.gamePassed = 0;
  Save().Hold(std::make_unique<PlayerData>(start));
  engine::LogCapture log;
  Press("周目数-1");
  EXPECT_EQ(Save().GamePassed(), 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(store.saves, 0);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Warning, "no passed game"));
}

TEST_F(CheatTest, WithoutARecordTheSaveCheatsOnlyLog) {
  Save().Hold(nullptr);
  for (const char* label : {"加技能点\n10", "解锁所有系统\n无尽钥匙+100", "游戏外货币+1000\n经验书+99", "周目数+1",
                            "周目数-1", "角色升级+1", "装备图鉴所有已解锁装备获取次数+10",
                            "解锁所有未解锁怪物 / 怪物击杀次数 + 100", "旦点数+10000"}) {
    SCOPED_TRACE(label);
    engine::LogCapture log;
    Press(label);
    EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Warning, "no save record is loaded"));
    // A missing record is an expected case for a cheat, so a warning is the highest level allowed.
    for (const auto& r : log.records()) EXPECT_LT(r.level, engine::LogLevel::Error) << r.message;
  }
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(store.saves, 0);
  // The cheats must not make a record of their own to work on.
  EXPECT_FALSE(Save().HasPlayerData());
}

TEST_F(CheatTest, FlightCheatsChangeThePlayersFlight) {
  GameEntity* player = MakePlayer();
  // A copy, since the held record is the very object a cheat would change.
  const PlayerData before = *Save().record();

  Press("加游戏内金币\n100000");
  EXPECT_EQ(player->gatherGold().gather, 100005);

  Press("无敌");
  EXPECT_FLOAT_EQ(flight.m_noCheckReal, 10000.0f);
  EXPECT_FLOAT_EQ(flight.m_noCheck, 0.0f);
  // The field was already 0 after the first press. With 3 in it, the check below proves that
  // switching off writes the 0.
  flight.m_noCheck = 3.0f;
  Press("无敌");
  EXPECT_FLOAT_EQ(flight.m_noCheckReal, 0.0f) << "pressed again: a grace of 0 s";
  EXPECT_FLOAT_EQ(flight.m_noCheck, 0.0f);
  EXPECT_FALSE(ConsoleDebuggerHelper::Instance().nocheck);

  Press("无限复活");
  EXPECT_EQ(player->resurgence().count, 999);
  EXPECT_TRUE(ConsoleDebuggerHelper::Instance().infinityRevive);
  // 4 is neither the 999 of the cheat nor a number given to AddResurgence, so a second press that
  // wrote either of them back would show.
  player->resurgence().count = 4;
  Press("无限复活");
  EXPECT_EQ(player->resurgence().count, 4) << "switched off, the revives stay";
  EXPECT_FALSE(ConsoleDebuggerHelper::Instance().infinityRevive);

  EXPECT_TRUE(*Save().record() == before) << "the save record is not touched";
  EXPECT_EQ(store.saves, 0);
}

TEST_F(CheatTest, FlightCheatsWithoutAPlayerFlightOnlyLog) {
  for (const char* label : {"加游戏内金币\n100000", "无敌", "无限复活"}) {
    SCOPED_TRACE(label);
    engine::LogCapture log;
    Press(label);
    EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Warning, "there is no player flight"));
  }
  // A press without effect must leave the switches off; otherwise the next press, with a player
  // present, would switch the cheat off instead of on.
  EXPECT_FALSE(ConsoleDebuggerHelper::Instance().nocheck);
  EXPECT_FALSE(ConsoleDebuggerHelper::Instance().infinityRevive);
}

}  // namespace
