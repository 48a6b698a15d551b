// The engine: scene roots, the frame loop, routines, main-thread work and services.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/component_list.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

struct RoutineState {
  Component* host = nullptr;  // while linked into its host's list of routines
  RoutineState* host_prev = nullptr;
  RoutineState* host_next = nullptr;
  std::weak_ptr<char> host_token;
  std::vector<Routine::Handle> stack;  // innermost routine last
  bool done = false;
  long long resume_frame = 0;  // earliest frame for next-frame, seconds and until waits
  double wake_scaled = 0;
  double wake_real = 0;
  long long end_of_frame = -1;  // frame whose end resumes an end-of-frame wait
  const Wait* wait = nullptr;    // what the innermost routine waits for
  bool running = false;          // inside a resume: stopping only marks it done
  ~RoutineState();
};

// What a presentation back end (SDL2 window or headless) does in the frame.
class Backend {
 public:
  virtual ~Backend() = default;
  // Polls window and input events; false when the user asked to quit.
  virtual bool PollEvents() { return true; }
  virtual void BeginInput() {}
  virtual void Render() {}
  virtual bool headless() const { return true; }
};

// Phases in which other engine modules (input, UI, animation, audio) hook their own work.
enum class FramePhase {
  Input,        // after the main-thread queue, before Start and the fixed steps
  PreUpdate,    // after the fixed steps, before Update
  PostUpdate,   // after LateUpdate, before deferred destruction (animators, layout)
  Render,       // drawing
  EndOfFrame,   // after drawing and end-of-frame routines
};

struct EngineConfig {
  float fixed_delta_time = 0.02f;
  int target_frame_rate = 60;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (the most recently constructed one still alive).
  static Engine& Current();
  static Engine* TryCurrent();

  // One frame of `realDelta` seconds (clamped to Time::maximumDeltaTime()).
  void Step(float realDelta);
  // `frames` frames of 1/targetFrameRate seconds each.
  void StepFrames(int frames);
  // Steps frames until `seconds` of real time have passed.
  void StepSeconds(float seconds);

  // Runs `fn` on the main thread at the start of the next frame. Safe from any thread.
  void Post(std::function<void()> fn);

  void SetBackend(Backend* backend) { backend_ = backend; }
  Backend* backend() const { return backend_; }

  int AddFrameHook(FramePhase phase, std::function<void()> fn);
  void RemoveFrameHook(int id);

  // Destroys every scene root not kept across scene loads.
  void LoadEmptyScene();
  const GameObject::Children& roots() const { return roots_; }

  // Application pause (the window lost focus, the phone app went to the background).
  void SetApplicationPause(bool paused);
  void Quit() { quit_requested_ = true; }
  bool quitRequested() const { return quit_requested_; }

  // Services owned by the engine, created on first use. A lookup is an index into a table:
  // each service type gets its number on first use.
  template <typename S>
  S& Service() {
    const size_t id = ServiceId<S>();
    if (id < services_.size() && services_[id]) return *static_cast<S*>(services_[id].get());
    auto holder = std::make_shared<S>();  // may use other services first
    S& made = *holder;
    PutService(id, std::move(holder));
    return made;
  }
  template <typename S>
  void SetService(std::shared_ptr<S> service) {
    PutService(ServiceId<S>(), std::shared_ptr<void>(std::move(service)));
  }
  // Differs between any two engines of the process, even one made where another was.
  std::uint64_t serial() const { return serial_; }

  // Routine plumbing for Component.
  RoutineHandle StartRoutine(Component* host, Routine routine);
  void StopRoutines(Component* host);
  size_t runningRoutineCount() const;

  // How many components each frame phase and the start queue list (for tests and benchmarks).
  size_t listedCount(int phaseBit) const;
  size_t startQueueCount() const { return starts_.size(); }

  // Time state (read through Time).
  struct Clock {
    float delta = 0, unscaled_delta = 0, fixed_delta = 0.02f, time_scale = 1;
    double time = 0, fixed_time = 0, realtime = 0;
    long long frame = 0;
    int target_fps = 60;
    float max_delta = 1.0f / 3.0f;
    bool in_fixed = false;
    double fixed_accumulator = 0;
  };
  Clock& clock() { return clock_; }
  bool inFramePhase() const { return in_phase_ > 0; }
  // True while a destroy request waits for the next safe point. Only then can a live object or
  // component read destroyRequested(): the safe point frees whatever was requested.
  bool destroysPending() const { return !destroy_now_.empty() || !destroy_components_.empty(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  // A component's OnEnable is due (it joins the lists of its phases, and the start queue until
  // it started) or its OnDisable is (it leaves them).
  void ComponentEnabled(Component* c);
  void ComponentDisabled(Component* c);
  // Calls `phase` on the listed components that started and are active and enabled.
  void RunPhase(int list, void (Component::*phase)());
  static void LinkRoutine(Component* host, RoutineState* st);
  static void UnlinkRoutine(RoutineState* st);
  friend struct RoutineState;
  void AddRoot(std::unique_ptr<GameObject> obj);
  std::unique_ptr<GameObject> DetachRoot(GameObject* obj);
  void RequestDestroy(GameObject* obj, float delay);
  void RequestDestroy(Component* c);
  void FlushDestroys();
  // The two halves of a component's destruction: routines stopped and OnDisable, then OnDestroy.
  void RetireComponent(Component* c);
  void DestroyComponent(Component* c);
  void RunStarts();
  void RunHooks(FramePhase phase);
  void ResumeRoutine(const std::shared_ptr<RoutineState>& st);
  void ScheduleWait(RoutineState& st, const Wait& w);
  void StepRoutines(bool endOfFrame);
  void ForEachComponent(const std::function<void(Component*)>& fn);

  EngineConfig config_;
  Engine* previous_ = nullptr;
  Backend* backend_ = nullptr;
  Clock clock_;
  int in_phase_ = 0;
  bool quit_requested_ = false;

  GameObject::Children roots_;
  std::vector<Component*> components_;  // every live component, in creation order; null where gone
  size_t registry_holes_ = 0;
  std::uint64_t next_order_ = 1;
  std::vector<Component*> iteration_buffer_;
  // The components whose type runs FixedUpdate, Update and LateUpdate, between their OnEnable
  // and OnDisable; the start queue holds the enabled ones that have not started.
  ComponentList phase_lists_[3] = {ComponentList(0), ComponentList(1), ComponentList(2)};
  ComponentList starts_{3};
  template <typename T>
  struct Doomed {
    T* obj;
    std::weak_ptr<char> token;
  };
  std::vector<Doomed<GameObject>> destroy_now_;
  struct Delayed {
    GameObject* obj;
    std::weak_ptr<char> token;
    double at;
  };
  std::vector<Delayed> destroy_later_;
  std::vector<Doomed<Component>> destroy_components_;
  bool in_end_of_frame_ = false;

  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<std::shared_ptr<RoutineState>> routine_snapshot_;
  // Ended routines' states that nobody else held, reused by the next routines started.
  std::vector<std::shared_ptr<RoutineState>> spare_routine_states_;
  static constexpr size_t kMaxSpareRoutineStates = 256;
  size_t peak_routines_ = 0;
  static constexpr size_t kPreparedRoutineStates = 64;
  bool stepping_routines_ = false;
  Wait next_frame_wait_ = Wait::NextFrame();

  std::mutex post_mutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> running_posted_;

  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  int next_hook_id_ = 1;

  static size_t NextServiceId();
  template <typename S>
  static size_t ServiceId() {
    static const size_t id = NextServiceId();
    return id;
  }
  void PutService(size_t id, std::shared_ptr<void> service);

  std::uint64_t serial_;
  std::vector<std::shared_ptr<void>> services_;  // by service number
  std::vector<size_t> service_order_;            // numbers in the order the services came
};

}  // namespace engine
