/*
 * Accepts TCP connections on one thread and serves each admitted one on its own: bytes go into an
 * HttpRequestReader, the finished message to the handler, and the answer back to the socket.
 * bind() must come before start(), and stop() closes the listening socket, so serving again needs
 * a new bind(). The connection map and the per-address counts are shared under mutex_. A serving
 * thread marks its entry finished, and the accept loop or stop() joins it later.
 */
#include "server/HttpListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

// Timeout for poll(): 0 once the time has come, otherwise at most 60000 ms, so serve() waits out a
// longer limit in several rounds. Fractions are cut off: 0.4 ms left already counts as expired.
int millisUntil(Clock::time_point t) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now()).count();
  if (ms <= 0) return 0;
  return ms > 60000 ? 60000 : static_cast<int>(ms);
}

std::string peerText(const sockaddr_storage& ss) {
  // Zeroed, so an address family other than the two below gives an empty string.
  char buf[INET6_ADDRSTRLEN] = {};
  if (ss.ss_family == AF_INET) {
    const auto* a = reinterpret_cast<const sockaddr_in*>(&ss);
    inet_ntop(AF_INET, &a->sin_addr, buf, sizeof buf);
  } else if (ss.ss_family == AF_INET6) {
    const auto* a = reinterpret_cast<const sockaddr_in6*>(&ss);
    // A dual-stack socket reports an IPv4 peer in mapped form, with the IPv4 address in the last 4
    // of 16 bytes. Unwrapping it gives a client the same text, and so the same per-address count,
    // on either kind of socket.
    if (IN6_IS_ADDR_V4MAPPED(&a->sin6_addr)) {
      in_addr v4{};
      std::memcpy(&v4, a->sin6_addr.s6_addr + 12, sizeof v4);
      inet_ntop(AF_INET, &v4, buf, sizeof buf);
    } else {
      inet_ntop(AF_INET6, &a->sin6_addr, buf, sizeof buf);
    }
  }
  return buf;
}

}  // namespace

HttpListener::HttpListener(Limits limits, Handler handler, Refusal refusal, Warn warn)
    : limits_(limits), handler_(std::move(handler)), refusal_(std::move(refusal)), warn_(std::move(warn)) {}

HttpListener::~HttpListener() {
  stop();
  if (listenFd_ >= 0) close(listenFd_);
  if (wakeFd_ >= 0) close(wakeFd_);
}

int HttpListener::bind(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found)
    throw std::runtime_error(fmt::format("cannot resolve {}", host));
  int fd = -1;
  int err = 0;
  // Tries the resolved addresses in order until one both binds and listens. A failure puts fd back
  // to -1 so the loop goes on, and err keeps the latest reason for the exception.
  for (addrinfo* ai = found; ai && fd < 0; ai = ai->ai_next) {
    fd = socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) {
      err = errno;
      continue;
    }
    // SO_REUSEADDR only: SO_REUSEPORT would let a second server share a busy port and
    // split the clients between two sets of accounts and codes.
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd, ai->ai_addr, ai->ai_addrlen) != 0 || listen(fd, 512) != 0) {
      err = errno;
      close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(found);
  if (fd < 0 && err == EADDRINUSE)
    throw std::runtime_error(fmt::format("cannot listen on {}:{}: the port is in use by another program", host, port));
  if (fd < 0)
    throw std::runtime_error(fmt::format("cannot listen on {}:{}{}", host, port,
                                         err != 0 ? fmt::format(": {}", std::strerror(err)) : std::string()));
  // With port 0 the kernel picks the port, so the real number has to be read back from the socket.
  sockaddr_storage ss{};
  socklen_t len = sizeof ss;
  getsockname(fd, reinterpret_cast<sockaddr*>(&ss), &len);
  const int bound = ss.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&ss)->sin6_port)
                                             : ntohs(reinterpret_cast<sockaddr_in*>(&ss)->sin_port);
  // Replaced after the new socket works, so a bind() that throws leaves an earlier socket in
  // place.
  if (listenFd_ >= 0) close(listenFd_);
  listenFd_ = fd;
  return bound;
}

void HttpListener::start() {
  if (listenFd_ < 0) throw std::runtime_error("listener not bound");
  // Kept across stop() and reused by a later start(). Nonblocking, so the read that empties it in
  // stop() cannot hang.
  if (wakeFd_ < 0) wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) throw std::runtime_error("cannot create the stop event");
  stopping_ = false;
  acceptor_ = std::thread([this] { acceptLoop(); });
}

void HttpListener::stop() {
  if (!acceptor_.joinable()) return;
  // The flag must be set before the wake-up is written, so that the accept loop sees it when
  // poll() returns. Once the acceptor is joined, no connection can be added behind the shutdown
  // below.
  stopping_ = true;
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto w = write(wakeFd_, &one, sizeof one);
  acceptor_.join();
  close(listenFd_);
  listenFd_ = -1;
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> g(mutex_);
    // Wakes every reader and writer; each thread closes its own socket.
    for (auto& [id, c] : connections_)
      if (!c.finished) shutdown(c.fd, SHUT_RDWR);
    // Handles are moved out under the lock but joined after it: each serving thread takes mutex_
    // in finish(), so joining while holding it would deadlock.
    for (auto& [id, c] : connections_) threads.push_back(std::move(c.thread));
  }
  for (auto& t : threads)
    if (t.joinable()) t.join();
  std::lock_guard<std::mutex> g(mutex_);
  connections_.clear();
  perAddress_.clear();
  // Empties the event counter. Left set, it would make poll() return at once on every round after
  // a later start().
  std::uint64_t drained = 0;
  [[maybe_unused]] const auto r = read(wakeFd_, &drained, sizeof drained);
}

int HttpListener::openConnections() const {
  std::lock_guard<std::mutex> g(mutex_);
  // Includes entries whose thread has finished but has not been reaped yet.
  return static_cast<int>(connections_.size());
}

void HttpListener::acceptLoop() {
  while (!stopping_) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    // The one-second timeout lets finished threads be reaped even when nobody connects.
    const int n = poll(fds, 2, 1000);
    reapFinished();
    if (stopping_) break;
    if (n <= 0 || !(fds[0].revents & POLLIN)) continue;
    sockaddr_storage ss{};
    socklen_t len = sizeof ss;
    // The deadlines rest on SOCK_NONBLOCK: send() and recv() return at once, and the waiting is
    // left to poll() with its timeout.
    const int fd = accept4(listenFd_, reinterpret_cast<sockaddr*>(&ss), &len, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      // Out of descriptors: let connections end before trying again.
      if (errno == EMFILE || errno == ENFILE) poll(fds + 1, 1, 100);
      continue;
    }
    admit(fd, peerText(ss));
  }
}

// Takes over the socket: either a serving thread gets it, or it is answered with 503 (total cap,
// or no thread) or 429 (address cap) and closed here.
void HttpListener::admit(int fd, const std::string& addr) {
  int status = 0;
  {
    // Held while the thread starts, so the new thread cannot get into releaseAddress() or finish()
    // before its entry and its address count are complete.
    std::lock_guard<std::mutex> g(mutex_);
    if (static_cast<int>(connections_.size()) >= limits_.maxConnections) status = 503;
    else if (perAddress_[addr] >= limits_.maxConnectionsPerAddress) status = 429;
    if (status == 0) {
      const std::uint64_t id = nextId_++;
      try {
        Connection& c = connections_[id];
        c.fd = fd;
        c.addr = addr;
        c.thread = std::thread([this, id, fd, addr] { serve(id, fd, addr); });
        ++perAddress_[addr];
        // An admitted connection arms the warning for this address again.
        refusedAddress_.erase(addr);
        return;
      } catch (const std::exception&) {
        // No thread to be had (a process limit): refuse this one rather than end the server.
        connections_.erase(id);
        status = 503;
      }
    }
    // A negative status means the same refusal without a log line: the first 429 for an address is
    // logged, the next becomes -429 and just gets its answer.
    if (refusedAddress_[addr]) status = -status;  // already warned
    else refusedAddress_[addr] = true;
  }
  if (status > 0)
    warn_(status == 503 ? fmt::format("{} connections open: refusing more (from {})", limits_.maxConnections, addr)
                        : fmt::format("{} has {} connections open: refusing more", addr, limits_.maxConnectionsPerAddress));
  // Best effort and never blocking: the accept loop must not wait on a client.
  const std::string text = refusal_(status > 0 ? status : -status).wireText(false);
  [[maybe_unused]] const auto sent = send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  shutdown(fd, SHUT_WR);
  close(fd);
}

// Frees the entries of ended connections so they stop counting towards maxConnections. The joins
// run outside the lock and are short, since setting finished is the last thing a serving thread
// does before it returns.
void HttpListener::reapFinished() {
  std::vector<std::thread> done;
  {
    std::lock_guard<std::mutex> g(mutex_);
    for (auto it = connections_.begin(); it != connections_.end();) {
      if (it->second.finished) {
        done.push_back(std::move(it->second.thread));
        it = connections_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& t : done)
    if (t.joinable()) t.join();
}

bool HttpListener::writeAll(int fd, std::string_view data) {
  // Fixed once for the whole text; partial sends do not renew it.
  const auto deadline = Clock::now() + limits_.writeTimeout;
  while (!data.empty()) {
    // MSG_NOSIGNAL makes a write to a closed peer fail with EPIPE instead of raising SIGPIPE,
    // which would end the process by default.
    const ssize_t n = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n > 0) {
      data.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      if (stopping_ || poll(&p, 1, millisUntil(deadline)) <= 0 || (p.revents & (POLLERR | POLLHUP))) return false;
      continue;
    }
    return false;
  }
  return true;
}

void HttpListener::serve(std::uint64_t id, int fd, const std::string& addr) {
  const int yes = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  HttpRequestReader reader(limits_.request);
  // Bytes received but not yet taken by the reader. It outlives a single request, because one
  // recv() may bring the end of one request and the start of the next.
  std::string pending;
  char buf[16384];
  int served = 0;
  bool linger = true;
  // The first request's time runs from the connection, so an idle one ends too.
  auto deadline = Clock::now() + limits_.requestDeadline;
  while (!stopping_) {
    bool continueSent = false;
    bool closed = false;
    bool timedOut = false;
    for (;;) {
      if (!pending.empty()) {
        const bool wasStarted = reader.started();
        // feed() stops at the end of a request, so the rest stays in pending and is parsed on the
        // next round before the socket is polled.
        pending.erase(0, reader.feed(pending));
        // On a kept-alive connection the first byte swaps the idle limit for a fresh request
        // limit. With the defaults, a byte 4 s into the idle wait gives the request 5 s from then,
        // not the 1 s left.
        if (!wasStarted && reader.started() && served > 0) deadline = Clock::now() + limits_.requestDeadline;
      }
      if (reader.state() != HttpRequestReader::State::NeedMore) break;
      // A client that expects this may hold back its body until it arrives, so it must go out
      // before the wait. The flag limits it to one per request.
      if (reader.wantsContinue() && !continueSent) {
        continueSent = true;
        if (!writeAll(fd, "HTTP/1.1 100 Continue\r\n\r\n")) {
          closed = true;
          break;
        }
      }
      const int wait = millisUntil(deadline);
      if (wait == 0) {
        timedOut = true;
        break;
      }
      pollfd p{fd, POLLIN, 0};
      const int ready = poll(&p, 1, wait);
      if (stopping_) {
        closed = true;
        break;
      }
      // A timeout or an interrupted poll() goes round again, and the deadline test above decides.
      if (ready <= 0) continue;
      const ssize_t got = recv(fd, buf, sizeof buf, 0);
      if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        closed = true;
        break;
      }
      if (got > 0) pending.append(buf, static_cast<std::size_t>(got));
    }
    if (closed) {
      linger = false;
      break;
    }
    if (timedOut) {
      // A client that had begun a request is told 408; an idle one is closed without an answer.
      if (reader.started()) writeAll(fd, refusal_(408).wireText(false));
      break;
    }
    if (reader.state() == HttpRequestReader::State::Failed) {
      writeAll(fd, refusal_(reader.failureStatus()).wireText(false));
      break;
    }
    const HttpMessage message = reader.take();
    const HttpAnswer answer = handler_(message, addr);
    ++served;
    // With maxRequestsPerConnection at its default of 1, served is 1 after the first answer, 1 < 1
    // is false, and the connection closes whatever the client asked for.
    const bool keep = message.keepAlive && !answer.close && served < limits_.maxRequestsPerConnection && !stopping_;
    // A client that reads this last answer may connect again at once; its slot must already be free.
    if (!keep) releaseAddress(id);
    if (!writeAll(fd, answer.wireText(keep))) {
      linger = false;
      break;
    }
    if (!keep) break;
    deadline = Clock::now() + limits_.keepAliveIdle;
  }
  finish(id, fd, linger && !stopping_);
}

// Gives the address its slot back once; the flag turns the later call from finish() into a no-op.
// At zero the count and the warned mark are erased, so addresses without connections take no room.
void HttpListener::releaseAddress(std::uint64_t id) {
  std::lock_guard<std::mutex> g(mutex_);
  auto it = connections_.find(id);
  if (it == connections_.end() || it->second.addressReleased) return;
  it->second.addressReleased = true;
  if (--perAddress_[it->second.addr] <= 0) {
    perAddress_.erase(it->second.addr);
    refusedAddress_.erase(it->second.addr);
  }
}

void HttpListener::finish(std::uint64_t id, int fd, bool linger) {
  // The answer is out: the address may open another connection while this one drains.
  releaseAddress(id);
  if (linger) {
    // Closing with unread bytes resets the connection and can destroy the answer
    // in flight; read what is left for a moment first.
    shutdown(fd, SHUT_WR);
    // The time limit covers the whole drain and the loop also ends at 256 KiB, so a client that
    // keeps sending cannot hold the thread.
    const auto until = Clock::now() + std::chrono::milliseconds(500);
    char buf[4096];
    std::size_t drained = 0;
    while (!stopping_ && drained < 256 * 1024) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, millisUntil(until)) <= 0) break;
      const ssize_t got = recv(fd, buf, sizeof buf, 0);
      if (got <= 0 && !(got < 0 && errno == EINTR)) break;
      if (got > 0) drained += static_cast<std::size_t>(got);
    }
  }
  // Closing and marking under one lock means stop() cannot call shutdown() on a descriptor number
  // already reused elsewhere. The entry stays in the map because a thread cannot join itself.
  std::lock_guard<std::mutex> g(mutex_);
  close(fd);
  auto it = connections_.find(id);
  if (it != connections_.end()) it->second.finished = true;
}

}  // namespace server
