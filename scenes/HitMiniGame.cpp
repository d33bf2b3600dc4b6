#include "scenes/HitMiniGame.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "scenes/AnimationScene.h"
#include "scenes/SelectionScene.h"
#include "shared/SceneFrame.h"
#include "shared/TouchArea.h"

using namespace engine;

const MiniGameRules HitMiniGame::gameRules = {
    "HitMiniGame", 60, &HitMiniGame::introLayout, keys::score, 300,
    /*addsCoins*/ true, /*tickSound*/ nullptr, /*loopingClink*/ false,
    /*stopsEffectsAtEnd*/ false, /*stopsLayerActionsAtEnd*/ false, kRepeatForever,
    &HitMiniGameStatics::retryhit, &SelectionStatics::minigame2, keys::minigame2,
    {nullptr, nullptr}, &HitMiniGame::scene,
    &SelectionScene::scene, &AnimationScene::scene};

namespace {

// What each kind looks like when it comes up.
struct ItemLook {
  float rise;       // height above the hole centre at the top
  float fullScale;  // scale at the top
};
ItemLook lookOf(int kind) {
  switch (kind) {
    case HitMiniGame::kGerm: return {65, 1};
    case HitMiniGame::kBomb: return {65, 1};
    case HitMiniGame::kClock: return {55, 1.3f};
    default: return {55, 1};
  }
}

// Germ pictures, the same germ swatted (dizzy, shown while it is knocked out), and the
// sounds a germ and a locked germ make as they come up.
struct GermLook {
  const char* picture;
  const char* swatted;
  const char* germSound;
  const char* lockedSound;
};
constexpr GermLook kGermLooks[3] = {
    {"HitMiniGame/germ/1.png", "HitMiniGame/germ/1 swatted.png", "sounds/monstersound 4.wav", "sounds/germsound.wav"},
    {"HitMiniGame/germ/2.png", "HitMiniGame/germ/2 swatted.png", "sounds/g3.wav", "sounds/g3.wav"},
    {"HitMiniGame/germ/3.png", "HitMiniGame/germ/3 swatted.png", "sounds/germsound.wav", "sounds/monstersound 4.wav"},
};

}  // namespace

bool HitMiniGame::init() {
  if (!Layer::init()) return false;

  // 1. Music.
  playMusic();

  // 2. Score and time.
  beginFrame(this, gameRules);

  // 3. Background, window size, the frame's top bar.
  screenSize = Director::instance().getWinSize();
  frame::place(*this, this, screenSize, layout);
  Size bg = background->getContentSize();
  background->setPosition(bg.width / 2, bg.height / 2);
  addClouds();
  addLabels();
  addScoreBar();

  // 4. The holes.
  addBoard();

  // 5. Bat, then the frame's intro, countdown, panels and end pictures.
  frame::place(*this, this, screenSize, batLayout);
  addIntro();
  addCountdown();
  addPanels();

  // 6. Board state, bursts, input.
  playing = false;
  nextBonusSmall = true;
  riseTime = 0.5f;
  stayTime = 3.0f;
  showParticle3();
  createStarParticle();
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

// ---- Spawning.

void HitMiniGame::startPlay() {
  schedule(&HitMiniGame::noOfGerms, 1);
  playing = true;
}

void HitMiniGame::noOfGerms(float) {
  int tries = randomInt(1, 4);
  for (int i = 0; i < tries; ++i) spawnGerms();
}

void HitMiniGame::spawnGerms() {
  int kind = randomInt(1, 5);
  int hole = randomInt(0, 8);
  if (holes[hole]->getTag() != 0) return;  // busy: this attempt brings nothing
  bringUp(kind, hole);
}

void HitMiniGame::bringUp(int kind, int hole) {
  Sprite* holeBack = holes[hole];
  holeBack->setTag(1);

  Sprite* item = nullptr;
  if (kind == kGerm || kind == kLockedGerm) {
    const GermLook& g = kGermLooks[randomInt(1, 3) - 1];
    item = Sprite::create(g.picture);
    audio().playEffect(kind == kGerm ? g.germSound : g.lockedSound);
    if (kind == kLockedGerm) {
      Sprite* lock = frame::addSprite(item, "HitMiniGame/lock.png", frame::at(screenSize, 0.081f, 0.025f));
      lock->setTag(kLockTag);
    }
  } else {
    item = Sprite::create(kind == kCoin ? "HitMiniGame/coin.png"
                          : kind == kClock ? "HitMiniGame/timer.png"
                                           : "HitMiniGame/bomb.png");
  }
  item->setTag(kind);
  item->setScale(0);
  addChild(item, 2);
  Vec2 at = holePoints[hole];
  item->setPosition(at);
  items.push_back(item);

  // Up, a while at the top, down below the rim; then the sunk item leaves the scene.
  ItemLook look = lookOf(kind);
  float top = stayTime - 1;
  item->runAction(sequence({moveTo(riseTime, {at.x, at.y + look.rise}), delayTime(top),
                            moveTo(riseTime, {at.x, at.y - look.rise}), callFunc([this, item] { forget(item); })}));
  item->runAction(sequence({scaleTo(riseTime, look.fullScale), delayTime(top), scaleTo(riseTime, 0)}));
  holeBack->runAction(sequence({delayTime(stayTime), callFunc([this, holeBack] { tagSet(holeBack); })}));
}

void HitMiniGame::tagSet(Sprite* hole) { hole->setTag(0); }

void HitMiniGame::forget(Sprite* item) {
  RefPtr<Sprite> keep(item);  // alive until both removals are done
  items.erase(std::remove(items.begin(), items.end(), keep), items.end());
  item->removeFromParent();
}

// ---- Touches on the board.

void HitMiniGame::touchPlayField(Vec2 p) {
  // Collect first: answering a touch takes items out of `items`.
  std::vector<RefPtr<Sprite>> touched;
  std::vector<const Node*> grown;
  for (const RefPtr<Sprite>& item : items) grown.push_back(item->getScale() >= 1 ? item.get() : nullptr);
  const std::vector<bool> on = touch::hits(grown, p);
  for (size_t i = 0; i < items.size(); ++i)
    if (on[i]) touched.push_back(items[i]);
  for (const RefPtr<Sprite>& item : touched) touchItem(item);
}

const Node* HitMiniGame::playFieldCue() const {
  // First a germ that a swat scores now; a germ still locked in its bubble (a touch only
  // knocks its lock off) only when no such germ is up.
  const Node* locked = nullptr;
  for (const RefPtr<Sprite>& item : items) {
    if (item->getScale() < 1) continue;
    const Node* lock = item->getChildByTag(kLockTag);
    if (item->getTag() == kGerm || (item->getTag() == kLockedGerm && !(lock && lock->isVisible()))) return item.get();
    if (item->getTag() == kLockedGerm && !locked) locked = item.get();
  }
  return locked;
}

void HitMiniGame::touchItem(Sprite* item) {
  switch (item->getTag()) {
    case kGerm:
      swat(item);
      audio().playEffect("sounds/duzz.mp3");
      audio().playEffect("sounds/germkilled.wav");
      scorePoints(item, 20, "HitMiniGame/score/twenty.png");
      break;
    case kLockedGerm: {
      swat(item);
      Node* lock = item->getChildByTag(kLockTag);
      if (lock && lock->isVisible()) {
        audio().playEffect("sounds/forlocked.mp3");
        lock->setVisible(false);
        return;
      }
      audio().playEffect("sounds/duzz.mp3");
      audio().playEffect("sounds/germkilled.wav");
      scorePoints(item, 40, "HitMiniGame/score/forty.png");
      break;
    }
    case kCoin:
      scorePicture(item, "HitMiniGame/score/fifty.png");
      gameScore += 50;
      runAction(sequence({delayTime(0.3f), callFunc([this] { setscore(); })}));
      audio().playEffect("sounds/coins.mp3");
      knockOut(item);
      starFlight(item, scoreLabel);
      break;
    case kClock:
      scorePicture(item, nextBonusSmall ? "HitMiniGame/score/five.png" : "HitMiniGame/score/ten.png");
      timeLeft += nextBonusSmall ? 5 : 10;
      nextBonusSmall = !nextBonusSmall;
      knockOut(item);
      audio().playEffect("sounds/timer.mp3");
      starFlight(item, timerLabel);
      break;
    case kBomb:
      scorePicture(item, "HitMiniGame/score/minas20.png");
      timeLeft -= 20;  // may go below 0: the next tick ends the game
      knockOut(item);
      shakeForBomb(item);
      audio().playEffect("sounds/14_bombExplod.mp3");
      break;
  }
}

// A swatted germ: score picture, points, knock-out, stars to the score, label later.
void HitMiniGame::scorePoints(Sprite* item, int points, const char* picture) {
  for (const GermLook& look : kGermLooks)
    if (item->getFile() == look.picture) item->setTexture(look.swatted);
  scorePicture(item, picture);
  gameScore += points;
  knockOut(item);
  starFlight(item, scoreLabel);
  runAction(sequence({delayTime(0.3f), callFunc([this] { setscore(); })}));
}

void HitMiniGame::swat(Sprite* item) {
  // A new swat takes the bat over from one still swinging, from the raised position.
  bat->stopAllActions();
  bat->setRotation(0);
  bat->setPosition(item->getPositionX() + 50, item->getPositionY());
  bat->runAction(sequence({fadeIn(0.1f), rotateTo(0.2f, -60), rotateTo(0.2f, 0), fadeOut(0.1f)}));
}

void HitMiniGame::scorePicture(Sprite* item, const char* file) {
  Sprite* pic = frame::addSprite(this, file, item->getPosition(), 10);
  pic->setOpacity(0);
  Vec2 at = pic->getPosition();
  // Gone once both the fade and the climb are over.
  pic->runAction(sequence({spawn({sequence({fadeIn(0.2f), delayTime(riseTime), fadeOut(0.2f)}),
                                  easeBackOut(moveTo(0.5f, {at.x, at.y + 80}))}),
                           removeSelf()}));
}

void HitMiniGame::knockOut(Sprite* item) {
  item->stopAllActions();
  item->runAction(sequence({scaleTo(0.1f, 0.9f), scaleTo(0.1f, 1), fadeOut(0.3f), removeSelf()}));
  items.erase(std::remove(items.begin(), items.end(), RefPtr<Sprite>(item)), items.end());
}

void HitMiniGame::starFlight(Sprite* item, Node* target) {
  starBurst->stopAllActions();  // a flight still under way would drag the new one along
  frame::playBurstAt(starBurst, item->getPosition());
  starBurst->runAction(moveTo(0.3f, target->getPosition()));
  audio().playEffect("sounds/sparkle.wav");
}

void HitMiniGame::shakeForBomb(Sprite* bomb) {
  runAction(sequence({rotateTo(0.05f, 3), rotateTo(0.05f, -3), rotateTo(0.05f, 0)}));
  runAction(sequence({scaleTo(0.1f, 1.03f), scaleTo(0.1f, 1)}));
  Sprite* boom = frame::addSprite(this, "HitMiniGame/boom.png", bomb->getPosition(), 10);
  boom->setScale(0.8f);
  boom->setOpacity(0);
  boom->runAction(sequence({fadeIn(0.2f), delayTime(0.3f), fadeOut(0.2f), removeSelf()}));
}

void HitMiniGame::setscore() {
  showScore();
  if (gameScore >= 201 && gameScore <= 299) {
    stayTime = 2.0f;
    riseTime = 0.3f;
  } else if (gameScore > 300) {
    stayTime = 1.5f;
    riseTime = 0.2f;
  }
  // 200 or less, or exactly 300: the timing stays as it was.
}
