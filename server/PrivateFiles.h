#pragma once
// The server's data directory holds phone numbers, names, identity numbers and
// password hashes: the directory is kept 0700 and every file in it 0600, new
// or already there. Each call answers "" or a warning for the log.
#include <filesystem>
#include <string>

namespace server {

struct PrivateFiles {
  // Creates the directory (parents too) 0700 where new, and tightens it when it is not.
  static std::string ensureDirectory(const std::filesystem::path& dir);
  // Creates the file empty when absent, and tightens it to 0600.
  static std::string ensureFile(const std::filesystem::path& file);
  // Tightens an existing file (or an open descriptor) to 0600; absent is fine.
  static std::string tighten(const std::filesystem::path& file);
  static std::string tighten(int fd, const std::filesystem::path& file);
};

}  // namespace server
