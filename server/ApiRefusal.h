#pragma once
// A request the server declines. Handlers throw it; the dispatcher turns it into
// {"code": code, "exp": exp} with the given HTTP status. It never leaves the server.
#include <stdexcept>
#include <string>

namespace server {

class ApiRefusal : public std::runtime_error {
 public:
  ApiRefusal(int code, std::string exp, int httpStatus = 200);

  int code() const { return code_; }
  const std::string& exp() const { return exp_; }
  int httpStatus() const { return httpStatus_; }

 private:
  int code_;
  std::string exp_;
  int httpStatus_;
};

}  // namespace server
