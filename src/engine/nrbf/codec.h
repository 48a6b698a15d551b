// Binding of C++ types to their .NET serialized forms, so that a record class describes itself
// in one line per field and is written and read as BinaryFormatter does:
//
//   struct Sample {
//     static constexpr std::string_view kNrbfName = "Sample";   // optional kNrbfLibrary
//     int level = 1;
//     std::vector<int> places;                                   // List<int>
//     engine::nrbf::OrderedMap<int, int> kills;                  // Dictionary<int,int>
//     template <typename V> void NrbfMembers(V& v) {
//       v("level", level);
//       v("places", places);
//       v("kills", kills);
//     }
//   };
//
// Supported field types: bool, int32, int64, float, double, DateTime, std::string (String),
// enums (a class record with `value__`; name one with `NrbfEnumName(E)` found by argument-
// dependent lookup), std::vector<T> (List<T>), OrderedMap<K, V> (Dictionary<K, V>) and record
// classes as above, nested freely. Reading is bound to these types: a member is read only into
// the field of its name and kind, a member missing from the stream keeps the field's value, an
// unknown member is skipped, and anything else fails with a FormatError naming the member.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/nrbf/document.h"
#include "engine/nrbf/format.h"
#include "engine/nrbf/ordered_map.h"
#include "engine/nrbf/writer.h"

namespace engine::nrbf {

template <typename T, typename Enable = void>
struct Codec;

// State of one binding pass over a parsed document.
class BindContext {
 public:
  BindContext(const Document& doc, const ReadLimits& limits) : doc_(doc), limits_(limits) {}

  const Document& doc() const { return doc_; }
  // The object of a value (null for a null value); checks kind, depth, cycles and the budget.
  const Node* Enter(const Value& value);
  const Node* Enter(const Node* node);
  void Leave() { path_.pop_back(); }
  void PushMember(std::string_view name) { members_.push_back(name); }
  void PopMember() { members_.pop_back(); }
  [[noreturn]] void Fail(const std::string& message) const;

 private:
  const Document& doc_;
  const ReadLimits& limits_;
  std::vector<const Node*> path_;
  std::vector<std::string_view> members_;
  std::size_t materialized_ = 0;
};

// Leaves an entered object at the end of a scope.
class Entered {
 public:
  Entered(BindContext& ctx, const Node* node) : ctx_(ctx), node_(node) {}
  ~Entered() {
    if (node_ != nullptr) ctx_.Leave();
  }
  Entered(const Entered&) = delete;
  Entered& operator=(const Entered&) = delete;
  const Node* get() const { return node_; }

 private:
  BindContext& ctx_;
  const Node* node_;
};

class MemberScope {
 public:
  MemberScope(BindContext& ctx, std::string_view name) : ctx_(ctx) { ctx_.PushMember(name); }
  ~MemberScope() { ctx_.PopMember(); }
  MemberScope(const MemberScope&) = delete;
  MemberScope& operator=(const MemberScope&) = delete;

 private:
  BindContext& ctx_;
};

namespace detail {

struct CodecBase {
  static constexpr bool kPrimitive = false;
  static constexpr bool kString = false;
  static constexpr bool kEnum = false;
};

// The value of a class member, checked to be a class record whose name starts with `prefix`.
const Node* EnterClass(BindContext& ctx, const Value& value, std::string_view prefix, bool exact);
const Value* FindMember(const Node& node, std::string_view name, std::size_t hint = 0);
// The smallest bucket count a .NET Dictionary holding `count` entries grew to.
std::int32_t DictionaryHashSize(std::size_t count);

}  // namespace detail

template <typename T>
std::string QualifiedName() {
  return Codec<T>::FullName() + ", " + Codec<T>::Library();
}

// How an array of T is declared as a member (the `_items` of a List<T>).
template <typename T>
TypeRef ArrayTypeOf() {
  using C = Codec<T>;
  if constexpr (C::kPrimitive) {
    return TypeRef{BinaryType::PrimitiveArray, C::kType, {}, {}};
  } else if constexpr (C::kString) {
    return TypeRef{BinaryType::StringArray, PrimitiveType::None, {}, {}};
  } else {
    TypeRef t = C::Type();
    t.name += "[]";
    return t;
  }
}

// ---- primitives ----

template <typename T, PrimitiveType P>
struct PrimitiveCodec : detail::CodecBase {
  static constexpr bool kPrimitive = true;
  static constexpr PrimitiveType kType = P;
  static TypeRef Type() { return TypeRef{BinaryType::Primitive, P, {}, {}}; }
  static std::string Library() { return std::string(kCoreLibrary); }
  static void ReadValue(BindContext& ctx, const Value& v, T& out) {
    if (v.kind != Value::Kind::Primitive || v.primitive.type != P)
      ctx.Fail("expected a " + Codec<T>::FullName() + " value");
    out = Codec<T>::FromPrimitive(v.primitive);
  }
};

template <>
struct Codec<bool> : PrimitiveCodec<bool, PrimitiveType::Boolean> {
  static std::string FullName() { return "System.Boolean"; }
  static void WriteValue(Writer& w, bool v) { w.Bool(v); }
  static bool FromPrimitive(const Primitive& p) { return p.b; }
};
template <>
struct Codec<std::int32_t> : PrimitiveCodec<std::int32_t, PrimitiveType::Int32> {
  static std::string FullName() { return "System.Int32"; }
  static void WriteValue(Writer& w, std::int32_t v) { w.Int32(v); }
  static std::int32_t FromPrimitive(const Primitive& p) { return p.i32; }
};
template <>
struct Codec<std::int64_t> : PrimitiveCodec<std::int64_t, PrimitiveType::Int64> {
  static std::string FullName() { return "System.Int64"; }
  static void WriteValue(Writer& w, std::int64_t v) { w.Int64(v); }
  static std::int64_t FromPrimitive(const Primitive& p) { return p.i64; }
};
template <>
struct Codec<float> : PrimitiveCodec<float, PrimitiveType::Single> {
  static std::string FullName() { return "System.Single"; }
  static void WriteValue(Writer& w, float v) { w.Single(v); }
  static float FromPrimitive(const Primitive& p) { return p.f32; }
};
template <>
struct Codec<double> : PrimitiveCodec<double, PrimitiveType::Double> {
  static std::string FullName() { return "System.Double"; }
  static void WriteValue(Writer& w, double v) { w.Double(v); }
  static double FromPrimitive(const Primitive& p) { return p.f64; }
};
template <>
struct Codec<DateTime> : PrimitiveCodec<DateTime, PrimitiveType::DateTime> {
  static std::string FullName() { return "System.DateTime"; }
  static void WriteValue(Writer& w, const DateTime& v) {
    if (v.ticks < 0 || v.ticks > DateTime::kMaxTicks) throw FormatError("nrbf: date out of range");
    w.Int64(v.ToRaw());
  }
  static DateTime FromPrimitive(const Primitive& p) {
    DateTime out;
    DateTime::FromRaw(p.i64, out);  // the reader has range-checked it
    return out;
  }
};

// ---- strings ----

template <>
struct Codec<std::string> : detail::CodecBase {
  static constexpr bool kString = true;
  static std::string FullName() { return "System.String"; }
  static std::string Library() { return std::string(kCoreLibrary); }
  static TypeRef Type() { return TypeRef{BinaryType::String, PrimitiveType::None, {}, {}}; }
  static void WriteValue(Writer& w, const std::string& v) { w.ObjectString(v); }
  // A null string reads as empty.
  static void ReadValue(BindContext& ctx, const Value& v, std::string& out);
};

// ---- enums ----

template <typename E>
concept NrbfEnum = std::is_enum_v<E> && requires(E e) {
  { NrbfEnumName(e) } -> std::convertible_to<std::string_view>;
};

template <NrbfEnum E>
struct Codec<E> : detail::CodecBase {
  static_assert(sizeof(E) == 4 && std::is_signed_v<std::underlying_type_t<E>>,
                "serialized enums have a 32-bit signed underlying type");
  static constexpr bool kEnum = true;
  static std::string FullName() { return std::string(NrbfEnumName(E{})); }
  static std::string Library() { return std::string(kDefaultLibrary); }
  static TypeRef Type() { return TypeRef{BinaryType::Class, PrimitiveType::None, FullName(), Library()}; }
  static const ClassLayout& Layout() {
    static const ClassLayout layout{FullName(), Library(), {"value__"}, {Codec<std::int32_t>::Type()}};
    return layout;
  }
  static void WriteValue(Writer& w, E v) {
    w.BeginClass(Layout(), w.NewInlineId());
    w.Int32(static_cast<std::int32_t>(v));
  }
  static void ReadValue(BindContext& ctx, const Value& v, E& out) {
    Entered node(ctx, detail::EnterClass(ctx, v, Layout().name, true));
    if (node.get() == nullptr) ctx.Fail("null value for enum " + Layout().name);
    const Value* raw = detail::FindMember(*node.get(), "value__");
    if (raw == nullptr) ctx.Fail("enum record without value__");
    std::int32_t n = 0;
    Codec<std::int32_t>::ReadValue(ctx, *raw, n);
    out = static_cast<E>(n);
  }
};

// ---- record classes ----

template <typename T>
concept NrbfRecord = std::is_class_v<T> && requires {
  { T::kNrbfName } -> std::convertible_to<std::string_view>;
};

template <NrbfRecord T>
struct Codec<T> : detail::CodecBase {
  static std::string FullName() { return std::string(T::kNrbfName); }
  static std::string Library() {
    if constexpr (requires { T::kNrbfLibrary; }) {
      return std::string(T::kNrbfLibrary);
    } else {
      return std::string(kDefaultLibrary);
    }
  }
  static TypeRef Type() { return TypeRef{BinaryType::Class, PrimitiveType::None, FullName(), Library()}; }

  // The layout is taken from the first object written (its members are declared statically).
  static const ClassLayout& Layout(const T& sample) {
    static const ClassLayout layout = [&] {
      ClassLayout l{FullName(), Library(), {}, {}};
      auto collect = [&l](std::string_view name, auto& field) {
        l.memberNames.emplace_back(name);
        l.memberTypes.push_back(Codec<std::remove_cvref_t<decltype(field)>>::Type());
      };
      const_cast<T&>(sample).NrbfMembers(collect);
      return l;
    }();
    return layout;
  }

  static void WriteValue(Writer& w, const T& v) {
    std::int32_t id = w.NewId();
    w.Reference(id);
    w.Defer([&v, id](Writer& w) { WriteRecord(w, v, id); });
  }
  static void WriteRecord(Writer& w, const T& v, std::int32_t id) {
    w.BeginClass(Layout(v), id);
    auto write = [&w](std::string_view, auto& field) {
      Codec<std::remove_cvref_t<decltype(field)>>::WriteValue(w, field);
    };
    const_cast<T&>(v).NrbfMembers(write);
  }

  // A null reference leaves `out` as it was.
  static void ReadValue(BindContext& ctx, const Value& v, T& out) {
    Entered node(ctx, detail::EnterClass(ctx, v, T::kNrbfName, true));
    if (node.get() != nullptr) ReadMembers(ctx, *node.get(), out);
  }
  static void ReadMembers(BindContext& ctx, const Node& node, T& out) {
    std::size_t hint = 0;
    auto read = [&](std::string_view name, auto& field) {
      auto index = node.classInfo->FindMember(name, hint);
      if (!index) return;
      hint = *index + 1;
      MemberScope scope(ctx, name);
      Codec<std::remove_cvref_t<decltype(field)>>::ReadValue(ctx, node.values[*index], field);
    };
    out.NrbfMembers(read);
  }
};

// ---- List<T> ----

template <typename T>
struct Codec<std::vector<T>> : detail::CodecBase {
  using E = Codec<T>;
  static std::string FullName() { return "System.Collections.Generic.List`1[[" + QualifiedName<T>() + "]]"; }
  static std::string Library() { return std::string(kCoreLibrary); }
  static TypeRef Type() { return TypeRef{BinaryType::SystemClass, PrimitiveType::None, FullName(), {}}; }
  static const ClassLayout& Layout() {
    static const ClassLayout layout{FullName(), {}, {"_items", "_size", "_version"},
                                    {ArrayTypeOf<T>(), Codec<std::int32_t>::Type(), Codec<std::int32_t>::Type()}};
    return layout;
  }

  static void WriteValue(Writer& w, const std::vector<T>& v) {
    std::int32_t id = w.NewId();
    w.Reference(id);
    w.Defer([&v, id](Writer& w) { WriteRecord(w, v, id); });
  }
  // Written as a List grown by adding one element at a time: the array's capacity is 4 and
  // doubles when full, the slots past the size hold default values, and every empty list
  // refers to one shared empty array.
  static void WriteRecord(Writer& w, const std::vector<T>& v, std::int32_t id) {
    if (v.size() > 0x40000000u) throw FormatError("nrbf: list too long");
    auto size = static_cast<std::int32_t>(v.size());
    std::int32_t capacity = size == 0 ? 0 : 4;
    while (capacity < size) capacity *= 2;
    w.BeginClass(Layout(), id);
    if (capacity == 0) {
      static const std::string emptyKey = QualifiedName<T>() + "[0]";
      w.Reference(w.Shared(emptyKey, [](Writer& w, std::int32_t itemsId) { WriteArray(w, itemsId, 0); }));
    } else {
      std::int32_t itemsId = w.NewId();
      w.Reference(itemsId);
      w.Defer([&v, itemsId, capacity](Writer& w) {
        WriteArray(w, itemsId, capacity);
        for (const auto& element : v) E::WriteValue(w, element);
        auto unused = capacity - static_cast<std::int32_t>(v.size());
        if constexpr (E::kPrimitive) {
          for (std::int32_t i = 0; i < unused; ++i) E::WriteValue(w, T{});
        } else {
          w.NullRun(unused);
        }
      });
    }
    w.Int32(size);  // _size
    w.Int32(size);  // _version: one change per element added
  }
  static void WriteArray(Writer& w, std::int32_t id, std::int32_t length) {
    if constexpr (E::kPrimitive) {
      w.ArraySinglePrimitive(id, length, E::kType);
    } else if constexpr (E::kString) {
      w.ArraySingleString(id, length);
    } else {
      static const TypeRef element = E::Type();
      w.BinaryArray(id, length, element);
    }
  }

  // A null list reads as empty.
  static void ReadValue(BindContext& ctx, const Value& v, std::vector<T>& out) {
    out.clear();
    Entered node(ctx, detail::EnterClass(ctx, v, "System.Collections.Generic.List`1[[", false));
    if (node.get() == nullptr) return;
    const Value* sizeValue = detail::FindMember(*node.get(), "_size", 1);
    const Value* itemsValue = detail::FindMember(*node.get(), "_items", 0);
    if (sizeValue == nullptr || itemsValue == nullptr) ctx.Fail("list record without _items or _size");
    std::int32_t size = 0;
    Codec<std::int32_t>::ReadValue(ctx, *sizeValue, size);
    Entered items(ctx, ctx.Enter(*itemsValue));
    const Node* array = items.get();
    std::int32_t capacity = array != nullptr ? array->length : 0;
    if (size < 0 || size > capacity) ctx.Fail("list size " + std::to_string(size) + " outside its array");
    if (size == 0) return;
    out.reserve(static_cast<std::size_t>(size));
    if constexpr (E::kPrimitive) {
      if (array->kind != Node::Kind::PrimitiveArray || array->elementPrimitive != E::kType)
        ctx.Fail("expected an array of " + E::FullName());
      for (std::int32_t i = 0; i < size; ++i) out.push_back(E::FromPrimitive(array->PrimitiveAt(static_cast<std::size_t>(i))));
    } else {
      if (array->kind != Node::Kind::ObjectArray) ctx.Fail("expected an array of " + E::FullName());
      for (std::int32_t i = 0; i < size; ++i) {
        T element{};
        E::ReadValue(ctx, array->values[static_cast<std::size_t>(i)], element);
        out.push_back(std::move(element));
      }
    }
  }
};

// ---- Dictionary<K, V> ----

template <typename K, typename V>
struct Codec<OrderedMap<K, V>> : detail::CodecBase {
  static std::string FullName() {
    return "System.Collections.Generic.Dictionary`2[[" + QualifiedName<K>() + "],[" + QualifiedName<V>() + "]]";
  }
  static std::string Library() { return std::string(kCoreLibrary); }
  static TypeRef Type() { return TypeRef{BinaryType::SystemClass, PrimitiveType::None, FullName(), {}}; }

  static std::string PairName() {
    return "System.Collections.Generic.KeyValuePair`2[[" + QualifiedName<K>() + "],[" + QualifiedName<V>() + "]]";
  }
  static const ClassLayout& ComparerLayout() {
    // The default comparer of the key type: enums have their own.
    static const ClassLayout layout{
        std::string(Codec<K>::kEnum ? "System.Collections.Generic.EnumEqualityComparer`1[["
                                    : "System.Collections.Generic.GenericEqualityComparer`1[[") +
            QualifiedName<K>() + "]]",
        {}, {}, {}};
    return layout;
  }
  static const ClassLayout& PairLayout() {
    static const ClassLayout layout{PairName(), {}, {"key", "value"}, {Codec<K>::Type(), Codec<V>::Type()}};
    return layout;
  }
  // A dictionary that never held an entry has no KeyValuePairs member.
  static const ClassLayout& Layout(bool withPairs) {
    static const ClassLayout empty{FullName(), {}, {"Version", "Comparer", "HashSize"},
                                   {Codec<std::int32_t>::Type(), ComparerType(), Codec<std::int32_t>::Type()}};
    static const ClassLayout full{FullName(), {}, {"Version", "Comparer", "HashSize", "KeyValuePairs"},
                                  {Codec<std::int32_t>::Type(), ComparerType(), Codec<std::int32_t>::Type(),
                                   TypeRef{BinaryType::SystemClass, PrimitiveType::None, PairName() + "[]", {}}}};
    return withPairs ? full : empty;
  }
  static TypeRef ComparerType() {
    return TypeRef{BinaryType::SystemClass, PrimitiveType::None, ComparerLayout().name, {}};
  }

  static void WriteValue(Writer& w, const OrderedMap<K, V>& v) {
    std::int32_t id = w.NewId();
    w.Reference(id);
    w.Defer([&v, id](Writer& w) { WriteRecord(w, v, id); });
  }
  static void WriteRecord(Writer& w, const OrderedMap<K, V>& v, std::int32_t id) {
    if (v.size() > 0x7FFFFFC7u) throw FormatError("nrbf: dictionary too large");
    auto size = static_cast<std::int32_t>(v.size());
    w.BeginClass(Layout(size > 0), id);
    w.Int32(size);  // Version: one change per entry added
    w.Reference(w.Shared(ComparerLayout().name, [](Writer& w, std::int32_t comparerId) {
      w.BeginClass(ComparerLayout(), comparerId);
    }));
    w.Int32(detail::DictionaryHashSize(v.size()));
    if (size == 0) return;
    std::int32_t pairsId = w.NewId();
    w.Reference(pairsId);
    w.Defer([&v, pairsId, size](Writer& w) {
      static const TypeRef pairType{BinaryType::SystemClass, PrimitiveType::None, PairName(), {}};
      w.BinaryArray(pairsId, size, pairType);
      for (const auto& [key, value] : v) {
        w.BeginClass(PairLayout(), w.NewInlineId());
        Codec<K>::WriteValue(w, key);
        Codec<V>::WriteValue(w, value);
      }
    });
  }

  // A null dictionary reads as empty; a key met twice fails.
  static void ReadValue(BindContext& ctx, const Value& v, OrderedMap<K, V>& out) {
    out.clear();
    Entered node(ctx, detail::EnterClass(ctx, v, "System.Collections.Generic.Dictionary`2[[", false));
    if (node.get() == nullptr) return;
    const Value* pairsValue = detail::FindMember(*node.get(), "KeyValuePairs", 3);
    if (pairsValue == nullptr) return;
    Entered pairs(ctx, ctx.Enter(*pairsValue));
    if (pairs.get() == nullptr) return;
    if (pairs.get()->kind != Node::Kind::ObjectArray) ctx.Fail("KeyValuePairs is not an array of records");
    out.reserve(pairs.get()->values.size());
    for (const Value& element : pairs.get()->values) {
      Entered pair(ctx, detail::EnterClass(ctx, element, "System.Collections.Generic.KeyValuePair`2[[", false));
      if (pair.get() == nullptr) ctx.Fail("null entry in KeyValuePairs");
      const Value* key = detail::FindMember(*pair.get(), "key", 0);
      const Value* value = detail::FindMember(*pair.get(), "value", 1);
      if (key == nullptr || value == nullptr) ctx.Fail("KeyValuePair without key or value");
      K k{};
      V val{};
      {
        MemberScope scope(ctx, "key");
        Codec<K>::ReadValue(ctx, *key, k);
      }
      {
        MemberScope scope(ctx, "value");
        Codec<V>::ReadValue(ctx, *value, val);
      }
      if (!out.insert(k, std::move(val)).second) ctx.Fail("duplicate dictionary key");
    }
  }
};

// ---- whole streams ----

// The MS-NRBF stream of `root`, a record class. Throws FormatError for a value the format
// cannot hold (a date out of range, a string or collection too large).
template <NrbfRecord T>
std::vector<std::uint8_t> Serialize(const T& root) {
  // One writer a thread, its room kept from stream to stream.
  thread_local Writer w;
  w.Reset();
  Codec<T>::WriteRecord(w, root, w.NewId());  // id 1, the root id of the header
  return w.Finish();
}

// Reads a stream whose root object is a `T` into `out`. On failure answers false with the
// reason in `error`; `out` may then be partly filled.
template <NrbfRecord T>
bool DeserializeInto(std::span<const std::uint8_t> bytes, T& out, std::string* error = nullptr,
                     const ReadLimits& limits = {}) {
  try {
    Document doc = Parse(bytes, limits);
    BindContext ctx(doc, limits);
    const Node* root = doc.root();
    if (root->kind != Node::Kind::Class || root->classInfo->name != T::kNrbfName) {
      std::string found = root->kind == Node::Kind::Class ? root->classInfo->name : std::string("not a class");
      throw FormatError("nrbf: root object is " + found + ", not " + std::string(T::kNrbfName));
    }
    Entered entered(ctx, ctx.Enter(root));
    Codec<T>::ReadMembers(ctx, *root, out);
    return true;
  } catch (const std::exception& e) {
    if (error != nullptr) *error = e.what();
    return false;
  }
}

// As DeserializeInto, answering a new object (made by T's default constructor) or none.
template <NrbfRecord T>
std::optional<T> Deserialize(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                             const ReadLimits& limits = {}) {
  std::optional<T> out(std::in_place);
  if (!DeserializeInto(bytes, *out, error, limits)) return std::nullopt;
  return out;
}

}  // namespace engine::nrbf
