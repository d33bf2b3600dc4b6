#pragma once
// The frame the three gating mini-games share: intro and play button, the four-beat
// countdown, the once-per-second timer, score and timer labels, the pause panel (no
// resume), the end of a game, the results panel with its count-up, best score, coin
// shower and the next / retry / skip buttons, and the Back key.
//
// A game class derives from engine::Layer, its retry statics and MiniGameFrame:
//   class HitMiniGame : public engine::Layer, public HitMiniGameStatics, public MiniGameFrame
// Each game defines its MiniGameRules table beside its own code. In init() it calls
// beginFrame(this, gameRules) first, then the add*()
// pieces in its own layout order, then createStarParticle() and showParticle3().
// Its onTouchesBegan passes the touch point to frameTouchBegan() and its onKeyBack
// calls frameBack(). It overrides the hooks below for its play field.
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"

// Everything in which the three games' frames differ.
struct MiniGameRules {
  const char* name;          // for log lines
  int seconds;               // game length, also the timer label's first text
  const char* introPicture;  // centre of the screen until play is pressed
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
  void preloadSounds();
  // The two drifting clouds (JumpingGame has its own four).
  void addClouds();
  // timerLabel and scoreLabel.
  void addLabels();
  // Timer and score bar, score title, pauseButton (hidden), clock picture.
  void addScoreBar();
  // introPicture and playButton.
  void addIntro();
  void addCountdown();
  void addPausePanel();
  void addResultsPanel();
  void addCoinTexture();
  void addGameOver();
  void createStarParticle();
  void showParticle3();

  // ---- Input, called by the game's handlers.
  void frameTouchBegan(engine::Vec2 p);
  void frameBack();

  // ---- Steps.
  void one();
  void two();
  void three();
  void go();
  void gamestart();
  void setTimer(float);
  // The end of a game: from the timer, or from the game itself (JumpingGame's bad candy).
  void endGame();
  void pauseFun();
  void quitFun();
  void scoreFun();
  void scoreCount(float);

  // ---- Hooks for the game.
  // The game part of gamestart, after the frame part.
  virtual void startPlay() {}
  // Whether step 5 of the touch order reaches the play field.
  virtual bool playFieldOpen() const { return playing; }
  virtual void touchPlayField(engine::Vec2 p) {}
  // First step of the end of a game: the game closes its play field.
  virtual void stopPlayField() {}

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
