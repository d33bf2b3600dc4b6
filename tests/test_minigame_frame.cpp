// The shared mini-game frame, played through the pattern game with real input: intro,
// countdown, timer, the end of a game, the results panel and its buttons, the pause
// panel and the Back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "scenes/FindSpecial.h"
#include "shared/Progress.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayMiniGame.h"

namespace {

// How often an effect file was started.
int played(const RecordingAudio& a, const std::string& file) {
  int n = 0;
  for (const auto& c : a.calls) {
    const std::string tail = " play " + file;
    if (c.rfind("effect ", 0) == 0 && (c.size() >= tail.size() && c.compare(c.size() - tail.size(), tail.size(), tail) == 0))
      ++n;
  }
  return n;
}

// Calls recorded from index `from` on that start sounds or stop them all, reduced to the
// file name or "stop all".
std::vector<std::string> soundsSince(const RecordingAudio& a, size_t from) {
  std::vector<std::string> out;
  for (size_t i = from; i < a.calls.size(); ++i) {
    const std::string& c = a.calls[i];
    size_t at = c.find(" play ");
    if (c.rfind("effect ", 0) == 0 && at != std::string::npos)
      out.push_back(c.substr(at + 6));
    else if (c == "effects stop all")
      out.push_back("stop all");
  }
  return out;
}

// A store holding a best score of the pattern game.
Harness::Config storedBest(int best) {
  Harness::Config c;
  c.store = {{"scoreforFindDifference", best}};
  return c;
}

// A pattern game opened as the map opens it.
struct Game {
  explicit Game(const Harness::Config& c = {}) : h(c), g(play::openFindSpecial(h)) {}
  Harness h;
  FindSpecial* g;

  // Plays a whole game: `rights` odd faces, then `wrongs` ordinary ones, then the timer
  // runs out; returns when the result buttons answer.
  void playGame(int rights, int wrongs = 0) {
    play::pressPlay(h, g);
    for (int i = 0; i < rights; ++i) ASSERT_TRUE(play::answerRight(h, g));
    for (int i = 0; i < wrongs; ++i) ASSERT_TRUE(play::answerWrong(h, g));
    ASSERT_TRUE(play::waitForResults(h, g));
  }
};

}  // namespace

TEST(MiniGameFrame, IntroWaitsForThePlayButton) {
  Game t;
  FindSpecial* g = t.g;
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->introPicture->isVisible());
  EXPECT_TRUE(g->playButton->isVisible());
  EXPECT_FALSE(g->pauseButton->isVisible());
  EXPECT_EQ(g->timerLabel->getString(), "45");
  EXPECT_EQ(g->scoreLabel->getString(), "0");
  EXPECT_EQ(g->introPicture->getFile(), "FindDifference/game-message.png");
  EXPECT_EQ(t.h.audio().countOf("effect preload sounds/digital timer.wav"), 1);
  EXPECT_EQ(t.h.audio().countOf("effect preload sounds/btn_clicksound.wav"), 1);
  t.h.step(10);  // nothing runs before play
  EXPECT_EQ(g->timerLabel->getString(), "45");
  EXPECT_TRUE(g->faces.empty());
  EXPECT_EQ(g->gameScore, 0);
}

TEST(MiniGameFrame, CountdownBeatsThenGameStartsAfterTwoPointFourSeconds) {
  Game t;
  FindSpecial* g = t.g;
  size_t from = t.h.audio().calls.size();
  t.h.tap(Harness::centre(g->playButton));
  EXPECT_FALSE(g->playButton->isVisible());
  EXPECT_FALSE(g->introPicture->isVisible());
  // Each beat shows at full opacity and fades out over 0.8 s.
  EXPECT_GT(g->countdownOne->getOpacity(), 240);
  t.h.step(0.4);
  EXPECT_NEAR(g->countdownOne->getOpacity(), 128, 12);
  t.h.step(0.45);
  EXPECT_EQ(g->countdownOne->getOpacity(), 0);
  EXPECT_GT(g->countdownTwo->getOpacity(), 200);
  t.h.step(0.8);
  EXPECT_GT(g->countdownThree->getOpacity(), 200);
  EXPECT_FALSE(g->pauseButton->isVisible());
  t.h.step(0.7);  // 2.35 s after the touch
  EXPECT_FALSE(g->pauseButton->isVisible());
  EXPECT_TRUE(g->faces.empty());
  t.h.step(0.1);  // 2.45 s: go, and the first pattern with the start of the timer
  EXPECT_GT(g->countdownGo->getOpacity(), 200);
  EXPECT_TRUE(g->pauseButton->isVisible());
  EXPECT_TRUE(g->playing);
  EXPECT_FALSE(g->faces.empty());
  EXPECT_EQ(soundsSince(t.h.audio(), from),
            (std::vector<std::string>{"sounds/numberCount.mp3", "sounds/numberCount.mp3", "sounds/readyGo.mp3",
                                      "sounds/numberCount.mp3"}));
}

TEST(MiniGameFrame, TimerTicksOncePerSecondWithItsSound) {
  Game t;
  FindSpecial* g = t.g;
  play::pressPlay(t.h, g);
  t.h.step(0.9);
  EXPECT_EQ(g->timerLabel->getString(), "45");
  t.h.step(0.15);
  EXPECT_EQ(g->timerLabel->getString(), "44");
  EXPECT_EQ(played(t.h.audio(), "sounds/digital timer.wav"), 1);
  unsigned first = g->tickSoundId;
  t.h.step(1);
  EXPECT_EQ(g->timerLabel->getString(), "43");
  // The previous tick is stopped before the next one plays.
  EXPECT_EQ(t.h.audio().countOf("effect " + std::to_string(first) + " stop"), 1);
  EXPECT_NE(g->tickSoundId, first);
}

TEST(MiniGameFrame, EndOfGameRunsInOrderAndStopsTheTimer) {
  Game t(storedBest(70));
  FindSpecial* g = t.g;
  play::pressPlay(t.h, g);
  ASSERT_TRUE(play::answerRight(t.h, g));
  size_t from = 0;
  // Up to the last tick.
  ASSERT_TRUE(t.h.runUntil([&] { return g->timerLabel->getString() == "1"; }, 50));
  from = t.h.audio().calls.size();
  ASSERT_TRUE(t.h.runUntil([&] { return g->gameEnded; }, 1.1));
  EXPECT_FALSE(g->playing);
  EXPECT_FALSE(g->patternActive);
  EXPECT_FALSE(g->pauseButton->isVisible());
  EXPECT_TRUE(g->gameOverPicture->isVisible());
  EXPECT_EQ(g->timerLabel->getString(), "0");
  EXPECT_EQ(g->timeLeft, 0);
  EXPECT_EQ(g->bestScore, 70);
  EXPECT_EQ(g->bestLabel->getString(), "70");
  EXPECT_EQ(t.h.store().getInteger("scoreforFindDifference"), 70);
  EXPECT_EQ(soundsSince(t.h.audio(), from),
            (std::vector<std::string>{"stop all", "sounds/score.mp3", "sounds/GameOver.mp3"}));
  // The panel pops in 1 s later (0.3 s) and only then do its buttons answer.
  t.h.step(1.2);
  EXPECT_FALSE(g->resultsShown);
  t.h.step(0.15);
  EXPECT_TRUE(g->resultsShown);
  EXPECT_FLOAT_EQ(g->resultsPanel->getScale(), 1.0f);
  // No tick after the end; the pattern game never adds coins.
  size_t ticks = played(t.h.audio(), "sounds/digital timer.wav");
  t.h.step(3);
  EXPECT_EQ(played(t.h.audio(), "sounds/digital timer.wav"), static_cast<int>(ticks));
  EXPECT_EQ(g->timerLabel->getString(), "0");
  EXPECT_EQ(t.h.store().getInteger("totalcoins"), 0);
}

TEST(MiniGameFrame, ResultButtonsFollowThePassMarkAndTheRetryStatic) {
  const float leftX = 0.226562f * 640, centreX = 0.412188f * 640;
  struct Case {
    const char* name;
    int rights;
    int retryfind;  // the retry static when the game opens
    bool next, retry, skip;
    float retryX;
  };
  const Case cases[] = {
      {"at the pass mark", 6, 0, true, false, false, 0},
      {"above the pass mark", 7, 1, true, false, false, 0},
      {"below, first failure", 5, 0, false, true, false, centreX},
      {"below, after a retry", 5, 1, false, true, true, leftX},
      {"nothing scored, after a retry", 0, 1, false, true, true, leftX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    FindSpecialStatics::retryfind = c.retryfind;
    FindSpecial* g = play::openFindSpecial(h);
    ASSERT_TRUE(play::playFindSpecialTo(h, g, c.rights * 5));
    EXPECT_EQ(g->gameScore, c.rights * 5);
    EXPECT_EQ(g->nextButton->isVisible(), c.next);
    EXPECT_EQ(g->retryButton->isVisible(), c.retry);
    EXPECT_EQ(g->skipButton->isVisible(), c.skip);
    if (c.retry) {
      EXPECT_NEAR(g->retryButton->getPositionX(), c.retryX, 0.01f);
    }
  }
}

TEST(MiniGameFrame, RetryCountsOnlyFromTheResultsPanel) {
  // A first failure offers retry alone; after that retry every failure also offers skip.
  Game t;
  t.playGame(2);
  EXPECT_FALSE(t.g->skipButton->isVisible());
  play::tapRetry(t.h, t.g);
  EXPECT_EQ(FindSpecialStatics::retryfind, 1);
  EXPECT_EQ(played(t.h.audio(), "sounds/btn_clicksound.wav"), 1);
  play::finishFade(t.h);
  FindSpecial* again = t.h.scene<FindSpecial>();
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again, t.g);
  EXPECT_TRUE(again->playButton->isVisible());  // a new game from its intro
  ASSERT_TRUE(play::playFindSpecialTo(t.h, again, 0));
  EXPECT_TRUE(again->retryButton->isVisible());
  EXPECT_TRUE(again->skipButton->isVisible());
}

TEST(MiniGameFrame, PauseRestartIsNotARetry) {
  Game t;
  FindSpecial* g = t.g;
  play::pressPlay(t.h, g);
  t.h.tap(Harness::centre(g->pauseButton));
  t.h.step(0.35);
  ASSERT_TRUE(g->pausePanelOpen);
  play::tapPanelButton(t.h, g->panelRestartButton);
  play::finishFade(t.h);
  FindSpecial* again = t.h.scene<FindSpecial>();
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again, g);
  EXPECT_EQ(FindSpecialStatics::retryfind, 0);
  ASSERT_TRUE(play::playFindSpecialTo(t.h, again, 0));
  EXPECT_TRUE(again->retryButton->isVisible());
  EXPECT_FALSE(again->skipButton->isVisible());
  EXPECT_NEAR(again->retryButton->getPositionX(), 0.412188f * 640, 0.01f);
}

TEST(MiniGameFrame, NoPointsShowZeroWithoutCountUpOrShowerAndKeepTheBest) {
  struct Case {
    const char* name;
    int wrongs;
  };
  for (const Case& c : {Case{"no answer", 0}, Case{"five wrong answers", 5}}) {
    SCOPED_TRACE(c.name);
    Game t(storedBest(15));
    t.playGame(0, c.wrongs);
    EXPECT_EQ(t.g->gameScore, -5 * c.wrongs);
    t.h.step(5);
    EXPECT_EQ(t.g->countLabel->getString(), "0");
    EXPECT_EQ(played(t.h.audio(), "sounds/Coins Drop.wav"), 0);
    EXPECT_FALSE(t.g->coinShower->isActive());
    EXPECT_EQ(t.g->bestLabel->getOpacity(), 0);
    EXPECT_EQ(t.h.store().getInteger("scoreforFindDifference"), 15);
  }
}

TEST(MiniGameFrame, CountUpOf95TakesThirtyTwoStepsOfThree) {
  Game t;
  t.playGame(19);
  ASSERT_EQ(t.g->gameScore, 95);
  EXPECT_EQ(t.g->countStep, 3);
  EXPECT_TRUE(t.g->coinShower->isActive());
  EXPECT_EQ(t.g->countLabel->getString(), "0");
  t.h.step(1.05);  // scoreFun, then a step every 0.1 s
  EXPECT_EQ(t.g->countLabel->getString(), "0");
  t.h.step(0.1);
  EXPECT_EQ(t.g->countLabel->getString(), "3");
  t.h.step(3.0);  // 31 steps in all
  EXPECT_EQ(t.g->countLabel->getString(), "93");
  t.h.step(0.1);
  EXPECT_EQ(t.g->countLabel->getString(), "95");
  t.h.step(2);
  EXPECT_EQ(t.g->countLabel->getString(), "95");
  EXPECT_EQ(played(t.h.audio(), "sounds/Coins Drop.wav"), 32);
}

TEST(MiniGameFrame, CountStepIsATenthOfAThirdAndAtLeastOne) {
  struct Case {
    int score, step;
  };
  for (const Case& c : {Case{5, 1}, Case{30, 1}, Case{60, 2}, Case{95, 3}, Case{150, 5}}) {
    SCOPED_TRACE(c.score);
    Game t;
    t.playGame(c.score / 5);
    EXPECT_EQ(t.g->countStep, c.step);
    ASSERT_TRUE(t.h.runUntil([&] { return t.g->countLabel->getString() == std::to_string(c.score); }, 20));
  }
}

TEST(MiniGameFrame, BestScoreRisesOnlyAboveTheStoredOne) {
  struct Case {
    const char* name;
    int stored, rights;
    bool newBest;
  };
  const Case cases[] = {
      {"first game", 0, 7, true},
      {"above the best", 20, 7, true},
      {"equal to the best", 35, 7, false},
      {"below the best", 50, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game t(storedBest(c.stored));
    t.playGame(c.rights);
    int score = c.rights * 5;
    EXPECT_EQ(t.g->bestLabel->getString(), std::to_string(c.stored));
    ASSERT_TRUE(t.h.runUntil([&] { return t.g->countLabel->getString() == std::to_string(score); }, 10));
    t.h.frames(1);
    EXPECT_EQ(played(t.h.audio(), "sounds/sparkle.wav"), c.newBest ? 1 : 0);
    EXPECT_EQ(t.g->starBurst->isActive(), c.newBest);
    EXPECT_EQ(t.h.store().getInteger("scoreforFindDifference"), c.newBest ? score : c.stored);
    if (c.newBest) {
      EXPECT_EQ(t.g->bestLabel->getString(), std::to_string(score));
      EXPECT_LT(t.g->bestLabel->getOpacity(), 128);  // fading in over 1 s
      EXPECT_EQ(t.g->starBurst->getPosition(), engine::Vec2(320, 380));
      t.h.step(1.1);
      EXPECT_EQ(t.g->bestLabel->getOpacity(), 255);
    } else {
      t.h.step(1.1);
      EXPECT_EQ(t.g->bestLabel->getOpacity(), 0);
      EXPECT_EQ(t.g->bestLabel->getString(), std::to_string(c.stored));
    }
  }
}

TEST(MiniGameFrame, NewBestIsKeptWhenLeftBeforeTheCountUpEnds) {
  Game t(storedBest(10));
  t.playGame(7);
  play::tapNext(t.h, t.g);  // at once, before the count-up starts
  play::finishFade(t.h);
  EXPECT_EQ(t.h.store().getInteger("scoreforFindDifference"), 35);
}

TEST(MiniGameFrame, NextRecordsThePassAndOpensTheDialogue) {
  Harness h;
  ASSERT_TRUE(play::passFindSpecial(h));
  EXPECT_EQ(SelectionStatics::minigame1, 1);
  EXPECT_EQ(h.store().getInteger("minigame1"), 1);
  EXPECT_EQ(h.stack(), std::vector<std::string>{"AnimationScene"});
  EXPECT_EQ(played(h.audio(), "sounds/btn_clicksound.wav"), 1);
}

TEST(MiniGameFrame, NextStopsAllSoundsAfterItsClick) {
  Game t;
  t.playGame(6);
  size_t from = t.h.audio().calls.size();
  play::tapNext(t.h, t.g);
  // The click, then every effect stopped; what the dialogue plays once it opens follows.
  auto sounds = soundsSince(t.h.audio(), from);
  ASSERT_GE(sounds.size(), 2u);
  sounds.resize(2);
  EXPECT_EQ(sounds, (std::vector<std::string>{"sounds/btn_clicksound.wav", "stop all"}));
  // The fade lasts 1 s.
  t.h.step(0.8);
  EXPECT_TRUE(engine::Director::instance().isInTransition());
  t.h.step(0.3);
  EXPECT_FALSE(engine::Director::instance().isInTransition());
  EXPECT_EQ(t.h.stack(), std::vector<std::string>{"AnimationScene"});
}

TEST(MiniGameFrame, SkipAfterARetryGoesOnWithoutRecordingThePass) {
  Harness h;
  ASSERT_TRUE(play::skipFindSpecial(h));
  EXPECT_EQ(FindSpecialStatics::retryfind, 1);
  EXPECT_EQ(SelectionStatics::minigame1, 0);
  EXPECT_EQ(h.store().getInteger("minigame1"), 0);
  EXPECT_EQ(h.stack(), std::vector<std::string>{"AnimationScene"});
}

TEST(MiniGameFrame, HiddenResultButtonsDoNotAnswer) {
  FindSpecialStatics::retryfind = 1;  // retry on the left, skip on the right, next between
  Game t;
  t.playGame(6);  // passed: retry and skip hidden
  play::tapRetry(t.h, t.g);
  play::tapSkip(t.h, t.g);
  play::finishFade(t.h);
  EXPECT_EQ(t.h.top(), "FindSpecial");
  EXPECT_EQ(t.h.scene<FindSpecial>(), t.g);
  EXPECT_EQ(SelectionStatics::minigame1, 0);
}

// The results panel waits a second after the game's end (the game-over picture shows
// alone), then pops in over 0.3 s; only then do its buttons answer.
TEST(MiniGameFrame, ResultsPanelPopsInOneSecondAfterTheEnd) {
  Game t;
  play::pressPlay(t.h, t.g);
  ASSERT_TRUE(t.h.runUntil([&] { return t.g->gameEnded; }, 50));
  struct Moment {
    double at;  // game seconds after the end
    float minScale, maxScale;
    bool answers;
  };
  const Moment moments[] = {
      {0.5, 0, 0, false}, {0.95, 0, 0, false}, {1.06, 0.2f, 1.1f, false}, {1.15, 0.9f, 1.1f, false},
      {1.35, 1, 1, true}, {3.0, 1, 1, true},
  };
  double now = 0;
  for (const Moment& m : moments) {
    t.h.step(m.at - now);
    now = m.at;
    SCOPED_TRACE(m.at);
    EXPECT_GE(t.g->resultsPanel->getScale(), m.minScale);
    EXPECT_LE(t.g->resultsPanel->getScale(), m.maxScale);
    EXPECT_EQ(t.g->resultsShown, m.answers);
  }
}

TEST(MiniGameFrame, ResultButtonsWaitForThePanel) {
  Game t;
  play::pressPlay(t.h, t.g);
  ASSERT_TRUE(t.h.runUntil([&] { return t.g->gameEnded; }, 50));
  t.h.step(1.2);  // the panel is still popping in
  play::tapRetry(t.h, t.g);
  play::finishFade(t.h);
  EXPECT_EQ(t.h.scene<FindSpecial>(), t.g);
  EXPECT_EQ(FindSpecialStatics::retryfind, 0);
}

TEST(MiniGameFrame, PauseStopsTheTimerForGoodAndOffersMapAndRestart) {
  Game t;
  FindSpecial* g = t.g;
  play::pressPlay(t.h, g);
  t.h.step(2.05);
  EXPECT_EQ(g->timerLabel->getString(), "43");
  t.h.tap(Harness::centre(g->pauseButton));
  EXPECT_FALSE(g->playing);
  EXPECT_EQ(played(t.h.audio(), "sounds/abc.mp3"), 1);
  // The panel's buttons answer only once it has popped in.
  t.h.step(0.2);
  EXPECT_FALSE(g->pausePanelOpen);
  play::tapPanelButton(t.h, g->panelMapButton);
  play::finishFade(t.h);
  EXPECT_EQ(t.h.top(), "FindSpecial");
  t.h.step(0.2);
  EXPECT_TRUE(g->pausePanelOpen);
  EXPECT_FLOAT_EQ(g->pausePanel->getScale(), 1.0f);
  // No resume: time stands still, the pause button replays the pop-in.
  t.h.step(5);
  EXPECT_EQ(g->timerLabel->getString(), "43");
  EXPECT_FALSE(g->playing);
  EXPECT_TRUE(g->pauseButton->isVisible());
  t.h.tap(Harness::centre(g->pauseButton));
  EXPECT_EQ(played(t.h.audio(), "sounds/abc.mp3"), 2);
  t.h.step(0.05);
  EXPECT_GT(g->pausePanel->getScale(), 1.0f);
  t.h.step(0.5);
  EXPECT_FALSE(g->playing);
  EXPECT_EQ(g->timerLabel->getString(), "43");
  play::tapPanelButton(t.h, g->panelMapButton);
  EXPECT_EQ(played(t.h.audio(), "sounds/btn_clicksound.wav"), 1);
  play::finishFade(t.h);
  EXPECT_EQ(t.h.stack(), std::vector<std::string>{"SelectionScene"});
}

TEST(MiniGameFrame, BackLeavesForTheMapInEveryStateWithoutWritingKeys) {
  struct Case {
    const char* name;
    double afterPlay;  // seconds after the play button; negative: play never pressed
    bool pause;
  };
  const Case cases[] = {
      {"intro", -1, false},     {"countdown", 1.0, false}, {"playing", 5, false},
      {"paused", 5, true},      {"ending", 46, false},     {"results", 49, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game t(storedBest(3));
    if (c.afterPlay >= 0) {
      t.h.tap(Harness::centre(t.g->playButton));
      t.h.step(c.afterPlay);
    }
    if (c.pause) {
      t.h.tap(Harness::centre(t.g->pauseButton));
      t.h.step(0.5);
    }
    std::string storeBefore = progress::storeJson();
    t.h.back();
    // A cross-fade of 1 s.
    t.h.step(0.5);
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    t.h.step(0.6);
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    EXPECT_EQ(t.h.stack(), std::vector<std::string>{"SelectionScene"});
    EXPECT_EQ(progress::storeJson(), storeBefore);
  }
}

TEST(MiniGameFrame, ALeftGameFallsSilentWhileItFadesOut) {
  // The old scene still runs during the 1 s fade; nothing of its game may go on there.
  const std::vector<std::string> gameSounds = {"sounds/numberCount.mp3", "sounds/readyGo.mp3",
                                               "sounds/digital timer.wav", "sounds/score.mp3",
                                               "sounds/GameOver.mp3",      "sounds/Coins Drop.wav",
                                               "sounds/sparkle.wav"};
  struct Case {
    const char* name;
    std::function<void(Game&)> leave;
  };
  const Case cases[] = {
      {"Back during the countdown",
       [](Game& t) {
         t.h.tap(Harness::centre(t.g->playButton));
         t.h.step(0.5);
         t.h.back();
       }},
      {"Back in the last second",
       [](Game& t) {
         play::pressPlay(t.h, t.g);
         ASSERT_TRUE(play::answerRight(t.h, t.g));
         ASSERT_TRUE(t.h.runUntil([&] { return t.g->timerLabel->getString() == "1"; }, 50));
         t.h.step(0.5);
         t.h.back();
       }},
      {"next just before the count-up",
       [](Game& t) {
         t.playGame(7);
         t.h.step(0.8);
         play::tapNext(t.h, t.g);
       }},
      {"retry during the count-up",
       [](Game& t) {
         t.playGame(2);
         t.h.step(1.3);
         ASSERT_NE(t.g->countLabel->getString(), "0");
         play::tapRetry(t.h, t.g);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game t;
    c.leave(t);
    ASSERT_TRUE(t.g->leaving);
    size_t from = t.h.audio().calls.size();
    std::string storeBefore = progress::storeJson();
    t.h.step(1.5);
    EXPECT_NE(t.h.top(), "");
    std::vector<std::string> behindTheFade;
    for (const std::string& s : soundsSince(t.h.audio(), from))
      if (std::find(gameSounds.begin(), gameSounds.end(), s) != gameSounds.end()) behindTheFade.push_back(s);
    EXPECT_EQ(behindTheFade, std::vector<std::string>{});
    EXPECT_EQ(progress::storeJson(), storeBefore);
  }
}

TEST(MiniGameFrame, ASecondExitInTheSameFrameIsIgnored) {
  struct Case {
    const char* name;
    int rights;
    std::function<void(Game&)> exits;
    const char* top;
    int clicks;
  };
  auto press = [](Game& t, engine::Node* button) {
    engine::Vec2 p = Harness::centre(button);
    t.h.down(p);
    t.h.up(p);
  };
  const Case cases[] = {
      {"Back twice", 0, [](Game& t) { t.h.back(); t.h.back(); }, "SelectionScene", 0},
      {"next, then Back", 6,
       [&](Game& t) {
         press(t, t.g->nextButton);
         t.h.back();
       },
       "AnimationScene", 1},
      {"retry twice", 2,
       [&](Game& t) {
         press(t, t.g->retryButton);
         press(t, t.g->retryButton);
       },
       "FindSpecial", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game t;
    if (c.rights) t.playGame(c.rights);
    bool adFlag = SelectionStatics::adFlag;
    c.exits(t);
    play::finishFade(t.h);
    EXPECT_EQ(t.h.stack(), std::vector<std::string>{c.top});
    EXPECT_EQ(played(t.h.audio(), "sounds/btn_clicksound.wav"), c.clicks);
    // The map was built once: its set-up toggles the interstitial flag.
    if (std::string(c.top) == "SelectionScene") {
      EXPECT_NE(SelectionStatics::adFlag, adFlag);
    }
  }
}

TEST(MiniGameFrame, CoinShowerFallsFromAboveForTheLifeOfItsDefinition) {
  Game t;
  engine::ParticleSystem* shower = t.g->coinShower;
  // Born above the top edge, the coins need the life the file gives them to reach the
  // panel; hundredths of a second would show nothing.
  engine::RefPtr<engine::ParticleSystem> file(engine::ParticleSystem::create("HitMiniGame/showerglow.plist"));
  EXPECT_FLOAT_EQ(shower->getLife(), file->getLife());
  EXPECT_GT(shower->getLife(), 0.5f);
  EXPECT_EQ(shower->getPosition(), engine::Vec2(320 + 200, 1.2f * 960));
  EXPECT_EQ(shower->getLocalZOrder(), 100);
  EXPECT_FLOAT_EQ(shower->getScale(), 1.2f);
  EXPECT_FLOAT_EQ(shower->getDuration(), 3);
  EXPECT_FALSE(shower->isActive());
  EXPECT_FALSE(shower->isBlendAdditive());
  // A passed game rains coins onto the panel.
  t.playGame(6);
  EXPECT_TRUE(shower->isActive());
  t.h.step(1.5);
  EXPECT_GT(shower->getParticleCount(), 0);
}
