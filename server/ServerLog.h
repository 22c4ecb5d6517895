#pragma once
// The server's log: one line per event to stderr, to a file in the data
// directory, and (for tests) to memory. Request bodies are never logged, so no
// password reaches it; the only secret ever written is the SMS delivery line.
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class ServerLog {
 public:
  ServerLog() = default;
  ~ServerLog();
  ServerLog(const ServerLog&) = delete;
  ServerLog& operator=(const ServerLog&) = delete;

  void setEcho(bool toStderr);
  void setKeepInMemory(bool keep);
  // Appends to the file; throws std::runtime_error when it cannot be opened.
  void openFile(const std::filesystem::path& path);

  void info(std::string_view line);
  void warn(std::string_view line);

  std::vector<std::string> lines() const;
  bool contains(std::string_view needle) const;

 private:
  void write(const char* level, std::string_view line);

  mutable std::mutex mutex_;
  bool echo_ = false;
  bool keep_ = false;
  std::FILE* file_ = nullptr;
  std::vector<std::string> lines_;
};

}  // namespace server
