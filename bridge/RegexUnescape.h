#pragma once
// Resolves backslash escapes the way regular-expression syntax writes them
// (the host sends its URLs with "\/" for "/"):
//   \xHH (exactly 2 hex digits), \uHHHH (exactly 4; a surrogate pair joins),
//   octal \0 to \377 (up to 3 digits), \a \b \t \n \v \f \r \e,
//   \cX (control character, X a letter or one of @ [ \ ] ^ _),
//   and a backslash before any other character is dropped.
// The result is UTF-8. A malformed escape (trailing backslash, too few hex
// digits, \c without a control letter, a lone surrogate) gives nullopt and
// a short reason in *error.
#include <optional>
#include <string>
#include <string_view>

class RegexUnescape {
 public:
  RegexUnescape() = delete;
  static std::optional<std::string> unescape(std::string_view text, std::string* error = nullptr);
};
