#pragma once
// The native host played by a real Java runtime: the host's Java classes
// (built into a jar with the engine) run in an embedded JVM and the game calls
// them by their Java names through JNI. The game-side listener is a Java
// class whose OnCallback is a native method; it only queues the message, from
// whatever Java thread the host uses, and poll() hands queued messages to the
// registered listener on the main thread. A Java exception in any call is
// logged and cleared, and the call answers as if nothing came back ("").
//
// The host reads its settings (the host settings file's "appInfo" and
// "rewardVideo") from a system property that this class keeps in step with
// settings() before every call, and its RSA key from the key file.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/HostSettings.h"
#include "engine/host/IHostRuntime.h"

namespace engine {

struct JniHostOptions {
  std::string classPath;             // empty = the jars built with the engine
  std::filesystem::path rsaKeyFile;  // empty = a key the host keeps in memory
};

class JniHostRuntime final : public IHostRuntime {
 public:
  // Throws std::runtime_error when the JVM cannot start or a host class or member is missing.
  explicit JniHostRuntime(HostSettings settings, JniHostOptions options = {});
  ~JniHostRuntime() override;
  JniHostRuntime(const JniHostRuntime&) = delete;
  JniHostRuntime& operator=(const JniHostRuntime&) = delete;

  std::unique_ptr<IHostHelper> newHelper() override;
  void getMessageFormVexa(const std::string& json) override;
  void inisdk() override;
  void requestByPostAndEntryUser(const std::string& path, const std::string& json) override;
  std::string requestByPostAndEntryGame(const std::string& path, const std::string& json) override;
  std::string encodeURIComponent(const std::string& text) override;
  std::string getEntryData(const std::string& text) override;
  void poll() override;

  HostSettings& settings() { return settings_; }
  void setRsaKeyFile(std::filesystem::path file) { rsaKeyFile_ = std::move(file); }

  // Blocks until a host message waits for poll() or `seconds` pass; true when one waits.
  bool waitForMessage(double seconds);
  size_t queuedForGame() const;
  // What the Java host keeps of the game's messages and of its user relay's
  // answers (the latest hundred of each), for tests and diagnostics.
  std::vector<std::string> messagesSeenByHost();
  std::vector<std::string> userRelayAnswers();

  // The jars built with the engine, joined as a class path.
  static std::string defaultClassPath();

  struct Impl;  // the JNI handles, in the .cpp

 private:
  void pushSettings();
  std::vector<std::string> readRecord(const char* method);

  HostSettings settings_;
  std::filesystem::path rsaKeyFile_;
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine
