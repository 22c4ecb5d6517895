#pragma once
// One HTTP POST: the URL, the raw body bytes and the headers sent with it.
// By default the only header is "Content-Type: application/json". Timeouts of
// zero mean the transport's own settings (HttpSettings).
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
  HttpRequest() = default;
  HttpRequest(std::string u, std::string b) : url(std::move(u)), body(std::move(b)) {}

  std::string url;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers{{"Content-Type", "application/json"}};
  double connectTimeoutSeconds = 0;
  double totalTimeoutSeconds = 0;
};

// The transport's defaults for requests that do not set their own.
struct HttpSettings {
  double connectTimeoutSeconds = 10;
  double totalTimeoutSeconds = 30;
  // A longer answer body ends the request as a failure: a faulty or hostile server
  // cannot fill memory or stall a frame with parsing.
  std::size_t maxAnswerBytes = 1024 * 1024;
};

}  // namespace engine
