// Reading config records from their JSON form.
//
// A record file is a JSON object naming its class in "$type". Fields are read by name; a
// field that is absent keeps the schema's default, an unknown field is a logged warning and a
// field of the wrong shape is a logged error (it keeps its default). References to other
// config records are {"$ref": "<asset key>"} objects, handed to a RefSink that fills the
// pointer once the referenced record exists. Enumerations are written as member names.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/config/config_enums.h"
#include "data/config/config_record.h"
#include "engine/core/asset_key.h"
#include "engine/core/log.h"
#include "engine/core/math.h"

// Receives the references and localization keys met while records are read.
class RefSink {
 public:
  virtual ~RefSink() = default;
  // `assign` stores the referenced record into its field and answers false when the record is
  // not of the field's class. `expected` names that class for messages.
  virtual void AddRef(const std::string& key, const std::string& where,
                      std::function<bool(const ConfigRecord*)> assign,
                      std::string_view expected) = 0;
  // A localization key held by a text field.
  virtual void OnText(const std::string& key, const std::string& where) {}
  // A quiet read logs nothing: what it would log only counts as an error.
  virtual bool Quiet() const { return false; }
};

// Asset keys from authored data follow the engine's one rule.
using engine::NormalizeAssetKey;

namespace config_detail {
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsRecordPtr : std::false_type {};
template <typename T>
struct IsRecordPtr<const T*> : std::is_base_of<ConfigRecord, T> {};
}  // namespace config_detail

class RecordReader;

// Nested records are read by an overload `void Read(RecordReader&, T&)` found by lookup.
template <typename T>
concept NestedRecord = requires(RecordReader& r, T& v) { Read(r, v); };

class RecordReader {
 public:
  // `where` names the object for messages ("Assets/.../Flight_1.asset" or a field path).
  RecordReader(const nlohmann::json& object, std::string where, RefSink* sink)
      : object_(object), where_(std::move(where)), sink_(sink) {}

  // Reads the field `name` into `field` when present.
  template <typename T>
  void operator()(std::string_view name, T& field) {
    const nlohmann::json* value = Take(name);
    if (value) ReadValue(*value, field, Path(name));
  }

  // A text field that holds a localization key (or a list of them).
  void Text(std::string_view name, std::string& field);
  void Text(std::string_view name, std::vector<std::string>& field);

  // Logs every field that no read asked for (a quiet read counts each as an error). Call once
  // after the last field.
  void Finish();

  // Number of errors logged while reading through this reader and its children.
  int errors() const { return *errors_; }

  // Reads one JSON value into a field of any supported type.
  template <typename T>
  bool ReadValue(const nlohmann::json& j, T& out, const std::string& where);

 private:
  RecordReader(const nlohmann::json& object, std::string where, RefSink* sink,
               std::shared_ptr<int> errors)
      : object_(object), where_(std::move(where)), sink_(sink), nested_(true),
        errors_(std::move(errors)) {}

  const nlohmann::json* Take(std::string_view name);
  std::string Path(std::string_view name) const;
  bool Fail(const std::string& where, std::string_view what);
  bool ReadRef(const nlohmann::json& j, const std::string& where, std::string& key);

  const nlohmann::json& object_;
  std::string where_;
  RefSink* sink_;
  bool nested_ = false;
  // The fields read, as values of object_ (a record has a few dozen at most).
  std::vector<const nlohmann::json*> taken_;
  std::shared_ptr<int> errors_ = std::make_shared<int>(0);
};

template <typename T>
bool RecordReader::ReadValue(const nlohmann::json& j, T& out, const std::string& where) {
  using namespace config_detail;
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return Fail(where, "expected true or false");
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
    if (!j.is_number_integer()) return Fail(where, "expected an integer");
    if (j.is_number_unsigned()) {
      auto v = j.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
        return Fail(where, "integer out of range");
      out = static_cast<T>(v);
      return true;
    }
    auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
      return Fail(where, "integer out of range");
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::is_same_v<T, float>) {
    if (!j.is_number()) return Fail(where, "expected a number");
    double v = j.get<double>();
    if (v > std::numeric_limits<float>::max() || v < -std::numeric_limits<float>::max())
      return Fail(where, "number out of range");
    out = static_cast<float>(v);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return Fail(where, "expected a string");
    out = j.get<std::string>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    if (!j.is_string()) return Fail(where, "expected a member name");
    auto v = ParseEnum<T>(j.get_ref<const std::string&>());
    if (!v) return Fail(where, "unknown member \"" + j.get<std::string>() + "\"");
    out = *v;
    return true;
  } else if constexpr (std::is_same_v<T, engine::Vector2> || std::is_same_v<T, engine::Vector3>) {
    constexpr std::size_t n = std::is_same_v<T, engine::Vector2> ? 2 : 3;
    if (!j.is_array() || j.size() != n || !j[0].is_number() || !j[1].is_number() ||
        (n == 3 && !j[n - 1].is_number()))
      return Fail(where, n == 2 ? "expected [x, y]" : "expected [x, y, z]");
    out.x = j[0].get<float>();
    out.y = j[1].get<float>();
    if constexpr (n == 3) out.z = j[2].get<float>();
    return true;
  } else if constexpr (std::is_same_v<T, Vector2Int>) {
    if (!j.is_array() || j.size() != 2) return Fail(where, "expected [x, y]");
    Vector2Int v;
    if (!ReadValue(j[0], v.x, where + "[0]") || !ReadValue(j[1], v.y, where + "[1]"))
      return false;
    out = v;
    return true;
  } else if constexpr (std::is_same_v<T, AssetRef>) {
    if (j.is_null()) {
      out = AssetRef{};
      return true;
    }
    std::string key;
    if (!ReadRef(j, where, key)) return false;
    out.key = std::move(key);
    return true;
  } else if constexpr (IsRecordPtr<T>::value) {
    using R = std::remove_cv_t<std::remove_pointer_t<T>>;
    out = nullptr;
    if (j.is_null()) return true;
    std::string key;
    if (!ReadRef(j, where, key)) return false;
    if (sink_) {
      T* slot = &out;
      sink_->AddRef(
          key, where,
          [slot](const ConfigRecord* record) {
            auto typed = dynamic_cast<const R*>(record);
            if (!typed) return false;
            *slot = typed;
            return true;
          },
          R::kTypeName);
    }
    return true;
  } else if constexpr (IsOptional<T>::value) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    out.emplace();
    if (!ReadValue(j, *out, where)) {
      out.reset();
      return false;
    }
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return Fail(where, "expected a list");
    // Sized first so that reference slots keep their addresses.
    out.assign(j.size(), typename T::value_type{});
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i)
      ok = ReadValue(j[i], out[i], where + "[" + std::to_string(i) + "]") && ok;
    return ok;
  } else if constexpr (NestedRecord<T>) {
    if (!j.is_object()) return Fail(where, "expected an object");
    const int before = *errors_;
    RecordReader child(j, where, sink_, errors_);
    Read(child, out);
    child.Finish();
    return *errors_ == before;
  } else {
    static_assert(sizeof(T) == 0, "field type has no reader");
  }
}
