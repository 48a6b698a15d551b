/*
 * Turns JSON text into an ObjectTemplate tree, and such a tree into live GameObjects. ParseNode
 * checks the structure but keeps component fields as raw JSON; Build interprets them through a
 * FieldReader and the registry entry of the component type. Build works in stages whose order
 * matters: create the inactive tree, read the fields, then bind the `$path` references, since a
 * reference may name a node made later. Failures are logged and recorded rather than thrown, so
 * one stage can report several, and the next stage is skipped. The caller then gets null instead
 * of a partial result.
 */
#include "engine/core/templates.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"

namespace engine {
using nlohmann::json;

namespace detail {

// ---- Field values ---------------------------------------------------------------------------

bool ReadBool(const json& j, bool& out, std::string& why) {
  // The value readers here share one contract: on failure they return false, put the reason in
  // `why` and leave `out` as it was, so a default survives a bad value. The numbers 0 and 1 are
  // not taken as booleans.
  if (!j.is_boolean()) {
    why = "expected true or false";
    return false;
  }
  out = j.get<bool>();
  return true;
}

// The parser stores an integer without a minus sign as unsigned, so that case is compared with
// `hi` before it is narrowed: with `hi` = 31, a 32 is refused, and a value above the signed 64-bit
// maximum cannot wrap to a negative one.
bool ReadInteger(const json& j, long long& out, long long lo, long long hi, std::string& why) {
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(hi)) {
      why = "integer out of range";
      return false;
    }
    out = static_cast<long long>(v);
    return true;
  }
  // A number written as 3.0 is a float to the JSON library and is refused here, although its value
  // is whole.
  if (!j.is_number_integer()) {
    why = "expected an integer";
    return false;
  }
  const auto v = j.get<std::int64_t>();
  if (v < lo || v > hi) {
    why = "integer out of range";
    return false;
  }
  out = v;
  return true;
}

bool ReadNumber(const json& j, double& out, std::string& why) {
  if (!j.is_number()) {
    why = "expected a number";
    return false;
  }
  out = j.get<double>();
  return true;
}

bool ReadString(const json& j, std::string& out, std::string& why) {
  if (!j.is_string()) {
    why = "expected a string";
    return false;
  }
  out = j.get<std::string>();
  return true;
}

namespace {

// Reads up to `count` floats from an array (at least `min` of them) or from an object's keys.
bool ReadFloats(const json& j, float* out, size_t min, size_t count, const char* const* names, std::string& why) {
  // An array must give between `min` and `count` numbers, while an object may name any subset:
  // keys left out keep what `out` already holds, and {} succeeds without a change. `out` can be
  // partly written when this fails, which is why the callers pass a scratch array and copy it back
  // on success.
  if (j.is_array()) {
    if (j.size() < min || j.size() > count) {
      // With min 3 and count 4 the message reads "expected an array of 3 to 4 numbers"; with both
      // at 2 it reads "expected an array of 2 numbers".
      why = "expected an array of " + std::to_string(min) + (min == count ? "" : " to " + std::to_string(count)) +
            " numbers";
      return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) {
        why = "expected numbers";
        return false;
      }
      out[i] = static_cast<float>(j[i].get<double>());
    }
    return true;
  }
  if (j.is_object()) {
    for (auto& [k, v] : j.items()) {
      size_t i = 0;
      while (i < count && k != names[i]) ++i;
      if (i == count || !v.is_number()) {
        why = "unexpected key \"" + k + "\" or a value that is not a number";
        return false;
      }
      out[i] = static_cast<float>(v.get<double>());
    }
    return true;
  }
  why = "expected an array or an object of numbers";
  return false;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char can hold for non-ASCII bytes.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool ReadVector2(const json& j, Vector2& out, std::string& why) {
  static constexpr const char* kNames[] = {"x", "y"};
  // Starting from the current value makes the object form a partial update: {"y": 5} over (1, 2)
  // gives (1, 5).
  float v[2] = {out.x, out.y};
  if (!ReadFloats(j, v, 2, 2, kNames, why)) return false;
  out = {v[0], v[1]};
  return true;
}

bool ReadVector3(const json& j, Vector3& out, std::string& why) {
  static constexpr const char* kNames[] = {"x", "y", "z"};
  float v[3] = {out.x, out.y, out.z};
  // A two-number array means z = 0, not "keep z". Over (1, 2, 3), [4, 5] gives (4, 5, 0), while
  // {"x": 4} gives (4, 2, 3).
  if (j.is_array() && j.size() == 2) v[2] = 0;
  if (!ReadFloats(j, v, 2, 3, kNames, why)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool ReadColor(const json& j, Color& out, std::string& why) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) {
      why = "expected \"#RRGGBB\" or \"#RRGGBBAA\"";
      return false;
    }
    // Alpha starts at 255, so the seven-character form without an alpha pair comes out opaque.
    int bytes[4] = {0, 0, 0, 255};
    const size_t channels = (s.size() - 1) / 2;
    for (size_t i = 0; i < channels; ++i) {
      // Channel i takes the characters at 1 + 2i and 2 + 2i. In "#FF8000", i = 1 reads '8' and
      // '0', giving 8 * 16 + 0 = 128.
      const int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
      if (s[0] != '#' || hi < 0 || lo < 0) {
        why = "expected \"#RRGGBB\" or \"#RRGGBBAA\"";
        return false;
      }
      bytes[i] = hi * 16 + lo;
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
  }
  static constexpr const char* kNames[] = {"r", "g", "b", "a"};
  float v[4] = {out.r, out.g, out.b, out.a};
  // Three numbers in an array mean alpha 1; an object without "a" keeps the alpha already in
  // `out`.
  if (j.is_array() && j.size() == 3) v[3] = 1;
  if (!ReadFloats(j, v, 3, 4, kNames, why)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool ReadRect(const json& j, Rect& out, std::string& why) {
  static constexpr const char* kNames[] = {"x", "y", "width", "height"};
  float v[4] = {out.x, out.y, out.width, out.height};
  // The array form needs all four numbers; the object form may change just some of them.
  if (!ReadFloats(j, v, 4, 4, kNames, why)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// A registered type answers to its registered name alone; typeName() is consulted only when the
// registry knows no name.
bool HasTypeName(const Component& c, std::string_view name) {
  const std::string registered = ComponentRegistry::Global().NameOf(c);
  return registered.empty() ? name == c.typeName() : name == registered;
}

// ---- One instantiation ----------------------------------------------------------------------

class TemplateBuild {
 public:
  // The key is held by reference, so the string must outlive this object; Build passes the
  // template's own key.
  explicit TemplateBuild(const std::string& key) : key_(key) {}

  // Records the failure and returns, so callers must skip the bad item themselves. Build checks
  // failed() between its stages; Warn leaves that flag alone.
  void Fail(std::string_view where, std::string_view what) {
    failed_ = true;
    LogShortfall("Template \"", key_, "\": ", where, ": ", what);
  }
  void Warn(std::string_view where, std::string_view what) {
    LogWarning("Template \"", key_, "\": ", where, ": ", what);
  }
  bool failed() const { return failed_; }

  FieldReader Reader(const json* fields, int node, const std::string* type) {
    return FieldReader(this, fields, node, type);
  }
  void Finish(const FieldReader& r) { r.WarnUnread(); }

  // The nodes built, each by its name and its parent's place (-1 for the root), so that a
  // message can name a node's path without every node keeping one.
  void ReserveNodes(size_t n) { nodes_.reserve(n); }
  // Keeps the address of `name`, not a copy: the string must stay in place for the whole build, as
  // the names in a const template do. Nodes are only appended, so the returned index stays valid.
  int AddNode(const std::string& name, int parent) {
    nodes_.push_back({&name, parent});
    return static_cast<int>(nodes_.size()) - 1;
  }
  std::string NodePath(int node) const {
    std::vector<const std::string*> names;
    // Climbs from the node to the root, whose parent of -1 ends the loop, then joins the names in
    // reverse. A node "Title" under the root "Main" gives "Main/Title".
    for (int n = node; n >= 0; n = nodes_[static_cast<size_t>(n)].parent) names.push_back(nodes_[static_cast<size_t>(n)].name);
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
      if (!path.empty()) path += '/';
      path += **it;
    }
    return path;
  }
  std::string Where(int node, const std::string& type) const {
    return "node \"" + NodePath(node) + "\", component \"" + type + "\"";
  }

  // A reference waiting for the finished tree. It has its own strings and its own reader because
  // the reader that met the field is gone when BindAll runs; the JSON and type name behind that
  // reader belong to the template and last longer.
  struct Pending {
    FieldReader reader;  // names the field's component
    std::string field;
    std::string path;
    std::string component;
    FieldReader::Binder bind;
  };
  void Defer(Pending p) { pending_.push_back(std::move(p)); }

  // Paths start at the template's root, not at the node whose component holds the reference.
  // "./A/B" is looked up as "A/B", and an empty path or "." is the root itself. A failed reference
  // does not stop the loop, so the others are still checked and logged.
  void BindAll(GameObject* root) {
    for (auto& p : pending_) {
      std::string_view path = p.path;
      while (path.starts_with("./")) path.remove_prefix(2);
      GameObject* target = nullptr;
      if (path.empty() || path == ".") {
        target = root;
      } else if (Transform* t = root->transform()->Find(path)) {
        target = t->gameObject();
      }
      if (!target) {
        Fail(p.reader.Where(p.field), "no object at path \"" + p.path + "\"");
        continue;
      }
      std::string why;
      if (!p.bind(target, p.component, why)) Fail(p.reader.Where(p.field), "reference to \"" + p.path + "\": " + why);
    }
    pending_.clear();
  }

 private:
  struct NodeName {
    const std::string* name;
    int parent;
  };
  const std::string& key_;
  bool failed_ = false;
  std::vector<Pending> pending_;
  std::vector<NodeName, object_room::Allocator<NodeName>> nodes_;
};

}  // namespace detail

// ---- FieldReader ----------------------------------------------------------------------------

const json& FieldReader::fields() const {
  // Once the whole object is handed out, the reader cannot tell which fields were used, so this
  // flag silences WarnUnread for the component.
  raw_access_ = true;
  return *fields_;
}

// Does not mark the field as read: a field that is merely tested for still draws the unread
// warning.
bool FieldReader::Has(std::string_view name) const { return fields_->is_object() && fields_->contains(name); }

// Marks the field as read before its value is checked, so a field with a bad value is not reported
// as ignored as well.
const json* FieldReader::Take(std::string_view name) const {
  if (!fields_->is_object()) return nullptr;
  auto it = fields_->find(name);
  if (it == fields_->end()) return nullptr;
  MarkRead(&*it);
  return &*it;
}

std::string FieldReader::Where(std::string_view field) const {
  return build_->Where(node_, *type_) + ", field \"" + std::string(field) + "\"";
}

// The first 64 fields are tracked by position as bits, the third one setting bit 2 (value 4);
// fields beyond that go into a list by address. Both forms depend on the JSON object staying
// unchanged while the reader is used.
void FieldReader::MarkRead(const json* field) const {
  int place = 0;
  for (auto it = fields_->begin(); it != fields_->end() && place < 64; ++it, ++place)
    if (&*it == field) {
      read_first_ |= std::uint64_t{1} << place;
      return;
    }
  read_more_.push_back(field);
}

// Must walk the fields in the same order and with the same limit of 64 as MarkRead, or the bits
// would be matched to other fields.
bool FieldReader::WasRead(const json* field) const {
  int place = 0;
  for (auto it = fields_->begin(); it != fields_->end() && place < 64; ++it, ++place)
    if (&*it == field) return (read_first_ >> place) & 1;
  return std::find(read_more_.begin(), read_more_.end(), field) != read_more_.end();
}

void FieldReader::Error(std::string_view name, std::string_view message) const {
  build_->Fail(Where(name), message);
}

// Takes a reference for later binding. True for a `$path` object means that it was queued, not
// that its target exists; a missing target fails the build in BindAll.
bool FieldReader::Defer(std::string_view name, const json& value, Binder bind) const {
  const auto where = [this, name] { return Where(name); };
  // Null needs no tree, so the binder runs at once, with no target and an empty component name.
  if (value.is_null()) {
    std::string why;
    return bind(nullptr, {}, why);
  }
  if (!value.is_object() || !value.contains("$path") || !value["$path"].is_string()) {
    build_->Fail(where(), "expected a reference {\"$path\": \"...\"} or null");
    return false;
  }
  std::string component;
  // Keys other than `$path` and a string `$component` are errors, so a misspelt "$componnet" fails
  // instead of silently losing the requested type.
  for (auto& [k, v] : value.items()) {
    if (k == "$path") continue;
    if (k == "$component" && v.is_string()) {
      component = v.get<std::string>();
      continue;
    }
    build_->Fail(where(), "unexpected key \"" + k + "\" in a reference");
    return false;
  }
  // `bind` is kept until BindAll, so whatever it captures by reference must live until then.
  build_->Defer({FieldReader(build_, fields_, node_, type_), std::string(name), value["$path"].get<std::string>(),
                 std::move(component), std::move(bind)});
  return true;
}

bool FieldReader::Read(std::string_view name, Transform*& out) const {
  const json* v = Take(name);
  if (!v) return false;
  // `out` is captured by reference and, for a path, written after this returns. It must be storage
  // that lasts until binding, such as a member of the component, not a local of the function
  // reading the fields. The component name is not used, so `$component` has no effect here.
  return Defer(name, *v, [&out](GameObject* target, std::string_view, std::string&) {
    out = target ? target->transform() : nullptr;
    return true;
  });
}

// Accepts "key" and {"$ref": "key"} alike, and changes `out` only on success. The object form may
// hold no second key.
bool FieldReader::ReadAssetKey(std::string_view name, std::string& out) const {
  const json* v = Take(name);
  if (!v) return false;
  const json* key = v;
  if (v->is_object()) {
    if (v->size() != 1 || !v->contains("$ref")) {
      Error(name, "expected an asset key or {\"$ref\": \"key\"}");
      return false;
    }
    key = &(*v)["$ref"];
  }
  if (!key->is_string()) {
    Error(name, "expected an asset key or {\"$ref\": \"key\"}");
    return false;
  }
  const std::string& raw = key->get_ref<const std::string&>();
  // An empty key is a valid value: it clears `out` and counts as read, without going through the
  // path check.
  if (raw.empty()) {
    out.clear();
    return true;
  }
  // `scratch` gives the normalizer somewhere to build a changed key, so it must stay alive until
  // the view has been copied into `out`.
  std::string scratch;
  auto normalized = NormalAssetKeyView(raw, scratch);
  if (!normalized) {
    Error(name, "asset key \"" + raw + "\" is not a relative path inside the content root");
    return false;
  }
  out.assign(*normalized);
  return true;
}

void FieldReader::WarnUnread() const {
  if (raw_access_ || !fields_->is_object()) return;
  for (auto it = fields_->begin(); it != fields_->end(); ++it)
    if (!WasRead(&*it)) build_->Warn(Where(it.key()), "ignored, the component does not read it");
}

// ---- ComponentRegistry ----------------------------------------------------------------------

ComponentRegistry& ComponentRegistry::Global() {
  // Built on first call, so registrations made by static initializers work whatever order those
  // run in.
  static ComponentRegistry registry;
  return registry;
}

// Adding the same name for the same type again returns true and keeps the first entry with its
// functions. The same name for another type is refused, since templates find types by name.
bool ComponentRegistry::Add(Entry entry) {
  if (entry.name.empty() || !entry.create) {
    LogError("Component registration refused: a type needs a name and a factory");
    return false;
  }
  std::lock_guard lock(mutex_);
  for (auto& e : entries_) {
    if (e->name != entry.name) continue;
    if (e->type == entry.type) return true;
    LogError("Component type name \"", entry.name, "\" is already registered for another type");
    return false;
  }
  // Entries are allocated one by one so that their addresses survive growth of the vector. Find
  // returns a bare pointer that is used after the lock is released, and would dangle if the
  // entries were stored by value.
  entries_.push_back(std::make_unique<Entry>(std::move(entry)));
  return true;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
  std::lock_guard lock(mutex_);
  for (auto& e : entries_)
    if (e->name == name) return e.get();
  return nullptr;
}

std::string ComponentRegistry::NameOf(const Component& component) const {
  const char* name = FindName(typeid(component));
  return name ? name : std::string();
}

// If a type was registered under several names, the earliest registration wins.
const char* ComponentRegistry::FindName(std::type_index type) const {
  std::lock_guard lock(mutex_);
  for (auto& e : entries_)
    if (e->type == type) return e->name.c_str();  // entries are never removed
  return nullptr;
}

const char* Component::typeName() const {
  // The registry is asked before the local mutex is taken, so the two locks are never held
  // together here.
  const std::type_info& type = typeid(*this);
  if (const char* name = ComponentRegistry::Global().FindName(type)) return name;
  // Demangled names, made once per type and kept for the process.
  static std::mutex mutex;
  // Map nodes do not move on insertion, so a returned c_str() stays valid while names of other
  // types are added.
  static std::map<std::type_index, std::string> names;
  std::lock_guard lock(mutex);
  // Inserts an empty name if the type is new; `added` then limits the demangling to the first
  // request.
  auto [it, added] = names.try_emplace(type);
  if (added) it->second = DemangledName(type);
  return it->second.c_str();
}

std::vector<std::string> ComponentRegistry::names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (auto& e : entries_) out.push_back(e->name);
  // Sorted so that the result does not depend on the order of registration.
  std::sort(out.begin(), out.end());
  return out;
}

// ---- Parsing --------------------------------------------------------------------------------

namespace detail {

// Collects the outcome of one parse. `ok` turns false when a node is bad and the template must be
// refused; `noted` also covers warnings. `key` is a reference, so the string must outlive the
// context.
struct ParseContext {
  const std::string& key;
  bool quiet = false;  // nothing is logged; `noted` tells that something would have been
  bool ok = true;
  bool noted = false;
  void Fail(const std::string& where, std::string_view what) {
    ok = false;
    noted = true;
    if (!quiet) LogShortfall("Template \"", key, "\": node \"", where, "\": ", what);
  }
  void Warn(const std::string& where, std::string_view what) {
    noted = true;
    if (!quiet) LogWarning("Template \"", key, "\": node \"", where, "\": ", what);
  }
  // Leaves `ok` alone: the places that call this return null themselves.
  void Error(std::string_view what) {
    noted = true;
    if (!quiet) LogError("Template \"", key, "\": ", what);
  }
};

}  // namespace detail

namespace {
using detail::ParseContext;

// Fills `node` in place. It returns early when the node itself is unusable; otherwise it records a
// bad key and goes on, so one parse can report several mistakes. Keys that are absent keep the
// node's defaults.
void ParseNode(const json& j, ObjectTemplate::Node& node, int depth, const std::string& parent_path,
               ParseContext& ctx) {
  // Until the name is known, messages show the parent's path and a question mark, such as
  // "Main/?".
  const std::string here_guess = parent_path.empty() ? std::string() : parent_path + "/";
  if (!j.is_object()) {
    ctx.Fail(here_guess + "?", "a node must be a JSON object");
    return;
  }
  // The root has depth 0, so a node at exactly kMaxDepth is still accepted. The check comes before
  // any recursion and bounds it here and in the later walks of the tree.
  if (depth > ObjectTemplate::kMaxDepth) {
    ctx.Fail(here_guess + "?", "nodes nested deeper than " + std::to_string(ObjectTemplate::kMaxDepth));
    return;
  }
  // The name is read ahead of the loop because the loop can meet other keys first, and their
  // messages need the full path.
  if (auto it = j.find("name"); it != j.end()) {
    if (!it->is_string()) {
      ctx.Fail(here_guess + "?", "\"name\" must be a string");
      return;
    }
    node.name = it->get<std::string>();
  }
  const std::string path = here_guess + node.name;
  std::string why;
  for (auto& [k, v] : j.items()) {
    if (k == "name") continue;
    if (k == "active") {
      if (!detail::ReadBool(v, node.active, why)) ctx.Fail(path, "\"active\": " + why);
    } else if (k == "layer") {
      long long layer = 0;
      // The range is checked on the wide integer, so the later cast to int cannot lose anything:
      // 31 passes, while 32 and -1 fail the template.
      if (!detail::ReadInteger(v, layer, 0, 31, why)) {
        ctx.Fail(path, "\"layer\" must be an integer from 0 to 31");
      } else {
        node.layer = static_cast<int>(layer);
      }
    } else if (k == "tag") {
      if (!detail::ReadString(v, node.tag, why)) ctx.Fail(path, "\"tag\": " + why);
    } else if (k == "transform") {
      if (!v.is_object()) {
        ctx.Fail(path, "\"transform\" must be an object");
        continue;
      }
      for (auto& [tk, tv] : v.items()) {
        // Picks the vector to fill, null for an unknown key. That fails the template, whereas an
        // unknown key on the node itself just warns. A two-number array sets z to 0 for each of
        // the three, scale included.
        Vector3* target = tk == "position" ? &node.position
                          : tk == "euler"  ? &node.euler
                          : tk == "scale"  ? &node.scale
                                           : nullptr;
        if (!target) {
          ctx.Fail(path, "unknown transform key \"" + tk + "\"");
        } else if (!detail::ReadVector3(tv, *target, why)) {
          ctx.Fail(path, "transform \"" + tk + "\": " + why);
        }
      }
    } else if (k == "components") {
      if (!v.is_array()) {
        ctx.Fail(path, "\"components\" must be an array");
        continue;
      }
      for (size_t i = 0; i < v.size(); ++i) {
        const json& c = v[i];
        // Components are named by their place in the array because the type may be the very thing
        // that is missing.
        const std::string where = "component " + std::to_string(i);
        if (!c.is_object() || !c.contains("$type") || !c["$type"].is_string()) {
          ctx.Fail(path, where + " needs a \"$type\" string");
          continue;
        }
        ObjectTemplate::ComponentNode cn;
        cn.type = c["$type"].get<std::string>();
        // Starts as an empty object, not null, so that a component without fields still passes the
        // is_object() checks in FieldReader.
        cn.fields = json::object();
        for (auto& [ck, cv] : c.items()) {
          if (ck == "$type") continue;
          // "enabled" is consumed here and never reaches the component's own fields. The rest is
          // copied, so the template does not depend on the parsed document.
          if (ck == "enabled") {
            if (!detail::ReadBool(cv, cn.enabled, why)) ctx.Fail(path, where + " \"enabled\": " + why);
            continue;
          }
          cn.fields[ck] = cv;
        }
        node.components.push_back(std::move(cn));
      }
    } else if (k == "children") {
      if (!v.is_array()) {
        ctx.Fail(path, "\"children\" must be an array");
        continue;
      }
      // The recursion below holds a reference to the last child. It stays valid because the nested
      // call grows that child's own vector, not this one.
      node.children.reserve(v.size());
      for (const json& child : v) {
        node.children.emplace_back();
        ParseNode(child, node.children.back(), depth + 1, path, ctx);
      }
    } else {
      ctx.Warn(path, "unknown key \"" + k + "\" ignored");
    }
  }
}

}  // namespace

std::shared_ptr<const ObjectTemplate> ObjectTemplate::Parse(std::string_view text, std::string key) {
  ParseContext ctx{key};
  // `key` is copied, not moved, because `ctx` refers to this function's string and still needs it
  // for messages.
  return Parse(text, key, ctx);
}

std::shared_ptr<const ObjectTemplate> ObjectTemplate::ParseQuietly(std::string_view text, std::string key) {
  ParseContext ctx{key, true};
  auto t = Parse(text, key, ctx);
  // Stricter than Parse: a template that merely drew a warning, say for an unknown key, also gives
  // null, so the caller can tell that something went unlogged.
  return ctx.noted ? nullptr : t;
}

std::shared_ptr<const ObjectTemplate> ObjectTemplate::Parse(std::string_view text, std::string key,
                                                            ParseContext& ctx) {
  // Values nested deeper than this are refused before anything copies them recursively.
  constexpr int kMaxJsonDepth = 256;
  bool too_deep = false;
  json doc = json::parse(
      text,
      [&too_deep](int depth, json::parse_event_t, json&) {
        // Notes the excess and lets the parser go on; returning true keeps the value. The flag is
        // tested once parsing is over, before the document is handed on.
        if (depth > kMaxJsonDepth) too_deep = true;
        return true;
      },
      false);
  // Exceptions are turned off in the parse call, so malformed text shows up as a discarded value.
  if (doc.is_discarded()) {
    ctx.Error("not valid JSON");
    return nullptr;
  }
  if (too_deep) {
    ctx.Error("JSON nested deeper than " + std::to_string(kMaxJsonDepth));
    return nullptr;
  }
  return FromJson(doc, std::move(key), ctx);
}

std::shared_ptr<const ObjectTemplate> ObjectTemplate::FromJson(const json& doc, std::string key) {
  ParseContext ctx{key};
  return FromJson(doc, key, ctx);
}

std::shared_ptr<const ObjectTemplate> ObjectTemplate::FromJson(const json& doc, std::string key,
                                                               ParseContext& outer) {
  std::shared_ptr<ObjectTemplate> t(new ObjectTemplate());
  t->key_ = std::move(key);
  if (doc.is_object() && !doc.contains("name")) {
    // An unnamed root takes the file's name: "UIForm/MainHall.prefab" -> "MainHall".
    std::string_view k = t->key_;
    // Keeps what follows the last slash and cuts it at the first dot, so "UI/Main.v2.prefab" gives
    // "Main". A result that is empty, as from ".prefab", leaves the default name.
    k = k.substr(k.find_last_of('/') == std::string_view::npos ? 0 : k.find_last_of('/') + 1);
    k = k.substr(0, k.find('.'));
    if (!k.empty()) t->root_.name = std::string(k);
  }
  ParseContext ctx{t->key_, outer.quiet};
  ParseNode(doc, t->root_, 0, {}, ctx);
  // `noted` must be passed back because ParseQuietly decides by it; failure needs no such copy, as
  // the null return tells it.
  outer.noted = outer.noted || ctx.noted;
  if (!ctx.ok) return nullptr;
  return t;
}

// ---- Instantiation --------------------------------------------------------------------------

namespace {

// Links a created component to its template data and registry entry, so that fields can be read in
// a second pass. The pointers are borrowed from the tree, the template and the registry.
struct Made {
  Component* component;
  const ObjectTemplate::ComponentNode* node;
  const ComponentRegistry::Entry* entry;
  int node_index;  // in the build's nodes
};
// The build's lists take the object room's blocks, as the objects do.
using MadeList = std::vector<Made, object_room::Allocator<Made>>;

// The active flag is not applied here: BuildNode sets it for children, and Instantiate sets it for
// the root at the very end.
void ApplyNode(GameObject* obj, const ObjectTemplate::Node& node) {
  obj->SetLayer(node.layer);
  obj->SetTag(node.tag);
  Transform* t = obj->transform();
  t->SetLocalPosition(node.position);
  t->SetLocalEulerAngles(node.euler);
  t->SetLocalScale(node.scale);
}

// Goes parent first: a node's components are added before its children are built, and fields are
// later read in that same order. A component that cannot be made is reported and skipped, so the
// rest of the tree is still checked.
void BuildNode(GameObject* obj, const ObjectTemplate::Node& node, int index, const ComponentRegistry& registry,
               detail::TemplateBuild& build, MadeList& made) {
  ApplyNode(obj, node);
  for (const auto& cn : node.components) {
    const ComponentRegistry::Entry* entry = registry.Find(cn.type);
    if (!entry) {
      build.Fail("node \"" + build.NodePath(index) + "\"", "unknown component type \"" + cn.type + "\"");
      continue;
    }
    std::unique_ptr<Component> c;
    try {
      c = entry->create();
    } catch (const std::exception& e) {
      build.Fail(build.Where(index, cn.type), std::string("could not be created: ") + e.what());
      continue;
    }
    if (!c) {
      build.Fail(build.Where(index, cn.type), "could not be created");
      continue;
    }
    // Ownership passes to the object; `raw` is kept for the field pass.
    Component* raw = obj->AddComponent(std::move(c));
    raw->SetEnabled(cn.enabled);
    made.push_back({raw, &cn, entry, index});
  }
  for (const auto& child : node.children) {
    GameObject* ch = GameObject::Create(child.name, obj);
    // A child can be marked active at once because the root above it is still inactive.
    ch->SetActive(child.active);
    BuildNode(ch, child, build.AddNode(child.name, index), registry, build, made);
  }
}

}  // namespace

GameObject* ObjectTemplate::Instantiate(Transform* parent) const {
  return Instantiate(parent, ComponentRegistry::Global());
}

GameObject* ObjectTemplate::Instantiate(Transform* parent, const ComponentRegistry& registry) const {
  GameObject* root = Build(parent, registry);
  // Activation comes last, when fields and references are already set, and applies the root's own
  // flag from the template.
  if (root) root->SetActive(root_.active);
  return root;
}

// Leaves the root inactive whatever the template says, so the caller can finish its own setup and
// then activate it.
GameObject* ObjectTemplate::InstantiateInactive(Transform* parent) const {
  return Build(parent, ComponentRegistry::Global());
}

GameObject* ObjectTemplate::Build(Transform* parent, const ComponentRegistry& registry) const {
  detail::TemplateBuild build(key_);
  // The build's lists are made at their size once.
  size_t nodes = 0, components = 0;
  // A lambda cannot name itself, so it is passed to itself as `self` in order to recurse.
  const auto count = [&nodes, &components](const auto& self, const Node& n) -> void {
    ++nodes;
    components += n.components.size();
    for (const Node& child : n.children) self(self, child);
  };
  count(count, root_);
  build.ReserveNodes(nodes);
  GameObject* root = GameObject::Create(root_.name, parent ? parent->gameObject() : nullptr);
  root->SetActive(false);  // nothing wakes before the whole tree is built and filled
  MadeList made;
  made.reserve(components);
  BuildNode(root, root_, build.AddNode(root_.name, -1), registry, build, made);
  // Fields are read only if the whole tree was created. Within the loop a failure does not stop
  // the remaining components, so their mistakes are logged too.
  if (!build.failed()) {
    for (const Made& m : made) {
      FieldReader reader = build.Reader(&m.node->fields, m.node_index, &m.node->type);
      if (m.entry->readFields) {
        try {
          m.entry->readFields(*m.component, reader);
        } catch (const std::exception& e) {
          build.Fail(build.Where(m.node_index, m.node->type), std::string("reading the fields failed: ") + e.what());
        }
      }
      // Also runs for types without a readFields function, whose fields are then each warned about
      // as ignored.
      build.Finish(reader);
    }
  }
  // Binding waits until the fields of the last component are read, and is skipped after a failure
  // because the tree is about to be destroyed.
  if (!build.failed()) build.BindAll(root);
  if (build.failed()) {
    GameObject::DestroyImmediate(root);
    return nullptr;
  }
  return root;
}

}  // namespace engine
