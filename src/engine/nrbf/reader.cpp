/*
 * Turns the bytes of a serialized object graph into a Document in one forward pass, and answers
 * lookups on the result. Parse hands an empty Document to a Parser, whose Run checks the header
 * and then reads records until the message end. ReadObject creates a node for each object record
 * and calls back into itself, through the value readers, for records written inline. References
 * are only noted as ids on the way, because their target may come later, and are checked once all
 * records are in. The first fault throws, so a caller receives a complete graph or none.
 */
#include <algorithm>
#include <cstring>

#include "engine/nrbf/document.h"

namespace engine::nrbf {
namespace {

// Assembles the value byte by byte, so the result is little-endian whatever the host order and `p`
// needs no alignment: 2C 01 00 00 gives 0x12C, which is 300. The casts come before the shifts
// because a byte would otherwise promote to a signed int, which a shift by 24 can overflow. The
// caller must have checked that four bytes are there.
std::uint32_t LoadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t LoadU64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(LoadU32(p)) | (static_cast<std::uint64_t>(LoadU32(p + 4)) << 32);
}

// Reads PrimitiveSize(type) bytes at `p` without a bounds check; ReadPrimitive and
// ReadPrimitiveElements test the length beforehand. An unsupported type reads nothing and leaves
// the zero that the constructor set.
Primitive DecodePrimitive(PrimitiveType type, const std::uint8_t* p) {
  Primitive out;
  out.type = type;
  switch (type) {
    // Any nonzero byte counts as true, so the exact stored byte is not kept.
    case PrimitiveType::Boolean: out.b = p[0] != 0; break;
    case PrimitiveType::Int32: out.i32 = static_cast<std::int32_t>(LoadU32(p)); break;
    case PrimitiveType::Int64:
    case PrimitiveType::DateTime: out.i64 = static_cast<std::int64_t>(LoadU64(p)); break;
    case PrimitiveType::Single: {
      std::uint32_t bits = LoadU32(p);
      // Copying the bits gives the float with exactly the stored pattern, NaN payloads included,
      // without reading an integer through a float pointer.
      std::memcpy(&out.f32, &bits, sizeof bits);
      break;
    }
    case PrimitiveType::Double: {
      std::uint64_t bits = LoadU64(p);
      std::memcpy(&out.f64, &bits, sizeof bits);
      break;
    }
    default: break;
  }
  return out;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::span<const std::uint8_t> s) {
  // `i` stands at the start of a sequence on each turn. For E2 82 AC the lead byte gives extra = 2
  // and cp = 0x02, and the two following bytes bring cp to 0x82 and then 0x20AC.
  std::size_t i = 0;
  while (i < s.size()) {
    std::uint8_t c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra;
    std::uint32_t cp;
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      // Reached by a continuation byte with no lead (0x80 to 0xBF) and by 0xF8 and above, which
      // start no sequence.
      return false;
    }
    // The lead byte and `extra` more must fit: with 2 bytes left and extra = 2 the sequence is cut
    // off. This test must precede the loop, which indexes without checking.
    if (s.size() - i <= static_cast<std::size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      std::uint8_t cc = s[i + static_cast<std::size_t>(k)];
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Smallest code point that needs 1, 2 or 3 extra bytes. C0 80 decodes to 0, below 0x80, and is
    // refused as overlong. Index 0 is unused, as ASCII has been handled above.
    static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

// Used for error texts. A new RecordType needs a case here, or its messages show "?".
const char* RecordName(RecordType t) {
  switch (t) {
    case RecordType::SerializedStreamHeader: return "SerializedStreamHeader";
    case RecordType::ClassWithId: return "ClassWithId";
    case RecordType::SystemClassWithMembers: return "SystemClassWithMembers";
    case RecordType::ClassWithMembers: return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString: return "BinaryObjectString";
    case RecordType::BinaryArray: return "BinaryArray";
    case RecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
    case RecordType::MemberReference: return "MemberReference";
    case RecordType::ObjectNull: return "ObjectNull";
    case RecordType::MessageEnd: return "MessageEnd";
    case RecordType::BinaryLibrary: return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple: return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject: return "ArraySingleObject";
    case RecordType::ArraySingleString: return "ArraySingleString";
  }
  return "?";
}

}  // namespace

// A wrong or out-of-range hint costs only the scan that follows. If a name occurs twice, the scan
// answers the first, while a hint that points at the second answers that one.
std::optional<std::size_t> ClassInfo::FindMember(std::string_view name, std::size_t hint) const {
  if (hint < members.size() && members[hint].name == name) return hint;
  for (std::size_t i = 0; i < members.size(); ++i)
    if (members[i].name == name) return i;
  return std::nullopt;
}

// `index` must be below `length`; nothing here checks it. Element 3 of an Int32 array starts at
// byte 12 of `raw`.
Primitive Node::PrimitiveAt(std::size_t index) const {
  auto size = static_cast<std::size_t>(PrimitiveSize(elementPrimitive));
  return DecodePrimitive(elementPrimitive, raw.data() + index * size);
}

// An inline record is reached through its pointer and a reference through its id, so callers need
// not care which form the stream used. Following references can lead back to a node already
// visited, since an object may refer to itself or to one that contains it.
const Node* Document::Resolve(const Value& value) const {
  switch (value.kind) {
    case Value::Kind::Object: return value.node;
    case Value::Kind::Reference: return Find(value.refId);
    default: return nullptr;
  }
}

const Node* Document::Find(std::int32_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

const std::string* Document::Library(std::int32_t id) const {
  auto it = libraries_.find(id);
  return it == libraries_.end() ? nullptr : &it->second;
}

// Reads one stream into one Document. The Read methods take their bytes at `pos_` and leave it
// just past what they consumed, so the order of the calls is the layout of the format; moving one
// shifts everything read after it.
class Parser {
 public:
  Parser(std::span<const std::uint8_t> bytes, const ReadLimits& limits, Document& doc)
      : bytes_(bytes), limits_(limits), doc_(doc), nullSlotsLeft_(limits.maxNullSlots) {}

  void Run() {
    if (ReadRecordType() != RecordType::SerializedStreamHeader)
      throw FormatError("nrbf: stream does not begin with a serialization header");
    // The root is named before any object exists, so the id is kept and looked up after the last
    // record.
    std::int32_t rootId = ReadInt32();
    ReadInt32();  // header id
    std::int32_t major = ReadInt32();
    std::int32_t minor = ReadInt32();
    if (major != 1 || minor != 0)
      throw FormatError("nrbf: unsupported format version " + std::to_string(major) + "." +
                        std::to_string(minor));
    for (;;) {
      RecordType type = ReadRecordType();
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        ReadLibrary();
        continue;
      }
      // Nulls, references and typed primitives are values of a member or element and have no place
      // here. ClassWithMembers and SystemClassWithMembers are refused too, as IsObjectRecord does
      // not list them.
      if (!IsObjectRecord(type))
        throw FormatError(std::string("nrbf: unexpected ") + RecordName(type) + " record at top level" + At());
      ReadObject(type, 1);
    }
    // Checked only now because a reference may point forward to a record not yet read. Id 0 fails
    // here as well, since NewNode refuses to register it.
    for (std::int32_t id : references_)
      if (doc_.byId_.find(id) == doc_.byId_.end())
        throw FormatError("nrbf: reference to missing object " + std::to_string(id));
    doc_.root_ = doc_.Find(rootId);
    if (doc_.root_ == nullptr) throw FormatError("nrbf: root object " + std::to_string(rootId) + " is missing");
  }

 private:
  // Cannot wrap, because `pos_` does not pass the end: each advance follows a test against this
  // value.
  std::size_t Left() const { return bytes_.size() - pos_; }
  std::string At() const { return " at offset " + std::to_string(pos_); }

  void Need(std::size_t n) {
    if (Left() < n) throw FormatError("nrbf: truncated stream" + At());
  }
  std::uint8_t ReadByte() {
    Need(1);
    return bytes_[pos_++];
  }
  std::int32_t ReadInt32() {
    Need(4);
    auto v = static_cast<std::int32_t>(LoadU32(bytes_.data() + pos_));
    pos_ += 4;
    return v;
  }
  // A count or length: not negative, and at most `perItem` bytes each within the bytes left.
  std::int32_t ReadCount(const char* what, std::size_t perItem) {
    std::size_t at = pos_;
    std::int32_t n = ReadInt32();
    if (n < 0) throw FormatError(std::string("nrbf: negative ") + what + " at offset " + std::to_string(at));
    // Divides instead of multiplying, so a huge count cannot overflow the test. A `perItem` of 0
    // skips it, for array lengths: null runs can fill slots without bytes of their own, and the
    // size of a primitive element is not known until its type is read.
    if (perItem > 0 && static_cast<std::size_t>(n) > Left() / perItem)
      throw FormatError(std::string("nrbf: ") + what + " " + std::to_string(n) +
                        " exceeds the bytes left at offset " + std::to_string(at));
    return n;
  }
  std::string ReadString() {
    std::size_t at = pos_;
    std::uint32_t length = 0;
    // The length comes in groups of 7 bits, lowest first, with the top bit of a byte saying that
    // another follows. AC 02 gives 0x2C + (2 << 7) = 300.
    for (int shift = 0;; shift += 7) {
      std::uint8_t b = ReadByte();
      // The fifth byte may add only bits 28 to 30. This keeps the length at or below 2^31 - 1 and
      // also refuses a further continuation bit, so the loop ends after five bytes at most.
      if (shift == 28 && (b & 0xF8) != 0)
        throw FormatError("nrbf: bad string length at offset " + std::to_string(at));
      length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    if (length > Left()) throw FormatError("nrbf: string length " + std::to_string(length) +
                                           " exceeds the bytes left at offset " + std::to_string(at));
    auto text = bytes_.subspan(pos_, length);
    if (!IsValidUtf8(text)) throw FormatError("nrbf: string is not valid UTF-8 at offset " + std::to_string(at));
    pos_ += length;
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
  }
  RecordType ReadRecordType() {
    std::size_t at = pos_;
    std::uint8_t b = ReadByte();
    if (b > static_cast<std::uint8_t>(RecordType::ArraySingleString))
      throw FormatError("nrbf: unknown record type " + std::to_string(b) + " at offset " + std::to_string(at));
    return static_cast<RecordType>(b);
  }
  // Everything past this point can rely on a supported type, and so on a nonzero PrimitiveSize,
  // which ReadPrimitiveElements divides by.
  PrimitiveType ReadPrimitiveType() {
    std::size_t at = pos_;
    auto t = static_cast<PrimitiveType>(ReadByte());
    if (!IsSupportedPrimitive(t))
      throw FormatError("nrbf: unsupported primitive type " + std::to_string(static_cast<int>(t)) +
                        " at offset " + std::to_string(at));
    return t;
  }
  Primitive ReadPrimitive(PrimitiveType type) {
    auto size = static_cast<std::size_t>(PrimitiveSize(type));
    Need(size);
    Primitive p = DecodePrimitive(type, bytes_.data() + pos_);
    // The decoded date is only tested; the value keeps its raw form, kind bits included. `pos_`
    // moves afterwards so that the error gives the offset of the date itself.
    if (type == PrimitiveType::DateTime) {
      DateTime dt;
      if (!DateTime::FromRaw(p.i64, dt)) throw FormatError("nrbf: date out of range" + At());
    }
    pos_ += size;
    return p;
  }

  // Record types that create a node with an id. Keep this list in step with the cases of
  // ReadObject, which is called only for types that pass here.
  static bool IsObjectRecord(RecordType t) {
    switch (t) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: return true;
      default: return false;
    }
  }

  void ReadLibrary() {
    // Library ids have a map of their own, so a library and an object may share a number.
    std::int32_t id = ReadInt32();
    std::string name = ReadString();
    if (!doc_.libraries_.emplace(id, std::move(name)).second)
      throw FormatError("nrbf: duplicate library id " + std::to_string(id));
  }

  // Registers the node before its contents are read, so an id repeated inside the object's own
  // members is already caught as a duplicate. The reference stays valid while nested records add
  // more nodes, because appending to a deque does not move its elements; a vector would break the
  // pointers in `byId_` and in the values.
  Node& NewNode(Node::Kind kind, std::int32_t id) {
    if (id == 0) throw FormatError("nrbf: object id 0" + At());
    Node& node = doc_.nodes_.emplace_back();
    node.kind = kind;
    node.id = id;
    if (!doc_.byId_.emplace(id, &node).second)
      throw FormatError("nrbf: duplicate object id " + std::to_string(id));
    return node;
  }

  void ReadMemberTypes(ClassInfo& info) {
    // All the type bytes come first and the extra details follow in a second run over the members,
    // so the two loops cannot be merged. An Int32 member followed by a string member is stored as
    // 00 01 08: two type bytes, then the primitive type of the first.
    for (MemberInfo& m : info.members) {
      std::uint8_t b = ReadByte();
      if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
        throw FormatError("nrbf: unknown member type " + std::to_string(b) + At());
      m.type = static_cast<BinaryType>(b);
    }
    for (MemberInfo& m : info.members) {
      switch (m.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: m.primitive = ReadPrimitiveType(); break;
        case BinaryType::SystemClass: m.typeName = ReadString(); break;
        case BinaryType::Class:
          m.typeName = ReadString();
          m.libraryId = ReadInt32();
          if (doc_.Library(m.libraryId) == nullptr)
            throw FormatError("nrbf: member " + m.name + " names undeclared library " + std::to_string(m.libraryId));
          break;
        default: break;
      }
    }
  }

  const Node* ReadObject(RecordType type, int depth) {
    // A top-level record has depth 1 and each inline one adds 1, so with a limit of 64 the 65th
    // level throws. This bounds the recursion, and with it the stack that a stream can use.
    if (depth > limits_.maxDepth) throw FormatError("nrbf: records nested too deeply" + At());
    switch (type) {
      case RecordType::ClassWithId: {
        std::int32_t id = ReadInt32();
        std::int32_t metadataId = ReadInt32();
        // Finds only classes whose full record began earlier in the stream; unlike an object
        // reference, this id cannot point forward, because the member types are needed at once to
        // read the values.
        auto it = doc_.metadataById_.find(metadataId);
        if (it == doc_.metadataById_.end())
          throw FormatError("nrbf: class record " + std::to_string(id) + " refers to unknown metadata " +
                            std::to_string(metadataId));
        return ReadClassValues(NewNode(Node::Kind::Class, id), it->second, depth);
      }
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: {
        std::int32_t id = ReadInt32();
        ClassInfo& info = doc_.classes_.emplace_back();
        info.name = ReadString();
        // Each name takes at least its length byte, so a count above the bytes left cannot be true
        // and is refused before the resize.
        std::int32_t count = ReadCount("member count", 1);
        info.members.resize(static_cast<std::size_t>(count));
        for (MemberInfo& m : info.members) m.name = ReadString();
        ReadMemberTypes(info);
        info.system = type == RecordType::SystemClassWithMembersAndTypes;
        // The library id follows the member types in the stream. A system class has none, and its
        // `libraryId` stays 0.
        if (!info.system) {
          info.libraryId = ReadInt32();
          if (doc_.Library(info.libraryId) == nullptr)
            throw FormatError("nrbf: class " + info.name + " names undeclared library " +
                              std::to_string(info.libraryId));
        }
        Node& node = NewNode(Node::Kind::Class, id);
        // Must follow NewNode, which rejects a repeated id, and precede the values, since a member
        // may hold another object of the same class that refers to this metadata.
        doc_.metadataById_[id] = &info;
        return ReadClassValues(node, &info, depth);
      }
      case RecordType::BinaryObjectString: {
        std::int32_t id = ReadInt32();
        Node& node = NewNode(Node::Kind::String, id);
        node.text = ReadString();
        return &node;
      }
      case RecordType::ArraySinglePrimitive: {
        std::int32_t id = ReadInt32();
        std::size_t at = pos_;
        std::int32_t length = ReadCount("array length", 0);
        PrimitiveType element = ReadPrimitiveType();
        // The length is checked against the bytes left only in ReadPrimitiveElements, once the
        // element size is known; `at` lets its error point back to the length.
        return ReadPrimitiveElements(NewNode(Node::Kind::PrimitiveArray, id), element, length, at);
      }
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        std::int32_t id = ReadInt32();
        std::int32_t length = ReadCount("array length", 0);
        return ReadElements(NewNode(Node::Kind::ObjectArray, id), length, depth);
      }
      case RecordType::BinaryArray: {
        std::int32_t id = ReadInt32();
        std::uint8_t arrayType = ReadByte();
        if (arrayType != static_cast<std::uint8_t>(BinaryArrayType::Single))
          throw FormatError("nrbf: unsupported array shape " + std::to_string(arrayType) + At());
        std::int32_t rank = ReadInt32();
        if (rank != 1) throw FormatError("nrbf: unsupported array rank " + std::to_string(rank) + At());
        std::size_t at = pos_;
        std::int32_t length = ReadCount("array length", 0);
        MemberInfo element;
        std::uint8_t b = ReadByte();
        if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
          throw FormatError("nrbf: unknown element type " + std::to_string(b) + At());
        element.type = static_cast<BinaryType>(b);
        switch (element.type) {
          case BinaryType::Primitive:
            // NewNode reads nothing from the stream, so the order in which these arguments are
            // evaluated does not change what is parsed.
            return ReadPrimitiveElements(NewNode(Node::Kind::PrimitiveArray, id), ReadPrimitiveType(), length, at);
          // The element type details are read to get past them and are not kept; each element's
          // own record says what it is.
          case BinaryType::PrimitiveArray: ReadPrimitiveType(); break;
          case BinaryType::SystemClass: ReadString(); break;
          case BinaryType::Class: {
            ReadString();
            std::int32_t library = ReadInt32();
            if (doc_.Library(library) == nullptr)
              throw FormatError("nrbf: array element type names undeclared library " + std::to_string(library));
            break;
          }
          default: break;
        }
        return ReadElements(NewNode(Node::Kind::ObjectArray, id), length, depth);
      }
      default:
        throw FormatError(std::string("nrbf: unexpected ") + RecordName(type) + " record" + At());
    }
  }

  const Node* ReadClassValues(Node& node, const ClassInfo* info, int depth) {
    node.classInfo = info;
    node.values.reserve(info->members.size());
    // Keeps `values[i]` matched to `members[i]`, which lets an index from FindMember be used on
    // the values. A primitive member is stored bare, without a record type byte, so only the
    // metadata tells how many bytes it takes.
    for (const MemberInfo& m : info->members) {
      Value& v = node.values.emplace_back();
      if (m.type == BinaryType::Primitive) {
        v.kind = Value::Kind::Primitive;
        v.primitive = ReadPrimitive(m.primitive);
      } else {
        ReadValueRecord(v, depth);
      }
    }
    return &node;
  }

  const Node* ReadPrimitiveElements(Node& node, PrimitiveType element, std::int32_t length, std::size_t at) {
    auto size = static_cast<std::size_t>(PrimitiveSize(element));
    // With 20 bytes left, three Int64 elements fail, as 20 / 8 is 2. Passing this test also keeps
    // the product below from overflowing and the copy within the input.
    if (static_cast<std::size_t>(length) > Left() / size)
      throw FormatError("nrbf: array length " + std::to_string(length) + " exceeds the bytes left at offset " +
                        std::to_string(at));
    node.elementPrimitive = element;
    node.length = length;
    std::size_t bytes = static_cast<std::size_t>(length) * size;
    node.raw.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                    bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + bytes));
    // Dates are checked here once, so PrimitiveAt can later decode them without failing. The loop
    // needs `elementPrimitive` and `raw` to be set already.
    if (element == PrimitiveType::DateTime)
      for (std::int32_t i = 0; i < length; ++i) {
        DateTime dt;
        if (!DateTime::FromRaw(node.PrimitiveAt(static_cast<std::size_t>(i)).i64, dt))
          throw FormatError("nrbf: date out of range" + At());
      }
    pos_ += bytes;
    return &node;
  }

  const Node* ReadElements(Node& node, std::int32_t length, int depth) {
    node.length = length;
    auto total = static_cast<std::size_t>(length);
    // Each element with a record of its own takes at least one byte, so the bytes left bound the
    // reservation and a false length in a short stream allocates little. Null runs may still grow
    // the vector past this.
    node.values.reserve(std::min(total, Left()));
    while (node.values.size() < total) {
      std::size_t at = pos_;
      RecordType type = ReadRecordTypePastLibraries(at);
      // One run record fills several slots. The short form holds its count in a byte, the other in
      // an Int32, where a negative count becomes 0 and is refused below.
      if (type == RecordType::ObjectNullMultiple256 || type == RecordType::ObjectNullMultiple) {
        std::size_t count = type == RecordType::ObjectNullMultiple256
                                ? ReadByte()
                                : static_cast<std::size_t>(std::max<std::int32_t>(ReadInt32(), 0));
        // A run must fill at least one slot and end inside this array: with 7 of 10 slots filled,
        // a run of 4 throws.
        if (count == 0 || count > total - node.values.size())
          throw FormatError("nrbf: null run of " + std::to_string(count) + " does not fit its array at offset " +
                            std::to_string(at));
        // Five bytes can claim over two billion slots, so the stream's length does not limit runs.
        // The budget is shared by all arrays of the stream and is not refilled.
        if (count > nullSlotsLeft_) throw FormatError("nrbf: too many null array slots at offset " + std::to_string(at));
        nullSlotsLeft_ -= count;
        // The added values are default-made, and a default Value is null.
        node.values.resize(node.values.size() + count);
        continue;
      }
      ReadValueRecordOfType(node.values.emplace_back(), type, depth, at);
    }
    return &node;
  }

  // Reads the value of one class member. A null run is refused here, because a member is a single
  // slot.
  void ReadValueRecord(Value& v, int depth) {
    std::size_t at = pos_;
    RecordType type = ReadRecordTypePastLibraries(at);
    ReadValueRecordOfType(v, type, depth, at);
  }

  // The type of the next record that is no library record, reading the libraries before it;
  // `at` becomes that record's offset.
  RecordType ReadRecordTypePastLibraries(std::size_t& at) {
    at = pos_;
    RecordType type = ReadRecordType();
    while (type == RecordType::BinaryLibrary) {
      ReadLibrary();
      at = pos_;
      type = ReadRecordType();
    }
    return type;
  }

  void ReadValueRecordOfType(Value& v, RecordType type, int depth, std::size_t at) {
    if (type == RecordType::ObjectNull) {
      v.kind = Value::Kind::Null;
    } else if (type == RecordType::MemberReference) {
      v.kind = Value::Kind::Reference;
      v.refId = ReadInt32();
      // Noted for the check at the end of Run; the value itself keeps the bare id, which
      // Document::Resolve looks up.
      references_.push_back(v.refId);
    } else if (IsObjectRecord(type)) {
      v.kind = Value::Kind::Object;
      v.node = ReadObject(type, depth + 1);
    } else {
      throw FormatError(std::string("nrbf: unexpected ") + RecordName(type) + " record at offset " +
                        std::to_string(at));
    }
  }

  // A view of the caller's buffer. Texts and primitive arrays are copied out of it, so the
  // finished Document does not depend on it.
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  const ReadLimits& limits_;
  Document& doc_;
  std::size_t nullSlotsLeft_;
  std::vector<std::int32_t> references_;
};

// Returning the Document keeps its internal pointers valid even if it is moved, since a moved
// deque hands over its elements in place; copying is deleted because a copy would point into the
// original.
Document Parse(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
  Document doc;
  Parser(bytes, limits, doc).Run();
  return doc;
}

}  // namespace engine::nrbf
