// The picture memory budget: a picture that alone would need more than the budget shows
// the placeholder; a frame that ends over it gives up the pixels of the pictures drawn
// longest ago, which come back from their files when they are drawn again.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "tests/support/EngineStage.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Writes a w x h PNG of one colour into the folder.
void writePicture(const TempDir& dir, const std::string& name, int w, int h, uint32_t rgba) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, rgba);
  ASSERT_EQ(IMG_SavePNG(s, dir.at(name).c_str()), 0);
  SDL_FreeSurface(s);
}

// The budget set for one test, the default back after it.
struct Budget {
  explicit Budget(size_t bytes) { TextureCache::instance().setBudget(bytes); }
  ~Budget() { TextureCache::instance().setBudget(TextureCache::kDefaultBudget); }
};

constexpr size_t kMB = size_t{1} << 20;

}  // namespace

TEST(PictureMemory, APictureLargerThanTheBudgetShowsThePlaceholder) {
  Stage stage;
  TempDir dir{"pictures"};
  writePicture(dir, "huge.png", 1024, 1024, 0xff0000ff);  // 4 MB decoded
  writePicture(dir, "small.png", 64, 64, 0x00ff00ff);
  AssetRootAt root(dir.path);
  Budget budget(2 * kMB);
  LogLines logs;
  EXPECT_TRUE(TextureCache::instance().get("huge.png")->isPlaceholder());
  EXPECT_FALSE(TextureCache::instance().get("small.png")->isPlaceholder());
  EXPECT_EQ(logs.containing("too large for the picture memory"), 1);
}

TEST(PictureMemory, AFrameOverTheBudgetGivesUpThePicturesDrawnLongestAgo) {
  Stage stage;
  TempDir dir{"pictures"};
  const char* files[] = {"a.png", "b.png", "c.png"};
  const uint32_t colours[] = {0xff0000ff, 0x00ff00ff, 0x0000ffff};
  for (int i = 0; i < 3; ++i) writePicture(dir, files[i], 512, 512, colours[i]);  // 1 MB each on the device
  AssetRootAt root(dir.path);
  stage.h.step(0.1);
  const size_t before = TextureCache::bytesInUse();
  Budget budget(before + 2 * kMB + kMB / 2);

  Sprite* pictures[3];
  for (int i = 0; i < 3; ++i) {
    pictures[i] = Sprite::create(files[i]);
    pictures[i]->setPosition(320, 480);
    pictures[i]->setVisible(i < 2);
    stage.root->addChild(pictures[i], i);
  }
  stage.h.render();
  stage.h.step(1.0 / 60);
  EXPECT_EQ(stage.h.pixel(320, 480), kGreen);  // b over a, both on the device

  // The third picture comes and the first goes away: three would not fit.
  pictures[0]->setVisible(false);
  pictures[2]->setVisible(true);
  stage.h.step(1.0 / 60);
  stage.h.render();
  stage.h.step(1.0 / 60);
  EXPECT_EQ(stage.h.pixel(320, 480), kBlue);
  EXPECT_LE(TextureCache::bytesInUse(), TextureCache::instance().budget());

  // The first comes back whole from its file.
  pictures[1]->setVisible(false);
  pictures[2]->setVisible(false);
  pictures[0]->setVisible(true);
  stage.h.render();
  EXPECT_EQ(stage.h.pixel(320, 480), kRed);
  EXPECT_FALSE(pictures[0]->getTexture()->isPlaceholder());
}
