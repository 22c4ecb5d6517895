#pragma once
// Date-times on the wire are "yyyy-MM-dd HH:mm:ss" in UTC: the one form the
// client's parser reads for both "SysDate" and "apkCD".
#include <cstdint>
#include <string>

namespace server {

class UtcTimeText {
 public:
  static std::string format(std::int64_t unixSeconds);
};

}  // namespace server
