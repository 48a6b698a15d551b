// The battle screen's panels: map progress, pause mask, revive offer and invest panel, driven
// through the typed senders and the screen driver.
#include "data/config/skill_config.h"
#include "engine/core/time.h"
#include "engine/gfx/animator.h"
#include "framework/localization/localized_widgets.h"
#include "game_scene_test_env.h"

using qo_test::GameSceneTest;

namespace {

// The Animator is looked up on the parent of the text, because the blink belongs to the object
// around the number. A text whose parent has no Animator counts as not blinking, as does one whose
// Animator is switched off.
bool Blinking(engine::Text* text) {
  auto* anim = text->gameObject()->parent()->GetComponent<engine::Animator>();
  return anim && anim->enabled();
}

}  // namespace

// ---- Map progress -------------------------------------------------------------------------

TEST(MapStateTime, MinutesAndSecondsThenHours) {
  // Fractions are cut, not rounded: 59.9 stays at 00:59. The hour field appears at exactly 3600
  // and not before, so 3599 is still 59:59. 3725 splits into 3600 + 120 + 5 and prints 01:02:05.
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{0, "00:00"}, {59.9f, "00:59"}, {61, "01:01"}, {3599, "59:59"}, {3600, "01:00:00"}, {3725, "01:02:05"}};
  for (const auto& c : cases) EXPECT_EQ(GameSceneGroupBaseMapState::TimeText(c.seconds), c.text) << c.seconds;
}

TEST_F(GameSceneTest, TheMarkerAimsAtTheSegmentOfItsWave) {
  ASSERT_NE(Open(), nullptr);
  GameSceneGroupBaseMapState* map = MapState();
  const float x1 = map->m_GameProgressProgress_1RectTransform->anchoredPosition().x;
  const float x2 = map->m_GameProgressProgress_2RectTransform->anchoredPosition().x;
  // Wave 5 lands exactly on the first segment's position, so that segment ends there.
  EXPECT_FLOAT_EQ(map->MarkerTarget(5), x1);
  // Inside the second segment the target is a share of the whole way from the start at -155, not
  // from the first segment. With x2 at 45, for example, wave 6 aims at 200 × 0.6 - 155 = -35.
  EXPECT_FLOAT_EQ(map->MarkerTarget(6), (x2 + 155) * 0.6f - 155);
  EXPECT_FLOAT_EQ(map->MarkerTarget(16), 0) << "past the map's last wave the marker aims at 0";

  auto* marker = map->m_GameProgressMyselfImage->gameObject()->GetComponent<engine::RectTransform>();
  auto* passed1 = map->m_GameProgressProgress_1RectTransform->transform()->Find("Image2")->gameObject();
  // waveCount counts from zero, so the wave shown is one higher. Wave 7 lies beyond wave 5, which
  // is why the first segment must now read as passed.
  data_->waveCount = 6;  // wave 7
  Ui().SendMessage_CurrentMapidxWave();
  EXPECT_TRUE(passed1->activeSelf()) << "the first segment is passed";
  // The marker travels to its target over time. Twenty scaled seconds let it arrive, and the
  // tolerance of 1 allows for the rest of the movement.
  screen().ScaledSeconds(20);
  EXPECT_NEAR(marker->anchoredPosition().x, map->MarkerTarget(7), 1.0f);
  data_->waveCount = 0;  // wave 1 of the next map
  Ui().SendMessage_CurrentMapidxWave();
  // No time passes between the message and this check: for the first wave the marker must jump
  // back to its start instead of gliding there. The passed mark has to go in the same step.
  EXPECT_FLOAT_EQ(marker->anchoredPosition().x, -155);
  EXPECT_FALSE(passed1->activeSelf());
}

TEST_F(GameSceneTest, TheScoreReadsTheWideScoreOnceItIsSet) {
  data_->mode = GameModeType::GameInfinite;
  ASSERT_NE(Open(), nullptr);
  GameSceneGroupBaseMapState* map = MapState();
  // The wide score has not been set here, so the label must fall back to playerInRoundScore. The
  // 10 in the message feeds the popup and is not added to the label.
  data_->playerInRoundScore = 1234;
  Ui().SendMessage_ScoreUpdate(10, 0);
  EXPECT_EQ(TextOf(map->m_ImageScoreTextText), "1234");
  ASSERT_EQ(map->addScoreItems.size(), 1u);
  EXPECT_EQ(map->addScoreItems[0]->gameObject()->GetComponentInChildren<engine::Text>(true)->text(), "+10");
  // Five billion does not fit in 32 bits, where a signed value ends at 2147483647. The label must
  // therefore print the wide value without narrowing it, and must prefer it to the 1234 that is
  // still stored.
  data_->playerInRoundBigScore = 5000000000LL;
  Ui().SendMessage_ScoreUpdate(0, 0);
  EXPECT_EQ(TextOf(map->m_ImageScoreTextText), "5000000000");
  EXPECT_EQ(map->addScoreItems.size(), 1u) << "no popup for 0";
  // No frame runs between the two popups, so the first one is still on screen. The list has to
  // grow to 2, since reusing the busy item would wipe out the "+10".
  Ui().SendMessage_ScoreUpdate(5, 0);
  EXPECT_EQ(map->addScoreItems.size(), 2u) << "a popup still showing is not taken again";
}

TEST_F(GameSceneTest, GrazesUseThePoolAndTheRateTurnsRedAboveTwo) {
  data_->mode = GameModeType::GameInfinite;
  ASSERT_NE(Open(), nullptr);
  GameSceneGroupBaseMapState* map = MapState();
  // The pool is already filled when the screen opens. One graze takes one popup out, 11 to 10, and
  // the end of the test checks that it comes back.
  EXPECT_EQ(map->cadanCache.size(), 11u);
  Ui().SendMessage_PassBulletPoint(7);
  EXPECT_EQ(map->cadanCache.size(), 10u);
  // The expected text carries colour and value together. A rate of exactly 2 keeps the normal
  // colour and 3 is red, so the limit itself does not count as high.
  Ui().SendMessage_RefreshScoreRate(2);
  EXPECT_EQ(TextOf(map->m_ImageScoreRateTextText), "#00FDFF|2");
  Ui().SendMessage_RefreshScoreRate(3);
  EXPECT_EQ(TextOf(map->m_ImageScoreRateTextText), "#FF3333|3");
  // The popup returns after it has played, so time must pass before the pool is counted again.
  // Without this step the size would still be 10.
  screen().ScaledSeconds(3);
  EXPECT_EQ(map->cadanCache.size(), 11u) << "the popup went back to the pool";
}

TEST_F(GameSceneTest, TheSkillChargeAnimatesAFreshChargeAndTheReadySkill) {
  ASSERT_NE(Open(), nullptr);
  GameSceneGroupBaseMapState* map = MapState();
  auto* frame = map->m_MapStateSkillProgressImage->gameObject()->GetComponent<engine::Animator>();
  auto* fill = map->m_SkillProgressImageImage->gameObject()->GetComponent<engine::Animator>();
  // A charge just above zero starts the frame animation. Neither 0 nor 0.1 does, so an empty skill
  // and one that is already charging leave the frame alone.
  const struct {
    float percent;
    const char* frameState;
  } cases[] = {{0.05f, "SkillProgress"}, {0.0f, "SkillProgress_"}, {0.1f, "SkillProgress_"}};
  for (const auto& c : cases) {
    // The idle state is put back before every case. Otherwise the "SkillProgress" started by the
    // first case would still be current and the two later cases would fail.
    frame->Play("SkillProgress_");
    Ui().Sendmessage_SkillPercent(c.percent);
    EXPECT_EQ(frame->currentStateName(), c.frameState) << c.percent;
    EXPECT_FLOAT_EQ(map->m_SkillProgressImageImage->fillAmount(), c.percent);
  }
  // A full charge is shown by the fill's own Animator, not the frame's, and the fill must be fully
  // opaque for it.
  Ui().Sendmessage_SkillPercent(1);
  EXPECT_EQ(fill->currentStateName(), "Skill");
  EXPECT_FLOAT_EQ(map->m_SkillProgressImageImage->color().a, 1);
}

TEST_F(GameSceneTest, TheSkillHintChargesTheSkillUntilItIsSeen) {
  // The component is set up before the screen opens, because opening is what reads it and charges
  // the skill for the hint.
  entity->ReplacePlayerActiveSkillStateID(501, 0, 20);
  ASSERT_NE(Open(), nullptr);
  GameSceneGroupBaseMapState* map = MapState();
  EXPECT_TRUE(Shown(map->m_MapStateSkillProgressImage));
  EXPECT_TRUE(Shown(map->m_SkillProgressGuideImage));
  EXPECT_FLOAT_EQ(entity->playerActiveSkillStateID().resumeTime, 20) << "the first run starts charged";
  // Hiding the hint also writes SkillGuideEnd to the save, and the next ResetUI relies on that
  // flag.
  Ui().SendMessage_HideSkillGuide();
  EXPECT_FALSE(Shown(map->m_SkillProgressGuideImage));
  EXPECT_TRUE(Save().SkillGuideEnd());
  // Setting the component again brings resumeTime back to 0. The 20 from the first charge would
  // otherwise remain, and the check below could not tell whether ResetUI had charged the skill a
  // second time.
  entity->ReplacePlayerActiveSkillStateID(501, 0, 20);
  Scene()->ResetUI();
  EXPECT_FALSE(Shown(map->m_SkillProgressGuideImage));
  EXPECT_FLOAT_EQ(entity->playerActiveSkillStateID().resumeTime, 0);

  // A skill id of 0 stands for no active skill, and the whole group hides with it.
  entity->ReplacePlayerActiveSkillStateID(0, 0, 0);
  Scene()->ResetUI();
  EXPECT_FALSE(Shown(map->m_MapStateSkillProgressImage)) << "no active skill, no skill group";
}

// ---- Pause mask ----------------------------------------------------------------------------

TEST_F(GameSceneTest, MaskPercentsShowAtLeastOnePercentOnUpdatesAndBlinkAtAFifth) {
  ASSERT_NE(Open(), nullptr);
  // The two columns stand for two paths. Showing the mask again cuts the ratio, so 0.005 reads 0%,
  // while a live update lifts a small remainder to 1% so that a living player never reads 0%. A
  // true zero stays 0% on both. Blinking includes 0.2 itself and has stopped at 0.21.
  const struct {
    float ratio;
    const char* update;
    const char* reshow;
    bool blinks;
  } cases[] = {{0.005f, "1%", "0%", true}, {0, "0%", "0%", true}, {0.2f, "20%", "20%", true},
               {0.21f, "21%", "21%", false}, {0.456f, "45%", "45%", false}};
  for (const auto& c : cases) {
    // ReturnMask takes no ratio, so the case has to be set through the player's own health before
    // the message goes out.
    player->m_currentHP = c.ratio * player->m_totalHP;
    Ui().SendMessage_ReturnMask();
    GameSceneGroupBaseMask* mask = Mask();
    EXPECT_EQ(TextOf(mask->m_HealthTextText), c.reshow) << c.ratio;
    EXPECT_EQ(Blinking(mask->m_HealthTextText), c.blinks) << c.ratio;
    // The update handler is called directly with the same ratio. It must come after the reshow
    // checks, since it overwrites the same text.
    mask->OnReceive_HealthUI(c.ratio);
    EXPECT_EQ(TextOf(mask->m_HealthTextText), c.update) << c.ratio;
    EXPECT_EQ(Blinking(mask->m_HealthTextText), c.blinks) << c.ratio;
  }
}

TEST_F(GameSceneTest, TheMaskButtonsOpenTheirWindowsAndTheWeaponsList) {
  ASSERT_NE(Open(), nullptr);
  Ui().SendMessage_GamePause();
  GameSceneGroupBaseMask* mask = Mask();
  EXPECT_TRUE(Shown(mask->m_Btn_SetCenterpointImage)) << "the settings marker until the centre was set";
  ASSERT_TRUE(screen().Click(mask->m_MaskWeaponsBtnButton));
  EXPECT_TRUE(Shown(mask->m_MaskMainWorkGameSceneGroupDynamicContentMaskMainWork));
  // The button pressed here belongs to the weapons list, not to the mask, and has to do two
  // things: close the list and show the mask.
  ASSERT_TRUE(screen().Click(mask->m_MaskMainWorkGameSceneGroupDynamicContentMaskMainWork->m_MainWorkImageButton));
  EXPECT_FALSE(Shown(mask->m_MaskMainWorkGameSceneGroupDynamicContentMaskMainWork));
  EXPECT_TRUE(Shown(mask)) << "the list's back button brings the mask back";

  // The spy must exist before the click, or the message sent by the button would be missed.
  flow_test::MessageSpy center(UIMessageTag::SET_CENTER);
  ASSERT_TRUE(screen().Click(mask->m_MaskBtn_SetCenterButton));
  // The window needs a few frames to open before the mask's state can be judged.
  Frames(5);
  EXPECT_FALSE(Shown(mask)) << "the settings window hides the mask";
  ASSERT_EQ(center.count(), 1);
  EXPECT_FALSE(center.Last<bool>("MyInfo"));
}

// ---- Revive offer --------------------------------------------------------------------------

TEST_F(GameSceneTest, TheCountdownTurnsRedBelowFourAndNeverShowsBelowZero) {
  ASSERT_NE(Open(), nullptr);
  GameSceneGroupBaseRevive* revive = Revive();
  Ui().SendMessage_TimeCountDown(10);
  EXPECT_TRUE(Shown(revive->m_ReviveReviveImage));
  // This matches the revive count of the test player, which starts at 2 and drops to 1 after a
  // revive in the tests below.
  EXPECT_EQ(TextOf(revive->m_RevivetipText), "2/2");
  EXPECT_FALSE(Shown(revive->m_ReviveAgesReviveButton)) << "the gold revive stays hidden";
  // Red is recognised by a green channel of zero. The change comes between 4 and 3, and 0 still
  // belongs to the red range.
  const struct {
    int t;
    const char* text;
    bool red;
  } cases[] = {{4, "4", false}, {3, "3", true}, {0, "0", true}};
  for (const auto& c : cases) {
    Ui().SendMessage_TimeCountDown(c.t);
    EXPECT_EQ(TextOf(revive->m_CountDownReviveTextText), c.text);
    EXPECT_EQ(revive->m_CountDownReviveTextText->color().g == 0, c.red) << c.t;
  }
  // The counter starts at 3, so reaching 4 proves that the handler adds one instead of writing a
  // fixed value.
  Save().Achievements()[GameSceneGroupBaseRevive::kOfferRanOutAchievement] = 3;
  // A tick below zero means the offer has run out. The label stays at 0, the refusal button locks
  // so that the player cannot give up a second time, and the achievement counts once.
  Ui().SendMessage_TimeCountDown(-1);
  EXPECT_EQ(TextOf(revive->m_CountDownReviveTextText), "0");
  EXPECT_FALSE(revive->m_ReviveNoButton->IsInteractable());
  EXPECT_EQ(Save().Achievements()[GameSceneGroupBaseRevive::kOfferRanOutAchievement], 4);
}

TEST_F(GameSceneTest, CatFoodRevivesCostThirtyThenSixtyAndTheRunStartsAgainAtThirty) {
  ASSERT_NE(Open(), nullptr);
  GameSceneGroupBaseRevive* revive = Revive();
  auto* cost = revive->m_ReviveCatFoodReviveButton->transform()->Find("Cost")->gameObject()->GetComponent<engine::Text>();
  Save().CatFood(30);
  // This flag marks the first revive of a run and sets the price back to 30 when the offer opens.
  data_->isFirstReviveThisRound = true;
  Ui().SendMessage_TimeCountDown(10);
  EXPECT_EQ(TextOf(cost), "30");
  EXPECT_TRUE(revive->m_ReviveCatFoodReviveButton->IsInteractable()) << "exactly the price is enough";
  EXPECT_EQ(cost->color(), Manager_UIHelper::Instance().reviveYellow);
  ASSERT_TRUE(screen().Click(revive->m_ReviveCatFoodReviveButton));
  EXPECT_EQ(Save().CatFood(), 0);
  // Buying doubles the price for the next offer at once, before that offer is shown.
  EXPECT_EQ(revive->catFoodCost, 60);
  EXPECT_FALSE(Shown(revive->m_ReviveReviveImage)) << "the revive closes the offer";
  // The click closes the offer immediately, but the revive itself runs later in the battle flow.
  // The count can be checked once time has passed, when it has gone from 2 to 1.
  screen().ScaledSeconds(2);
  EXPECT_EQ(entity->resurgence().count, 1) << "the battle flow's revive ran";

  // The first-revive flag is not set again here, so the price of 60 carries over. The balance is 0
  // after the purchase, which locks the button and colours the price.
  Ui().SendMessage_TimeCountDown(10);
  EXPECT_EQ(TextOf(cost), "60") << "the second revive of the run";
  EXPECT_FALSE(revive->m_ReviveCatFoodReviveButton->IsInteractable());
  EXPECT_EQ(cost->color(), Manager_UIHelper::Instance().deepRed);
  // A locked button cannot be clicked, so the handler is called directly. It has to check the
  // balance itself and leave the offer open.
  revive->Revive_Submit();
  EXPECT_TRUE(Shown(revive->m_ReviveReviveImage)) << "a press without the cat food changes nothing";

  // Setting the flag again stands for a new run. The raised price must not leak into it.
  data_->isFirstReviveThisRound = true;  // the next run
  Ui().SendMessage_TimeCountDown(10);
  EXPECT_EQ(TextOf(cost), "30");
}

TEST_F(GameSceneTest, AnAdTicketRevivesAtOnceWithoutAdvertAndKeepsThePrice) {
  ASSERT_NE(Open(), nullptr);
  GameSceneGroupBaseRevive* revive = Revive();
  Save().ADPropNum(1);
  data_->isFirstReviveThisRound = true;
  Ui().SendMessage_TimeCountDown(10);
  EXPECT_TRUE(Shown(revive->m_WatchADADPropLocalizedText)) << "the ticket marker";
  ASSERT_TRUE(screen().Click(revive->m_ReviveWatchADButton));
  // The ticket is used up by the click, and the revive goes ahead without an advert being counted.
  EXPECT_EQ(Save().ADPropNum(), 0);
  EXPECT_EQ(Save().WatchADTimes(), 0) << "a ticket is no advert";
  // A ticket revive leaves both the price and the first-revive flag untouched, so a later revive
  // with cat food still costs 30.
  EXPECT_EQ(revive->catFoodCost, 30);
  EXPECT_TRUE(data_->isFirstReviveThisRound);
  EXPECT_FALSE(Shown(revive->m_ReviveReviveImage));
}

TEST_F(GameSceneTest, GivingUpSettlesAtTheNextTicks) {
  ASSERT_NE(Open(), nullptr);
  // A value other than zero is stored first, so the 0 below can come from nothing but the click.
  manager_->countDown = 7;
  Ui().SendMessage_TimeCountDown(10);
  ASSERT_TRUE(screen().Click(Revive()->m_ReviveNoButton));
  EXPECT_EQ(manager_->countDown, 0);
  EXPECT_FALSE(Shown(Revive()->m_ReviveReviveImage));
}

// ---- Invest panel --------------------------------------------------------------------------

TEST_F(GameSceneTest, TheInvestPanelDescribesTheChoicesFromTheCurrentMaximum) {
  data_->mode = GameModeType::GameInfinite;
  ASSERT_NE(Open(), nullptr);
  GameSceneGroupBaseInvestImage* invest = Invest();
  // With no investment left both choices lock, whatever the pending delay says, and the counter's
  // parent object hides along with its text.
  data_->investCount = 0;
  invest->ResetUI();
  EXPECT_FALSE(invest->m_RiskRiskBtnButton->IsInteractable());
  EXPECT_FALSE(invest->m_StableStableBtnButton->IsInteractable());
  EXPECT_FALSE(Shown(invest->m_PointTextText->gameObject()->parent())) << "no investment left, no counter";

  data_->investCount = 2;
  // A delay above zero marks a risk investment that has not paid out yet. It blocks another risk
  // but leaves the stable choice open, and the same number is shown as the seconds left.
  data_->takeEffectDelay = 12;
  invest->gameObject()->SetActive(true);
  invest->ResetUI();
  EXPECT_FALSE(invest->m_RiskRiskBtnButton->IsInteractable()) << "a risk investment is pending";
  EXPECT_TRUE(invest->m_StableStableBtnButton->IsInteractable());
  EXPECT_EQ(TextOf(invest->m_RiskRestTimeText), "[LeftSecond]12");
  EXPECT_EQ(invest->m_RiskBtnTextText->color(), invest->disableRiskBtn);
  // The expected amounts come from the current maximums, so the test does not depend on the
  // configured flight. Each amount is cut to a whole number: a maximum of 55 gives 33 to pay and 5
  // to gain, from 5.5.
  const float hp = ManagerFlights::Instance().GetFlightHP(entity);
  const float sh = ManagerFlights::Instance().GetFlightShield(entity);
  const int payHp = static_cast<int>(0.6f * hp), paySh = static_cast<int>(0.6f * sh);
  EXPECT_EQ(TextOf(invest->m_RiskDescText), std::to_string(payHp) + "," + std::to_string(paySh));
  // The third number is not derived from health or shield. It is the same 10 that the next test
  // finds in injuryAddBuff.
  EXPECT_EQ(TextOf(invest->m_StableGetText),
            std::to_string(static_cast<int>(0.1f * hp)) + "," + std::to_string(static_cast<int>(0.1f * sh)) + ",10");
}

TEST_F(GameSceneTest, AStableInvestmentGrowsFromTheBaseAndCancelsAPendingRisk) {
  data_->mode = GameModeType::GameInfinite;
  ASSERT_NE(Open(), nullptr);
  GameSceneGroupBaseInvestImage* invest = Invest();
  data_->investCount = 1;
  data_->takeEffectDelay = 20;
  // Different bases for health and shield make a mix-up of the two visible in the results.
  data_->baseHealth = 200;
  data_->baseShield = 100;
  invest->gameObject()->SetActive(true);
  invest->ResetUI();
  flow_test::MessageSpy refresh(UIMessageTag::Invest_Time);
  ASSERT_TRUE(screen().Click(invest->m_StableStableBtnButton));
  EXPECT_EQ(data_->investCount, 0);
  EXPECT_EQ(data_->useInvestCount, 1);
  EXPECT_FLOAT_EQ(data_->healthBuff, 222);  // ⌊200 × 1.11⌋
  // The shield grows by the same factor from its own base: 100 × 1.11 = 111.
  EXPECT_FLOAT_EQ(data_->shieldBuff, 111);
  EXPECT_FLOAT_EQ(data_->injuryAddBuff, 10);
  EXPECT_FLOAT_EQ(data_->takeEffectDelay, 0) << "the pending risk is never paid back";
  EXPECT_FALSE(Shown(invest)) << "the panel closes";
  EXPECT_GE(refresh.count(), 1);
}

TEST_F(GameSceneTest, TheDefaultTogglesExcludeEachOtherStartTheCountdownAndPersist) {
  data_->mode = GameModeType::GameInfinite;
  ASSERT_NE(Open(), nullptr);
  GameSceneGroupBaseInvestImage* invest = Invest();
  invest->gameObject()->SetActive(true);
  data_->investCount = 1;
  // Setting the toggle from code runs the same handler as a tap. One change stores the default in
  // the run data and in the preferences, and starts the five-second countdown.
  invest->m_RiskTg_RiskToggle->SetIsOn(true);
  EXPECT_TRUE(data_->defaultRisk);
  EXPECT_FLOAT_EQ(data_->autoChooseDelay, 5);
  EXPECT_EQ(engine::Prefs::GetInt("DefaultRisk"), 1);
  EXPECT_TRUE(Shown(invest->m_RiskLightImage));

  // The countdown is moved to 2 by hand, since a restart to 5 could not be told from a countdown
  // that was never touched.
  data_->autoChooseDelay = 2;
  // Switching one default on switches the other off, so both preferences have to be rewritten. A
  // stale risk entry would otherwise leave two defaults stored.
  invest->m_StableTg_StableToggle->SetIsOn(true);
  EXPECT_FALSE(invest->m_RiskTg_RiskToggle->isOn());
  EXPECT_FALSE(data_->defaultRisk);
  EXPECT_TRUE(data_->defaultStable);
  EXPECT_FLOAT_EQ(data_->autoChooseDelay, 5) << "switching the default restarts the countdown";
  EXPECT_EQ(engine::Prefs::GetInt("DefaultRisk"), 0);
  EXPECT_EQ(engine::Prefs::GetInt("DefaultStable"), 1);
  EXPECT_EQ(invest->m_Tg_StableLabelText->color(), invest->chooseLaber);

  // The spy starts here, after the earlier switches, so that the single message counted is the one
  // for switching off.
  flow_test::MessageSpy countdown(UIMessageTag::INVEST_UITIME_REFRESH);
  invest->m_StableTg_StableToggle->SetIsOn(false);
  EXPECT_FLOAT_EQ(data_->autoChooseDelay, 0) << "both off stops the countdown";
  ASSERT_EQ(countdown.count(), 1);
  EXPECT_FLOAT_EQ(countdown.Last<float>("Time"), 0);

  SetState(GameStateType::GameSpurt);
  // Clearing the pending risk leaves the dash as the reason why no countdown starts.
  data_->takeEffectDelay = 0;
  invest->m_RiskTg_RiskToggle->SetIsOn(true);
  EXPECT_FLOAT_EQ(data_->autoChooseDelay, 0) << "no countdown during a dash";

  // The stored choice is made the opposite of what the toggles show. SetDefaultChoose can then
  // pass only by reading the preferences and moving both toggles.
  engine::Prefs::SetInt("DefaultRisk", 0);
  engine::Prefs::SetInt("DefaultStable", 1);
  invest->SetDefaultChoose();
  EXPECT_TRUE(invest->m_StableTg_StableToggle->isOn());
  EXPECT_FALSE(invest->m_RiskTg_RiskToggle->isOn());
}

TEST_F(GameSceneTest, GivingUpAtSevenSettlesTwoToThreeSecondsLater) {
  ASSERT_NE(Open(), nullptr);
  manager_->BeginRunRecord(GameModeType::GameNormal);
  SetState(GameStateType::GameWaitRevive);
  flow_test::MessageSpy ticks(UIMessageTag::SHOW_REVIVE);
  // The settling countdown is started by hand as a coroutine. It sends the ticks the spy records
  // and later marks the run as settled.
  RuntimeUtilities::Coroutine::Run("GameSettle", manager_->CountDownForSettleEnd());
  // The count is tested before Last, which needs a recorded message. The guard ends the loop after
  // 1200 frames, and the assertion that follows then reports a tick that never came.
  for (int guard = 0; guard < 60 * 20 && !(ticks.count() > 0 && ticks.Last<std::int32_t>("Time") == 7); ++guard) Frame();
  ASSERT_EQ(ticks.Last<std::int32_t>("Time"), 7);
  ASSERT_TRUE(screen().Click(Revive()->m_ReviveNoButton));
  // Frames are counted from the click. The run must settle between 120 and 185 frames later, which
  // is two to three seconds with five frames to spare, and far sooner than the seven seconds still
  // on the clock.
  int frames = 0;
  for (; frames < 60 * 10 && !manager_->runResult().settled; ++frames) Frame();
  EXPECT_TRUE(manager_->runResult().settled);
  EXPECT_GE(frames, 60 * 2);
  EXPECT_LE(frames, 60 * 3 + 5);
}

TEST_F(GameSceneTest, WithoutATicketOrAReadyAdvertTheOfferStaysOpen) {
  ASSERT_NE(Open(), nullptr);
  Save().ADPropNum(0);
  Ui().SendMessage_TimeCountDown(10);
  EXPECT_FALSE(Shown(Revive()->m_WatchADADPropLocalizedText)) << "no ticket, no marker";
  ASSERT_TRUE(screen().Click(Revive()->m_ReviveWatchADButton));
  // A few frames give a late revive or a delayed closing the chance to show up before the checks.
  Frames(5);
  EXPECT_TRUE(Shown(Revive()->m_ReviveReviveImage));
  EXPECT_EQ(Save().WatchADTimes(), 0);
  // The count is still at its starting value of 2, so no revive was spent.
  EXPECT_EQ(entity->resurgence().count, 2);
}
