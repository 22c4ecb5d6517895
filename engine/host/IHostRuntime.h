#pragma once
// The native Android host as the game sees it: the Java classes and members it
// calls, under their Java names. On a phone these would be calls into the Java
// runtime; on the desktop and in tests SimulatedHost plays the host.
//
// Every call is made on the main thread. Messages from the host (such as
// "setappparam" and "rewardBack") are queued and reach the registered listener
// only from poll(), which ServicePump calls once per frame.
#include <memory>
#include <string>

#include "engine/host/IHostHelper.h"

namespace engine {

class IHostRuntime {
 public:
  virtual ~IHostRuntime() = default;

  // new pers.study.android2vexa.Helper()
  virtual std::unique_ptr<IHostHelper> newHelper() = 0;
  // Helper.getMessageFormVexa(json): a message from the game ("OpenGameUrl", "showRewardAd").
  virtual void getMessageFormVexa(const std::string& json) = 0;
  // currentActivity.inisdk(): start the SDK; the app information follows.
  virtual void inisdk() = 0;

  // com.tovr.gamebox.ad.AdHttpRequest: the host posts to its user service and
  // keeps the answer; to its game service and returns the answer text.
  virtual void requestByPostAndEntryUser(const std::string& path, const std::string& json) = 0;
  virtual std::string requestByPostAndEntryGame(const std::string& path, const std::string& json) = 0;

  // com.tovr.gamebox.ad.URIEncoder.encodeURIComponent
  virtual std::string encodeURIComponent(const std::string& text) = 0;
  // com.tovr.gamebox.ad.RSAUtils.getEntryData: the text encrypted with the host's RSA key.
  virtual std::string getEntryData(const std::string& text) = 0;

  // Delivers queued host messages to the listener. Main thread only.
  virtual void poll() = 0;
};

}  // namespace engine
