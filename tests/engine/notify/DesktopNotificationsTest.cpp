/*
 * Tests desktop reminders with a clock and a launcher under the test's control, then the real
 * process launcher beneath them. A reminder is scheduled with a delay, and poll() takes it off the
 * list once it is due, starting notify-send if the game is in the background and logging the text
 * otherwise. The service pump makes that poll each frame with the engine's pause state. The
 * launcher tests start real programs and collect them when they end.
 */
#include "engine/notify/DesktopNotifications.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/net/ServicePump.h"
#include "engine/platform/ProcessLauncher.h"

using namespace engine;

namespace {

// A clock the test moves and a launcher that records what it would start.
struct Desk {
  // Read through a lambda on each call, so adding to it moves time forward for the notifications
  // already built.
  double now = 1000;
  bool installed = true;
  std::vector<std::vector<std::string>> launched;
  std::unique_ptr<DesktopNotifications> notes;

  // Both lambdas capture this, so a Desk must stay where it was constructed.
  explicit Desk(bool withDesktop = true) {
    // Stays empty without a desktop, which is how the notifications learn that there is nothing to
    // launch with.
    DesktopNotifications::Launcher launch;
    if (withDesktop)
      launch = [this](const std::vector<std::string>& argv, std::string& error) {
        if (!installed) {
          // A failed start leaves no record in launched, so that list holds successful starts
          // only.
          error = "No such file or directory";
          return false;
        }
        launched.push_back(argv);
        return true;
      };
    notes = std::make_unique<DesktopNotifications>([this] { return now; }, launch);
  }
};

LocalNotification Reminder(int id, double delay, std::string title = "Come back", std::string text = "Coins wait") {
  return {.id = id, .delaySeconds = delay, .title = std::move(title), .text = std::move(text)};
}

TEST(DesktopNotifications, ADueReminderShowsOnceWhileInTheBackground) {
  Desk d;
  // The clock starts at 1000, so the two reminders fall due at 1100 and 1500.
  d.notes->schedule(Reminder(0, 100));
  d.notes->schedule(Reminder(1, 500, "Later", "Still here"));
  d.now += 99;
  d.notes->poll(true);
  EXPECT_TRUE(d.launched.empty()) << "not due yet";
  // Now exactly 1100: a reminder is due at its time, not only after it.
  d.now += 1;
  d.notes->poll(true);
  d.notes->poll(true);
  ASSERT_EQ(d.launched.size(), 1u) << "shown once";
  EXPECT_EQ(d.launched[0], (std::vector<std::string>{"notify-send", "--app-name=Turret Merge", "--", "Come back",
                                                      "Coins wait"}));
  ASSERT_EQ(d.notes->scheduled().size(), 1u);
  EXPECT_EQ(d.notes->scheduled()[0].id, 1);
  // The clock jumps to 2100, well past 1500. A reminder that was missed between polls still shows
  // at the next one.
  d.now += 1000;
  d.notes->poll(true);
  ASSERT_EQ(d.launched.size(), 2u);
  // Index 3 of the arguments is the title and index 4 the text.
  EXPECT_EQ(d.launched[1][3], "Later");
  EXPECT_TRUE(d.notes->scheduled().empty());
}

TEST(DesktopNotifications, CancelledOrRescheduledRemindersDoNotShow) {
  Desk d;
  d.notes->schedule(Reminder(0, 100));
  d.notes->schedule(Reminder(1, 100));
  d.notes->cancel(1);
  d.notes->schedule(Reminder(0, 300, "Again"));  // same id: the later time replaces the first
  // At 1200 the first time of 1100 has passed, but the replacement is due at 1300. Had both been
  // kept, the old one would show here.
  d.now += 200;
  d.notes->poll(true);
  EXPECT_TRUE(d.launched.empty());
  d.now += 100;
  d.notes->poll(true);
  ASSERT_EQ(d.launched.size(), 1u);
  EXPECT_EQ(d.launched[0][3], "Again");
}

TEST(DesktopNotifications, WhatIsNotShownIsLoggedAndDone) {
  struct Case {
    const char* name;
    bool withDesktop;
    bool installed;
    bool inBackground;
    const char* logged;
  };
  const Case cases[] = {
      {"game in front", true, true, false, "notification 0 due (game in front): Come back / Coins wait"},
      {"headless", false, true, true, "notification 0 due (no desktop): Come back / Coins wait"},
      {"notify-send missing", true, false, true,
       "notification 0 due, cannot start notify-send (No such file or directory): Come back / Coins wait"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture log;
    Desk d(c.withDesktop);
    d.installed = c.installed;
    d.notes->schedule(Reminder(0, 10));
    d.now += 10;
    d.notes->poll(c.inBackground);
    EXPECT_TRUE(d.launched.empty());
    EXPECT_TRUE(log.contains(c.logged)) << log.sink().joined();
    // The reminder leaves the list even when the program could not be started, so there is no
    // second try.
    EXPECT_TRUE(d.notes->scheduled().empty());
    d.installed = true;
    d.notes->poll(true);
    EXPECT_TRUE(d.launched.empty()) << "a reminder that fell due is not shown later";
  }
}

TEST(DesktopNotifications, TextsStaySeparateArgumentsWhateverTheyHold) {
  const std::vector<std::string> argv = DesktopNotifications::notifySendArguments(
      Reminder(0, 0, "--icon=/etc/passwd", "\"; rm -rf ~ ; echo $(id) `id` 金币在等你"));
  // Program, application name, the end of options, title and text. No quoting is added, as no
  // shell reads the arguments; without the "--" this title would be taken for an option.
  ASSERT_EQ(argv.size(), 5u);
  EXPECT_EQ(argv[2], "--") << "options end before the texts";
  EXPECT_EQ(argv[3], "--icon=/etc/passwd");
  EXPECT_EQ(argv[4], "\"; rm -rf ~ ; echo $(id) `id` 金币在等你");
}

TEST(DesktopNotifications, TheServicePumpDeliversWithTheApplicationsPauseState) {
  Engine engine;
  ServicePump::attach(engine);
  auto desk = std::make_shared<Desk>();
  // This pointer shares ownership of the whole Desk while pointing at its notes. The clock and
  // launcher therefore live as long as the engine holds the service, even after the local desk is
  // gone.
  engine.setService<INotifications>(std::shared_ptr<INotifications>(desk, desk->notes.get()));
  desk->notes->schedule(Reminder(0, 5));
  desk->now += 5;
  // The pause state is what poll() receives as being in the background, and a paused engine still
  // has to pump its services.
  engine.setApplicationPaused(true);
  engine.step(0.1);
  EXPECT_EQ(desk->launched.size(), 1u);
}

TEST(ProcessLauncher, StartsProgramsWithoutAShellAndReportsMissingOnes) {
  std::string error;
  // Success means that the program started. The odd arguments reach it as plain text.
  EXPECT_TRUE(ProcessLauncher::launchDetached({"true", "$(false)", ";", "|"}, error)) << error;
  EXPECT_FALSE(ProcessLauncher::launchDetached({"turret-merge-no-such-program"}, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(ProcessLauncher::launchDetached({}, error));
}

TEST(ProcessLauncher, EndedChildrenAreReapedOnTheCallersThreadAndAFailedOneIsLogged) {
  ScopedLogCapture log;
  std::string error;
  // Clears children left over from earlier tests. The loop relies on the return value being the
  // number still running.
  while (ProcessLauncher::reapFinished() > 0) {
  }
  ASSERT_TRUE(ProcessLauncher::launchDetached({"false"}, error)) << error;
  ASSERT_TRUE(ProcessLauncher::launchDetached({"true"}, error)) << error;
  // Reaping never waits, so this only spins for as long as the two take to end.
  while (ProcessLauncher::reapFinished() > 0) {
  }
  // Only a non-zero exit status is logged; the program that ended with 0 leaves no line.
  EXPECT_TRUE(log.contains("false ended with status 1")) << log.sink().joined();
  EXPECT_FALSE(log.contains("true ended")) << log.sink().joined();
}

}  // namespace
