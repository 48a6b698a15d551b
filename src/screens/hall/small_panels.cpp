/*
 * Runs two popups that are dismissed by their own buttons. For the unlock banner a message
 * delivers a system kind, which picks the picture and the texts and is kept in the form until the
 * close button is pressed. Closing then records that kind as shown and starts the CheckSystem
 * routine. The rating popup's two buttons both just hide it.
 */
#include "screens/hall/small_panels.h"

#include "battle/skills/manager_props.h"
#include "data/config/game_const_data.h"
#include "engine/core/prefs.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "rules/manager_ui_helper.h"
#include "screens/hall/hall_widgets.h"

namespace {
// A kind without an entry gives an empty string, so the banner shows a blank where at() would
// throw.
std::string Lookup(const std::map<SystemKind, std::string>& table, SystemKind kind) {
  const auto it = table.find(kind);
  return it == table.end() ? std::string() : it->second;
}
}  // namespace

void SystemOpen::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_BGSysPicImage, "BG/SysPic");
  QO_BIND(b, m_TitleTextText, "Title/Text");
  QO_BIND(b, m_BGOpenNeedText, "BG/OpenNeed");
  QO_BIND(b, m_BGDescText, "BG/Desc");
  QO_BIND(b, m_BGCloseButton, "BG/Close");
}

void SystemOpen::InitUI() {
  RegisterButton(m_BGCloseButton, [this] { Close(); });
  RegisterMessage(UIMessageTag::SYSTEM_OPEN_TYPE, &SystemOpen::OnReceive_SystemOpen);
}

void SystemOpen::OnReceive_SystemOpen(WinData* data) {
  const SystemKind* kind = HallWidgets::Payload<SystemKind>(data, "SystemOpen", "SYSTEM_OPEN_TYPE", "System");
  if (!kind) return;
  system = *kind;
  ManagerProps::SetSystemOpenTip(system, m_BGSysPicImage);
  const GameConstData& texts = GameConstData::Instance();
  SetTextLabel(m_TitleTextText, LocalizationComponent::GS("[UnlockDone]", Lookup(texts.SystemString, system)));
  SetTextLabel(m_BGOpenNeedText, LocalizationComponent::GS("[UnlockTips]", Lookup(texts.SystemOpenWay, system)));
  SetTextLabel(m_BGDescText, Lookup(texts.SystemOpenTip, system));
}

void SystemOpen::Close() {
  Manager_UIHelper& rules = Manager_UIHelper::Instance();
  rules.hasShowSystem.push_back(system);
  // These two kinds are also written to the preferences; for other kinds the list above is the one
  // record made here. at() throws if the kind has no key in the map.
  if (system == SystemKind::NoLimitMode || system == SystemKind::StartCrystal) {
    engine::Prefs::SetInt(GameConstData::PlayPrefsSaveInfo.at(system), 1);
    engine::Prefs::Save();
  }
  RuntimeUtilities::Coroutine::Run("GameManager", Manager_UIHelper::CheckSystem());
  gameObject()->SetActive(false);
}

void RatePrompt::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_ImageNoButton, "Image/No");
  QO_BIND(b, m_ImageYesButton, "Image/Yes");
}

void RatePrompt::InitUI() {
  RegisterButton(m_ImageNoButton, [this] { gameObject()->SetActive(false); });
  RegisterButton(m_ImageYesButton, [this] { gameObject()->SetActive(false); });
}
