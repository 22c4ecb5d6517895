/*
 * Fills the class-wide text strings and numbered lists from a locale and keeps them current. Bind
 * installs a language listener and refreshes at once; the listener and RefreshLanguage both end in
 * FetchAll, which overwrites each fixed text and rebuilds the four lists. The getters then read
 * only those lists, never the locale. The bound locale's address is the shared state that decides
 * whether a listener's call still counts.
 */
#include "data/language/ApplicationLanguage.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/locale/ILocale.h"

namespace {
struct Fixed {
  const char* key;
  std::string* text;
};

// The key list is expanded here into pairs of key and string address, while the header expands the
// same list into the strings themselves, so one new line in it adds both the field and its lookup.
const std::vector<Fixed>& FixedTexts() {
  static const std::vector<Fixed> texts = {
#define X(name) {#name, &ApplicationLanguage::name},
#include "data/language/ApplicationLanguageKeys.h"
#undef X
  };
  return texts;
}

// Keys are numbered from 1 but stored from 0: key 1 lands at index 0, which is why GetNameItem
// subtracts one.
std::vector<std::string> Fetch(const engine::ILocale* locale, int count, std::string (*key)(int)) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back(locale ? locale->text(key(i)) : key(i));
  return out;
}

std::string Pick(const std::vector<std::string>& texts) {
  if (texts.empty()) return "";
  engine::Engine* e = engine::Engine::currentOrNull();
  // The index has to stay below the size, so this relies on an exclusive upper bound: 8 tips need
  // 0 to 7. Without an engine the first text is taken.
  const int i = e ? e->random().range(0, static_cast<int>(texts.size())) : 0;
  return texts[static_cast<size_t>(i)];
}

void FetchAll(const engine::ILocale* locale) {
  for (const Fixed& f : FixedTexts()) *f.text = locale ? locale->text(f.key) : f.key;
  ApplicationLanguage::TipsGame = Fetch(locale, ApplicationLanguage::TipsGameCount, &ApplicationLanguage::TipKey);
  ApplicationLanguage::TitleNotification =
      Fetch(locale, ApplicationLanguage::NotificationCount, &ApplicationLanguage::TitleNotificationKey);
  ApplicationLanguage::DescriptionNotification =
      Fetch(locale, ApplicationLanguage::NotificationCount, &ApplicationLanguage::DescriptionNotificationKey);
  ApplicationLanguage::NameItem = Fetch(locale, ApplicationLanguage::ItemNameCount, &ApplicationLanguage::NameItemKey);
}
}  // namespace

std::string ApplicationLanguage::TipKey(int i) { return fmt::format("Text_tips_game_{}", i); }
std::string ApplicationLanguage::TitleNotificationKey(int i) { return fmt::format("Text_title_notification_{}", i); }
std::string ApplicationLanguage::DescriptionNotificationKey(int i) {
  return fmt::format("Text_description_notification_{}", i);
}
std::string ApplicationLanguage::NameItemKey(int level) { return fmt::format("Text_name_item_{}", level); }

const std::vector<std::string>& ApplicationLanguage::Keys() {
  // Built once, on the first call, and shared by later callers; it depends only on the key list
  // and the counts, not on the language.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (const Fixed& f : FixedTexts()) k.push_back(f.key);
    for (int i = 1; i <= TipsGameCount; ++i) k.push_back(TipKey(i));
    for (int i = 1; i <= NotificationCount; ++i) k.push_back(TitleNotificationKey(i));
    for (int i = 1; i <= NotificationCount; ++i) k.push_back(DescriptionNotificationKey(i));
    for (int i = 1; i <= ItemNameCount; ++i) k.push_back(NameItemKey(i));
    return k;
  }();
  return keys;
}

void ApplicationLanguage::RefreshLanguage(const engine::ILocale& locale) { FetchAll(&locale); }

void ApplicationLanguage::Bind(engine::ILocale& locale) {
  // An earlier locale may be gone by now, so it is never called again; its
  // listener, should it fire, is ignored because it is no longer the bound one.
  if (bound_ != &locale || listener_ < 0) {
    bound_ = &locale;
    listener_ = locale.addLanguageListener([&locale] {
      if (bound_ == &locale) RefreshLanguage(locale);
    });
  }
  // Runs even when the same locale is bound again, which refreshes the texts without adding a
  // second listener.
  RefreshLanguage(locale);
}

std::string ApplicationLanguage::GetRandomTipsGame() { return Pick(TipsGame); }
std::string ApplicationLanguage::GetRandomTitleNotification() { return Pick(TitleNotification); }
std::string ApplicationLanguage::GetRandomDescriptionNotification() { return Pick(DescriptionNotification); }

std::string ApplicationLanguage::GetNameItem(int level) {
  // Level 30 reads index 29. Testing against the list's real size also covers the time before the
  // first fetch, when the list is empty.
  if (level < 1 || static_cast<size_t>(level) > NameItem.size()) return "";
  return NameItem[static_cast<size_t>(level - 1)];
}

void ApplicationLanguage::ResetForTests() {
  // With a null locale the numbered lists are filled with their keys too, so they are not empty
  // after a reset.
  FetchAll(nullptr);
  bound_ = nullptr;
  listener_ = -1;
}
