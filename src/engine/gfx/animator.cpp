/*
 * Reads animation clips and state controllers from JSON and plays them on a game object. Load
 * caches each controller by key, and animators share it, keeping their own parameters, current
 * state and time. SetController or Play enters a state; Advance then moves the time, writes the
 * curve values, fires the events passed and last looks for a transition. Event handlers can run
 * arbitrary code in the middle of a step, so Advance and FireEvents watch generation_, which Enter
 * raises, and a Ref to the animator to learn whether they may go on.
 */
#include "engine/gfx/animator.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/world.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Several spellings lead to one property: "position.x", "localPosition.x" and "anchoredPosition.x"
// all give PositionX, and ApplyCurves picks the kind of position by the target. An unknown name
// returns false and leaves out as it was.
bool ParseProperty(const std::string& p, AnimationCurve::Property& out) {
  using P = AnimationCurve::Property;
  static const std::pair<const char*, P> table[] = {
      {"position.x", P::PositionX}, {"position.y", P::PositionY}, {"position.z", P::PositionZ},
      {"localPosition.x", P::PositionX}, {"localPosition.y", P::PositionY}, {"localPosition.z", P::PositionZ},
      {"anchoredPosition.x", P::PositionX}, {"anchoredPosition.y", P::PositionY},
      {"scale.x", P::ScaleX}, {"scale.y", P::ScaleY}, {"scale.z", P::ScaleZ},
      {"localScale.x", P::ScaleX}, {"localScale.y", P::ScaleY}, {"localScale.z", P::ScaleZ},
      {"alpha", P::Alpha}, {"color.a", P::Alpha}, {"active", P::Active},
  };
  for (auto& [name, prop] : table)
    if (p == name) {
      out = prop;
      return true;
    }
  return false;
}

// Controllers by content key. A null entry records a key that failed to load.
struct ClipCache {
  std::map<std::string, AnimatorControllerPtr> controllers;
};

// Fills error on each path that returns false, so callers can pass the reason on.
bool ReadJsonFile(const std::string& key, json& out, std::string& error) {
  std::string path = ResolveContentPath(key);
  if (path.empty()) {
    error = "key refused";
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    error = "file not found";
    return false;
  }
  // With exceptions switched off, a syntax error yields a discarded value instead of a throw,
  // hence the check that follows.
  out = json::parse(in, nullptr, false);
  if (out.is_discarded()) {
    error = "malformed JSON";
    return false;
  }
  return true;
}

// The table is built on the first call, so invokers can be added during static initialization,
// whatever order the source files are initialized in.
std::map<std::string, std::vector<AnimationEvents::Invoker>>& EventTable() {
  static std::map<std::string, std::vector<AnimationEvents::Invoker>> table;
  return table;
}

}  // namespace

// ---- Clips --------------------------------------------------------------------------------

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  // Active does not blend: it holds the value of the last key at or before t, and the first key's
  // value before that. Keys (0, 1) and (2, 0) give 1 at t = 1.9 and 0 at t = 2.
  if (property == Property::Active) {
    float v = keys.front().second;
    for (auto& k : keys)
      if (k.first <= t) v = k.second;
    return v;
  }
  // Outside the keyed range the nearest end value holds; nothing is extrapolated.
  if (t <= keys.front().first) return keys.front().second;
  if (t >= keys.back().first) return keys.back().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      auto [t0, v0] = keys[i - 1];
      auto [t1, v1] = keys[i];
      // Keys (0, 0) and (2, 10) at t = 0.5 give u = 0.25 and the value 2.5. Two keys at the same
      // time make a jump: the first is reached at that time, and the blend after it starts from
      // the second.
      float u = t1 > t0 ? (t - t0) / (t1 - t0) : 1;
      return v0 + (v1 - v0) * u;
    }
  }
  // A NaN t fails every comparison above and ends up here.
  return keys.back().second;
}

namespace {
// The readers below take values with nlohmann's typed getters, which throw on a value of
// another type; FromJson turns that into a fault.
std::shared_ptr<AnimationClip> ClipFromJson(const json& j, std::string* error);
std::shared_ptr<AnimatorController> ControllerFromJson(const json& j, std::string* error);

// Lets the readers use throwing getters without handling each one. Only JSON exceptions are
// caught; R must be constructible from nullptr, which stands for failure. error may be null.
template <typename R>
R Checked(R (*read)(const json&, std::string*), const json& j, std::string* error) {
  try {
    return read(j, error);
  } catch (const json::exception& e) {
    if (error) *error = std::string("a value of the wrong type (") + e.what() + ")";
    return nullptr;
  }
}
}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& j, std::string* error) {
  return Checked(&ClipFromJson, j, error);
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j, std::string* error) {
  return Checked(&ControllerFromJson, j, error);
}

namespace {

// Rejects the whole clip on the first fault instead of dropping the bad part. A missing optional
// field takes its default, but one of the wrong type throws out of value() and is caught in
// Checked.
std::shared_ptr<AnimationClip> ClipFromJson(const json& j, std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<AnimationClip> {
    if (error) *error = why;
    return nullptr;
  };
  if (!j.is_object()) return fail("clip is not an object");
  auto clip = std::make_shared<AnimationClip>();
  clip->name = j.value("name", std::string());
  clip->loop = j.value("loop", false);
  // Latest key or event time seen so far; it becomes the length when the file gives none.
  float last = 0;
  if (j.contains("curves")) {
    if (!j["curves"].is_array()) return fail("curves is not a list");
    for (auto& c : j["curves"]) {
      AnimationCurve curve;
      if (!c.is_object()) return fail("curve is not an object");
      curve.path = c.value("path", std::string());
      if (!ParseProperty(c.value("property", std::string()), curve.property))
        return fail("unknown curve property '" + c.value("property", std::string()) + "'");
      if (!c.contains("keys") || !c["keys"].is_array()) return fail("curve without keys");
      for (auto& k : c["keys"]) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) return fail("bad key");
        float t = k[0].get<float>(), v = k[1].get<float>();
        if (!std::isfinite(t) || !std::isfinite(v) || t < 0) return fail("bad key");
        curve.keys.push_back({t, v});
        last = std::max(last, t);
      }
      // Evaluate needs keys in time order. The sort is stable so that keys at the same time keep
      // their file order, which decides the two sides of a jump.
      std::stable_sort(curve.keys.begin(), curve.keys.end(),
                       [](auto& a, auto& b) { return a.first < b.first; });
      clip->curves.push_back(std::move(curve));
    }
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) return fail("events is not a list");
    for (auto& e : j["events"]) {
      if (!e.is_object() || !e.contains("function") || !e["function"].is_string()) return fail("bad event");
      AnimationEvent ev;
      ev.time = e.value("time", 0.0f);
      if (!std::isfinite(ev.time) || ev.time < 0) return fail("bad event time");
      ev.functionName = e["function"].get<std::string>();
      ev.intParameter = e.value("int", 0);
      ev.floatParameter = e.value("float", 0.0f);
      ev.stringParameter = e.value("string", std::string());
      last = std::max(last, ev.time);
      clip->events.push_back(std::move(ev));
    }
    // FireEvents walks this list front to back, so sorting makes events fire by time, and those at
    // the same time in file order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  // A numeric length wins even if keys or events lie beyond it. Without one, keys up to 1.5 and an
  // event at 2 give a length of 2.
  clip->length = j.contains("length") && j["length"].is_number() ? j["length"].get<float>() : last;
  if (!std::isfinite(clip->length) || clip->length < 0) return fail("bad clip length");
  return clip;
}

}  // namespace

// ---- Controllers --------------------------------------------------------------------------

const AnimatorState* AnimatorController::FindState(std::string_view n) const {
  // The first of several states with the same name wins. The pointer leads into states, so it
  // holds only while the controller lives and that vector is unchanged.
  for (auto& s : states)
    if (s.name == n) return &s;
  return nullptr;
}

// Compares hashes only, so if two names share a hash, the earlier state is found.
const AnimatorState* AnimatorController::FindState(int hash) const {
  for (auto& s : states)
    if (s.hash == hash) return &s;
  return nullptr;
}

// A default name that matches no state falls back to the first state; the result is null only when
// there are no states.
const AnimatorState* AnimatorController::DefaultState() const {
  if (!defaultState.empty())
    if (auto* s = FindState(defaultState)) return s;
  return states.empty() ? nullptr : &states.front();
}

namespace {

// Builds the states first, because each transition's target is looked up among them. As with
// clips, one fault rejects the whole controller.
std::shared_ptr<AnimatorController> ControllerFromJson(const json& j, std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<AnimatorController> {
    if (error) *error = why;
    return nullptr;
  };
  if (!j.is_object()) return fail("controller is not an object");
  auto ctl = std::make_shared<AnimatorController>();
  ctl->name = j.value("name", std::string());
  ctl->defaultState = j.value("default", std::string());
  if (!j.contains("states") || !j["states"].is_array()) return fail("controller without states");
  for (auto& s : j["states"]) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) return fail("state without a name");
    AnimatorState st;
    st.name = s["name"].get<std::string>();
    // Must come from the same function that callers use for their hashes, or lookups by hash would
    // miss.
    st.hash = Animator::StringToHash(st.name);
    st.speed = s.value("speed", 1.0f);
    st.length = s.value("length", 0.0f);
    if (!std::isfinite(st.speed) || !std::isfinite(st.length) || st.length < 0) return fail("bad state timing");
    if (s.contains("clip")) {
      const json& c = s["clip"];
      std::string why;
      // A string is the content key of a separate clip file; any other value is read as the clip
      // itself.
      if (c.is_string()) {
        json cj;
        if (!ReadJsonFile(c.get<std::string>(), cj, why)) return fail("clip '" + c.get<std::string>() + "': " + why);
        // Goes through FromJson, not ClipFromJson, so a wrong type inside the clip comes back as a
        // reason and the message below can name the state.
        st.clip = AnimationClip::FromJson(cj, &why);
      } else {
        st.clip = AnimationClip::FromJson(c, &why);
      }
      if (!st.clip) return fail("state '" + st.name + "': " + why);
      if (st.clip->name.empty()) st.clip->name = st.name;
    }
    ctl->states.push_back(std::move(st));
  }
  if (j.contains("parameters")) {
    for (auto& p : j["parameters"]) {
      if (!p.is_object() || !p.contains("name")) return fail("parameter without a name");
      AnimatorParameter ap;
      ap.name = p["name"].get<std::string>();
      std::string type = p.value("type", std::string("trigger"));
      if (type == "float") ap.type = AnimatorParameter::Type::Float;
      else if (type == "int") ap.type = AnimatorParameter::Type::Int;
      else if (type == "bool") ap.type = AnimatorParameter::Type::Bool;
      else if (type == "trigger") ap.type = AnimatorParameter::Type::Trigger;
      else return fail("unknown parameter type '" + type + "'");
      if (p.contains("default")) {
        const json& d = p["default"];
        // Values of every type are kept as float: true becomes 1, false 0, and a default that is
        // neither boolean nor number becomes 0.
        ap.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : d.is_number() ? d.get<float>() : 0.0f;
      }
      ctl->parameters.push_back(std::move(ap));
    }
  }
  if (j.contains("transitions")) {
    for (auto& t : j["transitions"]) {
      if (!t.is_object() || !t.contains("to")) return fail("transition without a target");
      AnimatorTransition tr;
      tr.from = t.value("from", std::string());
      // An empty from stands for any state, so "Any" and a missing "from" mean the same.
      if (tr.from == "Any") tr.from.clear();
      tr.to = t["to"].get<std::string>();
      if (!ctl->FindState(tr.to)) return fail("transition to unknown state '" + tr.to + "'");
      if (t.contains("exitTime")) {
        // Compared in TryTransitions with time divided by length, so 0.75 on a state of length 2
        // is reached at time 1.5.
        tr.hasExitTime = true;
        tr.exitTime = t["exitTime"].get<float>();
      }
      if (t.contains("conditions")) {
        for (auto& c : t["conditions"]) {
          AnimatorCondition cond;
          cond.parameter = c.value("param", std::string());
          // A condition without a mode tests a trigger. Conditions are added in file order and all
          // have to hold.
          std::string mode = c.value("mode", std::string("trigger"));
          using M = AnimatorCondition::Mode;
          if (mode == "if") cond.mode = M::If;
          else if (mode == "ifnot") cond.mode = M::IfNot;
          else if (mode == "greater") cond.mode = M::Greater;
          else if (mode == "less") cond.mode = M::Less;
          else if (mode == "equals") cond.mode = M::Equals;
          else if (mode == "notequal") cond.mode = M::NotEqual;
          else if (mode == "trigger") cond.mode = M::Trigger;
          else return fail("unknown condition mode '" + mode + "'");
          cond.threshold = c.value("value", 0.0f);
          tr.conditions.push_back(std::move(cond));
        }
      }
      ctl->transitions.push_back(std::move(tr));
    }
  }
  return ctl;
}

}  // namespace

// Returns the same shared controller for each later call with the key, so its states must not be
// changed through one user.
std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& key) {
  auto& cache = Engine::Current().Service<ClipCache>().controllers;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  json j;
  std::string why;
  AnimatorControllerPtr ctl;
  if (ReadJsonFile(key, j, why)) {
    // A file with "states" is a controller; anything else is tried as a bare clip and wrapped in a
    // controller with a single state, which DefaultState then picks.
    if (j.is_object() && j.contains("states")) {
      ctl = FromJson(j, &why);
    } else if (auto clip = AnimationClip::FromJson(j, &why)) {
      ctl = std::make_shared<AnimatorController>();
      AnimatorState st;
      st.name = clip->name.empty() ? "Default" : clip->name;
      st.hash = Animator::StringToHash(st.name);
      st.clip = clip;
      ctl->states.push_back(std::move(st));
    }
  }
  if (!ctl) LogError("Animation asset '", key, "' could not be loaded: ", why);
  // Failures are cached as null too, so a bad key is read and logged once and later calls return
  // null at once.
  cache[key] = ctl;
  return ctl;
}

bool AnimatorStateInfo::IsName(std::string_view name) const { return Animator::StringToHash(name) == shortNameHash; }

// ---- Events -------------------------------------------------------------------------------

void AnimationEvents::Add(const std::string& function, Invoker invoker) {
  // Several invokers may share a function name; Dispatch tries them in the order they were added.
  EventTable()[function].push_back(std::move(invoker));
}

bool AnimationEvents::Dispatch(GameObject* obj, const AnimationEvent& e) {
  if (!obj) return false;
  // Handlers can add or destroy components, so the walk goes over a copy of the list, and each Ref
  // reads as null once its component is gone.
  std::vector<Ref<Component>> comps;
  for (auto& c : obj->components()) comps.push_back(c.get());
  bool handled = false;
  auto it = EventTable().find(e.functionName);
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c) continue;
    // The interface and the invoker table are both tried on each component, so one event can reach
    // a component both ways and can reach several components.
    if (auto* r = dynamic_cast<IAnimationEventReceiver*>(c))
      if (r->OnAnimationEvent(e)) handled = true;
    if (it != EventTable().end())
      for (auto& inv : it->second) {
        // The receiver call above or an earlier invoker may have destroyed the component, so it is
        // checked before each call.
        if (!ref.get()) break;
        if (inv(c, e)) {
          handled = true;
          // The first invoker to accept the component ends the search for that component only.
          break;
        }
      }
  }
  if (!handled) LogError("AnimationEvent '", e.functionName, "' on '", obj->path(), "' has no receiver!");
  return handled;
}

// ---- Animator -----------------------------------------------------------------------------

Animator::Animator() : world_(&GfxWorld::Get()) { world_->animators.Add(this, registry_slot_); }
// world_ is kept from construction, so the animator leaves the list it joined, whatever
// GfxWorld::Get() returns by now.
Animator::~Animator() { world_->animators.Remove(this, registry_slot_); }

// 32-bit FNV-1a over the bytes of the name. The cast to unsigned char stops bytes above 127 from
// being sign-extended. The result may be negative as an int.
int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// Replacing the controller may free the states that current_ points into, so Reset has to follow
// at once. Parameters start over even when the same controller is set again.
void Animator::SetController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  Reset();
}

void Animator::Reset() {
  params_.clear();
  current_ = nullptr;
  if (!controller_) return;
  // A trigger starts at 0 whatever default the file gives, so it cannot fire before SetTrigger is
  // called.
  for (auto& p : controller_->parameters) params_[p.name] = {p.type, p.type == AnimatorParameter::Type::Trigger ? 0 : p.defaultValue};
  Enter(controller_->DefaultState(), 0);
  needs_reset_ = false;
}

// OnDisable only marks the reset and it is done here or in Play, so the last state can still be
// read while the animator is disabled.
void Animator::OnEnable() {
  if (needs_reset_) Reset();
}

void Animator::OnDisable() {
  if (!keepAnimatorStateOnDisable) needs_reset_ = true;
}

// Both times start at the entry point, so events before it are skipped and one exactly on it can
// fire. generation_ rises even when the same state is entered again. No curve is applied here; the
// pose follows with the next Advance.
void Animator::Enter(const AnimatorState* state, float time) {
  current_ = state;
  time_ = time;
  cursor_ = time;
  finished_ = false;
  ++generation_;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  (void)layer;
  const AnimatorState* st = controller_ ? controller_->FindState(state) : nullptr;
  if (!st) {
    LogWarning("Animator.Play: state '", state, "' not found on '", gameObject() ? gameObject()->path() : "", "'");
    return;
  }
  // Does a pending reset now. Left for later, the next OnEnable would replace the state chosen
  // here with the default one. st stays valid, as Reset keeps the controller.
  if (needs_reset_) Reset();
  // Negative infinity leaves a state that is already current running and starts another from 0. A
  // finite value enters the state again even if it is current.
  if (std::isinf(normalizedTime) && normalizedTime < 0) {
    if (st == current_) return;
    normalizedTime = 0;
  }
  if (std::isnan(normalizedTime)) normalizedTime = 0;
  // Normalized time counts in lengths of the state: 0.5 with a duration of 2 starts at 1.
  Enter(st, normalizedTime * st->duration());
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  const AnimatorState* st = controller_ ? controller_->FindState(stateHash) : nullptr;
  if (!st) {
    LogWarning("Animator.Play: state hash ", stateHash, " not found on '", gameObject() ? gameObject()->path() : "",
               "'");
    return;
  }
  Play(st->name, layer, normalizedTime);
}

// The trigger stays set until a transition that tests it is taken or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
  auto it = params_.find(name);
  if (it == params_.end()) {
    LogWarning("Animator has no parameter '", name, "'");
    return;
  }
  it->second.value = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  auto it = params_.find(name);
  if (it != params_.end()) it->second.value = 0;
}

void Animator::SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0; }
// Stored as float, so whole numbers are exact up to 16777216 in size. GetInteger truncates toward
// zero: 2.7 reads as 2.
void Animator::SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
int Animator::GetInteger(std::string_view name) const { return static_cast<int>(GetFloat(name)); }

void Animator::SetFloat(std::string_view name, float value) {
  auto it = params_.find(name);
  if (it == params_.end()) {
    LogWarning("Animator has no parameter '", name, "'");
    return;
  }
  it->second.value = value;
}

// An unknown name reads as 0 without a warning, and so as false in GetBool.
float Animator::GetFloat(std::string_view name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0 : it->second.value;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  if (!current_) return info;
  info.shortNameHash = current_->hash;
  info.length = current_->duration();
  info.loop = current_->loop();
  // Time 1.5 in a state of length 2 gives 0.75; a state without length counts as complete.
  info.normalizedTime = info.length > 0 ? time_ / info.length : 1;
  return info;
}

std::string Animator::currentStateName() const { return current_ ? current_->name : std::string(); }

void Animator::ApplyCurves(float t) {
  if (!current_ || !current_->clip || !gameObject()) return;
  using P = AnimationCurve::Property;
  for (const AnimationCurve& c : current_->clip->curves) {
    GameObject* target = gameObject();
    // A path is resolved from this animator's transform on each call, so children added later are
    // found. A curve whose target is missing is skipped and the others still apply.
    if (!c.path.empty()) {
      Transform* tr = transform()->Find(c.path);
      target = tr ? tr->gameObject() : nullptr;
    }
    if (!target) continue;
    float v = c.Evaluate(t);
    Transform* tr = target->transform();
    switch (c.property) {
      case P::PositionX:
      case P::PositionY:
        // With a RectTransform, x and y move the anchored position; z goes to the local position
        // in either case. The value is read, changed on one axis and written back, so the other
        // axes keep what they had.
        if (auto* rt = target->GetComponent<RectTransform>()) {
          Vector2 p = rt->anchoredPosition();
          (c.property == P::PositionX ? p.x : p.y) = v;
          rt->SetAnchoredPosition(p);
        } else {
          Vector3 p = tr->localPosition();
          (c.property == P::PositionX ? p.x : p.y) = v;
          tr->SetLocalPosition(p);
        }
        break;
      case P::PositionZ: {
        Vector3 p = tr->localPosition();
        p.z = v;
        tr->SetLocalPosition(p);
        break;
      }
      case P::ScaleX:
      case P::ScaleY:
      case P::ScaleZ: {
        Vector3 s = tr->localScale();
        (c.property == P::ScaleX ? s.x : c.property == P::ScaleY ? s.y : s.z) = v;
        tr->SetLocalScale(s);
        break;
      }
      // Covers both UI graphics and sprites on the target, and leaves red, green and blue alone.
      case P::Alpha:
        target->ForEachComponent<Graphic>([v](Graphic* g) {
          Color col = g->color();
          col.a = v;
          g->SetColor(col);
        });
        target->ForEachComponent<SpriteRenderer>([v](SpriteRenderer* sr) {
          Color col = sr->color();
          col.a = v;
          sr->SetColor(col);
        });
        break;
      case P::Active:
        // Curves hold floats, so 0.5 and above counts as on. A clip can switch off its own object
        // this way, which is one reason Advance checks isActiveAndEnabled again before
        // transitions.
        target->SetActive(v >= 0.5f);
        break;
    }
  }
}

// Fires the events in [from, to), or up to and including to with inclusiveEnd. With the end left
// out, steps from 0 to 0.5 and on to 1 fire an event at 0.5 once, in the second step. Returns
// false when a handler has made the caller's step obsolete.
bool Animator::FireEvents(float from, float to, bool inclusiveEnd) {
  if (!current_ || !current_->clip) return true;
  const unsigned gen = generation_;
  const AnimatorState* state = current_;
  Ref<Component> self(this);
  GameObject* obj = gameObject();
  // Held: a handler may swap the controller, which could free the clip.
  const AnimationClipPtr clip = state->clip;
  for (size_t i = 0; i < clip->events.size(); ++i) {
    const AnimationEvent& e = clip->events[i];
    bool in = e.time >= from && (inclusiveEnd ? e.time <= to : e.time < to);
    if (!in) continue;
    AnimationEvents::Dispatch(obj, e);
    // self is tested first, because the other two tests read members of an animator that the
    // handler may have destroyed.
    if (!self || generation_ != gen || !isActiveAndEnabled()) return false;
  }
  return true;
}

// All conditions must hold, so an empty list passes. A parameter that does not exist reads as 0,
// which satisfies IfNot. Equals and NotEqual compare the floats exactly.
bool Animator::ConditionsHold(const AnimatorTransition& tr) const {
  using M = AnimatorCondition::Mode;
  for (auto& c : tr.conditions) {
    float v = GetFloat(c.parameter);
    bool ok = false;
    switch (c.mode) {
      case M::If: case M::Trigger: ok = v != 0; break;
      case M::IfNot: ok = v == 0; break;
      case M::Greater: ok = v > c.threshold; break;
      case M::Less: ok = v < c.threshold; break;
      case M::Equals: ok = v == c.threshold; break;
      case M::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Takes the first transition in list order that fits, at most one per call, so the order in the
// file sets the priority.
bool Animator::TryTransitions() {
  if (!controller_ || !current_) return false;
  const float len = current_->duration();
  const float norm = len > 0 ? time_ / len : 1;
  for (const AnimatorTransition& tr : controller_->transitions) {
    bool from_any = tr.from.empty();
    if (!from_any && tr.from != current_->name) continue;
    // A transition from any state skips its own target; otherwise it would restart that state on
    // each step while its conditions hold.
    if (from_any && tr.to == current_->name) continue;
    if (tr.hasExitTime && norm < tr.exitTime) continue;
    // With neither an exit time nor a condition there is nothing to wait for, and such a
    // transition is never taken.
    if (!tr.hasExitTime && tr.conditions.empty()) continue;
    if (!ConditionsHold(tr)) continue;
    // Triggers are used up only once the transition is certain, so one that fails on another
    // condition leaves them set for a later step.
    for (auto& c : tr.conditions) {
      auto it = params_.find(c.parameter);
      if (it != params_.end() && it->second.type == AnimatorParameter::Type::Trigger) it->second.value = 0;
    }
    Enter(controller_->FindState(tr.to), 0);
    return true;
  }
  return false;
}

void Animator::Advance(float dt) {
  if (!controller_ || !current_ || !isActiveAndEnabled()) return;
  // Written as a negated test so that NaN is caught along with negative values. The step then has
  // no length, but transitions are still checked.
  if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
  const unsigned gen = generation_;
  Ref<Component> self(this);
  const float len = current_->duration();
  float step = dt * speed * current_->speed;
  if (!(step >= 0)) step = 0;  // no reverse playback
  // A finished state skips playback but still reaches TryTransitions, so a parameter set later can
  // lead out of it.
  if (!finished_) {
    float t = time_ + step;
    if (current_->loop() && len > 0) {
      int guard = 0;
      // Each pass that ends within the step shows the end pose and fires its remaining events.
      // With length 1, time 0.8 and a step of 0.5, t is 1.3: events in [0.8, 1) fire, then t
      // becomes 0.3 and those in [0, 0.3) fire below.
      while (t >= len && guard++ < 64) {
        ApplyCurves(len);
        if (!FireEvents(cursor_, len, false)) return;
        t -= len;
        cursor_ = 0;
      }
      // After 64 passes the remaining whole passes are dropped without firing their events, which
      // bounds the work when the step is huge compared with the length.
      if (guard >= 64) t = std::fmod(t, len);
      time_ = t;
      ApplyCurves(time_);
      // time_ is set before handlers run, so they read the current time. Returning before cursor_
      // is written keeps the cursor of a state that a handler entered.
      if (!FireEvents(cursor_, time_, false)) return;
      cursor_ = time_;
    } else if (t >= len) {
      time_ = len;
      ApplyCurves(len);
      // The end is included here because no later step would fire an event placed exactly at the
      // end. A state without length also comes this way, so its events at 0 fire once.
      if (!FireEvents(cursor_, len, true)) return;
      finished_ = true;
    } else {
      time_ = t;
      ApplyCurves(time_);
      if (!FireEvents(cursor_, time_, false)) return;
      cursor_ = time_;
    }
  }
  // Covers what the event checks may not have seen, such as a curve that switched off the object.
  // self comes first again, before any member is read.
  if (!self || gen != generation_ || !isActiveAndEnabled()) return;
  TryTransitions();
}

}  // namespace engine
