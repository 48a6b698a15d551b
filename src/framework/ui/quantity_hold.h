// Hold-to-repeat of a pair of quantity buttons (+ and -): a held button waits one second of
// scaled time, then steps once per 0.05 s plus one frame until it is released. A tap is the
// button's own click; a release before the second passes without a step.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/routine.h"

namespace engine {
class Button;
}

class QuantityHold {
 public:
  // The form's flags: a button is held (`addClick`, `minusClick`), its first second has passed
  // (`numAdd`, `numMinus`). The form may clear them to stop a hold.
  QuantityHold(bool& addClick, bool& numAdd, bool& minusClick, bool& numMinus)
      : addClick_(addClick), numAdd_(numAdd), minusClick_(minusClick), numMinus_(numMinus) {}

  void PressAdd() { Press(addClick_, numAdd_, addPresses_); }
  void ReleaseAdd() { addClick_ = numAdd_ = false; }
  void PressMinus() { Press(minusClick_, numMinus_, minusPresses_); }
  void ReleaseMinus() { minusClick_ = numMinus_ = false; }
  void Clear() { ReleaseAdd(), ReleaseMinus(); }

  // Presses and releases the buttons from their pointer triggers; `form` names the form in the
  // error logged for a button without one (it then never repeats).
  void Hook(engine::Button* add, engine::Button* minus, const char* form);

  // The repeating routine: `step(+1)` or `step(-1)` per repeat. Run one on the form per opening.
  engine::Routine Run(std::function<void(int)> step);

 private:
  static void Press(bool& click, bool& repeating, std::uint32_t& presses) {
    click = true;
    repeating = false;
    ++presses;
  }
  engine::Routine Step(bool& click, bool& repeating, const std::uint32_t& presses, int direction,
                       const std::function<void(int)>& step);

  bool& addClick_;
  bool& numAdd_;
  bool& minusClick_;
  bool& numMinus_;
  // Presses so far: a wait that began before a release and a new press does not repeat.
  std::uint32_t addPresses_ = 0;
  std::uint32_t minusPresses_ = 0;
};
