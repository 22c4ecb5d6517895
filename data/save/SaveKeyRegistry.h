#pragma once
// Every key the game keeps in the device storage, with the type and range of
// its value: what a save export holds and what an import accepts. The store
// cannot list its keys, so this list is the only place that knows them all; a
// key the game starts to write must be added here (a test compares a played
// store against it). The publisher layer's values ("is_agree_person_key",
// "account_pwd") are not the game's save and are not listed.
#include <climits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class SaveKeyRegistry {
 public:
  enum class Kind {
    Int,       // an integer from min to max (flags are 0 to 1)
    Amount,    // a finite number text, 0 or more ("1234.5")
    Time,      // a UTC time text ("MM/dd/yyyy HH:mm:ss" or the date-only default)
    Language,  // a supported language code
    Digits,    // a decimal version number text
  };
  struct Entry {
    const char* pattern;  // the key, with "{}" for each index: "TutorialId-{}", "ItemStatic-{}-{}"
    Kind kind;
    int min = 0;
    int max = INT_MAX;
    int firstCount = 0;   // the first index runs from 0 to firstCount - 1
    int secondCount = 0;  // the second likewise
  };
  using Value = std::variant<int, std::string>;

  // The grid the cells' keys cover.
  static constexpr int kGridColumns = 5;
  static constexpr int kGridRows = 4;
  // More grid levels than any board has (the save data refuses a larger count).
  static constexpr int kMaxUnlockGrid = 1024;
  static constexpr size_t kMaxTextLength = 64;

  static const std::vector<Entry>& Entries();
  // Every concrete key, entries in order and indexes counting up.
  static const std::vector<std::string>& AllKeys();
  // The entry a concrete key belongs to; null for a key that is not the game's.
  static const Entry* Find(std::string_view key);
  static bool IsText(Kind kind) { return kind != Kind::Int; }
  // Whether `value` has the entry's type and lies in its range.
  static bool Accepts(const Entry& entry, const Value& value);
};
