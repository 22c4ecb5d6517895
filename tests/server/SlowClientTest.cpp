// Clients that drip, idle or crowd must not hold up anyone else, nor a stop.
// Connections come from their own loopback addresses (127.0.1.x), the normal
// client from 127.0.0.1, so the per-address cap alone cannot spare the server.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/ServerFixture.h"

namespace server::testing {
namespace {

// Stops in the middle of a header name with no blank line after it, so the request head stays
// incomplete however long the server waits.
constexpr const char* kPartial = "POST /uploadfast/updateversion HTTP/1.1\r\nHost: x\r\nContent-Le";

// Owns one connected descriptor and closes it on destruction. An fd of -1 means that bind or
// connect failed, or that the object was moved from.
struct Socket {
  int fd = -1;
  explicit Socket(const std::string& source, int port) {
    fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &local.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    // Binding before connecting fixes the source address the server sees. The local port stays 0,
    // so the kernel picks a free one.
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
      close(fd);
      fd = -1;
    }
  }
  ~Socket() {
    if (fd >= 0) close(fd);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  // A growing vector moves its elements. Without resetting the source, its destructor would close
  // the descriptor the new element now holds.
  Socket(Socket&& o) noexcept : fd(o.fd) { o.fd = -1; }

  // The server may already have closed the connection; without MSG_NOSIGNAL such a write would
  // raise SIGPIPE and end the test process.
  void send(const std::string& s) const { ::send(fd, s.data(), s.size(), MSG_NOSIGNAL); }
  // Everything until the server closes (or waitMs passes without a byte).
  std::string readToEnd(int waitMs = 20000) const {
    std::string out;
    char buf[4096];
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      // The wait starts anew after each chunk, so waitMs limits silence, not total time. The
      // marker keeps a timeout apart from a close without data, which returns an empty string.
      if (poll(&p, 1, waitMs) <= 0) return out + "<still open>";
      const ssize_t n = recv(fd, buf, sizeof buf, 0);
      // Zero is an orderly close and a negative value an error such as a reset; both count as the
      // end, and what was read so far is returned.
      if (n <= 0) return out;
      out.append(buf, static_cast<std::size_t>(n));
    }
  }
  // Polls without waiting. Unread data and a close both make the socket readable, so true means
  // that the server has neither answered nor hung up.
  bool stillOpen() const {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) == 0;
  }
};

std::string source(int i) { return "127.0.1." + std::to_string(i % 250 + 1); }

class SlowClientTest : public ServerFixture {
 protected:
  void serve(int deadlineSeconds, int perAddress = 16) {
    ServerSettings s = testSettings();
    s.readTimeoutSeconds = deadlineSeconds;
    s.maxConnectionsPerAddress = perAddress;
    startServer(s);
  }
  // Reads until the server closes, so a connection kept open after the answer would cost the full
  // 20 seconds and leave the marker at the end.
  std::string versionCheckFrom(const std::string& from) const {
    Socket c(from, server_->port());
    const std::string body = R"({"bag":{"apkId":"8002"}})";
    c.send("POST /uploadfast/updateversion HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body);
    return c.readToEnd();
  }
};

TEST_F(SlowClientTest, ANormalRequestIsServedWhileSixtyFourSlowClientsHoldConnections) {
  serve(60);  // far beyond this test: a server that waits on them cannot answer in time
  std::vector<Socket> slow;
  // The 64 indexes give 64 different addresses, so no slow client comes near the cap of 16 per
  // address.
  for (int i = 0; i < 64; ++i) {
    slow.emplace_back(source(i), server_->port());
    ASSERT_GE(slow.back().fd, 0);
    if (i % 2 == 0) slow.back().send(kPartial);  // half drip a request, half stay idle
  }
  const auto started = std::chrono::steady_clock::now();
  const std::string answer = versionCheckFrom("127.0.0.1");
  const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  // The time is only recorded in the test report; no limit is asserted on it.
  RecordProperty("normal_request_ms_with_64_slow_clients", std::to_string(ms));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK", 0), 0u) << answer;
  EXPECT_NE(answer.find("\"code\":200"), std::string::npos);
  for (const auto& s : slow) EXPECT_TRUE(s.stillOpen()) << "answered before any slow client was let go";
}

TEST_F(SlowClientTest, ClientsPastTheDeadlineAreLetGo) {
  // The three clients below stall at different stages: before the first byte, inside the headers
  // and inside the body. The first is closed silently, the other two get a 408.
  serve(1);
  Socket idle(source(1), server_->port());
  Socket partial(source(2), server_->port());
  Socket body(source(3), server_->port());
  partial.send(kPartial);
  // Promises 100 body bytes and sends 6, so the headers are complete but the body is not.
  body.send("POST /uploadfast/updateversion HTTP/1.1\r\nContent-Length: 100\r\n\r\n{\"bag\"");
  EXPECT_EQ(idle.readToEnd(), "") << "closed without a word";
  for (const Socket* s : {&partial, &body}) {
    const std::string answer = s->readToEnd();
    EXPECT_EQ(answer.rfind("HTTP/1.1 408", 0), 0u) << answer;
    EXPECT_NE(answer.find("\"code\":408"), std::string::npos) << answer;
  }
  EXPECT_NE(versionCheckFrom("127.0.0.1").find("\"code\":200"), std::string::npos);
}

TEST_F(SlowClientTest, OneAddressCannotTakeEveryConnection) {
  serve(60, 3);
  std::vector<Socket> held;
  // connect can succeed once the kernel has finished the handshake, before the server has
  // accepted, so three open sockets need not yet be three counted ones.
  for (int i = 0; i < 3; ++i) held.emplace_back("127.0.0.9", server_->port());
  // The cap counts connections the server has taken; give it the three first.
  for (int i = 0; i < 100 && held.front().stillOpen(); ++i) {
    Socket probe("127.0.0.9", server_->port());
    const std::string answer = probe.readToEnd();
    // The only way to pass is through this branch; a loop that ends without a 429 reaches the FAIL
    // below.
    if (answer.find("429") != std::string::npos) {
      EXPECT_NE(answer.find("\"code\":429"), std::string::npos) << answer;
      EXPECT_NE(versionCheckFrom("127.0.0.1").find("\"code\":200"), std::string::npos) << "other addresses are served";
      for (const auto& h : held) EXPECT_TRUE(h.stillOpen());
      return;
    }
  }
  FAIL() << "the fourth connection from one address was never refused";
}

TEST_F(SlowClientTest, ClientsThatReconnectAsSoonAsTheyAreAnsweredStayWithinTheirCap) {
  constexpr int kClients = 8;
  serve(60, kClients);  // exactly one connection per client; one request per connection
  // Eight threads add to this counter, so it is atomic. A request without any response counts as
  // refused too.
  std::atomic<int> refused{0};
  std::vector<std::thread> clients;
  for (int t = 0; t < kClients; ++t) {
    clients.emplace_back([&] {
      // The client stops reading at the end of the body, before the server has closed its side.
      httplib::Client c("127.0.0.1", server_->port());
      c.set_read_timeout(60, 0);
      // Each thread opens its next connection as soon as it has an answer. If the finished one
      // still counted against the address, the eight clients would need a ninth slot and one would
      // be turned away.
      for (int i = 0; i < 100; ++i) {
        const auto r = c.Post("/uploadfast/updateversion", R"({"bag":{"apkId":"8002"}})", "application/json");
        if (!r || r->status != 200) ++refused;
      }
    });
  }
  for (auto& t : clients) t.join();
  EXPECT_EQ(refused.load(), 0);
}

TEST_F(SlowClientTest, StopEndsDrippingClientsAndHeldRequestsAtOnce) {
  ServerSettings s = testSettings();
  s.readTimeoutSeconds = 60;
  s.noAnswerHoldSeconds = 60;
  // This route now holds its request for noAnswerHoldSeconds, here 60, which is longer than
  // readToEnd waits, so only the stop can end it in time.
  s.testSwitches["/advertisementfast/getadapk"] = TestSwitchMode::NoAnswer;
  startServer(s);
  std::vector<Socket> slow;
  for (int i = 0; i < 8; ++i) {
    slow.emplace_back(source(i), server_->port());
    slow.back().send(kPartial);
  }
  Socket held("127.0.0.1", server_->port());
  held.send("POST /advertisementfast/getadapk HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}");
  // Stopping on a second thread lets this one watch the sockets meanwhile. Up to the join only
  // EXPECT checks are used: an early return would destroy a joinable thread and terminate the
  // process.
  std::thread stopper([this] { server_->stop(); });
  for (const auto& c : slow) EXPECT_EQ(c.readToEnd(), "") << "ended by the stop, long before its deadline";
  const std::string answer = held.readToEnd();
  EXPECT_EQ(answer.find("<still open>"), std::string::npos) << answer;
  stopper.join();
}

}  // namespace
}  // namespace server::testing
