// The jumping game's set-up: sky, candy house, clouds, jump buttons, the chain of tiles
// with their candies, the frame and the doctor.
#include <cstdio>
#include <string>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "scenes/JumpingGame.h"
#include "shared/DoctorFigure.h"
#include "shared/SceneFrame.h"

using namespace engine;
using frame::frac;
using S = JumpingGame;

// The buttons' rows give their x; they stand on the bottom edge of the screen (placed by
// their own height in code).
const frame::Layout<JumpingGame> JumpingGame::layout{"JumpingGame", {
    {&S::backgroundA, "jumpingGame/bg.png", frac(0.5f, 0.5f)},
    {&S::backgroundB, "jumpingGame/bg.png", frac(1.5f, 0.5f)},
    {&S::candyHome, "jumpingGame/candy-home.png", frac(0.4125f, 0.13125f)},
    {nullptr, "jumpingGame/clouds.png", frac(0.2875f, 0.765625f), {.into = &S::clouds}},
    {nullptr, "jumpingGame/clouds.png", frac(0.74375f, 0.620833f), {.scale = 0.6f, .into = &S::clouds}},
    {nullptr, "jumpingGame/clouds.png", frac(0.2875f, 0.955625f), {.into = &S::clouds}},
    {nullptr, "jumpingGame/clouds.png", frac(0.74375f, 0.950833f), {.scale = 0.6f, .into = &S::clouds}},
    {&S::smallJumpButton, "jumpingGame/button-1.png", frac(0.2f, 0), {.z = 2}},
    {&S::bigJumpButton, "jumpingGame/button-2.png", frac(0.8f, 0), {.z = 2}},
}};

const frame::Layout<MiniGameFrame> JumpingGame::introLayout{"JumpingGame intro", {
    {&MiniGameFrame::introPicture, "HitMiniGame/2 3.png", frac(0.5f, 0.5f), {.z = 11}},
    MiniGameFrame::playButtonRow(),
}};

const frame::Layout<JumpingGame> JumpingGame::doctorLayout{"JumpingGame doctor", {
    {&S::doctor, "jumpingGame/doctor.png", frac(0.095313f, 0.475417f), {.z = 2}},
}};

namespace {

// Station points as fractions of the window; a tile's position is its bottom centre.
constexpr Vec2 kStations[JumpingGame::kStationCount] = {
    {1.111875f, 0.679375f},   // entry, off screen at the right
    {0.914062f, 0.580625f},   // S1
    {0.723437f, 0.492917f},   // S2
    {0.523438f, 0.416666f},   // S3
    {0.323437f, 0.340417f},   // S4, under the doctor
    {0.115626f, 0.262083f},   // S5
    {-0.120313f, 0.17375f},   // exit, off screen at the left
};

struct TileStart {
  int station;     // JumpingGame::kOffChain: the spare tile beyond the entry
  float candyY;    // the candy's place in the tile, as a fraction of the window's height
  bool candyShown;
};
constexpr float kCandyX = 0.13125f;  // the middle of the tile
constexpr TileStart kTileStarts[JumpingGame::kTileCount] = {
    {JumpingGame::kS5, 0.108333f, false},  // the doctor starts on this tile
    {JumpingGame::kS4, 0.108333f, true},
    {JumpingGame::kS3, 0.158333f, true},   // bad
    {JumpingGame::kS2, 0.108333f, true},
    {JumpingGame::kS1, 0.108333f, true},
    {JumpingGame::kEntry, 0.158333f, true},  // bad
    {JumpingGame::kOffChain, 0.108333f, true},
};
constexpr Vec2 kSpareTile = {1.301875f, 0.769375f};

}  // namespace

Vec2 JumpingGame::stationPoint(int station) const {
  return frame::at(screenSize, kStations[station].x, kStations[station].y);
}

bool JumpingGame::init() {
  if (!Layer::init()) return false;

  // 1. Score, time, the pair counter; music; window size.
  beginFrame(this, gameRules);
  stepPair = 1;
  playMusic();
  screenSize = Director::instance().getWinSize();

  // 2-3. The play field.
  buildPlayField();

  // 4. The frame; the jump buttons wait for the start.
  addLabels();
  addIntro();
  addScoreBar();
  addCountdown();
  addPanels();
  showParticle3();
  smallJumpButton->setTag(0);
  bigJumpButton->setTag(0);

  // 5. The doctor, the stars, the every-frame function, input.
  frame::place(*this, this, screenSize, doctorLayout);
  dressDoctor();
  playing = true;
  createStarParticle();
  scheduleUpdate();
  collectOn = true;
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void JumpingGame::buildPlayField() {
  const Size& s = screenSize;
  clouds.clear();
  frame::place(*this, this, s, layout);
  // The lower two clouds bob about their start, the upper two down to the frame's cloud line.
  for (size_t c = 0; c < clouds.size(); ++c)
    bobCloud(clouds[c], c < 2 ? clouds[c]->getPositionY() : 0.945625f * s.height);
  for (Sprite* button : {smallJumpButton, bigJumpButton}) button->setPositionY(button->getContentSize().height / 2);

  candies.clear();
  for (int i = 0; i < kTileCount; ++i) {
    char file[32];
    std::snprintf(file, sizeof file, "jumpingGame/%d.png", i + 1);
    Sprite* candy = Sprite::create(file);
    candy->setTag(i + 1);
    candies.push_back(candy);
  }
  tiles.clear();
  for (int i = 0; i < kTileCount; ++i) {
    const TileStart& start = kTileStarts[i];
    Sprite* tile = Sprite::create("jumpingGame/0.png");
    tile->setAnchorPoint({0.5f, 0});
    tile->setScale(0.9f);
    addChild(tile, 2);
    Sprite* candy = candies[i];
    candy->setPosition(frame::at(s, kCandyX, start.candyY));
    if (isBad(candy->getTag())) candy->setScale(0.95f);
    candy->setVisible(start.candyShown);
    tile->addChild(candy, 2);
    tileStation[i] = start.station;
    tile->setPosition(start.station == kOffChain ? frame::at(s, kSpareTile.x, kSpareTile.y) : stationPoint(start.station));
    tiles.push_back(tile);
  }
  addTwinkles();
}

void JumpingGame::dressDoctor() {
  // Drawn over him as his children, his size and at his centre: his own box, which meets
  // the candies, stays his picture's. Coat 1 is the white coat of his own picture.
  const Size size = doctor->getContentSize();
  auto over = [&](const std::string& file) {
    Sprite* s = Sprite::create(file);
    s->setPosition({size.width / 2, size.height / 2});
    doctor->addChild(s, 0);
    return s;
  };
  if (DressUpStatics::coatselected > 1) over("jumpingGame/coat-" + std::to_string(DressUpStatics::coatselected) + ".png");
  over("jumpingGame/cap-" + std::to_string(DressUpStatics::capselected) + ".png");
  Sprite* blink = over("jumpingGame/doctor-blink.png");
  blink->setOpacity(0);
  frame::startBlink(blink, 3.5f);
}

void JumpingGame::addTwinkles() {
  // A glint of light now and then, each in its turn: on a few of the sky's stars (they
  // scroll with it) and on each good candy's shine, so the waiting field never stands still.
  constexpr float kPeriod = 6.7f;
  int turn = 0;
  auto twinkle = [&](Node* on, Vec2 at, float scale) {
    Sprite* glint = Sprite::create("FindDifference/star 1.png");
    glint->setPosition(at);
    glint->setScale(scale);
    glint->setOpacity(0);
    on->addChild(glint, 1);
    const float delay = 0.6f + 0.45f * static_cast<float>(turn++);
    glint->runAction(repeatForever(sequence({delayTime(delay), fadeIn(0.2f), fadeOut(0.5f), delayTime(kPeriod - 0.7f - delay)})));
  };
  // The sky picture's stars, picture points from its lower-left corner.
  constexpr Vec2 kSkyStars[] = {{80, 540}, {420, 560}, {220, 630}, {500, 700}};
  for (Sprite* sky : {backgroundA, backgroundB})
    for (Vec2 star : kSkyStars) twinkle(sky, star, 0.6f);
  for (Sprite* candy : candies)
    if (!isBad(candy->getTag()))
      twinkle(candy, {0.4f * candy->getContentSize().width, 0.72f * candy->getContentSize().height}, 0.85f);
}
