/*
 * Checks the fake transport used in place of a network and the pump that connects services to the
 * engine's frame and life cycle. Once attached, the pump polls the transport during a step, ahead
 * of the components' Update, and flushes the key-value store on pause and quit. The fake answers
 * from a queue, or in manual mode when the test responds to a request.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/net/FakeHttpTransport.h"
#include "engine/net/ServicePump.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace {

using namespace engine;

struct UpdateProbe : Behaviour {
  // Borrowed from the test, which records answers in the same list so that their order against
  // Update shows.
  std::vector<std::string>* log;
  explicit UpdateProbe(std::vector<std::string>* l) : log(l) {}
  void Update() override { log->push_back("Update"); }
};

TEST(ServicePump, DeliversHttpAnswersOnTheFrameBeforeUpdates) {
  Engine e;
  auto http = std::make_shared<FakeHttpTransport>();
  e.setService<IHttpTransport>(http);
  ServicePump::attach(e);
  std::vector<std::string> log;
  e.createObject("probe").addComponent<UpdateProbe>(&log);

  // Queued before the post, so the request has an answer waiting and only the step stands between
  // them.
  http->enqueue(HttpResult::success("{\"code\":200}"));
  http->post(HttpRequest{"http://x/a", "{}"}, [&](const HttpResult& r) { log.push_back("answer " + r.text()); });
  EXPECT_TRUE(log.empty());  // never from inside post()
  e.step(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"answer {\"code\":200}", "Update"}));
}

TEST(ServicePump, FlushesTheStoreOnPauseAndQuit) {
  Engine e;
  auto store = std::make_shared<MemoryKeyValueStore>();
  e.setService<IKeyValueStore>(store);
  ServicePump::attach(e);
  e.setApplicationPaused(true);
  EXPECT_EQ(store->flushCount(), 1);
  // Resuming must not flush, so the count stays at 1 until quit raises it to 2.
  e.setApplicationPaused(false);
  EXPECT_EQ(store->flushCount(), 1);
  e.quit();
  EXPECT_EQ(store->flushCount(), 2);
}

TEST(FakeHttpTransport, ManualModeDeliversInOrderOfCompletion) {
  FakeHttpTransport http;
  http.setManual(true);
  std::vector<std::string> got;
  auto a = http.post(HttpRequest{"u/a", "1"}, [&](const HttpResult& r) { got.push_back("a:" + r.text()); });
  auto b = http.post(HttpRequest{"u/b", "2"}, [&](const HttpResult& r) { got.push_back("b:" + r.text()); });
  http.post(HttpRequest{"u/c", "3"}, nullptr);  // no callback: dropped quietly
  EXPECT_EQ(http.inFlight(), 3u);
  // Answers go by the handle that post() returned, so b can finish before a.
  http.respond(b, HttpResult::httpError(404, "HTTP/1.1 404 Not Found", "body"));
  http.respond(a, HttpResult::success("ok"));
  http.poll();
  EXPECT_EQ(got, (std::vector<std::string>{"b:HTTP/1.1 404 Not Found", "a:ok"}));
  // Two of three requests were answered. The third still counts as in flight although it has no
  // callback.
  EXPECT_EQ(http.inFlight(), 1u);
  ASSERT_EQ(http.requests().size(), 3u);
  // The record of requests keeps the order of posting, whatever the order of the answers.
  EXPECT_EQ(http.requests()[1].body, "2");
}

}  // namespace
