/*
 * Asks the server periodically for the latest version and prompts when it is newer than both the
 * installed and the last dismissed one. Start launches the routine, each round sends a request,
 * and the answer arrives later in OnCheckVersion. That method keeps the link and version in url_
 * and offered_, which the two buttons then use.
 */
#include "ui/UIUpdateManager.h"

#include <charconv>

#include "data/save/Contains.h"
#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "engine/log/Logger.h"
#include "engine/platform/IUrlOpener.h"
#include "engine/routine/RoutineWait.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/IKeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ViewFind.h"
#include "game/core/ApplicationManager.h"
#include "net/NetControl.h"
#include "start/session/GlobalData.h"
#include "ui/DialogHud.h"

using engine::ViewFind;

void UIUpdateManager::Bind() {
  engine::GameObject& root = gameObject();
  transform_hub = ViewFind::Object(root, "UIUpdateManagerHud");
  if (auto* b = ViewFind::Child<engine::Button>(root, "btnUpdateNow")) b->addListener([this] { InteractUpdate(); });
  if (auto* b = ViewFind::Child<engine::Button>(root, "btnUpdateLater")) b->addListener([this] { InteractLater(); });
  if (transform_hub) transform_hub->setActive(false);
}

void UIUpdateManager::Start() { startRoutine(CheckCycle()); }

// The check comes before the wait, so the first one goes out at once. Real time is used so the
// interval does not depend on the game's time scale.
engine::Routine UIUpdateManager::CheckCycle() {
  while (true) {
    CheckVersion();
    co_await engine::waitForSecondsRealtime(kCheckSeconds);
  }
}

void UIUpdateManager::CheckVersion() {
  NetControl* net = NetControl::InstanceIn(engine());
  if (!net) return;
  // Counts requests sent, not answers received; a round without NetControl is not counted.
  ++checks_;
  // The answer may come after the scene and this object are gone. The weak reference lets the
  // callback drop it then.
  engine::WeakRef<UIUpdateManager> self(this);
  net->checkGameVersion([self](const std::string& answer) {
    if (self) self->OnCheckVersion(answer);
  });
}

int UIUpdateManager::DismissedVersion() const {
  // The stored default is the build's own number, not a dismissed server version.
  const auto* store = engine().service<engine::IKeyValueStore>();
  if (!store || !store->hasKey(Contains::LastVersionUpdate.Key())) return 0;
  const std::string text = Contains::LastVersionUpdate.Get();
  // Text without a leading number leaves the value at 0, which reads as nothing dismissed.
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void UIUpdateManager::OnCheckVersion(const std::string& answer) {
  engine::JsonObject res = NetControl::CheckHttpRes(answer, "");
  if (res.contains("err")) {
    engine::logWarn("update check failed: {}", answer);
    return;
  }
  auto bag = res.find("bag");
  // An answer lacking the link or the version is ignored without a warning.
  if (bag == res.end() || !bag->is_object() || !bag->contains("bagUrl") || !bag->contains("version")) return;
  const int latest = engine::Json::getInt(*bag, "version");
  const std::string url = engine::Json::getString(*bag, "bagUrl").value_or("");
  // Both limits are inclusive: with 120 installed and 125 dismissed, 125 is not offered but 126
  // is. An empty link rules out the prompt, since the update button would have nothing to open.
  if (latest <= GlobalData::SysInfo.Deviceversion() || latest <= DismissedVersion() || url.empty()) return;
  // Stored even if the prompt is already open, so its buttons act on the newest answer.
  url_ = url;
  offered_ = latest;
  const ApplicationManager* app = ApplicationManager::InstanceIn(engine());
  if (!IsShown() && !(app && app->IsDialogEnable)) EnableHud();  // else the next check offers it
}

bool UIUpdateManager::IsShown() const { return DialogHud::IsShown(transform_hub); }

void UIUpdateManager::EnableHud() { DialogHud::Open(engine(), *this, transform_hub); }

void UIUpdateManager::DisableHud() { DialogHud::Close(engine(), *this, transform_hub); }

void UIUpdateManager::InteractUpdate() {
  // No dismissal is stored here, so a later check can offer the same version again if it is still
  // not installed.
  DisableHud();
  auto* opener = engine().service<engine::IUrlOpener>();
  if (!opener || !opener->openUrl(url_)) engine::logWarn("update: the download page could not be opened");
}

void UIUpdateManager::InteractLater() {
  // Saving the number is what silences the prompt: after 126 is stored, DismissedVersion blocks
  // 126 and lower, and 127 would be offered.
  Contains::LastVersionUpdate = std::to_string(offered_);
  DisableHud();
}
