#pragma once
// The current language's text of a key, with {0}, {1} filled in. Without a
// locale the key itself stands in; a text whose placeholders do not fit the
// arguments shows as it is instead of failing.
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/locale/ILocale.h"
#include "game/core/TextFormat.h"

class LocaleText {
 public:
  static std::string Get(engine::Engine& e, std::string_view key) {
    if (auto* locale = e.service<engine::ILocale>()) return locale->text(key);
    return std::string(key);
  }
  template <class... Args>
  static std::string Format(engine::Engine& e, std::string_view key, const Args&... args) {
    return TextFormat::Format(Get(e, key), args...);
  }
};
