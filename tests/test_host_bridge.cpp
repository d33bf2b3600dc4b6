/*
 * Checks how links handed to the desktop host bridge become a child process, a log line or a
 * refusal, and how the global bridge can be swapped. The fixture points PATH at a temporary
 * directory, so openURL runs a recording script, and the tests then read back its output, the log
 * lines and the state of child processes. Children belong to the whole test process, so each
 * accepted link has to be waited for and reaped before the next one is judged. The last test works
 * without the fixture and sets the global bridge and log sink itself.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/HostBridge.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Puts a stand-in xdg-open first on PATH that writes its argument count and
// arguments to a file, so the test sees exactly what the browser would get.
class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string script =
        dir_.file("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + dir_.at("args.txt") + "'\n");
    chmod(script.c_str(), 0755);
    // Copied into a string because the pointer from getenv may go stale once setenv changes PATH.
    savedPath_ = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", dir_.at("bin").c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", savedPath_.c_str(), 1);
    // Reaps whatever a test left behind, so that no child is counted by the next test; waitpid
    // returns -1 once none remain.
    while (waitpid(-1, nullptr, 0) > 0) {
    }
  }
  std::string recordedArgs() const { return readText(dir_.at("args.txt")); }
  // Blocks until a child has finished, leaving it unreaped; returns its pid.
  static pid_t waitForFinishedChild() {
    siginfo_t info{};
    // WNOWAIT keeps the child as a zombie, so a test can still check who reaps it. Its exit also
    // means the script has finished writing args.txt.
    if (waitid(P_ALL, 0, &info, WEXITED | WNOWAIT) != 0) return -1;
    return info.si_pid;
  }
  // Only -1 with ECHILD means no child at all: 0 is one still running, and a pid is a finished
  // one, which this call also reaps.
  static bool hasChildren() { return waitpid(-1, nullptr, WNOHANG) != -1 || errno != ECHILD; }

  TempDir dir_{"host"};
  LogLines logs_;
  std::string savedPath_;
};

TEST_F(DesktopHostTest, LinkReachesXdgOpenAsOneArgumentAndChildIsReaped) {
  platform::DesktopHostBridge bridge;
  // A shell would split this at the space and run the part in $(); the count of 1 and the absent
  // file show that none did.
  const std::string link = "https://example.org/a b?x=1&y='2';$(touch pwned)";
  bridge.openURL(link);
  pid_t child = waitForFinishedChild();
  ASSERT_GT(child, 0);
  EXPECT_EQ(recordedArgs(), "1\n" + link + "\n");
  EXPECT_FALSE(fs::exists("pwned"));

  bridge.showInterstitial("quit");  // any later call collects the finished browser
  // A zombie would give its pid here and a running child 0, so -1 with ECHILD proves the bridge
  // has already reaped it.
  EXPECT_EQ(waitpid(child, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  EXPECT_EQ(logs_, (std::vector<std::string>{"opening link: " + link, "interstitial requested: quit"}));
}

TEST_F(DesktopHostTest, PlainWebLinksAreAccepted) {
  platform::DesktopHostBridge bridge;
  for (const std::string link : {"https://play.google.com/store/apps/details?id=x", "http://example.org"}) {
    bridge.openURL(link);
    ASSERT_GT(waitForFinishedChild(), 0);
    EXPECT_EQ(recordedArgs(), "1\n" + link + "\n");
    // Without this the next round's wait could return at once for this round's zombie, before the
    // new script has written its arguments.
    while (waitpid(-1, nullptr, 0) > 0) {
    }
  }
}

// The desktop has no handler for the store's scheme: the browser gets the store's web
// page for the same thing; a store link with nothing to show there opens nothing.
TEST_F(DesktopHostTest, StoreLinksOpenTheirWebPage) {
  struct Case {
    std::string link, opened;
  };
  const Case cases[] = {
      {"market://details?id=com.quillbeck.curalonde.wardmedic",
       "https://play.google.com/store/apps/details?id=com.quillbeck.curalonde.wardmedic"},
      {"market://details?id=x&hl=de", "https://play.google.com/store/apps/details?id=x&hl=de"},
      {"market://dev?id=123", "https://play.google.com/store/apps/dev?id=123"},
      {"market://search?q=doctor", "https://play.google.com/store/search?q=doctor"},
      {"market://details?", ""},
      {"market://apps/collection", ""},
      {"market://details?id=x\nline", ""},
  };
  platform::DesktopHostBridge bridge;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    logs_.clear();
    // Removes the previous case's record, so that a stale file cannot pass for this case's result.
    fs::remove(dir_.at("args.txt"));
    bridge.openURL(c.link);
    if (c.opened.empty()) {
      EXPECT_FALSE(hasChildren());
      ASSERT_EQ(logs_.size(), 1u);
      EXPECT_NE(logs_[0].find("refused"), std::string::npos) << logs_[0];
      continue;
    }
    ASSERT_GT(waitForFinishedChild(), 0);
    EXPECT_EQ(recordedArgs(), "1\n" + c.opened + "\n");
    // The log names the converted web address, not the store link that was passed in.
    EXPECT_EQ(logs_, std::vector<std::string>{"opening link: " + c.opened});
    while (waitpid(-1, nullptr, 0) > 0) {
    }
  }
}

TEST_F(DesktopHostTest, OtherLinksAreRefusedWithoutStartingAnything) {
  platform::DesktopHostBridge bridge;
  // The scheme must match in lower case from the very first character, so HTTPS and a leading
  // space are refused, as is a line break later in an otherwise good link.
  for (const std::string link : {"", "file:///etc/passwd", "javascript:alert(1)", "-e", "HTTPS://example.org",
                                 " https://example.org", "https://example.org/\nline", "ftp://example.org"}) {
    SCOPED_TRACE(link);
    logs_.clear();
    bridge.openURL(link);
    EXPECT_FALSE(hasChildren());
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("refused"), std::string::npos) << logs_[0];
  }
}

TEST_F(DesktopHostTest, MissingXdgOpenLogsAndDoesNotThrow) {
  setenv("PATH", dir_.at("nothing-here").c_str(), 1);
  platform::DesktopHostBridge bridge;
  bridge.openURL("https://example.org");
  // Holds if no child was started or if openURL itself collected the one that failed to run the
  // program.
  EXPECT_FALSE(hasChildren());
  ASSERT_EQ(logs_.size(), 2u);
  EXPECT_NE(logs_[1].find("xdg-open"), std::string::npos);
}

TEST(HostBridgeDefault, DoesNothingUntilReplaced) {
  std::vector<std::string> logs;
  // The sink refers to the local vector, so it is replaced before the test returns.
  engine::setLogSink([&](const std::string& line) { logs.push_back(line); });
  platform::setHostBridge(nullptr);
  platform::hostBridge().showInterstitial("main");
  platform::hostBridge().openURL("https://example.org");
  EXPECT_TRUE(logs.empty());

  // The test keeps its own shared handle to read what the bridge recorded.
  auto host = std::make_shared<RecordingHost>();
  platform::setHostBridge(host);
  platform::hostBridge().showInterstitial("mid");
  platform::hostBridge().openURL("market://details?id=x");
  EXPECT_EQ(host->interstitials, std::vector<std::string>{"mid"});
  EXPECT_EQ(host->links, std::vector<std::string>{"market://details?id=x"});
  platform::setHostBridge(nullptr);
  engine::setLogSink({});
}

}  // namespace
