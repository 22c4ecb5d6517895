#pragma once
// The account and identity checks the server applies to what players type.
#include <cstddef>
#include <string_view>

namespace server {

class IdentityRules {
 public:
  // Mainland mobile number: 11 digits, "1", then 3-9.
  static bool isMainlandMobile(std::string_view phone);
  // 18-character resident identity number: 17 digits and the ISO 7064 MOD 11-2 check character.
  static bool isIdCardNumber(std::string_view number);
  // Characters (code points) of a UTF-8 text; the body parser has already rejected invalid UTF-8.
  static std::size_t characterCount(std::string_view utf8);
};

}  // namespace server
