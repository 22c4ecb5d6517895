#pragma once
// One HTTP answer of the development server: always a JSON body.
#include <string>
#include <utility>
#include <vector>

namespace server {

struct HttpAnswer {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  bool close = false;  // end the connection after this answer

  // The bytes on the wire; keepAlive false adds "Connection: close".
  std::string wireText(bool keepAlive) const;
  static const char* reason(int status);
};

}  // namespace server
