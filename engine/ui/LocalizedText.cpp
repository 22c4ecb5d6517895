/*
 * Subscribes a label to language changes until it is destroyed, and on each refresh writes the
 * looked-up text into the Text beside it.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/core/Engine.h"
#include "engine/locale/ILocale.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalizedText::Awake() {
  locale_ = engine().service<ILocale>();
  if (locale_) listener_ = locale_->addLanguageListener([this] { refresh(); });
  refresh();
}

void LocalizedText::OnDestroy() {
  if (locale_ && listener_ >= 0) locale_->removeLanguageListener(listener_);
  // Resetting both fields makes a repeated call skip the removal.
  listener_ = -1;
  locale_ = nullptr;
}

void LocalizedText::refresh() {
  Text* t = getComponent<Text>();
  if (!t) return;
  t->text = locale_ ? locale_->text(key) : key;
}

}  // namespace engine
