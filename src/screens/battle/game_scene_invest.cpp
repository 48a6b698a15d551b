/*
 * Shows the two investments with amounts worked out from the player's HP and shield, applies the
 * stable one itself and hands the risk one to Manager_UIHelper. The state lives in the shared
 * GameData: ResetUI fills the texts from it, and ButtonEnable decides from it which buttons react.
 * Each toggle handler switches the other toggle off, records its own default and stores both, with
 * autoChooseDelay as the link to the countdown. Fields have to be bound before InitUI, and ResetUI
 * has to run when the panel opens, because nothing here refreshes the amounts while it is up.
 */
#include "screens/battle/game_scene_invest.h"

#include <cmath>

#include "battle/combat/flight_manager.h"
#include "battle/world/controller_control.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "engine/core/prefs.h"
#include "framework/localization/localization_component.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "screens/battle/battle_ui.h"

using battle_ui::SetActive;

namespace {

// Written to GameData's autoChooseDelay, where 0 stands for no running countdown; the toggle
// handlers start one just when they find that 0.
constexpr float kAutoChooseDelay = 5;

GameData* Data() { return GameEntityHelper::Instance().GetGameData(); }

int Floor(float v) { return static_cast<int>(std::floor(v)); }

void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
void SetColor(engine::Text* t, engine::Color c) {
  if (t) t->SetColor(c);
}

}  // namespace

void GameSceneGroupBaseInvestImage::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_RiskRiskBtnButton, "Risk/RiskBtn");
  QO_BIND(b, m_RiskBtnTextText, "Risk/RiskBtn/Text");
  QO_BIND(b, m_RiskDescText, "Risk/Desc");
  QO_BIND(b, m_RiskGetText, "Risk/Get");
  QO_BIND(b, m_RiskRestTimeText, "Risk/RestTime");
  QO_BIND(b, m_StableStableBtnButton, "Stable/StableBtn");
  QO_BIND(b, m_StableBtnTextText, "Stable/StableBtn/Text");
  QO_BIND(b, m_StableGetText, "Stable/Get");
  QO_BIND(b, m_StableTextText, "Stable/Text");
  QO_BIND(b, m_PointTextText, "Point/Text");
  QO_BIND(b, m_RiskTg_RiskToggle, "Risk/Tg_Risk");
  QO_BIND(b, m_StableTg_StableToggle, "Stable/Tg_Stable");
  QO_BIND(b, m_Tg_RiskLabelText, "Risk/Tg_Risk/Label");
  QO_BIND(b, m_Tg_StableLabelText, "Stable/Tg_Stable/Label");
  QO_BIND(b, m_RiskLightImage, "Risk/Light");
  QO_BIND(b, m_StableLightImage, "Stable/Light");
  QO_BIND(b, m_InvestImageCloseButton, "Close");
}

// Old listeners are removed before one is added, so a repeated InitUI doesn't make a toggle run
// its handler twice. The close button hides the panel and leaves points, defaults and countdown
// alone.
void GameSceneGroupBaseInvestImage::InitUI(UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  RegisterButton(m_InvestImageCloseButton, [this] { gameObject()->SetActive(false); });
  RegisterButton(m_RiskRiskBtnButton, [this] { OnRisk(); });
  RegisterButton(m_StableStableBtnButton, [this] { OnStable(); });
  if (m_RiskTg_RiskToggle) {
    m_RiskTg_RiskToggle->onValueChanged.RemoveAllListeners();
    m_RiskTg_RiskToggle->onValueChanged.AddListener([this](bool on) { OnRiskToggle(on); });
  }
  if (m_StableTg_StableToggle) {
    m_StableTg_StableToggle->onValueChanged.RemoveAllListeners();
    m_StableTg_StableToggle->onValueChanged.AddListener([this](bool on) { OnStableToggle(on); });
  }
}

// Setting a toggle runs its handler, so restoring a default can also start the countdown. Stable
// is set last: if both were stored as 1, its handler turns risk off again and stable remains.
void GameSceneGroupBaseInvestImage::SetDefaultChoose() {
  // Both are read first: each toggle's listener writes both preferences.
  const bool risk = engine::Prefs::GetInt(kDefaultRiskKey) == 1;
  const bool stable = engine::Prefs::GetInt(kDefaultStableKey) == 1;
  if (m_RiskTg_RiskToggle) m_RiskTg_RiskToggle->SetIsOn(risk);
  if (m_StableTg_StableToggle) m_StableTg_StableToggle->SetIsOn(stable);
}

void GameSceneGroupBaseInvestImage::ShowCounter(const GameData* run) {
  SetText(m_PointTextText, LocalizationComponent::GS("[LeftCount]", run->investCount));
  // The text's parent is switched, so the counter's frame disappears along with the number when no
  // point is left.
  if (m_PointTextText) SetActive(m_PointTextText->gameObject()->parent(), run->investCount > 0);
}

// Risk needs a point and no earlier risk investment still waiting; stable needs just the point.
// With one point and a takeEffectDelay of 12, stable can be pressed and risk can't.
void GameSceneGroupBaseInvestImage::ButtonEnable(const GameData* run) {
  const bool risk = run->takeEffectDelay == 0 && run->investCount > 0;
  const bool stable = run->investCount > 0;
  if (m_RiskRiskBtnButton) m_RiskRiskBtnButton->SetInteractable(risk);
  if (m_StableStableBtnButton) m_StableStableBtnButton->SetInteractable(stable);
  SetColor(m_RiskBtnTextText, risk ? ableRiskBtn : disableRiskBtn);
  SetColor(m_StableBtnTextText, stable ? aableStable : disableStable);
}

void GameSceneGroupBaseInvestImage::ResetUI() {
  const GameData* run = Data();
  GameEntity* player = ManagerFlights::Instance().GetMySelf();
  const float hp = player ? ManagerFlights::Instance().GetFlightHP(player) : 0.0f;
  const float sh = player ? ManagerFlights::Instance().GetFlightShield(player) : 0.0f;
  // With 1000 HP and 500 shield the risk text asks for 600 and 300 and promises 900 and 450, while
  // the stable text offers 100 and 50. Without a player the amounts are 0.
  const int payHp = Floor(0.6f * hp), paySh = Floor(0.6f * sh);
  SetText(m_RiskRestTimeText, run->takeEffectDelay > 0 ? LocalizationComponent::GS("[LeftSecond]", run->takeEffectDelay)
                                                       : LocalizationComponent::GS("[ThirtySecond]"));
  ShowCounter(run);
  SetText(m_RiskDescText, LocalizationComponent::GS("[TZEffect1]", payHp, paySh));
  // The return is taken from the rounded payment, not from the HP: 103 HP pays 61 and gives back
  // 91, where 90 % of 103 would round down to 92.
  SetText(m_RiskGetText, LocalizationComponent::GS("[TZEffect2]", Floor(1.5f * payHp), Floor(1.5f * paySh), 20));
  SetText(m_StableGetText, LocalizationComponent::GS("[TZEffect3]", Floor(0.1f * hp), Floor(0.1f * sh), 10));
  ButtonEnable(run);
}

void GameSceneGroupBaseInvestImage::OnRisk() {
  GameData* run = Data();
  Manager_UIHelper::Instance().AutoChooseInvest(false);
  if (run->defaultRisk) run->autoChooseDelay = kAutoChooseDelay;
  // Drawn after AutoChooseInvest, so that it shows the count which that call leaves behind.
  ShowCounter(run);
  if (m_RiskRiskBtnButton) m_RiskRiskBtnButton->SetInteractable(false);
  if (m_StableStableBtnButton) m_StableStableBtnButton->SetInteractable(run->investCount > 0);
  gameObject()->SetActive(false);
  ManagerUIMessages::Instance().SendMessage_ShowInvest();
}

void GameSceneGroupBaseInvestImage::OnStable() {
  GameData* run = Data();
  // Keeps investCount from dropping below zero, whichever way the handler is reached.
  if (run->investCount <= 0) return;
  run->investCount -= 1;
  run->useInvestCount += 1;
  const int n = run->useInvestCount;
  SetText(m_PointTextText, LocalizationComponent::GS("[LeftCount]", run->investCount));
  if (run->defaultStable) run->autoChooseDelay = kAutoChooseDelay;
  // The count already includes this investment, so a useInvestCount of 1 gives a factor of 1.11
  // and 5 gives 1.15.
  const float grow = 1.1f + 0.01f * static_cast<float>(n);
  const int h = Floor(run->baseHealth * grow), s = Floor(run->baseShield * grow);
  run->healthBuff += static_cast<float>(h);
  run->shieldBuff += static_cast<float>(s);
  // The 10 is repeated as a literal in ResetUI's stable text; change both together.
  run->injuryAddBuff += 10;
  Manager_UIHelper::Instance().ReplaceMyInfo(h, s);
  // Has to be cleared before ButtonEnable, which would otherwise keep the risk button off even
  // with points left.
  run->takeEffectDelay = 0;
  ButtonEnable(run);
  ShowCounter(run);
  ManagerUIMessages::Instance().SendMessage_ShowInvest();
  gameObject()->SetActive(false);
}

// Runs after a handler has cleared its own default. If the other default still stands the
// countdown goes on; with neither left it is stopped and the screen is told to show 0.
void GameSceneGroupBaseInvestImage::DefaultOff() {
  GameData* run = Data();
  if (run->defaultRisk || run->defaultStable) return;
  run->autoChooseDelay = 0;
  ManagerUIMessages::Instance().SendMessage_ShowInvest();
  ManagerUIMessages::Instance().SendMessage_InvestTimeRefresh(0);
}

void GameSceneGroupBaseInvestImage::OnStableToggle(bool on) {
  GameData* run = Data();
  if (on) {
    // Comes before defaultStable is set. The risk handler then finds both defaults off, and
    // DefaultOff zeroes its countdown, so the test below starts a full one: a switch with 2
    // seconds left begins again at 5.
    if (m_RiskTg_RiskToggle && m_RiskTg_RiskToggle->isOn()) m_RiskTg_RiskToggle->SetIsOn(false);
    if (!run->defaultRisk && run->investCount > 0 && run->autoChooseDelay == 0 &&
        !Controller_Control::Instance().CheckGameState_Spurt())
      run->autoChooseDelay = kAutoChooseDelay;
    run->defaultStable = true;
    SetActive(m_StableLightImage, true);
    SetActive(m_RiskLightImage, false);
    SetColor(m_Tg_StableLabelText, chooseLaber);
    SetColor(m_Tg_RiskLabelText, unChooseLaber);
  } else {
    run->defaultStable = false;
    DefaultOff();
  }
  SavePreferences();
}

void GameSceneGroupBaseInvestImage::OnRiskToggle(bool on) {
  GameData* run = Data();
  if (on) {
    if (m_StableTg_StableToggle && m_StableTg_StableToggle->isOn()) m_StableTg_StableToggle->SetIsOn(false);
    // Unlike stable, risk also waits for takeEffectDelay to be 0. When the test fails the default
    // is still recorded below, just without starting a countdown here.
    if (!run->defaultStable && run->investCount > 0 && run->autoChooseDelay == 0 && run->takeEffectDelay == 0 &&
        !Controller_Control::Instance().CheckGameState_Spurt())
      run->autoChooseDelay = kAutoChooseDelay;
    run->defaultRisk = true;
    SetActive(m_RiskLightImage, true);
    SetActive(m_StableLightImage, false);
    SetColor(m_Tg_RiskLabelText, chooseLaber);
    SetColor(m_Tg_StableLabelText, unChooseLaber);
  } else {
    run->defaultRisk = false;
    DefaultOff();
  }
  SavePreferences();
}

void GameSceneGroupBaseInvestImage::SavePreferences() {
  const GameData* run = Data();
  engine::Prefs::SetInt(kDefaultRiskKey, run->defaultRisk ? 1 : 0);
  engine::Prefs::SetInt(kDefaultStableKey, run->defaultStable ? 1 : 0);
  engine::Prefs::Save();
}
