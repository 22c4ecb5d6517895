#pragma once
// The game's side of the host's callback interface
// ("pers.study.android2vexa.AndroidSendMessageToVexaListener"): the host calls
// OnCallback once per message, with one JSON object text, on the main thread.
#include <string>

namespace engine {

class IHostListener {
 public:
  virtual ~IHostListener() = default;
  virtual void OnCallback(const std::string& json) = 0;
};

}  // namespace engine
