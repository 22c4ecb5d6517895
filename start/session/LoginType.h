#pragma once
// Login types; only PASSWORD is ever sent.
#include <string_view>

namespace ConstValue {

struct LoginType {
  static constexpr std::string_view PASSWORD = "password";
  static constexpr std::string_view WECHAT = "wx";
  static constexpr std::string_view SMS = "sms";
};

}  // namespace ConstValue
