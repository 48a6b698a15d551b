#include "screens/hall/win.h"

#include <algorithm>

#include "battle/flow/game_manager.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/skills/manager_props.h"
#include "data/config/game_const_data.h"
#include "engine/core/log.h"

namespace {
constexpr int kFirstPass = 2;  // the first win the screen celebrates raises the passes to 2
}  // namespace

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
  // Opened before any pass was counted (only possible outside the run flow) it shows the first
  // pass rather than an empty banner and empty lines.
  const int circle = ManagerMapHelper::TopCircle();
  const int key = std::max(circle, kFirstPass);
  if (circle < kFirstPass) engine::LogWarning("Win: opened with ", circle, " passes; showing the first pass");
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
