#pragma once
// Wires the desktop's platform services into an engine in one call: the
// SQLite store and the protected store under the data paths, the curl
// transport, the simulated host (settings file, RSA key file), the locale,
// audio, notifications and URL opening, and the ServicePump that polls them
// each frame. The data paths are a service too (where player files go), and
// the clipboard is one kept in memory until the window's replaces it. The
// executable and system-level test fixtures use it; tests of single services
// build their own.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/IAudio.h"
#include "engine/host/SimulatedHost.h"
#include "engine/locale/ILocale.h"
#include "engine/net/IHttpTransport.h"
#include "engine/notify/INotifications.h"
#include "engine/platform/IClipboard.h"
#include "engine/platform/IUrlOpener.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/IKeyValueStore.h"
#include "engine/storage/IProtectedStore.h"

namespace engine {

class Engine;

struct DesktopServiceOptions {
  std::filesystem::path dataRoot;    // --data-dir: <root>/data and <root>/config; empty = XDG folders
  std::filesystem::path hostConfig;  // --host-config; empty = assets/host.json
  std::string server;                // --server: both base URLs of the host's app information
  std::string language = "zh-CN";    // first language of the locale
  std::filesystem::path localeDir;   // empty = assets/locale
  bool openBrowser = true;           // false: URLs are recorded, not opened (headless)
  bool showNotifications = false;    // true: due notifications show through notify-send while minimised
  HttpSettings http;
  std::shared_ptr<IAudio> audio;     // empty = silent
  // The host's clock for video lengths; empty = the steady clock. Headless
  // runs hand in the simulated time so a video lasts its seconds of game time.
  // Notifications fall due on this clock too.
  std::function<double()> realSeconds;
};

struct DesktopServices {
  DataPaths paths;
  std::shared_ptr<IKeyValueStore> store;
  std::shared_ptr<IProtectedStore> secrets;
  std::shared_ptr<IHttpTransport> http;
  std::shared_ptr<SimulatedHost> host;
  std::shared_ptr<ILocale> locale;
  std::shared_ptr<IAudio> audio;
  std::shared_ptr<INotifications> notifications;
  std::shared_ptr<IUrlOpener> urls;
  std::shared_ptr<IClipboard> clipboard;  // in memory; the window's one replaces it

  // Throws StorageError or std::runtime_error with a message naming the file
  // when the store, the key file or the host settings cannot be used.
  static DesktopServices install(Engine& engine, const DesktopServiceOptions& options);
};

}  // namespace engine
