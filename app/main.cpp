// turret-merge: the game on the desktop (a window) or headless.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "app/AppOptions.h"
#include "app/AppRunner.h"

namespace {

// CLI11's own range check prints the whole range of a double (hundreds of digits).
CLI::Validator wholeNumber(const std::string& what) {
  // CLI11 takes an empty string from the check as success and other text as the error message. The
  // last argument, "N", is the name the help shows for the value.
  return CLI::Validator(
      [what](std::string& text) {
        // Only digits pass, so "-1", "+5" and "1.5" are refused. The limit of 18 digits keeps the
        // largest value, 999999999999999999, within a signed 64-bit integer, whose maximum has 19
        // digits.
        const bool digits = !text.empty() && text.size() <= 18 &&
                            std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        return digits ? std::string() : "expected a whole number of " + what;
      },
      "N");
}

// With zeroToo a value of 0 passes, as --seconds allows; without it the number must be above 0, as
// --start-step-seconds needs.
CLI::Validator seconds(bool zeroToo) {
  return CLI::Validator(
      [zeroToo](std::string& text) {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // strtod leaves end at the first character it did not use, so "10s" fails because end
        // points at the "s". An empty text would pass that test and needs its own. "inf", "nan"
        // and an overflowing "1e999" are refused as not finite.
        const bool ok = !text.empty() && *end == '\0' && std::isfinite(v) && (zeroToo ? v >= 0 : v > 0);
        return ok ? std::string() : std::string(zeroToo ? "expected a number of seconds, 0 or more"
                                                        : "expected a number of seconds above 0");
      },
      "S");
}

// Each option is bound to a field of o by reference, so o must live until parsing is done. An
// option that is not given leaves its field as AppOptions set it.
void addOptions(CLI::App& app, AppOptions& o) {
  app.add_flag("--headless", o.headless, "run without a window (fixed step, as fast as possible)");
  app.add_flag("--realtime", o.realtime, "headless: pace frames to the clock");
  app.add_option("--frames", o.frames, "stop after N frames")->check(wholeNumber("frames"));
  app.add_option("--seconds", o.seconds, "stop after S seconds (simulated time when headless)")->check(seconds(true));
  app.add_option("--screenshot", o.screenshotPath, "write a PNG of the final frame to PATH");
  app.add_option("--scene", o.scene, "open the scene NAME (for example: gallery)");
  app.add_option("--data-dir", o.dataDir, "where the player's store lives");
  app.add_option("--host-config", o.hostConfig, "settings file of the native host");
  app.add_option("--host", o.host, "native host: simulated (default) or jvm (the Java host over JNI)")
      ->check(CLI::IsMember({"simulated", "jvm"}));
  app.add_option("--log-file", o.logFile, "also append the log to PATH");
  app.add_option("--lang", o.lang, "language of the texts")->check(CLI::IsMember({"en", "zh-CN"}));
  app.add_option("--server", o.server, "base URL of the game server (http:// or https://)")
      ->check(CLI::Validator(
          [](std::string& url) {
            const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
            return web ? std::string() : std::string("must start with http:// or https://");
          },
          "URL"));
  app.add_flag("--accept-consent", o.acceptConsent, "answer the consent panel with yes");
  // The pointer is kept so that the options that only matter to the bot can name it in needs();
  // giving --report without --autoplay is then a parse error.
  auto* autoplay = app.add_flag("--autoplay", o.autoplay,
               "a bot plays the game through the touch input, printing its progress every simulated minute");
  app.add_option("--seed", o.seed, "seed the random source and start the date at 2026-01-01 (repeatable runs)")
      ->check(wholeNumber("seed"));
  app.add_option("--report", o.reportPath, "--autoplay: write one CSV row per simulated minute to FILE")
      ->needs(autoplay);
  app.add_option("--sms-outbox", o.smsOutbox,
                 "--autoplay: the development server's SMS outbox, read for the registration code "
                 "(default: sms_outbox.txt in the server's default data directory)")
      ->needs(autoplay);
  app.add_option("--start-step-seconds", o.startStepSeconds,
                 "--autoplay: wall seconds each start step (consent, login, real name, loading) may take (default 45)")
      ->check(seconds(false))
      ->needs(autoplay);
  app.add_flag("--battery-saver", o.batterySaver, "30 frames per second instead of 60");
  app.add_option("--press", o.presses, "press these buttons, by name, once the game scene runs");
  app.add_flag("--no-ads", o.noAds, "start with no rewarded video available in the game");
  // Kept for excludes() below, which makes export and import in the same run a parse error.
  auto* exportSave = app.add_option("--export-save", o.exportSave, "write the whole save as a save code to FILE and end");
  app.add_option("--import-save", o.importSave,
                 "replace the save with the save code in FILE (the old one is kept as a backup) and end")
      ->excludes(exportSave);
}

}  // namespace

// The exit code is 2 for a command line that cannot be used and 1 for an exception that escapes
// the run; otherwise it is whatever runApp returns. Asking for help is not an error and ends with
// 0.
int main(int argc, char** argv) {
  CLI::App app{"Turret Merge: an idle merge shooter"};
  app.name("turret-merge");
  AppOptions options;
  addOptions(app, options);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // The two help classes derive from ParseError, so they must be caught before it, or --help
    // would be reported as a mistake. Here exit() prints the help and gives the code.
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // A wrong command line returns 2 instead of CLI11's own error codes, and the help goes to
    // stderr, so stdout stays free for the game's output.
    std::fprintf(stderr, "turret-merge: %s\n\n%s", e.what(), app.help().c_str());
    return 2;
  }
#ifndef TM_HAVE_JVM
  // The option check accepts "jvm" in each build, so a build without a JDK gets here and can say
  // why it is not available.
  if (options.host == "jvm") {
    std::fprintf(stderr, "turret-merge: --host jvm is not available: this build found no JDK "
                         "(install openjdk-17-jdk-headless and configure again)\n");
    return 2;
  }
#endif
  try {
    return runApp(options);
  } catch (const std::exception& e) {
    // Nothing is expected to get here; say what happened instead of aborting.
    std::fprintf(stderr, "turret-merge: stopped by an unexpected error: %s\n", e.what());
    return 1;
  }
}
