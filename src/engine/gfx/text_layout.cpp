/*
 * Turns UTF-8 text with optional markup into positioned, single-style runs. LayoutText drives the
 * work: RichText::Parse decodes the text into styled spans, the spans are flattened into one glyph
 * list with advances from FontMetrics, and that list is cut into lines, measured, truncated,
 * aligned and encoded back to UTF-8. Lines and runs are index ranges over the glyph list, so it
 * must be complete before wrapping starts. Nothing is kept between calls.
 */
#include "engine/gfx/text_layout.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Stands for '<' in escaped text; displays as '<' and never opens a tag.
constexpr char32_t kEscapedLt = 0xE03C;

// Closing punctuation that should stay with the text before it. LayoutText then records no break
// in front of it; a forced cut in a line without break points does not ask.
bool NoBreakBefore(char32_t c) {
  switch (c) {
    case U'，': case U'。': case U'、': case U'！': case U'？': case U'：': case U'；':
    case U'）': case U'」': case U'』': case U'】': case U'》': case U'〉': case U'”': case U'’':
    case U'…': case U'～': case U',': case U'.': case U'!': case U'?': case U':': case U';': case U')':
      return true;
    default:
      return false;
  }
}

bool NoBreakAfter(char32_t c) {
  switch (c) {
    case U'（': case U'「': case U'『': case U'【': case U'《': case U'〈': case U'“': case U'‘': case U'(':
      return true;
    default:
      return false;
  }
}

// ParseColor lowercases its input before comparing, so a name with a capital letter in this table
// would never match.
struct NamedColor {
  const char* name;
  Color color;
};
constexpr NamedColor kNamedColors[] = {
    {"aqua", {0, 1, 1, 1}},          {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},          {"brown", Color::FromBytes(165, 42, 42)},
    {"cyan", {0, 1, 1, 1}},          {"darkblue", Color::FromBytes(0, 0, 160)},
    {"fuchsia", {1, 0, 1, 1}},       {"green", Color::FromBytes(0, 128, 0)},
    {"grey", Color::FromBytes(128, 128, 128)}, {"gray", Color::FromBytes(128, 128, 128)},
    {"lightblue", Color::FromBytes(173, 216, 230)}, {"lime", {0, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},       {"maroon", Color::FromBytes(128, 0, 0)},
    {"navy", Color::FromBytes(0, 0, 128)}, {"olive", Color::FromBytes(128, 128, 0)},
    {"orange", Color::FromBytes(255, 165, 0)}, {"purple", Color::FromBytes(128, 0, 128)},
    {"red", {1, 0, 0, 1}},           {"silver", Color::FromBytes(192, 192, 192)},
    {"teal", Color::FromBytes(0, 128, 128)}, {"white", {1, 1, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
};

// Returns -1 for a non-hex character, which ParseColor must test before combining two digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Kept with each open tag so that a closing tag can be matched against the innermost one.
enum class TagKind { Color, Size, Bold, Italic };

// A full style, not a difference: each stack entry copies the enclosing style and changes one
// property, so popping it restores the previous look. A size of 0 means the text's own size.
struct Style {
  TagKind kind;
  Color color;
  float size;
  bool bold, italic;
};

// One non-ASCII character empties the whole result, and Parse then leaves the tag as literal text.
std::string Narrow(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) {
    if (c > 0x7F) return {};  // tag names and values are ASCII
    out.push_back(static_cast<char>(c));
  }
  return out;
}

}  // namespace

// ---- UTF-8 --------------------------------------------------------------------------------

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // U+4E2D becomes E4 B8 AD: the top 4 bits give 4, the middle 6 give 38 and the low 6 give 2D.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  // Every pass consumes at least one byte, so the loop ends on any input. After an error it
  // resumes at the very next byte: E4 B8 cut off at the end of the text gives two U+FFFD.
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // The sequence length comes from the lead byte's high bits; 0 marks a stray continuation byte
    // or an impossible lead.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cb >> 6) != 0x2) {
        ok = false;
        break;
      }
      c = (c << 6) | (cb & 0x3F);
    }
    // Overlong forms (an encoded '<' among them), surrogates and values past U+10FFFF are not
    // characters: they read as U+FFFD like any malformed byte.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 BC decodes to 0x3C with length 2, below the least value 0x80 for that length, and is
    // rejected.
    if (ok && (c < kLeast[len] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(len);
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) AppendUtf8(out, c);
  return out;
}

// Both the headless advance and the wrapping rules use these ranges, so changing one moves line
// breaks as well as widths.
bool IsWideChar(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

float HeadlessFontMetrics::Advance(char32_t c, float size) {
  // A tab takes four narrow characters: at size 14 it advances 28, a Latin letter 7.
  if (c == '\t') return size * 2;
  return IsWideChar(c) ? size : size * 0.5f;
}

// ---- Rich text ----------------------------------------------------------------------------

bool RichText::ParseColor(std::string_view value, Color& out) {
  // Only a matching pair of quotes is removed. The size test keeps a lone quote from counting as
  // both ends.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (!value.empty() && value[0] == '#') {
    if (value.size() != 7 && value.size() != 9) return false;
    int v[4] = {255, 255, 255, 255};
    // k steps over digit pairs and k / 2 is the channel: "#FF8000" gives 255, 128, 0 and leaves
    // alpha at its preset 255.
    for (size_t k = 0; k + 1 < value.size(); k += 2) {
      int hi = HexDigit(value[k + 1]), lo = HexDigit(value[k + 2]);
      if (hi < 0 || lo < 0) return false;
      v[k / 2] = hi * 16 + lo;
    }
    out = Color::FromBytes(v[0], v[1], v[2], v[3]);
    return true;
  }
  std::string lower;
  // The unsigned cast is required: tolower is undefined for negative char values.
  for (char c : value) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  for (auto& nc : kNamedColors)
    if (lower == nc.name) {
      out = nc.color;
      return true;
    }
  return false;
}

std::vector<RichSpan> RichText::Parse(std::string_view text, Color baseColor, bool rich) {
  std::u32string s = DecodeUtf8(text);
  std::vector<RichSpan> spans;
  std::vector<Style> stack;
  // Returns a copy, so an opening tag can edit it without touching the enclosing style.
  auto current = [&]() -> Style {
    if (stack.empty()) return {TagKind::Color, baseColor, 0, false, false};
    return stack.back();
  };
  // Extends the last span while the style is unchanged, so "<b>a</b><b>b</b>" yields one span
  // "ab". The escaped '<' is restored here, with or without rich text.
  auto append = [&](char32_t c) {
    if (c == kEscapedLt) c = U'<';
    Style st = current();
    if (spans.empty() || !(spans.back().color == st.color) || spans.back().size != st.size ||
        spans.back().bold != st.bold || spans.back().italic != st.italic) {
      RichSpan sp;
      sp.color = st.color;
      sp.size = st.size;
      sp.bold = st.bold;
      sp.italic = st.italic;
      spans.push_back(std::move(sp));
    }
    spans.back().text.push_back(c);
  };

  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c != U'<' || !rich) {
      append(c);
      continue;
    }
    size_t close = s.find(U'>', i + 1);
    size_t next_open = s.find(U'<', i + 1);
    // Another '<' before the next '>' makes this one plain text: in "a < b <b>x</b>" the first
    // stays and the second opens a tag.
    if (close == std::u32string::npos || (next_open != std::u32string::npos && next_open < close)) {
      append(c);
      continue;
    }
    std::string tag = Narrow(std::u32string_view(s).substr(i + 1, close - i - 1));
    bool consumed = false;
    if (!tag.empty() && tag[0] == '/') {
      std::string name = tag.substr(1);
      TagKind kind{};
      bool known = true;
      if (name == "color") kind = TagKind::Color;
      else if (name == "size") kind = TagKind::Size;
      else if (name == "b") kind = TagKind::Bold;
      else if (name == "i") kind = TagKind::Italic;
      else known = false;
      // Only the innermost tag can be closed. In "<b><i>x</b>" the "</b>" is shown as text and
      // both styles run on.
      if (known && !stack.empty() && stack.back().kind == kind) {
        stack.pop_back();
        consumed = true;
      }
    } else if (!tag.empty()) {
      Style st = current();
      size_t eq = tag.find('=');
      std::string name = tag.substr(0, eq);
      std::string value = eq == std::string::npos ? std::string() : tag.substr(eq + 1);
      if (name == "color" && eq != std::string::npos) {
        Color col;
        if (ParseColor(value, col)) {
          st.kind = TagKind::Color;
          st.color = col;
          stack.push_back(st);
          consumed = true;
        }
      } else if (name == "size" && eq != std::string::npos) {
        char* end = nullptr;
        float v = std::strtof(value.c_str(), &end);
        // The whole value must be a number: "12px" fails on its tail and "1e999" on overflow.
        // Requiring more than 0 keeps 0 free to mean the text's own size.
        if (end != value.c_str() && *end == '\0' && v > 0 && std::isfinite(v)) {
          st.kind = TagKind::Size;
          st.size = v;
          stack.push_back(st);
          consumed = true;
        }
      } else if (eq == std::string::npos && (name == "b" || name == "i")) {
        st.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        if (name == "b") st.bold = true;
        else st.italic = true;
        stack.push_back(st);
        consumed = true;
      }
    }
    // A consumed tag jumps to its '>', which the loop then steps past. Otherwise only the '<' is
    // emitted and the characters after it are scanned normally.
    if (consumed)
      i = close;
    else
      append(c);
  }
  return spans;
}

std::string RichText::Strip(std::string_view text) {
  std::string out;
  for (auto& sp : Parse(text, Color::white(), true)) out += EncodeUtf8(sp.text);
  return out;
}

std::string RichText::Escape(std::string_view text) {
  std::string out;
  // Working on bytes is enough, since 0x3C never occurs inside a multi-byte UTF-8 sequence.
  for (char c : text) {
    if (c == '<')
      AppendUtf8(out, kEscapedLt);
    else
      out.push_back(c);
  }
  return out;
}

// ---- Layout -------------------------------------------------------------------------------

TextLayout LayoutText(std::string_view text, const TextSettings& st, FontMetrics& metrics) {
  TextLayout result;
  std::vector<RichSpan> spans = RichText::Parse(text, st.color, st.rich_text);
  struct Glyph {
    char32_t c;
    size_t span;
    float size;
    float adv;
  };
  std::vector<Glyph> g;
  for (size_t si = 0; si < spans.size(); ++si) {
    float size = spans[si].size > 0 ? spans[si].size : st.font_size;
    for (char32_t c : spans[si].text) {
      // Dropping '\r' makes "\r\n" a single line end. The '\n' stays in the list with no advance,
      // as the wrapping loop needs it.
      if (c == U'\r') continue;
      g.push_back({c, si, size, c == U'\n' ? 0.0f : metrics.Advance(c, size)});
    }
  }

  // Half-open range of glyph indices. The '\n' belongs to no line, while trailing spaces remain in
  // theirs.
  struct Line {
    size_t begin, end;
  };
  std::vector<Line> lines;
  const float maxw = st.width;
  size_t line_start = 0;
  size_t last_break = 0;  // index a wrapped line may start at; 0 = none
  float width = 0;
  for (size_t i = 0; i < g.size(); ++i) {
    char32_t c = g[i].c;
    if (c == U'\n') {
      lines.push_back({line_start, i});
      line_start = i + 1;
      last_break = 0;
      width = 0;
      continue;
    }
    if (i > line_start) {
      char32_t prev = g[i - 1].c;
      if ((IsWideChar(c) && !NoBreakBefore(c) && prev != U' ') ||
          (IsWideChar(prev) && !NoBreakAfter(prev) && c != U' ' && !NoBreakBefore(c)))
        last_break = i;
    }
    // Spaces never start a new line; they hang past the edge. Requiring i > line_start gives every
    // line at least one glyph, even in a zero-width rectangle, and the small margin absorbs
    // rounding. With width 28 and 7 per character, "ab cd" overflows at 'd' and breaks before 'c'.
    if (st.wrap && c != U' ' && i > line_start && width + g[i].adv > maxw + 0.001f) {
      if (last_break > line_start && last_break <= i) {
        lines.push_back({line_start, last_break});
        line_start = last_break;
        width = 0;
        for (size_t k = line_start; k < i; ++k) width += g[k].adv;
        // The carried-over part may still be too long: break before this glyph.
        if (i > line_start && width + g[i].adv > maxw + 0.001f) {
          lines.push_back({line_start, i});
          line_start = i;
          width = 0;
        }
      } else {
        // No break point on this line, so the word is cut before this glyph.
        lines.push_back({line_start, i});
        line_start = i;
        width = 0;
      }
      last_break = 0;
    }
    width += g[i].adv;
    if (c == U' ') last_break = i + 1;
  }
  // Always adds the last line, so empty text gives one empty line and a final '\n' gives an empty
  // line after it.
  lines.push_back({line_start, g.size()});

  struct LineInfo {
    float height, ascent, width;
  };
  std::vector<LineInfo> info;
  float total = 0;
  for (auto& ln : lines) {
    float size = 0;
    // The largest glyph sets the line's height and ascent; an empty line falls back to the base
    // font size.
    for (size_t k = ln.begin; k < ln.end; ++k) size = std::max(size, g[k].size);
    if (size == 0) size = st.font_size;
    // Trailing spaces are left out of the width used for alignment, though the runs below still
    // carry them.
    size_t e = ln.end;
    while (e > ln.begin && g[e - 1].c == U' ') --e;
    float w = 0;
    for (size_t k = ln.begin; k < e; ++k) w += g[k].adv;
    float h = metrics.LineHeight(size) * st.line_spacing;
    info.push_back({h, metrics.Ascent(size), w});
    total += h;
    result.width = std::max(result.width, w);
  }
  result.height = total;

  size_t shown = lines.size();
  if (st.truncate) {
    float acc = 0;
    shown = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
      acc += info[l].height;
      // With line height 17.5 and rectangle height 35 two lines fit; the third would reach 52.5.
      // The half unit forgives rounding.
      if (l > 0 && acc > st.height + 0.5f) break;
      shown = l + 1;
    }
  }
  float shown_height = 0;
  for (size_t l = 0; l < shown; ++l) shown_height += info[l].height;

  // Relies on TextAnchor's order, three columns per row: MiddleRight is 5, so column 2 and row 1.
  // Reordering the enum breaks this.
  int col = static_cast<int>(st.alignment) % 3;
  int row = static_cast<int>(st.alignment) / 3;
  // Aligns only the lines that are shown. If they are taller than the rectangle, y goes negative
  // and centred text overflows equally at both ends.
  float y = row == 0 ? 0 : row == 1 ? (st.height - shown_height) / 2 : st.height - shown_height;
  for (size_t l = 0; l < shown; ++l) {
    const Line& ln = lines[l];
    float x = col == 0 ? 0 : col == 1 ? (st.width - info[l].width) / 2 : st.width - info[l].width;
    // All runs of a line share this baseline, so mixed sizes line up at the foot and differ in y.
    float baseline = y + info[l].ascent;
    size_t k = ln.begin;
    while (k < ln.end) {
      size_t sp = g[k].span;
      TextRun run;
      run.color = spans[sp].color;
      run.size = g[k].size;
      run.bold = spans[sp].bold;
      run.x = x;
      run.baseline = baseline;
      run.y = baseline - metrics.Ascent(run.size);
      // A run ends with its span or its line, so a wrapped span produces one run per line.
      while (k < ln.end && g[k].span == sp) {
        AppendUtf8(run.text, g[k].c);
        run.width += g[k].adv;
        ++k;
      }
      x += run.width;
      result.runs.push_back(std::move(run));
    }
    y += info[l].height;
  }
  result.line_count = static_cast<int>(shown);
  return result;
}

}  // namespace engine
