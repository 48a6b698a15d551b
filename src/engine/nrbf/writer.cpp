#include "engine/nrbf/writer.h"

#include <cstring>
#include <limits>

namespace engine::nrbf {

Writer::Writer() {
  out_.reserve(4096);
  Byte(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
  Int32(1);   // root id: the first object written
  Int32(-1);  // header id
  Int32(1);   // major version
  Int32(0);   // minor version
}

void Writer::Int32(std::int32_t v) {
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
  while (length >= 0x80) {
    Byte(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  Byte(static_cast<std::uint8_t>(length));
  out_.insert(out_.end(), v.begin(), v.end());
}

std::int32_t Writer::Library(std::string_view name) {
  auto it = libraries_.find(std::string(name));
  if (it != libraries_.end()) return it->second;
  std::int32_t id = NewId();
  libraries_.emplace(std::string(name), id);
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
      Int32(libraries_.at(t.library));
      break;
    default: break;
  }
}

void Writer::BeginClass(const ClassLayout& layout, std::int32_t id) {
  auto it = metadata_.find(layout.name);
  if (it != metadata_.end() && it->second.layout == &layout) {
    Byte(static_cast<std::uint8_t>(RecordType::ClassWithId));
    Int32(id);
    Int32(it->second.id);
    return;
  }
  if (!layout.library.empty()) Library(layout.library);
  for (const TypeRef& t : layout.memberTypes)
    if (t.type == BinaryType::Class) Library(t.library);
  metadata_[layout.name] = Metadata{&layout, id};

  Byte(static_cast<std::uint8_t>(layout.library.empty() ? RecordType::SystemClassWithMembersAndTypes
                                                        : RecordType::ClassWithMembersAndTypes));
  Int32(id);
  String(layout.name);
  Int32(static_cast<std::int32_t>(layout.memberNames.size()));
  for (const std::string& name : layout.memberNames) String(name);
  for (const TypeRef& t : layout.memberTypes) Byte(static_cast<std::uint8_t>(t.type));
  for (const TypeRef& t : layout.memberTypes) WriteTypeInfo(t);
  if (!layout.library.empty()) Int32(libraries_.at(layout.library));
}

void Writer::NullRun(std::int32_t count) {
  if (count <= 0) return;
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

std::int32_t Writer::Shared(const std::string& key, std::function<void(std::int32_t)> write) {
  auto it = shared_.find(key);
  if (it != shared_.end()) return it->second;
  std::int32_t id = NewId();
  shared_.emplace(key, id);
  Defer([write = std::move(write), id](Writer&) { write(id); });
  return id;
}

std::vector<std::uint8_t> Writer::Finish() {
  while (!queue_.empty()) {
    auto write = std::move(queue_.front());
    queue_.pop_front();
    write(*this);
  }
  Byte(static_cast<std::uint8_t>(RecordType::MessageEnd));
  return std::move(out_);
}

}  // namespace engine::nrbf
