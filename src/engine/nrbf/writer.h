// Low-level MS-NRBF writer: records, metadata reuse, libraries, object ids and the queue of
// objects written after the one that refers to them (in the order BinaryFormatter uses).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/format.h"

namespace engine::nrbf {

// How a member (or an array's elements) is declared: the binary type and its extra information.
struct TypeRef {
  BinaryType type = BinaryType::Primitive;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive, PrimitiveArray
  std::string name;                               // SystemClass, Class
  std::string library;                            // Class
};

// The metadata of a class record. Layouts are made once per C++ type and kept.
struct ClassLayout {
  std::string name;
  std::string library;  // empty for a system class
  std::vector<std::string> memberNames;
  std::vector<TypeRef> memberTypes;
};

class Writer {
 public:
  Writer();

  // Raw values, little-endian.
  void Byte(std::uint8_t v) { out_.push_back(v); }
  void Int32(std::int32_t v);
  void Int64(std::int64_t v);
  void Single(float v);
  void Double(double v);
  void Bool(bool v) { Byte(v ? 1 : 0); }
  // Length-prefixed UTF-8 (7-bit encoded length).
  void String(std::string_view v);

  // Ids: positive for objects that others refer to, the negated next id for value types
  // written inline.
  std::int32_t NewId() { return ++lastId_; }
  std::int32_t NewInlineId() { return -(++lastId_); }

  // The id of a library, writing its BinaryLibrary record first when it is new. Call only
  // between records.
  std::int32_t Library(std::string_view name);

  // Starts a class record: the full metadata the first time a layout is written, else a
  // ClassWithId naming the earlier record. The member values follow.
  void BeginClass(const ClassLayout& layout, std::int32_t id);
  void ObjectString(std::string_view text) {
    Byte(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
    Int32(NewId());
    String(text);
  }
  void Null() { Byte(static_cast<std::uint8_t>(RecordType::ObjectNull)); }
  // `count` null array elements, as one record.
  void NullRun(std::int32_t count);
  void Reference(std::int32_t id) {
    Byte(static_cast<std::uint8_t>(RecordType::MemberReference));
    Int32(id);
  }
  void ArraySinglePrimitive(std::int32_t id, std::int32_t length, PrimitiveType element);
  void ArraySingleString(std::int32_t id, std::int32_t length);
  // A single-dimension BinaryArray whose elements are records of type `element`.
  void BinaryArray(std::int32_t id, std::int32_t length, const TypeRef& element);

  // Queues the writing of a referenced object's record; queued records are written in order
  // after the current one. The writer is handed in, so a write capturing only a reference and
  // two ids is held without an allocation of its own.
  using Deferred = std::function<void(Writer&)>;
  void Defer(Deferred write) { queue_.push_back(std::move(write)); }
  void Defer(std::function<void()> write) {
    queue_.push_back([write = std::move(write)](Writer&) { write(); });
  }
  // One object shared by every reference with the same key (the comparers of dictionaries):
  // the id of its record, queued on first use.
  std::int32_t Shared(const std::string& key, std::function<void(std::int32_t)> write);

  // Writes the queued records and the message end; answers the stream.
  std::vector<std::uint8_t> Finish();

 private:
  void WriteTypeInfo(const TypeRef& t);

  std::vector<std::uint8_t> out_;
  std::int32_t lastId_ = 0;
  std::unordered_map<std::string, std::int32_t> libraries_;
  struct Metadata {
    const ClassLayout* layout;
    std::int32_t id;
  };
  std::unordered_map<std::string, Metadata> metadata_;
  std::unordered_map<std::string, std::int32_t> shared_;
  std::deque<Deferred> queue_;
};

}  // namespace engine::nrbf
