#pragma once
// A cpp-httplib server on 127.0.0.1 with a free port, running in a background
// thread for the lifetime of the object. Tests add their routes through
// server() before start(), then talk to url().
#include <httplib.h>

#include <string>
#include <thread>

namespace engine::test {

class LocalHttpServer {
 public:
  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  httplib::Server& server() { return server_; }
  // Binds to port 0 and starts serving; returns once the server accepts.
  void start();
  void stop();
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace engine::test
