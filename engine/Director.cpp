/*
 * Runs scenes from a stack: calls that replace, push or pop edit stack_ and leave running_ alone,
 * and step() brings running_ into line with the top after the frame's actions and scheduled
 * methods. Only a scene started on an empty stack enters at once. The stack, running_ and the two
 * transition pointers each hold their own retain, so one scene may be held several times and each
 * holder must release its own. Touches and the Back key go to layers of running_, and none are
 * delivered during a transition.
 */
#include "engine/Director.h"

#include "engine/Texture.h"

#include <algorithm>

#include "engine/Renderer.h"

namespace engine {

Director& Director::instance() {
  static Director* d = new Director();  // never destroyed: nodes may outlive static teardown
  return *d;
}

// ---------------------------------------------------------------- coordinates

Vec2 Director::convertToGL(Vec2 view) const {
  // Scales to design units, then flips y, as view y grows downwards. With a 1280x1920 frame and a
  // 640x960 design, view (320, 480) gives (160, 720). A frame side of zero scales by 1 instead of
  // dividing by zero.
  float sx = frame_.width > 0 ? design_.width / frame_.width : 1;
  float sy = frame_.height > 0 ? design_.height / frame_.height : 1;
  return {view.x * sx, design_.height - view.y * sy};
}

Vec2 Director::convertToUI(Vec2 gl) const {
  float sx = design_.width > 0 ? frame_.width / design_.width : 1;
  float sy = design_.height > 0 ? frame_.height / design_.height : 1;
  // Undoes convertToGL, so y is flipped first, while still in design units.
  return {gl.x * sx, (design_.height - gl.y) * sy};
}

Vec2 Touch::getLocation() const { return Director::instance().convertToGL(view_); }
Vec2 Touch::getPreviousLocation() const { return Director::instance().convertToGL(previous_); }
Vec2 Touch::getStartLocation() const { return Director::instance().convertToGL(start_); }

// ---------------------------------------------------------------- layers and scenes

Layer* Layer::create() {
  auto* l = new Layer();
  if (!l->init()) {
    // The autorelease pool does not know the layer yet, so it can be deleted directly.
    delete l;
    return nullptr;
  }
  l->autorelease();
  return l;
}

Layer::Layer() {
  ignoreAnchor_ = true;
  anchor_ = {0.5f, 0.5f};
  size_ = Director::instance().getWinSize();
}

bool Layer::init() {
  size_ = Director::instance().getWinSize();
  return true;
}

Scene* Scene::create() {
  auto* s = new Scene();
  s->autorelease();
  return s;
}

Scene::Scene() {
  ignoreAnchor_ = true;
  anchor_ = {0.5f, 0.5f};
  size_ = Director::instance().getWinSize();
}

// ---------------------------------------------------------------- scene stack

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (!stack_.empty()) {
    replaceScene(scene);
    return;
  }
  scene->retain();
  stack_.push_back(scene);
  applySceneChange();
}

void Director::replaceScene(Scene* scene, Transition t) {
  if (!scene) return;
  if (stack_.empty()) {
    runWithScene(scene);
    return;
  }
  // Retain comes before release, so passing the scene that is already on top cannot free it. The
  // old top, if it is running, lives on through the retain of running_.
  scene->retain();
  stack_.back()->release();
  stack_.back() = scene;
  pendingTransition_ = t;
}

void Director::replaceAllScenes(Scene* scene, Transition t) {
  if (!scene) return;
  while (stack_.size() > 1) {
    Scene* below = stack_.front();
    stack_.erase(stack_.begin());
    // A scene that is still running or fading out is not cleaned up here; exitScene does that once
    // it has left the screen and finds it off the stack.
    if (below != running_ && below != transitionOut_) {
      below->cleanup();
    }
    below->release();
  }
  replaceScene(scene, t);
}

void Director::pushScene(Scene* scene) {
  if (!scene) return;
  scene->retain();
  stack_.push_back(scene);
  pendingTransition_ = Transition::none();
}

void Director::popScene() {
  if (stack_.empty()) return;
  sceneReleased_ = true;
  stack_.back()->release();
  stack_.pop_back();
  pendingTransition_ = Transition::none();
  // Only the start of step() tests ended_, so a frame already under way still applies the change
  // and takes the last scene out.
  if (stack_.empty()) end();
}

void Director::end() { ended_ = true; }

void Director::exitScene(Scene* s, bool releaseIt) {
  if (!s) return;
  sceneReleased_ = true;
  if (s->isRunning()) s->onExit();
  // A scene still on the stack is merely suspended below another, so it keeps its state for its
  // return.
  if (std::find(stack_.begin(), stack_.end(), s) == stack_.end()) s->cleanup();
  if (releaseIt) s->release();
}

void Director::finishTransition() {
  if (!transitionIn_) return;
  Scene* out = transitionOut_;
  Scene* in = transitionIn_;
  // Cleared before onExit can run, so code called from there no longer sees a transition. The
  // local pointers carry the two retains still to be dropped.
  transitionOut_ = transitionIn_ = nullptr;
  exitScene(out, true);
  in->release();
}

void Director::applySceneChange() {
  Scene* top = stack_.empty() ? nullptr : stack_.back();
  if (top == running_) return;
  // A change during a transition cuts it short: the outgoing scene exits now, and the incoming
  // one, still held by running_, becomes the old scene below.
  if (transitionIn_) finishTransition();
  Scene* old = running_;
  Transition t = pendingTransition_;
  pendingTransition_ = Transition::none();
  running_ = top;
  ++runningSerial_;
  if (top) top->retain();
  if (old && top && t.kind != Transition::Kind::None && t.duration > 0) {
    transitionOut_ = old;  // keeps the running retain until the transition ends
    transitionIn_ = top;
    // The new scene now has three retains: the stack's, that of running_ and the transition's.
    // finishTransition drops the last.
    top->retain();
    transition_ = t;
    transitionElapsed_ = 0;
    if (!top->isRunning()) top->onEnter();
    return;
  }
  exitScene(old, true);
  if (top && !top->isRunning()) top->onEnter();
}

// ---------------------------------------------------------------- frame loop

void Director::step(float dt, bool draw) {
  if (ended_ || !animating_) return;
  totalTime_ += dt;
  ++frames_;
  actions_.update(dt);
  scheduler_.update(dt);
  applySceneChange();
  if (transitionIn_) {
    transitionElapsed_ += dt;
    // The frame that starts a transition already counts its dt. With dt 0.1 and a duration of 0.3,
    // the third frame ends it; the small margin is needed because the floats, summed as doubles,
    // fall just short of 0.3.
    if (transitionElapsed_ + 1e-6 >= transition_.duration) finishTransition();
  }
  if (draw) drawScene();
  // Must precede the texture sweep: objects waiting in the pool may still hold pictures.
  drainAutoreleasePool();
  if (sceneReleased_) {
    // Decoded pictures no live node, font or frame set holds any more: without this every
    // picture ever shown stays in memory for the rest of the run.
    sceneReleased_ = false;
    TextureCache::instance().removeUnused();
  }
  TextureCache::instance().endFrame();
}

void Director::drawScene() {
  if (!renderer_) return;
  Renderer& r = *renderer_;
  r.beginFrame();
  Affine id;
  if (transitionIn_) {
    float t = transition_.duration > 0 ? static_cast<float>(transitionElapsed_ / transition_.duration) : 1;
    t = std::clamp(t, 0.0f, 1.0f);
    Rect all(0, 0, design_.width, design_.height);
    // Black covers the old scene in the first half and uncovers the new one in the second. At t =
    // 0.25 and t = 0.75 its alpha is 127; at 0.5 it is 255, which hides the switch.
    if (transition_.kind == Transition::Kind::Fade) {
      if (t < 0.5f) {
        transitionOut_->visit(r, id);
        r.fillRect(all, 0, 0, 0, static_cast<uint8_t>(255 * std::min(1.0f, t * 2)));
      } else {
        transitionIn_->visit(r, id);
        r.fillRect(all, 0, 0, 0, static_cast<uint8_t>(255 * std::min(1.0f, (1 - t) * 2)));
      }
    } else {
      transitionOut_->visit(r, id);
      // The old scene stays fully drawn beneath; only the new one is blended in by t. The alpha
      // goes back to 1 afterwards so that it does not affect later drawing.
      r.setGlobalAlpha(t);
      transitionIn_->visit(r, id);
      r.setGlobalAlpha(1);
    }
  } else if (running_) {
    running_->visit(r, id);
  }
  r.endFrame();
}

// ---------------------------------------------------------------- input

void Director::collectTouchLayers(Node* n, std::vector<RefPtr<Layer>>& out, bool keypad) {
  if (auto* l = dynamic_cast<Layer*>(n)) {
    // Holding a reference keeps the layer alive even if a handler removes it during delivery. A
    // parent is listed before its children.
    if (keypad ? l->isKeypadEnabled() : l->isTouchEnabled()) out.emplace_back(l);
  }
  n->sortChildren();  // drawing order, also when no frame has been drawn yet
  for (Node* c : n->getChildren()) collectTouchLayers(c, out, keypad);
}

// Asked again just before each delivery, because an earlier handler may have taken the layer out
// of the scene.
bool Director::inRunningScene(Node* n) const {
  for (Node* p = n; p; p = p->getParent())
    if (p == running_) return true;
  return false;
}

void Director::handleTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& list) {
  if (ended_ || !animating_ || list.empty()) return;
  // A finger put down while input is blocked is not followed: its moves and its end
  // would reach a scene that never saw it begin.
  const bool blocked = !running_ || transitionIn_;
  // A scene that has already asked for another (the change waits for the end of the
  // frame) takes no new fingers: a second finger on the same button would build the
  // next scene twice. Fingers it already follows still move and end.
  const bool leaving = sceneChangePending();
  Touches set;
  std::vector<int> finished;
  for (auto& [id, view] : list) {
    auto it = touches_.find(id);
    if (phase == TouchPhase::Began) {
      if (it != touches_.end()) touches_.erase(it);  // a lost end: start over
      if (blocked || leaving) continue;
      auto t = std::make_unique<Touch>(id, view);
      set.push_back(t.get());
      // The serial, not the scene pointer, marks the owner. A finger put down at serial 3 stays
      // cut off after a push (4) and a pop (5), although the same scene runs again.
      touches_[id] = Finger{std::move(t), runningSerial_};
    } else {
      if (it == touches_.end()) continue;  // never began (e.g. during a transition)
      const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
      // Noted before the scene test, so a finger whose scene has gone is still forgotten when it
      // lifts.
      if (ends) finished.push_back(id);
      // Its scene has gone (replaced, or suspended below a pushed one, or popped).
      if (it->second.scene != runningSerial_) continue;
      it->second.touch->moveTo(view);
      set.push_back(it->second.touch.get());
    }
  }
  if (!set.empty() && !blocked) {
    RefPtr<Scene> keep(running_);
    std::vector<RefPtr<Layer>> layers;
    collectTouchLayers(running_, layers, false);
    // Top-most first; every layer gets the event (none swallows it).
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
      Layer* l = it->get();
      if (!inRunningScene(l) || !l->isTouchEnabled()) continue;
      switch (phase) {
        case TouchPhase::Began: l->onTouchesBegan(set); break;
        case TouchPhase::Moved: l->onTouchesMoved(set); break;
        case TouchPhase::Ended: l->onTouchesEnded(set); break;
        case TouchPhase::Cancelled: l->onTouchesCancelled(set); break;
      }
    }
  }
  // Erased only after delivery, since set holds bare pointers to touches that touches_ owns.
  for (int id : finished) touches_.erase(id);
}

void Director::handleBackKey() {
  if (ended_ || !animating_ || !running_ || transitionIn_ || sceneChangePending()) return;
  RefPtr<Scene> keep(running_);
  std::vector<RefPtr<Layer>> layers;
  collectTouchLayers(running_, layers, true);
  // Layers get the key in drawing order, the reverse of touches.
  for (auto& l : layers)
    if (inRunningScene(l.get()) && l->isKeypadEnabled()) l->onKeyBack();
}

// ---------------------------------------------------------------- notifications

void Director::addObserver(const std::string& name, void* owner, std::function<void()> fn) {
  observers_.push_back({name, owner, std::move(fn)});
}

void Director::removeObserver(void* owner) {
  // Drops every entry of this owner, whatever its name.
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                  [owner](const Observer& o) { return o.owner == owner; }),
                   observers_.end());
}

void Director::postNotification(const std::string& name) {
  // Call-backs may add or remove observers, which would invalidate a loop over the live list. Such
  // changes count from the next post.
  auto copy = observers_;
  for (auto& o : copy)
    if (o.name == name && o.fn) o.fn();
}

// ---------------------------------------------------------------- reset

void Director::reset() {
  if (transitionIn_) finishTransition();
  Scene* running = running_;
  running_ = nullptr;
  if (running) {
    if (running->isRunning()) running->onExit();
    running->cleanup();
    running->release();
  }
  // The running scene is usually on the stack too; this loop drops the stack's own retain, the one
  // of running_ having gone above.
  for (Scene* s : stack_) {
    if (s->isRunning()) s->onExit();
    s->cleanup();
    s->release();
  }
  stack_.clear();
  touches_.clear();
  pendingTransition_ = Transition::none();
  drainAutoreleasePool();
  scheduler_.clear();
  actions_.clear();
  observers_.clear();
  // Sizes, renderer and frame interval are left as they were, so a new run need not set them
  // again.
  ended_ = false;
  animating_ = true;
  totalTime_ = 0;
  frames_ = 0;
}

}  // namespace engine
