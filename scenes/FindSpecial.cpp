#include "scenes/FindSpecial.h"

#include <cstdio>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "scenes/AnimationScene.h"
#include "scenes/SelectionScene.h"
#include "shared/SceneFrame.h"

using namespace engine;

const MiniGameRules FindSpecial::gameRules = {
    "FindSpecial", 45, "FindDifference/game-message.png", keys::scoreforFindDifference, 30,
    /*addsCoins*/ false, "sounds/digital timer.wav", /*loopingClink*/ false,
    /*stopsEffectsAtEnd*/ true, /*stopsLayerActionsAtEnd*/ true, kRepeatForever,
    &FindSpecialStatics::retryfind, &SelectionStatics::minigame1, keys::minigame1,
    {"sounds/digital timer.wav", "sounds/btn_clicksound.wav"}, &FindSpecial::scene,
    &SelectionScene::scene, &AnimationScene::scene};

Scene* FindSpecial::scene() { return frame::createScene<FindSpecial>("FindSpecial"); }

bool FindSpecial::init() {
  if (!Layer::init()) return false;

  // 1. Music.
  audio().stopBackgroundMusic();
  audio().playBackgroundMusic("sounds/bgmusic.mp3", true);

  // 2. Score, time, window size, frame flags.
  beginFrame(this, gameRules);
  screenSize = Director::instance().getWinSize();
  const Size& s = screenSize;

  // 3. Sounds.
  preloadSounds();

  // 4. Layout: background, the frame, the feedback marks.
  background = Sprite::create("FindDifference/bg.png");
  background->setPosition(frame::at(s, 0.5f, 0.5f));
  addChild(background, 0);
  addClouds();
  addLabels();
  addScoreBar();
  addCountdown();
  addIntro();
  addPausePanel();
  addResultsPanel();
  addCoinTexture();
  addGameOver();
  // The marks are drawn over the faces (z 1) so they show on the touched face.
  for (Sprite** mark : {&tickMark, &crossMark}) {
    *mark = Sprite::create(mark == &tickMark ? "FindDifference/tick.png" : "FindDifference/cross.png");
    (*mark)->setPosition(0.50625f * s.width, 0.753125f * s.height - 50);
    (*mark)->setOpacity(0);
    (*mark)->setScale(1.2f);
    addChild(*mark, 2);
  }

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

void FindSpecial::buildLayouts() {
  const Size& s = screenSize;
  auto pts = [&s](std::initializer_list<Vec2> fractions, float yOffset = 0) {
    std::vector<Vec2> v;
    for (Vec2 f : fractions) v.push_back({f.x * s.width, f.y * s.height + yOffset});
    return v;
  };
  layoutThree = pts({{0.47f, 0.49f}, {0.32f, 0.39f}, {0.62f, 0.39f}});
  layoutFour = pts({{0.32f, 0.48f}, {0.65f, 0.48f}, {0.32f, 0.3f}, {0.65f, 0.3f}});
  layoutSixPyramid = pts({{0.5f, 0.6f}, {0.32f, 0.47f}, {0.68f, 0.47f}, {0.15f, 0.32f}, {0.86f, 0.32f}, {0.5f, 0.32f}});
  layoutSixGrid = pts({{0.2f, 0.5f}, {0.5f, 0.5f}, {0.8f, 0.5f}, {0.2f, 0.35f}, {0.5f, 0.35f}, {0.8f, 0.35f}});
  layoutEight = pts({{0.13f, 0.6f}, {0.38f, 0.6f}, {0.63f, 0.6f}, {0.88f, 0.6f},
                     {0.13f, 0.47f}, {0.38f, 0.47f}, {0.63f, 0.47f}, {0.88f, 0.47f}});
  layoutTen = pts({{0.5f, 0.7f}, {0.38f, 0.55f}, {0.62f, 0.55f}, {0.27f, 0.4f}, {0.73f, 0.4f},
                   {0.13f, 0.25f}, {0.38f, 0.25f}, {0.62f, 0.25f}, {0.88f, 0.25f}, {0.5f, 0.4f}},
                  -30);
  layoutTwelve = pts({{0.12f, 0.7f}, {0.37f, 0.7f}, {0.62f, 0.7f}, {0.87f, 0.7f},
                      {0.12f, 0.55f}, {0.37f, 0.55f}, {0.62f, 0.55f}, {0.87f, 0.55f},
                      {0.12f, 0.4f}, {0.37f, 0.4f}, {0.62f, 0.4f}, {0.87f, 0.4f}});
}

void FindSpecial::starGlowing() {
  struct Star {
    const char* file;
    float x, y;
    float delay;
    bool blinksTwice;  // fade-out, fade-out (stays transparent) instead of fade-out, fade-in
  };
  static const Star kStars[] = {
      {"FindDifference/star 1.png", 0.15f, 0.692708f, 1.0f, false},
      {"FindDifference/star 1.png", 0.860937f, 0.675f, 1.5f, false},
      {"FindDifference/star 2.png", 0.145313f, 0.535417f, 0.0f, false},
      {"FindDifference/star 2.png", 1.860937f, 0.675f, 2.0f, true},
      {"FindDifference/star 2.png", 0.870313f, 0.417708f, 1.0f, true},
      {"FindDifference/star 2.png", 0.215625f, 0.263542f, 0.5f, true},
  };
  for (const Star& st : kStars) {
    Sprite* star = Sprite::create(st.file);
    star->setPosition(frame::at(screenSize, st.x, st.y));
    addChild(star, 1);
    FiniteActionPtr twinkle = st.blinksTwice
                            ? sequence({delayTime(st.delay), fadeOut(0.2f), fadeOut(0.4f), delayTime(3)})
                            : sequence({delayTime(st.delay), fadeOut(0.4f), fadeIn(0.1f), delayTime(3)});
    star->runAction(repeatForever(twinkle));
    stars.push_back(star);
  }
}

void FindSpecial::onTouchesBegan(const Touches& touches) { frameTouchBegan(frame::touchPoint(touches)); }

void FindSpecial::onKeyBack() { frameBack(); }

void FindSpecial::checkPattern() {
  int n = randomNumberArray[randomInt(0, 5)];
  switch (n) {
    case 3: showPattern(layoutThree); break;
    case 4: showPattern(layoutFour); break;
    case 8: showPattern(layoutEight); break;
    case 10: showPattern(layoutTen); break;
    case 12: showPattern(layoutTwelve); break;
    default:  // six faces: grid and pyramid alternate, starting with the grid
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
    std::snprintf(file, sizeof file, i == odd ? "FindDifference/faces/%d.png" : "FindDifference/faces/0%d.png", kind);
    Sprite* face = Sprite::create(file);
    addChild(face, 1);
    face->setOpacity(0);
    face->setTag(i == odd ? 1 : 0);
    face->runAction(fadeIn(0.3f));
    face->setPosition(layout[i]);
    faces.push_back(face);
  }
  patternActive = true;
}

void FindSpecial::touchPlayField(Vec2 p) {
  // One touch gives one answer: the first face under the finger.
  for (Sprite* face : faces) {
    if (!frame::hit(face, p)) continue;
    if (face->getTag() == 1)
      answerOdd(face);
    else
      answerWrong(face);
    return;
  }
}

void FindSpecial::answerOdd(Sprite* face) {
  audio().playEffect("sounds/WhackBoo_coin.mp3");
  face->stopAllActions();  // a face still fading in keeps the answered look
  face->setOpacity(150);
  tickMark->setPosition(face->getPosition());
  tickMark->runAction(fadeIn(0.2f));
  patternActive = false;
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
  for (Sprite* mark : {tickMark, crossMark}) {
    mark->stopAllActions();
    mark->setOpacity(0);
  }
  runAction(sequence({delayTime(0.4f), callFunc([this] { emptyGermArray(); })}));
}

void FindSpecial::emptyGermArray() {
  while (!faces.empty()) {
    faces.back()->removeFromParent();
    faces.pop_back();
  }
}
