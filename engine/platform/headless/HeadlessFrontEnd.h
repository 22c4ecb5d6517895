#pragma once
// Runs the engine with no window: a fixed step as fast as the machine allows,
// or paced to the clock with RunOptions::realtime. A screenshot needs a
// renderer, which lives in the platform layer; the executable plugs one in.
#include <functional>
#include <string>

#include "engine/platform/IFrontEnd.h"
#include "engine/platform/headless/FramePacer.h"

namespace engine {

class HeadlessFrontEnd : public IFrontEnd {
 public:
  using Screenshotter = std::function<bool(Engine&, const std::string& path)>;

  HeadlessFrontEnd() = default;
  explicit HeadlessFrontEnd(FramePacer pacer) : pacer_(std::move(pacer)) {}

  void setScreenshotter(Screenshotter s) { screenshotter_ = std::move(s); }

  const char* name() const override { return "headless"; }
  int run(Engine& engine, const RunOptions& options) override;

 private:
  FramePacer pacer_;
  Screenshotter screenshotter_;
};

}  // namespace engine
