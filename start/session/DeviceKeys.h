#pragma once
// The publisher layer's two values in the device storage:
//   "is_agree_person_key"  integer in the key-value store, 1 once consent was given;
//   "account_pwd"          the JSON text {"mIntentPhone": ..., "mIntentPwd": ...},
//                          kept in the protected store (encrypted at rest).
// Both go through the current engine's stores. A missing store or a store error
// is logged (never with the value) and reads as "nothing stored".
#include <string>

class DeviceKeys {
 public:
  DeviceKeys() = delete;

  // 0 when missing.
  static int readAgreePerson();
  static void writeAgreePerson(int value);

  // The stored JSON text, or "" when nothing is stored.
  static std::string readAccountPwd();
  // Stores {"mIntentPhone": phone, "mIntentPwd": password} in this key order.
  static void writeAccountPwd(const std::string& phone, const std::string& password);
};
