// Components that hide their own scene object after an authored delay.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "framework/core/runtime_utilities.h"

// Hides its object each time the object is shown, after the selector's delay.
class HideObjAutoHelper : public engine::Component {
 public:
  using WaitForSelector = RuntimeUtilities::WaitFor::WaitForSelector;

  WaitForSelector selector = WaitForSelector::Second_0_0_5;

  // This component's delay for a selector; null for none (the object hides at once).
  static const engine::Wait* WaitOf(WaitForSelector selector);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Hide(const engine::Wait* wait);
  engine::RoutineHandle routine_;
};

// Hides its object when asked, optionally running callbacks between two delays; runs and
// empties its callbacks whenever it is disabled.
class Controller_HideObjCalled : public engine::Component {
 public:
  using WaitForSelector = RuntimeUtilities::WaitFor::WaitForSelector;

  WaitForSelector selector = WaitForSelector::Second_0_0_5;
  WaitForSelector selector_ = WaitForSelector::Second_0_0_5;
  std::vector<std::function<void()>> call;

  // Restarts the countdown of `selector` (nothing while the object is inactive).
  void CallHide();
  // The same with `selector_`.
  void CallHide_();
  // Adds `ac` to the callbacks; while the object is active, waits `selector_`, runs the
  // callbacks (unless `fromAC`), waits `selector` and hides the object.
  void CallHide(std::function<void()> ac, bool fromAC);

  // This component's delay for a selector; null for none.
  static const engine::Wait* WaitOf(WaitForSelector selector);

 protected:
  void OnDisable() override;

 private:
  void StartHide(const engine::Wait* wait);
  engine::Routine Hide(const engine::Wait* wait);
  engine::Routine TwoStage(bool fromAC);
  engine::RoutineHandle routine_;
};
