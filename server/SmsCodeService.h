#pragma once
// SMS verification codes: six random digits, bound to a phone and a code type,
// valid for a limited time and used once. There is no SMS gateway: the code is
// delivered as one log line and one line appended to the outbox file.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "server/ServerKey.h"
#include "server/ServerLog.h"
#include "server/ServerSettings.h"
#include "server/SqliteDatabase.h"

namespace server {

class SmsCodeService {
 public:
  // outbox empty: delivered through the log only.
  SmsCodeService(SqliteDatabase& db, const ServerKey& key, const ServerSettings& settings, ServerLog& log,
                 std::filesystem::path outbox);

  // Issues and delivers a code; throws ApiRefusal when the phone's rate limits are reached.
  void issue(const std::string& phone, const std::string& codeType, std::int64_t now);
  // Consumes a matching live code; throws ApiRefusal when there is none.
  void consume(const std::string& phone, const std::string& codeType, const std::string& code, std::int64_t now);

  const std::filesystem::path& outboxPath() const { return outbox_; }
  // The last code delivered to a phone in this process, "" when none: the outbox for in-process tests.
  std::string lastDelivered(const std::string& phone) const;

 private:
  std::vector<unsigned char> codeMac(const std::string& phone, const std::string& codeType,
                                     const std::string& code) const;
  void deliver(const std::string& line);

  SqliteDatabase& db_;
  const ServerKey& key_;
  const ServerSettings& settings_;
  ServerLog& log_;
  std::filesystem::path outbox_;
  mutable std::mutex outboxMutex_;
  std::map<std::string, std::string> lastDelivered_;
};

}  // namespace server
