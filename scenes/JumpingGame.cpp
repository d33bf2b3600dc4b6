#include "scenes/JumpingGame.h"

#include "engine/Action.h"
#include "engine/Audio.h"
#include "scenes/AnimationScene.h"
#include "scenes/SelectionScene.h"
#include "shared/SceneFrame.h"
#include "shared/TouchArea.h"

using namespace engine;

const MiniGameRules JumpingGame::gameRules = {
    "JumpingGame", 60, &JumpingGame::introLayout, keys::scoreForJump, 30,
    /*addsCoins*/ true, "sounds/digital timer.wav", /*loopingClink*/ true,
    /*stopsEffectsAtEnd*/ true, /*stopsLayerActionsAtEnd*/ false, /*timerRepeat*/ 60,
    &JumpingGameStatics::retryjump, &SelectionStatics::minigame3, keys::minigame3,
    {nullptr, nullptr}, &JumpingGame::scene,
    &SelectionScene::scene, &AnimationScene::scene};

namespace {

const char* const kJumpSound = "sounds/jump.mp3";
constexpr int kMoveTag = 71;             // a tile's move between two stations
constexpr float kWrapTolerance = 0.5f;   // points: the sky's moves end on the wrap line within this

// The doctor's path of every jump ends on this point (fractions of the window).
constexpr float kRestX = 0.303126f, kRestY = 0.554583f;

}  // namespace

void JumpingGame::startPlay() {
  playing = true;
  smallJumpButton->setTag(1);
  bigJumpButton->setTag(1);
}

void JumpingGame::stopPlayField() {
  collectOn = false;
  smallJumpButton->setTag(0);
  bigJumpButton->setTag(0);
}

const Node* JumpingGame::playFieldCue() const {
  if (smallJumpButton->getTag() != 1 || bigJumpButton->getTag() != 1) return nullptr;
  // The first hop brings no tile: the doctor lands on the one at S4; later the tile at S3 comes.
  const int arriving = jumpCount == 0 ? kS4 : kS3;
  for (int i = 0; i < kTileCount; ++i)
    if (tileStation[i] == arriving && candies[i]->isVisible() && isBad(candies[i]->getTag())) return bigJumpButton;
  return smallJumpButton;
}

// ---- Jumps.

void JumpingGame::touchPlayField(Vec2 p) {
  const int button = touch::pick({smallJumpButton->getTag() == 1 ? smallJumpButton : nullptr,
                                  bigJumpButton->getTag() == 1 ? bigJumpButton : nullptr}, p);
  if (button == 0)
    jump(false);
  else if (button == 1)
    jump(true);
}

void JumpingGame::jump(bool big) {
  const Size& s = screenSize;
  audio().playEffect(kJumpSound);
  if (big) collectOn = false;  // the tile skipped over neither scores nor ends the game
  candyHome->runAction(moveBy(0.3f, {-30, -30}));
  smallJumpButton->setTag(0);
  bigJumpButton->setTag(0);
  Vec2 skyStep(-0.25f * s.width, 0);
  backgroundB->runAction(moveBy(0.3f, skyStep));
  backgroundA->runAction(big ? sequence({moveBy(0.3f, skyStep), delayTime(0.625f), callFunc([this] { setTagforjump2(); })})
                             : sequence({moveBy(0.3f, skyStep), callFunc([this] { setTagforjump1(); })}));

  Vec2 rest = frame::at(s, kRestX, kRestY);
  doctor->stopAllActions();
  if (!big) {
    doctor->runAction(bezierTo(0.3f, frame::at(s, 0.095313f, 0.475417f), frame::at(s, 0.103126f, 0.947292f), rest));
    doctor->runAction(sequence({scaleTo(0.15f, 1.2f), scaleTo(0.15f, 1)}));
    // The first hop only brings the doctor from his start onto the tile at S4.
    if (jumpCount > 0) Chaipi();
  } else {
    doctor->runAction(bezierTo(0.45f, frame::at(s, 0.253126f, 0.807292f), frame::at(s, 0.323126f, 0.807292f), rest));
    doctor->runAction(sequence({scaleTo(0.2f, 1.2f), scaleTo(0.25f, 1)}));
    if (jumpCount > 0) {
      Chaipi2();
    } else {
      // The first big jump moves the tiles one station only.
      runAction(sequence({delayTime(0.3f), callFunc([this] { jumpFlagFun(); })}));
      Chaipi();
    }
  }
  ++jumpCount;
}

void JumpingGame::Chaipi() { advanceChain(0.3f); }

void JumpingGame::Chaipi2() {
  advanceChain(0.15f);
  stepPair += 1;
  if (stepPair == 2) {
    // The first half of a double step: the second follows when this one has ended,
    // and contact comes back when both have.
    stepPair = 0;
    runAction(sequence({delayTime(0.3f), callFunc([this] { jumpFlagFun(); })}));
    runAction(sequence({delayTime(0.15f), callFunc([this] { Chaipi2(); })}));
  }
}

void JumpingGame::advanceChain(float seconds) {
  for (int i = kTileCount - 1; i >= 0; --i) {
    int from = tileStation[i];
    if (from == kOffChain) continue;
    Sprite* tile = tiles[i];
    if (tile->getActionByTag(kMoveTag)) {
      // A move not yet ended in this frame: it ends on its station before the next.
      tile->stopActionByTag(kMoveTag);
      setExactValue(i);
      if (from == kExit) newCandy();
    }
    if (from == kExit) tile->setPosition(stationPoint(kEntry));  // round behind the right edge
    int to = nextStation(from);
    tileStation[i] = to;
    ActionPtr move = sequence({moveTo(seconds, stationPoint(to)), callFunc([this, i, to] {
                                 setExactValue(i);
                                 if (to == kExit) newCandy();
                               })});
    move->setTag(kMoveTag);
    tile->runAction(move);
  }
}

void JumpingGame::setExactValue(int tile) { tiles[tile]->setPosition(stationPoint(tileStation[tile])); }

void JumpingGame::newCandy() {
  // A collected candy comes back once its tile has gone out at the left.
  for (int i = 0; i < kTileCount; ++i)
    if (tileStation[i] == kExit) candies[i]->setVisible(true);
}

void JumpingGame::setTagforjump1() {
  smallJumpButton->setTag(1);
  bigJumpButton->setTag(1);
}

void JumpingGame::setTagforjump2() {
  bigJumpButton->setTag(1);
  smallJumpButton->setTag(1);
}

void JumpingGame::jumpFlagFun() { collectOn = true; }

void JumpingGame::setscore() {
  gameScore += 5;
  showScore();
}

// ---- Every frame.

void JumpingGame::update(float) {
  // The two skies take turns: the one gone out at the left moves behind the other.
  for (Sprite* sky : {backgroundA, backgroundB})
    if (sky->getPositionX() <= -0.5f * screenSize.width + kWrapTolerance)
      sky->setPosition(frame::at(screenSize, 1.5f, 0.5f));
  if (!collectOn) return;
  Rect box = doctor->getBoundingBox();
  for (int i = 0; i < kTileCount && !gameEnded; ++i) {
    Sprite* candy = candies[i];
    if (!candy->isVisible()) continue;
    Vec2 at = convertToNodeSpace(tiles[i]->convertToWorldSpace(candy->getPosition()));
    if (box.containsPoint(at)) meetCandy(i);
  }
}

void JumpingGame::meetCandy(int i) {
  Sprite* tile = tiles[i];
  Sprite* candy = candies[i];
  auto wobble = [] {
    return sequence({easeBackInOut(rotateTo(0.05f, 3)), easeBackInOut(rotateTo(0.05f, 0))});
  };
  if (!isBad(candy->getTag())) {
    audio().playEffect("sounds/sparkle.wav");
    tile->runAction(wobble());
    candy->setVisible(false);
    starBurst->stopAllActions();
    frame::playBurstAt(starBurst, tile->getPosition());
    starBurst->runAction(moveTo(0.3f, scoreLabel->getPosition()));
    audio().playEffect("sounds/sparkle.wav");
    // Scored at the contact, while the stars fly: a candy met in the game's last moment
    // belongs to that game's result, its best score and its coins.
    setscore();
    return;
  }
  doctor->setVisible(false);
  candy->runAction(repeatForever(sequence({rotateTo(0.1f, -3), rotateTo(0.1f, 0)})));
  tile->runAction(wobble());
  endGame();
  // After the end has stopped every effect, so that the bad candy is heard.
  audio().playEffect("sounds/trash.wav");
  audio().playEffect("sounds/abc.mp3");
}
