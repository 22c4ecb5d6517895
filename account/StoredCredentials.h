#pragma once
// The remembered login ("account_pwd"): the text of
// {"mIntentPhone": phone, "mIntentPwd": password}, kept in the protected
// store (encrypted at rest), never in the plain key-value store or a log.
#include <optional>
#include <string>

class StoredCredentials {
 public:
  StoredCredentials() = delete;

  // The stored record's text; none when nothing is stored, the store is
  // missing, or the record cannot be decrypted.
  static std::optional<std::string> read();
  // Replaces the record. Returns false (and logs why, without the values)
  // when there is no protected store or it cannot write.
  static bool write(const std::string& phone, const std::string& password);
};
