/*
 * Passes log lines to the attached sinks. Logger::write() drops lines below the level, then calls
 * the sinks in the order they were added while holding the mutex. A sink must therefore not log or
 * change the sink list from its own write(), as that would lock the same mutex again.
 * ScopedLogCapture adds a memory sink for its lifetime.
 */
#include "engine/log/Logger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace engine {

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void StderrSink::write(LogLevel level, std::string_view line) {
  // A string_view need not end in a null character, so the length is passed as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(line.size()), line.data());
}

FileSink::FileSink(const std::string& path) {
  // Owner-only, new or not: the log carries the phone number and the user id.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  // The mode passed to open() applies only when the file is created, so an existing one is checked
  // and tightened here. If that fails, the sink still opens but carries a warning.
  struct stat st{};
  if (fd >= 0 && ::fstat(fd, &st) == 0 && (st.st_mode & 0777) != 0600 && ::fchmod(fd, 0600) != 0)
    warning_ = "log file " + path + " cannot be made owner-only: other users may read it";
  file_ = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
  if (!file_) {
    // fdopen() takes over the descriptor only on success; after a failure it must be closed here.
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("cannot open log file " + path);
  }
  // Made absolute first, since a bare file name such as "game.log" has an empty parent path.
  const std::filesystem::path parent = std::filesystem::absolute(path).parent_path();
  // The directory is the player's choice: say so rather than change it.
  if (warning_.empty() && ::stat(parent.c_str(), &st) == 0 && (st.st_mode & 0077) != 0)
    warning_ = "log file " + path + ": its directory " + parent.string() +
               " is open to other users; the file itself is owner-only";
}
FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}
void FileSink::write(LogLevel level, std::string_view line) {
  std::fprintf(file_, "[%s] %.*s\n", logLevelName(level), static_cast<int>(line.size()), line.data());
  // Flushed after every line, so earlier lines are not left in the buffer if the process crashes.
  std::fflush(file_);
}

void MemorySink::write(LogLevel level, std::string_view line) { entries_.push_back({level, std::string(line)}); }
// Searches each entry separately, so text spanning two lines is not found.
bool MemorySink::contains(std::string_view needle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.text.find(needle) != std::string::npos; });
}
std::string MemorySink::joined() const {
  std::string out;
  for (const auto& e : entries_) {
    out += e.text;
    out += '\n';
  }
  return out;
}

Logger::Logger() { sinks_.push_back(std::make_shared<StderrSink>()); }

Logger& Logger::instance() {
  // Built on the first call; the language ensures that only one thread initialises it.
  static Logger logger;
  return logger;
}

void Logger::addSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(mutex_);
  sinks_.push_back(std::move(sink));
}
void Logger::removeSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(mutex_);
  // Matches by pointer; a sink that is not attached is ignored.
  sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}
void Logger::clearSinks() {
  std::lock_guard lock(mutex_);
  sinks_.clear();
}
void Logger::write(LogLevel level, std::string_view text) {
  if (level < level_) return;
  std::lock_guard lock(mutex_);
  for (auto& s : sinks_) s->write(level, text);
}

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<MemorySink>()), previous_(Logger::instance().level()) {
  Logger::instance().addSink(sink_);
  // The level is shared, so the other sinks receive debug lines during the capture too.
  Logger::instance().setLevel(LogLevel::Debug);
}
ScopedLogCapture::~ScopedLogCapture() {
  Logger::instance().removeSink(sink_);
  // Puts back the level found at construction, so nested captures must end in reverse order.
  Logger::instance().setLevel(previous_);
}

}  // namespace engine
