#pragma once
// The supported languages and their locale codes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class LanguageEnums {
 public:
  enum class LanguageId : int32_t { English = 0, Chinese = 1 };

  static const std::array<std::string, 2> LanguageKey;

  // Throws std::out_of_range for a value outside the table.
  static const std::string& GetLanguageKey(LanguageId id);
  // Exact match; Chinese for any other code.
  static LanguageId GetLanguageId(std::string_view code);
  // The game starts in Chinese whatever the device says.
  static const std::string& GetLanguageDevice();
  static const std::string& GetLanguageSupportDefault();
};
