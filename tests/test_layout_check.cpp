// Nothing that matters is cut by the screen's edge or covered: the whole game played by
// real input (as the whole-game test plays it) and, every 0.25 s, each picture of the
// table below that is shown and at rest is measured: the part of its drawn pixels off
// the screen, outside its clips or under a later-drawn opaque picture must stay within
// its row's allowance.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/support/LayoutCheck.h"
#include "tests/support/PlayMiniGame.h"
#include "tests/support/PlayWholeGame.h"

using layoutcheck::Row;

namespace {

// Rows: scene, picture, the part of it that may be hidden, and optionally the exported
// box of the picture that matters. Numbered families are spelled out by `family`.
std::vector<Row> rows() {
  std::vector<Row> out = {
      // The map: the entries, their covers and stars, the arrow at the next house. They are
      // measured at rest: after a tap the whole map zooms into the chosen entry (scale 1.5
      // about it, as the game's design fixes), which carries the others and the arrow over
      // the edges once the choice is made.
      {"SelectionScene", "selectionscene/star.png", 0.02},
      {"SelectionScene", "selectionscene/pointer.png", 0.02},
      // The dress-up room: the shelf, the list buttons and the tick.
      {"DressUpScene", "doctor dressup/grid.png", 0.02},
      {"DressUpScene", "doctor dressup/cap-btn.png", 0.02},
      {"DressUpScene", "doctor dressup/coat-btn.png", 0.02},
      {"DressUpScene", "common/btn_next.png", 0.02, nullptr, true},  // it pulses
      {"FindSpecial", "FindDifference/tick.png", 0.05},
      {"FindSpecial", "FindDifference/cross.png", 0.05},
      // The germ game: a locked germ's padlock shows above the hole's rim. Items are
      // measured at rest: only at the top, fully grown, do they answer a touch; rising and
      // sinking they pass behind the rim by design.
      {"HitMiniGame", "HitMiniGame/lock.png", 0.05},
      {"HitMiniGame", "HitMiniGame/coin.png", 0.3},
      {"HitMiniGame", "HitMiniGame/timer.png", 0.3},
      {"HitMiniGame", "HitMiniGame/bomb.png", 0.3},
      // The jumping game: the doctor, in flight too, and the two buttons. The design fixes
      // his arc and the score bar's place over him: at the top of a jump his head passes
      // behind the bar for about 0.1 s, which is not counted in flight.
      {"JumpingGame", "jumpingGame/doctor.png", 0.01, nullptr, true, "HitMiniGame/timer,-score-bg.png"},
      {"JumpingGame", "jumpingGame/button-1.png", 0.02},
      {"JumpingGame", "jumpingGame/button-2.png", 0.02},
      // The medication room: the sign over the doctor, the cards and the next button.
      {"MedicationScene", "doctor dressup/bg-2.png", 0.02, "pharmacy_sign"},
      {"MedicationScene", "doctor dressup/c-1.png", 0.02},
      {"MedicationScene", "doctor dressup/c-2.png", 0.02},
      {"MedicationScene", "doctor dressup/c-3.png", 0.02},
      {"MedicationScene", "common/btn_next.png", 0.02, nullptr, true},  // it pulses
      // The examinations' DONE tab: the finishing button waits beyond the right edge with
      // its tab drawn whole in the corner that reaches onto the screen.
      {"CheckupScene", "common/1.png", 0.02, "finish_tab"},
      {"EarCheckupScene", "common/1.png", 0.02, "finish_tab"},
      {"LungCheckupScene", "common/1.png", 0.02, "finish_tab"},
  };
  struct Family {
    const char* scene;
    const char* format;
    int from, to;
    double allowed;
    bool moving = false;
    bool passesEdge = false;
    const char* passesBehind = nullptr;
  };
  // Items rise out of the holes and stay partly behind the rim; faces, candies,
  // medicines and list items are the things to touch.
  static const Family families[] = {
      {"SelectionScene", "selectionscene/%d.png", 0, 4, 0.02},
      {"SelectionScene", "selectionscene/0%d.png", 0, 4, 0.02},
      {"DressUpScene", "doctor dressup/coat/grid/%d.png", 1, 5, 0.02},
      {"DressUpScene", "doctor dressup/caps/%d.png", 1, 5, 0.02},
      {"FindSpecial", "FindDifference/faces/0%d.png", 1, 8, 0.05},
      {"FindSpecial", "FindDifference/faces/%d.png", 1, 8, 0.05},
      {"HitMiniGame", "HitMiniGame/germ/%d.png", 1, 3, 0.3},
      // Riding their tiles; a tile leaves at the left and comes back at the right through
      // stations off the screen and behind the score bar, so on the move neither the
      // screen's edge nor the bar is counted. The seventh waits off the screen on a tile
      // that never moves.
      {"JumpingGame", "jumpingGame/%d.png", 1, 7, 0.05, true, true, "HitMiniGame/timer,-score-bg.png"},
      {"MedicationScene", "doctor dressup/tools/%d.png", 1, 9, 0.3},
  };
  static const char* frameScenes[] = {"FindSpecial", "HitMiniGame", "JumpingGame"};
  // The panels pop in and the buttons on them ride along: measured as they move.
  static const char* framePictures[] = {"HitMiniGame/pause.png",          "HitMiniGame/play.png",
                                        "HitMiniGame/hihg-score-popup.png", "HitMiniGame/next.png",
                                        "HitMiniGame/3.png",              "HitMiniGame/2 2.png",
                                        "HitMiniGame/2 4.png",            "HitMiniGame/big-timer.png"};
  static std::vector<std::string> names = [] {  // the family members' pictures, kept for the rows
    std::vector<std::string> all;
    for (const Family& f : families)
      for (int n = f.from; n <= f.to; ++n) {
        char name[128];
        std::snprintf(name, sizeof name, f.format, n);
        all.push_back(name);
      }
    return all;
  }();
  size_t k = 0;
  for (const Family& f : families)
    for (int n = f.from; n <= f.to; ++n)
      out.push_back({f.scene, names[k++].c_str(), f.allowed, nullptr, f.moving, f.passesBehind, f.passesEdge});
  for (const char* scene : frameScenes)
    for (const char* picture : framePictures) out.push_back({scene, picture, 0.02, nullptr, true});
  // The hint hand wherever a wait is cued, tapping.
  for (const char* scene : {"SelectionScene", "DressUpScene", "FindSpecial", "HitMiniGame", "JumpingGame"})
    out.push_back({scene, "common/hand.png", 0.02, nullptr, true});
  return out;
}

// Rows that wait for a mend in progress elsewhere: measured and printed, not yet held to
// their allowance. Empty this list as the mends land.
const std::set<std::string> kAwaitingMend = {};

// Pictures laid over the scene to be seen instead of what lies under them: the map's
// covers of locked entries, the mini-games' intro, countdown, pause, game-over and
// results pictures with their buttons, the pattern game's answer marks.
std::vector<std::string> onPurpose() {
  std::vector<std::string> all = {"HitMiniGame/begin.png", "HitMiniGame/2 3.png", "FindDifference/game-message.png",
                                  "HitMiniGame/1 2.png", "HitMiniGame/2.png", "HitMiniGame/4.png", "HitMiniGame/go.png",
                                  "HitMiniGame/1 3.png", "HitMiniGame/hihg-score-popup.png",
                                  "HitMiniGame/game-over.png", "FindDifference/tick.png", "FindDifference/cross.png",
                                  // the panels' buttons, laid over with their panels
                                  "HitMiniGame/next.png", "HitMiniGame/3.png", "HitMiniGame/2 2.png", "HitMiniGame/2 4.png"};
  for (int tag = 0; tag < 5; ++tag) all.push_back("selectionscene/0" + std::to_string(tag) + ".png");
  return all;
}

// Prints each row's measure and holds it to its allowance; rows never measured print
// with 0 moments.
void holdRows(const layoutcheck::Watch& watch) {
  for (size_t r = 0; r < watch.rows().size(); ++r) {
    const Row& row = watch.rows()[r];
    const layoutcheck::Worst& w = watch.worst(r);
    const std::string name = std::string(row.scene) + " " + row.picture + (row.part ? std::string(" ") + row.part : "");
    std::printf("%-72s %4d moments (%4d moving), worst %5.1f%% at %6.2f s  %s\n", name.c_str(), w.moments,
                w.inMotion, 100 * w.fraction, w.time, w.why.c_str());
    if (kAwaitingMend.count(name)) continue;
    EXPECT_LE(w.fraction, row.allowed) << name << " at " << w.time << " s: " << w.why;
  }
}

}  // namespace

TEST(LayoutCheck, NothingThatMattersIsCutOffOrCoveredInTheWholeGame) {
  layoutcheck::Watch watch(rows(), onPurpose());
  Harness h;
  h.afterFrame = [&] { watch.afterFrame(h); };
  ASSERT_NO_FATAL_FAILURE(play::wholeGame(h));
  h.afterFrame = nullptr;
  holdRows(watch);
}

// The mini-games' frame as the whole game's player never lets it rest: each game's intro
// left waiting, the game played untouched to its results left waiting, a retry, and the
// pause panel left open.
TEST(LayoutCheck, TheMiniGamesFrameLeftWaitingShowsItsButtonsWholeAndUncovered) {
  layoutcheck::Watch watch(rows(), onPurpose());
  struct Game {
    MiniGameFrame* (*open)(Harness&);
  };
  const Game games[] = {{[](Harness& h) -> MiniGameFrame* { return play::openFindSpecial(h); }},
                        {[](Harness& h) -> MiniGameFrame* { return play::openHitMiniGame(h); }},
                        {[](Harness& h) -> MiniGameFrame* { return play::openJumpingGame(h); }}};
  for (const Game& game : games) {
    Harness h;
    h.afterFrame = [&] { watch.afterFrame(h); };
    MiniGameFrame* g = game.open(h);
    ASSERT_NE(g, nullptr);
    h.step(5);
    play::pressPlay(h, g);
    ASSERT_TRUE(h.runUntil([g] { return g->resultsShown; }, 70));
    h.step(5);
    play::tapRetry(h, g);
    play::finishFade(h);
    const std::string scene = h.top();
    g = dynamic_cast<MiniGameFrame*>(h.scene<engine::Layer>());
    ASSERT_NE(g, nullptr) << scene;
    play::pressPlay(h, g);
    h.tap(Harness::centre(g->pauseButton));
    h.step(5);
    h.afterFrame = nullptr;
  }
  // The retries counted here must not reach later tests of the same run.
  FindSpecialStatics::retryfind = HitMiniGameStatics::retryhit = JumpingGameStatics::retryjump = 0;
  holdRows(watch);
}
