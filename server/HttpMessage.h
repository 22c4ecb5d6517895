#pragma once
// One HTTP request as the reader assembled it. Header names are lower case.
#include <map>
#include <string>

namespace server {

struct HttpMessage {
  std::string method;
  std::string target;  // as sent, query included
  std::string path;    // the target up to '?'
  std::multimap<std::string, std::string> headers;
  std::string body;
  bool keepAlive = true;

  // The first value of a header, "" when absent.
  std::string header(const std::string& lowerName) const {
    auto it = headers.find(lowerName);
    return it == headers.end() ? std::string() : it->second;
  }
};

}  // namespace server
