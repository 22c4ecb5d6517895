#pragma once
// One account row as the handlers see it.
#include <cstdint>
#include <string>

namespace server {

struct UserRecord {
  std::string userId;
  std::string phone;
  std::string passwordHash;
  std::string idcardName;
  std::string idcardNumber;
  bool idcardRecorded = false;
  int failedLogins = 0;
  std::int64_t lockedUntil = 0;
  std::int64_t lastLoginAt = 0;
  std::string lastLoginAddr;
};

}  // namespace server
