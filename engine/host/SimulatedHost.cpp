/*
 * Answers the game's host calls inside this process. Messages for the game go through sendToGame()
 * into toGame_ and leave only in poll(), so the listener never runs inside the call that caused
 * the message. poll() also drives the video player, whose end becomes a "rewardBack" message. The
 * helpers and the host share one listener slot, and the callbacks given to the player and the
 * transport check alive_ before they touch the host.
 */
#include "engine/host/SimulatedHost.h"

#include <chrono>

#include "engine/host/HostRsaKey.h"
#include "engine/host/ScriptedRewardVideoPlayer.h"
#include "engine/log/Logger.h"
#include "engine/net/IHttpTransport.h"

namespace engine {

namespace {

class SimulatedHelper final : public IHostHelper {
 public:
  // The outer pointer is the shared slot, the inner one the listener in it. A registration through
  // any helper therefore replaces the listener for the host too, and a null one makes poll() hold
  // its messages back.
  explicit SimulatedHelper(std::shared_ptr<std::shared_ptr<IHostListener>> slot) : slot_(std::move(slot)) {}
  void setAndroudForVexaListener(std::shared_ptr<IHostListener> listener) override { *slot_ = std::move(listener); }

 private:
  std::shared_ptr<std::shared_ptr<IHostListener>> slot_;
};

// Host messages can carry the stored password; the log never shows it.
std::string redacted(const std::string& json) {
  JsonObject obj = Json::parseObject(json);
  // A text that does not parse may still hold a password: only its size is shown.
  if (obj.empty()) return json == "{}" ? json : "(not a JSON object, " + std::to_string(json.size()) + " bytes)";
  for (const char* key : {"pwd", "password", "newPass"})
    if (obj.contains(key)) obj[key] = "***";
  return Json::dump(obj);
}

}  // namespace

// player_ reads the member settings_, as the parameter has been moved from by then; this relies on
// settings_ being declared first. Later changes to the video settings do not reach this player.
SimulatedHost::SimulatedHost(HostSettings settings, std::shared_ptr<IHttpTransport> transport,
                             std::function<double()> realSeconds)
    : settings_(std::move(settings)),
      transport_(std::move(transport)),
      realSeconds_(std::move(realSeconds)),
      listener_(std::make_shared<std::shared_ptr<IHostListener>>()),
      player_(std::make_shared<ScriptedRewardVideoPlayer>(settings_.videoSeconds, settings_.videoOutcome)) {}

SimulatedHost::~SimulatedHost() { *alive_ = false; }

double SimulatedHost::now() const {
  if (realSeconds_) return realSeconds_();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<IHostHelper> SimulatedHost::newHelper() { return std::make_unique<SimulatedHelper>(listener_); }

void SimulatedHost::setVideoPlayer(std::shared_ptr<IRewardVideoPlayer> player) {
  // Null is ignored so that player_ is always set; poll() and videoPlayer() use it unchecked.
  if (player) player_ = std::move(player);
}

void SimulatedHost::setRsaKey(std::shared_ptr<HostRsaKey> key) { rsaKey_ = std::move(key); }

void SimulatedHost::sendToGame(std::string json) { toGame_.push_back(std::move(json)); }

void SimulatedHost::inisdk() {
  ++inisdkCalls_;
  logInfo("host: inisdk");
  JsonObject msg = JsonObject::object();
  msg["methed"] = "setappparam";
  for (auto it = settings_.appInfo.begin(); it != settings_.appInfo.end(); ++it) Json::set(msg, it.key(), it.value());
  sendToGame(Json::dump(msg));
}

void SimulatedHost::getMessageFormVexa(const std::string& json) {
  // Recorded before parsing, so a message with an unknown "methed" is kept as well, though nothing
  // else happens to it.
  fromGame_.push_back(json);
  logInfo("host: getMessageFormVexa@@@{}", redacted(json));
  const JsonObject msg = Json::parseObject(json);
  const std::string methed = Json::getStringOr(msg, "methed", "");
  if (methed == "OpenGameUrl") {
    openGameUrls_.push_back(msg);
  } else if (methed == "showRewardAd") {
    // The player is shared and may outlive the host. This weak copy expires with alive_, and the
    // callback then leaves the host alone.
    std::weak_ptr<bool> alive = alive_;
    // The start time must come from now(), the clock that poll() passes to update().
    player_->play(msg, now(), [this, alive](const JsonObject& outcome) {
      if (!alive.expired()) onRewardVideoDone(outcome);
    });
  }
}

void SimulatedHost::onRewardVideoDone(const JsonObject& outcome) {
  JsonObject msg = JsonObject::object();
  // An outcome's own "methed" is skipped below, so the message keeps this name: {"isClicked":
  // true} arrives as a "rewardBack" with isClicked set.
  msg["methed"] = "rewardBack";
  if (outcome.is_object())
    for (auto it = outcome.begin(); it != outcome.end(); ++it)
      if (it.key() != "methed") Json::set(msg, it.key(), it.value());
  sendToGame(Json::dump(msg));
}

void SimulatedHost::requestByPostAndEntryUser(const std::string& path, const std::string& json) {
  if (!transport_) {
    logWarn("host: user relay {} dropped, no transport", path);
    return;
  }
  HttpRequest req;
  req.url = settings_.userUrl() + path;
  req.body = json;
  logInfo("host: requestByPostAndEntryUser {}", req.url);
  std::weak_ptr<bool> alive = alive_;
  // path is captured by value because the answer may come after this call has returned.
  transport_->post(std::move(req), [this, alive, path](const HttpResult& r) {
    if (alive.expired()) return;
    logInfo("host: user relay {} answered: {}", path, r.ok ? "ok" : r.error);
    // Kept for failed requests too, so the list has one entry for each answer that arrived.
    userRelayAnswers_.push_back(r.text());
  });
}

// Blocks the calling thread until the answer is there. Without a transport the caller gets the
// text "no transport" in its place.
std::string SimulatedHost::requestByPostAndEntryGame(const std::string& path, const std::string& json) {
  if (!transport_) return "no transport";
  HttpRequest req;
  req.url = settings_.gameUrl() + path;
  req.body = json;
  logInfo("host: requestByPostAndEntryGame {}", req.url);
  return transport_->postBlocking(req).text();
}

std::string SimulatedHost::encodeURIComponent(const std::string& text) { return encodeUriComponent(text); }

std::string SimulatedHost::encodeUriComponent(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // In the worst case each byte becomes three characters.
  out.reserve(text.size() * 3);
  // The bytes must be unsigned: as a negative char, 0xC3 would give a negative index into hex.
  for (unsigned char c : text) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.' || c == '!' || c == '~' || c == '*' || c == '\'' || c == '(' || c == ')';
    if (keep) {
      out += static_cast<char>(c);
    } else {
      // The two halves of the byte pick the digits: é is C3 A9 in UTF-8 and becomes %C3%A9.
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0xF];
    }
  }
  return out;
}

std::string SimulatedHost::getEntryData(const std::string& text) {
  // The file is tried only while no key is held, so a key from setRsaKey() wins. After a failure,
  // setRsaKeyFile() has to be called again for another try.
  if (!rsaKey_ && !rsaKeyFile_.empty()) {
    try {
      rsaKey_ = HostRsaKey::loadOrCreate(rsaKeyFile_);
    } catch (const std::exception& e) {
      logError("host: {}", e.what());
      rsaKeyFile_.clear();  // report once, not on every call
    }
  }
  if (!rsaKey_) {
    logWarn("host: getEntryData without an RSA key");
    return {};
  }
  return rsaKey_->encryptToBase64(text);
}

void SimulatedHost::poll() {
  // Runs before the messages are counted, so a video that ends now has its "rewardBack" delivered
  // in this same poll().
  player_->update(now());
  // Messages queued by a listener's own calls wait for the next frame.
  size_t n = toGame_.size();
  // The slot is checked before each message: if a listener unregisters while handling one, the
  // rest stay queued.
  while (n-- > 0 && *listener_) {
    // Taken off the queue before the call, so a message whose listener throws is not delivered
    // again, and the ones after it still go out.
    std::string msg = std::move(toGame_.front());
    toGame_.pop_front();
    // Copy: the listener may re-register while handling the message.
    std::shared_ptr<IHostListener> listener = *listener_;
    logDebug("host: OnCallback@@@{}", redacted(msg));
    try {
      listener->OnCallback(msg);
    } catch (const std::exception& e) {
      logError("host: the listener threw on a message: {}", e.what());
    }
  }
}

}  // namespace engine
