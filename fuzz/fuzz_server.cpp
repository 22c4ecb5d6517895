// The development server in-process: the input is the bytes of a connection,
// read as requests and answered by the server's own handler one after another.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "server/GameServer.h"
#include "server/HttpRequestReader.h"
#include "server/SystemServerClock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static server::GameServer* srv = [] {
    server::ServerSettings s;
    s.argon2OpsLimit = 1;
    s.argon2MemLimitBytes = 8192;
    s.smsCooldownSeconds = 0;
    auto* g = new server::GameServer(s, std::make_shared<server::SystemServerClock>(), {});
    g->log().setEcho(false);
    return g;
  }();
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  server::HttpRequestReader reader(server::HttpRequestReader::Limits{});
  while (!rest.empty()) {
    rest.remove_prefix(reader.feed(rest));
    if (reader.state() == server::HttpRequestReader::State::Failed) {
      const server::HttpAnswer a = server::GameServer::refusal(reader.failureStatus());
      if (a.status < 400 || a.body.empty()) std::abort();
      break;
    }
    if (reader.state() != server::HttpRequestReader::State::Done) break;
    const server::HttpAnswer a = srv->handle(reader.take(), "127.0.0.1");
    // Every answer is JSON with a code.
    if (a.body.find("\"code\":") == std::string::npos) std::abort();
    a.wireText(true);
  }
  return 0;
}
