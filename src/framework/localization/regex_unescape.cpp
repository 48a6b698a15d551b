/*
 * Resolves backslash escapes in a text, in the style of regular expressions, and returns UTF-8. A
 * Scanner walks the input once: plain bytes are copied, and each backslash hands over to Escape,
 * which consumes the whole sequence. Escapes given as numbers pass through AppendUtf8, and a
 * UTF-16 high surrogate is held back until the next step shows whether its low half follows.
 * Malformed escapes raise UnescapeError, so no partial result is returned.
 */
#include "framework/localization/regex_unescape.h"

#include <cstdint>

namespace {

// Picks the shortest encoding by range. U+20AC needs three bytes: 0xE2, 0x82, 0xAC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Made for one Run, since the position is not reset. It keeps only a view, so the text must
// outlive it.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : s_(text) {}

  std::string Run() {
    std::string out;
    out.reserve(s_.size());
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c != '\\') {
        // A plain character ends the wait for a low half, so the replacement character has to go
        // out before it.
        FlushSurrogate(out);
        out += c;
        ++i_;
        continue;
      }
      ++i_;
      if (i_ >= s_.size()) throw UnescapeError("Illegal \\ at end of pattern.");
      Escape(out);
    }
    FlushSurrogate(out);
    return out;
  }

 private:
  // Takes exactly the given number of digits: \x4 at the end of the text throws, while \x412 gives
  // 'A' followed by a plain '2'.
  std::uint32_t Hex(int digits) {
    std::uint32_t v = 0;
    for (int k = 0; k < digits; ++k) {
      const int d = i_ < s_.size() ? HexDigit(s_[i_]) : -1;
      if (d < 0) throw UnescapeError("Insufficient hex digits.");
      v = v * 16 + static_cast<std::uint32_t>(d);
      ++i_;
    }
    return v;
  }

  // UTF-16 code units from \u escapes: a high surrogate waits for its low half.
  void Unit(std::string& out, std::uint32_t u) {
    if (u >= 0xDC00 && u <= 0xDFFF && pending_high_) {
      AppendUtf8(out, 0x10000 + ((pending_high_ - 0xD800) << 10) + (u - 0xDC00));
      pending_high_ = 0;
      return;
    }
    // Reached by anything but a completed pair, so of two high halves in a row the first becomes
    // U+FFFD and the second waits.
    FlushSurrogate(out);
    if (u >= 0xD800 && u <= 0xDBFF) {
      pending_high_ = u;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, u);
    }
  }

  void FlushSurrogate(std::string& out) {
    if (pending_high_) AppendUtf8(out, 0xFFFD);
    pending_high_ = 0;
  }

  void Escape(std::string& out) {
    const char c = s_[i_++];
    if (c == 'u') {
      Unit(out, Hex(4));
      return;
    }
    FlushSurrogate(out);
    switch (c) {
      // The number is a code point, not a raw byte: \xE9 yields the two bytes 0xC3 0xA9.
      case 'x': AppendUtf8(out, Hex(2)); return;
      case 'a': out += '\a'; return;
      case 'b': out += '\b'; return;
      case 'e': out += '\x1B'; return;
      case 'f': out += '\f'; return;
      case 'n': out += '\n'; return;
      case 'r': out += '\r'; return;
      case 't': out += '\t'; return;
      case 'v': out += '\v'; return;
      case 'c': {
        if (i_ >= s_.size()) throw UnescapeError("Missing control character.");
        const char k = s_[i_++];
        // Letters of either case give 1 to 26, so \cA and \ca are both 1; '@' gives 0 and '_'
        // gives 31.
        if ((k >= 'a' && k <= 'z') || (k >= '@' && k <= '_')) {
          AppendUtf8(out, static_cast<std::uint32_t>(k >= 'a' ? k - 'a' + 1 : k - '@'));
          return;
        }
        throw UnescapeError("Unrecognized control character.");
      }
      default: break;
    }
    if (c >= '0' && c <= '7') {
      std::uint32_t v = static_cast<std::uint32_t>(c - '0');
      // Reads at most three octal digits in total: \1012 is 'A' (octal 101 = 65) and then a plain
      // '2'. The mask below keeps the low eight bits, so \777 (511) becomes 255.
      for (int k = 1; k < 3 && i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '7'; ++k)
        v = v * 8 + static_cast<std::uint32_t>(s_[i_++] - '0');
      AppendUtf8(out, v & 0xFF);
      return;
    }
    // Any other character stands for itself, all bytes of a multi-byte one included.
    out += c;
    while (i_ < s_.size() && (static_cast<unsigned char>(s_[i_]) & 0xC0) == 0x80) out += s_[i_++];
  }

  std::string_view s_;
  size_t i_ = 0;
  // Zero means nothing is waiting, which is unambiguous because a high surrogate is at least
  // 0xD800.
  std::uint32_t pending_high_ = 0;
};

}  // namespace

std::string RegexUnescape(std::string_view text) { return Scanner(text).Run(); }
