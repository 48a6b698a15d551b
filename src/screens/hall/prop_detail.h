// The tooltip: name, description, a second line and, for stock items, the quantity owned,
// placed by the caller next to the thing tapped. Filled by one of four messages; a tap anywhere
// closes it.
#pragma once

#include "engine/core/templates.h"
#include "engine/gfx/widgets.h"
#include "framework/ui/ui_form_base.h"

struct OutGamePropConfig;
struct PropConfig;

class PropDetail : public UIFormBase {
  QO_COMPONENT(PropDetail, "PropDetail")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;

  engine::Button* m_CatcherButton = nullptr;
  engine::Image* m_DetailImage = nullptr;
  engine::Text* m_DetailNameText = nullptr;
  engine::Text* m_DetailDescText = nullptr;
  engine::Text* m_DetailDescDownText = nullptr;
  engine::Text* m_DetailQuantityText = nullptr;

  void OnReceive_PropDetail(WinData* data);
  void OnReceive_ElementDesc(WinData* data);
  void OnReceive_SkillDesc(WinData* data);
  void OnReceive_NYPropDetail(WinData* data);

  // The count an out-of-run prop shows (false: no quantity line).
  static bool OwnedCount(const OutGamePropConfig& prop, int& count);
  // The health pack's healing with the player's bonuses.
  static int HealthPackHeal();

 private:
  void Close();
  void SetHeight(float height);
  void SetLocalX(float x);
  void SetLocalY(float y);
};
