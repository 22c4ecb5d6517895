// A normal version check on the development server while slow clients hold
// connections: N clients each dripping one byte of a request every 50 ms, or
// N idle connections that never send, each from its own loopback address
// (127.0.1.x), so no per-address cap spares the server. Prints the median and
// the largest latency of the normal request from 127.0.0.1 and its ratio to
// the same request with no slow clients, and the time stop() takes while they
// drip. Exits non-zero when a normal request fails.
#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchRun.h"
#include "server/GameServer.h"
#include "server/SystemServerClock.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kSlowRequest =
    "POST /uploadfast/updateversion HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
    "Content-Length: 24\r\n\r\n{\"bag\":{\"apkId\":\"8002\"}}";

int connectFrom(const std::string& source, int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, source.c_str(), &local.sin_addr);
  if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
    close(fd);
    return -1;
  }
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Slow clients on one driver thread; a connection the server ends is made again.
class SlowClients {
 public:
  SlowClients(int port, int count, bool drip) : port_(port), drip_(drip) {
    for (int i = 0; i < count; ++i) conns_.push_back({fmt::format("127.0.1.{}", i % 250 + 1), -1, 0});
    for (auto& c : conns_) c.fd = connectFrom(c.source, port_);
    driver_ = std::thread([this] { drive(); });
  }
  ~SlowClients() {
    done_ = true;
    driver_.join();
    for (auto& c : conns_)
      if (c.fd >= 0) close(c.fd);
  }

 private:
  struct Conn {
    std::string source;
    int fd;
    std::size_t sent;
  };
  void drive() {
    while (!done_) {
      for (auto& c : conns_) {
        if (c.fd >= 0) {
          char sink[512];
          const ssize_t got = recv(c.fd, sink, sizeof sink, MSG_DONTWAIT);
          if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
            close(c.fd);
            c.fd = -1;
          }
        }
        if (c.fd < 0) {
          c.fd = connectFrom(c.source, port_);
          c.sent = 0;
          continue;
        }
        if (drip_ && c.sent + 1 < kSlowRequest.size()) {
          if (send(c.fd, kSlowRequest.data() + c.sent, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) ++c.sent;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  int port_;
  bool drip_;
  std::vector<Conn> conns_;
  std::atomic<bool> done_{false};
  std::thread driver_;
};

// One version check on a fresh connection; seconds, or a negative value on failure.
double normalRequest(int port) {
  const auto start = Clock::now();
  const int fd = connectFrom("127.0.0.1", port);
  if (fd < 0) return -1;
  const std::string req = std::string(kSlowRequest.substr(0, kSlowRequest.find("\r\n\r\n"))) + "\r\nConnection: close" +
                          std::string(kSlowRequest.substr(kSlowRequest.find("\r\n\r\n")));
  if (send(fd, req.data(), req.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(req.size())) {
    close(fd);
    return -1;
  }
  std::string answer;
  char buf[4096];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 60000) <= 0) break;
    const ssize_t got = recv(fd, buf, sizeof buf, 0);
    if (got <= 0) break;
    answer.append(buf, static_cast<std::size_t>(got));
  }
  close(fd);
  if (answer.rfind("HTTP/1.1 200", 0) != 0 || answer.find("\"code\":200") == std::string::npos) return -1;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Figures {
  double median = 0;
  double max = 0;
  int failures = 0;
};

Figures measure(int port, int samples) {
  std::vector<double> t;
  Figures f;
  for (int i = 0; i < samples; ++i) {
    const double s = normalRequest(port);
    if (s < 0) ++f.failures;
    else t.push_back(s);
  }
  if (t.empty()) return f;
  std::sort(t.begin(), t.end());
  f.median = t[t.size() / 2];
  f.max = t.back();
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  const int samples = bench::smokeRun(argc, argv) ? 5 : 40;
  auto start = [] {
    auto srv = std::make_unique<server::GameServer>(server::ServerSettings{}, std::make_shared<server::SystemServerClock>(),
                                                    std::filesystem::path());
    srv->log().setEcho(false);
    srv->start(0);
    return srv;
  };
  auto srv = start();
  const Figures base = measure(srv->port(), samples);
  fmt::print("no slow clients: median {:.2f} ms, max {:.2f} ms\n", base.median * 1e3, base.max * 1e3);
  int failures = base.failures;
  struct Load {
    int count;
    bool drip;
  };
  for (const Load load : {Load{8, true}, Load{64, true}, Load{64, false}}) {
    SlowClients slow(srv->port(), load.count, load.drip);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let them take their connections
    const Figures f = measure(srv->port(), samples);
    failures += f.failures;
    fmt::print("{:2} {} clients: median {:.2f} ms, max {:.2f} ms (x{:.1f} / x{:.1f} the unloaded request), {} failed\n",
               load.count, load.drip ? "dripping" : "idle   ", f.median * 1e3, f.max * 1e3,
               base.median > 0 ? f.median / base.median : 0.0, base.max > 0 ? f.max / base.max : 0.0, f.failures);
  }
  {
    SlowClients slow(srv->port(), 8, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto t0 = Clock::now();
    srv->stop();
    fmt::print("stop() with 8 dripping clients: {:.0f} ms\n",
               std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  if (failures > 0) {
    fmt::print(stderr, "{} normal requests failed\n", failures);
    return 1;
  }
  return 0;
}
