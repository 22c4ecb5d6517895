// The soak run's memory figures read from /proc/self/status text.
#include <gtest/gtest.h>

#include <string>

#include "app/AutoplayReport.h"

namespace {

// Each key counts only at the start of a line, so "XVmRSS:" yields no resident size while "VmHWM:"
// on the next line still yields 8. The two figures are judged separately, and -1 stands for a
// missing or unusable one; "-5 kB" also ends as -1.
TEST(AutoplayReportTest, MemoryFiguresComeFromTheirOwnKeys) {
  struct Case {
    const char* name;
    std::string status;
    long rss;
    long peak;
  };
  const Case cases[] = {
      {"both", "Name:\tturret-merge\nVmPeak:\t  900000 kB\nVmHWM:\t  123456 kB\nVmRSS:\t  120000 kB\n", 120000, 123456},
      {"first line", "VmRSS:\t 42 kB\nVmHWM:\t 43 kB\n", 42, 43},
      {"missing", "Name:\tx\nVmSize:\t 10 kB\n", -1, -1},
      {"key inside another key", "XVmRSS:\t 7 kB\nVmHWM:\t 8 kB\n", -1, 8},
      {"not a number", "VmRSS:\t lots\nVmHWM:\t -5 kB\n", -1, -1},
      {"empty", "", -1, -1},
  };
  for (const auto& c : cases) {
    const auto m = AutoplayReport::ParseMemory(c.status);
    EXPECT_EQ(m.rssKb, c.rss) << c.name;
    EXPECT_EQ(m.peakKb, c.peak) << c.name;
  }
}

TEST(AutoplayReportTest, OwnProcessHasAResidentSize) {
  // The live file must parse: a renamed key would turn the soak's figures into -1.
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) GTEST_SKIP() << "no /proc";
  std::string text;
  char buf[4096];
  // Reads in chunks until fread returns 0, because a file under /proc does not report its length
  // beforehand.
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  std::fclose(f);
  const auto m = AutoplayReport::ParseMemory(text);
  EXPECT_GT(m.rssKb, 0);
  // The peak is the high-water mark of the resident size, so it cannot be below the current
  // figure.
  EXPECT_GE(m.peakKb, m.rssKb);
}

}  // namespace
