// What the child sees, kept: the gallery (every scene at its telling moment, from the
// whole game played by real input and replayed by the program) against the pictures
// committed in docs/gallery. An unintended change of any scene's picture fails here;
// `make gallery` refreshes the pictures on purpose.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/Harness.h"
#include "tests/support/PlayWholeGame.h"
#include "tests/support/Replay.h"

namespace fs = std::filesystem;

namespace {

const char* const kScenes[] = {"MainScene",      "SelectionScene",   "DressUpScene",    "FindSpecial",
                               "AnimationScene", "CheckupScene",     "BodyCutScene",    "HeartOperationScene",
                               "StichingScene",  "HitMiniGame",      "EarCheckupScene", "EarScene",
                               "JumpingGame",    "LungCheckupScene", "LungScene",       "MedicationScene",
                               "LastScene"};

// Channel c (RGB) of pixel (x, y) of an RGBA32 surface.
int channel(SDL_Surface* s, int x, int y, int c) {
  return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + c];
}

}  // namespace

TEST(Snapshots, EveryScenesTellingMomentLooksAsTheCommittedGallery) {
  char pattern[] = "/tmp/wardmedic_gallery_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  {
    Harness h;
    play::GalleryVisits visits;
    h.afterFrame = [&] { visits.watch(h); };
    ASSERT_NO_FATAL_FAILURE(play::wholeGame(h));
    h.afterFrame = nullptr;
    visits.markShots(h, dir + "/");
    std::ofstream(dir + "/gallery.script") << h.recordedScript(true);
  }
  ProgramRun run = runGame({"--headless", "--script",
                            dir + "/gallery.script", "--store", dir + "/store.txt", "--seed", "1", "--assets",
                            assetRoot()});
  ASSERT_EQ(run.status, 0);
  for (const char* scene : kScenes) {
    SCOPED_TRACE(scene);
    SDL_Surface* rawShot = IMG_Load((dir + "/" + scene + ".png").c_str());
    SDL_Surface* rawKept = IMG_Load((std::string(WARDMEDIC_SOURCE_DIR) + "/docs/gallery/" + scene + ".png").c_str());
    ASSERT_TRUE(rawShot && rawKept);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(rawShot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* kept = SDL_ConvertSurfaceFormat(rawKept, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rawShot);
    SDL_FreeSurface(rawKept);
    // The committed pictures are at half size: each of their pixels against the mean of
    // the shot's 2 x 2 block.
    ASSERT_EQ(shot->w, kept->w * 2);
    ASSERT_EQ(shot->h, kept->h * 2);
    double sum = 0;
    long far = 0, n = 0;
    for (int y = 0; y < kept->h; ++y)
      for (int x = 0; x < kept->w; ++x)
        for (int c = 0; c < 3; ++c, ++n) {
          const double mean = (channel(shot, 2 * x, 2 * y, c) + channel(shot, 2 * x + 1, 2 * y, c) +
                               channel(shot, 2 * x, 2 * y + 1, c) + channel(shot, 2 * x + 1, 2 * y + 1, c)) /
                              4.0;
          const double d = std::fabs(mean - channel(kept, x, y, c));
          sum += d;
          far += d > 24;
        }
    EXPECT_LT(sum / n, 1.0) << "mean difference per channel";
    EXPECT_LT(static_cast<double>(far) / n, 0.002) << "share of channels off by more than 24";
    SDL_FreeSurface(shot);
    SDL_FreeSurface(kept);
  }
  fs::remove_all(dir);
}
