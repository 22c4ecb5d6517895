/*
 * Builds the desktop services in dependency order, then registers them with the engine. The SQLite
 * store comes before the protected store built on it, and the HTTP transport before the simulated
 * host that takes it. The engine and the returned struct share ownership of the services, so
 * dropping one side does not end them.
 */
#include "engine/host/DesktopServices.h"

#include <chrono>

#include "engine/audio/SilentAudio.h"
#include "engine/core/Engine.h"
#include "engine/locale/JsonLocale.h"
#include "engine/log/Logger.h"
#include "engine/net/CurlHttpTransport.h"
#include "engine/net/ServicePump.h"
#include "engine/notify/DesktopNotifications.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/MemoryClipboard.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/storage/ProtectedStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "engine/storage/StoreBackup.h"

namespace engine {

DesktopServices DesktopServices::install(Engine& engine, const DesktopServiceOptions& o) {
  DesktopServices s;
  s.paths = o.dataRoot.empty() ? DataPaths::fromEnvironment() : DataPaths::under(o.dataRoot);
  StoreBackup::atStart(s.paths.storeFile(), std::chrono::system_clock::now());
  s.store = std::make_shared<SqliteKeyValueStore>(s.paths.storeFile());
  s.secrets = std::make_shared<ProtectedStore>(s.store, s.paths.protectedKeyFile());
  s.http = std::make_shared<CurlHttpTransport>(o.http);

  HostSettings settings = HostSettings::fromFile(o.hostConfig.empty() ? HostSettings::defaultPath() : o.hostConfig);
  // A server given in the options wins over the settings file. It has to be applied here, since
  // the settings are moved into the host next.
  if (!o.server.empty()) settings.setServer(o.server);
  s.host = std::make_shared<SimulatedHost>(std::move(settings), s.http, o.realSeconds);
  s.host->setRsaKeyFile(s.paths.hostKeyFile());

  auto locale = JsonLocale::loadOrEmpty(o.localeDir.empty() ? JsonLocale::defaultDir() : o.localeDir, o.language);
  locale->useOtherLanguages();  // a text one language lacks shows in the other, never as its key
  s.locale = locale;
  s.audio = o.audio ? o.audio : std::make_shared<SilentAudio>();
  // A clock passed in drives both the host and the notifications. With none, only the
  // notifications get the fallback below; the host has already received the empty function.
  std::function<double()> wall = o.realSeconds;
  if (!wall)  // the calendar clock: the delays aim at a time of day, and a machine asleep meanwhile counts too
    wall = [] { return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count(); };
  s.notifications = std::make_shared<DesktopNotifications>(
      std::move(wall), o.showNotifications ? DesktopNotifications::notifySend() : DesktopNotifications::Launcher{});
  if (o.openBrowser)
    s.urls = std::make_shared<DesktopUrlOpener>();
  else
    s.urls = std::make_shared<RecordingUrlOpener>();

  // The explicit interface type is the lookup key: the host is found as IHostRuntime, not as
  // SimulatedHost. Registration starts only once the stores and the host are built, so a throw
  // from them leaves the engine's services unchanged.
  engine.setService<IKeyValueStore>(s.store);
  engine.setService<IProtectedStore>(s.secrets);
  engine.setService<IHttpTransport>(s.http);
  engine.setService<IHostRuntime>(s.host);
  engine.setService<ILocale>(s.locale);
  engine.setService<IAudio>(s.audio);
  engine.setService<INotifications>(s.notifications);
  engine.setService<IUrlOpener>(s.urls);
  s.clipboard = std::make_shared<MemoryClipboard>();
  engine.setService<IClipboard>(s.clipboard);
  // Registers a copy, so later edits to the returned paths do not reach the engine.
  engine.setService<DataPaths>(std::make_shared<DataPaths>(s.paths));
  ServicePump::attach(engine);
  logInfo("store {}, keys in {}", s.paths.storeFile().string(), s.paths.configDir.string());
  return s;
}

}  // namespace engine
