/*
 * Drives the frame: Step advances the clock, runs posted work, input, starts, fixed steps, updates
 * and routines, then renders. Components register once for a lasting order number and are listed
 * per phase while enabled. Destruction is split: RequestDestroy marks and queues, and
 * FlushDestroys later runs the callbacks and frees the memory, with tokens telling which queued
 * pointers are still alive. Routines are stacks of coroutine frames that ResumeRoutine runs up to
 * their next wait and StepRoutines wakes. The Time functions read the clock of the current engine.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 64;

void DestroyFrames(RoutineState& st) {
  // Innermost frame first: an awaited routine goes before the one that awaits it.
  for (auto it = st.stack.rbegin(); it != st.stack.rend(); ++it)
    if (*it) it->destroy();
  st.stack.clear();
}
}  // namespace

// ---- Routine state and handles --------------------------------------------------------------

struct RoutineRunGuard {
  // True while a frame of the routine is executing. Destroying a coroutine that is not suspended
  // is undefined behaviour, so Stop and StopRoutines then only set `done` and leave the frames to
  // be destroyed later.
  bool& flag;
  explicit RoutineRunGuard(bool& f) : flag(f) { flag = true; }
  ~RoutineRunGuard() { flag = false; }
};

RoutineState::~RoutineState() {
  // The host's list holds raw pointers to states, so the state must leave it before its memory
  // goes.
  Engine::UnlinkRoutine(this);
  DestroyFrames(*this);
}

bool RoutineHandle::running() const { return state_ && !state_->done; }

void RoutineHandle::Stop() const {
  if (!state_ || state_->done) return;
  // Set before the frames go, so that a local's destructor calling Stop again returns at once.
  state_->done = true;
  if (!state_->running) DestroyFrames(*state_);
}

// ---- Engine -------------------------------------------------------------------------------

Engine::Engine(EngineConfig config) : config_(config) {
  static std::atomic<std::uint64_t> engines{0};
  serial_ = ++engines;
  // Engines nest: the newest is current and its destructor restores the one before, so they have
  // to be destroyed in reverse order of construction.
  previous_ = g_current;
  g_current = this;
  clock_.fixed_delta = config.fixed_delta_time;
  clock_.target_fps = config.target_frame_rate;
  // Routine bookkeeping made ahead: starting and ending routines in frames allocates nothing.
  routines_.reserve(kMaxSpareRoutineStates);
  routine_snapshot_.reserve(kMaxSpareRoutineStates);
  spare_routine_states_.reserve(kMaxSpareRoutineStates);
  for (size_t i = 0; i < kPreparedRoutineStates; ++i) {
    auto st = std::make_shared<RoutineState>();
    st->stack.reserve(4);
    spare_routine_states_.push_back(std::move(st));
  }
}

// Routines end first, then objects, then services, so OnDisable and OnDestroy callbacks can still
// look services up.
Engine::~Engine() {
  for (auto& st : routines_) {
    st->done = true;
    UnlinkRoutine(st.get());
    DestroyFrames(*st);
  }
  routines_.clear();
  in_phase_ = 0;
  // A copy is needed because flushing erases entries from roots_.
  std::vector<GameObject*> roots;
  for (auto& r : roots_) roots.push_back(r.get());
  for (GameObject* r : roots) RequestDestroy(r, 0);
  FlushDestroys();
  roots_.clear();
  // Newest first. A service's destructor may look up another one: the table may grow meanwhile.
  for (auto it = service_order_.rbegin(); it != service_order_.rend(); ++it) {
    std::shared_ptr<void> gone = std::move(services_[*it]);
    gone.reset();
  }
  g_current = previous_;
}

size_t Engine::NextServiceId() {
  // Shared by the whole process, so an id is the same index into the service table of every
  // engine.
  static std::atomic<size_t> next{0};
  return next++;
}

void Engine::PutService(size_t id, std::shared_ptr<void> service) {
  if (id >= services_.size()) services_.resize(id + 1);
  // Replacing a service keeps its first place in the order, and so its turn at teardown.
  if (!services_[id]) service_order_.push_back(id);
  services_[id] = std::move(service);
}

Engine& Engine::Current() {
  // The fallback's constructor sets g_current, so later calls pass this branch for as long as an
  // engine is current.
  if (!g_current) {
    // A process without an explicit engine (a tool, a unit test of a manager) gets one.
    static Engine fallback;
    return fallback;
  }
  return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

void Engine::Post(std::function<void()> fn) {
  std::lock_guard lock(post_mutex_);
  posted_.push_back(std::move(fn));
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> fn) {
  int id = next_hook_id_++;
  hooks_.push_back({id, phase, std::move(fn)});
  return id;
}

void Engine::RemoveFrameHook(int id) {
  // Only the function is emptied here. Erasing the entry would shift the indexes of a RunHooks
  // loop in progress; that loop erases it when done.
  for (auto& h : hooks_)
    if (h.id == id) h.fn = nullptr;
}

void Engine::RunHooks(FramePhase phase) {
  // By index, with the size read anew each turn, because a hook may grow the vector. A hook added
  // for the same phase during the loop still runs in it.
  for (size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i].phase == phase && hooks_[i].fn) {
      auto fn = hooks_[i].fn;  // a hook may add or remove hooks
      fn();
    }
  std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

void Engine::RegisterComponent(Component* c) {
  // The registry closes its holes once they are half of it, keeping the creation order.
  if (registry_holes_ > 64 && registry_holes_ * 2 > components_.size()) {
    size_t w = 0;
    for (Component* k : components_)
      if (k) {
        k->registry_index_ = w;
        components_[w++] = k;
      }
    components_.resize(w);
    registry_holes_ = 0;
  }
  c->engine_ = this;
  // Never reused and not changed by compaction, unlike registry_index_, so the phase lists can
  // sort by it.
  c->order_ = next_order_++;
  c->registry_index_ = components_.size();
  components_.push_back(c);
}

void Engine::UnregisterComponent(Component* c) {
  // On a second call the entry is already null, so the hole is not counted twice.
  if (c->registry_index_ < components_.size() && components_[c->registry_index_] == c) {
    components_[c->registry_index_] = nullptr;
    ++registry_holes_;
  }
  ComponentDisabled(c);
}

void Engine::ComponentEnabled(Component* c) {
  // Bit p of phases_ belongs to list p: 1 is FixedUpdate, 2 is Update and 4 is LateUpdate.
  for (int p = 0; p < 3; ++p)
    if (c->phases_ & (1 << p)) phase_lists_[p].Add(c);
  if (!c->started_) starts_.Add(c);
}

void Engine::ComponentDisabled(Component* c) {
  for (auto& list : phase_lists_) list.Remove(c);
  starts_.Remove(c);
}

size_t Engine::listedCount(int phaseBit) const {
  // Expects a single bit: 2 gives the size of list 1, while 0 or a combination such as 3 gives 0.
  for (int p = 0; p < 3; ++p)
    if (phaseBit == (1 << p)) return phase_lists_[p].size();
  return 0;
}

void Engine::RunPhase(int list, void (Component::*phase)()) {
  ComponentList& components = phase_lists_[list];
  const auto bit = static_cast<std::uint8_t>(1 << list);
  components.Walk([&](Component* c) {
    // A component that has not started is skipped but stays listed, so it joins in once RunStarts
    // has reached it.
    if (!c->started_ || !c->isActiveAndEnabled()) return;
    (c->*phase)();
    if (!(c->phases_ & bit)) components.Remove(c);  // its type does not run the phase
  });
}

void Engine::AddRoot(std::unique_ptr<GameObject> obj) { roots_.push_back(std::move(obj)); }

std::unique_ptr<GameObject> Engine::DetachRoot(GameObject* obj) {
  // The caller receives ownership, so ignoring the result frees the object. Null means that it was
  // not a root.
  auto it = std::find_if(roots_.begin(), roots_.end(), [obj](auto& p) { return p.get() == obj; });
  if (it == roots_.end()) return nullptr;
  auto holder = std::move(*it);
  roots_.erase(it);
  return holder;
}

void Engine::RequestDestroy(GameObject* obj, float delay) {
  if (obj->destroy_requested_) return;
  if (delay > 0) {
    // The delay runs on scaled time and so stands still at time scale 0. The object is not marked
    // yet, so an immediate request can still overtake this one; the token then expires and the
    // entry is dropped.
    destroy_later_.push_back({obj, obj->token(), clock_.time + delay});
    return;
  }
  obj->MarkDestroyRequested();
  obj->MarkLayoutDirty();
  destroy_now_.push_back({obj, obj->token()});
}

void Engine::RequestDestroy(Component* c) {
  if (c->destroy_requested_) return;
  // The component counts as gone from here on, but its memory stays until FlushDestroys, so code
  // now running in it can finish.
  c->destroy_requested_ = true;
  c->detached_ = true;
  if (c->owner_) {
    c->owner_->ComponentsChanged();
    c->owner_->CountLayoutRole(c, -1);
    c->owner_->MarkLayoutDirty();
  }
  destroy_components_.push_back({c, c->token()});
}


void Engine::RetireComponent(Component* c) {
  StopRoutines(c);
  if (c->enabled_called_) {
    // Cleared before the callback, so that a nested call does not run OnDisable again.
    c->MarkEnabledCalled(false);
    c->OnDisable();
  }
}

void Engine::DestroyComponent(Component* c) {
  // OnDestroy runs at most once, and only for a component whose awoken_ flag was set.
  if (!c->awoken_) return;
  c->awoken_ = false;
  c->OnDestroy();
}

void Engine::FlushDestroys() {
  // Makes a LoadEmptyScene called from a callback queue its objects without starting a second
  // flush inside this one.
  ++in_phase_;
  // `i` advances only when nothing was erased, since erasing moves the next entry into its place.
  // Entries that are due join destroy_now_ and are freed further down in this same flush.
  for (size_t i = 0; i < destroy_later_.size();) {
    if (destroy_later_[i].token.expired()) {
      destroy_later_.erase(destroy_later_.begin() + static_cast<long>(i));
    } else if (clock_.time >= destroy_later_[i].at) {
      GameObject* o = destroy_later_[i].obj;
      destroy_later_.erase(destroy_later_.begin() + static_cast<long>(i));
      RequestDestroy(o, 0);
    } else {
      ++i;
    }
  }
  // Components destroyed on their own.
  while (!destroy_components_.empty()) {
    // Callbacks may queue more components, so the batch is taken out first and the outer loop
    // repeats until none are left. Those queued by the object pass below wait for the next flush.
    auto list = std::move(destroy_components_);
    destroy_components_.clear();
    for (auto& d : list) {
      if (d.token.expired()) continue;
      Component* c = d.obj;
      RetireComponent(c);
      DestroyComponent(c);
      // Asked again because the callbacks above may have freed the component.
      if (d.token.expired()) continue;
      GameObject* owner = c->owner_;
      auto& comps = owner->components_;
      auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
      if (it != comps.end()) comps.erase(it);
      owner->ComponentsChanged();
    }
  }
  // Objects: callbacks first (parents before children), then free the subtree.
  std::vector<GameObject*> subtree;
  while (!destroy_now_.empty()) {
    auto list = std::move(destroy_now_);
    destroy_now_.clear();
    for (auto& d : list) {
      if (d.token.expired()) continue;
      GameObject* obj = d.obj;
      subtree.clear();
      subtree.push_back(obj);
      // Breadth first: the vector grows while it is walked, so a parent always stands before its
      // children.
      for (size_t i = 0; i < subtree.size(); ++i)
        for (auto& ch : subtree[i]->children_) subtree.push_back(ch.get());
      // Every OnDisable of the subtree runs before any OnDestroy. Callbacks may add components,
      // so each pass walks a snapshot.
      std::vector<Component*> comps;
      for (auto pass : {&Engine::RetireComponent, &Engine::DestroyComponent})
        for (GameObject* o : subtree) {
          comps.clear();
          for (auto& c : o->components_) comps.push_back(c.get());
          for (Component* c : comps) (this->*pass)(c);
        }
      if (d.token.expired()) continue;
      if (obj->parent_) {
        auto& siblings = obj->parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [obj](auto& p) { return p.get() == obj; });
        if (it != siblings.end()) siblings.erase(it);  // frees the subtree
      } else {
        DetachRoot(obj);  // the returned holder frees the subtree
      }
    }
  }
  --in_phase_;
}

void Engine::LoadEmptyScene() {
  std::vector<GameObject*> doomed;
  for (auto& r : roots_)
    if (!r->persistent_) doomed.push_back(r.get());
  for (GameObject* r : doomed) RequestDestroy(r, 0);
  // Inside a frame phase the objects are only queued, since freeing them now could pull them from
  // under the running code; a flush of the step takes them.
  if (!inFramePhase()) FlushDestroys();
}

void Engine::SetApplicationPause(bool paused) {
  ForEachComponent([paused](Component* c) {
    if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
  });
}

void Engine::ForEachComponent(const std::function<void(Component*)>& fn) {
  // Compact the registry, then call over a snapshot (callbacks may add components).
  size_t w = 0;
  for (size_t r = 0; r < components_.size(); ++r) {
    if (Component* c = components_[r]) {
      c->registry_index_ = w;
      components_[w++] = c;
    }
  }
  components_.resize(w);
  registry_holes_ = 0;
  iteration_buffer_.assign(components_.begin(), components_.end());
  // Moved to a local so that a nested call fills a buffer of its own; the storage goes back at the
  // end for the next call.
  auto buffer = std::move(iteration_buffer_);
  for (Component* c : buffer) {
    if (c->destroy_requested_) continue;
    fn(c);
  }
  iteration_buffer_ = std::move(buffer);
}

void Engine::RunStarts() {
  starts_.Walk([this](Component* c) {
    // A component that cannot start yet stays in the queue and is tried again at the next
    // RunStarts.
    if (c->destroy_requested_ || !c->isActiveAndEnabled() || !c->awoken_) return;
    starts_.Remove(c);
    if (!c->started_) {
      // Set before Start, so the component already counts as started for whatever Start calls.
      c->started_ = true;
      c->Start();
    }
  });
}

// ---- Routines -----------------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Component* host, Routine routine) {
  // An invalid routine gives an empty handle, whose running() is false and whose Stop() does
  // nothing.
  if (!routine.valid()) return {};
  std::shared_ptr<RoutineState> st;
  if (spare_routine_states_.empty()) {
    st = std::make_shared<RoutineState>();
  } else {
    st = std::move(spare_routine_states_.back());
    spare_routine_states_.pop_back();
  }
  LinkRoutine(host, st.get());
  st->host_token = host->token();
  st->stack.push_back(routine.Release());
  routines_.push_back(st);
  // Runs up to the first wait before the caller goes on, so a routine without waits has already
  // ended when its handle is returned.
  ResumeRoutine(st);
  return RoutineHandle(st);
}

void Engine::StopRoutines(Component* host) {
  // Routines started while these stop (from the destructors of their locals) keep running.
  RoutineState* last = host->last_routine_;
  // Stopping does not unlink a state, so host_next can still be followed after its frames are
  // destroyed.
  for (RoutineState* st = host->first_routine_; st; st = st->host_next) {
    if (!st->done) {
      st->done = true;
      if (!st->running) DestroyFrames(*st);
    }
    if (st == last) break;
  }
}

void Engine::LinkRoutine(Component* host, RoutineState* st) {
  st->host = host;
  st->host_prev = host->last_routine_;
  st->host_next = nullptr;
  if (host->last_routine_)
    host->last_routine_->host_next = st;
  else
    host->first_routine_ = st;
  host->last_routine_ = st;
}

void Engine::UnlinkRoutine(RoutineState* st) {
  Component* host = st->host;
  // The host is cleared below, so unlinking twice does nothing.
  if (!host) return;
  (st->host_prev ? st->host_prev->host_next : host->first_routine_) = st->host_next;
  (st->host_next ? st->host_next->host_prev : host->last_routine_) = st->host_prev;
  st->host = nullptr;
  st->host_prev = st->host_next = nullptr;
}

size_t Engine::runningRoutineCount() const {
  size_t n = 0;
  for (auto& st : routines_)
    if (!st->done) ++n;
  return n;
}

void Engine::ScheduleWait(RoutineState& st, const Wait& w) {
  // Only the address is kept, so the wait has to outlive the suspension.
  st.wait = &w;
  // Even a wait of 0 seconds lasts until the next frame. Waiting 0.5 seconds at time 2.0 in frame
  // 10 wakes at time 2.5 or later, and not before frame 11.
  st.resume_frame = clock_.frame + 1;
  switch (w.kind) {
    case Wait::Kind::NextFrame:
    case Wait::Kind::Until:
      break;
    case Wait::Kind::Seconds:
      st.wake_scaled = clock_.time + w.seconds;
      break;
    case Wait::Kind::RealSeconds:
      st.wake_real = clock_.realtime + w.seconds;
      break;
    case Wait::Kind::EndOfFrame:
      // A wait made in frame 10 ends at the close of frame 10, but one made during the
      // end-of-frame step itself ends in frame 11. Otherwise a loop of such waits could be due
      // again in the same frame.
      st.end_of_frame = in_end_of_frame_ ? clock_.frame + 1 : clock_.frame;
      break;
  }
}

// The top of the stack is the frame to run. When A awaits B the stack goes from [A] to [A, B];
// once B ends it is popped and A resumes in the same loop. The loop is left at a wait, or when the
// routine ends, fails or is stopped.
void Engine::ResumeRoutine(const std::shared_ptr<RoutineState>& st) {
  RoutineRunGuard guard(st->running);
  while (!st->done && !st->stack.empty()) {
    if (st->host_token.expired()) {
      st->done = true;
      break;
    }
    auto h = st->stack.back();
    h.resume();
    auto& pr = h.promise();
    if (st->done) break;  // stopped from inside
    // A failure ends the whole stack: it is logged here and not passed on to the awaiting routine.
    if (pr.error) {
      try {
        std::rethrow_exception(pr.error);
      } catch (const std::exception& e) {
        LogError("Routine failed: ", e.what());
      } catch (...) {
        LogError("Routine failed with an unknown error");
      }
      st->done = true;
      break;
    }
    if (h.done()) {
      h.destroy();
      st->stack.pop_back();
      continue;  // the awaiting routine goes on at once
    }
    if (pr.child) {
      // The child is cleared as it is taken, or it would be pushed again after the awaiting frame
      // next suspends.
      st->stack.push_back(std::exchange(pr.child, {}));
      continue;  // a nested routine starts at once
    }
    if (pr.wait) ScheduleWait(*st, *pr.wait);
    else ScheduleWait(*st, next_frame_wait_);
    return;
  }
  st->done = true;
}

void Engine::StepRoutines(bool endOfFrame) {
  in_end_of_frame_ = endOfFrame;
  // The routines of this step, in a list kept between steps so steady frames allocate nothing
  // (a step started from inside a step takes a list of its own).
  std::vector<std::shared_ptr<RoutineState>> own;
  std::vector<std::shared_ptr<RoutineState>>& snapshot = stepping_routines_ ? own : routine_snapshot_;
  const bool outer = !stepping_routines_;
  stepping_routines_ = true;
  // The copies keep the states alive while routines run. A routine started during this step is not
  // in them; it has already run to its first wait.
  snapshot.assign(routines_.begin(), routines_.end());
  for (auto& st : snapshot) {
    // Without a wait the routine has not yet suspended for the first time, so there is nothing to
    // wake.
    if (st->done || !st->wait) continue;
    if (st->host_token.expired()) {
      RoutineHandle(st).Stop();
      continue;
    }
    const Wait& w = *st->wait;
    bool ready = false;
    if (endOfFrame) {
      ready = w.kind == Wait::Kind::EndOfFrame && st->end_of_frame <= clock_.frame;
    } else if (w.kind != Wait::Kind::EndOfFrame && clock_.frame >= st->resume_frame) {
      switch (w.kind) {
        case Wait::Kind::NextFrame: ready = true; break;
        case Wait::Kind::Seconds: ready = clock_.time >= st->wake_scaled; break;
        case Wait::Kind::RealSeconds: ready = clock_.realtime >= st->wake_real; break;
        case Wait::Kind::Until: ready = !w.until || w.until(); break;
        case Wait::Kind::EndOfFrame: break;
      }
    }
    // `done` is read again because an Until condition may have stopped the routine.
    if (ready && !st->done) ResumeRoutine(st);
    // Frames of a routine that ended or was stopped while running are destroyed here, now that it
    // has returned.
    if (st->done) DestroyFrames(*st);
  }
  // Must come before the reuse test below: a reference left in the snapshot would keep use_count
  // above 1.
  snapshot.clear();
  if (outer) stepping_routines_ = false;
  // Drop the ended routines; a state only the list holds is kept for reuse.
  peak_routines_ = std::max(peak_routines_, routines_.size());
  size_t kept = 0;
  for (size_t i = 0; i < routines_.size(); ++i) {
    std::shared_ptr<RoutineState>& st = routines_[i];
    if (!st->done) {
      if (kept != i) routines_[kept] = std::move(st);
      ++kept;
      continue;
    }
    UnlinkRoutine(st.get());
    // Up to as many states are kept as routines ever ran at once, so that a steady churn of
    // routines allocates nothing.
    if (st.use_count() == 1 && spare_routine_states_.size() < std::max(kMaxSpareRoutineStates, peak_routines_)) {
      DestroyFrames(*st);
      RoutineState& s = *st;
      s.host_token.reset();
      s.stack.clear();  // keeps its storage
      s.done = false;
      s.resume_frame = 0;
      s.wake_scaled = 0;
      s.wake_real = 0;
      s.end_of_frame = -1;
      s.wait = nullptr;
      s.running = false;
      spare_routine_states_.push_back(std::move(st));
    }
  }
  routines_.resize(kept);
  in_end_of_frame_ = false;
}

// ---- The frame ----------------------------------------------------------------------------

void Engine::Step(float realDelta) {
  if (realDelta < 0) realDelta = 0;
  ++in_phase_;
  Clock& k = clock_;
  k.frame += 1;
  k.realtime += realDelta;
  // Only game time is capped. With max_delta 0.1 and time scale 0.5, a 2 second hitch adds 2 to
  // realtime but 0.05 to time.
  k.unscaled_delta = std::min(realDelta, k.max_delta);
  k.delta = k.unscaled_delta * k.time_scale;
  k.time += k.delta;

  // Work posted from other threads or earlier frames; the two lists trade their room.
  std::vector<std::function<void()>>& posted = running_posted_;
  {
    std::lock_guard lock(post_mutex_);
    // The lock covers just the swap, so the functions can call Post without deadlock; what they
    // post runs in the next step.
    posted.swap(posted_);
  }
  for (auto& fn : posted) fn();
  posted.clear();

  if (backend_ && !backend_->PollEvents()) quit_requested_ = true;
  if (backend_) backend_->BeginInput();
  RunHooks(FramePhase::Input);
  RunStarts();

  // Fixed steps from accumulated scaled time.
  k.fixed_accumulator += k.delta;
  int steps = 0;
  // With fixed_delta 0.02 and a delta of 0.05, two steps run and about 0.01 is carried over. The
  // small tolerance keeps rounding from putting off a step that is due.
  while (k.fixed_delta > 0 && k.fixed_accumulator + 1e-9 >= k.fixed_delta &&
         steps < kMaxFixedStepsPerFrame) {
    k.fixed_accumulator -= k.fixed_delta;
    k.fixed_time += k.fixed_delta;
    k.in_fixed = true;
    RunPhase(0, &Component::FixedUpdate);
    k.in_fixed = false;
    ++steps;
    // Components that became ready in this fixed step start before the next one.
    RunStarts();
  }
  // At the cap the backlog is dropped, or slow frames would pile up ever more steps for later
  // ones.
  if (steps == kMaxFixedStepsPerFrame) k.fixed_accumulator = 0;

  RunHooks(FramePhase::PreUpdate);
  RunStarts();
  RunPhase(1, &Component::Update);
  StepRoutines(false);
  RunPhase(2, &Component::LateUpdate);
  RunHooks(FramePhase::PostUpdate);
  // Runs before rendering, so objects destroyed during the updates are gone by then. The second
  // flush takes what rendering and the end-of-frame work request.
  FlushDestroys();

  RunHooks(FramePhase::Render);
  if (backend_) backend_->Render();
  StepRoutines(true);
  RunHooks(FramePhase::EndOfFrame);
  FlushDestroys();
  --in_phase_;
}

void Engine::StepFrames(int frames) {
  const float dt = 1.0f / static_cast<float>(clock_.target_fps > 0 ? clock_.target_fps : 60);
  for (int i = 0; i < frames && !quit_requested_; ++i) Step(dt);
}

void Engine::StepSeconds(float seconds) {
  const float dt = 1.0f / static_cast<float>(clock_.target_fps > 0 ? clock_.target_fps : 60);
  // The margin avoids an extra step when rounding leaves the sum a hair short: at 50 frames per
  // second, 1 second takes 50 steps, not 51.
  const double end = clock_.realtime + seconds - 1e-6;
  while (clock_.realtime < end && !quit_requested_) Step(dt);
}

// ---- Time ---------------------------------------------------------------------------------

float Time::deltaTime() {
  auto& k = Engine::Current().clock();
  return k.in_fixed ? k.fixed_delta : k.delta;
}
float Time::unscaledDeltaTime() { return Engine::Current().clock().unscaled_delta; }
float Time::fixedDeltaTime() { return Engine::Current().clock().fixed_delta; }
void Time::SetFixedDeltaTime(float seconds) { Engine::Current().clock().fixed_delta = seconds; }
float Time::timeScale() { return Engine::Current().clock().time_scale; }
void Time::SetTimeScale(float scale) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(scale >= 0) || std::isinf(scale)) {
    LogError("Time.timeScale must be a finite value of 0 or more, got ", scale);
    return;
  }
  Engine::Current().clock().time_scale = scale;
}
double Time::time() {
  auto& k = Engine::Current().clock();
  // Inside a fixed step this is the time of that step, which differs between the steps of one
  // frame while k.time stays put.
  return k.in_fixed ? k.fixed_time : k.time;
}
double Time::fixedTime() { return Engine::Current().clock().fixed_time; }
double Time::realtimeSinceStartup() { return Engine::Current().clock().realtime; }
long long Time::frameCount() { return Engine::Current().clock().frame; }
int Time::targetFrameRate() { return Engine::Current().clock().target_fps; }
void Time::SetTargetFrameRate(int fps) { Engine::Current().clock().target_fps = fps; }
float Time::maximumDeltaTime() { return Engine::Current().clock().max_delta; }
bool Time::inFixedTimeStep() { return Engine::Current().clock().in_fixed; }

}  // namespace engine
