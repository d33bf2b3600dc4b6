// The frame's set-up pieces: the frame's layout tables and the nodes built in code.
#include "shared/MiniGameFrame.h"

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "shared/Layout.h"
#include "shared/Progress.h"
#include "shared/SceneFrame.h"

using namespace engine;
using frame::frac;
using F = MiniGameFrame;

// ---- The frame's layout, piece by piece, in creation order.

const frame::Layout<MiniGameFrame> MiniGameFrame::cloudsLayout{"MiniGameFrame clouds", {
    {&F::cloudA, "HitMiniGame/clouds.png", frac(0.2875f, 0.955625f)},
    {&F::cloudB, "HitMiniGame/clouds.png", frac(0.74375f, 0.950833f), {.scale = 0.6f}},
}};

// At z 10 the bar lies under the labels and play button (11), the panels (12) and the countdown
// (20). The pause button stays hidden until gamestart(), and since hidden buttons are not
// hit-tested, the countdown cannot be paused.
const frame::Layout<MiniGameFrame> MiniGameFrame::scoreBarLayout{"MiniGameFrame score bar", {
    {&F::scoreBar, "HitMiniGame/timer,-score-bg.png", frac(0.5f, 0.819791f), {.z = 10}},
    {&F::scoreTitle, "HitMiniGame/SCORE.png", frac(0.376563f, 0.83125f), {.z = 10, .offset = {0, -10}}},
    {&F::pauseButton, "HitMiniGame/pause.png", frac(0.915625f, 0.892708f),
     {.z = 10, .visible = false, .offset = {0, -70}}},
    {&F::clockPicture, "HitMiniGame/big-timer.png", frac(0.059375f, 0.820833f), {.z = 10}},
}};

// Builds the row afresh and reads none of the static tables here, so a game's intro table in
// another source file can use it whatever the order of static initialisation.
frame::Place<MiniGameFrame> MiniGameFrame::playButtonRow() {
  return {&F::playButton, "HitMiniGame/play.png", frac(0.903125f, 0.828125f), {.z = 11}};
}

// The four pictures share one spot and are hidden by opacity, not by visibility, because beat()
// shows each by raising its opacity to 255 and fading it out.
const frame::Layout<MiniGameFrame> MiniGameFrame::countdownLayout{"MiniGameFrame countdown", {
    {&F::countdownOne, "HitMiniGame/1 2.png", frac(0.5f, 0.547917f), {.z = 20, .opacity = 0}},
    {&F::countdownTwo, "HitMiniGame/2.png", frac(0.5f, 0.547917f), {.z = 20, .opacity = 0}},
    {&F::countdownThree, "HitMiniGame/4.png", frac(0.5f, 0.547917f), {.z = 20, .opacity = 0}},
    {&F::countdownGo, "HitMiniGame/go.png", frac(0.5f, 0.547917f), {.z = 20, .opacity = 0}},
}};

// The retry button stands left of the skip button here; addPanels centres it when the
// game has not been retried yet, and hides the skip button then.
const frame::Layout<MiniGameFrame> MiniGameFrame::panelsLayout{"MiniGameFrame panels", {
    {&F::pausePanel, "HitMiniGame/1 3.png", frac(0.5f, 0.454167f), {.z = 12, .scale = 0}},
    {&F::panelMapButton, "HitMiniGame/2 4.png", frac(kLeftX, kButtonsY), {.parent = &F::pausePanel}},
    {&F::panelRestartButton, "HitMiniGame/3.png", frac(kRightX, kButtonsY), {.parent = &F::pausePanel}},
    {&F::resultsPanel, "HitMiniGame/hihg-score-popup.png", frac(0.5f, 0.454167f),
     {.z = 12, .scale = 0, .offset = {0, -50}}},
    {&F::retryButton, "HitMiniGame/3.png", frac(kLeftX, kButtonsY), {.parent = &F::resultsPanel}},
    {&F::skipButton, "HitMiniGame/2 2.png", frac(kRightX, kButtonsY), {.parent = &F::resultsPanel}},
    {&F::nextButton, "HitMiniGame/next.png", frac(kCentreX, kButtonsY), {.parent = &F::resultsPanel, .visible = false}},
    {&F::coinTexture, "HitMiniGame/coinForParticle.png", frac(1.446875f, 0.007292f)},
    {&F::gameOverPicture, "HitMiniGame/game-over.png", frac(0.50625f, 0.753125f),
     {.z = 12, .visible = false, .offset = {0, -50}}},
}};

namespace {

const char* const kFont = "HitMiniGame/font.fnt";

// The anchor decides which way a changing number grows: {0, 0.5} keeps the left edge fixed, as for
// the timer and score, while {0.5, 0.5} keeps the text centred.
Label* addLabel(Node* parent, const std::string& text, Vec2 anchor, Vec2 at, int z, float scale) {
  Label* l = Label::createWithBMFont(kFont, text);
  l->setAnchorPoint(anchor);
  l->setPosition(at);
  l->setScale(scale);
  parent->addChild(l, z);
  return l;
}

}  // namespace

// ---- Set-up pieces.

void MiniGameFrame::beginFrame(Layer* layer, const MiniGameRules& gameRules) {
  host = layer;
  // Only the address is kept, so the rules table must outlive the scene. The other set-up pieces
  // read host, rules and frameSize, which is why this call comes first.
  rules = &gameRules;
  frameSize = Director::instance().getWinSize();
  gameScore = 0;
  timeLeft = gameRules.seconds;
  playing = pausePanelOpen = resultsShown = gameEnded = leaving = false;
  // The callback reads the frame's state each time it is asked, so the cue follows the game
  // without being told of changes.
  idleCue = frame::IdleCue::attach(layer, [this] { return nextTouch(); });
}

void MiniGameFrame::playMusic() {
  audio().stopBackgroundMusic();
  audio().playBackgroundMusic("sounds/bgmusic.mp3", true);
}

void MiniGameFrame::preloadSounds() {
  for (const char* file : rules->preload)
    if (file) audio().preloadEffect(file);
}

void MiniGameFrame::addClouds() {
  frame::place(*this, host, frameSize, cloudsLayout);
  for (Sprite* c : {cloudA, cloudB}) bobCloud(c, 0.945625f * frameSize.height);
}

void MiniGameFrame::bobCloud(Sprite* cloud, float backY) {
  // Read once, so both targets are fixed and the cloud cannot drift. On a height of 960 backY is
  // 907.8: a cloud starting at 917.4 rises to 927.4 and sinks to 907.8, and from then on swings
  // between those two.
  Vec2 p = cloud->getPosition();
  cloud->runAction(repeatForever(sequence({moveTo(1, {p.x, p.y + 10}), moveTo(1, {p.x, backY})})));
}

void MiniGameFrame::addLabels() {
  const Size& s = frameSize;
  timerLabel = addLabel(host, std::to_string(rules->seconds), {0, 0.5f},
                        frame::at(s, 0.159375f, 0.909792f) + Vec2(0, -90), 11, 1.2f);
  timerLabel->setColor(255, 255, 255);
  scoreLabel = addLabel(host, "0", {0, 0.5f}, frame::at(s, 0.525f, 0.911875f) + Vec2(0, -90), 11, 1.2f);
}

void MiniGameFrame::addScoreBar() { frame::place(*this, host, frameSize, scoreBarLayout); }

// The game's table must fill both introPicture and playButton, since a touch on play hides the two
// together.
void MiniGameFrame::addIntro() { frame::place(*this, host, frameSize, *rules->intro); }

void MiniGameFrame::addCountdown() { frame::place(*this, host, frameSize, countdownLayout); }

void MiniGameFrame::addPanels() {
  const Size& s = frameSize;
  // Both panels start at scale 0, which hides their child buttons too until the pop-in. Each
  // panel's row stands before the rows that name it as parent.
  frame::place(*this, host, s, panelsLayout);
  bool retried = *rules->retryStatic == 1;
  if (!retried) retryButton->setPosition(frame::at(s, kCentreX, kButtonsY));
  skipButton->setVisible(retried);
  // The fractions are taken of the frame size, not of the panel's, although the position is then
  // read in the panel's coordinates.
  countLabel = addLabel(resultsPanel, "0", {0.5f, 0.5f}, frame::at(s, 0.415625f, 0.257708f), 11, 1.5f);
  bestLabel = addLabel(resultsPanel, "0", {0.5f, 0.5f}, frame::at(s, 0.415625f, 0.20125f), 11, 1.5f);
  bestLabel->setTag(1);
  // Stays transparent until scoreCount() fades it in for a new best.
  bestLabel->setOpacity(0);
}

void MiniGameFrame::createStarParticle() { starBurst = frame::miniGameStarParticle(host); }

void MiniGameFrame::showParticle3() {
  coinShower = ParticleSystem::create("HitMiniGame/showerglow.plist");
  // 1.2 times the height lies above the top edge: on 960 points the coins start at 1152.
  coinShower->setPosition(frame::at(frameSize, 0.5f, 1.2f) + Vec2(200, 0));
  host->addChild(coinShower, 100);
  coinShower->setScale(1.2f);
  // The coinTexture sprite stands beyond the right edge and only lends its texture. Call
  // addPanels() first, or the shower keeps the texture of its definition file.
  if (coinTexture) coinShower->setTexture(coinTexture->getTexture());
  coinShower->setStartSize(10);
  coinShower->setEndSize(20);
  // At 50 a second over the 3 s duration set below, one shower releases about 150 coins.
  coinShower->setEmissionRate(50);
  // The coins keep the life of the definition file: born above the top edge, they need
  // it to fall onto the panel (a life of hundredths of a second would show nothing).
  coinShower->setDuration(3);
  // Plain blending keeps overlapping coins from brightening each other, as additive blending
  // would.
  coinShower->setBlendAdditive(false);
  coinShower->setStartColor({1, 1, 1, 1});
  coinShower->setEndColor({1, 1, 1, 1});
  // Holds the shower back until quitFun() restarts it with resetSystem() for a positive score.
  coinShower->stopSystem();
}
