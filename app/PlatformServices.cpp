/*
 * Maps the command-line options to the engine's services. DesktopServices installs the basic set
 * first; the SDL clipboard, the JVM host and the overlay video player are set afterwards because
 * they replace or extend parts of that set. Whether there is a window decides the audio, the
 * browser, the notifications and the clipboard.
 */
#include "app/PlatformServices.h"

#include <memory>
#include <string>

#include "engine/audio/IAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Engine.h"
#include "engine/host/DesktopServices.h"
#include "engine/host/OverlayRewardVideoPlayer.h"
#include "engine/host/ScriptedRewardVideoPlayer.h"
#include "engine/log/Logger.h"
#include "start/session/PublisherSettings.h"

#ifdef TM_HAVE_SDL
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlClipboard.h"
#endif
#ifdef TM_HAVE_JVM
#include "engine/host/JniHostRuntime.h"
#endif

namespace {

constexpr const char* kDefaultLanguage = "zh-CN";

// Settings that cannot be read are only logged, and the defaults of HttpSettings stay. A time-out
// of 0 or less in the file also keeps its default; 2500 ms becomes 2.5 s.
engine::HttpSettings httpSettings() {
  engine::HttpSettings http;
  std::string error;
  if (auto s = PublisherSettings::loadFile(PublisherSettings::defaultPath(), &error)) {
    if (s->connectTimeoutMs > 0) http.connectTimeoutSeconds = s->connectTimeoutMs / 1000.0;
    if (s->totalTimeoutMs > 0) http.totalTimeoutSeconds = s->totalTimeoutMs / 1000.0;
    http.maxAnswerBytes = static_cast<std::size_t>(s->maxAnswerBytes);
  } else {
    engine::logWarn("http: {}; using the default time-outs", error);
  }
  return http;
}

std::shared_ptr<engine::IAudio> audio(bool windowed) {
#ifdef TM_HAVE_SDL
  if (windowed) {
    auto sdl = std::make_shared<engine::SdlAudio>();
    // When SDL audio does not come up, the game still runs, with silent audio.
    if (sdl->ok()) return sdl;
  }
#endif
  return std::make_shared<engine::SilentAudio>();
}

}  // namespace

void installPlatformServices(engine::Engine& engine, const AppOptions& o, bool windowed) {
  engine::DesktopServiceOptions options;
  options.dataRoot = o.dataDir;
  options.hostConfig = o.hostConfig;
  options.server = o.server;
  options.language = o.lang.empty() ? kDefaultLanguage : o.lang;
  options.openBrowser = windowed;
  options.showNotifications = windowed;
  options.http = httpSettings();
  options.audio = audio(windowed);
  // A headless run without --realtime goes faster than real time, so the services get the
  // simulated clock as their seconds. The lambda holds a reference, so the engine must outlive the
  // services that use it.
  if (o.headless && !o.realtime) options.realSeconds = [&engine] { return engine.clock().unscaledTime(); };
  engine::DesktopServices services = engine::DesktopServices::install(engine, options);
#ifdef TM_HAVE_SDL
  if (windowed) engine.setService<engine::IClipboard>(std::make_shared<engine::SdlClipboard>());
#endif

#ifdef TM_HAVE_JVM
  if (o.host == "jvm") {
    // Same settings (after --server) and the same key file; the Java host plays its stand-in video itself.
    engine::JniHostOptions jvm;
    jvm.rsaKeyFile = services.paths.hostKeyFile();
    engine.setService<engine::IHostRuntime>(
        std::make_shared<engine::JniHostRuntime>(services.host->settings(), std::move(jvm)));
    engine::logInfo("host: the Java host in an embedded JVM");
    return;
  }
#endif
  // The player sees the stand-in video as an overlay with a clickable advert.
  const engine::HostSettings& host = services.host->settings();
  // The overlay wraps the scripted player, which takes the video's length and outcome from the
  // host settings.
  services.host->setVideoPlayer(std::make_shared<engine::OverlayRewardVideoPlayer>(
      engine, std::make_shared<engine::ScriptedRewardVideoPlayer>(host.videoSeconds, host.videoOutcome)));
}
