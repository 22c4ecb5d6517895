/*
 * Chooses the data and config directories from the environment or under a given root, without
 * touching the disk; ensureDirectory() is the step that creates them.
 */
#include "engine/storage/DataPaths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/storage/IKeyValueStore.h"

namespace engine {

namespace {

std::filesystem::path xdgDir(const char* variable, const char* homeSuffix) {
  // XDG asks to ignore relative values.
  const char* xdg = std::getenv(variable);
  if (xdg && *xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "turret-merge";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / homeSuffix / "turret-merge";
  return std::filesystem::path("/tmp") / "turret-merge";
}

}  // namespace

DataPaths DataPaths::fromEnvironment() {
  return DataPaths{xdgDir("XDG_DATA_HOME", ".local/share"), xdgDir("XDG_CONFIG_HOME", ".config")};
}

DataPaths DataPaths::under(const std::filesystem::path& root) { return DataPaths{root / "data", root / "config"}; }

void DataPaths::ensureDirectory(const std::filesystem::path& dir) {
  std::filesystem::path partial;
  for (const auto& part : dir) {
    partial /= part;
    // An absolute path yields its root first: "/a/b" gives "/", "/a", "/a/b", and the root needs
    // no creating.
    if (partial.empty() || partial == partial.root_path()) continue;
    // EEXIST is accepted, so directories that are already there keep their mode. mkdir gives it
    // for a plain file too, which is why the whole path is checked afterwards.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
      throw StorageError("cannot create directory " + partial.string() + ": " + std::strerror(errno));
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec))
    throw StorageError("not a directory: " + dir.string());
}

}  // namespace engine
