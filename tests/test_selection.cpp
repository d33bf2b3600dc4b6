// The selection map, played through the harness with real input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "scenes/SelectionScene.h"
#include "shared/SceneFrame.h"
#include "tests/support/Features.h"
#include "tests/support/Harness.h"
#include "tests/support/Replay.h"
#include "tests/support/PlayMap.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// The map built straight from the store, as any scene change into it does.
SelectionScene* openMap(Harness& h) {
  frame::replaceWith(SelectionScene::scene(), frame::fade0());
  h.frames(1);
  return h.scene<SelectionScene>();
}

Harness::Config storeWith(int level, int mg1 = 0, int mg2 = 0, int mg3 = 0, int alldone = 0) {
  Harness::Config c;
  c.store = {{"level", level}, {"minigame1", mg1}, {"minigame2", mg2}, {"minigame3", mg3}, {"alldone", alldone}};
  return c;
}

std::array<int, 3> starOpacities(SelectionScene* m, int tag) {
  std::array<int, 3> o{};
  for (int k = 0; k < 3; ++k) o[k] = m->entryStars[tag][k]->getOpacity();
  return o;
}

}  // namespace

TEST(SelectionMap, EntriesStandAtTheirPlacesWithCoversAndStarRows) {
  Harness h(storeWith(4, 1, 1, 1, 1));
  SelectionScene* m = openMap(h);
  ASSERT_NE(m, nullptr);
  const Vec2 places[5] = {{0.458333f, 0.167969f}, {0.208594f, 0.422331f}, {0.786198f, 0.515951f},
                          {0.395833f, 0.804688f}, {0.81875f, 0.818685f}};
  ASSERT_EQ(m->mapEntries.size(), 5u);
  ASSERT_EQ(m->entryCovers.size(), 5u);
  for (int tag = 0; tag < 5; ++tag) {
    SCOPED_TRACE(tag);
    Sprite* entry = m->mapEntries[tag];
    Sprite* cover = m->entryCovers[tag];
    EXPECT_EQ(m->getChildByTag(tag), entry);
    EXPECT_EQ(entry->getFile(), "selectionscene/" + std::to_string(tag) + ".png");
    EXPECT_EQ(cover->getFile(), "selectionscene/0" + std::to_string(tag) + ".png");
    EXPECT_NEAR(entry->getPositionX(), places[tag].x * 640, 0.01f);
    EXPECT_NEAR(entry->getPositionY(), places[tag].y * 960, 0.01f);
    EXPECT_EQ(cover->getPosition(), entry->getPosition());
    EXPECT_EQ(entry->getLocalZOrder(), 2);
    EXPECT_EQ(cover->getLocalZOrder(), 2);
    // The cover is drawn over its entry.
    const auto& kids = m->getChildren();
    EXPECT_LT(std::find(kids.begin(), kids.end(), entry), std::find(kids.begin(), kids.end(), cover));
    // Stars are children of their entry; entries 2 and 3 use the wider row.
    ASSERT_EQ(m->entryStars[tag].size(), 3u);
    float firstX = (tag == 2 || tag == 3) ? 0.090365f : 0.077344f;
    EXPECT_EQ(m->entryStars[tag][0]->getParent(), entry);
    EXPECT_NEAR(m->entryStars[tag][0]->getPositionX(), firstX * 640, 0.01f);
  }
  EXPECT_EQ(m->chosenTag, -1);
  ASSERT_NE(m->completionBurst, nullptr);
  EXPECT_FALSE(m->completionBurst->isActive());
}

// The entry rule: stored progress against covers, stars and the pulsing entry.
TEST(SelectionMap, EntryRuleShowsCoversStarsFadesAndThePulse) {
  constexpr int kNone = -1;  // no stars
  struct Case {
    const char* name;
    int level, mg1, mg2, mg3, alldone;
    std::array<int, 5> opacity;  // star opacity at entry, kNone: cover shown, no stars
    std::array<bool, 5> fades;
    int pulsing;
  };
  const Case cases[] = {
      {"fresh", 0, 0, 0, 0, 0, {0, kNone, kNone, kNone, kNone}, {}, 0},
      {"dress-up done", 1, 0, 0, 0, 0, {0, kNone, kNone, kNone, kNone}, {true}, 1},
      {"heart game passed", 1, 1, 0, 0, 0, {0, 0, kNone, kNone, kNone}, {true}, 1},
      {"heart case done", 2, 1, 0, 0, 0, {255, 0, kNone, kNone, kNone}, {false, true}, 2},
      {"ear game passed", 2, 1, 1, 0, 0, {255, 0, 0, kNone, kNone}, {false, true}, 2},
      {"ear case done", 3, 1, 1, 0, 0, {255, 255, 0, kNone, kNone}, {false, false, true}, 3},
      {"lung game not passed", 4, 1, 1, 0, 0, {255, 255, 255, kNone, 0}, {}, 4},
      {"lung case done", 4, 1, 1, 1, 0, {255, 255, 255, 0, 0}, {false, false, false, true}, 4},
      {"medication done", 4, 1, 1, 1, 1, {255, 255, 255, 255, 255}, {false, false, false, false, true}, 4},
      // Damaged values: kept to the entries that exist.
      {"level past the last entry", 9, 1, 1, 1, 0, {255, 255, 255, 0, 0}, {false, false, false, true}, 4},
      {"negative level", -3, 0, 0, 0, 0, {0, kNone, kNone, kNone, kNone}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h(storeWith(c.level, c.mg1, c.mg2, c.mg3, c.alldone));
    SelectionScene* m = openMap(h);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(SelectionScene::minigame1, c.mg1);
    EXPECT_EQ(SelectionScene::minigame3, c.mg3);
    for (int tag = 0; tag < 5; ++tag) {
      SCOPED_TRACE(tag);
      bool open = c.opacity[tag] != kNone;
      EXPECT_EQ(m->entryCovers[tag]->isVisible(), !open);
      ASSERT_EQ(m->entryStars[tag].size(), open ? 3u : 0u);
      if (open) {
        int o = c.opacity[tag];
        EXPECT_EQ(starOpacities(m, tag), (std::array<int, 3>{o, o, o}));
      }
    }

    // The arrow stands over the pulsing entry while something is left to do.
    if (c.alldone == 1) {
      EXPECT_EQ(m->nextPointer, nullptr) << "an arrow once everything is done";
    } else {
      ASSERT_NE(m->nextPointer, nullptr);
      EXPECT_NEAR(m->nextPointer->getPositionX(), m->mapEntries[c.pulsing]->getPositionX(), 0.01f);
    }

    // Watch half a second: the pulse squeezes the newest entry and its cover sideways.
    std::array<float, 5> narrowest{1, 1, 1, 1, 1};
    std::array<bool, 5> heightKept{true, true, true, true, true};
    for (int f = 0; f < 15; ++f) {
      h.frames(1);
      for (int tag = 0; tag < 5; ++tag) {
        narrowest[tag] = std::min(narrowest[tag], m->mapEntries[tag]->getScaleX());
        heightKept[tag] = heightKept[tag] && m->mapEntries[tag]->getScaleY() == 0.7f &&
                          m->entryCovers[tag]->getScaleX() == m->mapEntries[tag]->getScaleX();
      }
    }
    for (int tag = 0; tag < 5; ++tag) {
      SCOPED_TRACE(tag);
      EXPECT_NEAR(narrowest[tag], tag == c.pulsing ? 0.6f : 0.7f, 0.005f);
      EXPECT_TRUE(heightKept[tag]);
    }

    // Fading stars start again from transparent one after the other, 0.5 s apart.
    // Frame 15 is 0.25 s into the map's time; check at 0.25, 0.75 and 1.6 s.
    for (int tag = 0; tag < 5; ++tag) {
      if (c.opacity[tag] == kNone) continue;
      SCOPED_TRACE(tag);
      int o = c.opacity[tag];
      auto now = starOpacities(m, tag);
      if (c.fades[tag]) {
        EXPECT_GT(now[0], 0);
        EXPECT_LT(now[0], 255);
        EXPECT_EQ(now[1], o);
        EXPECT_EQ(now[2], o);
      } else {
        EXPECT_EQ(now, (std::array<int, 3>{o, o, o}));
      }
    }
    h.step(0.5);
    for (int tag = 0; tag < 5; ++tag) {
      if (c.opacity[tag] == kNone || !c.fades[tag]) continue;
      SCOPED_TRACE(tag);
      auto now = starOpacities(m, tag);
      EXPECT_EQ(now[0], 255);
      EXPECT_GT(now[1], 0);
      EXPECT_LT(now[1], 255);
      EXPECT_EQ(now[2], c.opacity[tag]);
    }
    h.step(0.85);
    for (int tag = 0; tag < 5; ++tag) {
      if (c.opacity[tag] == kNone) continue;
      int o = c.fades[tag] ? 255 : c.opacity[tag];
      EXPECT_EQ(starOpacities(m, tag), (std::array<int, 3>{o, o, o})) << "entry " << tag;
    }
  }
}

// A cover over a patient shows the game still to play there, not a lock; only the
// medication room's cover, shown while that room is locked, carries the padlock.
TEST(SelectionMap, CoversShowTheGameToPlayAndLockOnlyTheLockedRoom) {
  // The padlock's brass: strong yellow, which the game boards use only in small touches
  // (a crown in the pattern game's faces), far fewer pixels than a padlock's.
  auto brass = [](Sprite* cover) {
    int n = 0;
    const engine::Size size = cover->getContentSize();
    for (float y = 0; y < size.height; y += 2)
      for (float x = 0; x < size.width; x += 2) {
        const uint32_t c = play::colourAt(cover, {x, y});
        const int r = c >> 24, g = c >> 16 & 0xff, b = c >> 8 & 0xff, a = c & 0xff;
        n += a > 200 && r > 220 && g > 160 && g < 230 && b < 90;
      }
    return n;
  };
  struct Case {
    const char* state;
    Harness::Config store;
    int tag;
    bool locked;
  };
  const Case cases[] = {
      {"heart patient open, its game to play", storeWith(1), 1, false},
      {"ear patient open, its game to play", storeWith(2, 1), 2, false},
      {"lung patient open, its game to play", storeWith(3, 1, 1), 3, false},
      {"medication room locked", storeWith(3, 1, 1), 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Harness h(c.store);
    SelectionScene* m = openMap(h);
    ASSERT_NE(m, nullptr);
    Sprite* cover = m->entryCovers[c.tag];
    ASSERT_TRUE(cover->isVisible());
    if (c.locked)
      EXPECT_GT(brass(cover), 100) << "no padlock on the locked room";
    else
      EXPECT_LT(brass(cover), 50) << "a padlock on an open entry";
  }
}

TEST(SelectionMap, OnlyOpenEntriesAnswerAndLockedOnesAreSilent) {
  Harness h;  // fresh store: only the dress-up room is open
  SelectionScene* m = openMap(h);
  h.audio().clear();
  for (int tag = 1; tag < 5; ++tag) h.tap(playmap::mapEntryPoint(h, tag));
  h.tap({20, 20});  // the bare map
  EXPECT_EQ(h.audio().countOf("effect"), 0);
  EXPECT_EQ(m->chosenTag, -1);
  h.step(2.5);
  EXPECT_FLOAT_EQ(m->getScale(), 1.0f);
  EXPECT_EQ(h.stack(), std::vector<std::string>{"SelectionScene"});

  // The open entry clicks on touch-down and zooms on touch-up.
  h.down(playmap::mapEntryPoint(h, 0));
  ASSERT_EQ(h.audio().calls.size(), 1u);
  EXPECT_NE(h.audio().calls[0].find("play sfx/click.mp3"), std::string::npos);
  EXPECT_EQ(m->chosenTag, -1);
  h.up(playmap::mapEntryPoint(h, 0));
  EXPECT_EQ(m->chosenTag, 0);
}

TEST(SelectionMap, ZoomKeepsTheEntryInPlaceAndOpensItAfterTwoSeconds) {
  Harness h(storeWith(2, 1));
  SelectionScene* m = openMap(h);
  Sprite* entry = m->mapEntries[1];
  Vec2 before = Harness::centre(entry);
  h.tap(before);
  EXPECT_NEAR(m->getAnchorPoint().x, entry->getPositionX() / 640, 1e-5);
  EXPECT_NEAR(m->getAnchorPoint().y, entry->getPositionY() / 960, 1e-5);
  h.step(1.0);
  EXPECT_GT(m->getScale(), 1.1f);
  EXPECT_LT(m->getScale(), 1.4f);
  Vec2 during = Harness::centre(entry);
  EXPECT_NEAR(during.x, before.x, 0.5f);
  EXPECT_NEAR(during.y, before.y, 0.5f);
  h.step(0.9);
  EXPECT_EQ(h.top(), "SelectionScene");
  EXPECT_TRUE(h.runUntil([&h] { return h.top() != "SelectionScene"; }, 0.2));
  EXPECT_EQ(h.stack(), std::vector<std::string>{"AnimationScene"});
  EXPECT_EQ(SelectionScene::selectedPart, 2);
}

// LoadLevel: the tapped entry and its mini-game flag against the scene it opens.
TEST(SelectionMap, EntryOpensItsSceneBySelectedPartAndGameFlag) {
  struct Case {
    int level, tag, flag;  // flag: the entry's mini-game flag in the store
    const char* opens;
  };
  const Case cases[] = {
      {0, 0, 0, "DressUpScene"},  {1, 1, 0, "FindSpecial"},  {1, 1, 1, "AnimationScene"},
      {4, 2, 0, "HitMiniGame"},   {4, 2, 1, "AnimationScene"}, {4, 3, 0, "JumpingGame"},
      {4, 3, 1, "AnimationScene"}, {4, 4, 0, "MedicationScene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("entry ") + std::to_string(c.tag) + " flag " + std::to_string(c.flag));
    Harness::Config config = storeWith(c.level);
    if (c.tag >= 1 && c.tag <= 3) config.store.push_back({"minigame" + std::to_string(c.tag), c.flag});
    Harness h(config);
    openMap(h);
    ASSERT_TRUE(playmap::tapMapEntry(h, c.tag));
    EXPECT_EQ(h.stack(), std::vector<std::string>{c.opens});
    EXPECT_EQ(SelectionScene::selectedPart, c.tag + 1);
  }
}

// A second tap while the map zooms would re-anchor it and open a scene twice.
TEST(SelectionMap, TapsDuringTheZoomAreIgnored) {
  Harness h(storeWith(1));
  SelectionScene* m = openMap(h);
  Vec2 anchor;
  h.tap(playmap::mapEntryPoint(h, 0));
  anchor = m->getAnchorPoint();
  h.step(0.5);
  h.audio().clear();
  h.tap(playmap::mapEntryPoint(h, 1));
  EXPECT_EQ(m->chosenTag, 0);
  EXPECT_EQ(m->getAnchorPoint(), anchor);
  EXPECT_EQ(h.audio().countOf("effect"), 0);
  h.step(1.6);
  EXPECT_EQ(h.stack(), std::vector<std::string>{"DressUpScene"});
  EXPECT_EQ(SelectionScene::selectedPart, 1);
}

// Back goes to the title only: also in the frame a zoom would end, twice in one frame,
// or with a tap on an entry right after it. The chosen entry never opens.
TEST(SelectionMap, BackGoesToTheTitleOnly) {
  struct Case {
    const char* name;
    float zoomReached;  // Back once the map has grown this far; 0: no entry tapped before
    int presses;
    bool tapAfter;      // an open entry tapped in the frame of the Back key
  };
  const Case cases[] = {
      {"early in the zoom", 1.1f, 1, false},
      {"in the frame the zoom ends", 1.4958f, 1, false},
      {"twice in one frame", 1.3f, 2, false},
      {"with a tap right after it", 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h(storeWith(1));
    SelectionScene* m = openMap(h);
    ASSERT_NE(m, nullptr);
    if (c.zoomReached > 0) {
      h.tap(playmap::mapEntryPoint(h, 0));
      ASSERT_TRUE(h.runUntil([m, &c] { return m->getScale() >= c.zoomReached; }, 2.0));
      ASSERT_EQ(h.top(), "SelectionScene");
    }
    Vec2 entry = playmap::mapEntryPoint(h, 1);
    h.audio().clear();
    for (int i = 0; i < c.presses; ++i) h.back();
    if (c.tapAfter) h.tap(entry);  // the tap's frame carries the Back key too
    else h.frames(1);
    EXPECT_EQ(h.stack(), std::vector<std::string>{"MainScene"});
    EXPECT_EQ(h.audio().countOf("music play"), 1);  // one title built
    EXPECT_EQ(h.audio().countOf("effect"), 0);
    h.step(2.5);
    EXPECT_EQ(h.stack(), std::vector<std::string>{"MainScene"});
    EXPECT_EQ(SelectionScene::selectedPart, 0);
  }
}

TEST(SelectionMap, EverySecondVisitAsksForTheMainInterstitial) {
  Harness h;
  ASSERT_TRUE(playmap::openMapFromTitle(h));  // first visit: none
  h.step(1.0);
  EXPECT_TRUE(h.host().interstitials.empty());
  ASSERT_TRUE(playmap::tapMapEntry(h, 0));
  h.back();
  h.frames(1);
  ASSERT_EQ(h.top(), "SelectionScene");  // second visit: after half a second
  h.step(0.4);
  EXPECT_TRUE(h.host().interstitials.empty());
  h.step(0.2);
  EXPECT_EQ(h.host().interstitials, std::vector<std::string>{"main"});
  ASSERT_TRUE(playmap::tapMapEntry(h, 0));
  h.back();
  h.step(1.0);  // third visit: none again
  EXPECT_EQ(h.host().interstitials, std::vector<std::string>{"main"});
}

TEST(SelectionMap, PlaysTheGameMusicAndBackGoesToTheTitle) {
  Harness h;
  h.audio().clear();
  openMap(h);
  ASSERT_GE(h.audio().calls.size(), 2u);
  EXPECT_EQ(h.audio().calls[0], "music stop");
  EXPECT_EQ(h.audio().calls[1], "music play sounds/game.mp3 loop");
  h.back();
  h.frames(1);
  EXPECT_EQ(h.stack(), std::vector<std::string>{"MainScene"});
}

// The first visit from a fresh store, as a child plays it.
TEST(SelectionMap, FirstVisitThroughTheDressUpRoomOpensTheHeartPatient) {
  Harness h;
  ASSERT_TRUE(playmap::openMapFromTitle(h));
  h.audio().clear();
  h.tap(playmap::mapEntryPoint(h, 1));  // locked: silent and still
  EXPECT_EQ(h.audio().countOf("effect"), 0);
  ASSERT_TRUE(playmap::tapMapEntry(h, 0));
  ASSERT_EQ(h.top(), "DressUpScene");
  ASSERT_TRUE(playmap::playDressUp(h, 2, 3));
  EXPECT_EQ(h.store().getInteger("level"), 1);
  EXPECT_EQ(SelectionScene::CurrentLevel, 1);
  EXPECT_EQ(h.stack(), std::vector<std::string>{"SelectionScene"});

  auto* m = h.scene<SelectionScene>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(starOpacities(m, 0), (std::array<int, 3>{0, 0, 0}));
  EXPECT_TRUE(m->entryCovers[1]->isVisible());
  h.step(0.6);  // first star in, second on its way, third waiting
  auto s = starOpacities(m, 0);
  EXPECT_EQ(s[0], 255);
  EXPECT_GT(s[1], 0);
  EXPECT_EQ(s[2], 0);
  EXPECT_LT(m->mapEntries[1]->getScaleX(), 0.7f + 1e-6f);
  EXPECT_TRUE(h.runUntil([m] { return m->mapEntries[1]->getScaleX() < 0.65f; }, 1.0));  // pulsing
  EXPECT_FLOAT_EQ(m->mapEntries[0]->getScaleX(), 0.7f);

  // The heart patient's mini-game comes first while it is not passed.
  ASSERT_TRUE(playmap::tapMapEntry(h, 1));
  EXPECT_EQ(h.stack(), std::vector<std::string>{"FindSpecial"});
}

// The same first visit, played by the game program from a script.
TEST(SelectionMap, FirstVisitScriptRunsInTheGameProgram) {
  char tmpl[] = "/tmp/wardmedic-script-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  ProgramRun run = runGame({"--headless", "--script", std::string(WARDMEDIC_SOURCE_DIR) + "/tests/scripts/first_visit.txt",
                            "--store", dir + "/store.txt", "--assets", assetRoot(), "--seed", "1", "--dump-state"});
  EXPECT_EQ(run.status, 0);
  std::string out = run.output;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);

  // The dump is the last line.
  while (!out.empty() && out.back() == '\n') out.pop_back();
  std::string last = out.substr(out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1);
  EXPECT_EQ(last.rfind("{\"scenes\":[\"SelectionScene\"]", 0), 0u) << last;
  EXPECT_NE(last.find("\"store\":{\"level\": 1,"), std::string::npos) << last;
}
