/*
 * Walks a parsed document while the codecs bind it to C++ fields, and reports where a mismatch
 * occurred. Enter pushes each object on a path and Leave pops it, so the two must pair up, which
 * the Entered guard does for the codecs. The helpers below check record names, look up members and
 * compute the hash size written for a dictionary.
 */
#include "engine/nrbf/codec.h"

#include <algorithm>

namespace engine::nrbf {

// A null value pushes nothing, so the caller must not call Leave for it; Entered tests for this.
const Node* BindContext::Enter(const Value& value) {
  if (value.kind == Value::Kind::Primitive) Fail("expected an object, found a primitive value");
  if (value.kind == Value::Kind::Null) return nullptr;
  return Enter(doc_.Resolve(value));
}

const Node* BindContext::Enter(const Node* node) {
  if (node == nullptr) Fail("reference to a missing object");
  // Only objects still open are on the path, so two fields may share one object, while an object
  // inside itself fails.
  if (std::find(path_.begin(), path_.end(), node) != path_.end())
    Fail("reference cycle through object " + std::to_string(node->id));
  if (static_cast<int>(path_.size()) >= limits_.maxDepth) Fail("objects nested too deeply");
  // Leave never gives this back: an object reached twice is charged twice, which bounds shared
  // objects that expand many times. Ten values without text or raw bytes cost 32 + 160 = 192.
  materialized_ += 32 + node->values.size() * 16 + node->text.size() + node->raw.size();
  if (materialized_ > limits_.maxMaterializedBytes) Fail("object graph too large");
  path_.push_back(node);
  return node;
}

void BindContext::Fail(const std::string& message) const {
  std::string where;
  // The outermost class starts the location, giving for example "nrbf: Sample.kills.key: " before
  // the message.
  if (!path_.empty() && path_.front()->kind == Node::Kind::Class) where = path_.front()->classInfo->name;
  for (std::string_view m : members_) {
    if (!where.empty()) where += '.';
    where += m;
  }
  throw FormatError("nrbf: " + (where.empty() ? std::string() : where + ": ") + message);
}

void Codec<std::string>::ReadValue(BindContext& ctx, const Value& v, std::string& out) {
  Entered node(ctx, ctx.Enter(v));
  if (node.get() == nullptr) {
    out.clear();
    return;
  }
  if (node.get()->kind != Node::Kind::String) ctx.Fail("expected a string");
  out = node.get()->text;
}

namespace detail {

const Node* EnterClass(BindContext& ctx, const Value& value, std::string_view prefix, bool exact) {
  const Node* node = ctx.Enter(value);
  if (node == nullptr) return nullptr;
  bool match = node->kind == Node::Kind::Class &&
               (exact ? node->classInfo->name == prefix : node->classInfo->name.starts_with(prefix));
  if (!match) {
    std::string found = node->kind == Node::Kind::Class ? node->classInfo->name : std::string("a non-class record");
    // No Entered guard holds the node yet, so it is popped by hand before Fail throws.
    ctx.Leave();
    ctx.Fail("expected " + std::string(prefix) + (exact ? "" : "...") + ", found " + found);
  }
  return node;
}

const Value* FindMember(const Node& node, std::string_view name, std::size_t hint) {
  auto index = node.classInfo->FindMember(name, hint);
  return index ? &node.values[*index] : nullptr;
}

std::int32_t DictionaryHashSize(std::size_t count) {
  // The primes of .NET's HashHelpers that a dictionary grown one entry at a time passes through:
  // 3 first, then the smallest listed prime at least twice the size each time it fills up.
  static constexpr std::int32_t kPrimes[] = {
      3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,
      107,     131,     163,     197,     239,     293,     353,     431,     521,     631,     761,
      919,     1103,    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,
      7013,    8419,    10103,   12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,
      52361,   62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,  324449,
      389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263, 1674319, 2009191, 2411033,
      2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
  if (count == 0) return 0;
  std::int64_t size = 3;
  // For 8 entries the size goes 3, 7, 17, since 14 rounds up to 17; 7 entries still fit in 7.
  while (size < static_cast<std::int64_t>(count)) {
    std::int64_t want = size * 2;
    const std::int32_t* p = std::lower_bound(std::begin(kPrimes), std::end(kPrimes), want);
    if (p == std::end(kPrimes)) return static_cast<std::int32_t>(std::min<std::int64_t>(count, 0x7FFFFFC3));
    size = *p;
  }
  return static_cast<std::int32_t>(size);
}

}  // namespace detail
}  // namespace engine::nrbf
