#include "bridge/CommonUtil.h"

#include <cmath>

#include "engine/core/Engine.h"

std::string CommonUtil::randomRequestId() {
  engine::Engine& e = engine::Engine::current();
  const double r = e.random().value();
  const auto suffix = static_cast<int64_t>(std::floor(10000.0 + r * 10000.0));
  return std::to_string(e.clock().utcNowMillis()) + std::to_string(suffix);
}

int64_t CommonUtil::getTimeStampNow() { return engine::Engine::current().clock().utcNowMillis(); }
