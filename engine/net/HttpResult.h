#pragma once
// How one request ended. ok means an answer with a status below 400 arrived;
// then body holds it. Otherwise error describes the failure: the status line
// ("HTTP/1.1 404 Not Found") for a status of 400 or more, the transport's
// message for a connection failure or timeout. text() is what the game's
// callbacks receive: the body on success, the error description otherwise.
#include <string>

namespace engine {

struct HttpResult {
  bool ok = false;
  long status = 0;  // 0 when no answer arrived
  std::string body;
  std::string error;

  const std::string& text() const { return ok ? body : error; }

  static HttpResult success(std::string body, long status = 200) {
    return HttpResult{true, status, std::move(body), {}};
  }
  // An answer with a status of 400 or more: the caller sees the status line, not the body.
  static HttpResult httpError(long status, std::string statusLine, std::string body = {}) {
    return HttpResult{false, status, std::move(body), std::move(statusLine)};
  }
  static HttpResult failure(std::string error) { return HttpResult{false, 0, {}, std::move(error)}; }
};

}  // namespace engine
