#pragma once
// The game's texts in the chosen language, as class-wide strings named like
// their locale keys. They are fetched again from the locale service whenever
// the language changes; until then (or without a locale) each holds its key,
// so a missing text shows up as its key rather than as a blank.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ILocale;
}

class ApplicationLanguage {
 public:
#define X(name) static inline std::string name = #name;
#include "data/language/ApplicationLanguageKeys.h"
#undef X

  // Game tips (game-over panel), notification titles and descriptions, and item names by level.
  static constexpr int TipsGameCount = 8;
  static constexpr int NotificationCount = 3;
  static constexpr int ItemNameCount = 30;
  // Empty until a locale is bound.
  static inline std::vector<std::string> TipsGame;
  static inline std::vector<std::string> TitleNotification;
  static inline std::vector<std::string> DescriptionNotification;
  static inline std::vector<std::string> NameItem;

  // Every key the game looks up, fixed texts first, then the numbered ones.
  static const std::vector<std::string>& Keys();
  static std::string TipKey(int i);                      // "Text_tips_game_1" ...
  static std::string TitleNotificationKey(int i);        // "Text_title_notification_1" ...
  static std::string DescriptionNotificationKey(int i);  // "Text_description_notification_1" ...
  static std::string NameItemKey(int level);             // "Text_name_item_1" ...

  // Fetches every text from `locale` now and again after each change of its language.
  static void Bind(engine::ILocale& locale);
  static void RefreshLanguage(const engine::ILocale& locale);

  // Uniform draws from the current engine's random source; "" when there is none to draw.
  static std::string GetRandomTipsGame();
  static std::string GetRandomTitleNotification();
  static std::string GetRandomDescriptionNotification();
  // The turret's name, "" outside 1 to 30.
  static std::string GetNameItem(int level);

  // Test fixtures only: every text back to its key, no locale bound.
  static void ResetForTests();

 private:
  static inline engine::ILocale* bound_ = nullptr;
  static inline int listener_ = -1;
};
