#include "app/PlatformServices.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/audio/IAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Engine.h"
#include "engine/host/HostRsaKey.h"
#include "engine/host/HostSettings.h"
#include "engine/host/OverlayRewardVideoPlayer.h"
#include "engine/host/ScriptedRewardVideoPlayer.h"
#include "engine/host/SimulatedHost.h"
#include "engine/locale/JsonLocale.h"
#include "engine/log/Logger.h"
#include "engine/net/CurlHttpTransport.h"
#include "engine/net/ServicePump.h"
#include "engine/notify/RecordingNotifications.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/ProtectedStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "start/PublisherSettings.h"

#ifdef TM_HAVE_SDL
#include "engine/platform/sdl/SdlAudio.h"
#endif

namespace {

constexpr const char* kDefaultLanguage = "zh-CN";

engine::HttpSettings httpSettings() {
  engine::HttpSettings http;
  std::string error;
  if (auto s = PublisherSettings::loadFile(PublisherSettings::defaultPath(), &error)) {
    if (s->connectTimeoutMs > 0) http.connectTimeoutSeconds = s->connectTimeoutMs / 1000.0;
    if (s->totalTimeoutMs > 0) http.totalTimeoutSeconds = s->totalTimeoutMs / 1000.0;
  } else {
    engine::logWarn("http: {}; using the default time-outs", error);
  }
  return http;
}

std::shared_ptr<engine::ILocale> locale(const std::string& wanted) {
  const std::string code = wanted.empty() ? kDefaultLanguage : wanted;
  const auto dir = engine::JsonLocale::defaultDir();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(dir / (code + ".json"), ec)) {
    // Without its file the game still runs; its texts then show their keys.
    engine::logWarn("locale: no {} in {}; texts are not localised", code + ".json", dir.string());
    return nullptr;
  }
  return std::make_shared<engine::JsonLocale>(dir, code);
}

std::shared_ptr<engine::IAudio> audio(bool windowed) {
#ifdef TM_HAVE_SDL
  if (windowed) {
    auto sdl = std::make_shared<engine::SdlAudio>();
    if (sdl->ok()) return sdl;
  }
#endif
  return std::make_shared<engine::SilentAudio>();
}

}  // namespace

void installPlatformServices(engine::Engine& engine, const AppOptions& o, bool windowed) {
  const engine::DataPaths paths =
      o.dataDir.empty() ? engine::DataPaths::fromEnvironment() : engine::DataPaths::under(o.dataDir);
  engine::DataPaths::ensureDirectory(paths.dataDir);
  engine::DataPaths::ensureDirectory(paths.configDir);

  auto store = std::make_shared<engine::SqliteKeyValueStore>(paths.storeFile());
  engine.setService<engine::IKeyValueStore>(store);
  engine.setService<engine::IProtectedStore>(std::make_shared<engine::ProtectedStore>(store, paths.protectedKeyFile()));
  engine::logInfo("store: {}", paths.storeFile().string());

  auto transport = std::make_shared<engine::CurlHttpTransport>(httpSettings());
  engine.setService<engine::IHttpTransport>(transport);

  engine::HostSettings hostSettings = engine::HostSettings::fromFile(
      o.hostConfig.empty() ? engine::HostSettings::defaultPath() : std::filesystem::path(o.hostConfig));
  if (!o.server.empty()) hostSettings.setServer(o.server);
  auto host = std::make_shared<engine::SimulatedHost>(std::move(hostSettings), transport);
  host->setRsaKey(engine::HostRsaKey::loadOrCreate(paths.hostKeyFile()));
  // The player sees the stand-in video as an overlay with a clickable advert.
  host->setVideoPlayer(std::make_shared<engine::OverlayRewardVideoPlayer>(
      engine, std::make_shared<engine::ScriptedRewardVideoPlayer>(host->settings().videoSeconds,
                                                                  host->settings().videoOutcome)));
  engine.setService<engine::IHostRuntime>(host);

  if (auto l = locale(o.lang)) engine.setService<engine::ILocale>(l);
  engine.setService<engine::IAudio>(audio(windowed));
  if (windowed)
    engine.setService<engine::IUrlOpener>(std::make_shared<engine::DesktopUrlOpener>());
  else
    engine.setService<engine::IUrlOpener>(std::make_shared<engine::RecordingUrlOpener>());
  engine.setService<engine::INotifications>(std::make_shared<engine::RecordingNotifications>());
  engine::ServicePump::attach(engine);
}
