#pragma once
// Start-up care of the store file, before it opens: a store that opens as a
// database and passes SQLite's quick check is copied (SQLite's online backup)
// to store.db.backup-1, older copies moving to -2 and -3; a store that fails
// is moved aside as store.db.damaged-<UTC time> (its journal files with it)
// and the newest backup that passes the same check takes its place. One log
// line says what happened. Only the store file is copied: the protected
// store's key stays in the config directory alone. Files are created 0600.
#include <chrono>
#include <filesystem>
#include <string>

namespace engine {

class StoreBackup {
 public:
  enum class Outcome {
    Fresh,     // no store yet: nothing to check
    Kept,      // the store passed; a new backup was made (or could not be, which is logged)
    Restored,  // the store failed; a backup replaced it
    Emptied,   // the store failed and no backup passed: the game starts with an empty store
  };
  struct Result {
    Outcome outcome = Outcome::Fresh;
    std::string problem;                 // why the store failed, when it did
    std::filesystem::path damagedFile;   // where the failed store went
    std::filesystem::path restoredFrom;  // the backup now in use
  };

  static constexpr int kKept = 3;

  static Result atStart(const std::filesystem::path& storeFile, std::chrono::system_clock::time_point now);
  static std::filesystem::path backupFile(const std::filesystem::path& storeFile, int n);
  // "" when the file opens as a database and passes PRAGMA quick_check; else what went wrong.
  static std::string check(const std::filesystem::path& file);
};

}  // namespace engine
