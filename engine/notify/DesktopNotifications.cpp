/*
 * Keeps pending notifications in a list with absolute due times and checks it on every poll.
 * Scheduling replaces an entry with the same id, and polling takes out whatever is due before
 * handing it to deliver(), which starts a program or writes a log line.
 */
#include "engine/notify/DesktopNotifications.h"

#include <algorithm>

#include "engine/log/Logger.h"
#include "engine/platform/ProcessLauncher.h"

namespace engine {

DesktopNotifications::DesktopNotifications(std::function<double()> now, Launcher launch)
    : now_(std::move(now)), launch_(std::move(launch)) {}

DesktopNotifications::Launcher DesktopNotifications::notifySend() { return &ProcessLauncher::launchDetached; }

std::vector<std::string> DesktopNotifications::notifySendArguments(const LocalNotification& n) {
  // "--" ends the options, so a title that starts with '-' is still the title.
  return {"notify-send", "--app-name=Turret Merge", "--", n.title, n.text};
}

void DesktopNotifications::schedule(const LocalNotification& n) {
  std::erase_if(pending_, [&](const Pending& p) { return p.notification.id == n.id; });
  // The due time is fixed here: a delay of 60 scheduled at 100 falls due at 160. Rescheduling
  // restarts the delay.
  pending_.push_back({n, now_() + n.delaySeconds});
  logInfo("notification {} scheduled in {:.0f} s: {} / {}", n.id, n.delaySeconds, n.title, n.text);
}

void DesktopNotifications::cancel(int id) {
  const auto removed = std::erase_if(pending_, [&](const Pending& p) { return p.notification.id == id; });
  logInfo("notification {} cancelled{}", id, removed ? "" : " (none scheduled)");
}

std::vector<LocalNotification> DesktopNotifications::scheduled() const {
  std::vector<LocalNotification> out;
  for (const Pending& p : pending_) out.push_back(p.notification);
  return out;
}

void DesktopNotifications::poll(bool inBackground) {
  if (pending_.empty()) return;
  const double now = now_();
  std::vector<LocalNotification> due;
  // Entries leave the list before delivery, and one due exactly now is included. Several due
  // together go out in the order they were scheduled, not by due time.
  std::erase_if(pending_, [&](const Pending& p) {
    if (p.due > now) return false;
    due.push_back(p.notification);
    return true;
  });
  for (const LocalNotification& n : due) deliver(n, inBackground);
}

void DesktopNotifications::deliver(const LocalNotification& n, bool inBackground) {
  if (!launch_ || !inBackground) {
    logInfo("notification {} due ({}): {} / {}", n.id, launch_ ? "game in front" : "no desktop", n.title, n.text);
    return;
  }
  std::string error;
  // A failed start is not retried, since poll() has already removed the entry.
  if (launch_(notifySendArguments(n), error))
    logInfo("notification {} shown: {} / {}", n.id, n.title, n.text);
  else
    logWarn("notification {} due, cannot start notify-send ({}): {} / {}", n.id, error, n.title, n.text);
}

}  // namespace engine
