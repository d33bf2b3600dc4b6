/*
 * Puts a question panel over a scene and opens a link only after three digits, spelled out as
 * words, have been tapped in order. With the gate switched off, openLink() passes the link
 * straight to the host bridge; otherwise it adds a panel that the static handlers find again by
 * its tag. A scene has to offer its touches and Back key to those handlers first and do nothing
 * more when they return true. A wrong digit or a tap outside the panel closes it without opening
 * the link.
 */
#include "shared/ParentalGate.h"

#include "engine/Random.h"
#include "engine/Renderer.h"
#include "shared/HostBridge.h"
#include "shared/SceneFrame.h"

using namespace engine;

namespace gate {
namespace {

bool gEnabled = false;

constexpr int kTag = 0x6a7e;  // the panel among the scene's children
constexpr int kDigits = 3;
constexpr float kKey = 84, kGap = 16;
const char* const kWords[10] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
const char* const kFont = "animation/font/dialoguefont.fnt";

// Keys 1-9 then 0, in two rows of five under the question.
Vec2 keyCorner(int digit) {
  // The row of five is 484 wide, so it starts at x 78. Digit 7 takes slot 6, at (178, 300); digit
  // 0 takes slot 9, at (478, 300).
  int slot = digit == 0 ? 9 : digit - 1;
  float x0 = 320 - (5 * kKey + 4 * kGap) / 2;
  return {x0 + (slot % 5) * (kKey + kGap), slot < 5 ? 420.0f : 300.0f};
}

Label* addText(Node* parent, const std::string& text, Vec2 at) {
  Label* l = Label::createWithBMFont(kFont, text, TextAlign::Center, 460);
  l->setPosition(at);
  parent->addChild(l, 1);
  return l;
}

// A box with the game's blue rim.
void framedBox(Renderer& r, const Rect& box, float rim, uint8_t red, uint8_t green, uint8_t blue) {
  r.fillRect(box, 52, 120, 170, 255);
  r.fillRect(Rect(box.minX() + rim, box.minY() + rim, box.size.width - 2 * rim, box.size.height - 2 * rim), red, green,
             blue, 255);
}

}  // namespace

void setEnabled(bool on) { gEnabled = on; }
bool isEnabled() { return gEnabled; }

ParentalGate::ParentalGate(std::string link) : link_(std::move(link)) {
  std::string words;
  for (int i = 0; i < kDigits; ++i) {
    // Digits may repeat, and each one indexes kWords, so it must stay within 0 to 9.
    answer_.push_back(randomInt(0, 9));
    words += (i ? ", " : "") + std::string(kWords[answer_.back()]);
  }
  addText(this, "For grown-ups", {320, 680});
  question_ = addText(this, "Tap " + words, {320, 600});
  progress_ = addText(this, "", {320, 540});
  for (int d = 0; d < 10; ++d) {
    Rect k = keyRect(d);
    addText(this, std::to_string(d), {k.midX(), k.midY()});
  }
  showProgress();
}

const std::string& ParentalGate::question() const { return question_->getString(); }

Rect ParentalGate::panelRect() { return Rect(60, 260, 520, 470); }

Rect ParentalGate::keyRect(int digit) const {
  Vec2 c = keyCorner(digit);
  return Rect(c.x, c.y, kKey, kKey);
}

// The transform is ignored: everything is drawn in the fixed 640 by 960 space that tapAt() tests
// against.
void ParentalGate::draw(Renderer& r, const Affine&) {
  // A veil over the scene, the panel with a rim, and the keys.
  r.fillRect(Rect(0, 0, 640, 960), 0, 0, 0, 150);
  framedBox(r, panelRect(), 8, 255, 246, 220);
  for (int d = 0; d < 10; ++d) framedBox(r, keyRect(d), 4, 255, 255, 255);
}

void ParentalGate::showProgress() {
  std::string marks;
  // After one right digit this gives "* _ _".
  for (int i = 0; i < kDigits; ++i) marks += (i ? " " : "") + std::string(i < static_cast<int>(given_) ? "*" : "_");
  progress_->setString(marks);
}

void ParentalGate::tapAt(Vec2 p) {
  int digit = -1;
  for (int d = 0; d < 10; ++d)
    if (keyRect(d).containsPoint(p)) digit = d;
  if (digit < 0) {
    // Beside the keys: nothing on the panel itself, a close outside it.
    if (!panelRect().containsPoint(p)) close();
    return;
  }
  // given_ stays below the answer's length here, because the last right digit closes the panel.
  if (digit != answer_[given_]) {
    close();
    return;
  }
  if (++given_ < answer_.size()) {
    showProgress();
    return;
  }
  // Copied first, because close() may release the last reference and destroy this object together
  // with link_.
  std::string link = link_;
  close();
  host::hostBridge().openURL(link);
}

void ParentalGate::close() { removeFromParent(); }

void ParentalGate::openLink(Node* scene, const std::string& link) {
  if (!gEnabled) {
    host::hostBridge().openURL(link);
    return;
  }
  // While a panel is up, a further link is ignored rather than stacked or queued.
  if (!scene || shownOn(scene)) return;
  auto* g = new ParentalGate(link);
  g->autorelease();
  scene->addChild(g, 1000, kTag);
}

ParentalGate* ParentalGate::shownOn(Node* scene) {
  return scene ? dynamic_cast<ParentalGate*>(scene->getChildByTag(kTag)) : nullptr;
}

bool ParentalGate::handleTouchBegan(Node* scene, const Touches& touches) {
  ParentalGate* g = shownOn(scene);
  if (!g) return false;
  if (!touches.empty()) g->tapAt(frame::touchPoint(touches));
  // True even when the tap hit nothing, so the scene underneath does not react; g may already be
  // gone by now.
  return true;
}

bool ParentalGate::handleBack(Node* scene) {
  ParentalGate* g = shownOn(scene);
  if (!g) return false;
  g->close();
  return true;
}

}  // namespace gate
