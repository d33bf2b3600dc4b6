// The jumping game played through the harness by pressing its jump buttons: the chain of
// tiles, the jumps, the candies, the end of a game and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "scenes/JumpingGame.h"
#include "scenes/SelectionScene.h"
#include "shared/Progress.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayMiniGame.h"

using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace {

// The numbers the pictures were drawn to, as the asset build exported them.
const std::map<std::string, std::vector<double>>& geometry() { return exportedGeometry(); }

double geo(const std::string& name, size_t i = 0) {
  auto it = geometry().find(name);
  if (it == geometry().end() || it->second.size() <= i) {
    ADD_FAILURE() << "no exported number " << name << "[" << i << "]";
    return 0;
  }
  return it->second[i];
}

// Index of the first recorded audio call at or after `from` that ends with `tail`; -1 if none.
int callIndex(const RecordingAudio& a, const std::string& tail, size_t from = 0) {
  for (size_t i = from; i < a.calls.size(); ++i) {
    const std::string& c = a.calls[i];
    if (c.size() >= tail.size() && c.compare(c.size() - tail.size(), tail.size(), tail) == 0)
      return static_cast<int>(i);
  }
  return -1;
}

// A jumping game opened as the map opens it.
struct Game {
  explicit Game(const Harness::Config& c = {}) : h(c), g(play::openJumpingGame(h)) {}
  Harness h;
  JumpingGame* g;

  bool buttonsAnswer() const {
    return g->playing && g->smallJumpButton->getTag() == 1 && g->bigJumpButton->getTag() == 1;
  }
  // Plays jumps: 'S' small, 'B' big, each pressed as soon as the buttons answer; '+'
  // presses both buttons again 5 frames after the jump before it, while in the air. Runs
  // until the last jump has landed. False when the game ended before a jump.
  bool jumps(const std::string& seq) {
    for (size_t k = 0; k < seq.size(); ++k) {
      if (seq[k] == '+') continue;
      if (!play::waitForJumpButtons(h, g)) return false;
      h.tap(Harness::centre(seq[k] == 'S' ? g->smallJumpButton : g->bigJumpButton));
      for (size_t m = k + 1; m < seq.size() && seq[m] == '+'; ++m) {
        h.frames(4);
        h.tap(Harness::centre(g->smallJumpButton));
        h.tap(Harness::centre(g->bigJumpButton));
      }
      h.runUntil([this] { return g->gameEnded || buttonsAnswer(); }, 2);
    }
    return true;
  }
  // The tile standing on `station`, or -1.
  int tileAt(int station) const {
    for (int i = 0; i < JumpingGame::kTileCount; ++i)
      if (g->tiles[i]->getPosition().distance(g->stationPoint(station)) < 0.01f) return i;
    return -1;
  }
  // A candy's point in the layer's space (the point the contact test uses).
  Vec2 candyPoint(int i) const {
    return g->convertToNodeSpace(g->tiles[i]->convertToWorldSpace(g->candies[i]->getPosition()));
  }
};

// What the player sees of the chain once the tiles have stopped: the six ring tiles on
// six different stations (the entry and the exit are one place off screen), one of them
// under the doctor, each where the game believes it is; the spare tile untouched; the sky
// covering the screen without a gap.
void expectChainWhole(const Game& t, const std::string& when) {
  SCOPED_TRACE(when);
  JumpingGame* g = t.g;
  std::set<int> places;
  for (int i = 0; i < JumpingGame::kTileCount; ++i) {
    Vec2 p = g->tiles[i]->getPosition();
    if (i == JumpingGame::kTileCount - 1) {
      EXPECT_EQ(g->tileStation[i], JumpingGame::kOffChain);
      EXPECT_GT(g->tiles[i]->getBoundingBox().minX(), 640) << "the spare tile came on screen";
      continue;
    }
    int at = -1;
    for (int s = 0; s < JumpingGame::kStationCount; ++s)
      if (p.distance(g->stationPoint(s)) < 0.01f) at = s;
    ASSERT_GE(at, 0) << "tile " << i << " between stations at " << p.x << ", " << p.y;
    EXPECT_EQ(g->tileStation[i], at) << "tile " << i;
    places.insert(at == JumpingGame::kEntry ? JumpingGame::kExit : at);
  }
  EXPECT_EQ(places.size(), 6u) << "two tiles on one station";
  EXPECT_NE(t.tileAt(JumpingGame::kUnderDoctor), -1) << "no tile under the doctor";
  Rect a = g->backgroundA->getBoundingBox(), b = g->backgroundB->getBoundingBox();
  if (a.minX() > b.minX()) std::swap(a, b);
  EXPECT_LE(a.minX(), 0.5f);
  EXPECT_GE(a.maxX() + 0.5f, b.minX()) << "a gap in the sky";
  EXPECT_GE(std::max(a.maxX(), b.maxX()), 639.5f);
}

// Pauses, waits for the panel and for the jump in the air to land, then taps `button`.
void pauseThen(Harness& h, JumpingGame* g, engine::Node* button) {
  h.tap(Harness::centre(g->pauseButton));
  h.runUntil([g] { return g->pausePanelOpen; }, 1);
  h.step(0.5);
  play::tapPanelButton(h, button);
}

}  // namespace

TEST(JumpingGame, SetUpWaitsWithTheChainInPlace) {
  Game t;
  JumpingGame* g = t.g;
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(t.h.audio().music, "sounds/bgmusic.mp3");
  EXPECT_TRUE(t.h.audio().musicLooping);
  EXPECT_EQ(g->timerLabel->getString(), "60");
  EXPECT_EQ(g->introPicture->getFile(), "HitMiniGame/2 3.png");
  for (int i = 0; i < JumpingGame::kTileCount; ++i) {
    Sprite* candy = g->candies[i];
    EXPECT_EQ(candy->getFile(), "jumpingGame/" + std::to_string(i + 1) + ".png");
    EXPECT_EQ(candy->getParent(), g->tiles[i].get());
    EXPECT_EQ(JumpingGame::isBad(candy->getTag()), i == 2 || i == 5) << i;
    EXPECT_EQ(candy->isVisible(), i != 0) << "the doctor starts on tile 0, whose candy waits";
  }
  EXPECT_EQ(t.tileAt(JumpingGame::kS4), 1);
  expectChainWhole(t, "at set-up");
  // The jump buttons stand on the bottom edge and wait for the countdown.
  for (Sprite* b : {g->smallJumpButton, g->bigJumpButton}) EXPECT_FLOAT_EQ(b->getBoundingBox().minY(), 0);
  t.h.tap(Harness::centre(g->smallJumpButton));
  t.h.tap(Harness::centre(g->bigJumpButton));
  EXPECT_EQ(g->jumpCount, 0);
  play::pressPlay(t.h, g);
  EXPECT_TRUE(t.buttonsAnswer());
}

TEST(JumpingGame, JumpSequences) {
  struct Case {
    const char* name;
    const char* jumps;
    int score;
    bool ended;       // by a bad candy
    int jumpCount;
    int underDoctor;  // the tile at S4 afterwards
  };
  const Case cases[] = {
      {"first small jump hops onto the tile at S4, no tile moves", "S", 5, false, 1, 1},
      {"first big jump moves one station, onto the bad candy", "B", 0, true, 1, 2},
      {"a small jump brings the next tile: here the bad candy", "SS", 5, true, 2, 2},
      {"a big jump over the bad candy", "SB", 10, false, 2, 3},
      {"small and big three times win", "SBSBSB", 30, false, 6, 3},
      {"thirty points, then a bad candy", "SBSBSBB", 30, true, 7, 5},
      {"presses during a small jump do nothing", "S++", 5, false, 1, 1},
      {"presses during a big jump do nothing", "SB++S", 15, false, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game t;
    JumpingGame* g = t.g;
    play::pressPlay(t.h, g);
    t.jumps(c.jumps);
    t.h.step(0.5);  // moves and wobbles have ended
    EXPECT_EQ(g->gameScore, c.score);
    EXPECT_EQ(g->scoreLabel->getString(), std::to_string(c.score));
    EXPECT_EQ(g->gameEnded, c.ended);
    EXPECT_EQ(g->doctor->isVisible(), !c.ended);
    EXPECT_EQ(g->jumpCount, c.jumpCount);
    EXPECT_EQ(t.tileAt(JumpingGame::kS4), c.underDoctor);
    expectChainWhole(t, c.jumps);
  }
}

// Long games of random jumps, pressed at once or a few frames after the buttons answer,
// with presses in the air between. The bad candies are made good for the test so that
// each game runs its whole minute.
TEST(JumpingGame, ChainStaysWholeThroughLongRandomPlay) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const bool failedBefore = ::testing::Test::HasFailure();
    Game t;
    JumpingGame* g = t.g;
    for (auto& candy : g->candies)
      if (JumpingGame::isBad(candy->getTag())) candy->setTag(100);
    std::mt19937 rng(seed);
    play::pressPlay(t.h, g);
    int jumps = 0;
    while (play::waitForJumpButtons(t.h, g)) {
      t.h.frames(static_cast<int>(rng() % 4));
      if (!t.buttonsAnswer()) break;
      bool big = rng() % 2;
      t.h.tap(Harness::centre(big ? g->bigJumpButton : g->smallJumpButton));
      if (rng() % 3 == 0) {
        t.h.frames(1 + static_cast<int>(rng() % 12));
        t.h.tap(Harness::centre(rng() % 2 ? g->bigJumpButton : g->smallJumpButton));
      }
      t.h.runUntil([&] { return g->gameEnded || t.buttonsAnswer(); }, 2);
      if (g->gameEnded) break;
      ++jumps;
      EXPECT_EQ(g->gameScore, 5 * jumps);
      std::string when = "after jump " + std::to_string(jumps) + (big ? " (big)" : " (small)");
      expectChainWhole(t, when);
      // The candy under the doctor was collected; those still ahead show.
      EXPECT_FALSE(g->candies[t.tileAt(JumpingGame::kS4)]->isVisible()) << when;
      for (int s : {JumpingGame::kS1, JumpingGame::kS2, JumpingGame::kS3})
        EXPECT_TRUE(g->candies[t.tileAt(s)]->isVisible()) << when << ", station " << s;
      if (::testing::Test::HasFailure() && !failedBefore) break;  // one jump's report is enough
    }
    EXPECT_GT(jumps, 60);
    t.h.step(1);  // a jump cut off by the end has landed
    expectChainWhole(t, "after the end");
  }
}

// The candy counts at the moment of contact: a landing just before the end belongs to
// that game's score, best score, coins and count-up; the end in the air stops the contact.
TEST(JumpingGame, ALandingInTheLastMomentCountsOnceInEveryResult) {
  struct Case {
    const char* name;
    int framesBeforeEnd;  // the last jump is pressed this long before the last tick
    int score;
  };
  const Case cases[] = {
      {"landing a few frames before the end", 24, 15},
      {"the end comes in the air", 8, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game t;
    JumpingGame* g = t.g;
    play::pressPlay(t.h, g);
    ASSERT_TRUE(t.jumps("SB"));  // the next small jump brings a good candy
    // The ticks' period, measured, gives the frame of the last tick.
    ASSERT_TRUE(t.h.runUntil([&] { return g->timeLeft == 2; }, 60));
    long two = t.h.frameCount();
    ASSERT_TRUE(t.h.runUntil([&] { return g->timeLeft == 1; }, 2));
    long end = t.h.frameCount() + (t.h.frameCount() - two);
    t.h.frames(static_cast<int>(end - c.framesBeforeEnd - t.h.frameCount()));
    int next = play::tileForJump(g, false);
    t.h.tap(Harness::centre(g->smallJumpButton));
    ASSERT_TRUE(t.h.runUntil([&] { return g->gameEnded; }, 1));
    const int atEnd = g->gameScore;
    ASSERT_TRUE(play::waitForResults(t.h, g));
    t.h.step(5);  // the count-up has ended
    EXPECT_EQ(atEnd, c.score);
    EXPECT_EQ(g->gameScore, c.score) << "points came after the end";
    EXPECT_EQ(g->countLabel->getString(), std::to_string(c.score));
    EXPECT_EQ(t.h.store().getInteger("totalcoins"), c.score);
    EXPECT_EQ(t.h.store().getInteger("scoreForJump"), c.score);
    EXPECT_EQ(g->candies[next]->isVisible(), c.score == 10) << "the candy of the last landing";
  }
}

TEST(JumpingGame, ABadCandyEndsTheGameAtTheContact) {
  struct Case {
    const char* jumps;  // the last one lands on a bad candy
    int score;
    bool passes;
  };
  for (const Case& c : {Case{"B", 0, false}, Case{"SBSBSBB", 30, true}}) {
    SCOPED_TRACE(c.jumps);
    Game t;
    JumpingGame* g = t.g;
    play::pressPlay(t.h, g);
    std::string head(c.jumps, std::string(c.jumps).size() - 1);
    ASSERT_TRUE(t.jumps(head));
    ASSERT_TRUE(play::waitForJumpButtons(t.h, g));
    const int bad = play::tileForJump(g, true);
    ASSERT_TRUE(JumpingGame::isBad(g->candies[bad]->getTag()));
    const size_t calls = t.h.audio().calls.size();
    t.h.tap(Harness::centre(g->bigJumpButton));
    ASSERT_TRUE(t.h.runUntil([&] { return g->gameEnded; }, 1));
    // At the contact: the doctor is gone, the bad candy shakes on its tile under him.
    EXPECT_EQ(t.tileAt(JumpingGame::kS4), bad);
    EXPECT_FALSE(g->doctor->isVisible());
    EXPECT_TRUE(g->candies[bad]->isVisible());
    EXPECT_GT(g->candies[bad]->getNumberOfRunningActions(), 0);
    // The timer label keeps the seconds it showed.
    const std::string seconds = g->timerLabel->getString();
    EXPECT_NE(seconds, "0");
    EXPECT_EQ(g->gameScore, c.score);
    EXPECT_EQ(t.h.store().getInteger("totalcoins"), c.score);
    // Its sounds come after the end has stopped every effect, so that they are heard.
    int stop = callIndex(t.h.audio(), "effects stop all", calls);
    ASSERT_GE(stop, 0);
    EXPECT_GT(callIndex(t.h.audio(), "play sounds/trash.wav", stop), stop);
    EXPECT_GT(callIndex(t.h.audio(), "play sounds/abc.mp3", stop), stop);
    EXPECT_GT(callIndex(t.h.audio(), "play sounds/GameOver.mp3", stop), stop);
    ASSERT_TRUE(play::waitForResults(t.h, g));
    EXPECT_EQ(g->nextButton->isVisible(), c.passes);
    EXPECT_EQ(g->retryButton->isVisible(), !c.passes);
    // Nothing is collected or scored after the end.
    t.h.step(2);
    EXPECT_EQ(g->gameScore, c.score);
    EXPECT_EQ(g->timerLabel->getString(), seconds);
  }
}

// Positions a hair off their stations, as rounding in a move can leave them: every tile
// still moves on, and the sky still wraps.
TEST(JumpingGame, TilesAndSkyAHairOffTheirPlacesStillMoveOn) {
  for (float hair : {1e-4f, 0.01f, 0.3f}) {
    SCOPED_TRACE("off by " + std::to_string(hair));
    Game t;
    JumpingGame* g = t.g;
    play::pressPlay(t.h, g);
    ASSERT_TRUE(t.jumps("S"));
    for (int i = 0; i < JumpingGame::kTileCount - 1; ++i)
      g->tiles[i]->setPosition(g->tiles[i]->getPosition() + Vec2(hair, -hair));
    for (Sprite* sky : {g->backgroundA, g->backgroundB}) sky->setPosition(sky->getPosition() + Vec2(hair, 0));
    ASSERT_TRUE(t.jumps("BSBSBSBSB"));  // nine jumps: both skies have wrapped once
    t.h.step(0.5);
    EXPECT_FALSE(g->gameEnded);
    EXPECT_EQ(g->gameScore, 50);
    expectChainWhole(t, "after the jumps");
  }
}

// The pictures fit the play: the candy stands in the middle of its 168-point tile, the
// doctor's feet on the tile under him, and his box, where he lands, holds the candy of
// that tile only.
TEST(JumpingGame, PicturesFitTheContact) {
  Game t;
  JumpingGame* g = t.g;
  const double tileScale = geo("jump_tile_scale");
  const double bandTop = geo("jump_tile_band", 0), bandBottom = geo("jump_tile_band", 1);
  // The standing band of the tile under a point, in the layer's space.
  auto band = [&](int tile) {
    Sprite* s = g->tiles[tile];
    double h = s->getContentSize().height;
    return std::pair<double, double>(s->getPositionY() + (h - bandBottom) * tileScale,
                                     s->getPositionY() + (h - bandTop) * tileScale);
  };
  auto onBand = [&](int tile, double y) {
    auto [lo, hi] = band(tile);
    return y >= lo && y <= hi;
  };
  for (int i = 0; i < JumpingGame::kTileCount; ++i) {
    SCOPED_TRACE("tile " + std::to_string(i));
    Sprite* tile = g->tiles[i];
    EXPECT_EQ(tile->getContentSize().width, geo("jump_tile_size", 0));
    EXPECT_EQ(tile->getContentSize().width, 168);
    EXPECT_EQ(tile->getContentSize().height, geo("jump_tile_size", 1));
    EXPECT_FLOAT_EQ(tile->getScale(), tileScale);
    Sprite* candy = g->candies[i];
    bool bad = JumpingGame::isBad(candy->getTag());
    Vec2 at = t.candyPoint(i);
    EXPECT_NEAR(at.x, tile->getPositionX(), 0.01) << "the candy off the tile's middle";
    double foot = bad ? geo("jump_candy_bad_foot") : geo("jump_candy_good_foot");
    double candyScale = bad ? geo("jump_candy_bad_scale") : 1.0;
    EXPECT_FLOAT_EQ(candy->getScale(), candyScale);
    double lowest = at.y - (foot - candy->getContentSize().height / 2) * candyScale * tileScale;
    EXPECT_TRUE(onBand(i, lowest)) << "candy foot at " << lowest;
  }
  // The doctor's feet: on the tile at S5 at the start, on the tile at S4 where he lands.
  auto feet = [&] {
    Rect box = g->doctor->getBoundingBox();
    return box.maxY() - geo("jump_doctor_feet") * g->doctor->getScaleY();
  };
  EXPECT_EQ(g->doctor->getContentSize().width, geo("jump_doctor_size", 0));
  EXPECT_EQ(g->doctor->getContentSize().height, geo("jump_doctor_size", 1));
  EXPECT_TRUE(onBand(t.tileAt(JumpingGame::kS5), feet())) << "at the start, feet at " << feet();
  Rect start = g->doctor->getBoundingBox();
  EXPECT_FALSE(start.containsPoint(t.candyPoint(t.tileAt(JumpingGame::kS4))));

  play::pressPlay(t.h, g);
  ASSERT_TRUE(t.jumps("S"));
  EXPECT_NEAR(g->doctor->getPositionX(), geo("jump_doctor_rest", 0), 0.01);
  EXPECT_NEAR(g->doctor->getPositionY(), geo("jump_doctor_rest", 1), 0.01);
  EXPECT_NEAR(g->stationPoint(JumpingGame::kS4).x, geo("jump_s4", 0), 0.01);
  EXPECT_NEAR(g->stationPoint(JumpingGame::kS4).y, geo("jump_s4", 1), 0.01);
  const int under = t.tileAt(JumpingGame::kS4);
  EXPECT_TRUE(onBand(under, feet())) << "where he lands, feet at " << feet();
  Rect tileBox = g->tiles[under]->getBoundingBox();
  Rect box = g->doctor->getBoundingBox();
  EXPECT_GT(box.midX(), tileBox.minX());
  EXPECT_LT(box.midX(), tileBox.maxX());
  // Both kinds of candy at S4 meet him there, none at S3 or S5: candies of tile 1 (good,
  // collected) and of tile 2 (bad, at S3) are placed in turn on the tiles around him.
  for (int candy : {1, 2}) {
    for (int station : {JumpingGame::kS3, JumpingGame::kS4, JumpingGame::kS5}) {
      int tile = t.tileAt(station);
      Vec2 p = g->convertToNodeSpace(g->tiles[tile]->convertToWorldSpace(g->candies[candy]->getPosition()));
      EXPECT_EQ(box.containsPoint(p), station == JumpingGame::kS4) << "candy " << candy << " at station " << station;
    }
  }
}

// Each way out taken while the doctor is in the air over a bad candy, or while the coins
// clink on the results: nothing of the game plays or writes behind the next scene.
TEST(JumpingGame, EveryWayOutLeavesNothingRunning) {
  struct Exit {
    const char* name;
    const char* jumps;  // played before the way out
    bool inTheAir;      // taken 5 frames after a big jump onto a bad candy; else on the results
    void (*take)(Harness&, JumpingGame*);
    const char* next;
  };
  const Exit exits[] = {
      {"Back", "", true, [](Harness& h, JumpingGame*) { h.back(); }, "SelectionScene"},
      {"pause, map", "", true, [](Harness& h, JumpingGame* g) { pauseThen(h, g, g->panelMapButton); }, "SelectionScene"},
      {"pause, restart", "", true, [](Harness& h, JumpingGame* g) { pauseThen(h, g, g->panelRestartButton); },
       "JumpingGame"},
      {"next during the clink", "SBSBSBB", false, [](Harness& h, JumpingGame* g) { play::tapNext(h, g); },
       "AnimationScene"},
      {"retry during the clink", "SS", false, [](Harness& h, JumpingGame* g) { play::tapRetry(h, g); },
       "JumpingGame"},
      {"Back during the clink", "SS", false, [](Harness& h, JumpingGame*) { h.back(); }, "SelectionScene"},
  };
  for (const Exit& e : exits) {
    SCOPED_TRACE(e.name);
    Game t;
    JumpingGame* g = t.g;
    play::pressPlay(t.h, g);
    ASSERT_TRUE(t.jumps(e.jumps));
    if (e.inTheAir) {
      t.h.tap(Harness::centre(g->bigJumpButton));  // the first big jump lands on a bad candy
      t.h.frames(5);
    } else {
      ASSERT_TRUE(play::waitForResults(t.h, g));
      t.h.step(1.5);
      ASSERT_FALSE(t.h.audio().playingEffects().empty()) << "the coins clink";
    }
    const size_t calls = t.h.audio().calls.size();
    const int coins = t.h.store().getInteger("totalcoins");
    e.take(t.h, g);
    play::finishFade(t.h);
    t.h.step(1);
    EXPECT_EQ(t.h.top(), e.next);
    EXPECT_TRUE(t.h.audio().playingEffects().empty());
    EXPECT_EQ(callIndex(t.h.audio(), "play sounds/trash.wav", calls), -1);
    EXPECT_EQ(callIndex(t.h.audio(), "play sounds/GameOver.mp3", calls), -1);
    EXPECT_EQ(t.h.store().getInteger("totalcoins"), coins);
    if (e.inTheAir) {
      EXPECT_EQ(t.h.store().getInteger("scoreForJump"), 0);
    }
  }
}

// The game's column of the frame: a minute, 30 points pass, every game's score goes to
// the coins, the best score is kept, one looping clink during the count-up.
TEST(JumpingGame, TheMinuteEndsWithTheGamesOwnResults) {
  struct Case {
    const char* jumps;
    int score;
    bool passes;
  };
  for (const Case& c : {Case{"SBSBSB", 30, true}, Case{"SBSBS", 25, false}}) {
    SCOPED_TRACE(c.jumps);
    Harness::Config config;
    config.store = {{"totalcoins", 100}, {"scoreForJump", 27}};
    Game t(config);
    JumpingGame* g = t.g;
    play::pressPlay(t.h, g);
    ASSERT_TRUE(t.jumps(c.jumps));
    ASSERT_TRUE(t.h.runUntil([&] { return g->gameEnded; }, 61));
    ASSERT_TRUE(play::waitForResults(t.h, g));
    t.h.step(1.2);
    EXPECT_EQ(t.h.audio().playingEffects(), std::vector<std::string>{"sounds/Coins Drop.wav"});
    t.h.step(3);
    EXPECT_TRUE(t.h.audio().playingEffects().empty()) << "the clink stops 3 s after it began";
    int clinks = 0;
    for (const std::string& call : t.h.audio().calls) clinks += call.find("play sounds/Coins Drop.wav") != std::string::npos;
    EXPECT_EQ(clinks, 1);
    EXPECT_EQ(t.h.store().getInteger("totalcoins"), 100 + c.score);
    EXPECT_EQ(t.h.store().getInteger("scoreForJump"), std::max(27, c.score));
    EXPECT_EQ(g->nextButton->isVisible(), c.passes);
    EXPECT_EQ(g->retryButton->isVisible(), !c.passes);
    if (c.passes) {
      play::tapNext(t.h, g);
      play::finishFade(t.h);
      EXPECT_EQ(t.h.top(), "AnimationScene");
      EXPECT_EQ(SelectionScene::minigame3, 1);
      EXPECT_EQ(t.h.store().getInteger("minigame3"), 1);
    } else {
      play::tapRetry(t.h, g);
      play::finishFade(t.h);
      EXPECT_EQ(t.h.top(), "JumpingGame");
      EXPECT_EQ(JumpingGame::retryjump, 1);
      EXPECT_EQ(t.h.store().getInteger("minigame3"), 0);
    }
  }
}
