/*
 * Both components hide their own object through a coroutine that waits out a delay chosen by a
 * selector and then calls SetActive(false). A new request first stops the routine started before
 * it, so only the newest countdown counts, and an inactive object starts none. OnDisable hides the
 * object as well, and in Controller_HideObjCalled it runs the queued callbacks first.
 */
#include "framework/core/auto_hide.h"

namespace {
using WaitFor = RuntimeUtilities::WaitFor;
using Selector = WaitFor::WaitForSelector;
}  // namespace

// ---- HideObjAutoHelper ---------------------------------------------------------------------

const engine::Wait* HideObjAutoHelper::WaitOf(Selector selector) {
  switch (selector) {
    case Selector::Second_0_0_5: return &WaitFor::Second_0_0_5;
    case Selector::Second_0_1: return &WaitFor::Second_0_1;
    case Selector::Second_0_1_5: return &WaitFor::Second_0_1_5;
    case Selector::Second_0_2: return &WaitFor::Second_0_2;
    case Selector::Second_0_3: return &WaitFor::Second_0_3;
    case Selector::Second_0_4: return &WaitFor::Second_0_4;
    case Selector::Second_0_5: return &WaitFor::Second_0_5;
    case Selector::Second_1: return &WaitFor::Second_1;
    case Selector::Sceond_1_5: return &WaitFor::Second_1_5;
    case Selector::Second_2: return &WaitFor::Second_2;
    case Selector::Second_2_5: return &WaitFor::Second_2_5;
    case Selector::Second_3: return &WaitFor::Second_3;
    case Selector::Second_5: return &WaitFor::Second_5;
    case Selector::Second_10: return &WaitFor::Second_10;
    case Selector::Second_0_0_5_r: return &WaitFor::RealtimeSecond_0_0_5;
    case Selector::Second_0_1_r: return &WaitFor::RealtimeSecond_0_1;
    case Selector::Second_0_5_r: return &WaitFor::RealtimeSecond_0_5;
    case Selector::Second_1_r: return &WaitFor::RealtimeSecond_1;
    case Selector::Second_2_r: return &WaitFor::RealtimeSecond_2;
    case Selector::Second_3_r: return &WaitFor::RealtimeSecond_3;
  }
  return nullptr;
}

void HideObjAutoHelper::OnEnable() {
  // With a 2 second delay, shown at 0 and again at 1.5, a wait still running from the first
  // showing would hide the object at 2 instead of 3.5.
  routine_.Stop();
  if (!gameObject()->activeInHierarchy()) return;
  const engine::Wait* wait = WaitOf(selector);
  if (!wait) {
    gameObject()->SetActive(false);
    return;
  }
  routine_ = StartCoroutine(Hide(wait));
}

void HideObjAutoHelper::OnDisable() { gameObject()->SetActive(false); }

engine::Routine HideObjAutoHelper::Hide(const engine::Wait* wait) {
  co_await *wait;
  gameObject()->SetActive(false);
}

// ---- Controller_HideObjCalled --------------------------------------------------------------

const engine::Wait* Controller_HideObjCalled::WaitOf(Selector selector) {
  switch (selector) {
    // Without a wait of their own here: the object hides within the call.
    case Selector::Second_0_1:
    case Selector::Second_0_2:
    case Selector::Second_0_4:
    case Selector::Second_10:
    case Selector::Second_0_0_5_r:
    case Selector::Second_0_1_r:
    case Selector::Second_0_5_r: return nullptr;
    default: return HideObjAutoHelper::WaitOf(selector);
  }
}

void Controller_HideObjCalled::CallHide() { StartHide(WaitOf(selector)); }

void Controller_HideObjCalled::CallHide_() { StartHide(WaitOf(selector_)); }

void Controller_HideObjCalled::StartHide(const engine::Wait* wait) {
  routine_.Stop();
  if (!gameObject()->activeInHierarchy()) return;
  if (!wait) {
    gameObject()->SetActive(false);
    return;
  }
  routine_ = StartCoroutine(Hide(wait));
}

void Controller_HideObjCalled::CallHide(std::function<void()> ac, bool fromAC) {
  // Added before the active check, so on an inactive object it stays queued until OnDisable or a
  // later TwoStage runs it.
  call.push_back(std::move(ac));
  routine_.Stop();
  if (!gameObject()->activeInHierarchy()) return;
  routine_ = StartCoroutine(TwoStage(fromAC));
}

engine::Routine Controller_HideObjCalled::Hide(const engine::Wait* wait) {
  co_await *wait;
  gameObject()->SetActive(false);
}

engine::Routine Controller_HideObjCalled::TwoStage(bool fromAC) {
  // With selector_ at Second_1 and selector at Second_2 the callbacks run after 1 second and the
  // object hides after 3.
  if (const engine::Wait* first = WaitOf(selector_)) co_await *first;
  if (!fromAC) {
    // A callback may add callbacks or hide the object; run the list as it stands.
    const auto callbacks = call;
    // call itself keeps its entries, so OnDisable runs them once more when the object hides.
    for (const auto& f : callbacks)
      if (f) f();
    // If a callback hid the object, the second delay must not run on: it could hide the object
    // after it has been shown again.
    if (!gameObject()->activeInHierarchy()) co_return;
  }
  if (const engine::Wait* second = WaitOf(selector)) co_await *second;
  gameObject()->SetActive(false);
}

void Controller_HideObjCalled::OnDisable() {
  // Emptied before the callbacks run: one that adds to call neither disturbs this loop nor runs in
  // it.
  auto callbacks = std::move(call);
  call.clear();
  for (const auto& f : callbacks)
    if (f) f();
  // Comes last, so the object ends hidden even if a callback showed it.
  gameObject()->SetActive(false);
}
