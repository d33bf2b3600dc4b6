// wardmedic_asset_order FILE: plays the whole game from a fresh install by real input
// through the headless harness and writes to FILE, one "scene<TAB>file" line each, the
// asset files every scene class uses, scenes in the order the game first reaches them.
// A scene uses the files looked up while it is built or while it runs, and the sounds it
// plays (the harness's audio double opens no file). The browser
// package (web/package.py) sends the files in this order, a scene's files together.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Assets.h"
#include "platform/Boot.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayWholeGame.h"

namespace {

std::string outFile;

struct Trace {
  std::vector<std::string> building;  // scenes being built, innermost last
  std::vector<std::pair<std::string, std::string>> uses;
  std::set<std::pair<std::string, std::string>> seen;
  Harness* harness = nullptr;
  size_t callsRead = 0;  // of the audio double's record

  std::string scene() const {
    if (!building.empty()) return building.back();
    auto names = platform::sceneStackNames();
    return names.empty() ? "" : names.back();
  }
  void use(const std::string& file) {
    std::string s = scene();
    if (!s.empty() && seen.insert({s, file}).second) uses.emplace_back(s, file);
  }
  // The sounds played since the last look: "music play FILE loop", "effect 3 play FILE".
  void readSounds() {
    if (!harness) return;
    const auto& calls = harness->audio().calls;
    if (calls.size() < callsRead) callsRead = 0;
    for (; callsRead < calls.size(); ++callsRead) {
      const std::string& c = calls[callsRead];
      size_t at = c.find(" play ");
      if (at == std::string::npos) continue;
      std::string file = c.substr(at + 6);
      for (const char* end : {" loop", " once"})
        if (file.size() > 5 && file.compare(file.size() - 5, 5, end) == 0) file.resize(file.size() - 5);
      use(file);
    }
  }
};

TEST(AssetOrder, WholeGame) {
  Trace trace;
  engine::assets::setLookupObserver([&](const std::string& file) { trace.use(file); });
  engine::assets::setSceneArrival([&](const std::string& name, const engine::assets::SceneFactory& build) {
    trace.readSounds();
    trace.building.push_back(name);
    engine::Scene* scene = build();
    trace.readSounds();
    trace.building.pop_back();
    return scene;
  });
  {
    Harness h;
    trace.harness = &h;
    trace.readSounds();  // the title's, played as it was built at start-up
    h.afterFrame = [&] { trace.readSounds(); };
    ASSERT_NO_FATAL_FAILURE(play::wholeGame(h));
    trace.readSounds();
    h.afterFrame = nullptr;
  }
  engine::assets::setLookupObserver(nullptr);
  engine::assets::setSceneArrival(nullptr);
  std::ofstream out(outFile);
  for (const auto& [scene, file] : trace.uses) out << scene << '\t' << file << '\n';
  ASSERT_TRUE(out.good()) << outFile;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: wardmedic_asset_order FILE\n");
    return 2;
  }
  outFile = argv[1];
  return RUN_ALL_TESTS();
}
