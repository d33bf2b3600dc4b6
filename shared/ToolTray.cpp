#include "shared/ToolTray.h"

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"

#include <algorithm>

namespace frame {

using namespace engine;

namespace {
Vec2 frac(float a, float b) {
  Size s = Director::instance().getWinSize();
  return {static_cast<float>(static_cast<double>(a) * s.width), static_cast<float>(static_cast<double>(b) * s.height)};
}
}  // namespace

ActionPtr pulseForever(float scale, float seconds) {
  return repeatForever(sequence({scaleTo(seconds, scale), scaleTo(seconds, 1.0f)}));
}

namespace {

// The glow is the tray picture's own child behind it: its scale comes with the picture, and
// the picture's box (what a touch tests) is unchanged. It shines only while the picture
// stands where it began to pulse: a tool picked up and carried away leaves its glow behind.
class TrayGlow : public Node {
 public:
  // The halo's size: a little beyond the picture, within what a tray slot holds.
  static constexpr float kReach = 1.4f, kSmallest = 90, kLargest = 170;

  static void attachTo(Node* picture) {
    TrayGlow* glow = nullptr;
    for (Node* c : picture->getChildren())
      if (auto* g = dynamic_cast<TrayGlow*>(c)) glow = g;
    if (!glow) {
      glow = new TrayGlow();
      glow->autorelease();
      Sprite* halo = Sprite::create("common/tray-glow.png");
      const Size of = picture->getContentSize(), own = halo->getContentSize();
      if (own.width > 0 && own.height > 0)
        halo->setScale(std::clamp(kReach * of.width, kSmallest, kLargest) / own.width,
                       std::clamp(kReach * of.height, kSmallest, kLargest) / own.height);
      glow->addChild(halo);
      glow->setPosition(of.width / 2, of.height / 2);
      glow->setVisible(false);
      picture->addChild(glow, -1);
      glow->scheduleUpdate();
    }
    glow->home_ = picture->getPosition();
  }

  void update(float) override {
    const Node* picture = getParent();
    setVisible(picture && picture->getOpacity() == 255 && picture->getNumberOfRunningActions() > 0 &&
               picture->getPosition().distance(home_) < 1);
  }

 private:
  Vec2 home_;
};

}  // namespace

void glowWhilePulsing(Node* n) {
  if (n) TrayGlow::attachTo(n);
}

void toolPulse(Node* n, float scale, float seconds) {
  if (!n) return;
  n->runAction(pulseForever(scale, seconds));
  glowWhilePulsing(n);
}

void trayPulse(Node* n, float scale, float seconds) {
  if (!n) return;
  glowWhilePulsing(n);
  n->stopAllActions();
  n->setScale(1);
  n->runAction(pulseForever(scale, seconds));
}

void trayStill(Node* n) {
  if (!n) return;
  n->stopAllActions();
  n->setScale(1);
}

void MeasuringBar::build(Layer* layer) {
  hiddenAt = frac(1.2f, 0.6f);
  shownAt = frac(0.9f, 0.6f);
  cover = Sprite::create("checkupscene/barCover.png");
  cover->setPosition(hiddenAt);
  cover->setTag(1);
  layer->addChild(cover, 15);
  bar = ProgressTimer::create(Sprite::create("checkupscene/bar.png"));
  bar->setMidpoint({0, 0});
  bar->setBarChangeRate({0, 1});
  bar->setPercentage(0);
  bar->setPosition(frac(0.03125f, 0.132292f));
  cover->addChild(bar, 1);
}

void MeasuringBar::slideIn() {
  if (!cover || !(cover->getPosition() == hiddenAt)) return;
  cover->runAction(easeBackInOut(engine::moveTo(1, shownAt)));
}

void MeasuringBar::slideOut() {
  if (!cover) return;
  // A slide-in still under way would fight the way out.
  cover->stopAllActions();
  cover->runAction(easeBackInOut(engine::moveTo(1, hiddenAt)));
  // A fill still running would go on under the cover and start the next step's bar
  // from where it got to.
  if (bar) {
    bar->stopAllActions();
    bar->setPercentage(0);
  }
}

void MeasuringBar::fill(float seconds) {
  if (bar) bar->runAction(progressTo(seconds, 100));
}

void MeasuringBar::setPercentage(float p) {
  if (bar) bar->setPercentage(p);
}

float MeasuringBar::percentage() const { return bar ? bar->getPercentage() : 0; }

void burstAt(ParticleSystem* burst, Vec2 p) {
  if (burst) {
    burst->setPosition(p);
    burst->resetSystem();
  }
  audio().playEffect("sounds/sparkle.wav");
}

}  // namespace frame
