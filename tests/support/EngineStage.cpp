/*
 * Builds a bare scene for engine tests and pictures made from computed pixels. Input reaches a
 * ProbeLayer's handlers, which all go through record() into the journal; a Stage's layers share
 * one journal, so it shows the order of events across scenes.
 */
#include "tests/support/EngineStage.h"

#include <SDL.h>

#include "engine/Texture.h"

using namespace engine;

ProbeLayer* ProbeLayer::create(const std::string& name, std::vector<std::string>* journal) {
  auto* l = new ProbeLayer();
  l->init();
  l->name = name;
  l->journal = journal;
  l->setTouchEnabled(true);
  l->setKeypadEnabled(true);
  l->autorelease();
  return l;
}

void ProbeLayer::record(const std::string& phase, const Touches& t) {
  // The back key is journalled but is not a touch.
  if (phase != "back") ++touchEvents;
  if (journal) journal->push_back(name + " " + phase);
  lastTouches = t;
  // Runs after the journal entry is written and while lastTouches is still filled, so a hook can
  // read both.
  if (hook) hook(phase);
  lastTouches.clear();
}

Stage::Stage() {
  scene = Scene::create();
  root = ProbeLayer::create("root", &journal);
  scene->addChild(root);
  Director::instance().replaceScene(scene);
  // One frame runs here so that a test starts with the new scene in place.
  h.frames(1);
}

ProbeLayer* Stage::pushProbeScene(const std::string& name) {
  Scene* s = Scene::create();
  ProbeLayer* l = ProbeLayer::create(name, &journal);
  s->addChild(l);
  Director::instance().pushScene(s);
  h.frames(1);
  return l;
}

namespace {
Sprite* spriteFromPixels(int w, int h, const std::function<uint32_t(int x, int y)>& colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t c = colour(x, y);
      // The pitch is in bytes, hence the division by 4 for a 32-bit pixel. Colours are 0xRRGGBBAA:
      // 0xff0000ff is opaque red.
      px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, c >> 24, (c >> 16) & 255, (c >> 8) & 255, c & 255);
    }
  SpriteFrame f;
  f.texture = Texture::createFromSurface(s, "<test picture>");
  f.rect = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
  SDL_FreeSurface(s);
  return Sprite::createWithSpriteFrame(f);
}
}  // namespace

Sprite* solidSprite(uint8_t r, uint8_t g, uint8_t b, int w, int h) {
  uint32_t c = (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | 255;
  return spriteFromPixels(w, h, [c](int, int) { return c; });
}

Sprite* splitSprite(uint32_t left, uint32_t right, int w, int h) {
  // With an odd width the right part gets the extra column: 33 gives 16 and 17.
  return spriteFromPixels(w, h, [=](int x, int) { return x < w / 2 ? left : right; });
}
