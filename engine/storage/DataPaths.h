#pragma once
// Where the game keeps its files: the store in the data directory
// ($XDG_DATA_HOME/turret-merge, else ~/.local/share/turret-merge), the key
// files in the config directory ($XDG_CONFIG_HOME/turret-merge, else
// ~/.config/turret-merge). --data-dir and tests replace both with folders
// under one root of their own.
#include <filesystem>

namespace engine {

struct DataPaths {
  std::filesystem::path dataDir;
  std::filesystem::path configDir;

  // From the environment (XDG variables, then HOME; /tmp when neither is set).
  static DataPaths fromEnvironment();
  // <root>/data and <root>/config: for --data-dir and tests.
  static DataPaths under(const std::filesystem::path& root);

  std::filesystem::path storeFile() const { return dataDir / "store.db"; }
  std::filesystem::path protectedKeyFile() const { return configDir / "protected.key"; }
  std::filesystem::path hostKeyFile() const { return configDir / "host_rsa.pem"; }

  // Creates the directory (and parents) with mode 0700 where it is new.
  // Throws StorageError naming the path when that fails.
  static void ensureDirectory(const std::filesystem::path& dir);
};

}  // namespace engine
