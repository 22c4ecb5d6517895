#pragma once
// The command line of turret-merge, parsed. Empty strings mean "use the default".
#include <string>
#include <vector>

struct AppOptions {
  bool headless = false;
  bool realtime = false;       // headless: pace frames to the clock
  long long frames = -1;       // stop after this many frames; negative = no limit
  double seconds = -1;         // stop after this long; negative = no limit
  std::string screenshotPath;  // PNG of the final frame
  std::string scene;           // scene to open instead of the first one
  std::string dataDir;         // where the store and other player files live
  std::string hostConfig;      // settings file of the native host
  std::string host = "simulated";  // "simulated" (in C++) or "jvm" (the Java host in an embedded JVM)
  std::string logFile;
  std::string lang;            // "en" or "zh-CN"
  std::string server;          // base URL of the game server
  bool acceptConsent = false;  // answer the consent panel with yes
  bool autoplay = false;       // a bot plays the game
  long long seed = -1;         // seeds the random source and pins the date; negative = unseeded
  std::string reportPath;      // --autoplay: CSV with one row per simulated minute
  std::string smsOutbox;       // --autoplay: the development server's SMS outbox, for registering
  double startStepSeconds = 45;  // --autoplay: wall seconds each start step may take
  bool batterySaver = false;   // 30 frames per second instead of 60
  std::vector<std::string> presses;  // buttons to press once the game runs
  bool noAds = false;          // the game's video buttons find no video
  std::string exportSave;      // write the save code to this file and end
  std::string importSave;      // replace the save with the code in this file and end
};
