#pragma once
// The desktop's notification schedule. Each notification falls due its delay
// after it was scheduled, on the clock handed in (wall seconds). A due one is
// shown through the desktop's notification service when the game is in the
// background and a shower is set (the window); otherwise (the game in front,
// headless) it is logged. Either way it is then done: shown at most once.
#include <functional>
#include <string>
#include <vector>

#include "engine/notify/INotifications.h"

namespace engine {

class DesktopNotifications final : public INotifications {
 public:
  // Starts the program of `argv` (texts as plain arguments); false when it cannot be started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;

  // An empty `launch` logs every due notification instead of showing it.
  DesktopNotifications(std::function<double()> now, Launcher launch);

  // The launcher that starts notify-send (Debian package libnotify-bin).
  static Launcher notifySend();
  static std::vector<std::string> notifySendArguments(const LocalNotification& n);

  void schedule(const LocalNotification& notification) override;
  void cancel(int id) override;
  std::vector<LocalNotification> scheduled() const override;
  void poll(bool inBackground) override;

 private:
  struct Pending {
    LocalNotification notification;
    double due = 0;
  };
  void deliver(const LocalNotification& n, bool inBackground);

  std::function<double()> now_;
  Launcher launch_;
  std::vector<Pending> pending_;
};

}  // namespace engine
