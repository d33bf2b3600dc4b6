// Which links reach the host: none in a headless run, and at most one in any 2 s on the
// desktop, however often a button is tapped.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/Links.h"
#include "scenes/MainScene.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/Replay.h"

namespace fs = std::filesystem;

TEST(Links, AtMostOneGoesOutInAnyTwoSecondsAndNoneHeadless) {
  struct Case {
    const char* name;
    bool headless;
    std::vector<double> taps;     // seconds of the clock at each request
    std::vector<double> opened;   // the requests that reached the host
  };
  const Case cases[] = {
      {"drumming on a button", false, {0, 0.1, 0.2, 0.5, 1.0, 1.5, 1.99}, {0}},
      {"two seconds apart", false, {10, 12, 13.9, 14, 16.5}, {10, 12, 14, 16.5}},
      {"headless", true, {0, 3, 6}, {}},
  };
  std::vector<std::string> logs;
  engine::setLogSink([&](const std::string& line) { logs.push_back(line); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.clear();
    double now = 0;
    auto host = std::make_shared<RecordingHost>();
    platform::LinkGuard guard(host, c.headless, [&] { return now; });
    std::vector<double> opened;
    for (double t : c.taps) {
      now = t;
      const size_t before = host->links.size();
      guard.openURL("https://example.org/" + std::to_string(t));
      if (host->links.size() > before) opened.push_back(t);
    }
    EXPECT_EQ(opened, c.opened);
    // Each request kept from the host says so, with its link.
    ASSERT_EQ(logs.size(), c.taps.size() - c.opened.size());
    for (const std::string& l : logs)
      EXPECT_TRUE(l.find("not opened") != std::string::npos && l.find("https://example.org/") != std::string::npos) << l;
    guard.showInterstitial("quit");
    EXPECT_EQ(host->interstitials, std::vector<std::string>{"quit"});
  }
  engine::setLogSink(nullptr);
}

// The program itself, headless, with a stand-in link opener first on PATH that counts
// how often it is started: thirty taps on the title's store button in 3 s start none.
TEST(Links, AHeadlessRunStartsNoLinkOpener) {
  engine::Vec2 button;
  {
    Harness h;
    h.step(4);
    button = Harness::centre(h.scene<MainScene>()->storeButton);
  }
  char pattern[] = "/tmp/wardmedic_links_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  fs::create_directory(dir + "/bin");
  const std::string opener = dir + "/bin/xdg-open";
  std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >> '" << dir << "/started.txt'\n";
  chmod(opener.c_str(), 0755);
  std::string script;
  for (int i = 0; i < 30; ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "%.2f tap %.1f %.1f\n", 4 + i * 0.1, button.x, button.y);
    script += line;
  }
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (dir + "/bin:" + path).c_str(), 1);
  ProgramRun run = replayScript(script, {}, 1, 8);
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(run.status, 0);
  usleep(200 * 1000);  // a started opener has written its line by now
  std::ifstream started(dir + "/started.txt");
  int starts = 0;
  for (std::string l; std::getline(started, l);) ++starts;
  std::printf("link openers started by 30 headless taps: %d\n", starts);
  EXPECT_EQ(starts, 0);
  fs::remove_all(dir);
}
