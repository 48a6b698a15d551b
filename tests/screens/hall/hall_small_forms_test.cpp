// The info bar and its statistics, the settings window, the rating prompt and the tooltip.
#include <gtest/gtest.h>

#include "battle/flow/tutorial_gate.h"
#include "battle/skills/manager_skill.h"
#include "battle/skills/manager_skill_effect.h"
#include "data/config/manager_config_skill.h"
#include "data/config/prop_config.h"
#include "data/config/skill_config.h"
#include "engine/core/prefs.h"
#include "framework/audio/manager_setting.h"
#include "hall_screen_fixture.h"
#include "screens/hall/my_info_details.h"
#include "screens/hall/prop_detail.h"
#include "screens/hall/set_center.h"
#include "screens/hall/small_panels.h"

namespace hall_test {
namespace {

// ---- info bar -------------------------------------------------------------------------------

class InfoBarTest : public HallScreenTest {
 protected:
  // Each entry's text is its own key followed by placeholders, so an expected string proves two
  // things at once: which entry was chosen and which values were filled in.
  InfoBarTest() {
    for (const char* key : {"[GamePlayTimes1]", "[GamePassTimes2]"}) loc->AddRawString(key, std::string(key) + "{0}|{1}");
    for (const char* key : {"[GamePlayTimes2]", "[GameLevel]", "[GameCounts]", "[GamePassCounts]", "[GameDeathTimes]",
                            "[GamePassTimes3]", "[GameWave]", "[GameScore]", "[GameScore2]"})
      loc->AddRawString(key, std::string(key) + "{0}");
    // This entry has no placeholder. A best pass time that picks it shows the bare key, with no
    // number behind it.
    loc->AddRawString("[GamePassTimes1]", "[GamePassTimes1]");
  }
};

// Runs one record through rows that sit on the format boundaries. 3599 seconds is still minutes
// and seconds, 59|59, while 3600 switches to hours, 1.00. 5430 / 3600 is 1.508, shown as 1.51 for
// play time but 1.5 for the pass time, which also shows a whole hour as plain 1.
TEST_F(InfoBarTest, TheStatisticsTexts) {
  struct Case {
    float playTime, bestPass;
    std::int64_t bigScore;
    std::string playText, passText, scoreText;
  };
  // The second row checks truncation: 59.9 seconds reads 0|59 rather than a full minute, and
  // 1239999 reads 1.23 in millions, where rounding would give 1.24. The first row's best time of
  // 2147483648 selects the entry without a value.
  const Case cases[] = {
      {0, 2147483648.0f, 0, "[GamePlayTimes1]0|0", "[GamePassTimes1]", "[GameScore]321"},
      {3599, 59.9f, 1239999, "[GamePlayTimes1]59|59", "[GamePassTimes2]0|59", "[GameScore2]1.23"},
      {3600, 3600, 0, "[GamePlayTimes2]1.00", "[GamePassTimes3]1", "[GameScore]321"},
      {5430, 5430, 0, "[GamePlayTimes2]1.51", "[GamePassTimes3]1.5", "[GameScore]321"},
  };
  // This score shows in the rows whose big score is 0. A big score above zero takes its place and
  // uses the second score entry.
  Save().HighestScore(321);
  Save().PlayerStartGameTimes(9);
  // The record holds 3 here while the passed text below expects 2, so that text is not the stored
  // number printed as it is.
  Save().GamePassed(3);
  Save().DeadNum(4);
  Save().NoLimitHighestWave(17);
  for (const Case& c : cases) {
    Save().InGameHours(c.playTime);
    Save().MinPassTime(c.bestPass);
    Save().HighestBigScore(c.bigScore);
    const MyInfoDetails::Statistics s = MyInfoDetails::Compute(2);
    EXPECT_EQ(s.playTime, c.playText) << c.playTime;
    EXPECT_EQ(s.passTime, c.passText) << c.bestPass;
    EXPECT_EQ(s.score, c.scoreText) << c.bigScore;
    EXPECT_EQ(s.level, "[GameLevel]2");
    EXPECT_EQ(s.runs, "[GameCounts]9");
    EXPECT_EQ(s.passed, "[GamePassCounts]2");
    EXPECT_EQ(s.deaths, "[GameDeathTimes]4");
    EXPECT_EQ(s.wave, "[GameWave]17");
  }
}

TEST_F(InfoBarTest, TheBarShowsTheRecordAndHidesDuringTheFirstTutorialRun) {
  // The name carries tags on purpose. The bar must keep them as typed characters, which is why the
  // text's rich text flag is checked along with its content.
  Save().NickName("<b>Ana</b>");
  Save().Level(7);
  Save().AgesGold(1234);
  Save().CatFood(56);
  // The form is created and returned even though it stays hidden, so a non-null pointer here does
  // not mean that the bar is visible.
  auto* bar = Open<MyInfoDetails>(UIFormTag::UIForm_MyInfoDetail, UIFormShowMode::AlwaysShow, true);
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->gameObject()->activeSelf()) << "neither part of the tutorial is over";
  // A run from the command line passes the tutorial for itself: the hall it returns to has its bar.
  TutorialGate::SetPassed(true);
  // The window is shown again after each change to the tutorial state, because changing the gate
  // or the record is not expected to move an open bar by itself.
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_MyInfoDetail, UIFormShowMode::AlwaysShow, UIRoot::Up());
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  // Taking the pass back hides the bar at the next showing. It also makes the following step prove
  // that the saved flag alone is enough.
  TutorialGate::SetPassed(false);
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_MyInfoDetail, UIFormShowMode::AlwaysShow, UIRoot::Up());
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  // The first part of the tutorial suffices for the bar. The second flag, GuideEnd, is set further
  // down, where the settings window's exit button needs it.
  Save().FirstGuideEnd(true);
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_MyInfoDetail, UIFormShowMode::AlwaysShow, UIRoot::Up());
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_EQ(bar->m_LevelLevelText->text(), "7");
  EXPECT_EQ(bar->m_AgesGoldAgesGoldText->text(), "1234");
  EXPECT_EQ(bar->m_CatFoodCatFoodText->text(), "56");
  EXPECT_EQ(bar->m_NickNamenameText->text(), "<b>Ana</b>");
  EXPECT_FALSE(bar->m_NickNamenameText->supportRichText()) << "a name cannot inject tags";
  Save().AgesGold(99);
  // The bar keeps its old figures until it is told to refresh. This message makes it read the
  // record again without being reopened.
  ManagerUIMessages::Instance().SendMessage_InitMyInfo();
  EXPECT_EQ(bar->m_AgesGoldAgesGoldText->text(), "99");

  EXPECT_FALSE(bar->statisticsShown());
  EXPECT_TRUE(screen.Click(bar->m_ImageButtonButton));
  EXPECT_TRUE(bar->statisticsShown());
  EXPECT_EQ(bar->m_DeathNumDeathNumText->text(), "[GameDeathTimes]0");
  // Settings from the statistics page: the page folds and the window opens from the bar.
  EXPECT_TRUE(screen.Click(bar->m_BGSetBTnButton));
  // Settings are looked up a few frames after the click, which gives the window time to open
  // before the form is fetched.
  screen.Frames(3);
  EXPECT_FALSE(bar->statisticsShown());
  auto* settings = Form<SetCenter>(UIFormTag::UIForm_Setting);
  ASSERT_NE(settings, nullptr);
  // This flag tells the window who opened it. With it set, the exit button leads back to the
  // statistics page; without it, the same button deals with a running battle.
  EXPECT_TRUE(settings->isFromMyInfo);
  // Its exit button unfolds the statistics page again (usable once the tutorial is over).
  Save().GuideEnd(true);
  // The exit button's state is settled when the window is shown, so the window must be shown again
  // after GuideEnd changes or the click below would not go through.
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_Setting, UIFormShowMode::Tip, UIRoot::Up());
  EXPECT_TRUE(screen.Click(settings->m_BackBtn_ExitGameButton));
  EXPECT_TRUE(bar->statisticsShown());
  EXPECT_FALSE(settings->gameObject()->activeSelf());
  // Closing goes through a message too, so a sender needs no pointer to the bar.
  ManagerUIMessages::Instance().SendMessage_CloseMyInfo();
  EXPECT_FALSE(bar->gameObject()->activeSelf());
}

// ---- settings -------------------------------------------------------------------------------

class SettingsTest : public HallScreenTest {
 protected:
  // Opens the window first and then sends the message that says where it was opened from. If the
  // form did not open, the message is skipped and null goes back for the test to assert on.
  SetCenter* OpenSettings(bool fromMyInfo) {
    auto* form = Open<SetCenter>(UIFormTag::UIForm_Setting, UIFormShowMode::Tip, true);
    if (form) ManagerUIMessages::Instance().SendMessage_SetCenter(fromMyInfo);
    return form;
  }
  // Indexing the map yields 0 for a tag that has not arrived yet, so a test can ask before the
  // first message.
  int Sent(UIMessageTag tag) { return counts_[tag]; }
  // Registers the counter for one tag and remembers that tag, since the handler receives no tag of
  // its own. Call it once per test: after a second call, messages of both tags would be counted
  // under the later one.
  void Count(UIMessageTag tag) {
    ManagerMessages::Instance().RegisterMsgHandler(tag, MessageDelegate(this, &SettingsTest::OnAny));
    watched_ = tag;
  }
  void OnAny(WinData*) { ++counts_[watched_]; }
  std::map<UIMessageTag, int> counts_;
  UIMessageTag watched_ = UIMessageTag::RETURN_MASK;
};

// The sensitivity label is 0.5 + 2 * value, so the slider's range 0 to 1 reads 0.50 to 2.50 and
// the setting 0.25 reads 1.00. The transparency label prints its value unchanged, with two
// decimals.
TEST_F(SettingsTest, SliderTexts) {
  EXPECT_EQ(SetCenter::SensitivityText(0.25f), "1.00");
  EXPECT_EQ(SetCenter::SensitivityText(1.0f), "2.50");
  EXPECT_EQ(SetCenter::SensitivityText(0.0f), "0.50");
  EXPECT_EQ(SetCenter::TranspareText(0.5f), "0.50");
}

// Changes take effect at once and are not held back until confirm. Cancel therefore has to put
// back the values it found when the window was displayed, in three places: the live settings, the
// stored preferences and the widgets.
TEST_F(SettingsTest, CancelRestoresTheValuesFoundAtDisplay) {
  Save().GuideEnd(true);
  SetCenter* form = OpenSettings(true);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->m_SensitivitySettingFillAmountText->text(), "1.00");
  // Switching music off acts on the setting immediately and swaps the visible button, before the
  // player has confirmed anything.
  ASSERT_TRUE(screen.Click(form->m_MusicSettingBtn_OnButton));
  EXPECT_FALSE(ManagerSetting::Instance().MusicSettingState());
  EXPECT_TRUE(form->m_MusicSettingBtn_OffButton->gameObject()->activeSelf());
  ASSERT_TRUE(screen.SetSlider(form->m_SensitivitySettingSliderSlider, 1.0f));
  ASSERT_TRUE(screen.SetSlider(form->m_TranspareSettingSliderSlider, 0.3f));
  EXPECT_EQ(form->m_SensitivitySettingFillAmountText->text(), "2.50");
  // Moving the slider has already written the preference. If cancel merely hid the window, 1.0
  // would remain stored.
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("ControllerSense"), 1.0f);
  EXPECT_TRUE(screen.Click(form->m_BackBtn_CancelButton));
  EXPECT_FALSE(form->gameObject()->activeSelf());
  EXPECT_TRUE(ManagerSetting::Instance().MusicSettingState());
  EXPECT_FLOAT_EQ(ManagerSetting::Instance().ControllerSenseState(), 0.25f);
  EXPECT_FLOAT_EQ(ManagerSetting::Instance().TranspareValueState(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("ControllerSense"), 0.25f);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("TranspareValue"), 1.0f);
  EXPECT_EQ(engine::Prefs::GetInt("MusicSetting", 1), 1);
  // The hidden window's slider and label must go back as well, or the next display could start
  // from values that are no longer in force.
  EXPECT_FLOAT_EQ(form->m_SensitivitySettingSliderSlider->value(), 0.25f);
  EXPECT_EQ(form->m_SensitivitySettingFillAmountText->text(), "1.00");
}

// The first display shows the dots and sets a flag in the save record at the same moment. The
// second display finds the flag and hides both dots, whichever button closed the window before.
TEST_F(SettingsTest, TheSliderDotsShowOnTheFirstDisplayOnly) {
  SetCenter* form = OpenSettings(true);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->m_SensitivitySettingpointImage->gameObject()->activeSelf());
  EXPECT_TRUE(Save().SetCenterPoint());
  EXPECT_TRUE(screen.Click(form->m_BackBtn_ConfirmButton));
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_Setting, UIFormShowMode::Tip, UIRoot::Up());
  EXPECT_FALSE(form->m_SensitivitySettingpointImage->gameObject()->activeSelf());
  EXPECT_FALSE(form->m_TranspareSettingpointImage->gameObject()->activeSelf());
}

// Covers the window as the battle opens it. The exit button is locked until the tutorial ends,
// then closes the window, and ends the run if the player still has health.
TEST_F(SettingsTest, InBattleTheExitEndsTheRunOnlyWhileThePlayerLives) {
  // Counting starts before the window opens, so a mask message sent too early would also raise the
  // number checked after confirm.
  Count(UIMessageTag::RETURN_MASK);
  SetCenter* form = OpenSettings(false);
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->m_BackBtn_ExitGameButton->interactable()) << "no leaving before the tutorial ends";
  EXPECT_EQ(screen.TextOf(form->m_BackBtn_ExitGameButton),
            LocalizationComponent::GS("[BackHall]"));
  EXPECT_TRUE(screen.Click(form->m_BackBtn_ConfirmButton));
  EXPECT_EQ(Sent(UIMessageTag::RETURN_MASK), 1) << "confirm hands the battle back to its pause mask";

  Save().GuideEnd(true);
  // The value 9 serves as a marker. Ending the run resets it to 0, so a value still at 9 shows
  // that the exit did nothing beyond closing the window.
  Data().MonsterKilledId = 9;
  // Zero health is the dying state. Ending the run from here would handle a second death on top of
  // the one already under way.
  flight->m_currentHP = 0;
  form = OpenSettings(false);
  EXPECT_TRUE(screen.Click(form->m_BackBtn_ExitGameButton));
  EXPECT_FALSE(form->gameObject()->activeSelf());
  EXPECT_EQ(Data().MonsterKilledId, 9) << "a dying player only closes the window";

  // With health above zero the same click must end the run. The window is opened again because the
  // previous click closed it.
  flight->m_currentHP = 10;
  form = OpenSettings(false);
  EXPECT_TRUE(screen.Click(form->m_BackBtn_ExitGameButton));
  EXPECT_EQ(Data().MonsterKilledId, 0) << "the run ends as a death";
}

// ---- rating prompt --------------------------------------------------------------------------

TEST_F(HallScreenTest, TheRatingPromptsButtonsOnlyCloseIt) {
  // The form is opened afresh for each answer, since either button hides it.
  for (bool yes : {false, true}) {
    auto* form = Open<RatePrompt>(UIFormTag::UIForm_RatePrompt, UIFormShowMode::Tip, true);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(screen.Click(yes ? form->m_ImageYesButton : form->m_ImageNoButton));
    EXPECT_FALSE(form->gameObject()->activeSelf());
  }
}

// ---- tooltip --------------------------------------------------------------------------------

class TooltipTest : public HallScreenTest {
 protected:
  // The health pack has both a fixed description and one that follows its real effect. A tooltip
  // that showed "plain" would have missed the flag that asks for the second.
  TooltipTest() {
    loc->AddRawString("[Owned]", "owned {0}");
    healthPack.uniqueId = 1;
    healthPack.nickName = "Health pack";
    healthPack.desc = "plain";
    healthPack.descdown = "down";
    healthPack.descFollowRealEffect = true;
    healthPack.followDesc = "heals {0}%";
  }
  PropDetail* OpenTip() { return Open<PropDetail>(UIFormTag::UIForm_PropDetail, UIFormShowMode::Tip, true); }
  PropConfig healthPack;
};

// Without bonuses the pack heals a plain 100 percent. The test then adds two skills and fills the
// tooltip again, because the figure is worked out at each fill and does not follow later changes.
TEST_F(TooltipTest, TheHealthPackShowsItsHealingWithTheBonuses) {
  PropDetail* tip = OpenTip();
  ASSERT_NE(tip, nullptr);
  ManagerUIMessages::Instance().SendMessage_PropDetail(&healthPack, nullptr, 270, 500);
  EXPECT_EQ(tip->m_DetailDescText->text(), "heals 100%");
  EXPECT_EQ(tip->m_DetailNameText->text(), "Health pack");
  EXPECT_EQ(tip->m_DetailDescDownText->text(), "down");
  EXPECT_FLOAT_EQ(tip->m_DetailImage->transform()->localPosition().y, 270);
  // The count belongs to props kept outside a run, so it stays hidden for an in-run prop.
  EXPECT_FALSE(tip->m_DetailQuantityText->gameObject()->activeSelf());
  // HealthRecorveAdd flat 5 and ratio 0.2, HpPackageAddMore flat 10: floor(5 + 10 + 120).
  // Each effect kind is one component of a skill entity: the ratio comes from a second skill.
  SkillStateBase flat, ratio;
  // Builds a skill with one effect and files its address in the config table. The table points at
  // the local objects, so both must stay alive until the last tooltip is checked. Equal minimum
  // and maximum leave a rolled value no room to vary.
  auto skill = [](SkillStateBase& cfg, int id, SkillEffectType kind, float value, bool percent) {
    cfg.uniqueId = id;
    cfg.affectInvoke = true;
    cfg.affectTrggle = true;
    SkillEffectData& e = cfg.EffectDatas.emplace_back();
    e.effectType = kind;
    e.minData = e.maxData = value;
    e.isPercent = percent;
    Manager_Config_Skill::Instance().SkillBase[id] = &cfg;
  };
  skill(flat, 9001, SkillEffectType::HealthRecorveAdd, 5, false);
  // The second flat effect has to be added before the skill entity is created below, so that the
  // entity is built from the finished config.
  SkillEffectData& more = flat.EffectDatas.emplace_back();
  more.effectType = SkillEffectType::HpPackageAddMore;
  more.minData = more.maxData = 10;
  skill(ratio, 9002, SkillEffectType::HealthRecorveAdd, 20, true);  // percent: a ratio of 0.2
  for (int id : {9001, 9002}) Manager_SkillCreator::Instance().CreateSkillEntity(id, player, false, false, false, 0);
  float a = 0, c = 0, b = 0, unused = 0;
  Manager_SkillEffect::Instance().GetSkillData(SkillEffectType::HealthRecorveAdd, player, a, c);
  Manager_SkillEffect::Instance().GetSkillData(SkillEffectType::HpPackageAddMore, player, b, unused);
  // The sums are asserted before the text. A fault in the skill system then stops the test here
  // and is not mistaken for a wrong tooltip formula.
  ASSERT_FLOAT_EQ(a, 5);
  ASSERT_FLOAT_EQ(c, 0.2f);
  ASSERT_FLOAT_EQ(b, 10);
  ManagerUIMessages::Instance().SendMessage_PropDetail(&healthPack, nullptr, 270, 500);
  EXPECT_EQ(tip->m_DetailDescText->text(), "heals 135%");
}

// Four effects have a stock in the save record and show it; the other two in the table show no
// count. The counts 3 to 6 all differ, so reading the wrong stock would show up.
TEST_F(TooltipTest, AnOutOfRunPropShowsItsCountByEffect) {
  struct Case {
    OG_Prop_Effect effect;
    bool shown;
    std::string text;
  };
  Save().OverLoadPropNum(3);
  Save().ExpWaterNum(4);
  Save().ADPropNum(5);
  Save().NoLimitModeKey(6);
  const Case cases[] = {{OG_Prop_Effect::OverLoadNumAdd, true, "owned 3"}, {OG_Prop_Effect::DriverExpWater, true, "owned 4"},
                        {OG_Prop_Effect::SkipAD, true, "owned 5"},         {OG_Prop_Effect::NoLimitModeKey, true, "owned 6"},
                        {OG_Prop_Effect::CatFoods, false, ""},             {OG_Prop_Effect::GreenDrink, false, ""}};
  PropDetail* tip = OpenTip();
  ASSERT_NE(tip, nullptr);
  // One tooltip serves all the rows. The hidden rows come last, so each fill must also switch off
  // a count that an earlier fill left visible.
  for (const Case& c : cases) {
    OutGamePropConfig prop;
    prop.effect = c.effect;
    prop.nickName = "n";
    prop.desc = "d";
    // A null first prop and a valid second one select the out-of-run branch.
    ManagerUIMessages::Instance().SendMessage_PropDetail(nullptr, &prop, 0, 400);
    EXPECT_EQ(tip->m_DetailQuantityText->gameObject()->activeSelf(), c.shown) << static_cast<int>(c.effect);
    if (c.shown) EXPECT_EQ(tip->m_DetailQuantityText->text(), c.text);
  }
}

TEST_F(TooltipTest, EveryFillRewritesItsTextsAndABadFillHides) {
  PropDetail* tip = OpenTip();
  ASSERT_NE(tip, nullptr);
  ManagerUIMessages::Instance().SendMessage_InfoDetailDesc("Fire", "burns", 12, 34, 300);
  EXPECT_EQ(tip->m_DetailNameText->text(), "Fire");
  EXPECT_FLOAT_EQ(tip->m_DetailImage->transform()->localPosition().x, 12);
  // Another prop whose text follows its effect shows its own description, not the last one.
  PropConfig shield = healthPack;
  shield.uniqueId = 2;
  shield.nickName = "Shield";
  shield.desc = "blocks";
  ManagerUIMessages::Instance().SendMessage_PropDetail(&shield, nullptr, 270, 500);
  EXPECT_EQ(tip->m_DetailDescText->text(), "blocks");
  SkillStateBase skill;
  skill.realName = "Rage";
  skill.truedesc = "more damage";
  ManagerUIMessages::Instance().SendMessage_SkillDetail(&skill, 40, 500);
  EXPECT_EQ(tip->m_DetailNameText->text(), "Rage");
  EXPECT_EQ(tip->m_DetailDescText->text(), "more damage");
  // The skill has no lower text. The field must be emptied, or "down" from the previous prop would
  // remain under the skill.
  EXPECT_EQ(tip->m_DetailDescDownText->text(), "");
  // A payload key of the wrong type: logged, the texts kept.
  auto data = ManagerMessages::Instance().GetOneData();
  // The name is sent as an integer where the tooltip expects a string. The previous fill has to
  // survive whole, so "Rage" is still there afterwards.
  data->AddData("Name", 5);
  ManagerMessages::Instance().SendMessage(UIMessageTag::INFO_DETAIL_DESC, std::move(data));
  EXPECT_EQ(tip->m_DetailNameText->text(), "Rage");
  // Texts that are dictionary keys show their entries; plain ones show as written.
  loc->AddRawString("[OutProp.9.nickName]", "Gold exchange");
  loc->AddRawString("[OutProp.9.desc]", "Gold: upgrade weapons");
  OutGamePropConfig exchange;
  exchange.nickName = "[OutProp.9.nickName]";
  exchange.desc = "[OutProp.9.desc]";
  exchange.descdown = "x100";
  ManagerUIMessages::Instance().SendMessage_PropDetail(nullptr, &exchange, 0, 400);
  EXPECT_EQ(tip->m_DetailNameText->text(), "Gold exchange");
  EXPECT_EQ(tip->m_DetailDescText->text(), "Gold: upgrade weapons");
  EXPECT_EQ(tip->m_DetailDescDownText->text(), "x100");
  // Neither prop: the tooltip closes.
  ManagerUIMessages::Instance().SendMessage_PropDetail(nullptr, nullptr, 0, 100);
  EXPECT_FALSE(tip->gameObject()->activeSelf());
}

TEST_F(TooltipTest, ATapAnywhereClosesItAndTellsTheSupportShop) {
  int chosen = 0;
  // A small counter bound by address. It is declared in the test body so that it outlives every
  // message the click can send.
  struct Spy {
    int* n;
    void On(WinData*) { ++*n; }
  } spy{&chosen};
  ManagerMessages::Instance().RegisterMsgHandler(UIMessageTag::SUPPORT_SHOP_CHOOSED, MessageDelegate(&spy, &Spy::On));
  PropDetail* tip = OpenTip();
  ASSERT_NE(tip, nullptr);
  // The catcher button takes the tap. It must both hide the tooltip and send the message, and
  // exactly once, as a second message would make the count 2.
  EXPECT_TRUE(screen.Click(tip->m_CatcherButton));
  EXPECT_FALSE(tip->gameObject()->activeSelf());
  EXPECT_EQ(chosen, 1);
}

}  // namespace
}  // namespace hall_test
