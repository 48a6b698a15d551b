// Rich text and text layout: the <color> and <size> tags, font metrics, line wrapping (at
// spaces, and between Han and other wide characters) and alignment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// UTF-8 helpers. Malformed bytes decode as U+FFFD.
std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view s);
void AppendUtf8(std::string& out, char32_t c);

// Wide (full-width) characters: Han, kana, Hangul, full-width forms and CJK punctuation.
bool IsWideChar(char32_t c);

// Measures glyphs. The headless metric is deterministic: wide characters advance by the font
// size, every other character by half of it.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float Advance(char32_t c, float size) = 0;
  virtual float LineHeight(float size) = 0;
  virtual float Ascent(float size) = 0;
};

class HeadlessFontMetrics : public FontMetrics {
 public:
  float Advance(char32_t c, float size) override;
  float LineHeight(float size) override { return size * 1.25f; }
  float Ascent(float size) override { return size; }
};

struct RichSpan {
  std::u32string text;
  Color color;
  float size = 0;  // 0: the text's own size
  bool bold = false;
  bool italic = false;
};

namespace RichText {
// Splits rich text into spans. Recognized tags: <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name>, <size=N>, <b>, <i> and their closing tags. Anything else, a malformed tag or a
// closing tag that does not match the open one, stays as text.
std::vector<RichSpan> Parse(std::string_view text, Color baseColor, bool rich = true);
// The text without its tags.
std::string Strip(std::string_view text);
// Makes untrusted text (player names) safe to embed: no tag can form from it, and it displays
// unchanged.
std::string Escape(std::string_view text);
// Parses "#RRGGBB", "#RRGGBBAA" or a colour name.
bool ParseColor(std::string_view value, Color& out);
}  // namespace RichText

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextSettings {
  float width = 0;   // rectangle width; wrapping width when `wrap`
  float height = 0;  // rectangle height
  float font_size = 14;
  Color color;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool rich_text = true;
  bool wrap = true;
  bool truncate = true;  // drop lines below the rectangle (the first line is always kept)
  float line_spacing = 1;
};

// A piece of one line in one style. Coordinates are relative to the rectangle's top-left
// corner, y growing downwards; `y` is the top of the glyphs (baseline minus ascent).
struct TextRun {
  std::string text;  // UTF-8
  Color color;
  float size = 0;
  float x = 0;
  float y = 0;
  float width = 0;
  float baseline = 0;
  bool bold = false;
};

struct TextLayout {
  std::vector<TextRun> runs;
  int line_count = 0;
  float width = 0;   // widest line
  float height = 0;  // all lines (before truncation)
};

TextLayout LayoutText(std::string_view text, const TextSettings& settings, FontMetrics& metrics);

}  // namespace engine
