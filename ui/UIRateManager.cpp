/*
 * Asks for a rating when the player's level is one of kRateLevels and opens the store page on a
 * yes. A saved flag ends the asking for good, while askedLevel_ lives in this object and stops
 * repeats at one level.
 */
#include "ui/UIRateManager.h"

#include <algorithm>

#include "data/save/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/platform/IUrlOpener.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ViewFind.h"
#include "game/core/ApplicationManager.h"
#include "start/session/GlobalData.h"
#include "ui/DialogHud.h"

using engine::ViewFind;

void UIRateManager::Bind() {
  engine::GameObject& root = gameObject();
  transform_hub = ViewFind::Object(root, "UIRateManagerHud");
  if (auto* b = ViewFind::Child<engine::Button>(root, "btnRateNow")) b->addListener([this] { InteractRateNow(); });
  if (auto* b = ViewFind::Child<engine::Button>(root, "btnRateLater")) b->addListener([this] { InteractLater(); });
  if (transform_hub) transform_hub->setActive(false);
}

void UIRateManager::CheckPlayerLevelRate() {
  if (PlayerData::IsOpenRate.Get() || IsShown()) return;
  const int level = PlayerData::Level;
  // After a Later at level 4, further calls at level 4 return here; the next prompt comes at 8.
  if (level == askedLevel_ || std::find(kRateLevels.begin(), kRateLevels.end(), level) == kRateLevels.end()) return;
  const ApplicationManager* app = ApplicationManager::InstanceIn(engine());
  if (app && app->IsDialogEnable) return;  // another dialog has the screen: ask at the next level
  // Set only once the prompt really opens, so one held back by another dialog does not use up its
  // level.
  askedLevel_ = level;
  EnableHud();
}

bool UIRateManager::IsShown() const { return DialogHud::IsShown(transform_hub); }

void UIRateManager::EnableHud() { DialogHud::Open(engine(), *this, transform_hub); }

void UIRateManager::DisableHud() { DialogHud::Close(engine(), *this, transform_hub); }

void UIRateManager::InteractRateNow() {
  // Stored before the page is opened, so a failed opening also counts as answered and leaves just
  // a warning.
  PlayerData::IsOpenRate = true;
  DisableHud();
  const std::string& url = GlobalData::settings().storePageUrl;
  auto* opener = engine().service<engine::IUrlOpener>();
  if (url.empty() || !opener || !opener->openUrl(url)) engine::logWarn("rating: the store page could not be opened");
}

void UIRateManager::InteractLater() { DisableHud(); }
