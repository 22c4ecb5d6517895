#pragma once
// A host settings file that cannot be used: the player's input, so the game
// stops with a usage error rather than an internal one.
#include <stdexcept>
#include <string>

namespace engine {

class HostSettingsError : public std::runtime_error {
 public:
  explicit HostSettingsError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
