#pragma once
// What the executable runs the engine in: the desktop window or the headless
// runner. run() drives frames until the game quits or the options' limit is
// reached, then quits the engine cleanly (the store is flushed) and writes the
// screenshot when one was asked for. Returns the process exit code.
#include "engine/platform/RunOptions.h"

namespace engine {

class Engine;

class IFrontEnd {
 public:
  virtual ~IFrontEnd() = default;
  virtual const char* name() const = 0;
  virtual int run(Engine& engine, const RunOptions& options) = 0;
};

}  // namespace engine
