// turret-merge-server: the development game server on loopback.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <pthread.h>

#include "server/GameServer.h"
#include "server/ServerSettings.h"
#include "server/SystemServerClock.h"

namespace {

// Tries XDG_DATA_HOME, then HOME, then a directory relative to the working directory. An empty
// variable counts as unset.
std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "turret-merge-server";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "turret-merge-server";
  return std::filesystem::path("turret-merge-server-data");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Turret Merge development game server (HTTP JSON on loopback)"};
  int port = 8787;
  std::string bind = "127.0.0.1";
  bool allowRemote = false;
  std::string dataDir = defaultDataDir().string();
  // The shipped settings, wherever the server is started from.
  std::string config = std::string(TM_ASSETS_DIR) + "/server/server.json";
  bool quiet = false;
  app.add_option("--port", port, "port to listen on; 0 picks a free one")->check(CLI::Range(0, 65535))->capture_default_str();
  app.add_option("--bind", bind, "address to bind")->capture_default_str();
  app.add_flag("--allow-non-loopback", allowRemote, "allow --bind to name an address other than loopback");
  app.add_option("--data-dir", dataDir, "database, key, log and SMS outbox directory")->capture_default_str();
  // The option is kept so that a path the user typed can be told from the default one below.
  auto* configOpt = app.add_option("--config", config, "settings file")->capture_default_str();
  app.add_flag("--quiet", quiet, "do not echo the log to stderr");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp derives from ParseError, so it must be caught first; otherwise --help would end
    // with the usage error code.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // The same usage exit code as the game's.
    fmt::print(stderr, "turret-merge-server: {}\n\n{}", e.what(), app.help());
    return 2;
  }

  // Signals are taken by sigwait below; block them before any thread starts.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // New threads inherit this mask, so a stop signal stays pending until sigwait takes it instead
  // of ending the process.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A client that hangs up mid-answer must not end the process.
  std::signal(SIGPIPE, SIG_IGN);

  try {
    server::ServerSettings settings;
    if (std::filesystem::exists(config)) {
      settings = server::ServerSettings::load(config);
    } else if (configOpt->count() > 0) {
      fmt::print(stderr, "settings file {} not found\n", config);
      return 2;
    } else {
      fmt::print(stderr, "settings file {} not found; using the built-in defaults\n", config);
    }
    // Applied only when given: the option's own default would otherwise replace the address from
    // the settings file. The flag below can turn the permission on but not off.
    if (app.count("--bind") > 0) settings.bind = bind;
    if (allowRemote) settings.allowNonLoopback = true;

    server::GameServer srv(std::move(settings), std::make_shared<server::SystemServerClock>(), dataDir);
    srv.log().setEcho(!quiet);
    // With --port 0 the port is chosen during start, so the returned number is the one to print.
    const int bound = srv.start(port);
    fmt::print("listening on http://{}:{}\n", srv.settings().bind, bound);
    // stdout is fully buffered when piped, and the process is about to block; without the flush a
    // parent waiting for this line might not see it.
    std::fflush(stdout);
    fmt::print(stderr, "data directory {} (SMS outbox {})\n", dataDir, srv.outboxPath().string());

    int sig = 0;
    // Waiting here lets stop() run as ordinary code on the main thread, free of the limits of a
    // signal handler.
    sigwait(&stopSignals, &sig);
    fmt::print(stderr, "signal {}: stopping\n", sig);
    srv.stop();
  } catch (const std::exception& e) {
    fmt::print(stderr, "turret-merge-server: {}\n", e.what());
    return 1;
  }
  return 0;
}
