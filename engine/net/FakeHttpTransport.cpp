/*
 * Stands in for the network by choosing results in memory. A normal post() picks its answer
 * immediately and queues it with the callback, while a manual one is parked by id until respond()
 * supplies the result. Both routes meet in the ready queue, which poll() empties.
 */
#include "engine/net/FakeHttpTransport.h"

#include "engine/log/Logger.h"

namespace engine {

HttpResult FakeHttpTransport::answer(const HttpRequest& request) {
  // Each scripted result is used up by one request; the handler is asked only once the queue is
  // empty.
  if (!scripted_.empty()) {
    HttpResult r = std::move(scripted_.front());
    scripted_.pop_front();
    return r;
  }
  if (handler_) return handler_(request);
  return HttpResult::failure("no answer scripted");
}

IHttpTransport::RequestId FakeHttpTransport::post(HttpRequest request, Callback callback) {
  const RequestId id = nextId_++;
  requests_.push_back(request);
  if (manual_) {
    pending_.emplace(id, std::make_pair(std::move(request), std::move(callback)));
  } else {
    // The handler runs inside post(); only the callback is delayed.
    ready_.push_back(Done{std::move(callback), answer(request)});
  }
  return id;
}

bool FakeHttpTransport::respond(RequestId id, HttpResult result) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return false;
  ready_.push_back(Done{std::move(it->second.second), std::move(result)});
  pending_.erase(it);
  return true;
}

std::vector<IHttpTransport::RequestId> FakeHttpTransport::pendingIds() const {
  std::vector<RequestId> ids;
  // The map is ordered by id, so the ids come out in posting order.
  for (const auto& [id, _] : pending_) ids.push_back(id);
  return ids;
}

void FakeHttpTransport::poll() {
  // Callbacks may post again; those wait for the next poll.
  std::deque<Done> batch;
  batch.swap(ready_);
  for (auto& d : batch) {
    if (!d.callback) continue;
    try {
      d.callback(d.result);
    } catch (const std::exception& e) {
      logError("http: a request callback threw: {}", e.what());
    }
  }
}

// Answers directly even in manual mode.
HttpResult FakeHttpTransport::postBlocking(const HttpRequest& request) {
  requests_.push_back(request);
  return answer(request);
}

}  // namespace engine
