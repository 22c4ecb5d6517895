#pragma once
// The game's implementation of the host's callback interface
// "pers.study.android2vexa.AndroidSendMessageToVexaListener".
#include <functional>
#include <string>

#include "engine/host/IHostListener.h"

class AndroidSendMessageToVexaListener final : public engine::IHostListener {
 public:
  explicit AndroidSendMessageToVexaListener(std::function<void(const std::string&)> cb) : callback(std::move(cb)) {}

  // Passes the host's message to callback; does nothing when there is none.
  void OnCallback(const std::string& json) override {
    if (callback) callback(json);
  }

  std::function<void(const std::string&)> callback;
};
