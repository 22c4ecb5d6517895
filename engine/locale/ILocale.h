#pragma once
// Texts by key in the chosen language. A key the language lacks comes back as
// the key itself (and is logged once), so a missing text is visible, never blank.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ILocale {
 public:
  virtual ~ILocale() = default;

  virtual std::string text(std::string_view key) const = 0;
  virtual bool has(std::string_view key) const = 0;

  // Language codes as the locale files are named: "en", "zh-CN".
  virtual const std::string& language() const = 0;
  virtual bool setLanguage(const std::string& code) = 0;
  virtual std::vector<std::string> languages() const = 0;

  // Called after every change of language. Returns an id for removal.
  virtual int addLanguageListener(std::function<void()> listener) = 0;
  virtual void removeLanguageListener(int id) = 0;

  // Replaces "{0}", "{1}", ... with the arguments in order.
  static std::string format(std::string_view pattern, const std::vector<std::string>& args);
};

}  // namespace engine
