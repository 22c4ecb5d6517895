// scripts/run.sh's server start: it reports the server only once the server is
// ready, and stops with the server's own error when it is not.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace {

struct ScriptRun {
  int status = -1;
  std::string output;  // stdout and stderr
};

ScriptRun startServerWithScript(int port, const std::filesystem::path& dir) {
  const std::string exe = std::string(TM_BINARY_DIR) + "/turret-merge-server";
  const std::string script = std::string(TM_SOURCE_DIR) + "/scripts/dev-server.sh";
  // On success stop the server again at once (and wait for it to go, so it is not
  // still closing its files while the test removes them): the start is what is under test.
  const std::string cmd = "cd '" + std::string(TM_SOURCE_DIR) + "' && bash -c 'source \"" + script +
                          "\" && start_dev_server \"" + exe + "\" " + std::to_string(port) + " \"" + dir.string() +
                          "\" \"" + (dir / "console.log").string() + "\"; rc=$?; [ -n \"$server_pid\" ] && kill $server_pid && wait $server_pid; exit $rc' 2>&1";
  ScriptRun r;
  std::FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) r.output += buf;
  r.status = pclose(p);
  return r;
}

// A listening socket on a free loopback port, as some other program would hold it.
struct HeldPort {
  HeldPort() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 4) != 0) return;
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~HeldPort() { close(fd); }
  int fd = -1;
  int port = 0;
};

class DevServerScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(std::string(TM_BINARY_DIR) + "/turret-merge-server"))
      GTEST_SKIP() << "turret-merge-server not built";
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("tm-dev-server-script-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(DevServerScriptTest, ABusyPortStopsWithTheServersError) {
  HeldPort held;
  ASSERT_GT(held.port, 0);
  const ScriptRun r = startServerWithScript(held.port, dir_);
  EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) != 0) << r.output;
  EXPECT_EQ(r.output.find("dev server: http://"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("in use"), std::string::npos) << r.output;
}

TEST_F(DevServerScriptTest, AFreePortReportsTheReadyServer) {
  int port = 0;
  {
    HeldPort probe;  // closed again at once: a port that was free a moment ago
    port = probe.port;
  }
  ASSERT_GT(port, 0);
  const ScriptRun r = startServerWithScript(port, dir_);
  EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.output;
  EXPECT_NE(r.output.find("dev server: http://127.0.0.1:" + std::to_string(port)), std::string::npos) << r.output;
}

}  // namespace
