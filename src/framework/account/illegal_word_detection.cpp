/*
 * Finds listed words in a text by scanning it once from left to right and testing cheap per-unit
 * tables before a hash set. Init fills the tables from the word list, and ReadText feeds it from
 * an asset. DetectIllegalWords reads the tables and reports positions, which Filter uses to
 * overwrite the text. All state sits in one static Tables object, including a scratch buffer that
 * detection writes to, so calls must not overlap. Until a usable word is loaded, detection finds
 * nothing.
 */
#include "framework/account/illegal_word_detection.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <unordered_set>

#include "engine/gfx/text_layout.h"

namespace {

// Tables indexed by UTF-16 code unit (U+FFFF included, so every unit has an entry).
constexpr size_t kUnits = 65536;

// The tables are filters that may let a wrong candidate through; wordsSet makes the final decision
// for words of two or more units. In fastCheck, bit k means the unit occurs at index k of some
// word, with bit 7 for index 7 and beyond. For a first unit, fastLength has bit n-1 set for each
// word length n, and startCache holds the greatest length, both capped at 8. endCache marks units
// that end a word.
struct Tables {
  std::array<std::uint8_t, kUnits> fastCheck{};
  std::array<std::uint8_t, kUnits> fastLength{};
  std::array<std::uint8_t, kUnits> startCache{};
  std::bitset<kUnits> endCache;
  std::bitset<kUnits> skip;
  std::unordered_set<std::u16string> wordsSet;
  size_t maxWordLength = 0;
  bool loaded = false;
  std::u16string buffer;  // the candidate, reused across calls
};

Tables& T() {
  // Allocated once and never freed, so the tables stay usable while other static objects are
  // destroyed at exit.
  static Tables* t = new Tables();
  return *t;
}

// The skip characters as inclusive ranges.
constexpr std::pair<char16_t, char16_t> kSkipRanges[] = {
    {0x0009, 0x000A}, {0x000D, 0x000D}, {0x0020, 0x002B}, {0x002D, 0x002D}, {0x003A, 0x003B}, {0x003D, 0x003D},
    {0x0040, 0x0040}, {0x005E, 0x005F}, {0x007B, 0x007E}, {0x00A4, 0x00A4}, {0x00A7, 0x00A8}, {0x00B0, 0x00B1},
    {0x00B7, 0x00B7}, {0x00D7, 0x00D7}, {0x00F7, 0x00F7}, {0x02C9, 0x02C9}, {0x0391, 0x03A1}, {0x03A3, 0x03A9},
    {0x03B1, 0x03C1}, {0x03C3, 0x03C9}, {0x2014, 0x2016}, {0x2018, 0x2019}, {0x201C, 0x201D}, {0x2026, 0x2026},
    {0x2030, 0x2030}, {0x203B, 0x203B}, {0x20AC, 0x20AC}, {0x2103, 0x2103}, {0x2116, 0x2116}, {0x2160, 0x216B},
    {0x2190, 0x2193}, {0x2208, 0x2208}, {0x220F, 0x220F}, {0x2211, 0x2211}, {0x221A, 0x221A}, {0x221D, 0x221E},
    {0x2220, 0x2220}, {0x2225, 0x2225}, {0x2227, 0x222B}, {0x222E, 0x222E}, {0x2234, 0x2237}, {0x223D, 0x223D},
    {0x2248, 0x2248}, {0x224C, 0x224C}, {0x2260, 0x2261}, {0x2264, 0x2265}, {0x226E, 0x226F}, {0x2299, 0x2299},
    {0x22A5, 0x22A5}, {0x2312, 0x2312}, {0x2460, 0x2469}, {0x2474, 0x249B}, {0x2500, 0x250E}, {0x2510, 0x254B},
    {0x25A0, 0x25A1}, {0x25B2, 0x25B3}, {0x25C6, 0x25C7}, {0x25CB, 0x25CB}, {0x25CE, 0x25CF}, {0x2605, 0x2606},
    {0x2640, 0x2640}, {0x2642, 0x2642}, {0x3001, 0x3003}, {0x3005, 0x3005}, {0x3008, 0x3011}, {0x3013, 0x3017},
    {0x3220, 0x3229}, {0xFE3F, 0xFE3F}, {0xFF01, 0xFF03}, {0xFF06, 0xFF09}, {0xFF0B, 0xFF0F}, {0xFF1A, 0xFF20},
    {0xFF3B, 0xFF3D}, {0xFF3F, 0xFF40}, {0xFF5B, 0xFF5E}, {0xFFE3, 0xFFE3},
};

void FillSkip(Tables& t) {
  for (auto [lo, hi] : kSkipRanges)
    for (char32_t c = lo; c <= hi; ++c) t.skip.set(c);
}

// The lower-case form of one unit (ASCII, Latin-1, Greek and Cyrillic capitals); one unit in,
// one unit out, so positions keep their meaning.
char16_t LowerUnit(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
  // U+00D7 is the multiplication sign and has no lower case; likewise U+03A2 below is an
  // unassigned gap among the Greek capitals.
  if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return static_cast<char16_t>(c + 0x20);
  if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) return static_cast<char16_t>(c + 0x20);
  if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + 0x20);
  if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 0x50);
  return c;
}

bool IsBlank(char16_t c) {
  return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::u16string IllegalWordDetection::ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (char32_t c : engine::DecodeUtf8(utf8)) {
    if (c >= 0x10000) {
      // Code points above U+FFFF become a surrogate pair. U+1F600 leaves 0xF600, whose upper bits
      // give 0xD83D and whose low ten bits give 0xDE00.
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::string IllegalWordDetection::ToUtf8(std::u16string_view s) {
  std::u32string cps;
  cps.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A surrogate without its partner is not a valid code point, so it becomes U+FFFD before
      // encoding.
      c = 0xFFFD;
    }
    cps.push_back(c);
  }
  return engine::EncodeUtf8(cps);
}

const std::u16string& IllegalWordDetection::SkipList() {
  static const std::u16string list = [] {
    std::u16string s;
    for (auto [lo, hi] : kSkipRanges)
      for (char32_t c = lo; c <= hi; ++c) s.push_back(static_cast<char16_t>(c));
    return s;
  }();
  return list;
}

bool IllegalWordDetection::IsSkip(char16_t c) {
  Tables& t = T();
  if (!t.skip.any()) FillSkip(t);
  return t.skip.test(c);
}

size_t IllegalWordDetection::wordCount() { return T().wordsSet.size(); }
size_t IllegalWordDetection::maxWordLength() { return T().maxWordLength; }

void IllegalWordDetection::ResetTables() {
  // The skip set is left alone because it comes from a constant list and does not depend on the
  // loaded words.
  Tables& t = T();
  t.fastCheck.fill(0);
  t.fastLength.fill(0);
  t.startCache.fill(0);
  t.endCache.reset();
  t.wordsSet.clear();
  t.maxWordLength = 0;
  t.loaded = false;
  t.buffer.clear();
}

std::u16string& IllegalWordDetection::OriginalToLower(std::u16string& text) {
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 0x20);
  return text;
}

bool IllegalWordDetection::EnsuranceLower(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= u'A' && c <= u'Z'; });
}

void IllegalWordDetection::ReadText(const engine::TextAsset& asset) {
  badWords.clear();
  std::u16string piece;
  for (char16_t c : ToUtf16(asset.text)) {
    if (c == u',' || c == 0xFF0C || c == 0x3001) {
      badWords.push_back(std::move(piece));
      // A moved-from string has an unspecified value, so it must be cleared before the next piece
      // is collected.
      piece.clear();
    } else {
      piece.push_back(c);
    }
  }
  // The text after the last separator has no separator to trigger its push. A trailing comma gives
  // an empty piece, which stays in badWords but is skipped by Init.
  badWords.push_back(std::move(piece));
  Init(badWords);
}

void IllegalWordDetection::Init(const std::vector<std::string>& badwords) {
  std::vector<std::u16string> words;
  words.reserve(badwords.size());
  for (const auto& w : badwords) words.push_back(ToUtf16(w));
  Init(words);
}

void IllegalWordDetection::Init(const std::vector<std::u16string>& badwords) {
  Tables& t = T();
  for (const std::u16string& entry : badwords) {
    if (std::all_of(entry.begin(), entry.end(), IsBlank)) continue;
    std::u16string word = entry;
    OriginalToLower(word);
    // For "abc", fastCheck gets bit 0 for a, bit 1 for b and bit 2 for c. The lines below set bit
    // 2 in fastLength[a], raise startCache[a] to at least 3 and mark c in endCache.
    for (size_t k = 0; k < word.size(); ++k)
      t.fastCheck[word[k]] |= static_cast<std::uint8_t>(k <= 6 ? 1u << k : 0x80u);
    const size_t n = std::min<size_t>(8, word.size());
    const char16_t first = word.front();
    t.fastLength[first] |= static_cast<std::uint8_t>(1u << (n - 1));
    t.startCache[first] = std::max<std::uint8_t>(t.startCache[first], static_cast<std::uint8_t>(n));
    t.endCache.set(word.back());
    t.maxWordLength = std::max(t.maxWordLength, word.size());
    t.wordsSet.insert(std::move(word));
    t.loaded = true;
  }
  t.buffer.reserve(t.maxWordLength);
  // Every Init call ends with the skip set filled, so detection can test it directly once loaded
  // is true.
  if (!t.skip.any()) FillSkip(t);
}

std::map<int, int> IllegalWordDetection::DetectIllegalWords(std::string_view utf8) {
  return DetectIllegalWords(std::u16string_view(ToUtf16(utf8)));
}

std::map<int, int> IllegalWordDetection::DetectIllegalWords(std::u16string_view input) {
  std::map<int, int> found;
  Tables& t = T();
  if (input.empty() || !t.loaded) return found;
  std::u16string lowered;
  std::u16string_view text = input;
  if (EnsuranceLower(input)) {
    lowered.assign(input);
    // Lowering replaces one unit by one unit, so positions found in the copy also hold for the
    // caller's text.
    for (char16_t& c : lowered) c = LowerUnit(c);
    text = lowered;
  }
  const int n = static_cast<int>(text.size());
  std::u16string& candidate = t.buffer;
  int i = 0;
  while (i < n) {
    const char16_t f = text[i];
    if ((t.fastCheck[f] & 1) == 0) {
      ++i;
      continue;
    }
    // Recorded provisionally: a longer match from the same start overwrites this entry, and
    // otherwise the single unit stands.
    if (t.startCache[f] != 0 && (t.fastLength[f] & 1) != 0) found[i] = 1;
    candidate.assign(1, f);
    int skipped = 0;
    bool matched = false;
    for (int j = 1; i + j < n; ++j) {
      const char16_t c = text[i + j];
      if (t.skip.test(c)) {
        ++skipped;
        continue;
      }
      // The index within the candidate word, not counting skipped units. With "abc" banned, the
      // text "xa-bc" starts matching at i = 1; b has j = 2 but pos = 1, and c has j = 3 and pos =
      // 2. The match is stored as found[1] = 4, which includes the hyphen, and scanning resumes at
      // 5.
      const int pos = j - skipped;
      // The shift keeps the bits for this index and later ones, so the scan stops when no word has
      // the unit at this index or beyond.
      if ((t.fastCheck[c] >> std::min(pos, 7)) == 0) break;
      if (candidate.size() >= t.maxWordLength) break;
      candidate.push_back(c);
      if ((t.fastLength[f] >> std::min(pos - 1, 7)) != 0 && t.endCache.test(c)) {
        if (t.wordsSet.count(candidate)) {
          found[i] = j + 1;
          i += j + 1;
          matched = true;
          break;
        }
      } else if (pos > t.startCache[f]) {
        break;
      }
    }
    if (!matched) ++i;
  }
  return found;
}

std::u16string& IllegalWordDetection::Filter(std::u16string& text, std::u16string_view mask) {
  if (mask.empty()) return text;
  // Lengths include the skipped units, so with "abc" banned and the mask "*", "xa-bc" becomes
  // "x****". Units outside a match keep their original case.
  for (const auto& [start, length] : DetectIllegalWords(std::u16string_view(text)))
    for (int k = start; k < start + length && k < static_cast<int>(text.size()); ++k) text[k] = mask.front();
  return text;
}

std::string IllegalWordDetection::Filter(std::string_view utf8, std::string_view mask) {
  std::u16string text = ToUtf16(utf8);
  const std::u16string m = ToUtf16(mask);
  Filter(text, m);
  return ToUtf8(text);
}
