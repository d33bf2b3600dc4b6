#include "shared/SkinTools.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "shared/SceneFrame.h"

namespace skin {

using namespace engine;

// ---------------------------------------------------------------- bar

void StepBar::begin() {
  if (!bar.cover || bar.cover->getTag() != 1) return;
  bar.cover->setTag(0);
  // A slide-out of the step before may still be on its way: this slide replaces it.
  bar.cover->stopAllActions();
  if (bar.bar) bar.bar->stopAllActions();
  bar.setPercentage(0);
  bar.cover->runAction(easeBackInOut(engine::moveTo(1, bar.shownAt)));
}

void StepBar::add(float points) { bar.setPercentage(std::min(100.0f, bar.percentage() + points)); }

void StepBar::end() {
  if (!bar.cover) return;
  // A fill still running would otherwise go on changing the bar after its step.
  if (bar.bar) bar.bar->stopAllActions();
  bar.setPercentage(100);
  bar.cover->setTag(1);
  bar.cover->stopAllActions();
  bar.cover->runAction(easeBackInOut(engine::moveTo(1, bar.hiddenAt)));
}

// ---------------------------------------------------------------- dragging

void DraggedTool::pick() {
  tool->setTag(1);
  tool->stopAllActions();
  tool->setScale(1);
}

void DraggedTool::follow(Vec2 finger, Node* probe) {
  tool->setPosition(finger);
  if (probe) probe->setPosition(finger + numbers.probeOffset);
}

void DraggedTool::goHome(float seconds) { tool->runAction(engine::moveTo(seconds, numbers.home)); }

std::vector<Sprite*> itemsUnder(Node* probe, const std::vector<Sprite*>& items) {
  std::vector<Sprite*> hit;
  for (Sprite* item : items)
    if (item->getTag() != 100 && frame::boxesMeet(probe, item)) hit.push_back(item);
  return hit;
}

void removeItems(std::vector<Sprite*>& items, const std::vector<Sprite*>& gone) {
  items.erase(std::remove_if(items.begin(), items.end(),
                             [&](Sprite* s) { return std::find(gone.begin(), gone.end(), s) != gone.end(); }),
              items.end());
}

// ---------------------------------------------------------------- laser

void LaserTool::build(Layer* layer, Size screen, const ToolNumbers& n) {
  numbers = n;
  tool = frame::addSprite(layer, "lungscene/lazer.png", n.home, 1);
  tool->setAnchorPoint({0.15f, 0.9f});
  tool->setOpacity(100);
  light = frame::addSprite(tool, "lungscene/lazer-light.png", frame::at(screen, -0.035937f, 0.913541f), -1);
  light->setOpacity(0);

  smoke = ParticleSystem::createSmoke();
  smoke->setPosition(840.8335f, 151.0f);
  layer->addChild(smoke, 13);
  smoke->setScale(0.5f);
  smoke->setLife(0.5f);
  smoke->setDuration(0.5f);
  smoke->setStartColor({1, 1, 1, 1});
  smoke->setEndColor({1, 1, 1, 1});
  smoke->setGravity({0, 100});
  smoke->setEmissionRate(250);
  smoke->stopSystem();
}

std::vector<Sprite*> LaserTool::sweep(Vec2 finger, Node* probe, std::vector<Sprite*>& items, StepBar& bar) {
  follow(finger, probe);
  bar.begin();
  std::vector<Sprite*> burned = itemsUnder(probe, items);
  for (Sprite* item : burned) {
    bar.add(numbers.barStep);
    light->stopAllActions();
    light->runAction(sequence({fadeIn(0.2f), delayTime(0.5f), fadeOut(0.2f)}));
    smoke->setPosition(item->getPosition());
    smoke->resetSystem();
    audio().playEffect("sounds/lazer.wav");
    item->runAction(scaleTo(1, 0));
  }
  removeItems(items, burned);
  return burned;
}

void LaserTool::retire(int opacity) {
  std::vector<FiniteActionPtr> steps{delayTime(1), engine::moveTo(0.5f, numbers.home)};
  if (opacity != 255) steps.push_back(fadeTo(0, opacity));
  tool->runAction(sequence(std::move(steps)));
}

// ---------------------------------------------------------------- cream

void CreamTool::build(Layer* l, const ToolNumbers& n) {
  layer = l;
  numbers = n;
  tool = frame::addSprite(l, "lungscene/5.png", n.home, 1);
  tool->setOpacity(100);
}

std::vector<Sprite*> CreamTool::sweep(Vec2 finger, Node* probe, std::vector<Sprite*>& spots, StepBar& bar,
                                      ParticleSystem* burst) {
  // Dragged again before its dab ended: the tube is in the hand, upright.
  if (tool->getNumberOfRunningActions() > 0) {
    tool->stopAllActions();
    tool->setRotation(0);
  }
  follow(finger, probe);
  bar.begin();
  std::vector<Sprite*> treated = itemsUnder(probe, spots);
  for (Sprite* spot : treated) {
    Vec2 at = spot->getPosition();
    tool->stopAllActions();
    tool->setRotation(0);
    tool->setPosition(at + Vec2(100, 20));
    tool->runAction(sequence({rotateTo(0.3f, -60), rotateTo(0.3f, 0), engine::moveTo(0.3f, numbers.home)}));
    bar.add(numbers.barStep);
    spot->runAction(sequence({delayTime(0.3f), fadeOut(0.3f)}));
    Sprite* cream = frame::addSprite(layer, "lungscene/cream.png", at);
    cream->setOpacity(0);
    cream->runAction(sequence({delayTime(0.3f), fadeIn(0.3f), fadeOut(0.3f), removeSelf()}));
    frame::burstAt(burst, at);
  }
  removeItems(spots, treated);
  return treated;
}

}  // namespace skin
