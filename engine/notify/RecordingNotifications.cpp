/*
 * Keeps the latest notification per id and counts calls. Nothing here falls due: an entry stays
 * until it is cancelled or replaced.
 */
#include "engine/notify/RecordingNotifications.h"

#include <algorithm>

#include "engine/log/Logger.h"

namespace engine {

void RecordingNotifications::schedule(const LocalNotification& n) {
  ++scheduleCalls_;
  std::erase_if(scheduled_, [&](const LocalNotification& s) { return s.id == n.id; });
  scheduled_.push_back(n);
  logInfo("notification {} scheduled in {:.0f} s: {} / {}", n.id, n.delaySeconds, n.title, n.text);
}

void RecordingNotifications::cancel(int id) {
  // Counts the call even when no entry has this id.
  ++cancelCalls_;
  const auto removed = std::erase_if(scheduled_, [&](const LocalNotification& s) { return s.id == id; });
  logInfo("notification {} cancelled{}", id, removed ? "" : " (none scheduled)");
}

}  // namespace engine
