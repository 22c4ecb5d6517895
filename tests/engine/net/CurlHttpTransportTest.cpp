/*
 * Drives the curl transport against a real HTTP server on this machine. A post only starts a
 * request; its callback runs later from poll(), which pumpUntil calls until the awaited result is
 * in, while postBlocking returns the result directly. Handlers run outside the test's thread, so
 * tests that need a fixed order hold a handler on a future instead of sleeping. Failures arrive as
 * ordinary results whose text() is the message to show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <optional>

#include "engine/net/CurlHttpTransport.h"
#include "tests/support/engine/LocalHttpServer.h"

namespace {

using namespace engine;

// Polls as a frame loop would until pred holds; the guard only stops a broken test.
template <class Pred>
bool pumpUntil(IHttpTransport& http, Pred pred) {
  // The steady clock keeps the limit right when the system time is changed during a run.
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The predicate is tested before the first poll, so a condition that already holds returns at
  // once.
  while (!pred()) {
    if (std::chrono::steady_clock::now() > guard) return false;
    http.poll();
    std::this_thread::yield();
  }
  return true;
}

// Members are destroyed in reverse order, so the transport goes before the server it talks to.
struct CurlTransportTest : ::testing::Test {
  test::LocalHttpServer server;
  CurlHttpTransport http;
  std::vector<HttpResult> results;

  IHttpTransport::Callback collect() {
    // Stores a copy, as the result is only lent to the callback by reference.
    return [this](const HttpResult& r) { results.push_back(r); };
  }
  void postTo(const std::string& path, std::string body = "{}", double totalTimeout = 0) {
    HttpRequest req(server.url() + path, std::move(body));
    req.totalTimeoutSeconds = totalTimeout;
    http.post(std::move(req), collect());
  }
};

TEST_F(CurlTransportTest, PostsExactlyTheBodyAndContentTypeAndDeliversTheAnswer) {
  httplib::Request seen;
  server.server().Post("/clientauth/login", [&](const httplib::Request& req, httplib::Response& res) {
    seen = req;
    res.set_content(R"({"code":200,"msg":"好"})", "application/json");
  });
  server.start();

  const std::string body = R"({"kivoUser":{"phone":"13800000000"},"name":"张三"})";
  postTo("/clientauth/login", body);
  // Nothing may be delivered from inside post(): the request counts as in flight and the results
  // stay empty until the first poll.
  EXPECT_EQ(http.inFlight(), 1u);
  EXPECT_TRUE(results.empty());
  ASSERT_TRUE(pumpUntil(http, [&] { return !results.empty(); }));
  // Stopped before seen is read, because the handler fills it outside the test's thread.
  server.stop();

  ASSERT_TRUE(results[0].ok) << results[0].error;
  EXPECT_EQ(results[0].status, 200);
  EXPECT_EQ(results[0].text(), R"({"code":200,"msg":"好"})");
  EXPECT_EQ(http.inFlight(), 0u);

  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.body, body);
  // httplib parses a form-encoded body into params, so an empty set shows that the JSON was not
  // sent as a form.
  EXPECT_TRUE(seen.params.empty());
  EXPECT_EQ(seen.get_header_value("Content-Type"), "application/json");
  EXPECT_EQ(seen.get_header_value_count("Content-Type"), 1u);
  // The length counts bytes, not characters: the two characters of the name take six bytes in
  // UTF-8.
  EXPECT_EQ(seen.get_header_value("Content-Length"), std::to_string(body.size()));
  // Only the transport's own framing besides Content-Type: no Accept, Expect or agent.
  for (const auto& [name, value] : seen.headers) {
    // httplib itself adds the four address and port entries on the server side; they were never
    // sent.
    const bool allowed = name == "Content-Type" || name == "Content-Length" || name == "Host" ||
                         name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
    EXPECT_TRUE(allowed) << name << ": " << value;
  }
}

TEST_F(CurlTransportTest, StatusOf400OrMoreReachesTheCallerAsTheStatusLine) {
  server.server().Post("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content(R"({"code":200})", "application/json");  // a body that must not count as success
  });
  server.server().Post("/boom", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  server.start();
  postTo("/missing");
  ASSERT_TRUE(pumpUntil(http, [&] { return results.size() == 1; }));
  // Posted only after the first answer is in, which fixes which result is at index 0 and which at
  // index 1.
  postTo("/boom");
  ASSERT_TRUE(pumpUntil(http, [&] { return results.size() == 2; }));

  EXPECT_FALSE(results[0].ok);
  EXPECT_EQ(results[0].status, 404);
  // For a failed status, text() gives the status line and not the body, whose code 200 could be
  // taken for success.
  EXPECT_EQ(results[0].text(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(results[1].text(), "HTTP/1.1 500 Internal Server Error");
}

// Three requests that never get an HTTP answer: a closed port, a URL without scheme or host, and a
// scheme other than HTTP. Status 0 separates them from an answer with an error status.
TEST_F(CurlTransportTest, RefusedConnectionOrBadUrlGivesCurlsMessage) {
  server.start();
  const std::string url = server.url();
  server.stop();  // nothing listens on that port any more
  http.post(HttpRequest(url + "/x", "{}"), collect());
  http.post(HttpRequest("/clientauth/login", "{}"), collect());  // a base URL that never arrived
  http.post(HttpRequest("file:///etc/passwd", "{}"), collect());
  ASSERT_TRUE(pumpUntil(http, [&] { return results.size() == 3; }));
  for (const auto& r : results) {
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.text().empty());
    EXPECT_TRUE(r.body.empty());
  }
  // Leaving out the first letter matches both "Connect" and "connect". The search covers all three
  // results because their order is not fixed.
  const bool refused = std::any_of(results.begin(), results.end(),
                                   [](const HttpResult& r) { return r.text().find("onnect") != std::string::npos; });
  EXPECT_TRUE(refused);
}

TEST_F(CurlTransportTest, ACallbackThatThrowsDoesNotCostTheOthersTheirAnswers) {
  server.server().Post("/a", [](const httplib::Request&, httplib::Response& res) { res.set_content("a", "text/plain"); });
  server.start();
  int answered = 0;
  for (int i = 0; i < 3; ++i)
    http.post(HttpRequest(server.url() + "/a", "{}"), [&](const HttpResult&) {
      ++answered;
      // pumpUntil catches nothing, so poll() has to contain this exception. Otherwise it would end
      // the test at the first answer.
      throw std::runtime_error("handler bug");
    });
  ASSERT_TRUE(pumpUntil(http, [&] { return answered == 3; }));
  EXPECT_EQ(http.inFlight(), 0u);
}

TEST_F(CurlTransportTest, ASilentServerHitsTheTotalTimeout) {
  // The handler is stored as a copyable function, hence a shared future in place of a plain one.
  // If an assertion returns early, destroying the promise also ends the handler's wait.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  server.server().Post("/silent", [released](const httplib::Request&, httplib::Response& res) {
    released.wait();
    res.set_content("late", "text/plain");
  });
  server.start();
  postTo("/silent", "{}", /*totalTimeout=*/0.2);
  ASSERT_TRUE(pumpUntil(http, [&] { return !results.empty(); }));
  // Released only once the result is in, so the late answer cannot beat the 0.2 second limit.
  release.set_value();
  EXPECT_FALSE(results[0].ok);
  EXPECT_NE(results[0].text().find("timed out"), std::string::npos) << results[0].text();
}

TEST_F(CurlTransportTest, CallbacksComeInOrderOfCompletion) {
  std::promise<void> fastDone;
  std::shared_future<void> fastSeen = fastDone.get_future().share();
  server.server().Post("/slow", [fastSeen](const httplib::Request&, httplib::Response& res) {
    // The slow handler waits until the callback of the fast one has run. That fixes the order
    // without timing, and it needs both requests to be under way at once: run one after the other,
    // they would wait for each other until the guard ends the test.
    fastSeen.wait();
    res.set_content("slow", "text/plain");
  });
  server.server().Post("/fast", [](const httplib::Request&, httplib::Response& res) { res.set_content("fast", "text/plain"); });
  server.start();

  std::vector<std::string> order;
  http.post(HttpRequest(server.url() + "/slow", "1"), [&](const HttpResult& r) { order.push_back(r.text()); });
  http.post(HttpRequest(server.url() + "/fast", "2"), [&](const HttpResult& r) {
    order.push_back(r.text());
    fastDone.set_value();
  });
  EXPECT_EQ(http.inFlight(), 2u);
  ASSERT_TRUE(pumpUntil(http, [&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
}

TEST_F(CurlTransportTest, BlockingPostForTheHostRelay) {
  server.server().Post("/g", [](const httplib::Request& req, httplib::Response& res) { res.set_content("got " + req.body, "text/plain"); });
  server.start();
  // No poll is needed here; the call itself returns the finished result.
  EXPECT_EQ(http.postBlocking(HttpRequest(server.url() + "/g", "x")).text(), "got x");
}

TEST(CurlTransport, DroppingTheTransportWithRequestsInFlightIsSafe) {
  test::LocalHttpServer server;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  server.server().Post("/hold", [released](const httplib::Request&, httplib::Response&) { released.wait(); });
  server.start();
  bool called = false;
  {
    CurlHttpTransport http;
    http.post(HttpRequest(server.url() + "/hold", "{}"), [&](const HttpResult&) { called = true; });
    // One poll lets the transport work on the request before the scope ends. The handler is still
    // held then, so no answer can have arrived.
    http.poll();
  }
  // The handler is let go only after the transport is gone. The callback must have run neither
  // during destruction nor afterwards.
  release.set_value();
  EXPECT_FALSE(called);
}

// The limit is 10 bytes, so 0 and 10 pass while 11 and 5000 fail. With set_content the length is
// declared up front; a chunked answer has none, so there the transport has to count what arrives.
TEST(CurlTransport, AnswerLimitHoldsExactlyWithOrWithoutADeclaredLength) {
  test::LocalHttpServer server;
  server.server().Post("/n", [](const httplib::Request& req, httplib::Response& res) {
    const std::string body(static_cast<std::size_t>(std::stoul(req.body)), 'a');
    if (req.get_header_value("X-Chunked").empty()) {
      res.set_content(body, "text/plain");
      return;
    }
    // httplib calls the provider again and again with the offset advanced by what was written,
    // until done() ends the answer. The body is captured by value because these calls come after
    // the handler has returned.
    res.set_chunked_content_provider("text/plain", [body](size_t offset, httplib::DataSink& sink) {
      if (offset < body.size()) sink.write(body.data() + offset, 1);  // one byte per chunk
      else sink.done();
      return true;
    });
  });
  server.start();
  HttpSettings settings;
  settings.maxAnswerBytes = 10;
  CurlHttpTransport http(settings);
  for (const bool chunked : {false, true}) {
    for (const int size : {0, 10, 11, 5000}) {
      SCOPED_TRACE(std::to_string(size) + (chunked ? " chunked" : ""));
      HttpRequest req(server.url() + "/n", std::to_string(size));
      if (chunked) req.headers.emplace_back("X-Chunked", "1");
      std::optional<HttpResult> got;
      http.post(req, [&](const HttpResult& r) { got = r; });
      ASSERT_TRUE(pumpUntil(http, [&] { return got.has_value(); }));
      const HttpResult blocking = http.postBlocking(req);
      // The cast gives both pointers one type, which the braced list needs. Polled and blocking
      // requests must obey the same limit.
      for (const HttpResult* r : {static_cast<const HttpResult*>(&*got), &blocking}) {
        EXPECT_EQ(r->ok, size <= 10);
        if (size <= 10) EXPECT_EQ(r->body.size(), static_cast<std::size_t>(size));
        else EXPECT_EQ(r->error, "answer larger than 10 bytes");
      }
    }
  }
}

}  // namespace
