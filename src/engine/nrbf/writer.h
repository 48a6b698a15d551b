// Low-level MS-NRBF writer: records, metadata reuse, libraries, object ids and the queue of
// objects written after the one that refers to them (in the order BinaryFormatter uses).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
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

// Names met in one stream and their ids. Clearing keeps the entries and their strings' room,
// so a writer used again fills them without allocating.
class NameIds {
 public:
  const std::int32_t* Find(std::string_view name) const;
  void Add(std::string_view name, std::int32_t id);
  void Clear() { size_ = 0; }

 private:
  std::vector<std::pair<std::string, std::int32_t>> entries_;
  std::size_t size_ = 0;
};

// One writer can write many streams: Reset starts the next one and keeps the storage of the
// last (the bytes, the queue, the names met), so a stream like an earlier one allocates nothing.
class Writer {
 public:
  Writer();
  // Starts a new stream: the header is written again, ids and names start afresh.
  void Reset();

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
  using SharedWrite = void (*)(Writer&, std::int32_t id);
  std::int32_t Shared(std::string_view key, SharedWrite write);

  // Writes the queued records and the message end; answers the stream (a copy: the writer
  // keeps its room for the next one).
  std::vector<std::uint8_t> Finish();

 private:
  void WriteHeader();
  void WriteTypeInfo(const TypeRef& t);
  std::int32_t LibraryId(std::string_view name) const;

  std::vector<std::uint8_t> out_;
  std::int32_t lastId_ = 0;
  NameIds libraries_;
  // The class records written with full metadata, one per class name: the layout last written
  // under that name (layouts outlive the stream) and its record's id.
  struct Metadata {
    const ClassLayout* layout;
    std::int32_t id;
  };
  std::vector<Metadata> metadata_;
  NameIds shared_;
  // Queued writes, run in order; `next_` is the first not yet run.
  std::vector<Deferred> queue_;
  std::size_t next_ = 0;
};

}  // namespace engine::nrbf
