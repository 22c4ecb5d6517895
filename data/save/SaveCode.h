#pragma once
// The whole save as one line of text, to copy out of the game and back in:
//   "TMSAVE" <version> "." <payload> "." <check>
// payload: the game's keys and values as a JSON object (numbers for integer
// keys, texts for text keys), in base64 with the URL-safe alphabet and no
// padding; check: the first 16 hexadecimal digits of the SHA-256 of
// everything before the second ".". Only the keys of SaveKeyRegistry go in:
// never the publisher layer's values, never a secret.
//
// Reading a code checks, in order: the prefix, the version (a newer one is
// refused as such), the check, the payload, then every key (it must be one of
// the game's) and value (type and range). A code that fails any of these
// changes nothing.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "data/save/SaveKeyRegistry.h"

namespace engine {
class IKeyValueStore;
}

class SaveCode {
 public:
  static constexpr int kVersion = 1;
  static constexpr std::string_view kPrefix = "TMSAVE";
  static constexpr size_t kCheckDigits = 16;
  // Far more than a whole save takes; a longer text is not a code.
  static constexpr size_t kMaxLength = 256 * 1024;
  // A refused key is named by at most this many characters, printable ASCII only.
  static constexpr size_t kMaxShownKey = 64;

  using Values = std::map<std::string, SaveKeyRegistry::Value, std::less<>>;

  enum class Problem {
    None,
    NotACode,      // no prefix or version: not something this game wrote
    NewerVersion,  // written by a newer version of the game
    Damaged,       // truncated, or a character changed: the check or the payload fails
    BadValue,      // an unknown key, or a value of the wrong type or out of range (`key` names it)
    BackupFailed,  // the old save could not be kept, so it was not replaced
    StoreFailed,   // the store refused the writes (they were rolled back)
  };
  struct Decoded {
    Problem problem = Problem::None;
    std::string key;  // with BadValue
    Values values;
  };
  struct Outcome {
    Problem problem = Problem::None;
    std::string key;
    std::filesystem::path backupFile;
  };

  // Every game key the store holds with a value of its type and range. A
  // stored value that does not fit (the game reads it as the default) is left
  // out and logged with its key.
  static Values Read(const engine::IKeyValueStore& store);
  static std::string Encode(const Values& values);
  static std::string Export(const engine::IKeyValueStore& store) { return Encode(Read(store)); }
  // Blanks (a pasted line break) are ignored anywhere in the code.
  static Decoded Decode(std::string_view code);

  // In one transaction: every game key is deleted, then `values` written.
  // Other keys (the publisher layer's) stay. Throws StorageError (rolled back).
  static void Replace(engine::IKeyValueStore& store, const Values& values);

  // Decodes `code`; when it is valid, writes the current save as a code to a
  // new file "save-backup-<UTC yyyyMMdd-HHmmss>.txt" in `backupDir` (mode
  // 0600) and then replaces the save. Nothing changes unless all of it works.
  static Outcome Import(engine::IKeyValueStore& store, std::string_view code, const std::filesystem::path& backupDir,
                        int64_t nowUnixSeconds);
  // Replaces the save with already decoded values, keeping a backup as Import does.
  static Outcome ImportDecoded(engine::IKeyValueStore& store, const Values& values,
                               const std::filesystem::path& backupDir, int64_t nowUnixSeconds);

  static const char* ProblemName(Problem problem);
};
