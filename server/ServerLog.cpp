/*
 * Formats a line once and sends it to whichever outputs are on: stderr, the file, memory. One
 * mutex guards the switches, the file handle and the kept lines, so threads sharing a log do not
 * mix their lines and the file can be replaced while others write. Lines logged before keeping was
 * turned on are not found later by lines or contains.
 */
#include "server/ServerLog.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <stdexcept>

#include "server/PrivateFiles.h"

namespace server {

ServerLog::~ServerLog() {
  if (file_) std::fclose(file_);
}

void ServerLog::setEcho(bool toStderr) {
  std::lock_guard<std::mutex> g(mutex_);
  echo_ = toStderr;
}

void ServerLog::setKeepInMemory(bool keep) {
  std::lock_guard<std::mutex> g(mutex_);
  keep_ = keep;
}

void ServerLog::openFile(const std::filesystem::path& path) {
  // Owner-only: the log carries the SMS delivery lines.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  // The 0600 given to open applies to a new file alone, so an older one is tightened here.
  const std::string loose = fd >= 0 ? PrivateFiles::tighten(fd, path) : std::string();
  std::FILE* f = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
  // A successful fdopen hands the descriptor to the stream; after a failed one it must still be
  // closed here.
  if (!f && fd >= 0) ::close(fd);
  // Thrown before the swap, so a log file already in use stays in use.
  if (!f) throw std::runtime_error(fmt::format("cannot open log file {}", path.string()));
  std::lock_guard<std::mutex> g(mutex_);
  if (file_) std::fclose(file_);
  file_ = f;
  // Written directly, because write would lock mutex_ a second time and it is not recursive.
  if (!loose.empty()) std::fprintf(file_, "[WARN] %s\n", loose.c_str());
}

void ServerLog::info(std::string_view line) { write("INFO", line); }
void ServerLog::warn(std::string_view line) { write("WARN", line); }

void ServerLog::write(const char* level, std::string_view line) {
  const std::string text = fmt::format("[{}] {}", level, line);
  std::lock_guard<std::mutex> g(mutex_);
  if (echo_) fmt::print(stderr, "{}\n", text);
  if (file_) {
    fmt::print(file_, "{}\n", text);
    // Flushing after each line hands it to the system, so it survives a crash of the process.
    std::fflush(file_);
  }
  if (keep_) lines_.push_back(text);
}

std::vector<std::string> ServerLog::lines() const {
  std::lock_guard<std::mutex> g(mutex_);
  return lines_;
}

bool ServerLog::contains(std::string_view needle) const {
  std::lock_guard<std::mutex> g(mutex_);
  for (const auto& l : lines_)
    if (l.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace server
