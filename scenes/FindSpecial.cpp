/*
 * Runs rounds of finding the odd face, as a loop driven by timed sequences on the layer.
 * checkPattern() draws a layout, showPattern() fills faces from it, and a touch leads to one of
 * the two answer methods. Either answer closes patternActive and schedules fadeoutGermArray(),
 * which leads to emptyGermArray(), and then the next checkPattern(). init() must have built the
 * layouts before the first pattern is drawn.
 */
#include "scenes/FindSpecial.h"

#include <cstdio>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "scenes/AnimationScene.h"
#include "scenes/SelectionScene.h"
#include "shared/SceneFrame.h"
#include "shared/TouchArea.h"

using namespace engine;

namespace {

Sprite* oddFaceOf(const std::vector<RefPtr<Sprite>>& faces) {
  for (Sprite* face : faces)
    if (face->getTag() == 1) return face;
  return nullptr;
}

}  // namespace

// With 5 points a right answer, the pass mark of 30 takes six right answers net of mistakes.
const MiniGameRules FindSpecial::gameRules = {
    "FindSpecial", 45, &FindSpecial::introLayout, keys::scoreforFindDifference, 30,
    /*addsCoins*/ false, "sounds/digital timer.wav", /*loopingClink*/ false,
    /*stopsEffectsAtEnd*/ true, /*stopsLayerActionsAtEnd*/ true, kRepeatForever,
    &FindSpecialStatics::retryfind, &SelectionStatics::minigame1, keys::minigame1,
    {"sounds/digital timer.wav", "sounds/btn_clicksound.wav"}, &FindSpecial::scene,
    &SelectionScene::scene, &AnimationScene::scene};

void FindSpecial::stopPlayField() { patternActive = false; }

// Between an answer and emptyGermArray() this still finds the answered odd face; it is null once
// faces is empty.
const Node* FindSpecial::playFieldCue() const { return oddFaceOf(faces); }

bool FindSpecial::init() {
  if (!Layer::init()) return false;

  // 1. Music.
  playMusic();

  // 2. Score, time, window size, frame flags.
  beginFrame(this, gameRules);
  // Needed before the placements, buildLayouts() and starGlowing(), which all work from this size.
  screenSize = Director::instance().getWinSize();

  // 3. Sounds.
  preloadSounds();

  // 4. Layout: background, the frame, the feedback marks.
  frame::place(*this, this, screenSize, layout);
  addClouds();
  addLabels();
  addScoreBar();
  addCountdown();
  addIntro();
  addPanels();
  frame::place(*this, this, screenSize, marksLayout);

  // 5. Faces and layouts; play field flags.
  faces.clear();
  buildLayouts();
  playing = true;
  patternActive = false;
  gridNext = true;

  // 6. Bursts, stars, input.
  createStarParticle();
  starGlowing();
  showParticle3();
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void FindSpecial::checkPattern() {
  int n = randomNumberArray[randomInt(0, 5)];
  switch (n) {
    case 3: showPattern(layoutThree); break;
    case 4: showPattern(layoutFour); break;
    case 8: showPattern(layoutEight); break;
    case 10: showPattern(layoutTen); break;
    case 12: showPattern(layoutTwelve); break;
    default:  // six faces: grid and pyramid alternate, starting with the grid
      // The flag flips only when a six is drawn, so other sizes in between do not disturb the
      // alternation.
      if (gridNext) {
        gridNext = false;
        showPattern(layoutSixGrid);
      } else {
        gridNext = true;
        showPattern(layoutSixPyramid);
      }
  }
}

void FindSpecial::showPattern(const std::vector<Vec2>& layout) {
  int kind = randomInt(1, 8);
  int odd = randomInt(0, static_cast<int>(layout.size()) - 1);
  for (int i = 0; i < static_cast<int>(layout.size()); ++i) {
    char file[40];
    // For kind 3 the odd face loads 3.png and the others 03.png, so both pictures must exist for
    // each kind from 1 to 8.
    std::snprintf(file, sizeof file, i == odd ? "FindDifference/faces/%d.png" : "FindDifference/faces/0%d.png", kind);
    Sprite* face = Sprite::create(file);
    addChild(face, 1);
    face->setOpacity(0);
    // The tag is the only record of which face is odd; touchPlayField() and oddFaceOf() both rely
    // on it.
    face->setTag(i == odd ? 1 : 0);
    face->runAction(fadeIn(0.3f));
    face->setPosition(layout[i]);
    faces.push_back(face);
  }
  patternActive = true;
}

void FindSpecial::touchPlayField(Vec2 p) {
  // One touch gives one answer: the first face under the finger.
  const int first = touch::pick({faces.begin(), faces.end()}, p);
  if (first < 0) return;
  Sprite* face = faces[first];
  if (face->getTag() == 1)
    answerOdd(face);
  else
    answerWrong(face);
}

void FindSpecial::answerOdd(Sprite* face) {
  audio().playEffect("sounds/WhackBoo_coin.mp3");
  face->stopAllActions();  // a face still fading in keeps the answered look
  face->setOpacity(150);
  tickMark->setPosition(face->getPosition());
  tickMark->runAction(fadeIn(0.2f));
  patternActive = false;
  // Faces start fading at 0.3 s, are removed at 0.7 s and the next pattern comes at 1.3 s. The
  // second delay must stay longer than the 0.4 s in fadeoutGermArray(), or emptyGermArray() would
  // remove the new faces too.
  runAction(sequence({delayTime(0.3f), callFunc([this] { fadeoutGermArray(); }), delayTime(1),
                      callFunc([this] { checkPattern(); })}));
  setscore();
}

void FindSpecial::answerWrong(Sprite* face) {
  audio().playEffect("sounds/GameOver.mp3");
  gameScore -= 5;
  showScore();
  crossMark->setPosition(face->getPosition());
  crossMark->runAction(fadeIn(0.2f));
  patternActive = false;
  // The cross stays longer than the tick: fading starts at 1 s, removal follows at 1.4 s and the
  // next pattern at 2 s.
  runAction(sequence({delayTime(1), callFunc([this] { fadeoutGermArray(); }), delayTime(1),
                      callFunc([this] { checkPattern(); })}));
}

void FindSpecial::setscore() {
  gameScore += 5;
  showScore();
}

void FindSpecial::fadeoutGermArray() {
  for (Sprite* face : faces) {
    face->stopAllActions();
    face->runAction(fadeOut(0.3f));
  }
  // The marks are reused for every pattern, so they are hidden rather than removed.
  for (Sprite* mark : {tickMark, crossMark}) {
    mark->stopAllActions();
    mark->setOpacity(0);
  }
  // Waits just past the 0.3 s fade, so the faces are transparent when they are removed.
  runAction(sequence({delayTime(0.4f), callFunc([this] { emptyGermArray(); })}));
}

void FindSpecial::emptyGermArray() {
  while (!faces.empty()) {
    // Detach before popping: the reference in faces keeps the sprite alive during the call.
    faces.back()->removeFromParent();
    faces.pop_back();
  }
}
