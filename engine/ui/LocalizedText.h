#pragma once
// Keeps the Text on its object showing the locale's text for `key`, in the
// current language and again after every change of language. Without a locale
// service the label shows the key, so a missing text is visible.
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {

class ILocale;

class LocalizedText : public Behaviour {
 public:
  std::string key;

  void Awake() override;
  void OnDestroy() override;
  // Shows the current text now (after `key` changed).
  void refresh();

 private:
  ILocale* locale_ = nullptr;
  int listener_ = -1;
};

}  // namespace engine
