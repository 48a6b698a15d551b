// Animators: controllers of named states (each a clip or a bare duration), parameters
// (triggers, bools, floats, ints), transitions, and clips that key positions, scales, alpha and
// active flags of the object and its children and raise timed events. An event calls a named
// method on the components of the animator's object, once each time the state's time passes it.
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/object.h"

namespace engine {

class FieldReader;

class GfxWorld;

struct AnimationEvent {
  float time = 0;
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
};

struct AnimationCurve {
  enum class Property { PositionX, PositionY, PositionZ, ScaleX, ScaleY, ScaleZ, Alpha, Active };
  std::string path;  // target below the animator's object ("" the object itself)
  Property property = Property::PositionX;
  std::vector<std::pair<float, float>> keys;  // (time, value), by time
  // Linear between keys; the active flag steps at each key.
  float Evaluate(float t) const;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;  // by time

  // From JSON: {"name", "length", "loop", "curves": [{"path", "property", "keys": [[t, v]...]}],
  // "events": [{"time", "function", "int", "float", "string"}]}. Null and `error` on a fault.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, std::string* error);
};
using AnimationClipPtr = std::shared_ptr<AnimationClip>;

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual, Trigger };
  Mode mode = Mode::Trigger;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // "" or "Any": from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalized time of the source state
};

struct AnimatorState {
  std::string name;
  int hash = 0;
  AnimationClipPtr clip;  // may be null: a bare duration
  float length = 0;       // used without a clip
  float speed = 1;
  float duration() const { return clip ? clip->length : length; }
  bool loop() const { return clip && clip->loop; }
};

struct AnimatorParameter {
  enum class Type { Float, Int, Bool, Trigger };
  std::string name;
  Type type = Type::Trigger;
  float defaultValue = 0;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorState> states;
  std::string defaultState;  // the first state when empty
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorTransition> transitions;

  const AnimatorState* FindState(std::string_view name) const;
  const AnimatorState* FindState(int hash) const;
  const AnimatorState* DefaultState() const;

  // From JSON: {"name", "default", "states": [{"name", "clip": {...} or "key", "length", "speed"}],
  // "parameters": [{"name", "type", "default"}], "transitions": [{"from", "to", "conditions":
  // [{"param", "mode", "value"}], "exitTime"}]}. Null and `error` on a fault.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, std::string* error);
  // Loads a controller (or a bare clip, as a one-state controller) by asset key; cached.
  static std::shared_ptr<AnimatorController> Load(const std::string& key);
};
using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

struct AnimatorStateInfo {
  int shortNameHash = 0;
  float normalizedTime = 0;
  float length = 0;
  bool loop = false;
  bool IsName(std::string_view name) const;
};

// Components that receive animation events implement this, or register methods by name.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  // True when the event was handled.
  virtual bool OnAnimationEvent(const AnimationEvent& e) = 0;
};

class AnimationEvents {
 public:
  using Invoker = std::function<bool(Component*, const AnimationEvent&)>;
  // Registers `T::method` under `function` (a component of type T receives the event).
  template <typename T>
  static void Register(const std::string& function, void (T::*method)()) {
    Add(function, [method](Component* c, const AnimationEvent&) {
      auto* t = dynamic_cast<T*>(c);
      if (t) (t->*method)();
      return t != nullptr;
    });
  }
  template <typename T>
  static void Register(const std::string& function, void (T::*method)(int)) {
    Add(function, [method](Component* c, const AnimationEvent& e) {
      auto* t = dynamic_cast<T*>(c);
      if (t) (t->*method)(e.intParameter);
      return t != nullptr;
    });
  }
  template <typename T>
  static void Register(const std::string& function, void (T::*method)(float)) {
    Add(function, [method](Component* c, const AnimationEvent& e) {
      auto* t = dynamic_cast<T*>(c);
      if (t) (t->*method)(e.floatParameter);
      return t != nullptr;
    });
  }
  template <typename T>
  static void Register(const std::string& function, void (T::*method)(const std::string&)) {
    Add(function, [method](Component* c, const AnimationEvent& e) {
      auto* t = dynamic_cast<T*>(c);
      if (t) (t->*method)(e.stringParameter);
      return t != nullptr;
    });
  }
  static void Add(const std::string& function, Invoker invoker);
  // Calls the event on every component of `obj` that takes it; false (logged) when none did.
  static bool Dispatch(GameObject* obj, const AnimationEvent& e);
};

class Animator : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };
  static constexpr float kNoTime = -std::numeric_limits<float>::infinity();

  Animator();
  ~Animator() override;
  const char* typeName() const override { return "Animator"; }
  void ReadFields(const FieldReader& in);

  static int StringToHash(std::string_view name);

  const AnimatorControllerPtr& runtimeAnimatorController() const { return controller_; }
  void SetController(AnimatorControllerPtr controller);

  // Plays a state. Without a time, a state already playing goes on; with a normalized time (0:
  // from the start) it restarts there and its events fire again.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kNoTime);
  void Play(int stateHash, int layer = -1, float normalizedTime = kNoTime);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  // Name of the state playing ("" without a controller).
  std::string currentStateName() const;

  float speed = 1;
  UpdateMode updateMode = UpdateMode::Normal;
  // Keeps state and parameters when the object is deactivated (otherwise they reset).
  bool keepAnimatorStateOnDisable = false;

  // Advances by `dt` seconds (the frame does this for every active and enabled animator).
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Reset();
  void Enter(const AnimatorState* state, float time);
  void ApplyCurves(float t);
  bool FireEvents(float from, float to, bool inclusiveEnd);
  bool TryTransitions();
  bool ConditionsHold(const AnimatorTransition& tr) const;

  GfxWorld* world_;
  int registry_slot_ = -1;  // place in the world's list of its kind
  AnimatorControllerPtr controller_;
  const AnimatorState* current_ = nullptr;
  float time_ = 0;
  float cursor_ = 0;
  bool finished_ = false;
  unsigned generation_ = 0;
  bool needs_reset_ = true;
  struct Param {
    AnimatorParameter::Type type;
    float value;
  };
  std::map<std::string, Param, std::less<>> params_;
};

}  // namespace engine
