#pragma once
// Runs a shell command line and collects its exit status and output, for
// tests of the executables and scripts.
#include <string>

namespace engine::test {

struct CommandRun {
  int exitCode = -1;   // -1 when it did not exit normally
  std::string out;     // stdout
  std::string err;     // stderr

  static CommandRun run(const std::string& commandLine);
};

}  // namespace engine::test
