#pragma once
// Texts from assets/locale/<code>.json (one flat object: key -> text). The
// languages are the files present in the folder. A key the current language
// lacks comes back as the key itself, with one warning per key, or, with
// useOtherLanguages(), in another language of the folder that has it. Listeners run
// after every successful setLanguage, so views can fetch their texts again.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "engine/locale/ILocale.h"

namespace engine {

class JsonLocale final : public ILocale {
 public:
  // Loads `code`; throws std::runtime_error naming the file when it is
  // missing or not a JSON object.
  JsonLocale(std::filesystem::path dir, const std::string& code);
  // As the constructor, but a missing or broken file logs an error and gives
  // a locale without texts (every key shows as itself) instead of throwing.
  static std::shared_ptr<JsonLocale> loadOrEmpty(std::filesystem::path dir, const std::string& code);
  static std::filesystem::path defaultDir();  // TM_ASSETS_DIR/locale

  std::string text(std::string_view key) const override;
  bool has(std::string_view key) const override;
  const std::string& language() const override { return code_; }
  // An unknown or unreadable language logs an error and keeps the current one.
  bool setLanguage(const std::string& code) override;
  std::vector<std::string> languages() const override;
  // From now on a key the current language lacks shows another language's text.
  void useOtherLanguages();
  int addLanguageListener(std::function<void()> listener) override;
  void removeLanguageListener(int id) override;

 private:
  using Table = std::map<std::string, std::string, std::less<>>;
  JsonLocale() = default;
  Table load(const std::string& code) const;
  // The texts of the other languages, first language first, for keys the current one lacks.
  void loadFallback();

  std::filesystem::path dir_;
  std::string code_;
  Table texts_;
  Table fallback_;
  bool useOthers_ = false;
  mutable std::set<std::string, std::less<>> warned_;
  std::map<int, std::function<void()>> listeners_;
  int nextListener_ = 1;
};

}  // namespace engine
