/*
 * Converts between language ids and locale codes, with Chinese as the answer wherever a language
 * is missing or unknown.
 */
#include "data/enums/LanguageEnums.h"

const std::array<std::string, 2> LanguageEnums::LanguageKey = {"en", "zh-CN"};

const std::string& LanguageEnums::GetLanguageKey(LanguageId id) {
  return LanguageKey.at(static_cast<size_t>(static_cast<int32_t>(id)));
}

// Regional or shortened codes do not match: "en-US" gives Chinese, and turning that id back gives
// "zh-CN".
LanguageEnums::LanguageId LanguageEnums::GetLanguageId(std::string_view code) {
  for (size_t i = 0; i < LanguageKey.size(); ++i)
    if (LanguageKey[i] == code) return static_cast<LanguageId>(i);
  return LanguageId::Chinese;
}

const std::string& LanguageEnums::GetLanguageDevice() { return GetLanguageKey(LanguageId::Chinese); }

const std::string& LanguageEnums::GetLanguageSupportDefault() { return GetLanguageKey(LanguageId::Chinese); }
