#pragma once
// One local notification: shown delaySeconds after it was scheduled.
#include <string>

#include "engine/math/Vec.h"

namespace engine {

struct LocalNotification {
  int id = 0;
  double delaySeconds = 0;
  std::string title{};
  std::string text{};
  std::string largeIcon{};  // resource names; the desktop ignores them
  std::string sound{};
  std::string channel = "default";
  Color color = Color::white();  // accent colour of the notification
  bool playSound = true;
  bool vibrate = true;
  bool lights = true;
};

}  // namespace engine
