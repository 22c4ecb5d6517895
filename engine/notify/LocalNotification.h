#pragma once
// One local notification: shown delaySeconds after it was scheduled.
#include <string>

namespace engine {

struct LocalNotification {
  int id = 0;
  double delaySeconds = 0;
  std::string title{};
  std::string text{};
  std::string largeIcon{};  // resource names; the desktop ignores them
  std::string sound{};
  std::string channel = "default";
};

}  // namespace engine
