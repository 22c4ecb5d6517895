#pragma once
// A transport for tests. It records every request and answers from a queue of
// scripted results, then from a handler; without either it fails the request
// ("no answer scripted"). Answers are delivered on the next poll(), in order.
// In manual mode requests stay pending until respond() is called, so tests can
// choose the order of completion.
#include <deque>
#include <map>
#include <vector>

#include "engine/net/IHttpTransport.h"

namespace engine {

class FakeHttpTransport final : public IHttpTransport {
 public:
  using Handler = std::function<HttpResult(const HttpRequest&)>;

  RequestId post(HttpRequest request, Callback callback) override;
  void poll() override;
  size_t inFlight() const override { return pending_.size() + ready_.size(); }
  HttpResult postBlocking(const HttpRequest& request) override;

  void setHandler(Handler handler) { handler_ = std::move(handler); }
  void enqueue(HttpResult result) { scripted_.push_back(std::move(result)); }
  void setManual(bool manual) { manual_ = manual; }
  // Manual mode: completes a pending request; its callback runs on the next poll().
  bool respond(RequestId id, HttpResult result);

  const std::vector<HttpRequest>& requests() const { return requests_; }
  std::vector<RequestId> pendingIds() const;

 private:
  HttpResult answer(const HttpRequest& request);
  struct Done {
    Callback callback;
    HttpResult result;
  };
  std::vector<HttpRequest> requests_;
  std::deque<HttpResult> scripted_;
  Handler handler_;
  bool manual_ = false;
  RequestId nextId_ = 1;
  std::map<RequestId, std::pair<HttpRequest, Callback>> pending_;
  std::deque<Done> ready_;
};

}  // namespace engine
