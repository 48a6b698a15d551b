/*
 * Builds one stream by appending records to a single byte buffer, front to back; bytes already
 * appended are not revisited. Objects and libraries draw their ids from one counter, and library
 * names, shared keys and class layouts already met are remembered so that a later use costs only
 * an id. Objects written apart from the one that refers to them wait in a queue, which Finish
 * drains before it closes the stream. The constructor writes the header, so a writer is ready at
 * once, but after Finish a Reset must come before the next stream.
 */
#include "engine/nrbf/writer.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine::nrbf {

// Scans only the first size_ entries, as those past it are leftovers from before a Clear. The
// pointer holds until the next Add, which may move the entries.
const std::int32_t* NameIds::Find(std::string_view name) const {
  for (std::size_t i = 0; i < size_; ++i)
    if (entries_[i].first == name) return &entries_[i].second;
  return nullptr;
}

void NameIds::Add(std::string_view name, std::int32_t id) {
  // Grows only when no cleared slot is left; otherwise the old string is overwritten in place.
  // Duplicates are not checked, so callers call Find first.
  if (size_ == entries_.size()) entries_.emplace_back();
  entries_[size_].first.assign(name);
  entries_[size_].second = id;
  ++size_;
}

Writer::Writer() {
  out_.reserve(4096);
  WriteHeader();
}

void Writer::Reset() {
  out_.clear();
  lastId_ = 0;
  libraries_.Clear();
  metadata_.clear();
  shared_.Clear();
  queue_.clear();
  next_ = 0;
  WriteHeader();
}

void Writer::WriteHeader() {
  Byte(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
  Int32(1);   // root id: the first object written
  Int32(-1);  // header id
  Int32(1);   // major version
  Int32(0);   // minor version
}

void Writer::Int32(std::int32_t v) {
  // Shifting the unsigned form gives the two's complement bytes of a negative value: -2 becomes FE
  // FF FF FF.
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void Writer::Int64(std::int64_t v) {
  auto u = static_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) out_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void Writer::Single(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  Int32(static_cast<std::int32_t>(bits));
}

void Writer::Double(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  Int64(static_cast<std::int64_t>(bits));
}

void Writer::String(std::string_view v) {
  if (v.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw FormatError("nrbf: string too long");
  auto length = static_cast<std::uint32_t>(v.size());
  // Seven bits go out per byte, lowest first, with the high bit meaning that more follow. A length
  // of 300 gives AC (44 with the high bit set), then 02.
  while (length >= 0x80) {
    Byte(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  Byte(static_cast<std::uint8_t>(length));
  out_.insert(out_.end(), v.begin(), v.end());
}

std::int32_t Writer::Library(std::string_view name) {
  if (const std::int32_t* known = libraries_.Find(name)) return *known;
  std::int32_t id = NewId();
  libraries_.Add(name, id);
  Byte(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
  Int32(id);
  String(name);
  return id;
}

void Writer::WriteTypeInfo(const TypeRef& t) {
  switch (t.type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: Byte(static_cast<std::uint8_t>(t.primitive)); break;
    case BinaryType::SystemClass: String(t.name); break;
    case BinaryType::Class:
      String(t.name);
      Int32(LibraryId(t.library));
      break;
    default: break;
  }
}

// Looks up without writing, because it runs in the middle of a record, where a BinaryLibrary
// record would break the layout. Callers pass the name to Library beforehand.
std::int32_t Writer::LibraryId(std::string_view name) const {
  const std::int32_t* id = libraries_.Find(name);
  if (id == nullptr) throw FormatError("nrbf: library not written before its use");
  return *id;
}

void Writer::BeginClass(const ClassLayout& layout, std::int32_t id) {
  // Each entry holds a distinct name, so the layout's own entry is the one of its name.
  for (const Metadata& m : metadata_) {
    if (m.layout == &layout) {
      Byte(static_cast<std::uint8_t>(RecordType::ClassWithId));
      Int32(id);
      Int32(m.id);
      return;
    }
  }
  // The libraries of the class and its members must be out before the class record starts, since
  // WriteTypeInfo can then only name their ids.
  if (!layout.library.empty()) Library(layout.library);
  for (const TypeRef& t : layout.memberTypes)
    if (t.type == BinaryType::Class) Library(t.library);
  // A different layout under a known name takes over its entry. If A and B share a name, the order
  // A, B, A writes full metadata three times.
  auto same = std::find_if(metadata_.begin(), metadata_.end(),
                           [&layout](const Metadata& m) { return m.layout->name == layout.name; });
  if (same != metadata_.end()) {
    *same = Metadata{&layout, id};
  } else {
    metadata_.push_back(Metadata{&layout, id});
  }

  Byte(static_cast<std::uint8_t>(layout.library.empty() ? RecordType::SystemClassWithMembersAndTypes
                                                        : RecordType::ClassWithMembersAndTypes));
  Int32(id);
  String(layout.name);
  Int32(static_cast<std::int32_t>(layout.memberNames.size()));
  for (const std::string& name : layout.memberNames) String(name);
  for (const TypeRef& t : layout.memberTypes) Byte(static_cast<std::uint8_t>(t.type));
  for (const TypeRef& t : layout.memberTypes) WriteTypeInfo(t);
  if (!layout.library.empty()) Int32(LibraryId(layout.library));
}

void Writer::NullRun(std::int32_t count) {
  if (count <= 0) return;
  // Picks the shortest form: 1 null is a lone ObjectNull, 255 take a one-byte count, and 256 need
  // the four-byte one.
  if (count == 1) {
    Null();
  } else if (count < 256) {
    Byte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
    Byte(static_cast<std::uint8_t>(count));
  } else {
    Byte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
    Int32(count);
  }
}

void Writer::ArraySinglePrimitive(std::int32_t id, std::int32_t length, PrimitiveType element) {
  Byte(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
  Int32(id);
  Int32(length);
  Byte(static_cast<std::uint8_t>(element));
}

void Writer::ArraySingleString(std::int32_t id, std::int32_t length) {
  Byte(static_cast<std::uint8_t>(RecordType::ArraySingleString));
  Int32(id);
  Int32(length);
}

void Writer::BinaryArray(std::int32_t id, std::int32_t length, const TypeRef& element) {
  if (element.type == BinaryType::Class) Library(element.library);
  Byte(static_cast<std::uint8_t>(RecordType::BinaryArray));
  Int32(id);
  Byte(static_cast<std::uint8_t>(BinaryArrayType::Single));
  Int32(1);  // rank
  Int32(length);
  Byte(static_cast<std::uint8_t>(element.type));
  WriteTypeInfo(element);
}

std::int32_t Writer::Shared(std::string_view key, SharedWrite write) {
  if (const std::int32_t* known = shared_.Find(key)) return *known;
  std::int32_t id = NewId();
  // The key is recorded before the write is queued, so a write that asks for its own key gets this
  // id and queues nothing more.
  shared_.Add(key, id);
  Defer([write, id](Writer& w) { write(w, id); });
  return id;
}

std::vector<std::uint8_t> Writer::Finish() {
  // A queued write may queue more; each is moved out before it runs.
  while (next_ < queue_.size()) {
    // Running the function in place would be unsafe, as a Defer inside it can reallocate queue_
    // under it.
    Deferred write = std::move(queue_[next_++]);
    write(*this);
  }
  queue_.clear();
  next_ = 0;
  Byte(static_cast<std::uint8_t>(RecordType::MessageEnd));
  return std::vector<std::uint8_t>(out_.begin(), out_.end());
}

}  // namespace engine::nrbf
