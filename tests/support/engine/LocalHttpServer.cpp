#include "tests/support/engine/LocalHttpServer.h"

#include <stdexcept>

namespace engine::test {

LocalHttpServer::LocalHttpServer() {
  // One request per connection: stop() never waits for an idle keep-alive client.
  server_.set_keep_alive_max_count(1);
}

LocalHttpServer::~LocalHttpServer() { stop(); }

void LocalHttpServer::start() {
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("test server cannot bind 127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // The socket listens already; wait for the accept loop so stop() cannot miss it.
  while (!server_.is_running()) std::this_thread::yield();
}

void LocalHttpServer::stop() {
  if (!thread_.joinable()) return;
  server_.stop();
  thread_.join();
}

}  // namespace engine::test
