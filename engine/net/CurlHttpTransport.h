#pragma once
// The real transport: libcurl's multi interface, driven by poll() once per
// frame, so a slow or silent server never holds up the main loop (DNS runs in
// curl's resolver thread). Only the request's own headers travel: curl's
// default "Accept" and "Expect" headers are removed. Redirects are not
// followed. An answer body longer than HttpSettings::maxAnswerBytes ends the
// request as a failure. Callbacks run inside poll(), in order of completion.
#include <memory>

#include "engine/net/IHttpTransport.h"

namespace engine {

class CurlHttpTransport final : public IHttpTransport {
 public:
  explicit CurlHttpTransport(HttpSettings settings = {});
  ~CurlHttpTransport() override;  // requests still in flight are dropped without callbacks
  CurlHttpTransport(const CurlHttpTransport&) = delete;
  CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

  RequestId post(HttpRequest request, Callback callback) override;
  void poll() override;
  size_t inFlight() const override;
  HttpResult postBlocking(const HttpRequest& request) override;

  const HttpSettings& settings() const { return settings_; }

 private:
  struct Impl;
  HttpSettings settings_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
