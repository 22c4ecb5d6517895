/*
 * Carries JSON messages between the game and the native host and keeps the session data that both
 * directions share. Incoming text passes from the listener to CallBack, which stores app
 * information in GlobalData before announcing it, or hands a reward answer to its receiver.
 * Outgoing requests read that same session data back through one shared header object, which is
 * updated in place and embedded in each message. The listener must be registered before the host's
 * SDK is started, and the app information should have arrived before the header is first built,
 * because its device keys are filled only then.
 */
#include "bridge/AndroidBridge.h"

#include <exception>

#include "bridge/CommonUtil.h"
#include "bridge/LogRedaction.h"
#include "bridge/RegexUnescape.h"
#include "engine/core/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/host/IHostRuntime.h"
#include "engine/log/Logger.h"
#include "start/session/EVENT_TYPE.h"
#include "start/session/GameInfo.h"
#include "start/session/GlobalData.h"

using engine::Json;
using engine::JsonObject;

namespace {

// A plain text target: a string stores the text, any other JSON type stores none.
std::optional<std::string> textOrNone(const JsonObject& obj, std::string_view key) { return Json::getString(obj, key); }

// Replaces target only when the key holds a text whose escapes all resolve, so "a\/b" is stored as
// "a/b". A missing key is passed over silently, while a wrong type or a bad escape is logged; in
// all three cases the earlier URL stays.
void storeUrl(const JsonObject& obj, std::string_view key, std::string& target) {
  auto raw = Json::getString(obj, key);
  if (!raw) {
    if (Json::has(obj, key)) engine::logWarn("onGetAppInfo@@@ \"{}\" is not a text; kept {}", key, target);
    return;
  }
  std::string why;
  if (auto url = RegexUnescape::unescape(*raw, &why)) {
    target = *url;
  } else {
    engine::logWarn("onGetAppInfo@@@ \"{}\" has a malformed escape ({}); kept {}", key, why, target);
  }
}

}  // namespace

// Looks the host up anew on each call and may return null, so callers must test the result.
// forWhat only names the skipped action in the log.
engine::IHostRuntime* AndroidBridge::host(const char* forWhat) {
  auto* h = engine().service<engine::IHostRuntime>();
  if (!h) engine::logWarn("AndroidBridge@@@ no native host; {} skipped", forWhat);
  return h;
}

void AndroidBridge::inisdk() {
  engine::logDebug("inisdk@@@");
  // Registration comes first because the host answers the SDK start through this listener.
  addListener();
  if (auto* h = host("inisdk")) h->inisdk();
}

void AndroidBridge::addListener() {
  // A second call returns here, so one listener is kept. Without a host the member stays empty,
  // and a later call can try again.
  if (listener) return;
  auto* h = host("addListener");
  if (!h) return;
  // The listener is shared and may outlive the bridge; the weak reference then yields null and the
  // message is ignored instead of reaching a destroyed object.
  engine::WeakRef<AndroidBridge> self(this);
  listener = std::make_shared<AndroidSendMessageToVexaListener>([self](const std::string& json) {
    if (AndroidBridge* b = self.get()) b->CallBack(json);
  });
  auto helper = h->newHelper();
  if (helper) helper->setAndroudForVexaListener(listener);
}

void AndroidBridge::CallBack(const std::string& jsonStr) {
  engine::logDebug("CallBack@@@{}", LogRedaction::text(jsonStr, false));
  // Receivers and event handlers run inside this block, so a standard exception from them is
  // logged here and does not travel back into the host's call.
  try {
    auto parsed = Json::tryParse(jsonStr);
    if (!parsed || !parsed->is_object()) {
      engine::logWarn("CallBack@@@ dropped: not a JSON object");
      return;
    }
    // A missing or non-text "methed" gives an empty optional, which equals neither name and ends
    // in the last branch.
    const auto methed = Json::getString(*parsed, "methed");
    if (methed == "setappparam") {
      // The session is updated before the event is sent, so subscribers already read the new
      // values.
      onGetAppInfo(jsonStr);
      engine().subsystem<engine::EventBus>().send(ConstValue::EVENT_TYPE::OnGetAppinfo, {jsonStr});
    } else if (methed == "rewardBack") {
      if (onRewardBack)
        onRewardBack(Json::parseObject(jsonStr));
      else
        engine::logWarn("CallBack@@@ rewardBack with no receiver; dropped");
    } else {
      engine::logDebug("CallBack@@@ dropped: unknown or missing \"methed\"");
    }
  } catch (const std::exception& e) {
    engine::logError("CallBack@@@ handling the host message failed: {}", e.what());
  }
}

void AndroidBridge::onGetAppInfo(const std::string& jsonStr) {
  engine::logInfo("onGetAppInfo@@@{}", LogRedaction::text(jsonStr, false));
  const JsonObject info = Json::parseObject(jsonStr);
  SysInfo& sys = GlobalData::SysInfo;
  UserInfo& user = GlobalData::UserInfo;

  // Fields are handled one by one: an absent key leaves the stored value alone, while a present
  // key of the wrong type clears it. A message with only "appName" therefore changes nothing else.
  if (Json::has(info, "deviceToken")) sys.setDevicetoken(textOrNone(info, "deviceToken"));
  // Text, fractions and out-of-range numbers read 0 (and the getter then gives 30).
  if (Json::has(info, "versionCode")) sys.setDeviceversion(Json::getInt(info, "versionCode"));
  if (Json::has(info, "versionName")) sys.setDeviceversionname(textOrNone(info, "versionName"));
  if (Json::has(info, "appName")) sys.setAppName(textOrNone(info, "appName"));
  // Only the exact text "deve" turns the flag on; any other value under the key, including a
  // non-text one, turns it off.
  if (Json::has(info, "Developer")) GlobalData::isExamine = Json::getString(info, "Developer") == "deve";
  if (Json::has(info, "mac")) sys.setMacAddress(textOrNone(info, "mac"));
  // Plain strings of the session: none reads as "".
  if (Json::has(info, "phone")) user.mIntentPhone = textOrNone(info, "phone").value_or("");
  if (Json::has(info, "pwd")) user.mIntentPwd = textOrNone(info, "pwd").value_or("");
  if (Json::has(info, "smDeviceId")) GlobalData::smDeviceId = textOrNone(info, "smDeviceId").value_or("");
  // Unlike the fields above, a URL of the wrong type keeps its previous value.
  storeUrl(info, "userUrl", GlobalData::userUrl);
  storeUrl(info, "gameUrl", GlobalData::gameUrl);
  if (Json::has(info, "gameId")) ConstValue::GameInfo::mGameId = textOrNone(info, "gameId").value_or("");
}

void AndroidBridge::callNativce(const std::string& jsonStr) {
  engine::logDebug("callNativce@@@{}", LogRedaction::text(jsonStr, false));
  if (auto* h = host("callNativce")) h->getMessageFormVexa(jsonStr);
}

JsonObject& AndroidBridge::getParamHeader() {
  auto& header = GlobalData::HttpHeader;
  const SysInfo& sys = GlobalData::SysInfo;
  const UserInfo& user = GlobalData::UserInfo;
  // The header counts as new when it is absent or no longer an object. Device and app keys and the
  // real-name record are copied only then, so later session changes do not reach them until
  // GlobalData::HttpHeader is reset.
  const bool first = !header || !header->is_object();
  if (first) {
    header = JsonObject::object();
    Json::set(*header, "deviceToken", sys.Devicetoken());
    Json::set(*header, "versionCode", sys.Deviceversion());
    Json::set(*header, "versionName", sys.Deviceversionname());
    Json::set(*header, "appName", sys.AppName());
    Json::set(*header, "osType", sys.OsType());
    Json::set(*header, "mac", sys.MacAddress());
  }
  // onlyId may become known after the header was created, so it is tried on every call until
  // present; once set, it is not replaced here.
  if (!Json::has(*header, "onlyId") && user.onlyId) Json::set(*header, "onlyId", *user.onlyId);
  if (first) {
    JsonObject realName = JsonObject::object();
    Json::set(realName, "realNameFlag", user.realNameFlag);
    Json::set(realName, "name", user.realName);
    Json::set(realName, "idCard", user.idCard);
    Json::set(*header, "realName", std::move(realName));
  }
  // From here on the keys are overwritten on every call, so a new session id or game id shows up
  // in the next header.
  Json::set(*header, "platform", user.platform);
  Json::set(*header, "apkId", ConstValue::GameInfo::mGameId);
  Json::set(*header, "deviceCode", GlobalData::smDeviceId);
  Json::set(*header, "sessionId", user.sessionId);
  // Every call draws a new token, so building a header is not free of side effects: it also
  // advances the engine's random source.
  Json::set(*header, "token", CommonUtil::randomRequestId());
  Json::set(*header, "timestamp", CommonUtil::getTimeStampNow());
  engine::logDebug("getParamHeader@@@{}", LogRedaction::json(*header));
  // The reference points to the shared object itself, so keys a caller adds travel with later
  // requests too.
  return *header;
}

JsonObject& AndroidBridge::getPublicParams() {
  // "server" is written into the shared header and therefore also appears in headers that
  // relayText builds afterwards.
  JsonObject& header = getParamHeader();
  JsonObject server = JsonObject::object();
  Json::set(server, "user", GlobalData::userUrl);
  Json::set(server, "game", GlobalData::gameUrl);
  Json::set(header, "server", std::move(server));
  return header;
}

void AndroidBridge::openGameUrl(const JsonObject& jsonData) {
  JsonObject& publicParams = getPublicParams();
  // Both guide keys also land in the shared header and remain there after this message is sent.
  Json::set(publicParams, "isGuide", false);
  Json::set(publicParams, "guideNum", -1);
  JsonObject params = JsonObject::object();
  Json::set(params, "publicParams", publicParams);
  Json::set(params, "kivoGameConfig", Json::getObject(jsonData, "kivoGameConfig"));
  JsonObject message = JsonObject::object();
  Json::set(message, "methed", "OpenGameUrl");
  Json::set(message, "params", std::move(params));
  callNativce(Json::dump(message));
}

std::string AndroidBridge::relayText(const JsonObject& jsonObj) {
  JsonObject text = JsonObject::object();
  Json::set(text, "body", jsonObj);
  // The header is built per request, giving each relayed body its own token and timestamp.
  Json::set(text, "header", getParamHeader());
  return Json::dump(text);
}

void AndroidBridge::requestByPostAndEntryUser(const std::string& path, const JsonObject& jsonObj) {
  engine::logDebug("requestByPostAndEntryUser@@@{} {}", path, LogRedaction::json(jsonObj));
  auto* h = host("requestByPostAndEntryUser");
  // Checked before relayText, so without a host no header is built and no random number is used.
  if (!h) return;
  h->requestByPostAndEntryUser(path, relayText(jsonObj));
}

std::string AndroidBridge::requestByPostAndEntryGame(const std::string& path, const JsonObject& jsonObj) {
  engine::logDebug("requestByPostAndEntryGame@@@{} {}", path, LogRedaction::json(jsonObj));
  auto* h = host("requestByPostAndEntryGame");
  // An empty string stands for a missing host; callers cannot tell it from an empty answer.
  if (!h) return {};
  return h->requestByPostAndEntryGame(path, relayText(jsonObj));
}

std::string AndroidBridge::encodeURIComponentU(const std::string& str) {
  auto* h = host("encodeURIComponent");
  return h ? h->encodeURIComponent(str) : std::string();
}

std::string AndroidBridge::getEntryDataAndEncodeUrl(const std::string& dataStr) {
  auto* h = host("getEntryData");
  // Without a host the result is still a well-formed but empty "data=" field.
  if (!h) return "data=";
  // The host's encryption result is URI-encoded last, and the "data=" prefix stays outside the
  // encoding.
  return "data=" + encodeURIComponentU(h->getEntryData(dataStr));
}
