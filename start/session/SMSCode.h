#pragma once
// Code types of an SMS-code request.
#include <string_view>

namespace ConstValue {

struct SMSCode {
  static constexpr std::string_view KEY_OPERATION = "KEY_OPERATION";
  static constexpr std::string_view RESET_PASSWORD = "RESET_PASSWORD";  // password-change form
  static constexpr std::string_view LOGIN = "LOGIN";
  static constexpr std::string_view REGISTERATION = "REGISTERATION";  // every other form
};

}  // namespace ConstValue
