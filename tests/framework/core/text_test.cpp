/*
 * Checks Text::Format, which fills items such as {0}, {0,4} or {0:F2} from a list of arguments,
 * and the two pattern checks for phone and identity card numbers. Most cases sit in tables that
 * feed a parameterized test, with PrintTo giving each a readable label. A valid format must give
 * the expected text and log nothing. A malformed one is logged and comes back unchanged, while an
 * absent format or argument list raises std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "framework/core/runtime_utilities.h"

using RuntimeUtilities::FormatArg;
using RuntimeUtilities::Text;

namespace text_test {
enum class Fruit { Apple, Pear };
// It has to stay in the namespace of Fruit, where argument-dependent lookup finds it when Format
// writes a member.
inline std::string_view ToString(Fruit f) { return f == Fruit::Apple ? "Apple" : "Pear"; }
}  // namespace text_test

namespace {

// A text in quotes with bytes outside printable ASCII as \xNN, for parameter labels.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  // The unsigned type matters: as a negative char, the byte E3 would be widened to FFFFFFE3 and no
  // longer fit the two hex digits.
  for (const unsigned char ch : text) {
    if (ch < 0x20 || ch >= 0x7F) {
      // Holds a backslash, an x, two digits and the terminating zero.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", ch);
      out += hex;
    } else {
      // Escaping the backslash keeps a literal \x41 in the text apart from a byte written as \xNN.
      if (ch == '"' || ch == '\\') out += '\\';
      out += static_cast<char>(ch);
    }
  }
  return out + "\"";
}

struct FormatCase {
  const char* format;
  std::vector<FormatArg> args;
  const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << Quoted(c.format) << " gives " << Quoted(c.expected); }

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, WritesLikeTheCompositeFormat) {
  const auto& c = GetParam();
  engine::LogCapture logs;
  // Passing a span makes the vector the list of arguments, so its elements fill {0}, {1} and so
  // on.
  EXPECT_EQ(Text::Format(std::string_view(c.format), std::span<const FormatArg>(c.args)), c.expected)
      << c.format;
  EXPECT_TRUE(logs.records().empty()) << c.format;
}

// Doubled braces stand for one literal brace: in {{{0}}} the outer pairs give { and }, and the
// item between them gives 5. A positive width aligns right and a negative one left, so 7 in width
// 4 gets three spaces before it and 8 in width -3 gets two after it. The last expected text is
// split into two literals because the A of Attack would otherwise be read as another hex digit of
// \x80.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, FormatTest,
    ::testing::Values(FormatCase{"{0}", {5}, "5"}, FormatCase{"{0}{1}", {"A", 3}, "A3"},
                      FormatCase{"{1} / {0}", {10, 3}, "3 / 10"},
                      FormatCase{"{0}_{1}_{2}_{3}", {101, 3, 0, 2}, "101_3_0_2"},
                      FormatCase{"X {0}", {12}, "X 12"}, FormatCase{"+{0}%", {15}, "+15%"},
                      FormatCase{"<color=#FF9963>{0}</color>", {42}, "<color=#FF9963>42</color>"},
                      FormatCase{"{{{0}}}", {5}, "{5}"}, FormatCase{"no items", {}, "no items"},
                      FormatCase{"{0}{0}", {"ab"}, "abab"}, FormatCase{"{0}", {true}, "True"},
                      FormatCase{"{0}", {nullptr}, ""}, FormatCase{"{0}", {-7LL}, "-7"},
                      FormatCase{"{0,4}|{1,-3}|", {7, 8}, "   7|8  |"},
                      FormatCase{"\xE3\x80\x80{0}: ", {"Attack"}, "\xE3\x80\x80" "Attack: "}));

// A picture such as 00 sets a minimum of digits and never cuts, so 5 becomes 05 but 123 stays. The
// sign is not counted as a digit, which makes -5 into -05. F and N write two decimals unless a
// number follows, and N also groups by thousands. The picture # drops a zero altogether, so 0
// gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    IntegerFormats, FormatTest,
    ::testing::Values(FormatCase{"{0:00}", {5}, "05"}, FormatCase{"{0:00}", {123}, "123"},
                      FormatCase{"{0:00}", {-5}, "-05"}, FormatCase{"{0:00}", {0}, "00"},
                      FormatCase{"{0:00}:{1:00}:{2:00}", {1, 2, 59}, "01:02:59"},
                      FormatCase{"{0:F}", {2}, "2.00"}, FormatCase{"{0:F1}", {-3}, "-3.0"},
                      FormatCase{"{0:N0}", {1234567}, "1,234,567"},
                      FormatCase{"{0:N0}", {-999}, "-999"}, FormatCase{"{0:N2}", {1000}, "1,000.00"},
                      FormatCase{"{0:D3}", {7}, "007"}, FormatCase{"{0:D}", {-42}, "-42"},
                      FormatCase{"{0:#,##0}", {1234}, "1,234"}, FormatCase{"{0:#,##0}", {12}, "12"},
                      FormatCase{"{0:#}", {0}, ""}, FormatCase{"{0:0.0}", {3}, "3.0"},
                      FormatCase{"{0:G}", {1200}, "1200"}));

INSTANTIATE_TEST_SUITE_P(
    FloatFormats, FormatTest,
    ::testing::Values(FormatCase{"{0}", {0.5f}, "0.5"}, FormatCase{"{0}", {0.1f}, "0.1"},
                      FormatCase{"{0}", {59.95f}, "59.95"}, FormatCase{"{0}", {100.0f}, "100"},
                      FormatCase{"{0}", {-2.5f}, "-2.5"}, FormatCase{"{0}", {0.0f}, "0"},
                      FormatCase{"{0}", {1234567.0f}, "1234567"}, FormatCase{"{0}", {1e7f}, "1E+07"},
                      FormatCase{"{0}", {0.0001f}, "0.0001"}, FormatCase{"{0}", {0.00001f}, "1E-05"},
                      FormatCase{"{0}", {1.0 / 3.0}, "0.3333333333333333"},
                      FormatCase{"{0}", {1e15}, "1E+15"}, FormatCase{"{0}", {123456789012345.0}, "123456789012345"},
                      FormatCase{"{0:F}", {1.5f}, "1.50"}, FormatCase{"{0:F}", {0.3f}, "0.30"},
                      FormatCase{"{0:F}", {0.999f}, "1.00"}, FormatCase{"{0:F1}", {12.34f}, "12.3"},
                      FormatCase{"{0:F1}", {59.96f}, "60.0"}, FormatCase{"{0:F0}", {2.7}, "3"},
                      FormatCase{"{0:F3}", {-0.5}, "-0.500"}, FormatCase{"{0:N1}", {12345.67f}, "12,345.7"},
                      FormatCase{"{0:0.##}", {1.5f}, "1.5"}, FormatCase{"{0:0.##}", {1.0f}, "1"},
                      FormatCase{"{0:0.##}", {2.345f}, "2.35"}, FormatCase{"{0:00.0}", {3.14159}, "03.1"},
                      FormatCase{"{0:0%}", {0.25}, "25%"}, FormatCase{"{0:00}", {7.6f}, "08"},
                      FormatCase{"{0:G3}", {3.14159}, "3.14"}, FormatCase{"{0:F2}", {1e30f}, "1000000015047466219876688855040.00"}));

TEST(Format, NonFiniteFloats) {
  // The F2 on the third item has no effect, as there are no digits to round or pad.
  EXPECT_EQ(Text::Format("{0} {1} {2:F2}", std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<double>::infinity(), -std::numeric_limits<float>::infinity()),
            "NaN Infinity -Infinity");
}

TEST(Format, EnumerationsAsMemberNames) {
  EXPECT_EQ(Text::Format("{0}/{1}", text_test::Fruit::Pear, text_test::Fruit::Apple), "Pear/Apple");
}

TEST(Format, OwnedAndBorrowedTexts) {
  std::string name = "Vic";
  EXPECT_EQ(Text::Format("{0}-{1}", name, std::string("temp")), "Vic-temp");
  // The temporary string is gone after this statement, so the argument must own its text for the
  // call below to read x.
  const std::vector<FormatArg> args{std::string("x"), 2};
  EXPECT_EQ(Text::Format("{0}{1}", &args), "x2");
}

TEST(Format, AbsentFormatOrArgumentsRaise) {
  // The typed pointer selects the overload for C strings, where a null can be noticed.
  const char* none = nullptr;
  try {
    Text::Format(none, 1);
    // Reached only when the call returns normally. FAIL also leaves the test, so the later blocks
    // would not run.
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Format is invalid.");
  }
  try {
    // The cast selects the overload for a list of arguments. A bare nullptr would be a single
    // argument, which formats as an empty text.
    Text::Format("{0}", static_cast<const std::vector<FormatArg>*>(nullptr));
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Args is invalid.");
  }
  try {
    // With both absent, the format is checked first and decides the message.
    Text::Format(none, static_cast<const std::vector<FormatArg>*>(nullptr));
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Format is invalid.");
  }
}

class MalformedFormatTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MalformedFormatTest, IsLoggedAndShownUnformatted) {
  engine::LogCapture logs;
  // Two arguments are passed, so the valid indices are 0 and 1 and the case {2} is out of range.
  EXPECT_EQ(Text::Format(std::string_view(GetParam()), 1, "two"), GetParam());
  EXPECT_TRUE(logs.ContainsAt(engine::LogLevel::Error, "Format:")) << GetParam();
}

// Each text breaks a different rule: an index out of range, an item left open, a stray closing
// brace, a missing or non-numeric index, an unknown format letter, an empty width, an open quote,
// and a brace inside a format.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedFormatTest,
                         ::testing::Values("{2}", "{0", "value }", "{}", "{x}", "{0:Z}",
                                           "{0,}", "{0:'open}", "{0:00{1}}"));

TEST(Format, BufferIsPerThread) {
  std::string other;
  // Formats while the main thread may be formatting too, so a buffer shared by both could mix the
  // texts. The string other is read only after the join, which keeps this test itself free of a
  // data race.
  std::thread t([&] { other = Text::Format("{0}-{1}", "thread", 2); });
  const std::string mine = Text::Format("{0}+{1}", "main", 1);
  t.join();
  EXPECT_EQ(mine, "main+1");
  EXPECT_EQ(other, "thread-2");
  // A long result grows past the initial capacity.
  const std::string longText(3000, 'a');
  // The 3000 letters and the two angle brackets make 3002 characters.
  EXPECT_EQ(Text::Format("<{0}>", longText).size(), 3002u);
}

struct PatternCase {
  const char* text;
  bool match;
};

void PrintTo(const PatternCase& c, std::ostream* os) {
  *os << Quoted(c.text) << (c.match ? " matches" : " does not match");
}

class PhonePatternTest : public ::testing::TestWithParam<PatternCase> {};

// The whole text has to match, so a leading space or a twelfth digit makes a valid number fail.
TEST_P(PhonePatternTest, WholeTextMatch) {
  EXPECT_EQ(Text::RegexPhone(GetParam().text), GetParam().match) << GetParam().text;
}

// The first three digits decide along with the length of 11: 138, 145, 166, 178 and 199 pass,
// while 142, 160 and 194 fail.
INSTANTIATE_TEST_SUITE_P(Cases, PhonePatternTest,
                         ::testing::Values(PatternCase{"13812345678", true}, PatternCase{"16612345678", true},
                                           PatternCase{"19912345678", true}, PatternCase{"14512345678", true},
                                           PatternCase{"17812345678", true},
                                           PatternCase{"12012345678", false},  // starts 12
                                           PatternCase{"14212345678", false},  // 142 not allowed
                                           PatternCase{"16012345678", false},
                                           PatternCase{"19412345678", false},
                                           PatternCase{"1381234567", false},    // 10 digits
                                           PatternCase{"138123456789", false},  // 12 digits
                                           PatternCase{"1381234567a", false},
                                           PatternCase{" 13812345678", false}, PatternCase{"", false}));

class IdCardPatternTest : public ::testing::TestWithParam<PatternCase> {};

// Only the long form may end in X, in either case, instead of a digit.
TEST_P(IdCardPatternTest, FifteenOrEighteenCharacters) {
  EXPECT_EQ(Text::RegexIdCard(GetParam().text), GetParam().match) << GetParam().text;
}

// Both forms start with six region digits. The short one goes on with a two-digit year, month, day
// and three digits: 110101 85 01 01 123. The long one has a four-digit year and one more character
// at the end: 110101 1985 01 01 123X. Regions starting with 11, 50 and 69 pass, while 10 and 70
// fail. Years starting with 18, 19 and 20 pass, and 21 fails. The last case has 19 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdCardPatternTest,
    ::testing::Values(PatternCase{"110101850101123", true},      // 15 digits
                      PatternCase{"500101851231123", true},      // region 50, 31 December
                      PatternCase{"690101851120123", true},
                      PatternCase{"100101850101123", false},     // region 10
                      PatternCase{"700101850101123", false},     // region 70
                      PatternCase{"110101851301123", false},     // month 13
                      PatternCase{"110101850100123", false},     // day 00
                      PatternCase{"110101850132123", false},     // day 32
                      PatternCase{"11010119850101123X", true},   // 18 characters
                      PatternCase{"11010119850101123x", true},
                      PatternCase{"110101200012311234", true},
                      PatternCase{"110101180012311234", true},
                      PatternCase{"110101210012311234", false},  // year 21xx
                      PatternCase{"11010119851301123X", false},  // month 13
                      PatternCase{"11010119850101123Y", false},
                      PatternCase{"11010119850101123", false},   // 17 digits
                      PatternCase{"1101011985010112345", false}));

}  // namespace
