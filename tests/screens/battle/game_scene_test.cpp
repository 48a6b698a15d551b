// The battle screen: its messages reaching the panels, the mask's show and hide rules, the hit
// overlays, the boss bar, the next map's banner and the extra award's wait, the invest button
// and the damage breakdown's percents.
#include "screens/battle/game_scene.h"

#include "battle/skills/manager_props.h"
#include "data/config/flight_config.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_prop.h"
#include "engine/core/time.h"
#include "engine/gfx/canvas.h"
#include "framework/core/auto_hide.h"
#include "framework/localization/localized_widgets.h"
#include "screens/battle/battle_ui.h"
#include "game_scene_test_env.h"

using qo_test::GameSceneTest;

// The ratio is cut, so 0.456 gives 45% and 0.005 gives 0%. The float 0.29f lies slightly below
// 0.29, and a cut of its exact value would print 28%; this case holds the result at 29%.
TEST(BattlePercentText, TruncatesToTwoDecimalsAndPrintsAWholeNumber) {
  const struct {
    float ratio;
    const char* text;
  } cases[] = {{0.15f, "15%"}, {0.456f, "45%"}, {1.0f, "100%"}, {0.0f, "0%"}, {0.005f, "0%"}, {0.29f, "29%"},
               {0.2f, "20%"}};
  for (const auto& c : cases) EXPECT_EQ(battle_ui::PercentText(c.ratio), c.text) << c.ratio;
}

TEST_F(GameSceneTest, OpensFreshAtEveryRunStart) {
  ASSERT_NE(Open(), nullptr);
  GameScene* scene = Scene();
  EXPECT_FALSE(Shown(scene->m_HitRedAnimator));
  EXPECT_FALSE(Shown(scene->m_HitGlassAnimator));
  EXPECT_FALSE(Shown(scene->m_BossHPRectTransform));
  EXPECT_FALSE(Shown(Mask()));
  EXPECT_FALSE(Shown(Revive()->m_ReviveReviveImage));
  EXPECT_FALSE(Shown(scene->m_InvestBtnFillButton)) << "no invest button in a normal run";
  // The map helper works with the turn animator of the open scene, so the scene has to hand over
  // its own one when it opens.
  EXPECT_EQ(ManagerMapHelper::Instance().turnAnim, scene->m_TurnSceneAnimator);
}

TEST_F(GameSceneTest, TheMaskShowsOncePerPauseAndHidesOnlyAtFullSpeed) {
  ASSERT_NE(Open(), nullptr);
  Ui().SendMessage_GamePause();
  ASSERT_TRUE(Shown(Mask()));
  // The text is overwritten as a mark. A reset of the mask would replace it with the health
  // percent.
  Mask()->m_HealthTextText->SetText("changed");
  Ui().SendMessage_GamePause();
  EXPECT_EQ(TextOf(Mask()->m_HealthTextText), "changed") << "a second pause message does not reset the mask";

  // The start message can arrive while time is still speeding up again. The mask must wait for a
  // time scale of 1, or it would vanish in slow motion.
  engine::Time::SetTimeScale(0.5f);
  Ui().SendMessage_GameStart();
  EXPECT_TRUE(Shown(Mask())) << "still slowed down";
  engine::Time::SetTimeScale(1);
  Ui().SendMessage_GameStart();
  EXPECT_FALSE(Shown(Mask()));

  // Unlike a repeated pause, this message refreshes the mask as well as showing it, so the mark
  // gives way to the real percent.
  Ui().SendMessage_ReturnMask();
  EXPECT_TRUE(Shown(Mask()));
  EXPECT_EQ(TextOf(Mask()->m_HealthTextText), "100%");
}

TEST_F(GameSceneTest, TheMaskTouchResumesOnlyAPause) {
  ASSERT_NE(Open(), nullptr);
  // The state is set apart from the message, because the touch handler decides by the game state
  // and not by whether the mask is visible.
  SetState(GameStateType::GamePause);
  Ui().SendMessage_GamePause();
  ASSERT_TRUE(screen().PointerDown(Mask()->m_MaskBtn_ExitPauseEventTrigger->gameObject()));
  screen().PointerUp(Mask()->m_MaskBtn_ExitPauseEventTrigger->gameObject());
  EXPECT_EQ(data_->state, GameStateType::GameStart);
  // The mask gets the same press during a map switch. Resuming here would break off the switch.
  SetState(GameStateType::GameSwitch);
  screen().PointerDown(Mask()->m_MaskBtn_ExitPauseEventTrigger->gameObject());
  screen().PointerUp(Mask()->m_MaskBtn_ExitPauseEventTrigger->gameObject());
  EXPECT_EQ(data_->state, GameStateType::GameSwitch) << "a tap outside a pause changes nothing";
}

TEST_F(GameSceneTest, OverlaysHideFromThirtyPercentAndBreatheFasterBelow) {
  ASSERT_NE(Open(), nullptr);
  GameScene* scene = Scene();
  // 0.3 is the limit and already counts as recovered, so the overlay hides there and stays at
  // 0.29.
  const struct {
    float ratio;
    bool stays;
  } cases[] = {{0.3f, false}, {0.29f, true}, {0.8f, false}};
  for (const auto& c : cases) {
    // The second argument picks the overlay: 0 is the red one for health, 1 the glass for the
    // shield. The first sets the pace, with speed 1 from 30 percent and speed 3 below.
    Ui().SendMessage_HitMask(c.ratio >= 0.3f, 0);
    ASSERT_TRUE(Shown(scene->m_HitRedAnimator));
    EXPECT_FLOAT_EQ(scene->m_HitRedAnimator->GetFloat("Speed"), c.ratio >= 0.3f ? 1.0f : 3.0f);
    Ui().SendMessage_FlightHp(c.ratio);
    EXPECT_EQ(Shown(scene->m_HitRedAnimator), c.stays) << c.ratio;
    Ui().SendMessage_HitMask(c.ratio >= 0.3f, 1);
    // The shield update decides about the glass alone, by the same limit that health uses for the
    // red overlay.
    Ui().SendMessage_FlightShield(c.ratio);
    EXPECT_EQ(Shown(scene->m_HitGlassAnimator), c.stays) << c.ratio;
    // The head-up bars follow both values in play, not only on the pause mask.
    ASSERT_TRUE(Shown(scene->m_PlayerStateHealthFillImage) && Shown(scene->m_PlayerStateShieldFillImage));
    EXPECT_FLOAT_EQ(scene->m_PlayerStateHealthFillImage->fillAmount(), c.ratio);
    EXPECT_FLOAT_EQ(scene->m_PlayerStateShieldFillImage->fillAmount(), c.ratio);
    // Both overlays are hidden by hand, because the 0.29 case leaves them showing and the next
    // case must start from a hidden state.
    scene->m_HitRedAnimator->gameObject()->SetActive(false);
    scene->m_HitGlassAnimator->gameObject()->SetActive(false);
  }
}

TEST_F(GameSceneTest, ShieldHitsShowSuccessiveCracksUntilTheOverlayHides) {
  ASSERT_NE(Open(), nullptr);
  auto* glass = Scene()->m_HitGlassAnimator->gameObject()->GetComponent<engine::Image>();
  std::vector<std::string> seen;
  // Four hits against three pictures: the fourth finds the list exhausted and keeps the third
  // picture.
  for (int i = 0; i < 4; ++i) {
    Ui().SendMessage_HitMask(false, 1);
    seen.push_back(glass->spriteKey());
  }
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_NE(seen[1], seen[2]);
  EXPECT_EQ(seen[3], seen[2]) << "an exhausted list keeps the last picture";
  // Hiding the overlay is what sends the list back to its start, so the next hit must show the
  // first picture again.
  Scene()->m_HitGlassAnimator->gameObject()->SetActive(false);
  Ui().SendMessage_HitMask(false, 1);
  EXPECT_EQ(glass->spriteKey(), seen[0]) << "hidden, the list starts again";
}

TEST_F(GameSceneTest, TheBossBarShowsCeilingsOfTheBossWave) {
  ASSERT_NE(Open(), nullptr);
  auto* bar = Scene()->m_BossHPRectTransform;
  auto* text = bar->transform()->Find("Image/HP/Text")->gameObject()->GetComponent<engine::Text>();
  auto* slider = bar->transform()->Find("Image/HP/Slider")->gameObject()->GetComponent<engine::Slider>();
  // With a total of 0 there is no share to work out, yet the bar must open full.
  Scene()->total = 0;
  Ui().SendMessage_BossShow(true);
  EXPECT_TRUE(Shown(bar));
  EXPECT_FLOAT_EQ(slider->value(), 1);
  // With every boss gone the bar reads 0 over the total.
  Scene()->total = 1234.2f;
  // The total is rounded up, so 1234.2 reads 1235. Cutting it would show 1234 and make a boss with
  // a fraction of health left look dead.
  Ui().SendMessage_BossHP();
  EXPECT_EQ(TextOf(text), "0/1235");
  EXPECT_FLOAT_EQ(slider->value(), 0);
  Ui().SendMessage_BossShow(false);
  EXPECT_FALSE(Shown(bar));
}

TEST_F(GameSceneTest, TheBannerTitleFollowsTheBossesPassed) {
  ASSERT_NE(Open(), nullptr);
  auto* title = Scene()->m_NextMapTitleText;
  // The title is chosen by the number of bosses passed, not by the map number in the message,
  // which is 1 in all three calls.
  data_->passedBoss = 1;
  Ui().SendMessage_SwitchMap(1, false, false);
  EXPECT_EQ(TextOf(title), "[Local2]{0}");
  EXPECT_TRUE(Shown(Scene()->m_NextMapAnimator));
  data_->passedBoss = 4;
  Ui().SendMessage_SwitchMap(1, false, false);
  EXPECT_EQ(TextOf(title), "[Local2]{0}") << "four bosses passed keep the title";
  // Endless mode has a title of its own. The boss count is still 4 here, so the change comes from
  // the mode alone.
  data_->mode = GameModeType::GameInfinite;
  Ui().SendMessage_SwitchMap(1, false, false);
  EXPECT_EQ(TextOf(title), "[Local999]{0}");
  // Switching maps also records the place in the save, under the number the message carried.
  EXPECT_NE(std::find(Save().UnLockPlaces().begin(), Save().UnLockPlaces().end(), 1), Save().UnLockPlaces().end());
}

TEST_F(GameSceneTest, AnExtraAwardHoldsTheMapStartUntilItsWindowAnswers) {
  // One start prop on offer, so the award window waits for its answer.
  PropConfig offer;
  offer.uniqueId = 1;
  offer.propType = PropTypeOrder::InStart;
  offer.dropWeight = 10;
  Manager_Config_Prop::Instance().Props[offer.uniqueId] = &offer;
  PropDropConfig drops;
  // The drop list holds a pointer to the local offer, so the offer has to stay alive for as long
  // as the window can draw from it.
  drops.drops.push_back(&offer);
  ManagerProps::Instance().init(drops);
  ASSERT_NE(Open(), nullptr);
  player->m_transform->SetPosition({0, 5, 0});
  // The state is set to a map switch first, so that leaving it for GameReady marks the start of
  // the map.
  SetState(GameStateType::GameSwitch);
  data_->hasExtraAward = true;
  Ui().SendMessage_SwitchMap(1, true, false);
  // Six seconds of frames are the same span in which the map starts below. A state that has not
  // moved by then shows real waiting, not a slow banner.
  Frames(60 * 6);
  EXPECT_EQ(data_->state, GameStateType::GameSwitch) << "the map waits for the extra award";
  EXPECT_NE(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_ExtraAward), nullptr);
  // This message stands for the window's answer and lets the held switch continue.
  Ui().SendMessage_SwitchMap2(false);
  Frames(60 * 6);
  EXPECT_EQ(data_->state, GameStateType::GameReady) << "the map started";

  // The second pass repeats the same switch with the award flag cleared, and no answer is sent
  // this time.
  data_->hasExtraAward = false;
  SetState(GameStateType::GameSwitch);
  Ui().SendMessage_SwitchMap(1, true, false);
  Frames(60 * 6);
  EXPECT_EQ(data_->state, GameStateType::GameReady) << "without an award the map starts at once";
}

TEST_F(GameSceneTest, TheInvestButtonShowsInEndlessRunsAndCountsDown) {
  data_->mode = GameModeType::GameInfinite;
  // The count is set before the screen opens, since the button's text is filled in during opening.
  data_->investCount = 2;
  ASSERT_NE(Open(), nullptr);
  GameScene* scene = Scene();
  EXPECT_TRUE(Shown(scene->m_InvestBtnFillButton));
  EXPECT_EQ(TextOf(scene->m_InvestBtnTextText), "[LeftCount]2");
  EXPECT_FLOAT_EQ(scene->m_InvestBtnFillImage->fillAmount(), 0) << "the run start empties the fill";
  // The seconds are rounded up for the text, 4.2 to 5, while the fill uses the exact share of the
  // five-second countdown: 4.2 / 5 = 0.84.
  Ui().SendMessage_InvestTimeRefresh(4.2f);
  EXPECT_EQ(TextOf(scene->m_InvestBtnAutoChooseText), "[ZeroSecond]5");
  EXPECT_NEAR(scene->m_InvestBtnFillImage->fillAmount(), 0.84f, 1e-5f);
  // Zero means no countdown is running, so the text is emptied instead of showing a zero.
  Ui().SendMessage_InvestTimeRefresh(0);
  EXPECT_EQ(TextOf(scene->m_InvestBtnAutoChooseText), "");
  EXPECT_FLOAT_EQ(scene->m_InvestBtnFillImage->fillAmount(), 0);
  ASSERT_TRUE(screen().Click(scene->m_InvestBtnFillButton));
  EXPECT_TRUE(Shown(Invest()));

  // The graze switch is read when the interface is reset, so changing it has no effect on the
  // button until ResetUI runs.
  manager_->OpenCaDanPoint = false;
  scene->ResetUI();
  EXPECT_FALSE(Shown(scene->m_InvestBtnFillButton)) << "hidden without the graze switch";
}

TEST_F(GameSceneTest, TheDamageBreakdownSharesByFiringSlot) {
  ASSERT_NE(Open(), nullptr);
  GameScene* scene = Scene();
  // Nothing in the game sends the breakdown's message: it is sent here by hand.
  auto damage = [](float d, std::int64_t bullet) {
    // The receiver finds its values by key and type, so the damage must go in as a float and the
    // bullet id as a 64-bit integer.
    auto data = ManagerMessages::Instance().GetOneData();
    data->AddData("Damage", d);
    data->AddData("BulletID", bullet);
    ManagerMessages::Instance().SendMessage(UIMessageTag::CAUSE_DAMAGE_CA, std::move(data));
  };
  // The slot is the hundred-thousands digit: 1100001 / 100000 = 11, whose last digit is 1. The id
  // 4 has a 0 there and is matched as a whole. Main then holds 15 + 55 = 70 of 100 and second
  // holds 30.
  damage(15, 1100001);  // hundred-thousands digit 1: main
  damage(30, 200001);   // 2: second
  damage(55, 4);        // the main weapon's own id
  EXPECT_EQ(TextOf(scene->m_DamageMainText), "主武器伤害：70%");
  EXPECT_EQ(TextOf(scene->m_DamageSecondText), "副武器伤害：30%");
  EXPECT_EQ(TextOf(scene->m_DamageWingmanText), "僚机伤害：0%");
  // After clearing, the total is 0, and the shares must read 0% without a division by it.
  scene->ClearDamage();
  EXPECT_EQ(TextOf(scene->m_DamageMainText), "主武器伤害：0%");
  EXPECT_FLOAT_EQ(scene->totalD, 0);
}

TEST_F(GameSceneTest, AMissingPayloadKeyIsLoggedAndIgnored) {
  ASSERT_NE(Open(), nullptr);
  // The capture has to start before the messages are sent, as it sees what is logged from here on.
  engine::LogCapture log;
  // The first message carries no payload, so the key is missing. The second has the key with the
  // wrong type. Both must be logged once under the key's name and must not reach the bars.
  ManagerMessages::Instance().SendMessage(UIMessageTag::FLIGHT_HP);
  auto data = ManagerMessages::Instance().GetOneData();
  data->AddData("Percent", 1);  // an int where a float belongs
  ManagerMessages::Instance().SendMessage(UIMessageTag::FLIGHT_HP, std::move(data));
  int errors = 0;
  for (const auto& r : log.records())
    if (r.level == engine::LogLevel::Error && r.message.find("\"Percent\"") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 2);
}

TEST_F(GameSceneTest, TheSupportStopSwitchesTheCanvasToItsCameraAndBack) {
  ASSERT_NE(Open(), nullptr);
  engine::Canvas* canvas = manager_->UiRoot();
  ASSERT_NE(canvas, nullptr);
  // Opening the shop hands the canvas to a camera, and closing it must restore the overlay mode. A
  // canvas left in camera mode would change how the rest of the screen is drawn.
  Ui().SendMessage_SupportShop(true, SupportType::None);
  EXPECT_TRUE(Shown(Scene()->m_SupportShopTransform->gameObject()));
  EXPECT_EQ(canvas->renderMode(), engine::Canvas::RenderMode::ScreenSpaceCamera);
  Ui().SendMessage_SupportShop(false, SupportType::None);
  EXPECT_FALSE(Shown(Scene()->m_SupportShopTransform->gameObject()));
  EXPECT_EQ(canvas->renderMode(), engine::Canvas::RenderMode::ScreenSpaceOverlay);
}

TEST_F(GameSceneTest, TheBossWarningNamesTheBossAndTurnsItsPicture) {
  ASSERT_NE(Open(), nullptr);
  // The names are registered under bracketed keys. A config text that matches such a key is looked
  // up, and any other text is shown as it stands.
  LocalizationComponent::Instance()->AddRawString("[Flight.301.realName]", "无畏舰");
  LocalizationComponent::Instance()->AddRawString("[Flight.301.eRealName]", "舰队旗舰");
  FlightConfig boss;
  boss.uniqueId = 301;
  boss.eRealName = "THE WARDEN";
  boss.realName = "[Flight.301.realName]";
  boss.needRevert = true;
  // The table gets the address of a local config, so the entry has to be removed before the test
  // returns.
  Manager_Config_Flight::Instance().Flights[301] = &boss;
  Ui().SendMessage_WarningBoss(301);
  GameScene* scene = Scene();
  EXPECT_TRUE(Shown(scene->m_BossShowRectTransform));
  EXPECT_EQ(TextOf(scene->m_BossShoweNameText), "THE WARDEN") << "a plain second name shows as written";
  // The name plate and the bar read the dictionary's name; a keyed second name is looked up.
  engine::Transform* plate = scene->m_BossShownameLocalizedImage->transform()->Find("Text");
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(TextOf(plate->gameObject()->GetComponent<engine::Text>()), "无畏舰");
  // The config is edited in place and the warning sent again. The scene reads the config on every
  // warning, so the new name appears without registering it anew.
  boss.eRealName = "[Flight.301.eRealName]";
  Ui().SendMessage_WarningBoss(301);
  EXPECT_EQ(TextOf(scene->m_BossShoweNameText), "舰队旗舰");
  EXPECT_EQ(scene->m_BossShowpicImage->transform()->localEulerAngles().z, -180);
  // The picture object is reused between bosses. The rotation has to be written for an upright
  // boss too, or the half turn of the previous one would remain.
  boss.needRevert = false;
  Ui().SendMessage_WarningBoss(301);
  EXPECT_EQ(scene->m_BossShowpicImage->transform()->localEulerAngles(), (engine::Vector3{1, 1, 1}));
  Manager_Config_Flight::Instance().Flights.erase(301);
}
