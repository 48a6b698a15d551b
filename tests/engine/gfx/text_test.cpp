/*
 * Checks the path from marked-up UTF-8 text to placed lines. RichText::Parse turns a string into
 * styled spans, and LayoutText breaks such a string into runs with positions, colours and
 * baselines. The parsing tests also cover escaping and malformed bytes, since both decide whether
 * a '<' can open a tag. The layout tests use HeadlessFontMetrics, whose simple widths let each
 * break point be worked out by hand.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/gfx/text_layout.h"

using namespace engine;

namespace {

struct ColorCase {
  const char* text;
  std::vector<std::pair<std::string, Color>> spans;  // text, colour
};

// Test labels show the case, not its bytes.
[[maybe_unused]] void PrintTo(const ColorCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

// Passed to Parse as the starting colour, so text outside a valid colour tag must come back with
// it.
const Color kBase = Color::white();

std::string U8(const std::u32string& s) { return EncodeUtf8(s); }

}  // namespace

class RichTextColors : public ::testing::TestWithParam<ColorCase> {};

TEST_P(RichTextColors, SplitsIntoColouredSpans) {
  const auto& c = GetParam();
  auto spans = RichText::Parse(c.text, kBase);
  // The loop below indexes both lists with one counter, so a count mismatch has to stop the test
  // here.
  ASSERT_EQ(spans.size(), c.spans.size()) << c.text;
  for (size_t i = 0; i < spans.size(); ++i) {
    EXPECT_EQ(U8(spans[i].text), c.spans[i].first) << c.text;
    EXPECT_EQ(spans[i].color, c.spans[i].second) << c.text << " span " << i;
  }
}

// In the nested case the inner closing tag returns to the enclosing red, not to the base colour,
// which gives three spans. An eight-digit colour carries alpha in its last two digits, here 0x80.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextColors,
    ::testing::Values(
        ColorCase{"plain", {{"plain", kBase}}},
        ColorCase{"a<color=#FF3333>2.5</color>b",
                  {{"a", kBase}, {"2.5", Color::FromBytes(0xFF, 0x33, 0x33)}, {"b", kBase}}},
        ColorCase{"<color=#00FDFF80>x</color>", {{"x", Color::FromBytes(0, 0xFD, 0xFF, 0x80)}}},
        ColorCase{"<color=red>r<color=#0000FF>b</color>r</color>",
                  {{"r", Color::red()}, {"b", Color::FromBytes(0, 0, 255)}, {"r", Color::red()}}},
        ColorCase{"<color=\"#00FF00\">g</color>", {{"g", Color::FromBytes(0, 255, 0)}}},
        ColorCase{"得分<color=#FF3333>×3</color>", {{"得分", kBase}, {"×3", Color::FromBytes(0xFF, 0x33, 0x33)}}},
        // Malformed or unknown tags stay as text.
        ColorCase{"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kBase}}},
        ColorCase{"<colour=red>x", {{"<colour=red>x", kBase}}},
        ColorCase{"a < b", {{"a < b", kBase}}},
        ColorCase{"x</color>", {{"x</color>", kBase}}},
        // An unclosed tag colours to the end.
        ColorCase{"<color=#000000>dark", {{"dark", Color::FromBytes(0, 0, 0)}}}));

TEST(RichText, SizeBoldAndStrip) {
  // Gives "a" with size 0, meaning no size was set, then "B" at 40, then "c" at 40 and bold: an
  // inner tag adds to the style around it.
  auto spans = RichText::Parse("a<size=40>B<b>c</b></size>", kBase);
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[0].size, 0);
  EXPECT_EQ(spans[1].size, 40);
  EXPECT_TRUE(spans[2].bold);
  EXPECT_EQ(spans[2].size, 40);
  EXPECT_EQ(RichText::Strip("<color=red>7</color> <size=3>x</size>"), "7 x");
  EXPECT_EQ(RichText::Parse("<size=0>x</size>", kBase).size(), 1u);  // size 0 is not a tag
  EXPECT_EQ(U8(RichText::Parse("<size=0>x</size>", kBase)[0].text), "<size=0>x</size>");
}

TEST(RichText, EscapedNamesCannotInjectTagsAndDisplayUnchanged) {
  // After parsing, the escaped name must read exactly as typed, in one span of the base colour.
  std::string name = "<color=red>Evil</color>";
  std::string shown = "Hi " + RichText::Escape(name) + "!";
  auto spans = RichText::Parse(shown, kBase);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(U8(spans[0].text), "Hi <color=red>Evil</color>!");
  EXPECT_EQ(spans[0].color, kBase);
}

TEST(RichText, Utf8RoundTripAndMalformedBytes) {
  std::string s = "a测🙂";
  EXPECT_EQ(EncodeUtf8(DecodeUtf8(s)), s);
  // The literal is split because a hex escape would otherwise take the following 'a' as another
  // digit.
  EXPECT_EQ(DecodeUtf8("\xFF" "a"), (std::u32string{0xFFFD, U'a'}));
  // These are the first two bytes of a three-byte character; each one becomes its own U+FFFD.
  EXPECT_EQ(DecodeUtf8("\xE6\x88"), (std::u32string{0xFFFD, 0xFFFD}));
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  EXPECT_EQ(DecodeUtf8("\xC0\xBC"), (std::u32string{0xFFFD, 0xFFFD}));
  // A three-byte spelling of U+003C, the '<' sign.
  EXPECT_EQ(DecodeUtf8("\xE0\x80\xBC"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}));
  // These bytes would spell U+D800, and the next line's U+110000. Only the first decoded character
  // is checked; the last line is the highest valid value, U+10FFFF.
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80").front(), char32_t{0xFFFD});
  EXPECT_EQ(DecodeUtf8("\xF4\x90\x80\x80").front(), char32_t{0xFFFD});
  EXPECT_EQ(DecodeUtf8("\xF4\x8F\xBF\xBF"), std::u32string{0x10FFFF});
}

// An overlong '<' in a name cannot open a tag behind the escape.
TEST(RichText, AnOverlongLessThanCannotInjectATag) {
  // If C0 BC were decoded as '<', the text would turn into "<b>bold?" and the rest would be bold.
  const std::string name = "\xC0\xBC" "b>bold?";
  auto spans = RichText::Parse("x" + RichText::Escape(name), kBase);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_FALSE(spans[0].bold);
}

namespace {

// Rebuilds the visible lines by joining consecutive runs that share a baseline. Starting y at -1
// makes the first run open a line. Trailing spaces are trimmed so that the expectations need not
// say where the space at a break goes.
std::vector<std::string> Lines(const TextLayout& l) {
  std::vector<std::string> out;
  float y = -1;
  for (auto& r : l.runs) {
    if (r.baseline != y) {
      out.emplace_back();
      y = r.baseline;
    }
    out.back() += r.text;
  }
  for (auto& s : out)
    while (!s.empty() && s.back() == ' ') s.pop_back();
  return out;
}

// The height of 1000 leaves room for 80 lines of 12.5, so truncation doesn't affect the wrapping
// tests.
TextLayout Lay(const std::string& text, float width, bool wrap = true) {
  HeadlessFontMetrics m;  // 10 px font: Latin 5, Han 10
  TextSettings st;
  st.width = width;
  st.height = 1000;
  st.font_size = 10;
  st.wrap = wrap;
  return LayoutText(text, st, m);
}

}  // namespace

TEST(TextLayout, WrapsAtSpacesAndBetweenHanCharacters) {
  // "aaa bbb" takes 7 x 5 = 35 of the 40 pixels, and " ccc" would make it 55. Four Han characters
  // take exactly 40, so a line may be filled to its edge.
  EXPECT_EQ(Lines(Lay("aaa bbb ccc", 40)), (std::vector<std::string>{"aaa bbb", "ccc"}));
  EXPECT_EQ(Lines(Lay("测试文本换行", 40)), (std::vector<std::string>{"测试文本", "换行"}));
  EXPECT_EQ(Lines(Lay("得分abc测试", 40)), (std::vector<std::string>{"得分abc", "测试"}));
  // Closing punctuation stays with the character before it.
  EXPECT_EQ(Lines(Lay("一二三四。五", 40)), (std::vector<std::string>{"一二三", "四。五"}));
  // A word longer than the line is cut.
  EXPECT_EQ(Lines(Lay("abcdefghij", 20)), (std::vector<std::string>{"abcd", "efgh", "ij"}));
  EXPECT_EQ(Lines(Lay("one\ntwo", 400)), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(Lines(Lay("aaa bbb ccc", 40, false)), std::vector<std::string>{"aaa bbb ccc"});
}

TEST(TextLayout, RunsKeepColourAcrossLinesAndAlign) {
  HeadlessFontMetrics m;
  TextSettings st;
  st.width = 100;
  st.height = 100;
  st.font_size = 10;
  st.alignment = TextAnchor::MiddleCenter;
  // The line is 10 + 10 = 20 wide, and the second run starts where the first ends.
  TextLayout l = LayoutText("ab<color=#FF0000>cd</color>", st, m);
  ASSERT_EQ(l.runs.size(), 2u);
  EXPECT_EQ(l.runs[1].color, Color::red());
  EXPECT_FLOAT_EQ(l.width, 20);
  EXPECT_FLOAT_EQ(l.runs[0].x, 40);  // (100 - 20) / 2
  EXPECT_FLOAT_EQ(l.runs[1].x, 50);
  EXPECT_FLOAT_EQ(l.runs[0].y, (100 - 12.5f) / 2);  // one line of 1.25 x size, centred
  // "ab" alone is 10 wide, so right alignment puts it at 100 - 10 = 90.
  st.alignment = TextAnchor::LowerRight;
  l = LayoutText("ab", st, m);
  EXPECT_FLOAT_EQ(l.runs[0].x, 90);
}

TEST(TextLayout, TruncateDropsLinesBelowTheRectangleButKeepsTheFirst) {
  HeadlessFontMetrics m;
  TextSettings st;
  st.width = 20;
  st.height = 26;  // two lines of 12.5
  st.font_size = 10;
  // Each word is 20 wide and fills a line, so the text needs three. Two take 25 of the 26 pixels;
  // a third would need 37.5.
  EXPECT_EQ(LayoutText("aaaa bbbb cccc", st, m).line_count, 2);
  st.height = 1;
  EXPECT_EQ(LayoutText("aaaa bbbb cccc", st, m).line_count, 1);
  st.truncate = false;
  EXPECT_EQ(LayoutText("aaaa bbbb cccc", st, m).line_count, 3);
}
