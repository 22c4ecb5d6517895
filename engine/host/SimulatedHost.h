#pragma once
// Plays the native host on the desktop, in headless runs and in tests.
//  - inisdk(): the next poll() delivers "setappparam" with HostSettings::appInfo.
//  - "showRewardAd": the video player plays its stand-in; when it ends the
//    host delivers "rewardBack" with the player's outcome.
//  - "OpenGameUrl": recorded (openGameUrls()).
//  - the user relay posts through the HTTP transport (answer logged and kept),
//    the game relay waits for the answer and returns its text.
//  - encodeURIComponent as the browser does it; getEntryData encrypts with
//    the host's own RSA key (RSA-OAEP, base64).
// Messages for the game are queued and delivered only from poll(), on the main
// thread; while no listener is registered they wait.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/HostSettings.h"
#include "engine/host/IHostRuntime.h"
#include "engine/host/IRewardVideoPlayer.h"

namespace engine {

class IHttpTransport;
class HostRsaKey;

class SimulatedHost final : public IHostRuntime {
 public:
  // realSeconds: a monotonic clock in seconds (the steady clock when empty);
  // tests pass their own so video times need no sleeping.
  SimulatedHost(HostSettings settings, std::shared_ptr<IHttpTransport> transport,
                std::function<double()> realSeconds = {});
  ~SimulatedHost() override;

  std::unique_ptr<IHostHelper> newHelper() override;
  void getMessageFormVexa(const std::string& json) override;
  void inisdk() override;
  void requestByPostAndEntryUser(const std::string& path, const std::string& json) override;
  std::string requestByPostAndEntryGame(const std::string& path, const std::string& json) override;
  std::string encodeURIComponent(const std::string& text) override;
  std::string getEntryData(const std::string& text) override;
  void poll() override;

  // The browser's encodeURIComponent: UTF-8 bytes, A-Z a-z 0-9 - _ . ! ~ * ' ( ) kept.
  static std::string encodeUriComponent(std::string_view text);

  HostSettings& settings() { return settings_; }
  void setVideoPlayer(std::shared_ptr<IRewardVideoPlayer> player);
  IRewardVideoPlayer& videoPlayer() { return *player_; }
  // The key getEntryData encrypts with. With a key file it is loaded, or
  // generated and saved, on first use. Without either it answers "".
  void setRsaKey(std::shared_ptr<HostRsaKey> key);
  void setRsaKeyFile(std::filesystem::path file) { rsaKeyFile_ = std::move(file); }
  HostRsaKey* rsaKey() const { return rsaKey_.get(); }

  // Queues a message for the game, as the host would send it.
  void sendToGame(std::string json);

  bool hasListener() const { return static_cast<bool>(*listener_); }
  int inisdkCalls() const { return inisdkCalls_; }
  const std::vector<std::string>& messagesFromGame() const { return fromGame_; }
  const std::vector<JsonObject>& openGameUrls() const { return openGameUrls_; }
  // Answer texts of the user relay, in order of arrival.
  const std::vector<std::string>& userRelayAnswers() const { return userRelayAnswers_; }
  size_t queuedForGame() const { return toGame_.size(); }

 private:
  double now() const;
  void onRewardVideoDone(const JsonObject& outcome);

  HostSettings settings_;
  std::shared_ptr<IHttpTransport> transport_;
  std::function<double()> realSeconds_;
  // Shared with the helpers: the host keeps the listener after a helper is dropped.
  std::shared_ptr<std::shared_ptr<IHostListener>> listener_;
  std::shared_ptr<IRewardVideoPlayer> player_;
  std::shared_ptr<HostRsaKey> rsaKey_;
  std::filesystem::path rsaKeyFile_;
  std::deque<std::string> toGame_;
  std::vector<std::string> fromGame_;
  std::vector<JsonObject> openGameUrls_;
  std::vector<std::string> userRelayAnswers_;
  int inisdkCalls_ = 0;
  // Guards callbacks that outlive the host (transport answers).
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
