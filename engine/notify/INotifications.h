#pragma once
// Local notifications (the retention reminders): schedule by id, replacing an
// earlier one with the same id, and cancel by id. `poll` runs every frame and
// delivers what has fallen due (the desktop shows it while in the background).
#include <vector>

#include "engine/notify/LocalNotification.h"

namespace engine {

class INotifications {
 public:
  virtual ~INotifications() = default;
  virtual void schedule(const LocalNotification& notification) = 0;
  virtual void cancel(int id) = 0;
  virtual std::vector<LocalNotification> scheduled() const = 0;
  virtual void poll(bool inBackground) { (void)inBackground; }
};

}  // namespace engine
