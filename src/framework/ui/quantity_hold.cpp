/*
 * Turns pointer presses on two buttons into repeated steps. Hook connects the triggers to the
 * press and release methods, which only set flags and count presses; Run polls those flags and
 * lets Step do the waiting and stepping.
 */
#include "framework/ui/quantity_hold.h"

#include "engine/core/log.h"
#include "engine/gfx/widgets.h"

void QuantityHold::Hook(engine::Button* add, engine::Button* minus, const char* form) {
  auto hook = [form](engine::Button* button, std::function<void()> down, std::function<void()> up) {
    auto* trigger = button ? button->gameObject()->GetComponent<engine::EventTrigger>() : nullptr;
    if (!trigger) {
      engine::LogError(form, ": a quantity button has no pointer trigger; it does not repeat while held");
      return;
    }
    using Type = engine::EventTrigger::EventTriggerType;
    trigger->AddListener(Type::PointerDown, [down](engine::PointerEventData&) { down(); });
    trigger->AddListener(Type::PointerUp, [up](engine::PointerEventData&) { up(); });
  };
  hook(add, [this] { PressAdd(); }, [this] { ReleaseAdd(); });
  hook(minus, [this] { PressMinus(); }, [this] { ReleaseMinus(); });
}

engine::Routine QuantityHold::Step(bool& click, bool& repeating, const std::uint32_t& presses, int direction,
                                   const std::function<void(int)>& step) {
  if (!click) co_return;
  if (!repeating) {
    const std::uint32_t press = presses;
    co_await engine::Wait::Seconds(1);
    // Example: press 4 is released at 0.6 s and press 5 begins at 0.8 s. At 1 s the button is
    // held, but 4 is not 5, so no repeat starts and the next pass waits a full second for press 5.
    if (click && press == presses) repeating = true;
  } else {
    step(direction);
    co_await engine::Wait::Seconds(0.05f);
  }
}

engine::Routine QuantityHold::Run(std::function<void(int)> step) {
  for (;;) {
    co_await Step(addClick_, numAdd_, addPresses_, 1, step);
    co_await Step(minusClick_, numMinus_, minusPresses_, -1, step);
    // One pass per frame: the next pass is the next frame's.
    co_await engine::Wait::NextFrame();
  }
}
