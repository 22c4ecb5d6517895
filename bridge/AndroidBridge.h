#pragma once
// The game's end of the JSON message channel to the native host: registers the
// listener, dispatches the host's messages, stores the app information in the
// session and announces it (EVENT_TYPE::OnGetAppinfo), sends the game's
// messages, builds the shared request header, and offers the host's relays
// and encoders. One persistent instance, created by installPublisherServices.
// Everything runs on the main thread; a missing host is logged and skipped.
#include <functional>
#include <memory>
#include <string>

#include "bridge/AndroidSendMessageToVexaListener.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/json/Json.h"

namespace engine {
class IHostRuntime;
}

class AndroidBridge final : public engine::SingletonBehaviour<AndroidBridge> {
 public:
  std::shared_ptr<AndroidSendMessageToVexaListener> listener;

  // Receiver of the host's "rewardBack" answers (the ad flow sets it).
  std::function<void(const engine::JsonObject&)> onRewardBack;

  // Registers the listener (once), then asks the host to start its SDK; the
  // host answers with "setappparam".
  void inisdk();
  void addListener();
  // Dispatch of one host message: "setappparam" and "rewardBack"; anything else is dropped.
  void CallBack(const std::string& jsonStr);
  // Stores the app information of a "setappparam" text in the session.
  void onGetAppInfo(const std::string& jsonStr);
  // Sends a message text to the host unchanged.
  void callNativce(const std::string& jsonStr);

  // The shared request header (GlobalData::HttpHeader): device and app keys
  // set once, user and per-request keys refreshed on every call. What a
  // caller adds to the returned object stays in it.
  engine::JsonObject& getParamHeader();
  // getParamHeader() with "server": {"user": userUrl, "game": gameUrl}.
  engine::JsonObject& getPublicParams();
  // Hands the enter-the-game answer's "kivoGameConfig" and the header to the host.
  void openGameUrl(const engine::JsonObject& jsonData);

  // Requests that travel through the host: {"body": jsonObj, "header": header}.
  void requestByPostAndEntryUser(const std::string& path, const engine::JsonObject& jsonObj);
  std::string requestByPostAndEntryGame(const std::string& path, const engine::JsonObject& jsonObj);
  std::string encodeURIComponentU(const std::string& str);
  // "data=" + URI-encoded RSA encryption of the text by the host.
  std::string getEntryDataAndEncodeUrl(const std::string& dataStr);

 protected:
  bool persistent() const override { return true; }

 private:
  engine::IHostRuntime* host(const char* forWhat);
  std::string relayText(const engine::JsonObject& jsonObj);
};
