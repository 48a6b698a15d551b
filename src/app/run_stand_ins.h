// Stand-ins for the screens a run opens until they are built: they answer what the run flows
// wait for. The revive offer takes a revive while one is left when the autopilot plays (and
// otherwise lets its countdown run out), the support stop is left at once, and a result screen
// returns to the main hall a second after it opened, sending the hall the return from the run.
#pragma once

#include "engine/core/object.h"

class WinData;
class GameManager;

class RunStandIns : public engine::Component {
 public:
  const char* typeName() const override { return "RunStandIns"; }

  static RunStandIns* Install(GameManager* manager, bool autopilot);

  // How often the run came back to the hall from a result screen (the hall shown and told).
  int hallReturns() const { return hall_returns_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void OnSupportShop(WinData* data);
  void OnShowRevive(WinData* data);

  GameManager* manager_ = nullptr;
  bool autopilot_ = false;
  bool leave_support_ = false;
  bool revive_ = false;
  int result_frames_ = -1;
  int hall_returns_ = 0;
  bool registered_ = false;
};
