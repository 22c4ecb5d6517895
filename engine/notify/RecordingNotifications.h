#pragma once
// The desktop has no notification scheduler: this keeps and logs what is
// scheduled and cancelled, so a player (or a test) can see it.
#include <vector>

#include "engine/notify/INotifications.h"

namespace engine {

class RecordingNotifications final : public INotifications {
 public:
  void schedule(const LocalNotification& notification) override;
  void cancel(int id) override;
  std::vector<LocalNotification> scheduled() const override { return scheduled_; }

  int scheduleCalls() const { return scheduleCalls_; }
  int cancelCalls() const { return cancelCalls_; }

 private:
  std::vector<LocalNotification> scheduled_;
  int scheduleCalls_ = 0;
  int cancelCalls_ = 0;
};

}  // namespace engine
