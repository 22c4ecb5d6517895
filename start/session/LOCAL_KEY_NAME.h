#pragma once
// Names of the publisher layer's values in the device storage.
#include <string_view>

namespace ConstValue {

struct LOCAL_KEY_NAME {
  // Integer; 1 once the player accepted the consent panel.
  static constexpr std::string_view isAgreePerson = "is_agree_person_key";
  // JSON text {"mIntentPhone": ..., "mIntentPwd": ...}; kept in the protected store.
  static constexpr std::string_view account_pwd = "account_pwd";
  // Reserved name; nothing is stored under it.
  static constexpr std::string_view isRealName = "is_realname_key";
};

}  // namespace ConstValue
