// The germ-whacking game on its board, played by touching the drawn items through the
// harness: what comes up, when and how fast, what each touch does, the bat, the pass
// mark, and that nothing a touch leaves behind stays in the scene.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "scenes/HitMiniGame.h"
#include "scenes/SelectionScene.h"
#include "shared/Progress.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayMap.h"
#include "tests/support/PlayMiniGame.h"
#include "tests/support/Replay.h"

using engine::Sprite;
using engine::Vec2;

namespace {

using Kind = HitMiniGame;
constexpr double kFrame = Harness::kStep;

// Effects started since call index `from`, by file name, in order.
std::vector<std::string> soundsSince(const RecordingAudio& a, size_t from) {
  std::vector<std::string> out;
  for (size_t i = from; i < a.calls.size(); ++i) {
    const std::string& c = a.calls[i];
    size_t at = c.find(" play ");
    if (c.rfind("effect ", 0) == 0 && at != std::string::npos) out.push_back(c.substr(at + 6));
  }
  return out;
}

// `want` appears in `got` in this order (other sounds may come between).
bool inOrder(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  size_t k = 0;
  for (const std::string& s : got)
    if (k < want.size() && s == want[k]) ++k;
  return k == want.size();
}

int count(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<int>(std::count(v.begin(), v.end(), s));
}

// The layer's children drawn from `prefix`.
std::vector<Sprite*> childrenFrom(HitMiniGame* g, const std::string& prefix) {
  std::vector<Sprite*> out;
  for (engine::Node* n : g->getChildren())
    if (auto* s = dynamic_cast<Sprite*>(n); s && s->getFile().rfind(prefix, 0) == 0) out.push_back(s);
  return out;
}

bool isChild(HitMiniGame* g, engine::Node* n) {
  const auto& c = g->getChildren();
  return std::find(c.begin(), c.end(), n) != c.end();
}

bool inItems(HitMiniGame* g, Sprite* s) {
  return std::find(g->items.begin(), g->items.end(), engine::RefPtr<Sprite>(s)) != g->items.end();
}

int holeOf(HitMiniGame* g, Vec2 p) {
  for (size_t i = 0; i < g->holePoints.size(); ++i)
    if (std::abs(g->holePoints[i].x - p.x) < 0.01f && std::abs(g->holePoints[i].y - p.y) < 0.01f)
      return static_cast<int>(i);
  return -1;
}

float riseOf(int kind) { return kind == Kind::kGerm || kind == Kind::kBomb ? 65.f : 55.f; }
float fullScaleOf(int kind) { return kind == Kind::kClock ? 1.3f : 1.f; }

// One item as it came up.
struct Spawn {
  engine::RefPtr<Sprite> item;
  int kind = 0, hole = -1;
  std::string file;
  long frame = 0;
  bool atHoleCentre = false, scaleZero = false;
};

// Records each item the frame it first shows in `items`.
struct Watch {
  explicit Watch(HitMiniGame* game) : g(game) {}
  HitMiniGame* g;
  std::vector<Spawn> spawns;
  // Items already known, kept so that no later item can take their address.
  std::map<Sprite*, engine::RefPtr<Sprite>> seen;
  void ignoreThoseUp() {
    for (Sprite* item : g->items) seen.emplace(item, item);
  }
  // Steps one frame and returns how many items came up in it.
  int frame(Harness& h) {
    h.frames(1);
    int n = 0;
    for (Sprite* item : g->items) {
      if (!seen.emplace(item, item).second) continue;
      Spawn s;
      s.item = item;
      s.kind = item->getTag();
      s.hole = holeOf(g, item->getPosition());
      s.file = item->getFile();
      s.frame = h.frameCount();
      s.atHoleCentre = s.hole >= 0;
      s.scaleZero = item->getScale() == 0;
      spawns.push_back(s);
      ++n;
    }
    return n;
  }
  // Steps until a new item came up; null when none came within `seconds`.
  Spawn* next(Harness& h, double seconds = 5) {
    for (int i = 0; i < seconds * 60; ++i)
      if (frame(h) > 0) return &spawns.back();
    return nullptr;
  }
};

struct Game {
  explicit Game(const Harness::Config& c = {}) : h(c), g(play::openHitMiniGame(h)) {}
  Harness h;
  HitMiniGame* g;
  void start() { play::pressPlay(h, g); }
  // Play, then the first item of `kind` up (null when none came).
  Sprite* startAndWaitFor(int kind) {
    start();
    return play::waitForItem(h, g, kind);
  }
  // Swats the item where it is drawn.
  void touch(Sprite* item) { h.tap(play::itemPoint(g, item)); }
};

Harness::Config seeded(uint64_t seed) {
  Harness::Config c;
  c.seed = seed;
  return c;
}

// Alpha of a generated picture at (x, y), y down from its top.
int alphaAt(const std::string& file, int x, int y) {
  SDL_Surface* raw = IMG_Load((assetRoot() + "/" + file).c_str());
  if (!raw) return -1;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  int a = -1;
  if (s && x >= 0 && y >= 0 && x < s->w && y < s->h) a = static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
  SDL_FreeSurface(s);
  return a;
}

}  // namespace

TEST(HitMiniGame, BoardStandsAsLaidOut) {
  Game t;
  HitMiniGame* g = t.g;
  ASSERT_NE(g, nullptr);
  const Vec2 grid[9] = {{0.18f, 0.54f}, {0.5f, 0.54f}, {0.8f, 0.54f}, {0.18f, 0.35f}, {0.5f, 0.35f},
                        {0.8f, 0.35f},  {0.18f, 0.16f}, {0.5f, 0.16f}, {0.8f, 0.16f}};
  ASSERT_EQ(g->holes.size(), 9u);
  ASSERT_EQ(g->holeFronts.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    Vec2 at(grid[i].x * 640, grid[i].y * 960);
    EXPECT_EQ(g->holePoints[i], at);
    EXPECT_EQ(g->holes[i]->getPosition(), at);
    EXPECT_EQ(g->holes[i]->getFile(), "HitMiniGame/back.png");
    EXPECT_EQ(g->holes[i]->getTag(), 0);
    EXPECT_EQ(g->holes[i]->getLocalZOrder(), 1);
    EXPECT_EQ(g->holeFronts[i]->getPosition(), at);
    EXPECT_EQ(g->holeFronts[i]->getFile(), "HitMiniGame/1.png");
    EXPECT_EQ(g->holeFronts[i]->getLocalZOrder(), i == 0 ? 3 : 10);  // over the items (z 2) all the same
  }
  EXPECT_EQ(g->background->getFile(), "HitMiniGame/bg.png");
  EXPECT_EQ(g->background->getPosition(), Vec2(320, 480));
  EXPECT_FLOAT_EQ(g->background->getScale(), 1.1f);
  EXPECT_EQ(g->bat->getOpacity(), 0);
  EXPECT_EQ(g->bat->getLocalZOrder(), 10);
  EXPECT_EQ(g->introPicture->getFile(), "HitMiniGame/begin.png");
  EXPECT_EQ(g->timerLabel->getString(), "60");
  EXPECT_TRUE(g->items.empty());
  EXPECT_FALSE(g->playing);
  EXPECT_EQ(t.h.audio().music, "sounds/bgmusic.mp3");
  EXPECT_TRUE(t.h.audio().musicLooping);
  EXPECT_EQ(t.h.audio().countOf("effect preload"), 0);
  // Nothing comes up before the countdown ends, and the board does not answer.
  t.h.step(5);
  EXPECT_TRUE(g->items.empty());
}

TEST(HitMiniGame, PicturesPutEachBodyWhereTheFingerAimsAndTheBatOnTheGerm) {
  struct Case {
    const char* file;
    const char* body;
    int kind;
  };
  const Case cases[] = {
      {"HitMiniGame/germ/1.png", "hit_germ_body", Kind::kGerm}, {"HitMiniGame/germ/2.png", "hit_germ_body", Kind::kGerm},
      {"HitMiniGame/germ/3.png", "hit_germ_body", Kind::kGerm}, {"HitMiniGame/coin.png", "hit_coin_body", Kind::kCoin},
      {"HitMiniGame/timer.png", "hit_clock_body", Kind::kClock}, {"HitMiniGame/bomb.png", "hit_bomb_body", Kind::kBomb},
  };
  Game t;  // the engine, for the pictures' sizes
  const double rimTop = play::pictureNumbers("hit_rim_top").at(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<double> b = play::pictureNumbers(c.body);
    ASSERT_EQ(b.size(), 3u);
    engine::RefPtr<Sprite> pic(Sprite::create(c.file));
    engine::Size size = pic->getContentSize();
    // The body is drawn solid at its centre and across most of its radius.
    int cx = static_cast<int>(size.width / 2 + b[0]), cy = static_cast<int>(size.height / 2 - b[1]);
    int r = static_cast<int>(b[2] * 0.7);
    for (Vec2 d : {Vec2(0, 0), Vec2(r, 0), Vec2(-r, 0), Vec2(0, r), Vec2(0, -r)})
      EXPECT_EQ(alphaAt(c.file, cx + static_cast<int>(d.x), cy + static_cast<int>(d.y)), 255) << d.x << "," << d.y;
    // At the top, the aim point stands clear of the rim by half the body or more.
    double s = fullScaleOf(c.kind);
    double aimAboveHole = riseOf(c.kind) + b[1] * s;
    EXPECT_GE(aimAboveHole - rimTop, b[2] * s / 2);
    EXPECT_LE(std::abs(b[0]) * s + b[2] * s * 0.5, size.width * s / 2);  // inside the item's box
  }
  // The rim is drawn no higher than the number says.
  engine::RefPtr<Sprite> front(Sprite::create("HitMiniGame/1.png"));
  engine::Size fs = front->getContentSize();
  int topRow = static_cast<int>(fs.height / 2 - rimTop);
  for (int y = 0; y < topRow - 3; ++y)
    for (int x = 0; x < fs.width; x += 4) ASSERT_EQ(alphaAt("HitMiniGame/1.png", x, y), 0) << x << "," << y;
  // The bat's head is solid where the number puts it.
  std::vector<double> head = play::pictureNumbers("hit_bat_head");
  ASSERT_EQ(head.size(), 3u);
  engine::RefPtr<Sprite> bat(Sprite::create("HitMiniGame/bat.png"));
  engine::Size bs = bat->getContentSize();
  EXPECT_EQ(alphaAt("HitMiniGame/bat.png", static_cast<int>(bs.width / 2 + head[0]), static_cast<int>(bs.height / 2 - head[1])), 255);
}

TEST(HitMiniGame, ItemsComeUpByTheTableOutOfFreeHolesOnTheSpawnerTicks) {
  Game t;
  HitMiniGame* g = t.g;
  t.start();
  long startFrame = t.h.frameCount();
  Watch w(g);
  std::map<long, int> perFrame;
  std::set<long> ticks;  // frames in which the timer ticked
  size_t calls = t.h.audio().calls.size();
  std::vector<std::string> sounds;
  std::vector<std::string> spawnSounds;
  const std::map<std::string, std::pair<const char*, const char*>> germSounds = {
      {"HitMiniGame/germ/1.png", {"sounds/monstersound 4.wav", "sounds/germsound.wav"}},
      {"HitMiniGame/germ/2.png", {"sounds/g3.wav", "sounds/g3.wav"}},
      {"HitMiniGame/germ/3.png", {"sounds/germsound.wav", "sounds/monstersound 4.wav"}},
  };
  while (!g->gameEnded) {
    size_t before = w.spawns.size();
    std::string shown = g->timerLabel->getString();
    if (w.frame(t.h) > 0) perFrame[t.h.frameCount()] = static_cast<int>(w.spawns.size() - before);
    if (g->timerLabel->getString() != shown) ticks.insert(t.h.frameCount());
    for (size_t i = before; i < w.spawns.size(); ++i) {
      const Spawn& s = w.spawns[i];
      if (s.kind == Kind::kGerm || s.kind == Kind::kLockedGerm) {
        ASSERT_TRUE(germSounds.count(s.file)) << s.file;
        auto pair = germSounds.at(s.file);
        spawnSounds.push_back(s.kind == Kind::kGerm ? pair.first : pair.second);
      }
    }
    ASSERT_LT(t.h.frameCount() - startFrame, 62 * 60);
  }
  sounds = soundsSince(t.h.audio(), calls);
  ASSERT_GT(w.spawns.size(), 60u);

  std::map<int, int> kinds;
  std::set<int> holesUsed;
  std::set<std::string> germFiles;
  std::map<int, long> lastInHole;
  for (const Spawn& s : w.spawns) {
    SCOPED_TRACE(s.file);
    ++kinds[s.kind];
    holesUsed.insert(s.hole);
    EXPECT_TRUE(s.atHoleCentre);
    EXPECT_TRUE(s.scaleZero);
    EXPECT_EQ(s.item->getLocalZOrder(), 2);
    switch (s.kind) {
      case Kind::kGerm:
      case Kind::kLockedGerm: {
        germFiles.insert(s.file);
        Sprite* lock = dynamic_cast<Sprite*>(s.item->getChildByTag(HitMiniGame::kLockTag));
        if (s.kind == Kind::kGerm) {
          EXPECT_TRUE(s.item->getChildren().empty());
        } else {
          ASSERT_NE(lock, nullptr);
          EXPECT_EQ(lock->getFile(), "HitMiniGame/lock.png");
          EXPECT_NEAR(lock->getPositionX(), 0.081f * 640, 0.01f);
          EXPECT_NEAR(lock->getPositionY(), 0.025f * 960, 0.01f);
        }
        break;
      }
      case Kind::kCoin: EXPECT_EQ(s.file, "HitMiniGame/coin.png"); break;
      case Kind::kClock: EXPECT_EQ(s.file, "HitMiniGame/timer.png"); break;
      case Kind::kBomb: EXPECT_EQ(s.file, "HitMiniGame/bomb.png"); break;
      default: ADD_FAILURE() << "kind " << s.kind;
    }
    // A busy hole brings nothing: its last item came up a whole busy time before.
    if (lastInHole.count(s.hole)) { EXPECT_GE(s.frame - lastInHole[s.hole], 3 * 60 - 1) << "hole " << s.hole; }
    lastInHole[s.hole] = s.frame;
  }
  // Kinds and holes are drawn uniformly: all show up in fair shares.
  for (int k = 1; k <= 5; ++k) EXPECT_GE(kinds[k], static_cast<int>(w.spawns.size() / 20)) << "kind " << k;
  EXPECT_EQ(holesUsed.size(), 9u);
  EXPECT_EQ(germFiles.size(), 3u);
  // Items come up only on the spawner's runs, once a second with the timer's ticks, at
  // most four at a time; the first one second after the countdown.
  ASSERT_FALSE(perFrame.empty());
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(perFrame.begin()->first, *ticks.begin());
  EXPECT_NEAR(*ticks.begin() - startFrame, 60, 1);
  int most = 0;
  for (auto [frame, n] : perFrame) {
    EXPECT_TRUE(ticks.count(frame)) << frame - startFrame;
    most = std::max(most, n);
  }
  EXPECT_LE(most, 4);
  EXPECT_GE(most, 2);
  // Germs make their picture's sound as they come up; nothing else makes one, and the
  // timer has no tick.
  for (const char* s : {"sounds/monstersound 4.wav", "sounds/g3.wav", "sounds/germsound.wav"})
    EXPECT_EQ(count(sounds, s), count(spawnSounds, s)) << s;
  EXPECT_EQ(count(sounds, "sounds/digital timer.wav"), 0);
}

TEST(HitMiniGame, TheSameSeedBringsTheSameItems) {
  auto firstItems = [](uint64_t seed) {
    Game t(seeded(seed));
    t.start();
    Watch w(t.g);
    while (w.spawns.size() < 20 && w.next(t.h)) {
    }
    std::vector<std::string> out;
    for (const Spawn& s : w.spawns) out.push_back(s.file + "@" + std::to_string(s.hole) + "#" + std::to_string(s.kind));
    out.resize(20);
    return out;
  };
  std::vector<std::string> a = firstItems(5);
  EXPECT_EQ(a, firstItems(5));
  EXPECT_NE(a, firstItems(6));
}

TEST(HitMiniGame, NewItemsComeUpFasterAsTheScoreRises) {
  // From 240 points, each step swats one germ (+20) and measures the next item to come
  // up; 300 exactly keeps the timing of 280.
  struct Step {
    int score;   // after the swat
    float rise;  // seconds up (and down)
    float stay;  // seconds the hole stays busy
  };
  const Step steps[] = {{0, 0.5f, 3.0f}, {260, 0.3f, 2.0f}, {280, 0.3f, 2.0f}, {300, 0.3f, 2.0f}, {320, 0.2f, 1.5f}};
  Game t;
  HitMiniGame* g = t.g;
  t.start();
  g->timeLeft = 600;  // time for every step, as if clocks had been swatted
  Watch w(g);
  for (const Step& st : steps) {
    SCOPED_TRACE(st.score);
    if (st.score > 0) {
      if (g->gameScore == 0) g->gameScore = 240;  // start high instead of playing the first 240
      Sprite* germ = play::waitForItem(t.h, g, Kind::kGerm, 30);
      ASSERT_NE(germ, nullptr);
      t.touch(germ);
      EXPECT_EQ(g->gameScore, st.score);
      t.h.step(0.3);
      EXPECT_EQ(g->scoreLabel->getString(), std::to_string(st.score));
    }
    EXPECT_FLOAT_EQ(g->riseTime, st.rise);
    EXPECT_FLOAT_EQ(g->stayTime, st.stay);
    // The next item to come up, followed frame by frame through its movement.
    w.ignoreThoseUp();
    Spawn* s = w.next(t.h);
    ASSERT_NE(s, nullptr);
    Sprite* item = s->item;
    Sprite* hole = g->holes[s->hole];
    Vec2 at = g->holePoints[s->hole];
    const float rise = riseOf(s->kind), full = fullScaleOf(s->kind), top = at.y + rise;
    const double up = st.rise, waited = st.rise + st.stay - 1, down = 2 * st.rise + st.stay - 1;
    const double margin = 2 * kFrame, end = std::max<double>(st.stay, down) + margin;
    const long f0 = s->frame;
    for (double now = 0; now < end; t.h.frames(1), now = (t.h.frameCount() - f0) * kFrame) {
      SCOPED_TRACE(now);
      if (now < up - margin) {  // coming up
        ASSERT_LT(item->getPositionY(), top);
        ASSERT_LT(item->getScale(), full);
      } else if (now > up + margin && now < waited - margin) {  // waiting at the top
        ASSERT_FLOAT_EQ(item->getPositionY(), top);
        ASSERT_FLOAT_EQ(item->getScale(), full);
        ASSERT_TRUE(inItems(g, item));
      } else if (now > down - margin && now < down) {  // down below the hole's centre
        ASSERT_LT(item->getPositionY(), at.y);
        ASSERT_LT(item->getScale(), 0.5f);
      } else if (now > down + margin) {  // and out of the scene
        ASSERT_FALSE(inItems(g, item));
        ASSERT_FALSE(isChild(g, item));
      }
      if (now < st.stay - margin) { ASSERT_EQ(hole->getTag(), 1); }
    }
    // Free again, unless the spawner has just filled it anew.
    bool refilled = false;
    for (Sprite* other : g->items)
      if (other != item && std::abs(other->getPositionX() - at.x) < 0.01f && std::abs(other->getPositionY() - at.y) <= 65)
        refilled = true;
    EXPECT_TRUE(hole->getTag() == 0 || refilled);
  }
}

TEST(HitMiniGame, EachKindAnswersATouchAsItShould) {
  struct Case {
    const char* name;
    int kind;
    int points, seconds;
    const char* picture;
    std::vector<std::string> sounds;
    bool swats;
    int starsTo;  // 0 none, 1 the score label, 2 the timer label
  };
  const Case cases[] = {
      {"germ", Kind::kGerm, 20, 0, "HitMiniGame/score/twenty.png",
       {"sounds/duzz.mp3", "sounds/germkilled.wav", "sounds/sparkle.wav"}, true, 1},
      {"coin", Kind::kCoin, 50, 0, "HitMiniGame/score/fifty.png", {"sounds/coins.mp3", "sounds/sparkle.wav"}, false, 1},
      {"clock", Kind::kClock, 0, 5, "HitMiniGame/score/five.png", {"sounds/timer.mp3", "sounds/sparkle.wav"}, false, 2},
      {"bomb", Kind::kBomb, 0, -20, "HitMiniGame/score/minas20.png", {"sounds/14_bombExplod.mp3"}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game t;
    HitMiniGame* g = t.g;
    Sprite* item = t.startAndWaitFor(c.kind);
    ASSERT_NE(item, nullptr);
    engine::RefPtr<Sprite> keep(item);
    Vec2 at = item->getPosition();
    float scaleAtTouch = item->getScale();
    int time = g->timeLeft;
    std::string timerText = g->timerLabel->getString();
    size_t calls = t.h.audio().calls.size();
    t.touch(item);

    EXPECT_EQ(g->gameScore, c.points);
    EXPECT_EQ(g->timeLeft - time, c.seconds);
    EXPECT_EQ(g->scoreLabel->getString(), "0");  // shown later, or not at all
    EXPECT_EQ(g->timerLabel->getString(), timerText);
    EXPECT_FALSE(inItems(g, item));
    std::vector<std::string> sounds = soundsSince(t.h.audio(), calls);
    EXPECT_TRUE(inOrder(sounds, c.sounds));
    if (!c.starsTo) { EXPECT_EQ(count(sounds, "sounds/sparkle.wav"), 0); }
    std::vector<Sprite*> pics = childrenFrom(g, c.picture);
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(pics[0]->getLocalZOrder(), 10);
    EXPECT_LT(pics[0]->getOpacity(), 255);  // fading in
    EXPECT_EQ(g->bat->getNumberOfRunningActions() > 0, c.swats);
    if (c.swats) { EXPECT_EQ(g->bat->getPosition(), Vec2(at.x + 50, at.y)); }
    // A swatted germ shows its dizzy picture while it is knocked out; other items keep theirs.
    EXPECT_EQ(item->getFile().find(" swatted.png") != std::string::npos, c.swats) << item->getFile();
    EXPECT_EQ(g->starBurst->isActive(), c.starsTo != 0);
    engine::Node* label = c.starsTo == 1 ? g->scoreLabel : g->timerLabel;

    t.h.step(0.1 - kFrame);  // the knock-out: a bounce, then a fade
    EXPECT_LT(item->getScale(), scaleAtTouch);
    EXPECT_GE(item->getScale(), 0.9f);
    if (c.kind == Kind::kBomb) {
      std::vector<Sprite*> booms = childrenFrom(g, "HitMiniGame/boom.png");
      ASSERT_EQ(booms.size(), 1u);
      EXPECT_EQ(booms[0]->getPosition(), at);
      EXPECT_FLOAT_EQ(booms[0]->getScale(), 0.8f);
      EXPECT_NE(g->getRotation(), 0.f);  // the board shakes
    }
    t.h.step(0.25);
    if (c.starsTo) { EXPECT_EQ(g->starBurst->getPosition(), label->getPosition()); }
    EXPECT_EQ(g->scoreLabel->getString(), std::to_string(c.points));
    EXPECT_NEAR(pics[0]->getPositionY(), at.y + 80, 8);  // the score picture climbs
    EXPECT_FLOAT_EQ(g->getRotation(), 0.f);
    EXPECT_FLOAT_EQ(g->getScale(), 1.f);
    // Once played out, the score picture, the explosion and the item leave the scene.
    t.h.step(0.8);
    EXPECT_TRUE(childrenFrom(g, "HitMiniGame/score/").empty());
    EXPECT_TRUE(childrenFrom(g, "HitMiniGame/boom.png").empty());
    EXPECT_FALSE(isChild(g, item));
    EXPECT_EQ(g->bat->getOpacity(), 0);
  }
}

TEST(HitMiniGame, TheBatSwingsDownOntoTheGerm) {
  Game t;
  HitMiniGame* g = t.g;
  Sprite* germ = t.startAndWaitFor(Kind::kGerm);
  ASSERT_NE(germ, nullptr);
  Vec2 body = play::itemPoint(g, germ);
  std::vector<double> head = play::pictureNumbers("hit_bat_head");
  ASSERT_EQ(head.size(), 3u);
  engine::Size bs = g->bat->getContentSize();
  Vec2 headLocal(static_cast<float>(bs.width / 2 + head[0]), static_cast<float>(bs.height / 2 + head[1]));
  auto headOnScreen = [&] { return g->bat->convertToWorldSpace(headLocal); };
  t.touch(germ);
  // Raised at first, clear of the germ; at the bottom of the swing, on it.
  EXPECT_GT(headOnScreen().distance(body), head[2]);
  t.h.step(0.3);
  EXPECT_NEAR(g->bat->getRotation(), -60, 6);
  EXPECT_EQ(g->bat->getOpacity(), 255);
  EXPECT_LT(headOnScreen().distance(body), head[2] / 2);
  t.h.step(0.3 + kFrame);
  EXPECT_FLOAT_EQ(g->bat->getRotation(), 0);
  EXPECT_EQ(g->bat->getOpacity(), 0);
}

TEST(HitMiniGame, ANewSwatTakesTheBatOverFromOneStillSwinging) {
  Game t;
  HitMiniGame* g = t.g;
  t.start();
  // Two germs (locked ones swat too) swatted a quarter second apart.
  auto swattable = [g](Sprite* not_) -> Sprite* {
    for (Sprite* item : g->items)
      if (item != not_ && (item->getTag() == Kind::kGerm || item->getTag() == Kind::kLockedGerm) && item->getScale() >= 1)
        return item;
    return nullptr;
  };
  Sprite* second = nullptr;
  while (!second && !g->gameEnded) {
    Sprite* first = nullptr;
    if (!t.h.runUntil([&] { return (first = swattable(nullptr)) && swattable(first); }, 60)) break;
    engine::RefPtr<Sprite> keep(first);
    t.touch(first);
    t.h.step(0.25);
    second = swattable(first);
    if (!second) t.h.step(0.5);  // the bat at rest again
  }
  Vec2 at = second->getPosition();
  t.touch(second);
  EXPECT_EQ(g->bat->getPosition(), Vec2(at.x + 50, at.y));
  // The first swat's return and fade would fall in the middle of this one.
  t.h.step(0.3);
  EXPECT_EQ(g->bat->getOpacity(), 255);
  EXPECT_NEAR(g->bat->getRotation(), -60, 6);
  t.h.step(0.15);
  EXPECT_EQ(g->bat->getOpacity(), 255);
  EXPECT_EQ(g->bat->getPosition(), Vec2(at.x + 50, at.y));
}

TEST(HitMiniGame, ALockedGermNeedsTwoTouches) {
  Game t;
  HitMiniGame* g = t.g;
  Sprite* germ = t.startAndWaitFor(Kind::kLockedGerm);
  ASSERT_NE(germ, nullptr);
  engine::Node* lock = germ->getChildByTag(HitMiniGame::kLockTag);
  ASSERT_NE(lock, nullptr);
  ASSERT_TRUE(lock->isVisible());
  size_t calls = t.h.audio().calls.size();
  t.touch(germ);
  std::vector<std::string> sounds = soundsSince(t.h.audio(), calls);
  EXPECT_EQ(count(sounds, "sounds/forlocked.mp3"), 1);
  EXPECT_EQ(count(sounds, "sounds/germkilled.wav"), 0);
  EXPECT_FALSE(lock->isVisible());
  EXPECT_EQ(g->gameScore, 0);
  EXPECT_TRUE(inItems(g, germ));
  EXPECT_GT(g->bat->getNumberOfRunningActions(), 0);  // swatted all the same
  EXPECT_TRUE(childrenFrom(g, "HitMiniGame/score/").empty());
  EXPECT_FLOAT_EQ(germ->getScale(), 1.f);  // still up
  calls = t.h.audio().calls.size();
  t.touch(germ);
  sounds = soundsSince(t.h.audio(), calls);
  EXPECT_TRUE(inOrder(sounds, {"sounds/duzz.mp3", "sounds/germkilled.wav", "sounds/sparkle.wav"}));
  EXPECT_EQ(count(sounds, "sounds/forlocked.mp3"), 0);
  EXPECT_EQ(g->gameScore, 40);
  EXPECT_EQ(childrenFrom(g, "HitMiniGame/score/forty.png").size(), 1u);
  EXPECT_FALSE(inItems(g, germ));
}

TEST(HitMiniGame, TheIdleHintPointsAtAGermASwatScoresBeforeALockedOne) {
  Game t;
  HitMiniGame* g = t.g;
  t.start();
  std::vector<int> free;
  for (int i = 0; i < 9; ++i)
    if (g->holes[i]->getTag() == 0) free.push_back(i);
  ASSERT_GE(free.size(), 2u);
  g->bringUp(Kind::kLockedGerm, free[0]);  // up first: first among the items
  g->bringUp(Kind::kGerm, free[1]);
  Sprite* locked = g->items[g->items.size() - 2];
  ASSERT_TRUE(t.h.runUntil([locked] { return locked->getScale() >= 1; }, 2));
  const engine::Node* cue = g->playFieldCue();
  ASSERT_NE(cue, nullptr);
  EXPECT_NE(cue, locked);
}

TEST(HitMiniGame, ClocksAddFiveAndTenSecondsInTurn) {
  Game t;
  HitMiniGame* g = t.g;
  t.start();
  const int adds[] = {5, 10, 5, 10};
  for (int add : adds) {
    SCOPED_TRACE(add);
    Sprite* clock = play::waitForItem(t.h, g, Kind::kClock);
    ASSERT_NE(clock, nullptr);
    int before = g->timeLeft;
    t.touch(clock);
    EXPECT_EQ(g->timeLeft - before, add);
    EXPECT_EQ(childrenFrom(g, add == 5 ? "HitMiniGame/score/five.png" : "HitMiniGame/score/ten.png").size(), 1u);
    EXPECT_EQ(g->gameScore, 0);
  }
}

TEST(HitMiniGame, ABombNearTheEndEndsTheGameAtTheNextTick) {
  struct Case {
    int secondsLeft;  // when the bomb is touched
    bool ends;
    const char* timerAfterTick;
  };
  for (const Case& c : {Case{25, false, "4"}, Case{21, true, "0"}, Case{15, true, "0"}}) {
    SCOPED_TRACE(c.secondsLeft);
    Game t;
    HitMiniGame* g = t.g;
    Sprite* bomb = t.startAndWaitFor(Kind::kBomb);
    ASSERT_NE(bomb, nullptr);
    g->timeLeft = c.secondsLeft;  // as if the game had run this far
    t.touch(bomb);
    EXPECT_EQ(g->timeLeft, c.secondsLeft - 20);
    EXPECT_FALSE(g->gameEnded);
    std::string shown = g->timerLabel->getString();
    ASSERT_TRUE(t.h.runUntil([&] { return g->timerLabel->getString() != shown; }, 1.1));
    EXPECT_EQ(g->timerLabel->getString(), c.timerAfterTick);
    EXPECT_EQ(g->gameEnded, c.ends);
    EXPECT_EQ(g->gameOverPicture->isVisible(), c.ends);
  }
}

TEST(HitMiniGame, TouchesOffAFullyUpItemDoNothing) {
  struct Case {
    const char* name;
    int when;  // 0 still coming up, 1 going down, 2 paused, 3 after the end
  };
  for (const Case& c : {Case{"coming up", 0}, Case{"going down", 1}, Case{"paused", 2}, Case{"after the end", 3}}) {
    SCOPED_TRACE(c.name);
    Game t;
    HitMiniGame* g = t.g;
    t.start();
    Watch w(g);
    Sprite* item = nullptr;
    if (c.when == 0) {
      Spawn* s = w.next(t.h);
      ASSERT_NE(s, nullptr);
      item = s->item;
      t.h.step(0.25);  // half way up
      ASSERT_GT(item->getScale(), 0.1f);
      ASSERT_LT(item->getScale(), 0.9f);
    } else {
      item = play::waitForItem(t.h, g, Kind::kCoin);
      ASSERT_NE(item, nullptr);
      if (c.when == 1) {
        ASSERT_TRUE(t.h.runUntil([&] { return item->getScale() < 0.9f; }, 3));
      } else if (c.when == 2) {
        t.h.tap(Harness::centre(g->pauseButton));
      } else {
        g->timeLeft = 1;
        ASSERT_TRUE(t.h.runUntil([&] { return g->gameEnded; }, 1.1));
        ASSERT_GE(item->getScale(), 1.f);
      }
    }
    engine::RefPtr<Sprite> keep(item);
    size_t calls = t.h.audio().calls.size();
    t.touch(item);
    EXPECT_EQ(g->gameScore, 0);
    EXPECT_EQ(count(soundsSince(t.h.audio(), calls), "sounds/coins.mp3"), 0);
    EXPECT_TRUE(childrenFrom(g, "HitMiniGame/score/").empty());
    // The item goes on with its movement and sinks out of the scene.
    t.h.step(3.5);
    EXPECT_FALSE(isChild(g, item));
  }
}

TEST(HitMiniGame, OneTouchOnTwoItemsAnswersBoth) {
  Game t;
  HitMiniGame* g = t.g;
  t.start();
  // Two items next to each other in `items`, both up and each scoring at one touch; the
  // second is moved onto the first while both wait at the top.
  auto points = [](Sprite* s) {
    return s->getScale() < 1 ? 0 : s->getTag() == Kind::kGerm ? 20 : s->getTag() == Kind::kCoin ? 50 : 0;
  };
  Sprite* a = nullptr;
  Sprite* b = nullptr;
  ASSERT_TRUE(t.h.runUntil([&] {
    for (size_t i = 0; i + 1 < g->items.size(); ++i)
      if (points(g->items[i]) && points(g->items[i + 1])) {
        a = g->items[i];
        b = g->items[i + 1];
        return true;
      }
    return false;
  }, 60));
  int both = points(a) + points(b);
  b->setPosition(a->getPosition());
  t.touch(a);
  EXPECT_EQ(g->gameScore, both);
  EXPECT_FALSE(inItems(g, a));
  EXPECT_FALSE(inItems(g, b));
  EXPECT_EQ(childrenFrom(g, "HitMiniGame/score/").size(), 2u);
}

TEST(HitMiniGame, PassMarkIsThreeHundredAndEveryGameAddsItsCoins) {
  struct Case {
    int score;
    bool passes;
  };
  for (const Case& c : {Case{299, false}, Case{300, true}}) {
    SCOPED_TRACE(c.score);
    Harness::Config config;
    config.store = {{"totalcoins", 7}};
    Game t(config);
    HitMiniGame* g = t.g;
    t.start();
    t.h.step(2);
    g->gameScore = c.score;  // as if swatted this far
    ASSERT_TRUE(t.h.runUntil([&] { return g->resultsShown; }, 70));
    EXPECT_EQ(g->nextButton->isVisible(), c.passes);
    EXPECT_EQ(g->retryButton->isVisible(), !c.passes);
    EXPECT_EQ(progress::get(keys::totalcoins), 7 + c.score);
    EXPECT_EQ(progress::get(keys::score), c.score);
  }
}

TEST(HitMiniGame, OnlyAPassedGameUnlocksTheEarCase) {
  struct Case {
    const char* name;
    bool pass;
  };
  for (const Case& c : {Case{"passed", true}, Case{"failed, retried and skipped", false}}) {
    SCOPED_TRACE(c.name);
    Harness::Config config;
    config.store = {{"level", 2}, {"minigame1", 1}};
    Harness h(config);
    ASSERT_TRUE(playmap::openMapFromTitle(h));
    ASSERT_TRUE(playmap::tapMapEntry(h, 2));
    ASSERT_EQ(h.top(), "HitMiniGame");
    ASSERT_TRUE(c.pass ? play::passHitMiniGame(h) : play::skipHitMiniGame(h));
    EXPECT_EQ(h.top(), "AnimationScene");
    EXPECT_EQ(SelectionStatics::minigame2, c.pass ? 1 : 0);
    EXPECT_EQ(progress::get(keys::minigame2), c.pass ? 1 : 0);
    EXPECT_EQ(progress::get(keys::level), 2);
    EXPECT_EQ(HitMiniGameStatics::retryhit, c.pass ? 0 : 1);
    int coins = progress::get(keys::totalcoins);
    if (c.pass) { EXPECT_GE(coins, 300); }
    // The same input plays the same games in the program.
    ProgramRun run = replayScript(h.recordedScript(), config.store, config.seed, h.frameCount() * Harness::kStep);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("\"AnimationScene\"]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"minigame2\": " + std::to_string(c.pass ? 1 : 0)), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"totalcoins\": " + std::to_string(coins)), std::string::npos) << run.output;
  }
}

TEST(HitMiniGame, NothingATouchLeavesBehindOutlivesItsMoment) {
  // A long game of swats with the board watched throughout: once it has emptied, the
  // scene holds just what set-up built.
  Game t;
  HitMiniGame* g = t.g;
  size_t built = g->getChildren().size();
  t.start();
  ASSERT_TRUE(play::playHitMiniGameTo(t.h, g, 500));
  t.h.step(3);
  EXPECT_TRUE(g->items.empty());
  EXPECT_EQ(g->getChildren().size(), built);
  // Leaving mid-game by Back, swats and score pictures under way, leaves nothing alive
  // beyond what a fresh map holds.
  engine::Director::instance().replaceScene(SelectionScene::scene(), engine::Transition::fade(0));
  t.h.step(1);
  long onMap = engine::Node::liveCount();
  g = t.g = play::openHitMiniGame(t.h);
  Sprite* germ = t.startAndWaitFor(Kind::kGerm);
  ASSERT_NE(germ, nullptr);
  t.touch(germ);
  t.h.back();
  t.h.step(1.5);
  ASSERT_EQ(t.h.top(), "SelectionScene");
  EXPECT_EQ(engine::Node::liveCount(), onMap);
}
