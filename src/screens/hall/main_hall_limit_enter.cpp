/*
 * Runs the panel in front of the endless run. ResetUI refills it from the save record, Enter
 * either starts at once or offers a dash, and the start buttons all end in StartGame, which makes
 * its checks, books the costs, saves and only then launches. The panel has two layouts with the
 * same content, so most values are written twice although only one layout is shown. The rank
 * preview arrives separately: ResetPanel sends a request, and GetRankData later fills either the
 * first-place board or the five-row board.
 */
#include "screens/hall/main_hall_limit_enter.h"

#include "battle/flow/game_manager.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/skills/manager_props.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/game_const_data.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/gfx/text_layout.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "framework/localization/localized_widgets.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/advert_reward.h"
#include "rules/manager_ui_helper.h"
#include "screens/hall/hall_widgets.h"
#include "data/save/save_data.h"

namespace {
// Looked up on each call, so every read sees what the panel has just written to the record.
PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }
using HallWidgets::ChildText;
using HallWidgets::SetChildShown;
using HallWidgets::SetShown;
using LC = LocalizationComponent;
using RuntimeUtilities::Text;

// The scene's content switch; on when no battle controller is up.
bool OpenCaDanPoint() { return !GameManager::HasInstance() || GameManager::Instance()->OpenCaDanPoint; }
void SetRowText(engine::Component* row, const char* child, const std::string& text) {
  if (engine::Text* t = ChildText(row, child)) t->SetText(text);
}
// Gives the labels of one row the same colour; a label the row does not have is skipped.
void SetRowColor(engine::Component* row, const engine::Color& c) {
  for (const char* child : {"Number", "Name", "Point"})
    if (engine::Text* t = ChildText(row, child)) t->SetColor(c);
}
// The name is typed text while labels here can carry rich-text tags, as the red key count does.
// Escaping makes a name such as "<b>x" appear as written instead of changing the label's look.
std::string Nick() { return engine::RichText::Escape(Save().NickName()); }
}  // namespace

void MainHallGroupBaseLimitEnter::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_ImageBG_InterImage, "ImageBG_Inter");
  QO_BIND(b, m_Image1EnterButton, "ImageBG_Inter/Image1/Enter");
  QO_BIND(b, m_Keys1TextText, "ImageBG_Inter/Keys1/Text");
  QO_BIND(b, m_Point1PointText, "ImageBG_Inter/Point1/Point");
  QO_BIND(b, m_Wave1WaveText, "ImageBG_Inter/Wave1/Wave");
  QO_BIND(b, m_BG_InterAward1RectTransform, "ImageBG_Inter/BG_Inter/Award1");
  QO_BIND(b, m_ImageBGImage, "ImageBG");
  QO_BIND(b, m_ImageEnterButton, "ImageBG/Image/Enter");
  QO_BIND(b, m_KeysTextText, "ImageBG/Keys/Text");
  QO_BIND(b, m_PointPointText, "ImageBG/Point/Point");
  QO_BIND(b, m_WaveWaveText, "ImageBG/Wave/Wave");
  QO_BIND(b, m_BGAwardRectTransform, "ImageBG/BG/Award");
  QO_BIND(b, m_LimitEnterBackButton, "Back");
  QO_BIND(b, m_LimitEnterSpurtImage, "Spurt");
  QO_BIND(b, m_ImageDesc1Text, "Spurt/Image/Desc1");
  QO_BIND(b, m_ImageDesc2Text, "Spurt/Image/Desc2");
  QO_BIND(b, m_ImageYesButton, "Spurt/Image/Yes");
  QO_BIND(b, m_ImageNoButton, "Spurt/Image/No");
  QO_BIND(b, m_ImageADButton, "Spurt/Image/AD");
  QO_BIND(b, m_ADTextText, "Spurt/Image/AD/Text");
  QO_BIND(b, m_ADADPropLocalizedText, "Spurt/Image/AD/ADProp");
  QO_BIND(b, m_BGRankListButton, "BG/RankList");
  QO_BIND(b, m_LimitEnterAgreementRectTransform, "Agreement");
  QO_BIND(b, m_NameTextText, "Agreement/Name/Text");
  QO_BIND(b, m_SignNameTextText, "Agreement/SignName/Text");
  QO_BIND(b, m_BGTImeText, "Agreement/BG/TIme");
  QO_BIND(b, m_AgreementCloseButton, "Agreement/Close");
  QO_BIND(b, m_LimitEnterAgreementBtnButton, "AgreementBtn");
  QO_BIND(b, m_BGFirstRankBGImage, "BG/FirstRankBG");
  QO_BIND(b, m_FirstRankBGItem_1Image, "BG/FirstRankBG/Item_1");
  QO_BIND(b, m_FItem_2NameText, "BG/FirstRankBG/FItem_2/Name");
  QO_BIND(b, m_FItem_3NameText, "BG/FirstRankBG/FItem_3/Name");
  QO_BIND(b, m_FItem_4NameText, "BG/FirstRankBG/FItem_4/Name");
  QO_BIND(b, m_FItem_5NameText, "BG/FirstRankBG/FItem_5/Name");
  QO_BIND(b, m_BGRankBGImage, "BG/RankBG");
  QO_BIND(b, m_RankBGItem_1Image, "BG/RankBG/Item_1");
  QO_BIND(b, m_RankBGItem_2Image, "BG/RankBG/Item_2");
  QO_BIND(b, m_RankBGItem_3Image, "BG/RankBG/Item_3");
  QO_BIND(b, m_RankBGItem_4Image, "BG/RankBG/Item_4");
  QO_BIND(b, m_RankBGItem_5Image, "BG/RankBG/Item_5");
}

// Index i is the widget Item_(i+1), so the player's row is index 1 at rank 2 and index 2 at lower
// ranks. The pointers are only filled after BindFields.
std::array<engine::Image*, 5> MainHallGroupBaseLimitEnter::Rows() const {
  return {m_RankBGItem_1Image, m_RankBGItem_2Image, m_RankBGItem_3Image, m_RankBGItem_4Image, m_RankBGItem_5Image};
}

void MainHallGroupBaseLimitEnter::InitUI(::UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  RegisterButton(m_Image1EnterButton, [this] { Enter(); });
  RegisterButton(m_ImageEnterButton, [this] { Enter(); });
  // Each layout has its own award button, and both lead to the same handler. An award block
  // without a Button child is passed over.
  for (engine::Transform* award : {m_BG_InterAward1RectTransform, m_BGAwardRectTransform})
    if (engine::GameObject* button = HallWidgets::Child(award, "Button"))
      RegisterButton(button->GetComponent<engine::Button>(), [this] { TakeDayAward(); });
  RegisterButton(m_LimitEnterBackButton, [this] { gameObject()->SetActive(false); });
  RegisterButton(m_ImageYesButton, [this] {
    // Tested before the dialog is hidden, so a click with 19 cat food against a cost of 20 leaves
    // the dialog open and the other choices available.
    if (Save().CatFood() < catSpurtCost) return;
    SetShown(m_LimitEnterSpurtImage, false);
    StartGame(true, false, true);
  });
  // Declining the dash does not cancel: the run starts from the normal beginning and still costs a
  // key.
  RegisterButton(m_ImageNoButton, [this] {
    SetShown(m_LimitEnterSpurtImage, false);
    StartGame(false, false, false);
  });
  RegisterButton(m_ImageADButton, [this] { Reward(); });
  RegisterButton(m_BGRankListButton, [] {
    // The ranking type is set on the Rank object, if there is one, and also sent as a message from
    // the window's callback; keep the two values equal.
    if (Rank* rank = Rank::Instance()) rank->rankType = RankType::TotalScoreRank;
    OpenWindow(UIFormTag::UIForm_Rank, UIFormShowMode::StackHideLast, UIRoot::Up(),
               [] { ManagerUIMessages::Instance().SendMessage_RankType(RankType::TotalScoreRank); });
  });
  RegisterButton(m_LimitEnterAgreementBtnButton, [this] { ShowAgreement(); });
  RegisterButton(m_AgreementCloseButton, [this] { SetShown(m_LimitEnterAgreementRectTransform, false); });
  SetShown(m_LimitEnterAgreementBtnButton, OpenCaDanPoint());
}

void MainHallGroupBaseLimitEnter::SetEnterInteractable(bool on) {
  m_Image1EnterButton->SetInteractable(on);
  m_ImageEnterButton->SetInteractable(on);
}

// Can be called again at any time after InitUI: it rebuilds the display from the record and also
// switches the Enter buttons back on, which StartGame turned off, as long as a key is left.
void MainHallGroupBaseLimitEnter::ResetUI() {
  const std::int32_t keys = Save().NoLimitModeKey();
  SetEnterInteractable(keys > 0);
  // With no key the count turns red, matching the disabled Enter buttons; with 1 or more it has
  // the label's own colour.
  const std::string keyText = Text::Format(keys == 0 ? "<color=#FF3333>{0}</color>" : "{0}", keys);
  m_Keys1TextText->SetText(keyText);
  m_KeysTextText->SetText(keyText);
  // The daily challenge needs one run, so the progress passed to the text stops at 1: three runs
  // today still give 1.
  const std::string challenge = LC::GS("[DailyChanllenge]", Save().DayNoLimitTimes() > 0 ? 1 : 0);
  for (engine::Transform* award : {m_BG_InterAward1RectTransform, m_BGAwardRectTransform})
    if (engine::Text* t = ChildText(award, "Challenge")) t->SetText(challenge);
  const std::string score = Text::Format("{0}", Save().HighestScore());
  const std::string wave = Text::Format("{0}", Save().NoLimitHighestWave());
  m_Point1PointText->SetText(score);
  m_PointPointText->SetText(score);
  m_Wave1WaveText->SetText(wave);
  m_WaveWaveText->SetText(wave);
  DayAwardCheck();
  if (OpenCaDanPoint()) CheckIsFirstOpen();
  SetShown(m_ImageBGImage, false);
  SetShown(m_ImageBG_InterImage, true);
  ResetPanel();
}

// Shows one of three states: already taken, not yet earned, or ready to take. With the award not
// taken and two endless runs today, "can" is true, so the marker appears and the button works;
// once taken, the number of runs no longer matters.
void MainHallGroupBaseLimitEnter::DayAwardCheck() {
  const bool taken = Save().DayNoLimitAward();
  const bool can = !taken && Save().DayNoLimitTimes() > 0;
  for (engine::Transform* award : {m_BG_InterAward1RectTransform, m_BGAwardRectTransform}) {
    SetShown(HallWidgets::Child(award, "Has"), taken);
    SetShown(HallWidgets::Child(award, "Cant"), !taken && !can);
    SetShown(HallWidgets::Child(award, "Can"), can);
    SetShown(HallWidgets::Child(award, "Point"), can);
    if (engine::GameObject* b = HallWidgets::Child(award, "Button"))
      if (auto* button = b->GetComponent<engine::Button>()) button->SetInteractable(can);
  }
}

void MainHallGroupBaseLimitEnter::TakeDayAward() {
  // The award is re-tested: one a day, after an endless run.
  if (Save().DayNoLimitAward() || Save().DayNoLimitTimes() <= 0) return;
  Save().CatFood(Save().CatFood() + kDayAward);
  // Must be set before DayAwardCheck, which reads the flag to switch the block to its taken state.
  // The save at the end then stores the cat food and the flag together.
  Save().DayNoLimitAward(true);
  DayAwardCheck();
  ManagerUIMessages::Instance().SendMessage_InitMyInfo();
  OpenWindow(UIFormTag::UIForm_AwardTip, UIFormShowMode::Tip, UIRoot::Up(),
             [] { ManagerUIMessages::Instance().SendMessage_AchievementAward(kDayAward, MoneyType::Mao, false); });
  Save().SaveData();
}

void MainHallGroupBaseLimitEnter::Enter() {
  const std::int32_t wave = Save().NoLimitHighestWave();
  // Below wave 3 a paid dash would be worth nothing, because StartGame computes floor(2 / 3) = 0.
  // Such players, and those with the content switch off, go straight into a normal run.
  if (wave != 0 && OpenCaDanPoint() && wave > 2) {
    SetShown(m_LimitEnterSpurtImage, true);
    SetShown(m_ADADPropLocalizedText, Save().ADPropNum() > 0);
    OpenSpurtConfirm();
  } else {
    StartGame(false, false, false);
  }
}

// The texts name the wave after the ones dashed over. With a best wave of 10 they get 10 / 3 + 1 =
// 4 for the paid dash and 20 / 3 + 1 = 7 for the advert, while StartGame stores 3 and 6. Change
// both places together.
void MainHallGroupBaseLimitEnter::OpenSpurtConfirm() {
  const std::int32_t w = Save().NoLimitHighestWave();
  m_ImageDesc1Text->SetText(LC::GS("[Spurt1]", w));
  m_ImageDesc2Text->SetText(LC::GS("[Spurt2]", w / 3 + 1));
  m_ADTextText->SetText(LC::GS("[Spurt3]", (2 * w) / 3 + 1));
  m_ImageYesButton->SetInteractable(Save().CatFood() >= catSpurtCost);
}

void MainHallGroupBaseLimitEnter::Reward() {
  SetShown(m_LimitEnterSpurtImage, false);
  // The panel may be destroyed before the advert calls back, so the callback holds a Ref and does
  // nothing if the panel is gone. The key is taken in StartGame, not at the click.
  AdvertReward::Play("endless dash", [self = engine::Ref<MainHallGroupBaseLimitEnter>(this)] {
    if (MainHallGroupBaseLimitEnter* panel = self.get()) panel->StartGame(true, true, false);
  });
}

// All refusals come before the first write, so a refused start leaves the record unchanged. The
// payment is tested here again because this method must not rely on its callers.
void MainHallGroupBaseLimitEnter::StartGame(bool spurt, bool ad, bool payCatFood) {
  if (Save().NoLimitModeKey() <= 0) {
    engine::LogWarning("MainHallGroupBaseLimitEnter: no no-limit key, the run does not start");
    return;
  }
  if (payCatFood && Save().CatFood() < catSpurtCost) return;
  if (spurt) {
    const std::int32_t w = Save().NoLimitHighestWave();
    // The paid dash covers a third of the best wave and the advert dash two thirds, rounded down:
    // a best wave of 11 gives 3 or floor(22 / 3) = 7. Without a dash spurtWave is not touched, and
    // the spurt flag passed to the run tells the cases apart.
    const float v = static_cast<float>(ad ? 2 * w : w);
    GameEntityHelper::Instance().GetGameData()->spurtWave = static_cast<int>(std::floor(v / 3.0f));
  }
  Save().NoLimitModeKey(Save().NoLimitModeKey() - 1);
  // Turned off as soon as the key is taken, so that a second press of Enter cannot take another
  // key while the run is starting.
  SetEnterInteractable(false);
  if (payCatFood) {
    Save().CatFood(Save().CatFood() - catSpurtCost);
    ManagerUIMessages::Instance().SendMessage_InitMyInfo();
  }
  Save().PlayerStartGameTimes(Save().PlayerStartGameTimes() + 1);
  Manager_UIHelper::Instance().CheckOneNewYearMission(NYMissionType::PlayInfinite, 1);
  // One save after the key, the payment and the run count have changed, and before the run is
  // launched.
  Save().SaveData();
  ManagerMapHelper::Instance().SetBattleChooseForInfinity();
  // A starter that has been set replaces the normal launch, but the booking above has happened
  // either way.
  if (runStarter) {
    runStarter(GameModeType::GameInfinite, spurt);
  } else if (GameManager::HasInstance()) {
    RuntimeUtilities::Coroutine::Run("GameSatrt", GameManager::Instance()->GameStart(GameModeType::GameInfinite, spurt));
  }
}

void MainHallGroupBaseLimitEnter::ShowAgreement() {
  SetShown(m_LimitEnterAgreementRectTransform, true);
  m_NameTextText->SetText(Nick());
  m_SignNameTextText->SetText(Nick());
  const engine::DateTime t = Save().OpenInifityTime();
  m_BGTImeText->SetText(LC::GS("[OpenInifityTime]", t.year, t.month, t.day));
}

void MainHallGroupBaseLimitEnter::CheckIsFirstOpen() {
  if (engine::Prefs::GetInt(kFirstOpenKey, 0) != 0) return;
  // Goes through the button's own click handler, so InitUI must have registered it first. The flag
  // is written out at once, which keeps the page from opening by itself the next time.
  m_LimitEnterAgreementBtnButton->onClick.Invoke();
  engine::Prefs::SetInt(kFirstOpenKey, 1);
  engine::Prefs::Save();
}

void MainHallGroupBaseLimitEnter::ResetPanel() {
  Rank* rank = Rank::Instance();
  if (!rank) return;
  rank->rankType = RankType::TotalScoreRank;
  rank->RankRequest(
      [self = engine::Ref<MainHallGroupBaseLimitEnter>(this)](const RankDatas* list) {
        if (MainHallGroupBaseLimitEnter* panel = self.get()) panel->GetRankData(list);
      },
      false);
}

std::string MainHallGroupBaseLimitEnter::GetRandomName() {
  const auto& names = GameConstData::Instance().names;
  if (names.empty()) return "";
  // Both ends are included, so the upper bound is size - 1: 8 names give 0 to 7. Draws are
  // independent, and two rows can show the same name.
  const int i = RuntimeUtilities::Random::GetRandomInclusive(0, static_cast<int>(names.size()) - 1);
  return names[static_cast<size_t>(i)];
}

// Fills the rows around the player with random names and leaves the player's own row to
// GetRankData. At rank 2 that skips index 1, further down it skips index 2.
void MainHallGroupBaseLimitEnter::SetRandomName(bool isfirst, bool isSec) {
  if (isfirst) {
    for (engine::Text* t : {m_FItem_2NameText, m_FItem_3NameText, m_FItem_4NameText, m_FItem_5NameText})
      t->SetText(GetRandomName());
    return;
  }
  const auto rows = Rows();
  for (engine::Image* row : {isSec ? rows[2] : rows[1], rows[0], rows[3], rows[4]}) SetRowText(row, "Name", GetRandomName());
}

// Sets both rows each time, because an earlier answer may have coloured them the other way round.
void MainHallGroupBaseLimitEnter::ChangeColor(bool isSec) {
  const auto rows = Rows();
  SetRowColor(rows[1], isSec ? me : notme);
  SetRowColor(rows[2], isSec ? notme : me);
}

void MainHallGroupBaseLimitEnter::GetRankData(const RankDatas* rankDatas) {
  RankData own{500, "", 0, 0};
  // The last entry of the list is read as the player's own. A null or empty list keeps the default
  // rank of 500, which leads to the "500+" display below.
  if (rankDatas && !rankDatas->datas.empty()) own = rankDatas->datas.back();
  const int r = own.rowNo;
  const int s = own.score;
  const auto rows = Rows();
  if (r == 1) {
    SetRandomName(true, false);
    SetShown(m_BGFirstRankBGImage, true);
    SetShown(m_BGRankBGImage, false);
    SetRowText(m_FirstRankBGItem_1Image, "Point", Text::Format("{0}", s));
    SetRowText(m_FirstRankBGItem_1Image, "Name", Nick());
    return;
  }
  SetShown(m_BGFirstRankBGImage, false);
  SetShown(m_BGRankBGImage, true);
  if (r == 500) {
    for (engine::Image* row : rows) SetRowText(row, "Number", "500+");
    return;
  }
  const std::string lower = LC::GS("[LowerScore]");
  if (r == 2) {
    SetRandomName(false, true);
    ChangeColor(true);
    ManagerProps::SetRankBG(true, rows[1]);
    SetRowText(rows[1], "Name", Nick());
    SetRowText(rows[1], "Point", Text::Format("<size=48>{0}</size>", s));
    ManagerProps::SetRankBG(false, rows[2]);
    SetRowText(rows[2], "Point", lower);
    // Rank 2 has only one place above it, so the player sits in the second row and the numbers run
    // from 1 to 5.
    for (int i = 0; i < 5; ++i) SetRowText(rows[i], "Number", Text::Format("{0}", r - 1 + i));
    return;
  }
  SetRandomName(false, false);
  ChangeColor(false);
  ManagerProps::SetRankBG(false, rows[1]);
  SetRowText(rows[1], "Point", LC::GS("[HigherScore]"));
  ManagerProps::SetRankBG(true, rows[2]);
  SetRowText(rows[2], "Name", Nick());
  SetRowText(rows[2], "Point", Text::Format("{0}", s));
  // From rank 3 on the player is in the middle row: rank 37 shows 35 to 39, and rank 3 shows 1 to
  // 5.
  for (int i = 0; i < 5; ++i) SetRowText(rows[i], "Number", Text::Format("{0}", r - 2 + i));
  // Nobody can be shown as lower than a score of 0, so the rows beneath then read "0" instead.
  const std::string tail = s != 0 ? lower : "0";
  SetRowText(rows[3], "Point", tail);
  SetRowText(rows[4], "Point", tail);
}
