// Resolves the backslash escapes of dictionary values, by the rules of regular-expression
// unescaping: \n \t \r \a \b \e \f \v, \xHH, \uHHHH (UTF-16 pairs combine), octal \0..\777,
// \cX control characters; a backslash before any other character gives that character.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class UnescapeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// UTF-8 in and out. Raises UnescapeError for a backslash at the end, a short hexadecimal
// escape or a bad control escape.
std::string RegexUnescape(std::string_view text);
