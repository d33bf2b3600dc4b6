#pragma once
// The skeleton every scene shares: factories with two-phase set-up, the touch point,
// hit tests, the drag conventions, the completion and star bursts, the interstitial
// request, and the scene changes of the Back key.
#include <string>

#include "engine/Action.h"
#include "engine/Assets.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "shared/Layout.h"

// The declarations every scene layer makes: its scene factory, its set-up, and its
// handlers of touch-down, touch-move, touch-up and the Back key (each scene defines them).
#define WARDMEDIC_SCENE_LAYER                                   \
  static engine::Scene* scene();                                \
  bool init() override;                                         \
  void onTouchesBegan(const engine::Touches& touches) override; \
  void onTouchesMoved(const engine::Touches& touches) override; \
  void onTouchesEnded(const engine::Touches& touches) override; \
  void onKeyBack() override

namespace frame {

// Layer factory: construction, then the virtual set-up. On success the layer goes to the
// deferred-release pool; on failure it is destroyed and null returned. Value-initialisation
// of a class without a user-written default constructor zero-fills the object first, so a
// member without an initialiser still starts at zero.
template <class T>
T* createLayer() {
  T* layer = new T();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

// Scene factory: a fresh engine scene whose only child (z 0) is one new layer of T.
// When the layer cannot be set up the scene stays empty (and a line is logged). It is
// built once its files are here (see engine::assets::arriveAt).
template <class T>
engine::Scene* createScene(const char* name) {
  return engine::assets::arriveAt(name, [name] {
    engine::Scene* scene = engine::Scene::create();
    if (T* layer = createLayer<T>()) {
      scene->addChild(layer, 0);
    } else {
      engine::log("%s: set-up failed, showing an empty scene", name);
    }
    return scene;
  });
}

// A sprite of `file` at `at`, added to `parent` at z-order `z`.
engine::Sprite* addSprite(engine::Node* parent, const char* file, engine::Vec2 at, int z = 0);
// The two nodes' boxes (in their common parent's space) overlap.
bool boxesMeet(engine::Node* a, engine::Node* b);

// The touch point: the first touch of the event, in design points (origin bottom-left).
engine::Vec2 touchPoint(const engine::Touches& touches);

// Hit test of a node added directly to the scene layer: its box contains the point.
bool hit(engine::Node* node, engine::Vec2 p);
// Hit test of a nested node: the point is converted into the parent's space first.
bool hitNested(engine::Node* node, engine::Vec2 p);
// True when `holder`'s box contains `target`'s position, both brought into `holder`'s
// parent space (a tool tip over a target ring).
bool boxHoldsNodePosition(engine::Node* holder, engine::Node* target);

// Drag conventions.
// Moves a tool back to its place in 0.5 s.
void sendHome(engine::Node* tool, engine::Vec2 home);
// A working copy goes home in 0.5 s and is hidden at the end of the move.
void sendHomeHidden(engine::Node* tool, engine::Vec2 home);
// The tray picture shows again 0.5 s later.
void trayReturn(engine::Node* trayPicture);

// Completion burst: "common/taskCompletion.plist" at the centre, z 100, stopped.
engine::ParticleSystem* taskCompletionParticle(engine::Layer* layer, float scale = 0.75f);
// Restarts a burst, optionally moved first.
void playBurst(engine::ParticleSystem* burst);
void playBurstAt(engine::ParticleSystem* burst, engine::Vec2 where);

// Star bursts: the mini-games' variant and the dress-up variant. Both stopped.
engine::ParticleSystem* miniGameStarParticle(engine::Layer* layer);
engine::ParticleSystem* dressUpStarParticle(engine::Layer* layer);

// Asks the host for an interstitial at a placement; `delay` > 0 runs it later on `layer`.
void showAd(const std::string& placement);
void showAdAfter(engine::Layer* layer, float delay, const std::string& placement);

// Scene changes. Leaving for the map releases any suspended scene below, so repeated
// exits from a pushed chain leave one scene on the stack.
void replaceWith(engine::Scene* scene, engine::Transition t);
void leaveTo(engine::Scene* scene, engine::Transition t);
inline engine::Transition fade0() { return engine::Transition::fade(0); }
inline engine::Transition crossFade1() { return engine::Transition::crossFade(1); }

// Pops the scene of `layer`, only while it is still the top of the stack: a timer that
// fires after the scene was already left (Back in the frame before) must not pop the
// scene that replaced it, which would empty the stack and end the game.
void popSelf(engine::Layer* layer);

// Looping effects stored by id: stop the id if set, then clear it.
void stopLoop(unsigned& id);

}  // namespace frame
