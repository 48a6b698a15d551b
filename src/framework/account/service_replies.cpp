/*
 * Turns reply bodies into typed structs, accepting a reply whole or not at all. Each parser first
 * gets a JSON object from ParseObject, then reads its fields through an ObjectReader that
 * remembers the first problem, and lets Finish return either the struct or that problem. Rankings
 * take two passes: ParseRank extracts a text that itself holds JSON, and ParseRankDatas parses
 * that text row by row. No exception is used for malformed input.
 */
#include "framework/account/service_replies.h"

#include <climits>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Reads the fields of one reply object; the first problem is kept and fails the reply.
class ObjectReader {
 public:
  // Only a reference to the object is kept, so the parsed document must outlive the reader. The
  // prefix starts the error text and names the reply.
  ObjectReader(const json& obj, std::string prefix) : obj_(obj), prefix_(std::move(prefix)) {}

  // A missing or null key leaves `out` at its default and is no error. The bounds must lie within
  // the range of int, since the final cast relies on them.
  void Int(const char* key, int& out, long long lo = INT_MIN, long long hi = INT_MAX) {
    auto it = obj_.find(key);
    if (it == obj_.end() || it->is_null()) return;
    // Numbers written with a fraction or exponent, such as 3.0, are stored as floating point by
    // the JSON library and fail here.
    if (!it->is_number_integer()) return Fail(std::string(key) + " is not an integer");
    long long v = 0;
    if (it->is_number_unsigned()) {
      const auto u = it->get<std::uint64_t>();
      // An unsigned value above LLONG_MAX must be refused before the cast, which could otherwise
      // turn it negative and get it past the upper bound.
      if (u > static_cast<std::uint64_t>(LLONG_MAX)) return Fail(std::string(key) + " is out of range");
      v = static_cast<long long>(u);
    } else {
      v = it->get<long long>();
    }
    if (v < lo || v > hi) return Fail(std::string(key) + " is out of range");
    out = static_cast<int>(v);
  }

  // The limit counts bytes, not characters, so a three-byte Chinese character uses three of them.
  // `out` is written only after all the checks have passed.
  void Text(const char* key, std::string& out, size_t maxBytes) {
    auto it = obj_.find(key);
    if (it == obj_.end() || it->is_null()) return;
    if (!it->is_string()) return Fail(std::string(key) + " is not a text");
    const auto& s = it->get_ref<const std::string&>();
    if (s.size() > maxBytes) return Fail(std::string(key) + " is too long");
    if (!ValidUtf8(s)) return Fail(std::string(key) + " is not valid UTF-8");
    if (HasControl(s)) return Fail(std::string(key) + " holds control characters");
    out = s;
  }

  void Fail(std::string why) {
    // Later failures are ignored, so the message names the first bad field in reading order.
    if (error_.empty()) error_ = prefix_ + why;
  }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Decodes each sequence to its code point: the lead byte gives the count of following bytes,
  // each of which adds six bits. E4 BD A0 starts with 4, becomes 0x13D, then 0x4F60, and passes.
  static bool ValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
      const auto c = static_cast<unsigned char>(s[i]);
      size_t n = 0;
      std::uint32_t cp = 0;
      if (c < 0x80) {
        ++i;
        continue;
      } else if ((c & 0xE0) == 0xC0) {
        n = 1;
        cp = c & 0x1F;
      } else if ((c & 0xF0) == 0xE0) {
        n = 2;
        cp = c & 0x0F;
      } else if ((c & 0xF8) == 0xF0) {
        n = 3;
        cp = c & 0x07;
      } else {
        return false;
      }
      for (size_t k = 1; k <= n; ++k) {
        // A sequence cut off by the end of the text fails here, before the missing byte is read.
        if (i + k >= s.size()) return false;
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (cc & 0x3F);
      }
      // Rejects code points written with more bytes than needed (C0 80 decodes to 0), those beyond
      // the Unicode limit, and surrogates, which UTF-8 does not allow.
      if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
          (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
      i += n + 1;
    }
    return true;
  }
  static bool HasControl(std::string_view s) {
    // Unsigned bytes keep the parts of multi-byte characters, 0x80 and up, from comparing as
    // negative and counting as controls. Tabs and line breaks do count.
    for (unsigned char c : s)
      if (c < 0x20 || c == 0x7F) return true;
    return false;
  }

 private:
  const json& obj_;
  std::string prefix_;
  std::string error_;
};

// The body as a JSON object, or null with the reason.
std::optional<json> ParseObject(std::string_view body, std::string* error) {
  // The last argument turns exceptions off, so bad input comes back as a discarded value.
  json doc = json::parse(body, nullptr, false);
  if (doc.is_discarded()) {
    if (error) *error = body.empty() ? "empty reply" : "reply is not JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    if (error) *error = "reply is not a JSON object";
    return std::nullopt;
  }
  return doc;
}

template <typename T>
std::optional<T> Finish(ObjectReader& r, T value, std::string* error) {
  if (!r.ok()) {
    if (error) *error = r.error();
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<LoginResponse> ServiceReplies::ParseLogin(std::string_view body, std::string* error) {
  auto doc = ParseObject(body, error);
  if (!doc) return std::nullopt;
  LoginResponse v;
  ObjectReader r(*doc, "login reply: ");
  r.Int("errorCode", v.errorCode);
  // The lower bound of 0 makes a negative id fail the whole reply.
  r.Int("userId", v.userId, 0);
  r.Int("userAge", v.userAge, INT_MIN, kMaxAge);
  r.Text("loginTime", v.loginTime, kMaxTextBytes);
  return Finish(r, v, error);
}

std::optional<SmsCodeResponse> ServiceReplies::ParseSmsCode(std::string_view body, std::string* error) {
  auto doc = ParseObject(body, error);
  if (!doc) return std::nullopt;
  SmsCodeResponse v;
  ObjectReader r(*doc, "SMS code reply: ");
  r.Int("errorCode", v.errorCode);
  return Finish(r, v, error);
}

std::optional<AuthenticationResponse> ServiceReplies::ParseAuthentication(std::string_view body, std::string* error) {
  auto doc = ParseObject(body, error);
  if (!doc) return std::nullopt;
  AuthenticationResponse v;
  ObjectReader r(*doc, "real-name reply: ");
  r.Int("errorCode", v.errorCode);
  r.Int("userAge", v.userAge, INT_MIN, kMaxAge);
  return Finish(r, v, error);
}

std::optional<RankResponse> ServiceReplies::ParseRank(std::string_view body, std::string* error) {
  auto doc = ParseObject(body, error);
  if (!doc) return std::nullopt;
  RankResponse v;
  ObjectReader r(*doc, "rank reply: ");
  r.Int("errorCode", v.errorCode);
  auto it = doc->find("rankData");
  if (it != doc->end() && !it->is_null()) {
    // The text is passed on unexamined; its contents are validated by ParseRankDatas.
    if (!it->is_string()) r.Fail("rankData is not a text");
    else v.rankData = it->get<std::string>();
  }
  return Finish(r, v, error);
}

std::optional<RankDatas> ServiceReplies::ParseRankDatas(std::string_view text, std::string* error) {
  auto doc = ParseObject(text, error);
  if (!doc) {
    if (error) *error = "rankData: " + *error;
    return std::nullopt;
  }
  RankDatas v;
  ObjectReader top(*doc, "rankData: ");
  auto it = doc->find("datas");
  // A missing or null array gives a valid, empty list, not an error.
  if (it != doc->end() && !it->is_null()) {
    if (!it->is_array()) {
      // The row count is checked before memory is reserved for the rows.
      top.Fail("datas is not an array");
    } else if (it->size() > kMaxRankRows) {
      top.Fail("datas has more than " + std::to_string(kMaxRankRows) + " rows");
    } else {
      v.datas.reserve(it->size());
      for (size_t i = 0; i < it->size() && top.ok(); ++i) {
        const json& row = (*it)[i];
        if (!row.is_object()) {
          top.Fail("row " + std::to_string(i) + " is not an object");
          break;
        }
        RankData d;
        ObjectReader r(row, "rankData: row " + std::to_string(i) + ": ");
        r.Int("rowNo", d.rowNo, 0);
        r.Text("gameName", d.gameName, kMaxNameBytes);
        r.Int("score", d.score);
        r.Int("score_", d.score_);
        // The row's error already starts with "rankData: ", which top.Fail adds again, so it is
        // cut off first. The result reads like "rankData: row 3: score is out of range".
        if (!r.ok()) top.Fail(r.error().substr(std::string("rankData: ").size()));
        // A failed row is pushed too, but the loop then stops and Finish discards the list.
        v.datas.push_back(std::move(d));
      }
    }
  }
  return Finish(top, v, error);
}
