#pragma once
// The process-wide logger. Lines have a level and go to every attached sink
// (stderr, a file, or memory for tests). Never log a password or other secret:
// callers redact before formatting.
#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };
const char* logLevelName(LogLevel level);

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(LogLevel level, std::string_view line) = 0;
};

class StderrSink final : public LogSink {
 public:
  void write(LogLevel level, std::string_view line) override;
};

class FileSink final : public LogSink {
 public:
  // Appends to the file, created or tightened to 0600; throws std::runtime_error when it cannot.
  explicit FileSink(const std::string& path);
  ~FileSink() override;
  void write(LogLevel level, std::string_view line) override;
  // "" or what the caller should warn about: a file that stayed open to others, or its directory.
  const std::string& warning() const { return warning_; }

 private:
  std::FILE* file_ = nullptr;
  std::string warning_;
};

// Keeps every line, for tests that check what was (or was not) logged.
class MemorySink final : public LogSink {
 public:
  void write(LogLevel level, std::string_view line) override;
  struct Entry {
    LogLevel level;
    std::string text;
  };
  const std::vector<Entry>& entries() const { return entries_; }
  bool contains(std::string_view needle) const;
  std::string joined() const;
  void clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

class Logger {
 public:
  static Logger& instance();

  void addSink(std::shared_ptr<LogSink> sink);
  void removeSink(const std::shared_ptr<LogSink>& sink);
  void clearSinks();
  void setLevel(LogLevel level) { level_ = level; }
  LogLevel level() const { return level_; }

  void write(LogLevel level, std::string_view text);

 private:
  Logger();
  // The HTTP and host layers may log from their worker threads; sinks are guarded.
  std::mutex mutex_;
  std::vector<std::shared_ptr<LogSink>> sinks_;
  LogLevel level_ = LogLevel::Info;
};

template <class... Args>
void logAt(LogLevel level, fmt::format_string<Args...> f, Args&&... args) {
  Logger& l = Logger::instance();
  if (level < l.level()) return;
  l.write(level, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void logDebug(fmt::format_string<Args...> f, Args&&... args) { logAt(LogLevel::Debug, f, std::forward<Args>(args)...); }
template <class... Args>
void logInfo(fmt::format_string<Args...> f, Args&&... args) { logAt(LogLevel::Info, f, std::forward<Args>(args)...); }
template <class... Args>
void logWarn(fmt::format_string<Args...> f, Args&&... args) { logAt(LogLevel::Warn, f, std::forward<Args>(args)...); }
template <class... Args>
void logError(fmt::format_string<Args...> f, Args&&... args) { logAt(LogLevel::Error, f, std::forward<Args>(args)...); }

// Attaches a memory sink (and lowers the level to Debug) for the lifetime of the object.
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  MemorySink& sink() { return *sink_; }
  bool contains(std::string_view needle) const { return sink_->contains(needle); }

 private:
  std::shared_ptr<MemorySink> sink_;
  LogLevel previous_;
};

}  // namespace engine
