// Scene objects, their transforms and components.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_room.h"
#include "engine/core/routine.h"

namespace engine {

class Component;
class ComponentList;
class ComponentRegistry;
class Engine;
class GameObject;
struct RoutineState;

// Base of scene objects and components: a liveness token that weak references observe.
class Object {
 public:
  // The token's room is the object room's, kept for the next token when it goes.
  Object() : token_(std::allocate_shared<char>(object_room::Allocator<char>{}, 0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // False once destruction was requested; the object itself lives until the safe point.
  bool destroyRequested() const { return destroy_requested_; }
  std::weak_ptr<char> token() const { return token_; }
  // Where the token lies: an address to fetch ahead (a reference's check reads it).
  const void* tokenAddress() const { return token_.get(); }

 protected:
  friend class Engine;
  friend class GameObject;
  std::shared_ptr<char> token_;
  bool destroy_requested_ = false;
};

// A weak reference that reads as null once its object is gone or destruction was requested.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) { Reset(p); }  // NOLINT: implicit like a pointer
  void Reset(T* p = nullptr) {
    ptr_ = p;
    token_ = p ? static_cast<const Object*>(p)->token() : std::weak_ptr<char>();
  }
  T* get() const {
    if (!ptr_ || token_.expired() || static_cast<const Object*>(ptr_)->destroyRequested()) return nullptr;
    return ptr_;
  }
  // The object it was set to, gone or not: an address to fetch ahead, never to read.
  const void* address() const { return ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

// True for a component destroyed on its own, before its object.
bool IsDetached(const Component* c);

// The cache lines that a change of activity of an object's tree reads (objects, their lists,
// components and what their callbacks touch), gathered while the tree is at hand, so that
// they can all be fetched at once long before the change instead of as a chain of loads, each
// waiting for the one before. Lines past the room, or too far from the first, are left out.
class ActivationLines {
 public:
  ActivationLines() {}  // NOLINT: the lines past count_ are never read
  // Replaces the lines with those of `root`'s tree (none for null).
  void Gather(const GameObject* root);
  // Adds the lines of `bytes` bytes from `p`.
  void Add(const void* p, std::size_t bytes) {
    if (!p || bytes == 0) return;
    const auto at = reinterpret_cast<std::uintptr_t>(p) - base_;
    std::intptr_t line = static_cast<std::intptr_t>(at) >> kLineBits;
    const std::intptr_t last = static_cast<std::intptr_t>(at + bytes - 1) >> kLineBits;
    if (line < INT32_MIN || last > INT32_MAX) return;
    // Neighbours in memory come one after the other: only the first line may repeat the last.
    std::uint32_t n = count_;
    if (n > 0 && lines_[n - 1] == line) ++line;
    for (; line <= last && n < kMost; ++line) lines_[n++] = static_cast<std::int32_t>(line);
    count_ = n;
  }
  void Fetch() const {
    for (std::uint32_t i = 0; i < count_; ++i)
      __builtin_prefetch(reinterpret_cast<const void*>(base_ + (static_cast<std::uintptr_t>(lines_[i]) << kLineBits)));
  }
  std::uint32_t count() const { return count_; }
  // True when the line holding `p` is among the lines.
  bool Covers(const void* p) const {
    const auto at = static_cast<std::intptr_t>(reinterpret_cast<std::uintptr_t>(p) - base_) >> kLineBits;
    for (std::uint32_t i = 0; i < count_; ++i)
      if (lines_[i] == at) return true;
    return false;
  }
  static constexpr std::uint32_t capacity() { return kMost; }

 private:
  static constexpr int kLineBits = 6;
  static constexpr std::uint32_t kMost = 28;
  std::uintptr_t base_ = 0;  // the root's first line
  std::uint32_t count_ = 0;
  std::int32_t lines_[kMost];  // in lines from base_
};

// Position, rotation (Euler degrees) and scale relative to the parent object.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }
  // The parent object's transform, kept here as the object changes parent, so that a transform
  // answers from its own lines.
  Transform* parent() const { return parent_; }
  int childCount() const;
  Transform* GetChild(int index) const;
  // Relative path of child names separated by '/', inactive children included.
  Transform* Find(std::string_view path) const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  Vector3 localPosition() const { return local_position_; }
  void SetLocalPosition(Vector3 p) { Move(p); }
  Vector3 localEulerAngles() const { return local_euler_; }
  void SetLocalEulerAngles(Vector3 e) { Write(local_euler_, e); }
  Vector3 localScale() const { return local_scale_; }
  void SetLocalScale(Vector3 s) { Write(local_scale_, s); }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 e);
  Vector3 lossyScale() const;
  void Translate(Vector3 delta) { SetPosition(position() + delta); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  Vector3 up() const { return localToWorldMatrix().MultiplyVector({0, 1, 0}).normalized(); }
  Vector3 right() const { return localToWorldMatrix().MultiplyVector({1, 0, 0}).normalized(); }

 private:
  friend class GameObject;
  // Stores `v`; a change on an object the UI layout reads marks its UI tree for layout.
  void Write(Vector3& field, Vector3 v) {
    if (layout_tracked_ && !(field == v)) MarkLayoutDirty();
    field = v;
  }
  // Stores a local position. Only a layout group (which places its children) and a canvas (which
  // places itself) read a position, so a move marks the tree only there: elsewhere a rectangle
  // takes up its moved position when next read, and a flying label costs no layout pass.
  void Move(Vector3 p) {
    if (layout_tracked_ && !(local_position_ == p) && PlacedByLayout()) MarkLayoutDirty();
    local_position_ = p;
  }
  bool PlacedByLayout() const;
  void MarkLayoutDirty();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  Vector3 local_position_{};
  Vector3 local_euler_{};
  Vector3 local_scale_{1, 1, 1};
  // Rectangles and layout roots attached to the object, kept beside the fields it guards so that
  // other objects' writes (bullets) test it without touching their object.
  std::uint16_t layout_tracked_ = 0;
};

class GameObject : public Object {
 public:
  QO_OBJECT_ROOM_OPERATORS
  // Children and components are listed in the object room too.
  using Children = std::vector<std::unique_ptr<GameObject>, object_room::Allocator<std::unique_ptr<GameObject>>>;
  using Components = std::vector<std::unique_ptr<Component>, object_room::Allocator<std::unique_ptr<Component>>>;

  // Creates an object under `parent`, or as a scene root when parent is null.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // Objects made so far in this process (templates' objects included).
  static long long createdCount();
  // Finds an object by absolute path ("UIRoot/Up"): the first name is a scene root.
  static GameObject* Find(std::string_view path);
  // Requests destruction at the frame's next safe point (or after `delay` scaled seconds).
  static void Destroy(GameObject* obj, float delay = 0);
  static void Destroy(Component* component);
  // Destroys at once; inside a frame phase this deactivates now and frees at the safe point.
  static void DestroyImmediate(GameObject* obj);
  static void DontDestroyOnLoad(GameObject* obj);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  bool activeSelf() const { return active_self_; }
  // Kept for the whole subtree on every change of activity or parent, before any callback runs.
  bool activeInHierarchy() const { return hierarchy_active_; }
  void SetActive(bool active);

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  GameObject* parent() const { return parent_; }
  const Children& children() const { return children_; }
  bool persistent() const { return persistent_; }
  // Slash-separated path from the scene root.
  std::string path() const;

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  Component* AddComponent(std::unique_ptr<Component> component);

  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!IsDetached(c.get()))
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!IsDetached(c.get()))
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // The first component of type A and the first of type B (null for none) in one pass; one of
  // exactly A's or B's type is known without a cast.
  template <typename A, typename B>
  void GetComponents(A*& a, B*& b) const;
  // Calls `fn` with each component of type T without making a list; `fn` must not add or remove
  // components of this object.
  template <typename T, typename F>
  void ForEachComponent(F&& fn) const {
    for (auto& c : components_)
      if (!IsDetached(c.get()))
        if (auto* t = dynamic_cast<T*>(c.get())) fn(t);
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // Calls `fn` with each component of type T here and below (as GetComponentsInChildren lists
  // them) without making a list; `fn` must not change the hierarchy or its components.
  template <typename T, typename F>
  void ForEachComponentInChildren(bool includeInactive, F&& fn) const {
    if (!includeInactive && !activeInHierarchy()) return;
    ForEachComponent<T>(fn);
    for (auto& ch : children_) ch->ForEachComponentInChildren<T>(includeInactive, fn);
  }
  // The same into `out` (emptied first), which keeps its storage from call to call.
  template <typename T>
  std::vector<T*>& GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const Components& components() const { return components_; }

  // The UI layout pass lays a UI tree out again only after a change marked it. A mark goes to
  // the topmost layout root (an object holding a canvas) at or above this object; an object
  // under no root keeps the mark itself, for the roots below it. Changes to the hierarchy, the
  // components, activity and the transforms of rectangles mark on their own; a component the
  // layout reads marks when its settings change.
  void MarkLayoutDirty();
  bool layoutDirty() const { return layout_dirty_; }
  void ClearLayoutDirty() { layout_dirty_ = false; }
  // True while a rectangle or a layout root is attached: its transform is a layout input.
  bool layoutTracked() const { return transform_.layout_tracked_ != 0; }
  bool isLayoutRoot() const { return layout_roots_ != 0; }

  // Changes whenever a component is added, detached or removed; never repeats across objects,
  // so (object, version) names one state of one object's component list.
  std::uint64_t componentsVersion() const { return components_version_; }

  // Components of a few kinds the layout pass looks up on this object, kept with the
  // componentsVersion() they were looked up at (the pass fills and reads them).
  struct LayoutLookups {
    std::uint64_t version = ~std::uint64_t{0};
    Component* parts[5] = {};
  };
  LayoutLookups& layoutLookups() const { return layout_lookups_; }

 private:
  friend class Engine;
  friend class Transform;
  explicit GameObject(std::string name);
  void AttachComponent(std::unique_ptr<Component> component);
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (!IsDetached(c.get()))
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  friend class ActivationLines;
  // Adds the lines of this object's lists, components and children, and of the children's own
  // fields, to `out`.
  void GatherActivationLines(ActivationLines& out) const;
  // Bytes from the object's start to the end of the fields that activity reads.
  std::size_t ActivityFieldsBytes() const {
    return static_cast<std::size_t>(reinterpret_cast<const char*>(&components_ + 1) - reinterpret_cast<const char*>(this));
  }
  // Propagates a change of activeInHierarchy to components and children.
  void OnHierarchyActiveChanged(bool nowActive);
  void MarkDestroyRequested();

  // Recomputes activeInHierarchy from the parent's, and its children's when it changed.
  void RefreshHierarchyActive();

  // First, in the object's first cache line: what activity checks and changes read (the
  // flags, the parent, the children and the components, so that a walk over a subtree loads
  // one line of each object).
  bool active_self_ = true;
  bool hierarchy_active_ = true;  // active_self_ here and on every ancestor
  bool persistent_ = false;
  GameObject* parent_ = nullptr;
  Children children_;
  Components components_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  Transform transform_;
  static std::uint64_t NextComponentsVersion();
  void ComponentsChanged() { components_version_ = NextComponentsVersion(); }
  // Counts a component attaching (+1) or detaching (-1) by its layout role.
  void CountLayoutRole(const Component* c, int delta);
  std::uint64_t components_version_ = NextComponentsVersion();
  std::uint16_t layout_roots_ = 0;   // attached layout roots
  std::uint16_t layout_groups_ = 0;  // attached components that place the children
  bool layout_dirty_ = false;
  mutable LayoutLookups layout_lookups_;
};

// Base of every behaviour attached to a scene object. Overrides receive the engine callbacks.
class Component : public Object {
 public:
  QO_OBJECT_ROOM_OPERATORS
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const { return owner_ ? owner_->transform() : nullptr; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const {
    return enabled_ && owner_ && !destroy_requested_ && owner_->activeInHierarchy();
  }

  template <typename T>
  T* GetComponent() const { return owner_ ? owner_->GetComponent<T>() : nullptr; }

  // Marks the object's UI tree for layout (after a change of a setting the layout reads).
  void MarkLayoutDirty() const {
    if (owner_) owner_->MarkLayoutDirty();
  }

  // Frame-stepped routines hosted by this component. Starting runs the routine up to its first
  // wait; routines stop when the component's object is deactivated or destroyed.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Type name used by object templates: the name the type is registered under in the
  // ComponentRegistry, else its demangled C++ name.
  virtual const char* typeName() const;

  // The frame phases a component may run, as bits.
  enum Phases : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllPhases = 7 };
  // The phases T overrides. A type whose override is out of reach here (protected or private)
  // counts as overriding; only a phase whose one definition is Component's own is left out.
  template <typename T>
  static constexpr std::uint8_t PhasesOf() {
    static_assert(std::is_base_of_v<Component, T>);
    std::uint8_t phases = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
      phases |= kFixedUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
      phases |= kUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
      phases |= kLateUpdate;
    return phases;
  }
  // Makes a T whose phases the engine knows from its type. A component made otherwise is listed
  // for every phase until its first call of each shows that its type does not run it.
  template <typename T, typename... Args>
  static std::unique_ptr<T> Make(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    static_cast<Component*>(c.get())->phases_ = PhasesOf<T>();
    return c;
  }
  // The phases the engine lists this component for.
  std::uint8_t phases() const { return phases_; }

 protected:
  // What the UI layout pass reads of the component's object: a rectangle (its transform), the
  // root of a UI tree (a canvas) or a group that places the object's children.
  enum class LayoutRole : std::uint8_t { None, Rect, Root, Group };

  Component() = default;
  explicit Component(LayoutRole role) : layout_role_(role) {}
  // True from just before OnEnable until just before the matching OnDisable: while it holds,
  // the component is enabled and its object active in the hierarchy, unless a destroy request
  // came first.
  bool enabledCalled() const { return enabled_called_; }
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  // Adds the lines beyond the component's own fields that its OnEnable and OnDisable read.
  virtual void GatherActivationLines(ActivationLines& out) const {}

 private:
  friend class ComponentList;
  friend class Engine;
  friend class GameObject;
  friend bool IsDetached(const Component* c);
  // The frame phases. They are private so that no override can call these empty ones: reaching
  // one means the component's type does not run the phase, and the engine stops listing it.
  virtual void FixedUpdate() { phases_ &= static_cast<std::uint8_t>(~kFixedUpdate); }
  virtual void Update() { phases_ &= static_cast<std::uint8_t>(~kUpdate); }
  virtual void LateUpdate() { phases_ &= static_cast<std::uint8_t>(~kLateUpdate); }
  // Records that OnEnable is due (true) or that OnDisable is (false), before the call.
  void MarkEnabledCalled(bool called);

  GameObject* owner_ = nullptr;
  Engine* engine_ = nullptr;  // the engine it is registered with
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabled_called_ = false;  // OnEnable ran without a matching OnDisable
  bool detached_ = false;        // destroyed on its own (not with its object)
  LayoutRole layout_role_ = LayoutRole::None;
  std::uint8_t phases_ = kAllPhases;
  size_t registry_index_ = 0;
  std::uint64_t order_ = 0;  // registration number: the order of calls in every phase
  // Position in each of the engine's phase lists and its start queue (see ComponentList).
  static constexpr int kLists = 4;
  std::int32_t list_slots_[kLists] = {-1, -1, -1, -1};
  // The routines it hosts, in the order they started (linked through their states).
  RoutineState* first_routine_ = nullptr;
  RoutineState* last_routine_ = nullptr;
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
  auto c = Component::Make<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  AttachComponent(std::move(c));
  return raw;
}

template <typename A, typename B>
void GameObject::GetComponents(A*& a, B*& b) const {
  static_assert(!std::is_base_of_v<A, B> && !std::is_base_of_v<B, A>, "A and B must be unrelated");
  a = nullptr;
  b = nullptr;
  for (auto& c : components_) {
    Component* p = c.get();
    if (IsDetached(p)) continue;
    const std::type_info& type = typeid(*p);
    if (&type == &typeid(A)) {
      if (!a) a = static_cast<A*>(p);
    } else if (&type == &typeid(B)) {
      if (!b) b = static_cast<B*>(p);
    } else {
      if (!a) a = dynamic_cast<A*>(p);
      if (!b) b = dynamic_cast<B*>(p);
    }
  }
}

}  // namespace engine
