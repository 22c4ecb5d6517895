/*
 * Runs the command through popen, reading stdout from the pipe and stderr from a temporary file
 * that is deleted afterwards.
 */
#include "tests/support/engine/CommandRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace engine::test {

CommandRun CommandRun::run(const std::string& commandLine) {
  std::random_device rd;
  const auto errFile = std::filesystem::temp_directory_path() / ("tm-command-err-" + std::to_string(rd()));
  CommandRun r;
  // The parentheses make the redirection cover the whole line: in "a; b" both commands write their
  // errors to the file.
  std::FILE* p = popen(("(" + commandLine + ") 2>'" + errFile.string() + "'").c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) r.out += buf;
  const int status = pclose(p);
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  std::ifstream in(errFile);
  std::stringstream ss;
  ss << in.rdbuf();
  r.err = ss.str();
  std::filesystem::remove(errFile);
  return r;
}

}  // namespace engine::test
