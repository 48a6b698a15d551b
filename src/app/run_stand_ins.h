// The hands of the command line's --run and --autopilot on the screens of a run. The result
// screens are pressed on a second at a time (skips, the map-passed exit, submit) until they
// return to the main hall. With the autopilot, the pause mask is tapped once it shows, a
// revive offer is taken (by cat food when affordable, else by advert), the extra-award offer
// is taken or declined by a seeded draw, and at a support stop it buys the first goods it can
// afford, leaves, and sells the excess when the overload popup asks (unless a running script
// taps the stop's widgets itself).
#pragma once

#include <cstdint>

#include "engine/core/object.h"
#include "engine/core/random.h"

class WinData;
class GameManager;

class RunStandIns : public engine::Component {
 public:
  const char* typeName() const override { return "RunStandIns"; }

  // Installs the stand-ins on the controller (once; a second call answers the first).
  static RunStandIns* Install(GameManager* manager, bool autopilot, std::int32_t seed = 0);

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
  // The autopilot's answer to the extra-award offer once it shows.
  void AnswerExtraAward();
  engine::RandomGenerator rng_{0};
  int offer_frames_ = 0;
  enum class SupportStep { None, Buy, Leave, Overload };
  SupportStep support_step_ = SupportStep::None;
  int support_wait_ = 0;

  GameManager* manager_ = nullptr;
  bool autopilot_ = false;
  bool revive_offer_ = false;
  int result_frames_ = 0;
  bool returned_ = false;
  int hall_returns_ = 0;
  bool settle_returned_ = false;  // the settled run is back in the hall
  bool registered_ = false;
};
