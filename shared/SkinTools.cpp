/*
 * Runs the tools of the skin treatments and the bar that shows a step's progress. On a move the
 * laser or cream claims the bar, collects the fresh items under its probe, starts their
 * animations, raises the bar once per item and takes them out of the caller's list. The removed
 * sprites are returned, so the scene can react to them, while their animations go on. The cover's
 * tag carries the bar's state between calls: begin claims it and end frees it for the next step.
 */
#include "shared/SkinTools.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "shared/SceneFrame.h"
#include "shared/TouchArea.h"

namespace skin {

using namespace engine;

// ---------------------------------------------------------------- bar

void StepBar::begin() {
  // Moves call this again and again during a drag. The tag lets only the first one through;
  // otherwise each move would restart the slide and wipe the progress back to 0.
  if (!bar.cover || bar.cover->getTag() != 1) return;
  bar.cover->setTag(0);
  // A slide-out of the step before may still be on its way: this slide replaces it.
  bar.cover->stopAllActions();
  if (bar.bar) bar.bar->stopAllActions();
  bar.setPercentage(0);
  bar.cover->runAction(easeBackInOut(engine::moveTo(1, bar.shownAt)));
}

// A bar at 90 raised by 20 stops at 100.
void StepBar::add(float points) { bar.setPercentage(std::min(100.0f, bar.percentage() + points)); }

void StepBar::end() {
  if (!bar.cover) return;
  // A fill still running would otherwise go on changing the bar after its step.
  if (bar.bar) bar.bar->stopAllActions();
  bar.setPercentage(100);
  // Back to 1, so that the next step's begin can claim the bar.
  bar.cover->setTag(1);
  bar.cover->stopAllActions();
  bar.cover->runAction(easeBackInOut(engine::moveTo(1, bar.hiddenAt)));
}

// ---------------------------------------------------------------- tools

Tool tool(Sprite* instrument, Node* probe, bool* step, Vec2 probeOffset, float barStep) {
  Tool t;
  t.instrument = instrument;
  t.tip = probe;
  // Home is wherever the instrument stands at this moment, so call this after it has been placed
  // and before it moves. The instrument must not be null.
  t.home = instrument->getPosition();
  t.step = step;
  t.ready = frame::DragTool::Ready::visible;
  t.success = frame::DragTool::Success::probeMeets;
  t.back = frame::DragTool::Return::glideHome;
  t.probeOffset = probeOffset;
  t.barStep = barStep;
  return t;
}

frame::DragTool::Drag Tool::move(Vec2 finger, Node* target) { return drag(finger, target); }

void Tool::takeInHand() {
  instrument->stopAllActions();
  // A pulse stopped midway would leave the tool at an in-between size.
  instrument->setScale(1);
}

// The result flags from touch::reached are matched to the fresh items by index, so both lists must
// keep the same order. The const_cast only restores the type the sprites had in the caller's list.
std::vector<Sprite*> Tool::itemsUnderProbe(const std::vector<Sprite*>& items) const {
  std::vector<const Node*> fresh;
  for (Sprite* item : items)
    if (item->getTag() != 100) fresh.push_back(item);
  std::vector<bool> under = touch::reached(tip, fresh);
  std::vector<Sprite*> hit;
  for (size_t i = 0; i < fresh.size(); ++i)
    if (under[i]) hit.push_back(static_cast<Sprite*>(const_cast<Node*>(fresh[i])));
  return hit;
}

std::vector<Sprite*> Tool::itemsMetByProbe(const std::vector<Sprite*>& items) const {
  std::vector<Sprite*> hit;
  for (Sprite* item : items)
    if (item->getTag() != 100 && touch::meet(tip, item)) hit.push_back(item);
  return hit;
}

void removeItems(std::vector<Sprite*>& items, const std::vector<Sprite*>& gone) {
  // Matches by pointer and keeps the order of the items that stay. Only the list shrinks; the
  // sprites are not destroyed here.
  items.erase(std::remove_if(items.begin(), items.end(),
                             [&](Sprite* s) { return std::find(gone.begin(), gone.end(), s) != gone.end(); }),
              items.end());
}

// ---------------------------------------------------------------- laser

ParticleSystem* addLaserSmoke(Layer* layer) {
  ParticleSystem* smoke = ParticleSystem::createSmoke();
  // Only a starting place: burn moves the smoke to the item before each puff.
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
  return smoke;
}

std::vector<Sprite*> Laser::burn(std::vector<Sprite*>& items, StepBar& bar) {
  bar.begin();
  std::vector<Sprite*> burned = itemsUnderProbe(items);
  for (Sprite* item : burned) {
    bar.add(barStep);
    // A flash lasts 0.9 s (0.2 + 0.5 + 0.2). Stopping the old one first keeps two fades from
    // working on the beam at once when items burn in quick succession.
    light->stopAllActions();
    light->runAction(sequence({fadeIn(0.2f), delayTime(0.5f), fadeOut(0.2f)}));
    smoke->setPosition(item->getPosition());
    smoke->resetSystem();
    audio().playEffect("sounds/lazer.wav");
    item->runAction(scaleTo(1, 0));
  }
  // Removal waits until the loop is done, and keeps the next move from burning an item that is
  // still shrinking.
  removeItems(items, burned);
  return burned;
}

void Laser::takeInHand() {
  Tool::takeInHand();
  if (aim) aim->setOpacity(255);
}

bool Laser::release() {
  if (aim) aim->setOpacity(0);
  return Tool::release();
}

void Laser::retire(int opacity) {
  if (aim) aim->setOpacity(0);
  std::vector<FiniteActionPtr> steps{delayTime(1), engine::moveTo(0.5f, home)};
  // The opacity changes only after the trip, 1.5 s after the call (1 s wait and 0.5 s move).
  if (opacity != 255) steps.push_back(fadeTo(0, opacity));
  instrument->runAction(sequence(std::move(steps)));
}

// ---------------------------------------------------------------- cream

std::vector<Sprite*> Cream::smear(std::vector<Sprite*>& spots, StepBar& bar, ParticleSystem* burst) {
  // Dragged again before its dab ended: the tube is in the hand, upright.
  if (instrument->getNumberOfRunningActions() > 0) {
    instrument->stopAllActions();
    instrument->setRotation(0);
  }
  bar.begin();
  std::vector<Sprite*> treated = itemsUnderProbe(spots);
  for (Sprite* spot : treated) {
    Vec2 at = spot->getPosition();
    // When one move treats several spots, each dab replaces the one before, so the tube ends up
    // dabbing the last spot and then going home.
    instrument->stopAllActions();
    instrument->setRotation(0);
    instrument->setPosition(at + Vec2(100, 20));
    instrument->runAction(sequence({rotateTo(0.3f, -60), rotateTo(0.3f, 0), engine::moveTo(0.3f, home)}));
    bar.add(barStep);
    // The spot fades from 0.3 s to 0.6 s, just while the cream fades in over it. The cream is gone
    // by 0.9 s, when the tube arrives home, and then removes itself.
    spot->runAction(sequence({delayTime(0.3f), fadeOut(0.3f)}));
    Sprite* cream = frame::addSprite(instrument->getParent(), "lungscene/cream.png", at);
    cream->setOpacity(0);
    cream->runAction(sequence({delayTime(0.3f), fadeIn(0.3f), fadeOut(0.3f), removeSelf()}));
    frame::burstAt(burst, at);
  }
  removeItems(spots, treated);
  return treated;
}

}  // namespace skin
