/*
 * Turns typed values into text and appends it to the caller's string. FormatComposite copies
 * literal text and hands each item to FormatValue, which dispatches on the variant's type to the
 * integer or floating-point path. Both paths first try the specifier as a standard one-letter
 * format and otherwise treat it as a custom layout. Rounding and placing the point mostly work on
 * Digits, a decimal string with a scale, so ties are decided on decimal characters. A failure
 * returns false with a reason in `error`, and text already appended stays in place.
 */
#include "framework/core/text_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace RuntimeUtilities::detail {
namespace {

// A decimal number as digits without leading or trailing zeros and the place of the decimal
// point: value = 0.d1 d2 d3 ... x 10^scale. Zero has no digits.
struct Digits {
  bool negative = false;
  bool floating = false;  // negative zero keeps its sign for floating-point values
  // 1200 is held as "12" with scale 4, and 0.05 as "5" with scale -1.
  std::string digits;
  int scale = 0;
};

// The scale counts from the front, so dropping zeros at the back leaves the value unchanged.
void TrimTrailingZeros(Digits& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.scale = 0;
}

Digits FromInteger(bool negative, std::uint64_t magnitude) {
  Digits d;
  d.negative = negative && magnitude != 0;
  if (magnitude != 0) {
    d.digits = std::to_string(magnitude);
    // Taken before trimming: 1200 keeps scale 4 although its digits shrink to "12".
    d.scale = static_cast<int>(d.digits.size());
    TrimTrailingZeros(d);
  }
  return d;
}

// Parses the output of to_chars in scientific form ("d.ddde+XX").
template <typename F>
Digits FromFloat(F value, int significant /* 0: shortest round trip */) {
  // The value must be finite, because the text is searched for its exponent; AppendFloat deals
  // with NaN and infinity beforehand.
  Digits d;
  d.floating = true;
  // signbit also sees the sign of -0.0, which a comparison with zero would miss.
  d.negative = std::signbit(value);
  F mag = std::fabs(value);
  if (mag == 0) return d;
  char buf[64];
  // The precision of to_chars counts digits after the point, hence one less than the significant
  // digits.
  std::to_chars_result r = significant > 0
                               ? std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific,
                                               significant - 1)
                               : std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific);
  std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t e = s.find('e');
  for (char c : s.substr(0, e))
    if (c != '.') d.digits.push_back(c);
  // The text has its point after the first digit, Digits before it, hence the +1: 123.4 gives
  // "1.234e+02", so digits "1234" and scale 3.
  d.scale = std::atoi(std::string(s.substr(e + 1)).c_str()) + 1;
  TrimTrailingZeros(d);
  return d;
}

// Rounds half away from zero to `pos` digits after the decimal point.
void RoundAt(Digits& d, int pos) {
  // The number of leading digits that survive. 1.25 at pos 1 is "125" with scale 1, so two stay,
  // the '5' rounds up and "13" remains, meaning 1.3.
  const int keep = d.scale + pos;
  if (keep >= static_cast<int>(d.digits.size())) return;
  // The value is below a tenth of the last kept place, so it rounds to zero without looking at a
  // digit.
  if (keep < 0) {
    d.digits.clear();
  } else {
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      int i = keep - 1;
      while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') --i;
      // Every kept digit was a 9, or none was kept, so the carry adds a place: 9.96 at pos 1
      // becomes "1" with scale 2, meaning 10.
      if (i < 0) {
        d.digits = "1";
        d.scale += 1;
      } else {
        // Nines after position i turn into zeros, which this form does not store, so they are cut
        // off.
        d.digits.resize(static_cast<std::size_t>(i) + 1);
        d.digits[static_cast<std::size_t>(i)] += 1;
      }
    }
  }
  TrimTrailingZeros(d);
  // An integer that rounds to zero loses its sign; a floating-point value keeps it.
  if (d.digits.empty() && !d.floating) d.negative = false;
}

// Rounds half away from zero to `n` significant digits.
void RoundSignificant(Digits& d, int n) {
  // Converts a digit count to a decimal position: 12345 to two digits gives pos -3, so "12" with
  // scale 5, meaning 12000.
  if (static_cast<int>(d.digits.size()) > n) RoundAt(d, n - d.scale);
}

// Indexes outside the string stand for zeros: trimmed ones at the back, or those between the point
// and the first digit of a small fraction when negative.
char DigitAt(const Digits& d, int index) {
  return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)]
                                                                : '0';
}

void AppendGrouped(std::string& out, std::string_view intDigits) {
  const std::size_t n = intDigits.size();
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(intDigits[i]);
    // A comma follows when the digits still to come form whole groups of three: in "1234567" after
    // the 1 (six left) and the 4 (three left).
    const std::size_t left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out.push_back(',');
  }
}

// Fixed point with `decimals` digits; grouped integer part for N.
void AppendFixed(std::string& out, const Digits& d, int decimals, bool grouped) {
  if (d.negative) out.push_back('-');
  std::string intDigits;
  // Runs to the scale rather than the string's length, which brings trimmed zeros back. Nothing is
  // rounded here; AppendInteger is the caller, so the decimals are all zeros.
  for (int i = 0; i < d.scale; ++i) intDigits.push_back(DigitAt(d, i));
  if (intDigits.empty()) intDigits = "0";
  if (grouped) AppendGrouped(out, intDigits);
  else out += intDigits;
  if (decimals > 0) {
    out.push_back('.');
    for (int i = 0; i < decimals; ++i) out.push_back(DigitAt(d, d.scale + i));
  }
}

void AppendExponent(std::string& out, int exponent) {
  out.push_back('E');
  out.push_back(exponent < 0 ? '-' : '+');
  std::string e = std::to_string(std::abs(exponent));
  if (e.size() < 2) e.insert(0, 2 - e.size(), '0');
  out += e;
}

// The general format: fixed point unless the exponent is large or very small.
void AppendGeneral(std::string& out, const Digits& d, int maxDigits) {
  if (d.negative) out.push_back('-');
  if (d.digits.empty()) {
    out.push_back('0');
    return;
  }
  // 0.0001 has scale -3 and stays fixed; 0.00001 has scale -4 and becomes 1E-05.
  if (d.scale > maxDigits || d.scale < -3) {
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
      out.push_back('.');
      out.append(d.digits, 1);
    }
    // The point moves behind the first digit, so the exponent is one less than the scale.
    AppendExponent(out, d.scale - 1);
    return;
  }
  if (d.scale <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-d.scale), '0');
    out += d.digits;
    return;
  }
  for (int i = 0; i < d.scale; ++i) out.push_back(DigitAt(d, i));
  if (static_cast<int>(d.digits.size()) > d.scale) {
    out.push_back('.');
    out.append(d.digits, static_cast<std::size_t>(d.scale));
  }
}

// ---- custom formats ------------------------------------------------------------------------

struct CustomLayout {
  // "#,##0.0#" yields four integer placeholders with at least one digit, two fraction placeholders
  // with at least one digit, and grouping.
  int intPlaceholders = 0;
  int minIntDigits = 0;
  int fracPlaceholders = 0;
  int minFracDigits = 0;
  bool grouping = false;
  int scaleShift = 0;  // powers of ten: +2 per '%', -3 per scaling comma
};

// Calls `fn(kind, ch)` for each element of a custom format: kind 'd' digit placeholder,
// '.' decimal point, ',' comma, '%' percent, 'l' literal character.
template <typename Fn>
bool WalkCustom(std::string_view fmt, std::string& error, Fn&& fn) {
  bool point = false;
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    const char c = fmt[i];
    switch (c) {
      case '0':
      case '#':
        fn('d', c);
        break;
      case '.':
        // Further points are dropped, so both passes of AppendCustom switch to the fraction just
        // once.
        if (!point) {
          point = true;
          fn('.', c);
        }
        break;
      case ',':
        fn(',', c);
        break;
      case '%':
        fn('%', c);
        break;
      case '\\':
        // The escaped character is consumed here, so it cannot act as a placeholder; a backslash
        // at the very end yields nothing.
        if (i + 1 < fmt.size()) fn('l', fmt[++i]);
        break;
      case '\'':
      case '"': {
        // Only the same kind of quote closes the text, so the other kind may appear inside it.
        const std::size_t end = fmt.find(c, i + 1);
        if (end == std::string_view::npos) {
          error = "unterminated quoted text in the format specifier";
          return false;
        }
        for (std::size_t k = i + 1; k < end; ++k) fn('l', fmt[k]);
        i = end;
        break;
      }
      default:
        fn('l', c);
        break;
    }
  }
  return true;
}

// Walks the format twice: the first pass collects the layout, the second writes the digits into
// it. `d` is a copy because scaling and rounding change it.
bool AppendCustom(std::string& out, Digits d, std::string_view fmt, std::string& error) {
  CustomLayout lay;
  bool afterPoint = false;
  int commasPending = 0;
  int firstZero = -1;
  if (!WalkCustom(fmt, error, [&](char kind, char c) {
        if (kind == 'd') {
          if (!afterPoint) {
            // A comma counts as grouping only once another integer placeholder follows; until then
            // it may still be a scaling comma.
            if (commasPending > 0 && lay.intPlaceholders > 0) lay.grouping = true;
            commasPending = 0;
            if (c == '0' && firstZero < 0) firstZero = lay.intPlaceholders;
            ++lay.intPlaceholders;
          } else {
            ++lay.fracPlaceholders;
            // The last '0' sets the minimum, so a '#' before it also prints its digit.
            if (c == '0') lay.minFracDigits = lay.fracPlaceholders;
          }
        } else if (kind == '.') {
          lay.scaleShift -= 3 * commasPending;
          commasPending = 0;
          afterPoint = true;
        } else if (kind == ',') {
          if (!afterPoint && lay.intPlaceholders > 0) ++commasPending;
        } else if (kind == '%') {
          lay.scaleShift += 2;
        }
      }))
    return false;
  // Without a point, commas after the last integer placeholder do the scaling: "0," writes 12345
  // as 12.
  if (!afterPoint) lay.scaleShift -= 3 * commasPending;
  lay.minIntDigits = firstZero < 0 ? 0 : lay.intPlaceholders - firstZero;

  // Zero must keep scale 0; shifted by a '%', it would print as "00%" under "0%".
  if (!d.digits.empty()) d.scale += lay.scaleShift;
  // Rounding follows the shift because the places belong to the shifted number: 0.256 under "0%"
  // is 25.6 and prints "26%".
  RoundAt(d, lay.fracPlaceholders);

  std::string intDigits;
  // A value below one gives no integer digits here; only the padding for '0' placeholders supplies
  // a zero.
  for (int i = 0; i < d.scale; ++i) intDigits.push_back(DigitAt(d, i));
  if (static_cast<int>(intDigits.size()) < lay.minIntDigits)
    intDigits.insert(0, static_cast<std::size_t>(lay.minIntDigits) - intDigits.size(), '0');
  std::string fracDigits;
  for (int i = 0; i < lay.fracPlaceholders; ++i) fracDigits.push_back(DigitAt(d, d.scale + i));
  while (static_cast<int>(fracDigits.size()) > lay.minFracDigits && fracDigits.back() == '0')
    fracDigits.pop_back();

  // The sign goes ahead of the whole layout, leading literal text included.
  if (d.negative) out.push_back('-');
  const int n = static_cast<int>(intDigits.size());
  // 12345 under "0" has offset 4, so the first placeholder writes four extra digits before its
  // own. 12 under "####" has offset -2, so the first two placeholders write nothing.
  const int offset = n - lay.intPlaceholders;  // digits beyond the placeholders go first
  auto emitInt = [&](int index) {
    out.push_back(intDigits[static_cast<std::size_t>(index)]);
    const int left = n - 1 - index;
    if (lay.grouping && left > 0 && left % 3 == 0) out.push_back(',');
  };
  // Without integer placeholders the digits have no slot and are written at the point instead:
  // 12.5 under ".00" gives "12.50".
  bool intDone = lay.intPlaceholders != 0;
  int placeholder = 0;
  int fracIndex = 0;
  afterPoint = false;
  WalkCustom(fmt, error, [&](char kind, char c) {
    if (kind == 'd' && !afterPoint) {
      if (placeholder == 0)
        for (int i = 0; i < offset; ++i) emitInt(i);
      const int index = placeholder + offset;
      if (index >= 0) emitInt(index);
      ++placeholder;
    } else if (kind == 'd') {
      if (fracIndex < static_cast<int>(fracDigits.size())) out.push_back(fracDigits[static_cast<std::size_t>(fracIndex)]);
      ++fracIndex;
    } else if (kind == '.') {
      if (!intDone) {
        for (int i = 0; i < n; ++i) emitInt(i);
        intDone = true;
      }
      afterPoint = true;
      // The point disappears with an empty fraction: 3 under "0.##" is "3".
      if (!fracDigits.empty()) out.push_back('.');
    } else if (kind == '%') {
      out.push_back('%');
    } else if (kind == 'l') {
      out.push_back(c);
    }
  });
  if (!intDone)
    for (int i = 0; i < n; ++i) emitInt(i);
  return true;
}

// ---- standard formats ------------------------------------------------------------------------

struct Standard {
  char letter = 0;
  // -1 means no precision was given, which differs from an explicit 0.
  int precision = -1;
};

// A standard specifier is one letter and at most two digits; anything else is custom.
bool ParseStandard(std::string_view spec, Standard& out) {
  if (spec.empty() || spec.size() > 3) return false;
  const char c = spec[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  int precision = -1;
  if (spec.size() > 1) {
    precision = 0;
    for (char k : spec.substr(1)) {
      if (k < '0' || k > '9') return false;
      precision = precision * 10 + (k - '0');
    }
  }
  // Case is folded here, so "n2" and "N2" behave alike and callers compare capitals only.
  out.letter = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
  out.precision = precision;
  return true;
}

template <typename F>
bool AppendFloat(std::string& out, F value, std::string_view spec, std::string& error) {
  constexpr bool kSingle = std::is_same_v<F, float>;
  // NaN and infinity have no digits to lay out, so they are written as words whatever the
  // specifier.
  if (std::isnan(value)) {
    out += "NaN";
    return true;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return true;
  }
  Standard st;
  if (spec.empty() || ParseStandard(spec, st)) {
    if (spec.empty()) st.letter = 'G';
    switch (st.letter) {
      case 'G':
      case 'R': {
        if (st.letter == 'G' && st.precision > 0) {
          Digits d = FromFloat(value, st.precision);
          AppendGeneral(out, d, st.precision);
        } else {
          Digits d = FromFloat(value, 0);
          // The limit grows with the shortest digits, so a float 12345678 stays fixed with its
          // eight digits, while 10000000 has one digit, exceeds 7 and becomes 1E+07.
          AppendGeneral(out, d, std::max(static_cast<int>(d.digits.size()), kSingle ? 7 : 15));
        }
        return true;
      }
      case 'F':
      case 'N': {
        const int decimals = st.precision < 0 ? 2 : st.precision;
        // Enough for the largest double: 309 integer digits, a point and at most 99 decimals.
        char buf[512];
        // Rounds the exact binary value, so the double 2.675 under F2 gives 2.67.
        const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed,
                                     decimals);
        if (r.ec != std::errc()) {
          error = "number too long for the format";
          return false;
        }
        std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
        if (std::signbit(value)) out.push_back('-');
        const std::size_t dot = s.find('.');
        if (st.letter == 'N') AppendGrouped(out, s.substr(0, dot));
        else out += s.substr(0, dot);
        if (dot != std::string_view::npos) out += s.substr(dot);
        return true;
      }
      default:
        error = "format specifier '" + std::string(spec) + "' is invalid for a floating-point value";
        return false;
    }
  }
  // Rounding starts from 7 or 15 significant decimal digits, so the double 2.675 under "0.00"
  // gives 2.68, unlike F2.
  return AppendCustom(out, FromFloat(value, kSingle ? 7 : 15), spec, error);
}

bool AppendInteger(std::string& out, bool negative, std::uint64_t magnitude, std::string_view spec,
                   std::string& error) {
  Digits d = FromInteger(negative, magnitude);
  Standard st;
  if (spec.empty() || ParseStandard(spec, st)) {
    if (spec.empty()) st.letter = 'D';
    switch (st.letter) {
      case 'D': {
        // Built from the magnitude because `d` has lost its trailing zeros.
        std::string digits = magnitude == 0 ? "0" : std::to_string(magnitude);
        // The precision is a minimum digit count without the sign: -5 under D3 is "-005".
        if (st.precision > static_cast<int>(digits.size()))
          digits.insert(0, static_cast<std::size_t>(st.precision) - digits.size(), '0');
        if (d.negative) out.push_back('-');
        out += digits;
        return true;
      }
      case 'G':
        if (st.precision > 0) {
          RoundSignificant(d, st.precision);
          AppendGeneral(out, d, st.precision);
        } else {
          // The limit is never below the scale, so an integer without a precision is never written
          // with an exponent.
          AppendGeneral(out, d, std::max(static_cast<int>(d.digits.size()), d.scale));
        }
        return true;
      case 'F':
      case 'N':
        AppendFixed(out, d, st.precision < 0 ? 2 : st.precision, st.letter == 'N');
        return true;
      default:
        error = "format specifier '" + std::string(spec) + "' is invalid for an integer";
        return false;
    }
  }
  return AppendCustom(out, d, spec, error);
}

}  // namespace

bool FormatValue(std::string& out, const FormatArg& arg, std::string_view spec, std::string& error) {
  struct Visitor {
    std::string& out;
    std::string_view spec;
    std::string& error;
    // An empty argument writes nothing yet succeeds, so an alignment still pads it.
    bool operator()(std::monostate) const { return true; }
    bool operator()(bool b) const {
      out += b ? "True" : "False";
      return true;
    }
    bool operator()(std::int64_t v) const {
      // Negating in unsigned arithmetic also covers the smallest int64, whose magnitude no int64
      // can hold.
      const std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
      return AppendInteger(out, v < 0, mag, spec, error);
    }
    bool operator()(std::uint64_t v) const { return AppendInteger(out, false, v, spec, error); }
    bool operator()(float v) const { return AppendFloat(out, v, spec, error); }
    bool operator()(double v) const { return AppendFloat(out, v, spec, error); }
    bool operator()(std::string_view s) const {
      out += s;
      return true;
    }
    bool operator()(const std::string& s) const {
      out += s;
      return true;
    }
  };
  return std::visit(Visitor{out, spec, error}, arg.value());
}

bool FormatComposite(std::string& out, std::string_view format, std::span<const FormatArg> args,
                     std::string& error) {
  const std::size_t n = format.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      error = "a '}' without its '{' at " + std::to_string(i);
      return false;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    // Tested before an item is parsed, so "{{0}}" prints "{0}".
    if (i + 1 < n && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    // An item: {index[,alignment][:format]}
    const std::size_t start = i;
    ++i;
    std::size_t index = 0;
    bool any = false;
    while (i < n && format[i] >= '0' && format[i] <= '9') {
      index = index * 10 + static_cast<std::size_t>(format[i] - '0');
      // Stops before the index can overflow. The digit left unread then fails the check for '}'
      // below; an oversized width ends the same way.
      if (index > 1000000) break;
      any = true;
      ++i;
    }
    while (i < n && format[i] == ' ') ++i;
    if (!any) {
      error = "an item without an argument index at " + std::to_string(start);
      return false;
    }
    int width = 0;
    bool left = false;
    if (i < n && format[i] == ',') {
      ++i;
      while (i < n && format[i] == ' ') ++i;
      if (i < n && format[i] == '-') {
        left = true;
        ++i;
      }
      bool digits = false;
      while (i < n && format[i] >= '0' && format[i] <= '9') {
        width = width * 10 + (format[i] - '0');
        if (width > 100000) break;
        digits = true;
        ++i;
      }
      while (i < n && format[i] == ' ') ++i;
      if (!digits) {
        error = "an alignment without digits at " + std::to_string(start);
        return false;
      }
    }
    std::string_view spec;
    if (i < n && format[i] == ':') {
      // The specifier ends at the first brace of either kind, so braces cannot be escaped inside
      // it.
      const std::size_t specStart = ++i;
      while (i < n && format[i] != '}' && format[i] != '{') ++i;
      spec = format.substr(specStart, i - specStart);
    }
    if (i >= n || format[i] != '}') {
      error = "an unterminated item at " + std::to_string(start);
      return false;
    }
    ++i;
    if (index >= args.size()) {
      error = "index " + std::to_string(index) + " has no argument (" + std::to_string(args.size()) +
              " given)";
      return false;
    }
    // The width is measured on the bytes this item appended; longer text is never cut. "{0,5}"
    // puts three spaces before 42, "{0,-5}" puts them after it.
    const std::size_t before = out.size();
    if (!FormatValue(out, args[index], spec, error)) return false;
    const std::size_t written = out.size() - before;
    if (static_cast<std::size_t>(width) > written) {
      const std::size_t pad = static_cast<std::size_t>(width) - written;
      if (left) out.append(pad, ' ');
      else out.insert(before, pad, ' ');
    }
  }
  return true;
}

}  // namespace RuntimeUtilities::detail
