// Frame-stepped routines as C++20 coroutines.
//
//   engine::Routine Blink(Image* img) {
//     for (;;) { img->SetEnabled(!img->enabled()); co_await engine::Wait::Seconds(0.5f); }
//   }
//   component->StartCoroutine(Blink(img));
//
// A routine awaits a `Wait` (next frame, scaled or real seconds, a predicate, end of frame) or
// another `Routine`, which then runs inside it until it ends.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// A pause of a routine. Shared waits may be awaited by any number of routines at once.
struct Wait {
  enum class Kind { NextFrame, Seconds, RealSeconds, Until, EndOfFrame };
  Kind kind = Kind::NextFrame;
  float seconds = 0;
  std::function<bool()> until;

  static Wait NextFrame() { return {Kind::NextFrame, 0, {}}; }
  static Wait Seconds(float s) { return {Kind::Seconds, s, {}}; }
  static Wait RealSeconds(float s) { return {Kind::RealSeconds, s, {}}; }
  static Wait Until(std::function<bool()> predicate) { return {Kind::Until, 0, std::move(predicate)}; }
  static Wait While(std::function<bool()> predicate) {
    return {Kind::Until, 0, [p = std::move(predicate)] { return !p(); }};
  }
  static Wait EndOfFrame() { return {Kind::EndOfFrame, 0, {}}; }
};

class Routine;

namespace detail {

struct RoutineFrame;

struct RoutinePromise {
  // The wait the routine is suspended on (copied for one-shot waits, pointed for shared ones).
  const Wait* wait = nullptr;
  Wait owned_wait;
  std::coroutine_handle<RoutinePromise> child{};  // nested routine awaited by this one
  std::exception_ptr error;

  // Frames come from free lists by size (a routine of one kind always has one frame size), so
  // starting routines in steady frames allocates nothing once the lists are filled.
  static void* operator new(std::size_t size);
  static void operator delete(void* frame, std::size_t size) noexcept;

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  WaitAwaiter await_transform(const Wait& w) {
    wait = &w;
    return {};
  }
  WaitAwaiter await_transform(Wait&& w) {
    owned_wait = std::move(w);
    wait = &owned_wait;
    return {};
  }
  WaitAwaiter await_transform(Routine&& r);
  WaitAwaiter await_transform(Routine& r);
};

}  // namespace detail

// An owning handle to a routine that has not been started yet.
class Routine {
 public:
  using promise_type = detail::RoutinePromise;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Destroy(); }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

inline Routine detail::RoutinePromise::get_return_object() {
  return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

inline detail::RoutinePromise::WaitAwaiter detail::RoutinePromise::await_transform(Routine&& r) {
  child = r.Release();
  wait = nullptr;
  return {};
}
inline detail::RoutinePromise::WaitAwaiter detail::RoutinePromise::await_transform(Routine& r) {
  return await_transform(std::move(r));
}

// Handle of a started routine; tells whether it still runs.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<struct RoutineState> state) : state_(std::move(state)) {}
  bool running() const;
  void Stop() const;
  bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }
  explicit operator bool() const { return running(); }
  const std::shared_ptr<struct RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<struct RoutineState> state_;
};

}  // namespace engine
