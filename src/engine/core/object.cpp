/*
 * Keeps the scene tree and drives activation callbacks through it. Each object owns its children
 * and components, while the current Engine holds the roots, so reparenting moves a unique_ptr
 * between those lists. A change of activity runs in two passes: RefreshHierarchyActive first
 * updates the flags of the whole subtree, then OnHierarchyActiveChanged calls Awake, OnEnable or
 * OnDisable. Callbacks may change the tree, so they work from snapshots and recheck flags. Changes
 * that affect UI layout mark a tree through MarkLayoutDirty, and destruction is requested from the
 * engine.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

// ---- Transform ----------------------------------------------------------------------------

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }

// An index out of range gives null. Children already marked for destruction still count and can be
// returned, unlike in Find.
Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return owner_->children_[static_cast<size_t>(index)]->transform();
}

// Descends one name at a time and takes the first matching child, with no going back: if two
// children are called A and only the second holds B, "A/B" finds nothing. Empty parts are skipped,
// so "A//B/" equals "A/B", and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const GameObject* cur = owner_;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty()) {
      if (slash == std::string_view::npos) break;
      start = slash + 1;
      continue;
    }
    // The children lie apart: their flags and names are all fetched before the first is read.
    for (auto& ch : cur->children_) {
      __builtin_prefetch(ch.get());
      __builtin_prefetch(&ch->name_);
    }
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (!ch->destroyRequested() && ch->name_ == part) {
        next = ch.get();
        break;
      }
    cur = next;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return cur ? const_cast<GameObject*>(cur)->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject* obj = owner_;
  GameObject* new_parent = parent ? parent->gameObject() : nullptr;
  // Setting the same parent again is a no-op, so the sibling order stays as it was.
  if (new_parent == obj->parent_) return;
  // Climbs from the new parent to its root. Meeting this object there would make a cycle: the
  // subtree would own itself and every walk up the parents would run forever.
  for (GameObject* p = new_parent; p; p = p->parent_)
    if (p == obj) {
      LogError("Transform.SetParent: cannot parent ", obj->name(), " under its own child");
      return;
    }
  const bool was_active = obj->activeInHierarchy();
  obj->MarkLayoutDirty();  // the tree it leaves
  // World values are taken before any link changes, since they are computed through the old
  // parent.
  Vector3 world_pos = position();
  Vector3 world_euler = eulerAngles();
  Vector3 world_scale = lossyScale();

  std::unique_ptr<GameObject> holder;
  Engine& eng = Engine::Current();
  if (obj->parent_) {
    auto& siblings = obj->parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [obj](auto& p) { return p.get() == obj; });
    // Ownership is moved out before the erase; erasing the filled slot would delete the object.
    holder = std::move(*it);
    siblings.erase(it);
  } else {
    holder = eng.DetachRoot(obj);
  }
  obj->parent_ = new_parent;
  // The transform keeps its own parent link, which has to change together with the object's.
  parent_ = new_parent ? new_parent->transform() : nullptr;
  // Needs the new parent_ in place, as it reads the parent's flag. It updates flags only; the
  // callbacks wait for the end of the move.
  obj->RefreshHierarchyActive();
  if (new_parent) {
    new_parent->children_.push_back(std::move(holder));
  } else {
    eng.AddRoot(std::move(holder));
  }
  if (worldPositionStays) {
    SetPosition(world_pos);
    SetEulerAngles(world_euler);
    Vector3 ps = new_parent ? new_parent->transform()->lossyScale() : Vector3::one();
    // Divides the old world scale by the new parent's: world 2 under a parent of 4 gives a local
    // 0.5. An axis where the parent has 0 takes the world value unchanged.
    local_scale_ = {ps.x != 0 ? world_scale.x / ps.x : world_scale.x,
                    ps.y != 0 ? world_scale.y / ps.y : world_scale.y,
                    ps.z != 0 ? world_scale.z / ps.z : world_scale.z};
  }
  obj->MarkLayoutDirty();  // the tree it joins
  const bool now_active = obj->activeInHierarchy();
  // Runs last, so that callbacks see the object in its new place with its transform settled.
  if (was_active != now_active) obj->OnHierarchyActiveChanged(now_active);
}

// A root is looked up among the engine's roots; one that isn't listed reports 0.
int Transform::GetSiblingIndex() const {
  const auto& list = owner_->parent_ ? owner_->parent_->children_ : Engine::Current().roots();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == owner_) return static_cast<int>(i);
  return 0;
}

// Has no effect on roots.
void Transform::SetSiblingIndex(int index) {
  if (!owner_->parent_) return;
  auto& list = owner_->parent_->children_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == owner_; });
  auto holder = std::move(*it);
  list.erase(it);
  // Clamped after the removal, so the index means the final position: in [A, B, C], moving A to 2
  // leaves [B, C], then gives [B, C, A].
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, std::move(holder));
  owner_->MarkLayoutDirty();
}

void Transform::MarkLayoutDirty() { owner_->MarkLayoutDirty(); }

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Multiplied afresh up to the root on each call, with no cache, so the cost grows with depth.
Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(local_position_, local_euler_, local_scale_);
  if (auto* p = parent()) return p->localToWorldMatrix() * local;
  return local;
}

// Only the ancestors' matrices matter here; the object's own rotation and scale don't shift its
// origin.
Vector3 Transform::position() const {
  if (auto* p = parent()) return p->TransformPoint(local_position_);
  return local_position_;
}

void Transform::SetPosition(Vector3 p) {
  if (auto* par = parent())
    Move(par->InverseTransformPoint(p));
  else
    Move(p);
}

// True for a layout root itself or for a direct child of an object with a layout group.
bool Transform::PlacedByLayout() const {
  return owner_->layout_roots_ != 0 || (owner_->parent_ && owner_->parent_->layout_groups_ != 0);
}

// Adds the angles axis by axis along the ancestors instead of composing rotations. SetEulerAngles
// subtracts the same sum: under parents totalling 30 on z, setting 50 stores 20.
Vector3 Transform::eulerAngles() const {
  Vector3 e = local_euler_;
  for (Transform* p = parent(); p; p = p->parent()) e = e + p->local_euler_;
  return e;
}

void Transform::SetEulerAngles(Vector3 e) {
  Vector3 pe{};
  for (Transform* p = parent(); p; p = p->parent()) pe = pe + p->local_euler_;
  Write(local_euler_, e - pe);
}

// Per-axis product of the scales up to the root, without regard to rotations in between.
Vector3 Transform::lossyScale() const {
  Vector3 s = local_scale_;
  for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->local_scale_);
  return s;
}

// ---- GameObject ---------------------------------------------------------------------------

namespace {
// Counts constructions and is not lowered when objects die.
long long objects_created = 0;
}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) { ++objects_created; }

long long GameObject::createdCount() { return objects_created; }

GameObject::~GameObject() {
  // Children and components go first; the engine has already run their callbacks.
  children_.clear();
  // Clearing by hand fixes the order: left to the language, members go in reverse order of
  // declaration, which would destroy components_ before children_.
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  // The constructor is private, so std::make_unique can't be used here.
  std::unique_ptr<GameObject> obj(new GameObject(std::move(name)));
  GameObject* raw = obj.get();
  if (parent) {
    raw->parent_ = parent;
    raw->transform_.parent_ = parent->transform();
    // A new object is active itself, so its hierarchy flag is simply the parent's.
    raw->hierarchy_active_ = parent->hierarchy_active_;
    parent->children_.push_back(std::move(obj));
    raw->MarkLayoutDirty();
  } else {
    Engine::Current().AddRoot(std::move(obj));
  }
  return raw;
}

// Several roots may share a name: when the rest of the path fails under one, the next is tried.
// Inactive objects are found, those marked for destruction are not.
GameObject* GameObject::Find(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view root_name = path.substr(0, slash);
  for (auto& r : Engine::Current().roots()) {
    if (r->destroyRequested() || r->name_ != root_name) continue;
    if (slash == std::string_view::npos) return r.get();
    if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

void GameObject::Destroy(GameObject* obj, float delay) {
  if (!obj) return;
  Engine::Current().RequestDestroy(obj, delay);
}

void GameObject::Destroy(Component* component) {
  if (!component) return;
  Engine::Current().RequestDestroy(component);
}

void GameObject::DestroyImmediate(GameObject* obj) {
  if (!obj) return;
  Engine& eng = Engine::Current();
  eng.RequestDestroy(obj, 0);
  // During a frame phase the flush is left out, so the object isn't freed under code that is still
  // running.
  if (!eng.inFramePhase()) eng.FlushDestroys();
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // The mark goes on the topmost ancestor, whichever object of the tree was passed.
  GameObject* root = obj;
  while (root->parent_) root = root->parent_;
  root->persistent_ = true;
}

// The parent's flag must already be up to date. Recursion stops where the value doesn't change,
// because descendants depend on ancestors only through it.
void GameObject::RefreshHierarchyActive() {
  const bool now = active_self_ && (!parent_ || parent_->hierarchy_active_);
  if (now == hierarchy_active_) return;
  hierarchy_active_ = now;
  // The children and the component lists lie apart: all of them are fetched before the first
  // is looked at (the activation callbacks that follow read them again).
  if (!components_.empty()) __builtin_prefetch(components_.data());
  for (auto& ch : children_) __builtin_prefetch(ch.get());
  for (auto& ch : children_) ch->RefreshHierarchyActive();
}

void GameObject::SetActive(bool active) {
  if (active_self_ == active) return;
  const bool was = activeInHierarchy();
  active_self_ = active;
  RefreshHierarchyActive();
  MarkLayoutDirty();
  const bool now = activeInHierarchy();
  // Under an inactive parent, only active_self_ changes and no callback runs.
  if (was != now) OnHierarchyActiveChanged(now);
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  AttachComponent(std::move(component));
  return raw;
}

void GameObject::MarkLayoutDirty() {
  GameObject* top = this;
  // The loop goes all the way up and a later match replaces an earlier one, so with nested
  // canvases the outermost gets the mark.
  for (GameObject* o = parent_; o; o = o->parent_)
    if (o->layout_roots_) top = o;
  top->layout_dirty_ = true;
}

void GameObject::CountLayoutRole(const Component* c, int delta) {
  if (c->layout_role_ == Component::LayoutRole::None) return;
  // A new or lost root changes which tree this object belongs to: both trees are marked.
  MarkLayoutDirty();
  // Counts every role but None, groups included; the two counters below single out roots and
  // groups.
  transform_.layout_tracked_ = static_cast<std::uint16_t>(transform_.layout_tracked_ + delta);
  if (c->layout_role_ == Component::LayoutRole::Root) layout_roots_ = static_cast<std::uint16_t>(layout_roots_ + delta);
  if (c->layout_role_ == Component::LayoutRole::Group) layout_groups_ = static_cast<std::uint16_t>(layout_groups_ + delta);
  MarkLayoutDirty();
}

// One counter for the whole process, whose first value is 1. The all-ones version that an unfilled
// LayoutLookups starts with therefore matches no list in practice.
std::uint64_t GameObject::NextComponentsVersion() {
  static std::atomic<std::uint64_t> next{0};
  return ++next;
}

// The component is owned, listed and registered before its first callback, so Awake can already
// use its object and siblings. On an inactive object the callbacks wait until activation.
void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  ComponentsChanged();
  CountLayoutRole(c, +1);
  MarkLayoutDirty();
  Engine& eng = Engine::Current();
  eng.RegisterComponent(c);
  if (activeInHierarchy() && !destroy_requested_) {
    // Set before the call, so an activation nested inside Awake doesn't run Awake again.
    c->awoken_ = true;
    c->Awake();
    // Read anew, since Awake may have disabled or destroyed the component or deactivated the
    // object.
    if (c->enabled_ && !c->destroy_requested_ && activeInHierarchy()) {
      c->MarkEnabledCalled(true);
      c->OnEnable();
    }
  }
}

namespace {

// Snapshots of component and child lists, taken because activation callbacks may add
// components or children. Activation nests (a child's callbacks run inside its parent's), so one
// stack serves every level and keeps its storage from frame to frame.
class ActivationSnapshot {
 public:
  // Remembers the stack's height and the destructor cuts back to it, so snapshots must end in
  // reverse order of creation. Push only while no inner snapshot is open.
  ActivationSnapshot() : stack_(Stack()), base_(stack_.size()) {}
  ~ActivationSnapshot() { stack_.resize(base_); }
  ActivationSnapshot(const ActivationSnapshot&) = delete;
  ActivationSnapshot& operator=(const ActivationSnapshot&) = delete;

  void Push(void* p) { stack_.push_back(p); }
  size_t size() const { return stack_.size() - base_; }
  // By position: nested snapshots may move the storage.
  void* operator[](size_t i) const { return stack_[base_ + i]; }

 private:
  static std::vector<void*>& Stack() {
    static thread_local std::vector<void*> stack;
    return stack;
  }
  std::vector<void*>& stack_;
  size_t base_;
};

// Starts fetching what activation reads of a component: its flags and its places in the phase
// lists.
void PrefetchFlags(const Component* c) {
  const char* p = reinterpret_cast<const char*>(c);
  __builtin_prefetch(p);
  // Covers the first 128 bytes, two lines of 64. A prefetch is only a hint and doesn't fault on a
  // bad address.
  __builtin_prefetch(p + 64);
}

}  // namespace

// Handles this object's components first, then its children. Components added by a callback aren't
// in the snapshot; AttachComponent wakes those itself.
void GameObject::OnHierarchyActiveChanged(bool nowActive) {
  {
    ActivationSnapshot comps;
    for (auto& c : components_) {
      PrefetchFlags(c.get());
      comps.Push(c.get());
    }
    const size_t count = comps.size();
    for (size_t i = 0; i < count; ++i) {
      auto* c = static_cast<Component*>(comps[i]);
      if (c->destroy_requested_) continue;
      if (nowActive) {
        if (!activeInHierarchy()) return;  // a callback deactivated us again
        if (!c->awoken_) {
          c->awoken_ = true;
          c->Awake();
        }
        // enabled_called_ is tested because an earlier callback may have enabled this component
        // through SetEnabled already.
        if (c->enabled_ && !c->enabled_called_ && activeInHierarchy()) {
          c->MarkEnabledCalled(true);
          c->OnEnable();
        }
      } else {
        // OnDisable goes only to components whose OnEnable was due; one that was disabled all
        // along gets neither.
        if (c->enabled_called_) {
          c->MarkEnabledCalled(false);
          c->OnDisable();
        }
        // Outside the test above, because a disabled component can still host routines.
        if (c->first_routine_) Engine::Current().StopRoutines(c);
      }
    }
  }
  ActivationSnapshot kids;
  for (auto& ch : children_) {
    // The children's components are fetched together, before the first child's callbacks.
    for (auto& c : ch->components_) PrefetchFlags(c.get());
    kids.Push(ch.get());
  }
  const size_t count = kids.size();
  for (size_t i = 0; i < count; ++i) {
    auto* ch = static_cast<GameObject*>(kids[i]);
    // Checked just before each descent: an earlier callback may have switched off, destroyed or
    // moved the child, or flipped this object back. A child that is off by itself was inactive
    // before and stays so.
    if (ch->active_self_ && !ch->destroy_requested_ && ch->parent_ == this &&
        activeInHierarchy() == nowActive)
      ch->OnHierarchyActiveChanged(nowActive);
  }
}

// Flags the whole subtree at once, so each Ref into it reads null from here on, though the memory
// is still there.
void GameObject::MarkDestroyRequested() {
  destroy_requested_ = true;
  for (auto& c : components_) c->destroy_requested_ = true;
  for (auto& ch : children_) ch->MarkDestroyRequested();
}

// A free function, so that GameObject's templates can ask before Component is defined.
bool IsDetached(const Component* c) { return c->detached_; }

// ---- ActivationLines ----------------------------------------------------------------------

void ActivationLines::Gather(const GameObject* root) {
  count_ = 0;
  if (!root) return;
  // Rounds the address down to a 64-byte line: 0x1050 becomes 0x1040. The other lines are stored
  // as distances from it.
  base_ = reinterpret_cast<std::uintptr_t>(root) & ~((std::uintptr_t{1} << kLineBits) - 1);
  // The root's flags, parent and lists; the token a reference to it checks; the transform that
  // a model taken from its pool is placed by. Activation reads no child's token or transform.
  Add(root, root->ActivityFieldsBytes());
  Add(root->tokenAddress(), 1);
  Add(&root->transform_, sizeof(root->transform_));
  // The root's own lines go in first because room is limited: once it is full, deeper ones are
  // dropped.
  root->GatherActivationLines(*this);
}

void GameObject::GatherActivationLines(ActivationLines& out) const {
  out.Add(components_.data(), components_.size() * sizeof(components_[0]));
  out.Add(children_.data(), children_.size() * sizeof(children_[0]));
  for (const auto& c : components_) {
    // Covers just the base class's fields; a derived type adds what its callbacks read in its
    // override.
    out.Add(c.get(), sizeof(Component));
    c->GatherActivationLines(out);
  }
  for (const auto& ch : children_) {
    out.Add(ch.get(), ch->ActivityFieldsBytes());
    ch->GatherActivationLines(out);
  }
}

// ---- Component ----------------------------------------------------------------------------

Component::~Component() {
  // engine_ is null for a component that was never registered.
  if (engine_) engine_->UnregisterComponent(this);
  while (first_routine_) Engine::UnlinkRoutine(first_routine_);
}

void Component::MarkEnabledCalled(bool called) {
  // The flag is set before the engine is told, and an unregistered component keeps just the flag.
  enabled_called_ = called;
  if (!engine_) return;
  if (called)
    engine_->ComponentEnabled(this);
  else
    engine_->ComponentDisabled(this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_) owner_->MarkLayoutDirty();
  // On an inactive object only the flag is stored; activation acts on it later.
  if (!owner_ || destroy_requested_ || !owner_->activeInHierarchy()) return;
  if (enabled) {
    // Happens when, during activation, one component's callback enables another whose turn hasn't
    // come.
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
    if (!enabled_called_) {
      MarkEnabledCalled(true);
      OnEnable();
    }
  } else {
    if (enabled_called_) {
      MarkEnabledCalled(false);
      OnDisable();
    }
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // enabled_ isn't tested: a disabled component on an active object may start routines. A refusal
  // logs an error and returns an empty handle.
  if (!owner_ || destroy_requested_ || !owner_->activeInHierarchy()) {
    LogError("Coroutine couldn't be started because the game object '", owner_ ? owner_->name() : "",
             "' is inactive!");
    return {};
  }
  return Engine::Current().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllCoroutines() { Engine::Current().StopRoutines(this); }

}  // namespace engine
