// Stand-ins for what a run needs of screens not built yet, and the autopilot's hands on the
// battle screen. The result screens are pressed on a second at a time (skips, the map-passed
// exit, submit) until they return to the main hall. With the autopilot, the pause mask is
// tapped once it shows and a revive offer is taken: by cat food when affordable, else by
// advert; at a support stop it buys the first goods it can afford, leaves, and sells the excess
// when the overload popup asks (unless a script runs, which plays the stop itself).
#pragma once

#include "engine/core/object.h"

class WinData;
class GameManager;

class RunStandIns : public engine::Component {
 public:
  const char* typeName() const override { return "RunStandIns"; }

  // Installs the stand-ins on the controller (once; a second call answers the first).
  static RunStandIns* Install(GameManager* manager, bool autopilot);

  // How often the run came back to the hall from a result screen.
  int hallReturns() const { return hall_returns_; }
  bool autopilot() const { return autopilot_; }
  void SetAutopilot(bool on) { autopilot_ = on; }

  // The autopilot's tap on the pause mask; false while no mask shows.
  static bool TapMask();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void OnSupportShop(WinData* data);
  void OnShowRevive(WinData* data);
  void TakeRevive();
  void OnReturnHall(WinData* data);
  // One step of the autopilot at a support stop every few frames.
  void PlaySupportStop();
  enum class SupportStep { None, Buy, Leave, Overload };
  SupportStep support_step_ = SupportStep::None;
  int support_wait_ = 0;

  GameManager* manager_ = nullptr;
  bool autopilot_ = false;
  bool revive_offer_ = false;
  int result_frames_ = 0;
  bool returned_ = false;
  int hall_returns_ = 0;
  bool registered_ = false;
};
