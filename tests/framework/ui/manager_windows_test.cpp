/*
 * Drives the window manager behind `wm()` by asking for forms by tag and show mode, stepping
 * engine frames until their templates are loaded, and checking what is visible, stacked, current
 * and still held. A form shown with Normal becomes the current one, while StackHideLast pushes
 * onto a separate stack, so many tests watch both. Releasing takes two calls: `ReleaseUIWindow`
 * destroys the form and leaves its tag marked, and `Release` then forgets the tag so that it can
 * load again. `FormLog()` records the enable, disable and reset events of the forms, and is
 * cleared before the step whose events matter.
 */
#include "ui_test_env.h"

#include "engine/core/log.h"
#include "framework/assets/assets_manager.h"

namespace {

using Tag = UIFormTag;
using Mode = UIFormShowMode;

// ---- Loading -------------------------------------------------------------------------------

TEST_F(UiTest, FirstShowLoadsTheTemplateThenDisplays) {
  int called = 0;
  // The call only starts the load. Until frames are stepped the tag reads as loading, there is no
  // form to fetch and the callback has not run.
  wm().ShowUIWindow(Tag::UIForm_Setting, Mode::Normal, bottom_, [&] { ++called; });
  EXPECT_TRUE(wm().IsLoading(Tag::UIForm_Setting));
  EXPECT_EQ(wm().GetForm(Tag::UIForm_Setting), nullptr);
  EXPECT_EQ(called, 0);
  // Stops after the frame that runs the callback. Five frames are the limit, so a load that does
  // not finish fails the assertion below instead of hanging the test.
  for (int i = 0; i < 5 && !called; ++i) eng_->StepFrames(1);
  ASSERT_EQ(called, 1);
  TestForm* f = Form(Tag::UIForm_Setting);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->gameObject()->name(), "SetCenter") << "tag 5 loads SetCenter";
  EXPECT_EQ(f->transform()->parent(), bottom_);
  EXPECT_EQ(f->GetUIFormTag(), Tag::UIForm_Setting);
  EXPECT_TRUE(f->IsShowing());
  EXPECT_EQ(f->inits, 1);
  EXPECT_EQ(f->resets, 1);
  EXPECT_EQ(wm().CurrentWindow(), f);
  EXPECT_TRUE(AssetsManager::Instance().CheckLoaded("Assets/Resource/UIForm/SetCenter.prefab"));
}

// The sampled rows include tags whose file name differs from the tag name, such as DriveRoom with
// DriverRoom.prefab and WeaponDetail with Details.prefab. A path built from the tag's own name
// would miss these.
TEST_F(UiTest, TemplatePathsFollowTheTable) {
  const std::pair<Tag, const char*> rows[] = {
      {Tag::UIForm_MainHall, "Assets/Resource/UIForm/MainHall.prefab"},
      {Tag::UIForm_WeaponDetail, "Assets/Resource/UIForm/Details.prefab"},
      {Tag::UIForm_GameSettle2, "Assets/Resource/UIForm/Game_Settle2.prefab"},
      {Tag::UIForm_DriveRoom, "Assets/Resource/UIForm/DriverRoom.prefab"},
      {Tag::UIForm_WarSupply, "Assets/Resource/UIForm/BeforeWarSupply.prefab"},
      {Tag::UIForm_Rank, "Assets/Resource/UIForm/RankList.prefab"},
      {Tag::UIForm_Compensate, "Assets/Resource/UIForm/Compensate.prefab"},
  };
  // The rows above are a sample; this count is what notices a row added to or dropped from the
  // rest of the table.
  EXPECT_EQ(UIFormConst::_dicUIFormTagToPath().size(), 31u);
  for (const auto& [tag, path] : rows) {
    // The lookup returns a pointer that is null for a tag without a path, so it is asserted before
    // the next line reads through it.
    ASSERT_NE(UIFormConst::TryGetPath(tag), nullptr);
    EXPECT_EQ(*UIFormConst::TryGetPath(tag), path);
  }
  EXPECT_EQ(UIFormConst::TryGetPath(static_cast<Tag>(31)), nullptr);
  EXPECT_EQ(ToString(Tag::UIForm_illustrated), "UIForm_illustrated");
}

// A tag without a path leaves no entry behind, so it cannot stay marked as loading. The three
// frames give a wrongly started load time to show itself.
TEST_F(UiTest, TagWithoutPathIsIgnored) {
  bool called = false;
  wm().ShowUIWindow(static_cast<Tag>(99), Mode::Normal, bottom_, [&] { called = true; });
  eng_->StepFrames(3);
  EXPECT_FALSE(called);
  EXPECT_FALSE(wm().HasEntry(static_cast<Tag>(99)));
}

// Both requests are applied to the one form, in order and each with its own mode. The first puts
// Rank on the stack; the second, being Normal, empties the stack again and makes Rank the current
// form. Only the parent of the second request is ignored, since the instance is placed by the
// first.
TEST_F(UiTest, RequestsDuringTheLoadJoinIt) {
  std::vector<std::string> calls;
  wm().ShowUIWindow(Tag::UIForm_Rank, Mode::StackHideLast, bottom_, [&] { calls.push_back("first"); });
  wm().ShowUIWindow(Tag::UIForm_Rank, Mode::Normal, up_, [&] { calls.push_back("second"); });
  EXPECT_TRUE(calls.empty());
  eng_->StepFrames(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"})) << "every callback runs, in request order";
  TestForm* f = Form(Tag::UIForm_Rank);
  ASSERT_NE(f, nullptr);
  // Adding the children of both parents catches a second instance wherever it was placed.
  EXPECT_EQ(bottom_->childCount() + up_->childCount(), 1) << "one instance";
  EXPECT_EQ(f->transform()->parent(), bottom_) << "with the first request's parent";
  EXPECT_EQ(f->inits, 1);
  EXPECT_EQ(f->resets, 2) << "each request shows it";
  EXPECT_TRUE(StackTags().empty()) << "the second request's Normal mode empties the stack";
  EXPECT_EQ(wm().CurrentWindow(), f);
  EXPECT_TRUE(f->IsShowing());
}

// Releasing a form that is still loading does not cancel the load: the request made before the
// mark still gets its callback, even though `Release` runs before the load completes. The request
// made after the mark is dropped instead of being queued.
TEST_F(UiTest, LoadingFormMarkedForReleaseTakesNoJoiningRequest) {
  std::vector<std::string> calls;
  wm().ShowUIWindow(Tag::UIForm_Rank, Mode::Tip, bottom_, [&] { calls.push_back("first"); });
  wm().ReleaseUIWindow(Tag::UIForm_Rank);
  wm().ShowUIWindow(Tag::UIForm_Rank, Mode::Tip, bottom_, [&] { calls.push_back("marked"); });
  wm().Release();
  eng_->StepFrames(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "a marked form counts as missing";
}

// Loads of different tags overlap without waiting for each other. The two modes do not disturb one
// another either, so both forms end up visible.
TEST_F(UiTest, OtherFormsCanBeRequestedDuringALoad) {
  int done = 0;
  wm().ShowUIWindow(Tag::UIForm_MainHall, Mode::Normal, bottom_, [&] { ++done; });
  wm().ShowUIWindow(Tag::UIForm_MyInfoDetail, Mode::AlwaysShow, bottom_, [&] { ++done; });
  eng_->StepFrames(5);
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(Showing(Tag::UIForm_MainHall));
  EXPECT_TRUE(Showing(Tag::UIForm_MyInfoDetail));
}

TEST_F(UiTest, FailedTemplateIsLoggedAndRetried) {
  const std::string path = *UIFormConst::TryGetPath(Tag::UIForm_Win);
  // Takes the template off the disk so that the load itself fails, although the tag still has its
  // path in the table. `Rescan` follows each change of the content files here, before the next
  // request looks for them.
  std::filesystem::remove(root_ / "content" / path);
  Rescan();
  engine::LogCapture log;
  // The shortfall is read from the log as a whole and not from this test's capture. It is reset
  // here so that an earlier one is not mistaken for this one, and again after the check so that
  // this expected one does not linger.
  engine::Log::ResetShortfalls();
  bool called = false;
  wm().ShowUIWindow(Tag::UIForm_Win, Mode::Tip, up_, [&] { called = true; });
  wm().ShowUIWindow(Tag::UIForm_Win, Mode::Tip, up_, [&] { called = true; });  // joins the load
  eng_->StepFrames(5);
  EXPECT_FALSE(called) << "no form: neither request runs its callback";
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "UIForm UIForm_Win: template 'Assets/Resource/UIForm/Win.prefab' failed to load"));
  EXPECT_NE(engine::Log::FirstShortfall().find("Win.prefab"), std::string::npos) << "a screen the player does not see";
  engine::Log::ResetShortfalls();
  EXPECT_FALSE(wm().HasEntry(Tag::UIForm_Win)) << "not stuck as loading";

  // The retry depends on the failed load having left no entry: a tag still counted as loading
  // would take this request as a joiner of a load that is already over.
  Write(path, R"({"name": "Win", "components": [{"$type": "TestForm"}]})");
  Rescan();
  EXPECT_NE(Show(Tag::UIForm_Win, Mode::Tip, up_), nullptr);
}

// These templates load, but their instances are refused. Rank has no form component at its root;
// Win has one, but its `m_CloseButton` needs a child named 'Close' and the template offers only
// 'Title'. As the objects have been created by then, the manager has to destroy them as well as
// drop the entries.
TEST_F(UiTest, TemplateWithoutAFormOrWithUnboundFieldsIsNotShown) {
  Write(*UIFormConst::TryGetPath(Tag::UIForm_Rank), R"({"name": "RankList", "components": [{"$type": "RectTransform"}]})");
  Write(*UIFormConst::TryGetPath(Tag::UIForm_Win),
        R"({"name": "Win", "components": [{"$type": "UIFormPlaceholder"}], "children": [{"name": "Title", "components": [{"$type": "Text"}]}]})");
  Rescan();
  engine::LogCapture log;
  int called = 0;
  wm().ShowUIWindow(Tag::UIForm_Rank, Mode::Normal, bottom_, [&] { ++called; });
  wm().ShowUIWindow(Tag::UIForm_Win, Mode::Normal, bottom_, [&] { ++called; });
  eng_->StepFrames(5);
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "has no form component at its root"));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error,
                             "UIForm 'Win': no child 'Close' for UIFormPlaceholder.m_CloseButton (Button)"));
  EXPECT_FALSE(wm().HasEntry(Tag::UIForm_Rank));
  EXPECT_FALSE(wm().HasEntry(Tag::UIForm_Win));
  EXPECT_EQ(bottom_->childCount(), 0) << "the instances are destroyed";
}

// A request's failure call runs once, in place of its callback, for every way a form cannot be
// shown; a shown form never runs it.
TEST_F(UiTest, AFormThatCannotBeShownRunsTheFailureCallsOfItsRequests) {
  const std::string win = *UIFormConst::TryGetPath(Tag::UIForm_Win);
  const std::string rank = *UIFormConst::TryGetPath(Tag::UIForm_Rank);
  // Win has no file, the root of Rank has no form, and the form of DayAward lacks its 'Close'
  // child. The requests below add one that joins a failing load, one for a tag with no path, and
  // Setting as the form that succeeds.
  std::filesystem::remove(root_ / "content" / win);
  Write(rank, R"({"name": "RankList", "components": [{"$type": "RectTransform"}]})");
  Write(*UIFormConst::TryGetPath(Tag::UIForm_DayAward),
        R"({"name": "DayAward", "components": [{"$type": "UIFormPlaceholder"}], "children": [{"name": "Title", "components": [{"$type": "Text"}]}]})");
  Rescan();
  engine::LogCapture log;
  std::vector<std::string> calls;
  // `name` is captured by value because the callbacks run during later frames, after this lambda
  // has returned. `calls` lives until the end of the test and can be captured by reference.
  auto request = [&](Tag tag, const std::string& name) {
    wm().ShowUIWindow(tag, Mode::Tip, up_, [&calls, name] { calls.push_back(name + " shown"); },
                      [&calls, name] { calls.push_back(name + " failed"); });
  };
  request(Tag::UIForm_Win, "missing");
  request(Tag::UIForm_Win, "joined");
  request(Tag::UIForm_Rank, "no form");
  request(Tag::UIForm_DayAward, "unbound");
  request(static_cast<Tag>(99), "no path");
  request(Tag::UIForm_Setting, "good");
  eng_->StepFrames(5);
  // The order between different forms is not what is tested. Sorting keeps duplicates, so a
  // failure call that ran twice would still break the comparison.
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{"good shown", "joined failed", "missing failed", "no form failed",
                                             "no path failed", "unbound failed"}));
  // The failures above were provoked on purpose; their shortfalls are cleared so that they do not
  // remain recorded.
  engine::Log::ResetShortfalls();

  calls.clear();
  // Setting is already loaded while Win has to load from its new file, so 'good again' comes first
  // and this list needs no sorting. An old failure call kept with either tag would show up as an
  // extra element.
  request(Tag::UIForm_Setting, "good again");
  Write(win, R"({"name": "Win", "components": [{"$type": "TestForm"}]})");
  Rescan();
  request(Tag::UIForm_Win, "mended");
  eng_->StepFrames(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"good again shown", "mended shown"})) << "no earlier failure runs again";
}

// ---- Show modes ----------------------------------------------------------------------------

TEST_F(UiTest, NormalHidesTheCurrentFormAndEmptiesTheStack) {
  // Sets up both places a form can be held: the hall is current, and Warehouse and SkillState are
  // stacked. Pushing SkillState hides Warehouse beneath it but not the hall. The Normal show of
  // GameSettle then hides the hall and whatever is on the stack.
  TestForm* hall = Show(Tag::UIForm_MainHall, Mode::Normal);
  TestForm* a = Show(Tag::UIForm_Warehouse, Mode::StackHideLast);
  TestForm* b = Show(Tag::UIForm_SkillState, Mode::StackHideLast);
  EXPECT_TRUE(hall->IsShowing()) << "stacking leaves the current form alone";
  EXPECT_FALSE(a->IsShowing());
  TestForm* settle = Show(Tag::UIForm_GameSettle, Mode::Normal);
  EXPECT_FALSE(hall->IsShowing());
  EXPECT_FALSE(a->IsShowing());
  EXPECT_FALSE(b->IsShowing());
  EXPECT_TRUE(StackTags().empty());
  EXPECT_EQ(wm().CurrentWindow(), settle);
}

TEST_F(UiTest, ShowingTheCurrentNormalFormAgainKeepsItAndResetsIt) {
  TestForm* hall = Show(Tag::UIForm_MainHall, Mode::Normal);
  TestForm* stacked = Show(Tag::UIForm_Warehouse, Mode::StackHideLast);
  // Cleared after the setup, so the log holds only the second showing. Warehouse is disabled as
  // the stack empties and the hall is reset; an entry for the hall being disabled or enabled would
  // mean that it had flickered.
  FormLog().clear();
  Show(Tag::UIForm_MainHall, Mode::Normal);
  EXPECT_TRUE(hall->IsShowing());
  EXPECT_EQ(hall->inits, 1);
  EXPECT_EQ(hall->resets, 2);
  EXPECT_FALSE(stacked->IsShowing());
  EXPECT_TRUE(StackTags().empty());
  EXPECT_EQ(FormLog(), (std::vector<std::string>{"Warehouse:disable", "MainHall:reset"})) << "never hidden in between";
}

// Only the top of the stack is visible, and it is also the last sibling under its parent. Closing
// the top removes it and brings the form beneath forward again: [Warehouse, SkillState] becomes
// [Warehouse], which is shown, moved last and reset.
TEST_F(UiTest, StackHideLastHidesTheTopAndCloseShowsItAgain) {
  TestForm* a = Show(Tag::UIForm_Warehouse, Mode::StackHideLast);
  TestForm* b = Show(Tag::UIForm_SkillState, Mode::StackHideLast);
  EXPECT_FALSE(a->IsShowing());
  EXPECT_TRUE(b->IsShowing());
  EXPECT_EQ(b->transform()->GetSiblingIndex(), bottom_->childCount() - 1);
  EXPECT_EQ(StackTags(), (std::vector<Tag>{Tag::UIForm_Warehouse, Tag::UIForm_SkillState}));

  wm().CloseUIWindow(Tag::UIForm_SkillState);
  EXPECT_FALSE(b->IsShowing());
  EXPECT_TRUE(a->IsShowing());
  // One reset comes from the first showing and one from being uncovered, so the reset code of a
  // form must cope with running again without a new init.
  EXPECT_EQ(a->resets, 2) << "the new top is reset";
  EXPECT_EQ(a->transform()->GetSiblingIndex(), bottom_->childCount() - 1);
  EXPECT_EQ(StackTags(), (std::vector<Tag>{Tag::UIForm_Warehouse}));

  // Nothing lies beneath the last entry, so this close hides the form and shows no other.
  wm().CloseUIWindow(Tag::UIForm_Warehouse);
  EXPECT_FALSE(a->IsShowing());
  EXPECT_TRUE(StackTags().empty());
}

// The stack holds one entry per showing, not per form, and does not remove duplicates. It goes
// from [Warehouse] to [Warehouse, Warehouse], back to one entry after the first close and to none
// after the second. The resets follow as 1, 2 and 3, the last of them when the first close
// uncovers the same form.
TEST_F(UiTest, StackingTheTopFormAgainNeedsTwoCloses) {
  TestForm* a = Show(Tag::UIForm_Warehouse, Mode::StackHideLast);
  FormLog().clear();
  Show(Tag::UIForm_Warehouse, Mode::StackHideLast);
  EXPECT_EQ(StackTags(), (std::vector<Tag>{Tag::UIForm_Warehouse, Tag::UIForm_Warehouse}));
  EXPECT_TRUE(a->IsShowing());
  EXPECT_EQ(FormLog(), (std::vector<std::string>{"Warehouse:disable", "Warehouse:enable", "Warehouse:reset"}))
      << "hidden, then shown again";
  EXPECT_EQ(a->resets, 2);

  wm().CloseUIWindow(Tag::UIForm_Warehouse);
  EXPECT_TRUE(a->IsShowing()) << "the new top is the same form, shown again";
  EXPECT_EQ(a->resets, 3);
  wm().CloseUIWindow(Tag::UIForm_Warehouse);
  EXPECT_FALSE(a->IsShowing());
  EXPECT_TRUE(StackTags().empty());
}

// A form shown first, and whether it should still be visible once another one is stacked on it.
struct BeneathCase {
  Tag below;
  bool staysVisible;
};

// Test labels show the case, not its bytes.
[[maybe_unused]] void PrintTo(const BeneathCase& c, std::ostream* os) { *os << "tag " << static_cast<int>(c.below) << (c.staysVisible ? " stays visible" : " hides"); }

// Adds the case parameter to the UiTest fixture, so that the test body can use `Show` along with
// `GetParam`.
class StackBeneath : public UiTest, public ::testing::WithParamInterface<BeneathCase> {};

// Hiding what lies beneath a new top depends on the tag of the form below. MyInfoDetail and
// AchievementTip are exempt; Warehouse and Setting stand for the ordinary rule.
TEST_P(StackBeneath, InfoBarAndAchievementTipStayVisible) {
  TestForm* below = Show(GetParam().below, Mode::StackHideLast);
  Show(Tag::UIForm_PropDetail, Mode::StackHideLast);
  EXPECT_EQ(below->IsShowing(), GetParam().staysVisible);
}

// The last argument names each test after its tag, as in UIForm_Warehouse. GoogleTest accepts only
// letters, digits and underscores here and wants unique names, so listing the same tag twice would
// clash.
INSTANTIATE_TEST_SUITE_P(Cases, StackBeneath,
                         ::testing::Values(BeneathCase{Tag::UIForm_MyInfoDetail, true},
                                           BeneathCase{Tag::UIForm_AchievementTip, true},
                                           BeneathCase{Tag::UIForm_Warehouse, false},
                                           BeneathCase{Tag::UIForm_Setting, false}),
                         [](const auto& info) { return std::string(ToString(info.param.below)); });

// Mode values without a meaning of their own are not rejected. Mode 7 pushes Warehouse, then mode
// -1 pushes SkillState and hides it, leaving two entries as two StackHideLast shows would.
TEST_F(UiTest, UnknownModesCountAsStackHideLast) {
  TestForm* a = Show(Tag::UIForm_Warehouse, static_cast<Mode>(7));
  TestForm* b = Show(Tag::UIForm_SkillState, static_cast<Mode>(-1));
  EXPECT_FALSE(a->IsShowing());
  EXPECT_TRUE(b->IsShowing());
  EXPECT_EQ(StackTags().size(), 2u);
}

// These two modes only show and place the form. The place can depend on the tag as well:
// MyInfoDetail goes to index 0, while OpenSystem, shown with the same mode, goes last. The child
// count is read anew for each check because each form shown adds a child.
TEST_F(UiTest, AlwaysShowAndTipLeaveStackAndCurrentAlone) {
  TestForm* hall = Show(Tag::UIForm_MainHall, Mode::Normal);
  TestForm* stacked = Show(Tag::UIForm_Warehouse, Mode::StackHideLast);
  TestForm* bar = Show(Tag::UIForm_MyInfoDetail, Mode::AlwaysShow);
  EXPECT_EQ(bar->transform()->GetSiblingIndex(), 0) << "the info bar goes beneath";
  TestForm* other = Show(Tag::UIForm_OpenSystem, Mode::AlwaysShow);
  EXPECT_EQ(other->transform()->GetSiblingIndex(), bottom_->childCount() - 1);
  TestForm* tip = Show(Tag::UIForm_AwardTip, Mode::Tip);
  EXPECT_EQ(tip->transform()->GetSiblingIndex(), bottom_->childCount() - 1);
  for (TestForm* f : {hall, stacked, bar, other, tip}) EXPECT_TRUE(f->IsShowing());
  EXPECT_EQ(wm().CurrentWindow(), hall);
  EXPECT_EQ(StackTags(), (std::vector<Tag>{Tag::UIForm_Warehouse}));

  // `CloseUIWindow` acts on the top of the stack or on the current form. A tip and an AlwaysShow
  // form are neither, so both calls change nothing.
  wm().CloseUIWindow(Tag::UIForm_AwardTip);
  wm().CloseUIWindow(Tag::UIForm_MyInfoDetail);
  EXPECT_TRUE(tip->IsShowing()) << "the manager does not close tips";
  EXPECT_TRUE(bar->IsShowing());
}

// Closing does not search the stack: Warehouse lies beneath SkillState, so asking to close it
// neither removes its entry nor uncovers anything. A tag that was not loaded is ignored in the
// same way.
TEST_F(UiTest, ClosingAFormThatIsNeitherCurrentNorOnTopDoesNothing) {
  TestForm* hall = Show(Tag::UIForm_MainHall, Mode::Normal);
  TestForm* a = Show(Tag::UIForm_Warehouse, Mode::StackHideLast);
  TestForm* b = Show(Tag::UIForm_SkillState, Mode::StackHideLast);
  wm().CloseUIWindow(Tag::UIForm_Warehouse);  // beneath the top
  wm().CloseUIWindow(Tag::UIForm_Compensate);  // never loaded
  EXPECT_TRUE(hall->IsShowing());
  EXPECT_FALSE(a->IsShowing());
  EXPECT_TRUE(b->IsShowing());
  EXPECT_EQ(StackTags().size(), 2u);

  // Closing the current form only hides it. The manager keeps it, so the Normal show further down
  // reuses the same instance: one init, two resets.
  wm().CloseUIWindow(Tag::UIForm_MainHall);
  EXPECT_FALSE(hall->IsShowing());
  EXPECT_EQ(wm().CurrentWindow(), hall) << "a closed current form stays current";
  EXPECT_EQ(StackTags().size(), 2u) << "closing the current form leaves the stack";
  Show(Tag::UIForm_MainHall, Mode::Normal);
  EXPECT_EQ(hall->inits, 1);
  EXPECT_EQ(hall->resets, 2);
}

// ---- Releasing -----------------------------------------------------------------------------

TEST_F(UiTest, ReleasingOneFormDropsTheWholeStack) {
  TestForm* hall = Show(Tag::UIForm_MainHall, Mode::Normal);
  TestForm* a = Show(Tag::UIForm_Warehouse, Mode::StackHideLast);
  TestForm* b = Show(Tag::UIForm_SkillState, Mode::StackHideLast);
  TestForm* tip = Show(Tag::UIForm_AwardTip, Mode::Tip);
  // Gives the form a message handler, so that its release can be seen to remove it from the shared
  // message bus. The plus sign turns the lambda, which captures nothing, into a plain function
  // pointer.
  tip->RegisterMessage(UIMessageTag::LOADING_PROGRASS, MessageDelegate(+[](WinData*) {}));
  EXPECT_EQ(ManagerMessages::Instance().handlerCount(UIMessageTag::LOADING_PROGRASS), 1u);
  // Reads as false once the form is destroyed. The raw `tip` pointer gives no such sign and must
  // not be used after the release.
  engine::Ref<TestForm> tipRef(tip);

  // AwardTip was shown as a tip and is not on the stack. Releasing it still hides the stacked
  // forms and empties the stack, so releasing a form is not local to that form.
  wm().ReleaseUIWindow(Tag::UIForm_AwardTip);
  EXPECT_FALSE(a->IsShowing());
  EXPECT_FALSE(b->IsShowing());
  EXPECT_TRUE(StackTags().empty());
  EXPECT_TRUE(hall->IsShowing()) << "the current form is not on the stack";
  EXPECT_FALSE(tipRef) << "the released form is destroyed";
  EXPECT_EQ(ManagerMessages::Instance().handlerCount(UIMessageTag::LOADING_PROGRASS), 0u);
  EXPECT_FALSE(AssetsManager::Instance().CheckLoaded("Assets/Resource/UIForm/AwardTip.prefab"));
  // The tag waits here, marked, until `Release` is called. The form and its asset are already gone
  // by now; what remains is the entry that makes further requests fail.
  EXPECT_EQ(wm().ReleaseCache(), (std::vector<Tag>{Tag::UIForm_AwardTip}));

  bool called = false;
  wm().ShowUIWindow(Tag::UIForm_AwardTip, Mode::Tip, up_, [&] { called = true; });
  eng_->StepFrames(3);
  EXPECT_FALSE(called) << "marked and not yet forgotten: missing";

  // Forgets the marked tag. From here on a request finds no entry and loads the template again.
  wm().Release();
  EXPECT_FALSE(wm().HasEntry(Tag::UIForm_AwardTip));
  TestForm* again = Show(Tag::UIForm_AwardTip, Mode::Tip, up_);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->inits, 1) << "a new instance";
}

TEST_F(UiTest, ReleasingTheCurrentFormClearsIt) {
  Show(Tag::UIForm_MainHall, Mode::Normal);
  wm().ReleaseUIWindow(Tag::UIForm_MainHall);
  wm().Release();
  EXPECT_EQ(wm().CurrentWindow(), nullptr);
  // The entry went with `Release` above, so there is nothing to mark and the release cache stays
  // empty.
  wm().ReleaseUIWindow(Tag::UIForm_MainHall);  // no entry: nothing
  EXPECT_TRUE(wm().ReleaseCache().empty());
  // With no current form left to hide, a Normal show still works and simply sets the new one.
  TestForm* f = Show(Tag::UIForm_Setting, Mode::Normal);
  EXPECT_EQ(wm().CurrentWindow(), f);
}

TEST_F(UiTest, ShowingTheBattleFormReleasesEveryOtherForm) {
  TestForm* hall = Show(Tag::UIForm_MainHall, Mode::Normal);
  TestForm* bar = Show(Tag::UIForm_MyInfoDetail, Mode::AlwaysShow);
  TestForm* stacked = Show(Tag::UIForm_Warehouse, Mode::StackHideLast);
  // These watch the forms being destroyed. The raw pointers above must not be followed once the
  // battle form has been shown.
  engine::Ref<TestForm> refs[] = {hall, bar, stacked};
  std::vector<std::string> order;
  // Looks for the hall's entry from inside the callback. A check after the frames could not tell
  // whether the release came before or after the callback.
  wm().ShowUIWindow(Tag::UIForm_GameScene, Mode::Normal, bottom_, [&] {
    order.push_back(std::string("callback, others left: ") + (wm().HasEntry(Tag::UIForm_MainHall) ? "yes" : "no"));
  });
  for (int i = 0; i < 5 && order.empty(); ++i) eng_->StepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"callback, others left: no"})) << "released before the callback";
  for (auto& r : refs) EXPECT_FALSE(r);
  EXPECT_TRUE(Showing(Tag::UIForm_GameScene));
  // This release is complete in itself: no tag is left marked, so forms can be requested again
  // without a call to `Release`.
  EXPECT_TRUE(wm().ReleaseCache().empty());
  // Walks the whole path table, so that a form left behind is found whichever tag it has.
  for (const auto& [tag, path] : UIFormConst::_dicUIFormTagToPath())
    EXPECT_EQ(wm().HasEntry(tag), tag == Tag::UIForm_GameScene) << ToString(tag);

  // Showing the battle form again releases the other forms once more, but has to leave out the
  // battle form itself.
  TestForm* battle = Form(Tag::UIForm_GameScene);
  Show(Tag::UIForm_GameScene, Mode::Normal);
  EXPECT_EQ(Form(Tag::UIForm_GameScene), battle) << "the battle form stays loaded";

  TestForm* hallAgain = Show(Tag::UIForm_MainHall, Mode::Normal);
  EXPECT_EQ(hallAgain->inits, 1) << "forms come back from their templates";
}

// Dropping the entry does not stop the load behind it. Win loses its entry while loading; the
// request for 'again' makes a new one and joins the load still under way. When that completes,
// both callbacks run on one instance, including the one queued before the drop.
TEST_F(UiTest, BattleFormDropsALoadingFormThatIsShownWhenItsLoadCompletes) {
  Show(Tag::UIForm_GameScene, Mode::Normal);
  std::vector<std::string> calls;
  wm().ShowUIWindow(Tag::UIForm_Win, Mode::Tip, up_, [&] { calls.push_back("win"); });
  ASSERT_TRUE(wm().IsLoading(Tag::UIForm_Win));
  Show(Tag::UIForm_GameScene, Mode::Normal);  // already loaded: releases at once
  EXPECT_FALSE(wm().HasEntry(Tag::UIForm_Win)) << "the loading entry is dropped";

  // Asked again before the first load completes: the request joins that load.
  wm().ShowUIWindow(Tag::UIForm_Win, Mode::Tip, up_, [&] { calls.push_back("again"); });
  eng_->StepFrames(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"win", "again"}));
  EXPECT_TRUE(Showing(Tag::UIForm_Win));
  EXPECT_EQ(up_->childCount(), 1) << "one instance";
}

// The release is called from inside the form's own button handler, so the form must stay usable
// until that handler returns.
TEST_F(UiTest, FormMayReleaseItselfFromItsOwnButton) {
  TestForm* tip = Show(Tag::UIForm_ExtraAward, Mode::Tip, up_);
  engine::Ref<TestForm> ref(tip);
  bool after = false;
  tip->onClose = [&](TestForm* self) {
    ManagerWindows::Instance().ReleaseUIWindow(Tag::UIForm_ExtraAward);
    ManagerWindows::Instance().Release();
    after = self->inits == 1;  // the form is still there until the end of the frame
  };
  ASSERT_NE(tip->m_CloseButton, nullptr);
  tip->m_CloseButton->Press();
  EXPECT_TRUE(after);
  // The reference reads false as soon as the destruction is asked for, while the object itself
  // lasts until the end of the frame. Frames are therefore stepped before the children are
  // counted.
  EXPECT_FALSE(ref);
  eng_->StepFrames(2);
  EXPECT_EQ(up_->childCount(), 0);
  EXPECT_FALSE(wm().HasEntry(Tag::UIForm_ExtraAward));
}

// The manager is not told about this destruction. The next show has to notice that its form is
// gone and load a new one instead of handing back the dead pointer.
TEST_F(UiTest, FormDestroyedBehindTheManagerIsBuiltAgain) {
  TestForm* hall = Show(Tag::UIForm_MainHall, Mode::Normal);
  engine::GameObject::Destroy(hall->gameObject());
  eng_->StepFrames(1);
  TestForm* again = Show(Tag::UIForm_MainHall, Mode::Normal);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->inits, 1);
}

TEST_F(UiTest, StateDoesNotOutliveTheEngine) {
  Show(Tag::UIForm_MainHall, Mode::Normal);
  Show(Tag::UIForm_Warehouse, Mode::StackHideLast);
  // The manager is still reached through `wm()` afterwards, so what it knew must go with the old
  // engine. Otherwise its entries, stack and current form would refer to objects that no longer
  // exist.
  eng_.reset();
  eng_.emplace();
  // The new engine has to be given the content root again, and the UI roots are created anew.
  // `bottom_` still refers to the old engine's object, which is why the last show passes
  // `UIRoot::Bottom()` itself.
  ASSERT_TRUE(engine::Assets::Get().UseContentRoot(root_ / "content"));
  EXPECT_FALSE(wm().HasEntry(Tag::UIForm_MainHall));
  EXPECT_TRUE(wm().StackForms().empty());
  EXPECT_EQ(wm().CurrentWindow(), nullptr);
  UIRoot::Create();
  EXPECT_NE(Show(Tag::UIForm_MainHall, Mode::Normal, UIRoot::Bottom()), nullptr);
}

// ---- Spares --------------------------------------------------------------------------------

// A spare is built ahead, one a frame, and nothing of it wakes until its form's next load takes
// it; the form then comes back as new, whatever its earlier instance went through.
TEST_F(UiTest, ASpareWaitsUnwokenAndComesBackAsANewForm) {
  TestForm* hall = Show(Tag::UIForm_MainHall, Mode::Normal);
  // The untouched position is kept for comparison. The hall is then moved and given an extra
  // child, so a form that carried anything over from this instance would be recognised.
  const engine::Vector3 start = hall->transform()->localPosition();
  hall->transform()->SetLocalPosition({7, 7, 7});
  engine::GameObject::Create("Leftover", hall->gameObject());
  Show(Tag::UIForm_GameScene, Mode::Normal);  // releases the hall
  eng_->StepFrames(1);

  FormLog().clear();
  // Three requests for two tags: one spare exists after the first frame and both after the second.
  // The repeated MainHall request adds nothing, hence two children under UIFormSpares and not
  // three.
  wm().PrepareSpare(Tag::UIForm_MainHall);
  wm().PrepareSpare(Tag::UIForm_GameSettle);
  wm().PrepareSpare(Tag::UIForm_MainHall);  // one waits per tag
  eng_->StepFrames(1);
  EXPECT_EQ(wm().HasSpare(Tag::UIForm_MainHall) + wm().HasSpare(Tag::UIForm_GameSettle), 1) << "one a frame";
  eng_->StepFrames(1);
  EXPECT_TRUE(wm().HasSpare(Tag::UIForm_MainHall));
  EXPECT_TRUE(wm().HasSpare(Tag::UIForm_GameSettle));
  EXPECT_EQ(engine::GameObject::Find("UIFormSpares")->transform()->childCount(), 2);
  // The message after the check is evaluated only when the check fails, so `front()` is not called
  // on an empty log.
  EXPECT_TRUE(FormLog().empty()) << "a spare never wakes: " << FormLog().front();
  // A spare is not an entry: the manager still regards the form as not loaded until a request
  // takes the spare.
  EXPECT_FALSE(wm().HasEntry(Tag::UIForm_MainHall));

  engine::GameObject* spare = engine::GameObject::Find("UIFormSpares/MainHall");
  ASSERT_NE(spare, nullptr);
  // Bound the frame after it was built, so that taking it binds nothing.
  ASSERT_NE(spare->GetComponent<UIFormBase>(), nullptr);
  EXPECT_TRUE(spare->GetComponent<UIFormBase>()->bindingOk());
  TestForm* again = Show(Tag::UIForm_MainHall, Mode::Normal);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject(), spare) << "the spare is taken";
  EXPECT_FALSE(wm().HasSpare(Tag::UIForm_MainHall));
  EXPECT_EQ(again->transform()->parent(), bottom_);
  EXPECT_EQ(again->transform()->localPosition(), start);
  EXPECT_EQ(again->transform()->Find("Leftover"), nullptr);
  EXPECT_EQ(again->inits, 1);
  EXPECT_EQ(again->resets, 1);
  EXPECT_TRUE(Showing(Tag::UIForm_MainHall));
  // A copy, because the log is cleared before the third showing. That one has no spare to use, and
  // its events must match these exactly, so a form cannot tell which way it was made.
  const std::vector<std::string> events = FormLog();
  EXPECT_EQ(bottom_->GetChild(bottom_->childCount() - 1), again->transform()) << "placed last";

  // Without a spare the form is instantiated from its template, and it meets the same events.
  Show(Tag::UIForm_GameScene, Mode::Normal);
  FormLog().clear();
  TestForm* third = Show(Tag::UIForm_MainHall, Mode::Normal);
  ASSERT_NE(third, nullptr);
  EXPECT_NE(third->gameObject(), spare);
  EXPECT_EQ(third->inits, 1);
  EXPECT_EQ(FormLog(), events);
}

// The hall leads to a battle: while the battle screen is not alive, showing the hall builds a
// spare of it, which the next start takes fresh; a screen still alive is shown again as it is.
TEST_F(UiTest, TheHallPreparesTheBattleScreenWhenItIsNotAlive) {
  // Nothing here calls `PrepareSpare`; showing the hall is enough. The spare is built in one frame
  // and bound in the next, hence two steps.
  Show(Tag::UIForm_MainHall, Mode::Normal);
  eng_->StepFrames(2);
  ASSERT_TRUE(wm().HasSpare(Tag::UIForm_GameScene));
  engine::GameObject* spare = engine::GameObject::Find("UIFormSpares/GameScene");
  ASSERT_NE(spare, nullptr);
  TestForm* scene = Show(Tag::UIForm_GameScene, Mode::Normal, up_);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->gameObject(), spare);
  EXPECT_EQ(scene->inits, 1);
  // Marks this instance, so that the form shown after the scene change can be told from it.
  engine::GameObject::Create("Leftover", scene->gameObject());

  // Back in the hall the screen is alive (hidden): no second one is built.
  Show(Tag::UIForm_GameSettle, Mode::Normal, up_);
  Show(Tag::UIForm_MainHall, Mode::Normal);
  eng_->StepFrames(2);
  EXPECT_FALSE(wm().HasSpare(Tag::UIForm_GameScene));
  EXPECT_EQ(Show(Tag::UIForm_GameScene, Mode::Normal, up_), scene);

  // Gone with the scene: the hall builds another spare, and the next start takes it as new.
  eng_->LoadEmptyScene();
  // The old roots went with the scene. The fixture's parents have to be replaced before the next
  // `Show`, which would otherwise place forms under destroyed objects.
  UIRoot::Create();
  up_ = UIRoot::Up();
  bottom_ = UIRoot::Bottom();
  Show(Tag::UIForm_MainHall, Mode::Normal);
  eng_->StepFrames(2);
  ASSERT_TRUE(wm().HasSpare(Tag::UIForm_GameScene));
  TestForm* again = Show(Tag::UIForm_GameScene, Mode::Normal, up_);
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(wm().HasSpare(Tag::UIForm_GameScene));
  EXPECT_EQ(again->transform()->Find("Leftover"), nullptr);
  EXPECT_EQ(again->inits, 1);
  EXPECT_EQ(again->transform()->parent(), up_);
}

TEST_F(UiTest, ASpareGoneWithTheSceneIsBuiltAgain) {
  wm().PrepareSpare(Tag::UIForm_Win);
  eng_->StepFrames(2);
  ASSERT_TRUE(wm().HasSpare(Tag::UIForm_Win));
  eng_->LoadEmptyScene();
  UIRoot::Create();
  // The spare was destroyed with the scene and not through the manager, so it must no longer count
  // as waiting. The show that follows falls back to the template.
  EXPECT_FALSE(wm().HasSpare(Tag::UIForm_Win));
  TestForm* win = Show(Tag::UIForm_Win, Mode::Normal, UIRoot::Up());
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->inits, 1);
  // Win is loaded and shown at this point, and a spare is built all the same. `PrepareSpare` does
  // not ask whether the form is alive; in the hall's case a living battle screen gets no spare.
  wm().PrepareSpare(Tag::UIForm_Win);
  eng_->StepFrames(2);
  EXPECT_TRUE(wm().HasSpare(Tag::UIForm_Win));
}

// ---- Form helpers --------------------------------------------------------------------------

TEST_F(UiTest, OneHandlerPerTagAndAllRemovedOnDestroy) {
  TestForm* f = Show(Tag::UIForm_MainHall, Mode::Normal);
  auto& bus = ManagerMessages::Instance();
  int hits = 0;
  // The handlers are plain function pointers and cannot capture `hits`. A static pointer can be
  // used without a capture; it refers to a local, so the handlers must be gone before this test
  // returns, as the destruction below ensures.
  static int* counter;
  counter = &hits;
  EXPECT_TRUE(f->RegisterMessage(UIMessageTag::WEAPON_DETAIL, MessageDelegate(+[](WinData*) { ++*counter; })));
  engine::LogCapture log;
  // Adds 100 so that the outcomes differ: 1 means the first handler was kept alone, 100 that it
  // was replaced, and 101 that both ran.
  EXPECT_FALSE(f->RegisterMessage(UIMessageTag::WEAPON_DETAIL, MessageDelegate(+[](WinData*) { *counter += 100; })));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "already handles message 2"));
  EXPECT_TRUE(f->RegisterMessage(UIMessageTag::EQUIP_WEAPON, MessageDelegate(+[](WinData*) { ++*counter; })));
  bus.SendMessage(UIMessageTag::WEAPON_DETAIL);
  EXPECT_EQ(hits, 1);
  // WEAPON_DETAIL and EQUIP_WEAPON; the refused registration is not counted.
  EXPECT_EQ(f->messageHandlerCount(), 2u);
  engine::GameObject::Destroy(f->gameObject());
  eng_->StepFrames(1);
  EXPECT_EQ(bus.handlerCount(UIMessageTag::WEAPON_DETAIL), 0u);
  EXPECT_EQ(bus.handlerCount(UIMessageTag::EQUIP_WEAPON), 0u);
}

// The opposite of the rule for messages: a second action on the same button replaces the first
// without complaint, so one press yields 2 alone.
TEST_F(UiTest, RegisterButtonKeepsOnlyTheLastAction) {
  TestForm* f = Show(Tag::UIForm_MainHall, Mode::Normal);
  std::vector<int> hits;
  UIFormHelpers::RegisterButton(f->m_CloseButton, [&] { hits.push_back(1); });
  UIFormHelpers::RegisterButton(f->m_CloseButton, [&] { hits.push_back(2); });
  f->m_CloseButton->Press();
  EXPECT_EQ(hits, (std::vector<int>{2}));
  engine::LogCapture log;
  // A missing button is reported in the log and the action is dropped, so a form with an unset
  // button field does not crash here.
  UIFormHelpers::RegisterButton(nullptr, [] {});
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "RegisterButton: no button"));
}

TEST_F(UiTest, OpenAndCloseThroughTheForm) {
  TestForm* hall = Show(Tag::UIForm_MainHall, Mode::Normal);
  bool opened = false;
  // The form passes the request on to the manager, so the parent and callback behave as in a
  // direct call and the form appears only after some frames.
  hall->OpenWindow(Tag::UIForm_Setting, Mode::StackHideLast, up_, [&] { opened = true; });
  eng_->StepFrames(5);
  ASSERT_TRUE(opened);
  TestForm* setting = Form(Tag::UIForm_Setting);
  EXPECT_EQ(setting->transform()->parent(), up_);
  // Takes no tag because the form closes itself. Setting is the top and only entry of the stack,
  // so closing it leaves the stack empty.
  setting->CloseWindow();
  EXPECT_FALSE(setting->IsShowing());
  EXPECT_TRUE(StackTags().empty());
}

}  // namespace
