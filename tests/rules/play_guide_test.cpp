// The tutorial controller driven by the headless engine: a dictionary, a text widget and a
// speech bubble made here, a spy on the tutorial's messages and a held save record.
#include "rules/manager_play_guide.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "battle/flow/player_flight.h"
#include "battle/world/flight_data.h"
#include "battle/world/generated/game_matcher.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/gfx/graphic.h"
#include "framework/core/manager_messages.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "messages/manager_ui_messages.h"
#include "support/battle_test_env.h"

namespace {

// The message handlers are plain functions and cannot hold a fixture, so they reach its vectors
// through these two pointers. They are set only while a PlayGuideTest exists.
std::vector<GuideStep>* g_steps = nullptr;
std::vector<UIMessageTag>* g_tags = nullptr;

// A message without a step is recorded as None and not dropped, so it still shows up when a test
// compares the list.
void OnGuideTalks(WinData* data) {
  const GuideStep* step = data ? data->GetAs<GuideStep>("Step") : nullptr;
  g_steps->push_back(step ? *step : GuideStep::None);
}
// A handler is given only the message data, not the tag, so each tag gets a function of its own.
template <UIMessageTag Tag>
void OnTag(WinData*) {
  g_tags->push_back(Tag);
}

// Gives each test fresh managers, a recorded message bus and the widgets the controller works on.
// Tests add texts with Talk, start a range with Show, pass time with Wait and answer with Tap,
// then read steps, tags and the widgets.
class PlayGuideTest : public qo_test::BattleTest {
 protected:
  PlayGuideTest() {
    // The managers are reset before the handlers are registered, since the registration belongs to
    // the bus instance made afterwards.
    ManagerMessages::ResetInstance();
    ManagerUIMessages::ResetInstance();
    ManagerPlayGuide::ResetInstance();
    ManagerWindows::ResetInstance();
    g_steps = &steps;
    g_tags = &tags;
    auto& bus = ManagerMessages::Instance();
    bus.RegisterMsgHandler(UIMessageTag::GuideTalks, MessageDelegate(&OnGuideTalks));
    bus.RegisterMsgHandler(UIMessageTag::SHOW_SKIP, MessageDelegate(&OnTag<UIMessageTag::SHOW_SKIP>));
    bus.RegisterMsgHandler(UIMessageTag::RESET_HALL, MessageDelegate(&OnTag<UIMessageTag::RESET_HALL>));
    bus.RegisterMsgHandler(UIMessageTag::GAME_START_MASK, MessageDelegate(&OnTag<UIMessageTag::GAME_START_MASK>));
    loc = engine::GameObject::Create("Localization")->AddComponent<LocalizationComponent>();
    bubble = engine::GameObject::Create("Bubble");
    image = engine::GameObject::Create("Image")->AddComponent<engine::Image>();
    // The picture and the skip mark have to be children of the bubble: the controller is given
    // only the bubble's transform, plus the text widget separately.
    image->gameObject()->transform()->SetParent(bubble->transform());
    skip = engine::GameObject::Create("skip");
    skip->transform()->SetParent(bubble->transform());
    text = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
    Save().NickName("Ana");
  }
  ~PlayGuideTest() override {
    // The globals are cleared only after the bus is reset, so no handler can run with a null
    // vector.
    ManagerPlayGuide::ResetInstance();
    ManagerWindows::ResetInstance();
    ManagerUIMessages::ResetInstance();
    ManagerMessages::ResetInstance();
    g_steps = nullptr;
    g_tags = nullptr;
  }

  static ManagerPlayGuide& Guide() { return ManagerPlayGuide::Instance(); }

  // A failed assertion here leaves only this helper; the calling test goes on.
  void Talk(int n, const std::string& line) {
    ASSERT_TRUE(loc->AddRawString("[GuideTalks.talk" + std::to_string(n) + "]", line));
  }
  void Show(int start, int end) { Guide().ShowTalks1(text, start, end, bubble->transform()); }
  // A tap on the bubble, as the talk window forwards it.
  void Tap() {
    // One tap does one thing at most. Completing the line comes before moving on, and with both
    // flags false the tap is ignored.
    if (Guide().SkipNow())
      Guide().EndNowTalks(text);
    else if (Guide().SkipToNext())
      Guide().SkipToNexts(text);
  }
  // Scaled seconds.
  void Wait(float seconds) { eng().StepSeconds(seconds); }
  // The hall's four pointer marks, handed to the controller.
  std::array<engine::GameObject*, 4> Marks() {
    std::array<engine::GameObject*, 4> marks{};
    const char* names[] = {"start", "shop", "others", "tree"};
    for (size_t i = 0; i < marks.size(); ++i) marks[i] = engine::GameObject::Create(names[i]);
    // The order start, shop, others, tree is also the order in which tests unpack the returned
    // array.
    Guide().SetGuideInfo(marks[0], marks[1], marks[2], marks[3]);
    return marks;
  }
  // Looks at everything recorded since tags was last cleared, so a test that checks one phase
  // clears it first.
  bool Sent(UIMessageTag tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

  std::vector<GuideStep> steps;
  std::vector<UIMessageTag> tags;
  LocalizationComponent* loc = nullptr;
  engine::GameObject* bubble = nullptr;
  engine::Image* image = nullptr;
  engine::GameObject* skip = nullptr;
  engine::Text* text = nullptr;
};

TEST(PlayGuideTyping, StepsThroughCharactersAndWholeSegments) {
  struct Case {
    const char* name;
    int talk;
    std::string line;
    std::vector<std::string> steps;
  };
  // Text between two $ signs appears in a single step and the signs never show: "a$bcd$e" gives
  // "a", "abcd", "abcde". An empty segment still takes a step, so "$$x" starts with an empty text.
  const std::vector<Case> cases = {
      {"plain", 1, "Go!", {"G", "Go", "Go!"}},
      {"Chinese characters one a step", 1, "你好吗", {"你", "你好", "你好吗"}},
      {"segment in one step", 3, "a$bcd$e", {"a", "abcd", "abcde"}},
      {"unclosed segment takes the rest", 3, "a$bcd", {"a", "abcd"}},
      {"talk 6 formats its segment with the name", 6, "$Hi {0}$!", {"Hi Ana", "Hi Ana!"}},
      {"other talks leave {0} alone", 5, "$Hi {0}$", {"Hi {0}"}},
      {"empty segment", 2, "$$x", {"", "x"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ManagerPlayGuide::TypingSteps(c.talk, c.line, "Ana"), c.steps) << c.name;
    // A tapped line must end up the same as one typed to its end.
    EXPECT_EQ(ManagerPlayGuide::CompleteLine(c.talk, c.line, "Ana"), c.steps.back()) << c.name;
  }
}

TEST(PlayGuideTyping, TheNameIsAnArgumentNeverAFormat) {
  // Placeholders inside the name stay as typed, since the name is put in once and not formatted
  // again.
  EXPECT_EQ(ManagerPlayGuide::CompleteLine(6, "$Hi {0}$", "{0}{1}"), "Hi {0}{1}");
  EXPECT_EQ(ManagerPlayGuide::CompleteLine(6, "$Hi {0}$", "<b>x</b>").find("<b>"), std::string::npos);
}

TEST_F(PlayGuideTest, TypesOneCharacterEveryTenthOfASecond) {
  Talk(1, "你好，指挥官");
  Show(1, 1);
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_FALSE(skip->activeSelf());
  // The first character is due at 0.1 seconds. The waits add up to 0.05, 0.15, 0.35 and 0.7, clear
  // of the exact tenths, so frame rounding cannot change the result.
  Wait(0.05f);
  EXPECT_EQ(text->text(), "");
  Wait(0.1f);
  // One whole character, which is three bytes in UTF-8; counting bytes would cut it apart.
  EXPECT_EQ(text->text(), "你");
  Wait(0.2f);
  EXPECT_EQ(text->text(), "你好，");
  Wait(0.35f);
  EXPECT_EQ(text->text(), "你好，指挥官");
  // The fifth character had switched this on; a finished line leaves nothing to complete, so it is
  // off again.
  EXPECT_FALSE(Guide().SkipNow());
  EXPECT_TRUE(Guide().SkipToNext());
  EXPECT_TRUE(skip->activeSelf());
}

TEST_F(PlayGuideTest, ATapCompletesTheLineFromTheFifthCharacterOn) {
  // Talk 6, because it is the one that puts the name into its segment; the completed line has to
  // do so as well.
  Talk(6, "abcdefg$ {0}$ end");
  Show(6, 6);
  Wait(0.45f);  // four characters
  EXPECT_EQ(text->text(), "abcd");
  Tap();
  // With four characters out neither flag is set, so the tap changes nothing.
  EXPECT_EQ(text->text(), "abcd");
  Wait(0.1f);  // the fifth
  EXPECT_TRUE(Guide().SkipNow());
  Tap();
  EXPECT_EQ(text->text(), "abcdefg Ana end");
  EXPECT_FALSE(Guide().SkipNow());
  EXPECT_TRUE(Guide().SkipToNext());
  EXPECT_TRUE(skip->activeSelf());
  Wait(1.0f);  // typing stopped with the tap
  EXPECT_EQ(text->text(), "abcdefg Ana end");
}

TEST_F(PlayGuideTest, SkipToNextsTypesTheNextTalkAndTheRangeEnds) {
  Talk(4, "one");
  Talk(5, "two");
  Show(4, 5);
  // "one" is finished before a fifth character could allow completing it, so the tap below goes
  // straight to the next talk.
  Wait(0.35f);
  EXPECT_EQ(text->text(), "one");
  Tap();
  EXPECT_EQ(Guide().Current(), 5);
  // Both the flag and the skip mark are taken back when the next talk starts, or another tap would
  // jump over it unread.
  EXPECT_FALSE(Guide().SkipToNext());
  EXPECT_FALSE(skip->activeSelf());
  Wait(0.35f);
  EXPECT_EQ(text->text(), "two");
  // The range reports its step only when its last talk is tapped away, not between talks.
  EXPECT_TRUE(steps.empty());
  Tap();
  EXPECT_FALSE(bubble->activeSelf());
  EXPECT_EQ(steps, std::vector<GuideStep>{GuideStep::CheckName});
}

TEST_F(PlayGuideTest, TalkTwoTypedOutHandsControlToThePlayer) {
  Talk(2, "drag");
  Show(2, 2);
  Wait(0.25f);
  EXPECT_FALSE(Guide().FirstLoadControl);
  // 0.55 seconds in all: the four characters are out and control is handed over without a tap.
  Wait(0.3f);
  EXPECT_TRUE(Guide().FirstLoadControl);
}

TEST_F(PlayGuideTest, TalkTwoTappedHandsControlToThePlayer) {
  Talk(2, "drag to steer");
  Show(2, 2);
  // Five characters of thirteen: enough for a tap to complete the line, too few for it to have
  // finished by itself.
  Wait(0.55f);
  EXPECT_FALSE(Guide().FirstLoadControl);
  Tap();
  EXPECT_TRUE(Guide().FirstLoadControl);
  // Talk 2 in a longer range does not.
  Guide().FirstLoadControl = false;
  Talk(3, "x");
  Show(2, 3);
  Wait(0.55f);
  Tap();
  EXPECT_FALSE(Guide().FirstLoadControl);
}

TEST_F(PlayGuideTest, EachRangeEndsWithTheActionOfItsTarget) {
  struct Case {
    int target;
    std::vector<GuideStep> steps;
    bool resetHall;
  };
  // Cases with no step and no reset only close the bubble. Targets 6, 7 and 8 are left out because
  // a tap there leads on to the next talk, which the hall tour test covers.
  const std::vector<Case> cases = {
      {1, {GuideStep::SkipImg}, false},      {2, {}, false},
      {3, {GuideStep::FirstLoadLeave}, false}, {5, {GuideStep::CheckName}, false},
      {9, {GuideStep::BoyTalk}, false},      {10, {}, true},
      {13, {}, false},                       {16, {}, false},
      {17, {}, false},
  };
  for (int n = 1; n <= 17; ++n) Talk(n, "ab");
  auto [start, shop, others, tree] = Marks();
  for (const Case& c : cases) {
    steps.clear();
    tags.clear();
    // The marks start in the state opposite to the one expected: the first three shown, so that
    // target 9 has to hide them, and the tree hidden, so that target 10 has to show it.
    for (auto* mark : {start, shop, others, tree}) mark->SetActive(true);
    tree->SetActive(false);
    Save().HasUnLockSkillTree(false);
    // The store counts saves over all cases, so each case compares with its own starting value.
    // Only target 10, which unlocks the skill tree, has to save.
    const int savesBefore = store_.saves;
    Show(c.target, c.target);
    Wait(0.25f);
    Tap();
    EXPECT_FALSE(bubble->activeSelf()) << c.target;
    EXPECT_EQ(steps, c.steps) << c.target;
    EXPECT_EQ(Sent(UIMessageTag::RESET_HALL), c.resetHall) << c.target;
    EXPECT_EQ(Save().HasUnLockSkillTree(), c.resetHall) << c.target;
    EXPECT_EQ(tree->activeSelf(), c.resetHall) << c.target;
    EXPECT_EQ(store_.saves > savesBefore, c.resetHall) << c.target;
    if (c.target == 9)
      for (auto* mark : {start, shop, others}) EXPECT_FALSE(mark->activeSelf()) << c.target;
  }
}

TEST_F(PlayGuideTest, TheHallTourMarksEachButtonInTurn) {
  for (int n = 6; n <= 9; ++n) Talk(n, "ab");
  auto [start, shop, others, tree] = Marks();
  // The range names talk 6 alone. Each tap then starts the next talk as a range of its own, which
  // is why Target() moves along with Current().
  Show(6, 6);
  struct Expect {
    int talk;
    bool start, shop, others;
  };
  for (const Expect& e : std::vector<Expect>{{7, true, false, false}, {8, false, true, false}, {9, false, false, true}}) {
    Wait(0.25f);
    Tap();
    EXPECT_EQ(Guide().Current(), e.talk);
    EXPECT_EQ(Guide().Target(), e.talk);
    EXPECT_TRUE(bubble->activeSelf()) << e.talk;
    EXPECT_EQ(start->activeSelf(), e.start) << e.talk;
    EXPECT_EQ(shop->activeSelf(), e.shop) << e.talk;
    EXPECT_EQ(others->activeSelf(), e.others) << e.talk;
  }
  // Tapping talk 9 away ends the tour: the last mark goes out as well and BoyTalk is sent.
  Wait(0.25f);
  Tap();
  EXPECT_EQ(steps, std::vector<GuideStep>{GuideStep::BoyTalk});
  for (auto* mark : {start, shop, others}) EXPECT_FALSE(mark->activeSelf());
}

TEST_F(PlayGuideTest, TalksSevenToNineHideThePictureAndEightShowsTheSkipButtons) {
  for (int n : {7, 8, 9, 10}) Talk(n, "ab");
  Show(7, 7);
  EXPECT_FALSE(image->enabled());
  EXPECT_FALSE(Sent(UIMessageTag::SHOW_SKIP));
  Wait(0.25f);
  Tap();  // talk 8
  EXPECT_FALSE(image->enabled());
  EXPECT_TRUE(Sent(UIMessageTag::SHOW_SKIP));
  // Cleared so that the message from talk 8 is not taken for one from talk 9.
  tags.clear();
  Wait(0.25f);
  Tap();  // talk 9
  EXPECT_FALSE(image->enabled());
  EXPECT_FALSE(Sent(UIMessageTag::SHOW_SKIP));
  // Starts a new range while talk 9 is still being typed; the picture has to come back.
  Show(10, 10);
  EXPECT_TRUE(image->enabled());
}

TEST_F(PlayGuideTest, ATalkWithoutTextEndsItsRangeAtOnce) {
  // No text was added for talk 1. The checks follow without any Wait, so the range ends inside the
  // call itself.
  Show(1, 1);
  EXPECT_FALSE(bubble->activeSelf());
  EXPECT_EQ(steps, std::vector<GuideStep>{GuideStep::SkipImg});
  // A key with an empty text is no text either.
  steps.clear();
  Talk(3, "");
  Show(3, 3);
  EXPECT_EQ(steps, std::vector<GuideStep>{GuideStep::FirstLoadLeave});
}

TEST_F(PlayGuideTest, TextsAreReadWhenATalkStarts) {
  // The controller exists before the dictionary holds its texts.
  Guide();
  Talk(5, "late");
  Show(5, 5);
  Wait(0.45f);
  EXPECT_EQ(text->text(), "late");
}

TEST_F(PlayGuideTest, TheEndOfTheFirstRunSettlesClearsAndWaitsForTheProps) {
  Talk(3, "ab");
  int clears = 0;
  Guide().battle.clear = [&] { ++clears; };
  Data().state = GameStateType::GameStart;
  // Slow motion left over from the battle, which the end of the run must set back to 1.
  engine::Time::SetTimeScale(0.2f);
  // A prop still in the world holds the talk back until it is gone.
  GameEntity* prop = Game().CreateEntity();
  prop->AddIsProp(PropType{});
  Guide().ShowTalks2(text, 3, 3, bubble->transform());
  EXPECT_FALSE(bubble->activeSelf());
  // These changes happen within the call, before any time passes; the move to GameSwitch follows
  // about a second later.
  EXPECT_EQ(Data().state, GameStateType::GameSettle);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(Sent(UIMessageTag::GAME_START_MASK));
  EXPECT_EQ(clears, 1);
  Wait(1.05f);
  EXPECT_EQ(Data().state, GameStateType::GameSwitch);
  // More waiting alone does not open the bubble; it takes the removal of the prop.
  Wait(2.0f);
  EXPECT_FALSE(bubble->activeSelf());
  prop->Destroy();
  Wait(0.05f);
  EXPECT_TRUE(bubble->activeSelf());
  Wait(0.3f);
  EXPECT_EQ(text->text(), "ab");
  Tap();
  EXPECT_EQ(steps, std::vector<GuideStep>{GuideStep::FirstLoadLeave});
}

TEST_F(PlayGuideTest, APropNeverCollectedIsRemovedAfterTenSeconds) {
  Talk(3, "ab");
  GameEntity* prop = Game().CreateEntity();
  prop->AddIsProp(PropType{});
  engine::LogCapture log;
  Guide().ShowTalks2(text, 3, 3, bubble->transform());
  // The limit starts after the first second, so this stops half a second short of it. The next
  // wait crosses it.
  Wait(1.0f + ManagerPlayGuide::kPropWaitLimit - 0.5f);
  EXPECT_FALSE(bubble->activeSelf());
  Wait(1.0f);
  EXPECT_TRUE(bubble->activeSelf());
  // The prop is taken out of the world, not just ignored, and a warning is logged.
  EXPECT_EQ(Game().GetGroup(GameMatcher::IsProp()).count(), 0);
  bool logged = false;
  for (const auto& r : log.records()) logged |= r.level == engine::LogLevel::Warning;
  EXPECT_TRUE(logged);
}

TEST_F(PlayGuideTest, TheShipFliesOffInTenStepsThenTheRunSettles) {
  GameEntity* player = PlayerFlight::MakePlayerFlight();
  ASSERT_NE(player, nullptr);
  FlightData* flight = player->flightEntityData().flight;
  std::vector<int> ts;
  engine::Vector3 goal;
  int settles = 0;
  // Replaces the actual movement with a record of its arguments, so the ship itself does not move
  // in this test.
  Guide().battle.changeModel = [&](engine::Vector3 g, int t, FlightData* f) {
    EXPECT_EQ(f, flight);
    goal = g;
    ts.push_back(t);
  };
  Guide().battle.settle = [&] { ++settles; };
  Guide().ShowTalks_FirstLoadEnd();
  Wait(0.3f);
  // The ten calls are spread over time; by 0.7 seconds all of them have come, with the step number
  // counting down to 1.
  EXPECT_LT(ts.size(), 10u);
  Wait(0.4f);
  EXPECT_EQ(ts, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_FLOAT_EQ(goal.y, Data().upBound + 3);
  // Settling waits until some time after the last step, so the ship is out of view first.
  EXPECT_EQ(settles, 0);
  Wait(1.0f);
  EXPECT_EQ(settles, 1);
}

TEST_F(PlayGuideTest, TheDefaultFlyOffReachesTheGoal) {
  GameEntity* player = PlayerFlight::MakePlayerFlight();
  // Only settling is replaced. changeModel keeps its default, so this covers the real movement to
  // x = 0, 3 above the upper bound.
  Guide().battle.settle = [] {};
  Guide().ShowTalks_FirstLoadEnd();
  Wait(1.0f);
  EXPECT_NEAR(player->flightEntityData().flight->m_position.y, Data().upBound + 3, 1e-4);
  EXPECT_NEAR(player->flightEntityData().flight->m_position.x, 0, 1e-4);
}

TEST_F(PlayGuideTest, WithoutAPlayerFlightTheRunSettlesAllTheSame) {
  int settles = 0;
  Guide().battle.settle = [&] { ++settles; };
  engine::LogCapture log;
  Guide().ShowTalks_FirstLoadEnd();
  Wait(1.2f);
  // Without a ship to move, the run must still end, exactly once, and leave a log entry.
  EXPECT_EQ(settles, 1);
  EXPECT_FALSE(log.records().empty());
}

TEST_F(PlayGuideTest, FirstLoadIsDoneOnceTheFirstRunIsOver) {
  Save().FirstGuideEnd(true);
  EXPECT_FALSE(Guide().FirstLoad());
}

TEST_F(PlayGuideTest, EndGuideRecordsTheEndAndPlaysTheClosingTalks) {
  const int before = store_.saves;
  Guide().EndGuide();
  EXPECT_TRUE(Save().GuideEnd());
  // The end is saved at once, not merely set in memory.
  EXPECT_GT(store_.saves, before);
  EXPECT_EQ(steps, std::vector<GuideStep>{GuideStep::EndGuide});
}

TEST_F(PlayGuideTest, SkipGuideStopsTheTalkAndHidesEveryMark) {
  Talk(1, "abcdef");
  const auto [start, shop, others, tree] = Marks();
  const std::vector<engine::GameObject*> marks{start, shop, others, tree};
  Show(1, 1);
  Wait(0.25f);
  Guide().SkipGuide();
  // Whatever is shown at the moment of the skip is the reference; what matters is that nothing is
  // typed after it.
  const std::string shown = text->text();
  Wait(1.0f);
  EXPECT_EQ(text->text(), shown);
  for (auto* mark : marks) EXPECT_FALSE(mark->activeSelf());
}

TEST_F(PlayGuideTest, OnlyOnePlayGuideRoutineRunsAtATime) {
  Talk(1, "abcdefgh");
  Talk(2, "abcdefgh");
  // Other routines may already be running, so the checks count from here.
  const size_t before = eng().runningRoutineCount();
  Show(1, 2);
  // The second call replaces the first range. Two routines typing into the same widget would mix
  // their texts.
  Show(1, 2);
  Wait(0.25f);
  EXPECT_EQ(eng().runningRoutineCount(), before + 1);
  Guide().ShowTalks2(text, 1, 2, bubble->transform());
  Guide().ShowTalks_FirstLoadEnd();
  // The other two entry points share the same slot and replace whatever was running.
  EXPECT_EQ(eng().runningRoutineCount(), before + 1);
  Show(1, 2);
  Wait(0.55f);
  // The first tap completes talk 1, which has five of its eight characters; the second starts talk
  // 2, again as the only routine.
  Tap();
  Tap();
  EXPECT_EQ(Guide().Current(), 2);
  EXPECT_EQ(eng().runningRoutineCount(), before + 1);
}

}  // namespace
