#pragma once
// Asynchronous HTTP POST for the game-server requests. post() returns at once;
// the callback runs later, only from poll(), on the main thread, in the order
// the requests completed. Any number may be in flight. The engine calls poll()
// once per frame through ServicePump, so game code never polls by hand.
#include <cstdint>
#include <functional>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResult.h"

namespace engine {

class IHttpTransport {
 public:
  using RequestId = uint64_t;
  using Callback = std::function<void(const HttpResult&)>;

  virtual ~IHttpTransport() = default;

  // The callback may be empty: the result is then dropped.
  virtual RequestId post(HttpRequest request, Callback callback) = 0;
  // Hands finished requests to their callbacks. Main thread only.
  virtual void poll() = 0;
  virtual size_t inFlight() const = 0;

  // Blocks until the answer arrives or a timeout fires. Only for the host's
  // game relay, whose contract returns the answer text to the caller; game
  // requests use post().
  virtual HttpResult postBlocking(const HttpRequest& request) = 0;
};

}  // namespace engine
