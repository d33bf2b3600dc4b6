// The ear treatment's layout: the ear close-up with its dirt patches, sore spots,
// pimples and germs, the water poured into it, the five tools, the probe, the next
// button, the thought bubble, the laser smoke and the bar; and the germs' wandering.
#include <cstdio>
#include <vector>

#include "engine/Action.h"
#include "scenes/EarScene.h"
#include "shared/SceneFrame.h"

using namespace engine;

namespace {

struct Place {
  float a, b;
};

const Place kDirt[5] = {{0.412338f, 0.587023f}, {0.235775f, 0.76619f}, {0.3514f, 0.696398f}, {0.192025f, 0.67244f},
                        {0.142025f, 0.580773f}};
const Place kSores[6] = {{0.080307f, 0.6755f},  {0.445151f, 0.676606f}, {0.602963f, 0.400565f},
                         {0.415463f, 0.233898f}, {0.656088f, 0.576606f}, {0.13265f, 0.39119f}};
const Place kPimples[6] = {{0.131088f, 0.858898f}, {0.445151f, 0.876606f}, {0.702963f, 0.600565f},
                           {0.415463f, 0.333898f}, {0.656088f, 0.776606f}, {0.13265f, 0.29119f}};
const Place kGerms[4] = {{0.523438f, 0.509818f}, {0.723438f, 0.609818f}, {0.315625f, 0.87961f},
                         {0.085938f, 0.747318f}};

// One leg of a germ's wandering: a wobble (rotate to 5° and back, 1 s each), a wait, or
// a move of `seconds` to a place.
struct Leg {
  enum Kind { Wobble, Wait, Move } kind;
  float seconds = 0;
  Place to{};
};
using W = Leg;
const std::vector<Leg> kPaths[4] = {
    {{W::Wobble}, {W::Move, 2, {0.09375f, 0.504609f}}, {W::Move, 1.7f, {0.232812f, 0.826484f}}, {W::Wobble},
     {W::Wait, 1}, {W::Move, 1.5f, {0.335938f, 0.698359f}}, {W::Move, 1, {0.435938f, 0.509818f}}},
    {{W::Wobble}, {W::Wait, 1}, {W::Move, 2, {0.09375f, 0.604609f}}, {W::Move, 1.7f, {0.232812f, 0.526484f}},
     {W::Wobble}, {W::Wait, 1}, {W::Move, 1.5f, {0.235938f, 0.598359f}}, {W::Move, 1, {0.235938f, 0.509818f}}},
    {{W::Wobble}, {W::Wait, 1}, {W::Move, 2, {0.314063f, 0.65461f}}, {W::Wobble},
     {W::Move, 1.7f, {0.53125f, 0.474401f}}, {W::Wait, 1}, {W::Move, 1.5f, {0.14375f, 0.653568f}},
     {W::Move, 1, {0.315625f, 0.87961f}}},
    {{W::Wobble}, {W::Wait, 1}, {W::Move, 2, {0.314063f, 0.44211f}}, {W::Wobble},
     {W::Move, 1.7f, {0.423438f, 0.705652f}}, {W::Wait, 1}, {W::Move, 1.5f, {0.26875f, 0.77336f}},
     {W::Move, 1, {0.085938f, 0.747318f}}},
};

}  // namespace

void EarScene::buildLayout() {
  background = frame::addSprite(this, "earscene/bg.png", pos(0.5f, 0.5f));
  tray = frame::addSprite(this, "checkupscene/tool/tabel.png", pos(0.5f, 0.024401f));

  char name[64];
  for (int i = 0; i < 5; ++i) {
    std::snprintf(name, sizeof name, "earscene/dirt/%d.png", i + 1);
    Sprite* patch = frame::addSprite(this, name, pos(kDirt[i].a, kDirt[i].b));
    patch->setTag(i + 1);
    dirtPieces.push_back(patch);
  }
  for (int i = 0; i < 6; ++i) {
    Sprite* spot = frame::addSprite(this, "earscene/lower-cut.png", pos(kSores[i].a, kSores[i].b));
    spot->setTag(i + 1);
    sorePieces.push_back(spot);
  }
  for (int i = 0; i < 6; ++i) {
    Sprite* pimple = frame::addSprite(this, "earscene/pimple.png", pos(kPimples[i].a, kPimples[i].b));
    pimple->setTag(i + 1);
    pimples.push_back(pimple);
  }
  for (int i = 0; i < 4; ++i) {
    std::snprintf(name, sizeof name, "earscene/germ/%d.png", i + 1);
    Sprite* germ = frame::addSprite(this, name, pos(kGerms[i].a, kGerms[i].b));
    germ->setTag(i + 1);
    germ->setScale(0.6f);
    germs.push_back(germ);
  }

  SpriteFrameCache::instance().addSpriteFramesWithFile("earscene/water/water.plist");
  waterSprite = Sprite::createWithSpriteFrameName("1.png");
  waterSprite->setPosition(pos(0.310677f, 0.501172f));
  addChild(waterSprite, 0);

  waterTool = frame::addSprite(this, "earscene/tool/1.png", waterHome());
  waterTool->setAnchorPoint({0.75f, 0.9f});
  cleanerTool = frame::addSprite(this, "earscene/tool/2.png", cleanerHome());
  cleanerTool->setOpacity(100);
  laser.build(this, screenSize, {pos(0.590625f, 0.147916f), {-115, 85}, 15});
  laserTool = laser.tool;
  laserLight = laser.light;
  laserSmoke = laser.smoke;
  pickerTool = frame::addSprite(this, "earscene/tool/4.png", pickerHome());
  pickerTool->setOpacity(100);
  pickerClosed = frame::addSprite(this, "earscene/tool/4b.png", pickerHome());
  pickerClosed->setOpacity(0);
  cream.build(this, {pos(0.910937f, 0.102083f), {-50, 80}, 15});
  creamTool = cream.tool;

  toolProbe = frame::addSprite(this, "common/r1.png", waterHome());
  toolProbe->setVisible(false);
  toolProbe->setScale(0.3f);

  doneButton = frame::addSprite(this, "common/btn_next.png", {580, 800}, 5);
  doneButton->setVisible(false);
  doneButton->runAction(repeatForever(sequence({scaleTo(1, 0.8f), scaleTo(1, 1.0f)})));

  thinkingBubble = frame::addSprite(this, "thinkings/1.png", pos(0.8375f, 0.827083f));
  thinkingBubble->setVisible(false);

  bar.build(this);
  barCover = bar.bar.cover;
  progressBar = bar.bar.bar;
}

void EarScene::startGermWander() {
  for (int g = 0; g < 4; ++g) {
    std::vector<FiniteActionPtr> legs;
    for (const Leg& leg : kPaths[g]) {
      switch (leg.kind) {
        case Leg::Wobble:
          legs.push_back(rotateTo(1, 5));
          legs.push_back(rotateTo(1, 0));
          break;
        case Leg::Wait:
          legs.push_back(delayTime(leg.seconds));
          break;
        case Leg::Move:
          legs.push_back(moveTo(leg.seconds, pos(leg.to.a, leg.to.b)));
          break;
      }
    }
    germs[g]->runAction(repeatForever(sequence(std::move(legs))));
  }
}
