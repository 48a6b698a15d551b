#include "screens/hall/win.h"

#include "battle/flow/game_manager.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/skills/manager_props.h"
#include "data/config/game_const_data.h"
#include "engine/core/log.h"

void Win::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_BGGame2Image, "BG/Game2");
  QO_BIND(b, m_GamePassedTextText, "GamePassed/Text");
  QO_BIND(b, m_NewPlaceTextText, "NewPlace/Text");
  QO_BIND(b, m_NewEnemiesTextText, "NewEnemies/Text");
  QO_BIND(b, m_ExitButton, "Exit");
}

void Win::InitUI() {
  UIFormBase::InitUI();
  RegisterButton(m_ExitButton, [this] { Exit(); });
}

void Win::ResetUI() {
  UIFormBase::ResetUI();
  exited_ = false;
  const int key = ManagerMapHelper::TopCircle();
  ManagerProps::SetWinGamePass(key, m_BGGame2Image);
  const GameConstData& texts = GameConstData::Instance();
  auto text = [key](const auto& table) {
    auto it = table.find(key);
    return it == table.end() ? std::string() : it->second;
  };
  if (!texts.desc1.count(key)) engine::LogError("Win: no texts for pass ", key);
  SetTextLabel(m_GamePassedTextText, text(texts.desc1));
  SetTextLabel(m_NewPlaceTextText, text(texts.desc2));
  SetTextLabel(m_NewEnemiesTextText, text(texts.desc3));
}

void Win::Exit() {
  if (exited_) return;
  exited_ = true;
  CloseWindow();
  GameManager* manager = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
  if (!manager) {
    engine::LogError("Win: no battle controller to open the results");
    return;
  }
  manager->RaiseSettleExperience();
  manager->OpenNormalResults(true);
}
