#pragma once
// Player accounts in the server database: phone number as the account name,
// the Argon2id hash, the real-name record, the failed-login counter and the last login.
#include <cstdint>
#include <optional>
#include <string>

#include "server/SqliteDatabase.h"
#include "server/UserRecord.h"

namespace server {

class AccountStore {
 public:
  explicit AccountStore(SqliteDatabase& db);

  std::optional<UserRecord> findByPhone(const std::string& phone);
  // False when the phone is already registered.
  bool create(const std::string& phone, const std::string& passwordHash, std::int64_t now);
  // Counts a failed login; locks the account for lockoutSeconds once maxFailed is reached.
  // Returns true when this failure locked it.
  bool recordFailedLogin(const std::string& phone, std::int64_t now, int maxFailed, int lockoutSeconds);
  void recordLogin(const std::string& phone, const std::string& remoteAddr, std::int64_t now);
  // New hash; also lifts a lockout, since the change was proven with an SMS code.
  void updatePassword(const std::string& phone, const std::string& passwordHash);
  void setRealName(const std::string& phone, const std::string& name, const std::string& number);
  // The user who last logged in from this address, or "" when none did.
  std::string lastUserAt(const std::string& remoteAddr);

 private:
  SqliteDatabase& db_;
};

}  // namespace server
