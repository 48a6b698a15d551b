// Object templates: JSON trees of scene objects and their components, instantiated under a
// parent, and the registry through which component types are made and filled from them.
//
// A template is one node:
//   {
//     "name": "MainHall", "active": true, "layer": 5, "tag": "Untagged",
//     "transform": {"position": [0, 0, 0], "euler": [0, 0, 0], "scale": [1, 1, 1]},
//     "components": [
//       {"$type": "Image", "enabled": true, "color": "#FFFFFFFF", "sprite": {"$ref": "Assets/x.png"}},
//       {"$type": "Button", "target": {"$path": "Panel/Icon", "$component": "Image"}}
//     ],
//     "children": [ { "name": "Panel", ... } ]
//   }
// Every key is optional. A component's keys other than "$type" and "enabled" are its fields.
// {"$path": "A/B"} refers to the object at that path below the template's root ("" is the
// root itself); with "$component" it names which component of that object is meant.
//
// A component type takes part by registering under its type name, either inside its class
//   class Image : public engine::Component {
//     QO_COMPONENT(Image, "Image")
//    public:
//     void ReadFields(const engine::FieldReader& in) {
//       in.Read("color", color_);
//       in.ReadAssetKey("sprite", sprite_key_);
//       in.Read("target", target_);   // engine::Ref<Button>, bound after the tree is built
//     }
//   };
// or at namespace scope with REGISTER_COMPONENT(Image, "Image") in a .cpp file (that file must
// then be linked in for other reasons), or by calling ComponentRegistry::Global().Register<T>
// at start-up. ReadFields is optional, may be private and reads references straight into
// members (they are assigned later, once the whole tree exists).
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class FieldReader;

namespace detail {
class TemplateBuild;
struct ParseContext;

bool ReadBool(const nlohmann::json& j, bool& out, std::string& why);
bool ReadInteger(const nlohmann::json& j, long long& out, long long lo, long long hi, std::string& why);
bool ReadNumber(const nlohmann::json& j, double& out, std::string& why);
bool ReadString(const nlohmann::json& j, std::string& out, std::string& why);
bool ReadVector2(const nlohmann::json& j, Vector2& out, std::string& why);
bool ReadVector3(const nlohmann::json& j, Vector3& out, std::string& why);
bool ReadColor(const nlohmann::json& j, Color& out, std::string& why);
bool ReadRect(const nlohmann::json& j, Rect& out, std::string& why);
// The registered type name of a component equals `name`.
bool HasTypeName(const Component& c, std::string_view name);

// How a field value of type T is read from JSON. Types without a specialisation cannot be read.
template <typename T>
struct FieldValue;

template <>
struct FieldValue<bool> {
  static bool From(const nlohmann::json& j, bool& out, std::string& why) { return ReadBool(j, out, why); }
};
template <typename T>
  requires std::integral<T> && (!std::same_as<T, bool>)
struct FieldValue<T> {
  static bool From(const nlohmann::json& j, T& out, std::string& why) {
    constexpr long long hi = std::numeric_limits<T>::max() > static_cast<unsigned long long>(
                                                                 std::numeric_limits<long long>::max())
                                 ? std::numeric_limits<long long>::max()
                                 : static_cast<long long>(std::numeric_limits<T>::max());
    long long v = 0;
    if (!ReadInteger(j, v, static_cast<long long>(std::numeric_limits<T>::min()), hi, why)) return false;
    out = static_cast<T>(v);
    return true;
  }
};
template <typename T>
  requires std::is_enum_v<T>
struct FieldValue<T> {
  static bool From(const nlohmann::json& j, T& out, std::string& why) {
    std::underlying_type_t<T> v{};
    if (!FieldValue<std::underlying_type_t<T>>::From(j, v, why)) return false;
    out = static_cast<T>(v);
    return true;
  }
};
template <typename T>
  requires std::floating_point<T>
struct FieldValue<T> {
  static bool From(const nlohmann::json& j, T& out, std::string& why) {
    double v = 0;
    if (!ReadNumber(j, v, why)) return false;
    out = static_cast<T>(v);
    return true;
  }
};
template <>
struct FieldValue<std::string> {
  static bool From(const nlohmann::json& j, std::string& out, std::string& why) { return ReadString(j, out, why); }
};
template <>
struct FieldValue<Vector2> {
  static bool From(const nlohmann::json& j, Vector2& out, std::string& why) { return ReadVector2(j, out, why); }
};
template <>
struct FieldValue<Vector3> {
  static bool From(const nlohmann::json& j, Vector3& out, std::string& why) { return ReadVector3(j, out, why); }
};
template <>
struct FieldValue<Color> {
  static bool From(const nlohmann::json& j, Color& out, std::string& why) { return ReadColor(j, out, why); }
};
template <>
struct FieldValue<Rect> {
  static bool From(const nlohmann::json& j, Rect& out, std::string& why) { return ReadRect(j, out, why); }
};
template <typename T, typename A>
struct FieldValue<std::vector<T, A>> {
  static bool From(const nlohmann::json& j, std::vector<T, A>& out, std::string& why) {
    if (!j.is_array()) {
      why = "expected an array";
      return false;
    }
    std::vector<T, A> items(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if (!FieldValue<T>::From(j[i], items[i], why)) {
        why = "item " + std::to_string(i) + ": " + why;
        return false;
      }
    }
    out = std::move(items);
    return true;
  }
};

}  // namespace detail

// The fields of one component in a template. Reads of absent fields return false and leave the
// target unchanged; a field of the wrong shape is logged as an error of the template, which
// then fails to instantiate.
class FieldReader {
 public:
  // The raw fields (disables the warning about fields nobody read).
  const nlohmann::json& fields() const;
  bool Has(std::string_view name) const;

  // bool, integers, enums (by number), floats, strings, Vector2/Vector3 ([x, y(, z)] or
  // {"x":..}), Color ([r, g, b(, a)] in 0..1 or "#RRGGBB(AA)"), Rect ([x, y, w, h]) and
  // arrays of these.
  template <typename T>
  bool Read(std::string_view name, T& out) const {
    const nlohmann::json* v = Take(name);
    if (!v) return false;
    std::string why;
    T value{};
    if (!detail::FieldValue<T>::From(*v, value, why)) {
      Error(name, why);
      return false;
    }
    out = std::move(value);
    return true;
  }

  // A reference inside the template: {"$path": "A/B"} or {"$path": "A/B", "$component":
  // "Type"}; null clears it. Assigned once the tree is built; `out` must be a member of the
  // component being read.
  template <typename T>
  bool Read(std::string_view name, Ref<T>& out) const {
    const nlohmann::json* v = Take(name);
    if (!v) return false;
    return Defer(name, *v, [&out](GameObject* target, std::string_view component, std::string& why) {
      return Bind(target, component, out, why);
    });
  }
  template <typename T>
  bool Read(std::string_view name, std::vector<Ref<T>>& out) const {
    const nlohmann::json* v = Take(name);
    if (!v) return false;
    if (!v->is_array()) {
      Error(name, "expected an array of references");
      return false;
    }
    out.assign(v->size(), Ref<T>());
    bool ok = true;
    for (size_t i = 0; i < v->size(); ++i) {
      Ref<T>* slot = &out[i];
      ok = Defer(name, (*v)[i], [slot](GameObject* target, std::string_view component, std::string& why) {
             return Bind(target, component, *slot, why);
           }) && ok;
    }
    return ok;
  }
  // The transform of an object of the same template.
  bool Read(std::string_view name, Transform*& out) const;

  // An asset key, as "key" or {"$ref": "key"}, normalized; a key leaving the content root is
  // an error.
  bool ReadAssetKey(std::string_view name, std::string& out) const;

  // Reports a field the component finds invalid; the template then fails to instantiate.
  void Error(std::string_view name, std::string_view message) const;

 private:
  friend class detail::TemplateBuild;
  using Binder = std::function<bool(GameObject* target, std::string_view component, std::string& why)>;
  // `node` and `type` name the component for messages (made only when one is written).
  FieldReader(detail::TemplateBuild* build, const nlohmann::json* fields, int node, const std::string* type)
      : build_(build), fields_(fields), node_(node), type_(type) {}
  std::string Where(std::string_view field) const;
  void MarkRead(const nlohmann::json* field) const;
  bool WasRead(const nlohmann::json* field) const;
  const nlohmann::json* Take(std::string_view name) const;
  bool Defer(std::string_view name, const nlohmann::json& value, Binder bind) const;
  void WarnUnread() const;

  template <typename T>
  static bool Bind(GameObject* target, std::string_view component, Ref<T>& out, std::string& why) {
    if (!target) {
      out.Reset();
      return true;
    }
    if constexpr (std::is_base_of_v<GameObject, T>) {
      out.Reset(target);
      return true;
    } else {
      static_assert(std::is_base_of_v<Component, T>, "references name objects or components");
      for (const auto& c : target->components()) {
        T* t = dynamic_cast<T*>(c.get());
        if (t && (component.empty() || detail::HasTypeName(*c, component))) {
          out.Reset(t);
          return true;
        }
      }
      why = component.empty() ? std::string("no component of the field's type on that object")
                              : "no component \"" + std::string(component) + "\" of the field's type on that object";
      return false;
    }
  }

  detail::TemplateBuild* build_;
  const nlohmann::json* fields_;
  int node_;
  const std::string* type_;
  // The fields read: by their place among the fields (the first 64), then by address.
  mutable std::uint64_t read_first_ = 0;
  mutable std::vector<const nlohmann::json*> read_more_;
  mutable bool raw_access_ = false;
};

// Component types by their template names.
class ComponentRegistry {
 public:
  struct Entry {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<void(Component&, const FieldReader&)> readFields;  // may be empty
  };

  // The registry that templates use.
  static ComponentRegistry& Global();

  // Registers T (default-constructible) under `name`; its ReadFields(const FieldReader&), when
  // present, reads its fields. Registering the same type and name again is harmless; another
  // type under a taken name is refused (logged).
  template <typename T>
  bool Register(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    Entry e;
    e.name = std::string(name);
    e.type = typeid(T);
    e.create = [] { return std::unique_ptr<Component>(Component::Make<T>()); };
    if constexpr (requires(T& t, const FieldReader& r) { t.ReadFields(r); }) {
      e.readFields = [](Component& c, const FieldReader& r) { static_cast<T&>(c).ReadFields(r); };
    }
    return Add(std::move(e));
  }
  bool Add(Entry entry);
  const Entry* Find(std::string_view name) const;
  // The registered name of the component's dynamic type, or empty.
  std::string NameOf(const Component& component) const;
  // The name a type is registered under (valid for the process), or null.
  const char* FindName(std::type_index type) const;
  std::vector<std::string> names() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Entry>> entries_;
};

// A parsed template. Shared and immutable: any number of instances can be made from it.
class ObjectTemplate {
 public:
  struct ComponentNode {
    std::string type;
    bool enabled = true;
    nlohmann::json fields;  // the node's keys without "$type" and "enabled"
  };
  struct Node {
    std::string name = "GameObject";
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    Vector3 position{}, euler{}, scale{1, 1, 1};
    std::vector<ComponentNode> components;
    std::vector<Node> children;
  };

  static constexpr int kMaxDepth = 64;

  // Null (logged, naming `key`) when the text is not JSON or not a well-formed node tree.
  static std::shared_ptr<const ObjectTemplate> Parse(std::string_view text, std::string key);
  static std::shared_ptr<const ObjectTemplate> FromJson(const nlohmann::json& doc, std::string key);
  // The same without logging, from any thread: null also when Parse would log anything.
  static std::shared_ptr<const ObjectTemplate> ParseQuietly(std::string_view text, std::string key);

  const std::string& key() const { return key_; }
  const Node& root() const { return root_; }

  // Builds the whole tree under `parent` (a scene root when null) with the root inactive,
  // creates and fills every component, binds the references, then activates the root as the
  // template says, which runs Awake and OnEnable as for any object that becomes active. An
  // unknown component type, a bad field or a reference to a missing path is logged (naming the
  // template and the node's path) and gives null; nothing of the tree stays in the scene.
  GameObject* Instantiate(Transform* parent = nullptr) const;
  GameObject* Instantiate(Transform* parent, const ComponentRegistry& registry) const;
  // The same, leaving the root inactive, so that nothing of the tree wakes yet; activating the
  // root as the template says (root().active) completes it as Instantiate would.
  GameObject* InstantiateInactive(Transform* parent = nullptr) const;

 private:
  ObjectTemplate() = default;
  GameObject* Build(Transform* parent, const ComponentRegistry& registry) const;
  static std::shared_ptr<const ObjectTemplate> Parse(std::string_view text, std::string key, detail::ParseContext& ctx);
  static std::shared_ptr<const ObjectTemplate> FromJson(const nlohmann::json& doc, std::string key,
                                                        detail::ParseContext& ctx);
  std::string key_;
  Node root_;
};

}  // namespace engine

// Inside a component's class body: names the type for templates and registers it. Leaves the
// class body in public access.
#define QO_COMPONENT(Type, Name)                                                              \
 public:                                                                                      \
  const char* typeName() const override { return Name; }                                      \
                                                                                              \
 private:                                                                                     \
  friend class ::engine::ComponentRegistry;                                                   \
  static inline const bool qo_component_registered_ =                                         \
      ::engine::ComponentRegistry::Global().Register<Type>(Name);                             \
                                                                                              \
 public:

#define QO_DETAIL_CONCAT2(a, b) a##b
#define QO_DETAIL_CONCAT(a, b) QO_DETAIL_CONCAT2(a, b)
// At namespace scope in a .cpp file: registers Type under Name when that file is linked in.
#define REGISTER_COMPONENT(Type, Name)                                                        \
  [[maybe_unused]] static const bool QO_DETAIL_CONCAT(qo_registered_component_, __COUNTER__) = \
      ::engine::ComponentRegistry::Global().Register<Type>(Name)
