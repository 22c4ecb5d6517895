/*
 * Runs the program for one parsed command line: log file, engine, optional window and platform
 * services, then either a save command or the game. The order matters, because the save commands
 * and the game setup work on an engine that has its services, and the listeners are added before
 * the first scene opens. The run ends in one loop, in the window or headless, which is given the
 * frame, time and signal limits. Exit code 2 stands for an input that cannot be used, such as a
 * log path, host setting or scene name; 1 stands for other failures found here.
 */
#include "app/AppRunner.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/AutoStarter.h"
#include "app/AutoplayReport.h"
#include "app/PlatformServices.h"
#include "app/SaveCommands.h"
#include "app/SimulatedDate.h"
#include "app/SystemSetup.h"
#include "engine/core/Engine.h"
#include "engine/host/HostSettingsError.h"
#include "engine/log/Logger.h"
#include "engine/platform/RunOptions.h"
#include "engine/storage/DataPaths.h"
#include "engine/platform/headless/HeadlessFrontEnd.h"
#include "engine/view/Screen.h"
#include "start/StartScenes.h"

#ifdef TM_HAVE_SDL
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/platform/sdl/SdlFrontEnd.h"
#endif

namespace {

// A signal handler may do very little, so it just sets this flag, in the type the standard permits
// for that. The stopRequested functions below hand it to the run loop.
volatile std::sig_atomic_t g_stop = 0;
extern "C" void onStopSignal(int) { g_stop = 1; }

bool openLogFile(const std::string& path) {
  if (path.empty()) return true;
  try {
    auto sink = std::make_shared<engine::FileSink>(path);
    engine::Logger::instance().addSink(sink);
    // The sink is added before this, so its own warning goes through a logger that already has it.
    if (!sink->warning().empty()) engine::logWarn("{}", sink->warning());
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "turret-merge: %s\n", e.what());
    return false;
  }
}

bool openFirstScene(engine::Engine& engine, const AppOptions& o) {
  if (!o.scene.empty()) {
    // A scene asked for by name must exist: a typing error ends the run with the list of names,
    // instead of quietly opening the first scene.
    if (engine.scenes().loadScene(o.scene)) return true;
    std::string names;
    for (const auto& n : engine.scenes().sceneNames()) names += (names.empty() ? "" : ", ") + ("\"" + n + "\"");
    std::fprintf(stderr, "turret-merge: unknown scene \"%s\"; the scenes are %s\n", o.scene.c_str(), names.c_str());
    return false;
  }
  if (engine.scenes().loadScene(0)) return true;
  std::fprintf(stderr, "turret-merge: no scene registered at build position 0\n");
  return false;
}

// Where the development server writes its SMS codes when started without --data-dir.
std::string defaultSmsOutbox() {
  // Follows the XDG convention: a non-empty XDG_DATA_HOME wins, otherwise .local/share under HOME
  // is used. With HOME=/home/bot the result is
  // /home/bot/.local/share/turret-merge-server/sms_outbox.txt; without HOME the path starts at the
  // working directory.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string base = xdg && *xdg ? xdg : std::string(home ? home : ".") + "/.local/share";
  return base + "/turret-merge-server/sms_outbox.txt";
}

int runHeadless(engine::Engine& engine, const engine::RunOptions& run) {
  engine::HeadlessFrontEnd headless;
#ifdef TM_HAVE_SDL
  // The renderer is built inside the callback, so a headless run that takes no screenshot does not
  // set one up.
  headless.setScreenshotter([](engine::Engine& e, const std::string& path) {
    engine::OffscreenRenderer offscreen;
    if (!offscreen.ok()) {
      engine::logError("screenshot: {}", offscreen.error());
      return false;
    }
    offscreen.render(e);
    if (!offscreen.savePng(path)) return false;
    engine::logInfo("screenshot: {} ({}x{})", path, offscreen.width(), offscreen.height());
    return true;
  });
#endif
  return headless.run(engine, run);
}

}  // namespace

int runApp(const AppOptions& o) {
  if (!openLogFile(o.logFile)) return 2;

  // --seed pins the date as well as the draws: the first day of 2026, moving with the game.
  std::shared_ptr<engine::ManualWallClock> date;
  // The clock has to exist before the engine, which takes it in its constructor. SimulatedDate
  // gets the same object below, so moving it moves the engine's date.
  if (o.seed >= 0) date = std::make_shared<engine::ManualWallClock>();
  engine::Engine engine(date);
  if (o.seed >= 0) {
    engine.random().seed(static_cast<uint64_t>(o.seed));
    auto& go = engine.createObject("SimulatedDate");
    engine.dontDestroyOnLoad(go);
    auto& moving = go.addComponent<SimulatedDate>();
    moving.wall = date;
    moving.startMillis = date->nowUnixMillis();
  }
  std::unique_ptr<engine::IFrontEnd> window;
  // Save commands need the engine and its services but no window, and they return before the game
  // is set up.
  const bool saveCommand = !o.exportSave.empty() || !o.importSave.empty();
  if (!o.headless && !saveCommand) {
#ifdef TM_HAVE_SDL
    std::string why;
    window = engine::SdlFrontEnd::create("Turret Merge", why);
    if (!window) engine::logWarn("no display available ({}); running headless in real time instead", why);
#else
    engine::logWarn("built without SDL; running headless in real time instead");
#endif
  }

  try {
    // The last argument tells the services whether a window really opened, so this has to follow
    // the attempt to create one.
    installPlatformServices(engine, o, window != nullptr);
  } catch (const engine::HostSettingsError& e) {
    std::fprintf(stderr, "turret-merge: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "turret-merge: %s\n", e.what());
    return 1;
  }
  // When both options are given, the export runs and the import does not.
  if (saveCommand)
    return o.exportSave.empty() ? SaveCommands::importFrom(engine, o.importSave)
                                : SaveCommands::exportTo(engine, o.exportSave);
  engine.scenes().addSceneChangedListener([](int, const std::string& name) {
    std::printf("scene: %s\n", name.c_str());
    std::fflush(stdout);
  });
  if (o.batterySaver) engine.subsystem<engine::Screen>().setTargetFrameRate(30);

  setupSystem(engine, o);
  AutoplayReport* report = nullptr;
  if (o.autoplay) {
    auto& go = engine.createObject("AutoplayReport");
    engine.dontDestroyOnLoad(go);
    report = &go.addComponent<AutoplayReport>();
    const auto paths = o.dataDir.empty() ? engine::DataPaths::fromEnvironment() : engine::DataPaths::under(o.dataDir);
    report->setStoreFile(paths.storeFile().string());
    if (!o.reportPath.empty() && !report->openCsv(o.reportPath)) return 2;
    // Added before openFirstScene, so that a run opening straight on the game scene can start the
    // clock too.
    engine.scenes().addSceneChangedListener([report](int index, const std::string&) {
      if (index == StartScenes::kGame) report->startGameClock();
    });
  }
  // Started normally, the bot gets into the game through the start screen first.
  AutoStarter* starter = nullptr;
  if (o.autoplay && (o.scene.empty() || o.scene == "Scene-Init")) {
    auto& go = engine.createObject("AutoStarter");
    engine.dontDestroyOnLoad(go);
    starter = &go.addComponent<AutoStarter>();
    // The third argument slows the starter's frames in the one mode where the loop runs flat out:
    // headless without --realtime.
    starter->configure(o.seed, o.smsOutbox.empty() ? defaultSmsOutbox() : o.smsOutbox, o.headless && !o.realtime,
                       o.startStepSeconds);
  }
  if (!openFirstScene(engine, o)) return 2;

  // Installed just before the loop that looks at the flag; during the setup above nothing would
  // read it.
  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);
  engine::RunOptions run;
  run.frames = o.frames;
  run.seconds = o.seconds;
  // The step follows the target rate, so --battery-saver had to be applied earlier: 30 frames per
  // second give steps of 1/30 s.
  run.fixedDt = 1.0 / engine.subsystem<engine::Screen>().targetFrameRate();
  run.realtime = o.realtime;
  run.screenshotPath = o.screenshotPath;
  run.stopRequested = [] { return g_stop != 0; };
  if (report && o.seconds >= 0) {
    // The bot's seconds are the game's: the way in through the start screen does not count.
    run.seconds = -1;
    run.stopRequested = [report, starter, &engine, limit = o.seconds] {
      if (g_stop != 0) return true;
      // While the starter is still on its way the played time is 0, so the limit cannot end the
      // run on the start screen. Without a starter the engine's time stands in until the game
      // clock starts. The 1e-9 absorbs rounding: 600 steps of 1/60 s may add up to slightly less
      // than 10.
      const double played = report->gameStarted() ? report->gameSeconds() : starter ? 0 : engine.clock().unscaledTime();
      return played >= limit - 1e-9;
    };
  }

  int code = 0;
  if (window) {
    code = window->run(engine, run);
  } else {
    // Standing in for a window that could not open: keep the window's pace rather than spinning flat out.
    if (!o.headless) run.realtime = true;
    code = runHeadless(engine, run);
  }
  // A start that failed replaces the loop's exit code with 1 and skips the summary.
  if (starter && !starter->failure().empty()) {
    std::fprintf(stderr, "turret-merge: autoplay could not get into the game: %s\n", starter->failure().c_str());
    return 1;
  }
  if (report) report->printSummary();
  return code;
}
