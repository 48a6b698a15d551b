/*
 * Shows the player's bar with name, level, currencies and skill icons, and a statistics page that
 * opens from it. Buttons and messages lead to the same few handlers: ResetBaseInfo rewrites the
 * bar, while OnRevice_SetBack opens the page and fills it through ResetDetailInfo and Compute.
 * Both skill lists draw from the player's current skills and are refilled by their ResetUI.
 * Nothing is cached between refreshes; the values come from the save record each time.
 */
#include "screens/hall/my_info_details.h"

#include <cmath>

#include "battle/flow/manager_map_helper.h"
#include "battle/flow/tutorial_gate.h"
#include "battle/skills/manager_skill.h"
#include "battle/skills/manager_props.h"
#include "battle/world/generated/game_entity.h"
#include "data/config/skill_config.h"
#include "data/save/save_data.h"
#include "engine/gfx/widgets.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "screens/hall/hall_widgets.h"

using HallWidgets::SetShown;

namespace {

PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }
using Fmt = RuntimeUtilities::Text;
// A best pass time at or above this value means there is no finished run yet, and Compute then
// picks the text without a time.
constexpr float kNoPassRecord = 2147483648.0f;

// Runs what is registered on the button, as a real click would; a null button is ignored.
void InvokeClick(engine::Button* button) {
  if (button) button->onClick.Invoke();
}

}  // namespace

// ---- Skill lists ----------------------------------------------------------------------------

void MyInfoDetailsSkillList::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_ViewportContentRectTransform, "Viewport/Content");
  QO_BIND(b, m_ContentItemRectTransform, "Viewport/Content/Item");
}

void MyInfoDetailsSkillList::InitUI(UIFormTag tag) {
  UIFormGroupDynamicContent::InitUI(tag);
  SetContentAndChild(m_ViewportContentRectTransform, m_ContentItemRectTransform);
}

// Sized by all skills held, which is an upper bound: ShowLayout may leave some out and hides the
// items it did not use.
void MyInfoDetailsSkillList::ResetUI() {
  InitLayout(static_cast<int>(Manager_Skill::Instance().GetMySkills().size()));
}

// Packs the visible skills into the first items without gaps. With 6 skills, 2 of them not meant
// for the main hall, items 0 to 3 are filled and items 4 and 5 are hidden.
engine::Routine MyInfoDetailsSkillList::ShowLayout() {
  std::size_t shown = 0;
  Manager_SkillCreator& creator = Manager_SkillCreator::Instance();
  for (GameEntity* skill : Manager_Skill::Instance().GetMySkills()) {
    if (shown >= itemCache.size()) break;
    // The order of the tests matters: the entity may be null or lack the unique component, and
    // unique() is read only after both are ruled out. Skills without a config are skipped and use
    // up no item.
    const SkillStateBase* cfg = skill && skill->hasUnique() ? creator.GetSkillConfig(skill->unique().id) : nullptr;
    if (!cfg || !cfg->showInMainHall) continue;
    Fill(itemCache[shown++], cfg);
  }
  // Items are reused, so leftovers from a longer list must be switched off or old icons would stay
  // visible.
  for (std::size_t i = shown; i < itemCache.size(); ++i) itemCache[i]->gameObject()->SetActive(false);
  co_await UIFormGroupDynamicContent::ShowLayout();
}

void MyInfoDetailsSkillList::Fill(engine::Transform* item, const SkillStateBase* cfg) {
  auto* image = item->gameObject()->GetComponent<engine::Image>();
  // The cantSp picture is preferred when one is set; otherwise the normal sp picture is used.
  ManagerProps::SetImage(cfg->cantSp.IsSet() ? cfg->cantSp.key : cfg->sp.key, image, true);
  item->gameObject()->SetActive(true);
}

void MyInfoDetailsGroupDynamicContentBGBuffs::Fill(engine::Transform* item, const SkillStateBase* cfg) {
  auto* image = item->gameObject()->GetComponent<engine::Image>();
  ManagerProps::SetImage(cfg->cantSp.IsSet() ? cfg->cantSp.key : cfg->sp.key, image);
  if (engine::GameObject* detail = HallWidgets::Child(item, "Detail")) {
    // The button keeps the config pointer, not a copy, so the config must stay alive as long as
    // the item can be clicked. An item without a Detail child only gets its picture.
    RegisterButton(detail->GetComponent<engine::Button>(), [cfg] {
      UIFormHelpers::OpenWindow(UIFormTag::UIForm_PropDetail, UIFormShowMode::Tip, UIRoot::Up(),
                                [cfg] { ManagerUIMessages::Instance().SendMessage_SkillDetail(cfg, 0, 500); });
    });
  }
  item->gameObject()->SetActive(true);
}

// ---- The bar --------------------------------------------------------------------------------

void MyInfoDetails::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_MyInfoRectTransform, "MyInfo");
  QO_BIND(b, m_NickNamenameText, "MyInfo/NickName/name");
  QO_BIND(b, m_LevelLevelText, "MyInfo/Level/Level");
  QO_BIND(b, m_AgesGoldAgesGoldText, "MyInfo/AgesGold/AgesGold");
  QO_BIND(b, m_CatFoodCatFoodText, "MyInfo/CatFood/CatFood");
  QO_BIND(b, m_ImageAgesGoldButton, "MyInfo/Image/AgesGold");
  QO_BIND(b, m_ImageCatFoodButton, "MyInfo/Image/CatFood");
  QO_BIND(b, m_ImageButtonButton, "MyInfo/Image/Button");
  QO_BIND(b, m_ImageBuffs, "MyInfo/Image/Buffs");
  QO_BIND(b, m_BGImage, "BG");
  QO_BIND(b, m_BGSetBTnButton, "BG/SetBTn");
  QO_BIND(b, m_CloseButton, "Close");
  QO_BIND(b, m_InGameTimeInGameTimeText, "BG/InGameTime/InGameTime");
  QO_BIND(b, m_CurrentRoundCurrentRoundText, "BG/CurrentRound/CurrentRound");
  QO_BIND(b, m_PlayRoundTimesPlayRoundTimesText, "BG/PlayRoundTimes/PlayRoundTimes");
  QO_BIND(b, m_PassedTimesPassedTimesText, "BG/PassedTimes/PassedTimes");
  QO_BIND(b, m_PassTimePassTimeText, "BG/PassTime/PassTime");
  QO_BIND(b, m_DeathNumDeathNumText, "BG/DeathNum/DeathNum");
  QO_BIND(b, m_MaxWaveMaxWaveText, "BG/MaxWave/MaxWave");
  QO_BIND(b, m_MaxScoreMaxScoreText, "BG/MaxScore/MaxScore");
  QO_BIND(b, m_BGBuffs, "BG/Buffs");
}

void MyInfoDetails::InitUI() {
  RegisterButton(m_ImageAgesGoldButton, [this] { OpenShop(); });
  RegisterButton(m_ImageCatFoodButton, [this] { OpenShop(); });
  RegisterButton(m_BGSetBTnButton, [this] { OpenSettings(); });
  RegisterButton(m_CloseButton, [this] { CloseStatistics(); });
  RegisterButton(m_ImageButtonButton, [this] { OnRevice_SetBack(); });
  RegisterMessage(UIMessageTag::MYINFO_DETAIL, &MyInfoDetails::ResetBaseInfo);
  RegisterMessage(UIMessageTag::CLOSE_MYINFO, &MyInfoDetails::OnReceive_CloseWindow);
  RegisterMessage(UIMessageTag::MYINFO_SKILL_REFRESH, &MyInfoDetails::OnReceive_RefreshBuff);
  RegisterMessage(UIMessageTag::SET_BACK, &MyInfoDetails::OnRevice_SetBack);
  // The lists are set up here because ResetUI below refills them and relies on their content and
  // template item being known.
  m_BGBuffs->InitUI(GetUIFormTag());
  m_ImageBuffs->InitUI(GetUIFormTag());
}

// The statistics page is closed again on every reset. The bar hides itself only if neither guide
// gate has passed; one of them is enough to keep it.
void MyInfoDetails::ResetUI() {
  ResetBaseInfo();
  SetShown(m_BGImage, false);
  SetShown(m_CloseButton, false);
  m_BGBuffs->ResetUI();
  m_ImageBuffs->ResetUI();
  // (The gates read the record, or count as passed for a run the command line started.)
  if (!TutorialGate::GuideEnd() && !TutorialGate::FirstGuideEnd()) Hide();
}

// Serves both as a message handler and as a direct call from ResetUI; the message data is not
// used.
void MyInfoDetails::ResetBaseInfo(WinData*) {
  PlayerDataHelper& save = Save();
  SetTextLabel(m_LevelLevelText, Fmt::Format("{0}", save.Level()));
  SetTextLabel(m_AgesGoldAgesGoldText, Fmt::Format("{0}", save.AgesGold()));
  SetTextLabel(m_CatFoodCatFoodText, Fmt::Format("{0}", save.CatFood()));
  SetTextLabel(m_NickNamenameText, save.NickName());
}

void MyInfoDetails::OnReceive_CloseWindow(WinData*) { Hide(); }

// Refills only the icon strip of the bar. The list on the statistics page is refilled when that
// page opens.
void MyInfoDetails::OnReceive_RefreshBuff(WinData*) { m_ImageBuffs->ResetUI(); }

void MyInfoDetails::OnRevice_SetBack(WinData*) {
  SetShown(m_CloseButton, true);
  SetShown(m_BGImage, true);
  // The figures are read at the moment of opening, so the page shows the current record even if
  // the bar was reset long before.
  ResetDetailInfo();
  m_BGBuffs->ResetUI();
}

// The page's background doubles as its open or closed state; no separate flag needs to be kept in
// step.
bool MyInfoDetails::statisticsShown() const { return HallWidgets::Shown(m_BGImage); }

void MyInfoDetails::OpenShop() {
  OpenWindow(UIFormTag::UIForm_GongGaoShop, UIFormShowMode::Normal, UIRoot::Bottom());
  // Closes the statistics page through its own button, so anything registered there runs too. If
  // the page is already closed, this only sets the same states again.
  InvokeClick(m_CloseButton);
}

void MyInfoDetails::OpenSettings() {
  OpenWindow(UIFormTag::UIForm_Setting, UIFormShowMode::Tip, UIRoot::Up(),
             [] { ManagerUIMessages::Instance().SendMessage_SetCenter(true); });
  InvokeClick(m_CloseButton);
}

void MyInfoDetails::CloseStatistics() {
  SetShown(m_MyInfoRectTransform, true);
  SetShown(m_CloseButton, false);
  SetShown(m_BGImage, false);
}

// Only builds the texts and touches no widget; the round comes in as a parameter instead of being
// looked up here.
MyInfoDetails::Statistics MyInfoDetails::Compute(int topCircle) {
  using L = LocalizationComponent;
  PlayerDataHelper& save = Save();
  Statistics s;
  const float t = save.InGameHours();
  std::int32_t h = 0, m = 0, sec = 0;
  Manager_UIHelper::GetTime(t, h, m, sec);
  // The value is in seconds, whatever the accessor's name suggests, as the division by 3600 shows.
  // From one hour on it is given as hours with two decimals, so 5400 becomes 1.50; below that,
  // minutes and seconds are used.
  s.playTime = h != 0 ? L::GS("[GamePlayTimes2]", Fmt::Format("{0:F2}", t / 3600.0f)) : L::GS("[GamePlayTimes1]", m, sec);
  s.level = L::GS("[GameLevel]", topCircle);
  s.runs = L::GS("[GameCounts]", save.PlayerStartGameTimes());
  // The stored number is one higher than the count shown: a stored 4 appears as 3.
  s.passed = L::GS("[GamePassCounts]", save.GamePassed() - 1);
  s.deaths = L::GS("[GameDeathTimes]", save.DeadNum());
  const float p = save.MinPassTime();
  // Written as a negated comparison, so a NaN also counts as no record. Otherwise 754 seconds give
  // 12 minutes and 34 seconds, while exactly 3600 already takes the form in hours.
  if (!(p < kNoPassRecord))
    s.passTime = L::GS("[GamePassTimes1]");
  else if (p < 3600.0f)
    s.passTime = L::GS("[GamePassTimes2]", static_cast<int>(std::floor(p / 60.0f)), static_cast<int>(std::floor(std::fmod(p, 60.0f))));
  else
    s.passTime = L::GS("[GamePassTimes3]", Utility::Math::GetFloatTwo(p / 3600.0f));
  s.wave = L::GS("[GameWave]", save.NoLimitHighestWave());
  // A nonzero big score takes precedence over the ordinary one, which is shown only while the big
  // score is still 0.
  s.score = save.HighestBigScore() != 0 ? L::GS("[GameScore2]", Manager_UIHelper::GetFloatOfMillion(save.HighestBigScore()))
                                        : L::GS("[GameScore]", save.HighestScore());
  return s;
}

void MyInfoDetails::ResetDetailInfo() {
  // Everything is computed once before the first label is written, so all eight labels come from
  // the same reading.
  const Statistics s = Compute(ManagerMapHelper::TopCircle());
  SetTextLabel(m_InGameTimeInGameTimeText, s.playTime);
  SetTextLabel(m_CurrentRoundCurrentRoundText, s.level);
  SetTextLabel(m_PlayRoundTimesPlayRoundTimesText, s.runs);
  SetTextLabel(m_PassedTimesPassedTimesText, s.passed);
  SetTextLabel(m_PassTimePassTimeText, s.passTime);
  SetTextLabel(m_DeathNumDeathNumText, s.deaths);
  SetTextLabel(m_MaxWaveMaxWaveText, s.wave);
  SetTextLabel(m_MaxScoreMaxScoreText, s.score);
}
