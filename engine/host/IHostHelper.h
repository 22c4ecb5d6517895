#pragma once
// A host helper object ("pers.study.android2vexa.Helper"). The game makes a
// fresh one for each registration; the host keeps the listener after the
// helper is dropped and delivers every later message to it.
#include <memory>

#include "engine/host/IHostListener.h"

namespace engine {

class IHostHelper {
 public:
  virtual ~IHostHelper() = default;
  virtual void setAndroudForVexaListener(std::shared_ptr<IHostListener> listener) = 0;
};

}  // namespace engine
