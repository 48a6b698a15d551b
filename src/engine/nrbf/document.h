// The object graph of an MS-NRBF stream as the reader found it: class records with their member
// metadata, strings and arrays, keyed by object id. References stay ids until a binder resolves
// them through the document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/format.h"

namespace engine::nrbf {

struct Node;

// One primitive value of a supported type (a DateTime keeps its raw 64-bit form).
struct Primitive {
  PrimitiveType type = PrimitiveType::None;
  union {
    bool b;
    std::int32_t i32;
    std::int64_t i64;
    float f32;
    double f64;
  };
  Primitive() : i64(0) {}
};

// A member value or array element.
struct Value {
  enum class Kind : std::uint8_t { Null, Primitive, Object, Reference };
  Kind kind = Kind::Null;
  Primitive primitive;         // Kind::Primitive
  std::int32_t refId = 0;      // Kind::Reference: the id of an object record anywhere in the stream
  const Node* node = nullptr;  // Kind::Object: a record written inline
};

// How a class member is declared in the metadata of its class record.
struct MemberInfo {
  std::string name;
  BinaryType type = BinaryType::Primitive;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
  std::string typeName;                           // SystemClass and Class
  std::int32_t libraryId = 0;                     // Class
};

struct ClassInfo {
  std::string name;
  bool system = false;
  std::int32_t libraryId = 0;  // user classes
  std::vector<MemberInfo> members;

  // Index of the member named `name`; `hint` is tried first (members are usually read in order).
  std::optional<std::size_t> FindMember(std::string_view name, std::size_t hint = 0) const;
};

struct Node {
  enum class Kind : std::uint8_t { Class, String, PrimitiveArray, ObjectArray };
  Kind kind = Kind::Class;
  std::int32_t id = 0;
  const ClassInfo* classInfo = nullptr;  // Class
  std::vector<Value> values;             // Class: member values in metadata order; ObjectArray: elements
  std::string text;                      // String
  PrimitiveType elementPrimitive = PrimitiveType::None;  // PrimitiveArray
  std::vector<std::uint8_t> raw;                         // PrimitiveArray: the elements as stored
  std::int32_t length = 0;                               // arrays

  // Element `index` of a primitive array, decoded.
  Primitive PrimitiveAt(std::size_t index) const;
};

// Limits that the reader and the binders enforce against hostile or damaged input.
struct ReadLimits {
  // Nesting of inline records, and of references followed while binding.
  int maxDepth = 64;
  // Array slots that null-run records may fill, over the whole stream (they take no bytes).
  std::size_t maxNullSlots = std::size_t{1} << 20;
  // Rough bytes of values a binder may produce (a shared object counts each time it is bound).
  std::size_t maxMaterializedBytes = std::size_t{64} << 20;
};

class Document {
 public:
  Document() = default;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  Document(Document&&) = default;
  Document& operator=(Document&&) = default;

  const Node* root() const { return root_; }
  // The node a value stands for: null for a null value or a primitive.
  const Node* Resolve(const Value& value) const;
  const Node* Find(std::int32_t id) const;
  const std::string* Library(std::int32_t id) const;
  std::size_t nodeCount() const { return nodes_.size(); }

 private:
  friend class Parser;
  std::deque<Node> nodes_;
  std::deque<ClassInfo> classes_;
  std::unordered_map<std::int32_t, const Node*> byId_;
  std::unordered_map<std::int32_t, const ClassInfo*> metadataById_;
  std::unordered_map<std::int32_t, std::string> libraries_;
  const Node* root_ = nullptr;
};

// Parses a whole stream (header to message end; bytes after the end are ignored). Throws
// FormatError naming the first fault: a truncated or malformed record, an unsupported record or
// primitive type, a count or length beyond the bytes left, a duplicate or dangling id, or nesting
// beyond the limit.
Document Parse(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace engine::nrbf
