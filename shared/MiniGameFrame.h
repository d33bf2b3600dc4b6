#pragma once
// The frame the three gating mini-games share: intro and play button, the four-beat
// countdown, the once-per-second timer, score and timer labels, the pause panel (no
// resume), the end of a game, the results panel with its count-up, best score, coin
// shower and the next / retry / skip buttons, and the Back key.
//
// A game class derives from MiniGameScene (the engine layer, its retry statics and
// this frame, with the scene factory and the input handlers):
//   class HitMiniGame : public MiniGameScene<HitMiniGame, HitMiniGameStatics>
// Each game defines its MiniGameRules table beside its own code. In init() it calls
// beginFrame(this, gameRules) first, then the add*() pieces in its own layout order,
// then createStarParticle() and showParticle3(). It overrides the hooks below for its
// play field.
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "shared/IdleCue.h"
#include "shared/Layout.h"
#include "shared/SceneFrame.h"

class MiniGameFrame;

// Everything in which the three games' frames differ.
struct MiniGameRules {
  const char* name;          // for log lines and the scene factory
  int seconds;               // game length, also the timer label's first text
  // The intro picture (centre of the screen until play is pressed) and the play button.
  const frame::Layout<MiniGameFrame>* intro;
  const char* bestKey;       // best-score key
  int passMark;              // gameScore at or above it offers the next button
  bool addsCoins;            // final gameScore added to "totalcoins"
  const char* tickSound;     // per-second tick; null: silent timer
  bool loopingClink;         // count-up clink: one loop stopped 3 s later, else one per step
  bool stopsEffectsAtEnd;    // all sound effects stop when the game ends
  bool stopsLayerActionsAtEnd;  // actions on the scene layer are dropped at the end
  unsigned timerRepeat;      // further runs of the tick (engine::kRepeatForever: no limit)
  int* retryStatic;          // set to 1 by the retry button, never reset
  int* doneFlag;             // SelectionScene::minigameN
  const char* doneKey;       // "minigameN"
  const char* preload[2];    // effects preloaded at set-up (null entries skipped)
  engine::Scene* (*newGame)();  // a new instance of the same game (retry, restart)
  engine::Scene* (*mapScene)();       // the selection map (pause panel, Back)
  engine::Scene* (*dialogueScene)();  // the case's dialogue (next, skip)
};

class MiniGameFrame {
 public:
  virtual ~MiniGameFrame() = default;

  // ---- Set-up pieces, in the order a game's set-up calls them.
  // Remembers the layer and rules; gameScore 0, timeLeft from the rules; frame flags false.
  void beginFrame(engine::Layer* layer, const MiniGameRules& gameRules);
  // The games' background track, from its start.
  static void playMusic();
  void preloadSounds();
  // The two drifting clouds (JumpingGame has its own four).
  void addClouds();
  // A cloud bobs forever: up 10 points in 1 s from where it stands, then to `backY` in 1 s.
  static void bobCloud(engine::Sprite* cloud, float backY);
  // timerLabel and scoreLabel.
  void addLabels();
  // Timer and score bar, score title, pauseButton (hidden), clock picture.
  void addScoreBar();
  // introPicture and playButton (the game's intro table).
  void addIntro();
  void addCountdown();
  // The pause panel and the results panel with their buttons and labels, the coin
  // texture and the game-over picture.
  void addPanels();
  void createStarParticle();
  void showParticle3();

  // The frame's layout, piece by piece; a game's intro table ends with this row.
  static const frame::Layout<MiniGameFrame> cloudsLayout, scoreBarLayout, countdownLayout, panelsLayout;
  static frame::Place<MiniGameFrame> playButtonRow();

  // ---- Input, called by MiniGameScene's handlers.
  void frameTouchBegan(engine::Vec2 p);
  void frameBack();

  // ---- Steps.
  // First beat; the countdown calls two() 0.8 s later.
  void one();
  // Second beat; three() follows 0.8 s later.
  void two();
  // Third beat; go() follows 0.8 s later.
  void three();
  // "Go" beat; opens the game at once with gamestart().
  void go();
  // Opens play: the timer ticks setTimer() every second, then the game's startPlay().
  void gamestart();
  // One second less; at 0 or below it opens endGame().
  void setTimer(float);
  // The end of a game (from the timer, or JumpingGame's bad candy); opens quitFun() once
  // the results panel has popped in.
  void endGame();
  // The pause panel has popped in: opens its buttons.
  void pauseFun();
  // Opens the result buttons, and scoreFun() 1 s later for a positive score.
  void quitFun();
  // Opens the count-up: scoreCount() every 0.1 s.
  void scoreFun();
  // One count-up step; at the final score it opens the new-best sparkle, if any.
  void scoreCount(float);

  // ---- Hooks for the game.
  // The game part of gamestart, after the frame part.
  virtual void startPlay() {}
  // Whether step 5 of the touch order reaches the play field.
  virtual bool playFieldOpen() const { return playing; }
  virtual void touchPlayField(engine::Vec2 p) {}
  // First step of the end of a game: the game closes its play field.
  virtual void stopPlayField() {}
  // The play-field picture the idle cue points at while the field is open (null: none
  // just now).
  virtual const engine::Node* playFieldCue() const { return nullptr; }
  // Whether that target stands among neighbours like it (the hand then taps on it).
  virtual bool playFieldCueAmongLikes() const { return false; }

  // What the idle cue points at: the play button, the pause panel's restart, the next
  // (or retry) button, or the game's play-field picture.
  frame::IdleCue::Next nextTouch() const;

  // Shows gameScore on scoreLabel.
  void showScore();

  // ---- State (all zero at creation).
  const MiniGameRules* rules = nullptr;
  engine::Layer* host = nullptr;
  engine::Size frameSize;
  int timeLeft = 0;
  int gameScore = 0;
  int bestScore = 0;
  int shownScore = 0;
  int countStep = 0;
  unsigned tickSoundId = 0;
  bool playing = false;
  bool pausePanelOpen = false;
  bool resultsShown = false;
  bool gameEnded = false;  // the end ran (it runs once)
  bool leaving = false;    // an exit was chosen; the scene only fades out from now on

  // ---- Nodes, children of the game's layer (or of a panel).
  engine::Sprite* cloudA = nullptr;
  engine::Sprite* cloudB = nullptr;
  engine::Label* timerLabel = nullptr;
  engine::Label* scoreLabel = nullptr;
  engine::Sprite* scoreBar = nullptr;
  engine::Sprite* scoreTitle = nullptr;
  engine::Sprite* pauseButton = nullptr;
  engine::Sprite* clockPicture = nullptr;
  engine::Sprite* introPicture = nullptr;
  engine::Sprite* playButton = nullptr;
  engine::Sprite* countdownOne = nullptr;
  engine::Sprite* countdownTwo = nullptr;
  engine::Sprite* countdownThree = nullptr;
  engine::Sprite* countdownGo = nullptr;
  engine::Sprite* pausePanel = nullptr;
  engine::Sprite* panelMapButton = nullptr;
  engine::Sprite* panelRestartButton = nullptr;
  engine::Sprite* resultsPanel = nullptr;
  engine::Sprite* retryButton = nullptr;
  engine::Sprite* skipButton = nullptr;
  engine::Sprite* nextButton = nullptr;
  engine::Label* countLabel = nullptr;
  engine::Label* bestLabel = nullptr;
  engine::Sprite* coinTexture = nullptr;
  engine::Sprite* gameOverPicture = nullptr;
  engine::ParticleSystem* coinShower = nullptr;
  engine::ParticleSystem* starBurst = nullptr;
  frame::IdleCue* idleCue = nullptr;

 private:
  // Result-panel button places, in the panel: left, centre, right.
  static constexpr float kLeftX = 0.226562f, kCentreX = 0.412188f, kRightX = 0.592188f, kButtonsY = 0.109583f;

  void beat(engine::Sprite* picture);
  void pauseGame();
  void touchPausePanel(engine::Vec2 p);
  void touchResults(engine::Vec2 p);
  void placeResultButtons();
  // Stops the game and what must not outlive the scene, then replaces it.
  void leave(engine::Scene* next, bool wholeStack, float fadeSeconds, bool crossFade);
};

// The scene class of one game: the engine layer, the game's retry statics and the frame,
// with what the three games share to the letter: the scene factory and the input
// handlers (touch-down goes to the frame's touch order; touch-move and touch-up do
// nothing; Back leaves for the map).
template <class Game, class Statics>
class MiniGameScene : public engine::Layer, public Statics, public MiniGameFrame {
 public:
  static engine::Scene* scene() { return frame::createScene<Game>(Game::gameRules.name); }
  void onTouchesBegan(const engine::Touches& touches) override { frameTouchBegan(frame::touchPoint(touches)); }
  void onTouchesMoved(const engine::Touches&) override {}
  void onTouchesEnded(const engine::Touches&) override {}
  void onKeyBack() override { frameBack(); }
};
