// Composite formatting in the .NET manner: "{index[,alignment][:format]}" items with "{{" and
// "}}" escapes; numbers take the standard formats D, F, N and G (with an optional precision)
// or custom formats made of '0', '#', '.', ',', '%' and literal text.
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace RuntimeUtilities {

// One argument of a composite format. Enumerations are written as their member name, given by
// a `ToString(E)` function found by argument-dependent lookup.
class FormatArg {
 public:
  using Value = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double,
                             std::string_view, std::string>;

  FormatArg() = default;
  FormatArg(std::nullptr_t) {}  // NOLINT: formats as ""
  template <typename B>
    requires std::same_as<B, bool>
  FormatArg(B b) : value_(b) {}  // NOLINT
  FormatArg(char c) : value_(std::string(1, c)) {}  // NOLINT
  template <std::signed_integral I>
    requires(!std::same_as<I, char>)
  FormatArg(I i) : value_(static_cast<std::int64_t>(i)) {}  // NOLINT
  template <std::unsigned_integral U>
    requires(!std::same_as<U, bool> && !std::same_as<U, char>)
  FormatArg(U u) : value_(static_cast<std::uint64_t>(u)) {}  // NOLINT
  FormatArg(float f) : value_(f) {}    // NOLINT
  FormatArg(double d) : value_(d) {}   // NOLINT
  FormatArg(const char* s) : value_(s ? std::string_view(s) : std::string_view()) {}  // NOLINT
  FormatArg(std::string_view s) : value_(s) {}          // NOLINT
  FormatArg(const std::string& s) : value_(std::string_view(s)) {}  // NOLINT
  FormatArg(std::string&& s) : value_(std::move(s)) {}  // NOLINT
  template <typename E>
    requires std::is_enum_v<E>
  FormatArg(E e) : value_(EnumText(e)) {}  // NOLINT

  const Value& value() const { return value_; }

 private:
  template <typename E>
  static std::string EnumText(E e) {
    static_assert(requires { std::string(ToString(e)); },
                  "an enumeration passed to Format needs a ToString(E) giving its member name");
    return std::string(ToString(e));
  }

  Value value_;
};

template <typename T>
concept Formattable = std::constructible_from<FormatArg, const T&>;

namespace detail {

// Appends the formatted text to `out`. On a malformed format or an index without an argument
// answers false with the reason in `error`; `out` then holds a partial result.
bool FormatComposite(std::string& out, std::string_view format, std::span<const FormatArg> args,
                     std::string& error);

// One value under a format specifier (the part after ':'), as a composite item would write it.
bool FormatValue(std::string& out, const FormatArg& arg, std::string_view spec,
                 std::string& error);

}  // namespace detail
}  // namespace RuntimeUtilities
