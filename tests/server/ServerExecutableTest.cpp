// The turret-merge-server executable: the ready line, serving, a clean stop on SIGTERM.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

// out is the read end of the child's standard output. The defaults are what launch() returns when
// it gets no pipe.
struct Child {
  pid_t pid = -1;
  std::FILE* out = nullptr;
};

Child launch(const std::string& exe, const std::string& dataDir) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    // Standard output must point at the pipe before the original descriptors are closed; the
    // program started by execl writes through that copy.
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    const std::string config = std::string(TM_SOURCE_DIR) + "/assets/server/server.json";
    // Port 0 lets the system pick a free port, so the caller has to read the number from the ready
    // line.
    execl(exe.c_str(), exe.c_str(), "--port", "0", "--data-dir", dataDir.c_str(), "--config", config.c_str(), "--quiet",
          static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit skips the exit handlers and stdio buffers copied from the
    // test process, which exit would run and flush a second time.
    _exit(127);
  }
  // While the parent held a write end, fgets would never see end of file, and a server that died
  // before its ready line would hang the test.
  close(fds[1]);
  return {pid, fdopen(fds[0], "r")};
}

TEST(ServerExecutableTest, PrintsTheReadyLineServesAndStopsOnSigterm) {
  const std::string exe = std::string(TM_BINARY_DIR) + "/turret-merge-server";
  if (!std::filesystem::exists(exe)) GTEST_SKIP() << "turret-merge-server not built";
  std::random_device rd;
  const auto dir = std::filesystem::temp_directory_path() / ("tm-server-exe-" + std::to_string(rd()));

  Child c = launch(exe, dir.string());
  ASSERT_GT(c.pid, 0);
  char line[256] = {};
  ASSERT_NE(std::fgets(line, sizeof line, c.out), nullptr);
  std::smatch m;
  const std::string text(line);
  ASSERT_TRUE(std::regex_match(text, m, std::regex("listening on http://127\\.0\\.0\\.1:([0-9]+)\n"))) << text;
  const int port = std::stoi(m[1]);

  httplib::Client client("127.0.0.1", port);
  auto r = client.Post("/uploadfast/updateversion", R"({"bag":{"apkId":"8002"}})", "application/json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_NE(r->body.find("\"version\":30"), std::string::npos) << r->body;

  kill(c.pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(c.pid, &status, 0), c.pid);
  std::fclose(c.out);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "server.db"));
  // SQLite removes the -wal file when the last connection closes cleanly, so a leftover one would
  // mean the process ended without closing the database.
  EXPECT_FALSE(std::filesystem::exists(dir / "server.db-wal")) << "the database was closed";
  std::filesystem::remove_all(dir);
}

TEST(ServerExecutableTest, StopsOnSigtermWhileClientsDrip) {
  const std::string exe = std::string(TM_BINARY_DIR) + "/turret-merge-server";
  if (!std::filesystem::exists(exe)) GTEST_SKIP() << "turret-merge-server not built";
  std::random_device rd;
  const auto dir = std::filesystem::temp_directory_path() / ("tm-server-exe-" + std::to_string(rd()));
  Child c = launch(exe, dir.string());
  ASSERT_GT(c.pid, 0);
  char line[256] = {};
  ASSERT_NE(std::fgets(line, sizeof line, c.out), nullptr);
  const std::string text(line);
  const int port = std::stoi(text.substr(text.rfind(':') + 1));
  std::vector<int> slow;
  for (int i = 0; i < 8; ++i) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    // The headers promise 50 body bytes and only 6 follow, so each of the eight connections holds
    // an unfinished request.
    const std::string partial = "POST /clientauth/login HTTP/1.1\r\nContent-Length: 50\r\n\r\n{\"user";
    send(fd, partial.data(), partial.size(), MSG_NOSIGNAL);
    slow.push_back(fd);
  }
  // The settings give each request 5 s; the stop must not wait for them.
  const auto started = std::chrono::steady_clock::now();
  kill(c.pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(c.pid, &status, 0), c.pid);
  RecordProperty("sigterm_stop_ms",
                 std::to_string(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count()));
  std::fclose(c.out);
  // Closed only after the server has exited, so it had to stop with all eight connections still
  // open.
  for (int fd : slow) close(fd);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
