#pragma once
// The user of this session. mIntentPwd and idCard are secrets: never log them.
#include <cstdint>
#include <optional>
#include <string>

class UserInfo {
 public:
  std::optional<std::string> onlyId;  // server's user id, from the login answer
  std::string sessionId;              // sent in the header; nothing sets it
  std::string userName;               // account name of the last login request
  std::string mIntentPhone;           // handed over by the host, for the automatic login
  std::string mIntentPwd;
  bool realNameFlag = false;          // identity card registered on the server
  std::string realName;
  std::string idCard;
  int32_t platform = 0;

  const std::string& GetUserName() const { return userName; }
};
