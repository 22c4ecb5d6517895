/*
 * Steps the engine to its limit, takes the screenshot, and only then finishes the loop, so the
 * picture shows the engine before it quits.
 */
#include "engine/platform/headless/HeadlessFrontEnd.h"

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/platform/RunLoop.h"
#include "engine/view/Screen.h"

namespace engine {

int HeadlessFrontEnd::run(Engine& engine, const RunOptions& options) {
  RunLoop loop(engine, options);
  // Starts the clock here, so that time spent before the loop is not counted in the first step.
  if (options.realtime) pacer_.beginFrame();
  while (loop.running()) {
    if (options.realtime) {
      loop.step(pacer_.beginFrame());
      // Checked again so that the last frame is not followed by a useless sleep.
      if (loop.running()) pacer_.waitForNextFrame(engine.subsystem<Screen>().targetFrameRate());
    } else {
      loop.step(options.fixedDt);
    }
  }
  int code = 0;
  if (!options.screenshotPath.empty()) {
    if (!screenshotter_) {
      logError("headless: no renderer available for --screenshot {}", options.screenshotPath);
      // A failed screenshot changes only the exit code; finish() still runs.
      code = 1;
    } else if (!screenshotter_(engine, options.screenshotPath)) {
      code = 1;
    }
  }
  loop.finish();
  return code;
}

}  // namespace engine
