#pragma once
// The server's sockets: one listening socket, one thread per connection, and
// the limits that keep slow or idle clients from holding the server: a
// deadline for each request's line, headers and body, a cap on connections in
// all and per client address, and a stop that ends every connection at once.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/HttpAnswer.h"
#include "server/HttpMessage.h"
#include "server/HttpRequestReader.h"

namespace server {

class HttpListener {
 public:
  struct Limits {
    std::chrono::milliseconds requestDeadline{5000};  // from the connection (or the first byte after a kept-alive answer)
    std::chrono::milliseconds keepAliveIdle{5000};
    std::chrono::milliseconds writeTimeout{5000};
    int maxConnections = 256;
    int maxConnectionsPerAddress = 16;
    int maxRequestsPerConnection = 1;
    HttpRequestReader::Limits request;
  };
  using Handler = std::function<HttpAnswer(const HttpMessage&, const std::string& remoteAddr)>;
  // The answer for a request refused before any handler (400, 408, 413, 414, 429, 431, 503).
  using Refusal = std::function<HttpAnswer(int status)>;
  using Warn = std::function<void(const std::string&)>;

  HttpListener(Limits limits, Handler handler, Refusal refusal, Warn warn);
  ~HttpListener();
  HttpListener(const HttpListener&) = delete;
  HttpListener& operator=(const HttpListener&) = delete;

  // Binds host:port (0: a free port) and listens; returns the port. Throws std::runtime_error.
  int bind(const std::string& host, int port);
  void start();
  // Stops accepting, ends every connection and waits for their threads. Safe to call twice.
  void stop();
  int openConnections() const;

 private:
  struct Connection {
    int fd = -1;
    std::string addr;
    std::thread thread;
    bool finished = false;
    bool addressReleased = false;
  };

  void acceptLoop();
  void admit(int fd, const std::string& addr);
  void serve(std::uint64_t id, int fd, const std::string& addr);
  bool writeAll(int fd, std::string_view data);
  void finish(std::uint64_t id, int fd, bool linger);
  void releaseAddress(std::uint64_t id);
  void reapFinished();

  Limits limits_;
  Handler handler_;
  Refusal refusal_;
  Warn warn_;
  int listenFd_ = -1;
  int wakeFd_ = -1;
  std::thread acceptor_;
  std::atomic<bool> stopping_{false};

  mutable std::mutex mutex_;
  std::map<std::uint64_t, Connection> connections_;
  std::map<std::string, int> perAddress_;
  std::map<std::string, bool> refusedAddress_;  // warned once until the address drops below its cap
  std::uint64_t nextId_ = 1;
};

}  // namespace server
