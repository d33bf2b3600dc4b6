// Every particle definition, frame set and font the game names loads in the engine
// without a complaint.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Plist.h"
#include "engine/Sprite.h"
#include "tests/support/Harness.h"

namespace {

// Gathers the lines of both lists that end in `extension`, in list order. A line that is nothing
// but the extension is left out, and a list that cannot be opened adds nothing.
std::vector<std::string> listedAssets(const std::string& extension) {
  std::vector<std::string> out;
  for (const char* list : {WARDMEDIC_SOURCE_DIR "/assets/asset-list.txt", WARDMEDIC_SOURCE_DIR "/assets/extra-assets.txt"}) {
    std::ifstream in(list);
    std::string line;
    while (std::getline(in, line)) {
      if (line.size() > extension.size() && line.compare(line.size() - extension.size(), extension.size(), extension) == 0)
        out.push_back(line);
    }
  }
  return out;
}

}  // namespace

// A top-level "frames" key decides how a plist is tried: with it the file must load as a frame
// set, without it as a particle system.
TEST(AssetLoading, EveryPlistLoadsAsAFrameSetOrAParticleSystem) {
  Harness h;  // real asset root, no complaints expected
  auto plists = listedAssets(".plist");
  ASSERT_FALSE(plists.empty()) << "assets/asset-list.txt names no plist";
  for (const std::string& file : plists) {
    SCOPED_TRACE(file);
    // Emptied for each file, so that a complaint found at the end of the round belongs to this
    // file.
    h.logLines().clear();
    engine::PlistValue root;
    std::string error;
    ASSERT_TRUE(engine::loadPlist(file, root, error)) << error;
    if (root.has("frames")) {
      EXPECT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(file));
      for (auto& [name, rect] : root.dict("frames").entries) {
        // Sprites are made from the frame name alone, so the set must already be in the cache,
        // which the line above sees to.
        engine::RefPtr<engine::Sprite> s(engine::Sprite::createWithSpriteFrameName(name));
        EXPECT_FALSE(s->getTexture()->isPlaceholder()) << name;
        EXPECT_GT(s->getContentSize().width, 0);
      }
    } else {
      engine::RefPtr<engine::ParticleSystem> p(engine::ParticleSystem::create(file));
      // A definition that loads but allows no particles would draw nothing, so the count is
      // checked as well as the texture.
      EXPECT_GT(p->getTotalParticles(), 0);
      EXPECT_FALSE(p->getTexture()->isPlaceholder());
    }
    EXPECT_TRUE(h.logLines().empty()) << (h.logLines().empty() ? "" : h.logLines().front());
  }
}

TEST(AssetLoading, BothFontsLoadAndShowTheGamesText) {
  Harness h;
  for (const char* font : {"animation/font/dialoguefont.fnt", "HitMiniGame/font.fnt"}) {
    SCOPED_TRACE(font);
    // Cleared for each font, so a complaint from the first is not counted against the second.
    h.logLines().clear();
    engine::RefPtr<engine::Label> l(
        engine::Label::createWithBMFont(font, "Your Heart is weak , It will require emergency Surgery. 0123456789+-"));
    EXPECT_TRUE(l->hasFont());
    // The width shows that the text was really laid out; a label with no glyphs would have next to
    // none.
    EXPECT_GT(l->getContentSize().width, 100);
    EXPECT_TRUE(h.logLines().empty()) << (h.logLines().empty() ? "" : h.logLines().front());
  }
}
