/*
 * Gives scenes their common helpers for hit tests, tool drags, particle bursts, ads and scene
 * changes. A touch becomes a point in design space, which the hit tests compare with node boxes,
 * converting it first when a node is nested. Bursts are created stopped and stay quiet until one
 * of the play functions restarts them. Delayed work runs as actions on a node.
 */
#include "shared/SceneFrame.h"

#include "engine/Audio.h"
#include "shared/HostBridge.h"

namespace frame {

engine::Sprite* addSprite(engine::Node* parent, const char* file, engine::Vec2 at, int z) {
  engine::Sprite* s = engine::Sprite::create(file);
  s->setPosition(at);
  parent->addChild(s, z);
  return s;
}

// Neither node may be null here, unlike in the hit tests below.
bool boxesMeet(engine::Node* a, engine::Node* b) { return a->getBoundingBox().intersectsRect(b->getBoundingBox()); }

using namespace engine;

Vec2 touchPoint(const Touches& touches) {
  // An event without touches gives a default point, since front() needs at least one element.
  if (touches.empty()) return {};
  return Director::instance().convertToGL(touches.front()->getLocationInView());
}

bool hit(Node* node, Vec2 p) { return node && node->getBoundingBox().containsPoint(p); }

namespace {
// A parent scaled to nothing (a closed dialog) has no space to convert into: nothing
// inside it can be hit.
bool collapsed(Node* n) {
  if (!n) return false;
  Affine t = n->nodeToWorldTransform();
  // This is the determinant of the transform. A scale of 0 makes all four terms 0, and such a
  // matrix has no inverse, which converting a world point into the node's space requires.
  return t.a * t.d - t.b * t.c == 0;
}
}  // namespace

bool hitNested(Node* node, Vec2 p) {
  if (!node) return false;
  Node* parent = node->getParent();
  if (collapsed(parent)) return false;
  Vec2 local = parent ? parent->convertToNodeSpace(p) : p;
  return node->getBoundingBox().containsPoint(local);
}

bool boxHoldsNodePosition(Node* holder, Node* target) {
  if (!holder || !target) return false;
  Node* hp = holder->getParent();
  Node* tp = target->getParent();
  // Only the holder's parent is checked: the target's position goes outward to world space, which
  // needs no inverse, and then inward to the holder's parent, which does.
  if (collapsed(hp)) return false;
  Vec2 world = tp ? tp->convertToWorldSpace(target->getPosition()) : target->getPosition();
  Vec2 local = hp ? hp->convertToNodeSpace(world) : world;
  return holder->getBoundingBox().containsPoint(local);
}

void sendHome(Node* tool, Vec2 home) {
  if (tool) tool->runAction(moveTo(0.5f, home));
}

void sendHomeHidden(Node* tool, Vec2 home) {
  // The zero-length fade is the last step of the sequence, so the copy stays visible for the whole
  // trip.
  if (tool) tool->runAction(sequence({moveTo(0.5f, home), fadeOut(0)}));
}

void trayReturn(Node* trayPicture) {
  // The delay equals the 0.5 s trip in sendHomeHidden, so when both start together the tray
  // picture appears just as the copy vanishes.
  if (trayPicture) trayPicture->runAction(sequence({delayTime(0.5f), fadeIn(0)}));
}

ParticleSystem* taskCompletionParticle(Layer* layer, float scale) {
  ParticleSystem* burst = ParticleSystem::create("common/taskCompletion.plist");
  Size s = Director::instance().getWinSize();
  burst->setPosition(s.width * 0.5f, s.height * 0.5f);
  layer->addChild(burst, 100);
  burst->setScale(scale);
  burst->stopSystem();
  return burst;
}

void playBurst(ParticleSystem* burst) {
  if (burst) burst->resetSystem();
}

void playBurstAt(ParticleSystem* burst, Vec2 where) {
  if (!burst) return;
  burst->setPosition(where);
  burst->resetSystem();
}

// No position is set here, so the caller has to place the burst, for example through playBurstAt.
ParticleSystem* miniGameStarParticle(Layer* layer) {
  ParticleSystem* p = ParticleSystem::create("HitMiniGame/cloth_stars.plist");
  p->setStartSize(0.1f);
  p->setEndSize(0.1f);
  p->setScale(0.3f);
  p->setDuration(0.8f);
  p->setEmissionRate(2000);
  layer->addChild(p, 30);
  p->stopSystem();
  return p;
}

ParticleSystem* dressUpStarParticle(Layer* layer) {
  ParticleSystem* p = ParticleSystem::create("doctor dressup/cloth_stars.plist");
  p->setStartSize(1.0f);
  p->setEndSize(2.0f);
  p->setScale(0.2f);
  p->setDuration(1.0f);
  Size s = Director::instance().getWinSize();
  // In a window of 1024 by 768 this is about (614, 431).
  p->setPosition(0.59974f * s.width, 0.561719f * s.height);
  layer->addChild(p, 100);
  p->stopSystem();
  return p;
}

void showAd(const std::string& placement) { host::hostBridge().showInterstitial(placement); }

void showAdAfter(Layer* layer, float delay, const std::string& placement) {
  // The placement is captured by value because the callback runs after this call has returned,
  // when the caller's string may be gone.
  layer->runAction(sequence({delayTime(delay), callFunc([placement] { showAd(placement); })}));
}

void replaceWith(Scene* scene, Transition t) { Director::instance().replaceScene(scene, t); }

void leaveTo(Scene* scene, Transition t) { Director::instance().replaceAllScenes(scene, t); }

// The id is taken by reference and 0 means no loop, so a second call does nothing and cannot stop
// an effect twice.
void stopLoop(unsigned& id) {
  if (id) audio().stopEffect(id);
  id = 0;
}

void popSelf(Layer* layer) {
  auto& d = Director::instance();
  const auto& stack = d.getSceneStack();
  // The layer's parent is its scene. The empty test has to come before back(), which needs at
  // least one entry.
  if (!layer || stack.empty() || stack.back() != layer->getParent()) {
    log("a scene already left asked to pop; ignored");
    return;
  }
  d.popScene();
}

}  // namespace frame
