/*
 * Loads language tables from JSON files and looks keys up in them. load() reads and checks one
 * file and throws on failure; its callers differ in whether they pass that on, log it or skip the
 * language. text() asks the current table, then the fallback table, then gives the key itself. The
 * fallback table leaves out the current language, so it is rebuilt whenever that changes.
 */
#include "engine/locale/JsonLocale.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/json/Json.h"
#include "engine/log/Logger.h"

namespace engine {

namespace {

// Codes name files; keep them to letters, digits and '-' so they cannot walk the tree.
bool plainCode(const std::string& code) {
  if (code.empty() || code.size() > 16) return false;
  for (char c : code)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

}  // namespace

JsonLocale::JsonLocale(std::filesystem::path dir, const std::string& code) : dir_(std::move(dir)) {
  texts_ = load(code);
  code_ = code;
}

void JsonLocale::useOtherLanguages() {
  useOthers_ = true;
  loadFallback();
}

void JsonLocale::loadFallback() {
  fallback_.clear();
  if (!useOthers_) return;
  for (const std::string& other : languages()) {
    if (other == code_) continue;
    try {
      // emplace() keeps the first text found. With "fr" current and a key in both "de" and "en",
      // the "de" text wins. A file that fails to load costs only its own language.
      for (auto& [key, text] : load(other)) fallback_.emplace(key, std::move(text));
    } catch (const std::exception& e) {
      logWarn("locale: {}", e.what());
    }
  }
}

std::shared_ptr<JsonLocale> JsonLocale::loadOrEmpty(std::filesystem::path dir, const std::string& code) {
  try {
    // dir is copied here, not moved, because the catch block still needs it.
    return std::make_shared<JsonLocale>(dir, code);
  } catch (const std::exception& e) {
    logError("locale: {}; texts show their keys", e.what());
    // std::make_shared cannot reach the private default constructor, hence the plain new.
    std::shared_ptr<JsonLocale> empty(new JsonLocale());
    empty->dir_ = std::move(dir);
    empty->code_ = code;
    return empty;
  }
}

std::filesystem::path JsonLocale::defaultDir() { return std::filesystem::path(TM_ASSETS_DIR) / "locale"; }

JsonLocale::Table JsonLocale::load(const std::string& code) const {
  if (!plainCode(code)) throw std::runtime_error("not a language code: \"" + code + "\"");
  const auto file = dir_ / (code + ".json");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read locale file " + file.string());
  std::stringstream ss;
  ss << in.rdbuf();
  const auto parsed = Json::tryParse(ss.str());
  if (!parsed || !parsed->is_object()) throw std::runtime_error("locale file " + file.string() + " is not a JSON object");
  Table table;
  for (auto it = parsed->begin(); it != parsed->end(); ++it) {
    if (it.value().is_string())
      table.emplace(it.key(), it.value().get<std::string>());
    else
      logWarn("locale file {}: \"{}\" is not a text, skipped", file.string(), it.key());
  }
  return table;
}

std::string JsonLocale::text(std::string_view key) const {
  auto it = texts_.find(key);
  if (it != texts_.end()) return it->second;
  // insert() reports true only the first time a key is added, which limits the warning to one per
  // key. It comes before the fallback lookup, so a borrowed text is reported too.
  if (warned_.insert(std::string(key)).second) logWarn("locale {}: no text for \"{}\"", code_, key);
  auto other = fallback_.find(key);
  return other != fallback_.end() ? other->second : std::string(key);
}

// Looks at the current language only: it can be false for a key that text() finds in the fallback
// table.
bool JsonLocale::has(std::string_view key) const { return texts_.find(key) != texts_.end(); }

bool JsonLocale::setLanguage(const std::string& code) {
  try {
    // Loaded into a local first, so a failure leaves the current texts untouched.
    Table t = load(code);
    texts_ = std::move(t);
  } catch (const std::exception& e) {
    logError("language {} not set: {}", code, e.what());
    return false;
  }
  code_ = code;
  warned_.clear();
  // Needs the new code_ to know which language to leave out, and must finish before the listeners,
  // which may fetch texts at once.
  loadFallback();
  // A copy: a listener may add or remove listeners.
  const auto listeners = listeners_;
  // A listener removed by an earlier one in this round is not called; one added during the round
  // waits for the next change.
  for (const auto& [id, fn] : listeners)
    if (listeners_.count(id) && fn) fn();
  return true;
}

std::vector<std::string> JsonLocale::languages() const {
  std::vector<std::string> out;
  std::error_code ec;
  // With ec, a folder that cannot be opened gives an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(dir_, ec))
    if (entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
  // Directory order is unspecified; sorting also fixes which language wins in loadFallback().
  std::sort(out.begin(), out.end());
  return out;
}

int JsonLocale::addLanguageListener(std::function<void()> listener) {
  const int id = nextListener_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void JsonLocale::removeLanguageListener(int id) { listeners_.erase(id); }

}  // namespace engine
