#pragma once
// Header part of a header-and-body request, with the fields of the bridge's
// request header. Not filled by the transports, which build their JSON directly.
#include <cstdint>
#include <string>

struct HttpHeader {
  std::string deviceToken;
  int32_t versionCode = 0;
  std::string versionName;
  std::string appName;
  std::string osType;
  std::string mac;
  std::string token;
  int64_t timestamp = 0;
  int32_t appType = 0;
  std::string onlyId;
};
