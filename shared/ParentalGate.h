#pragma once
// A check for grown-ups in front of every link out of the game. When it is on, a link
// button opens a panel that asks for three digits written as words ("seven, two,
// nine"); a child who cannot read yet does not get through by tapping. The right digits
// open the link; a wrong digit, a tap beside the panel or the Back key close the panel
// and open nothing. Off (the default), a link opens at once.
//
// The panel takes no input of its own: the scene that shows it hands its touches and its
// Back key to handleTouchBegan and handleBack first, and ignores what they take.
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/Layer.h"

namespace gate {

// Set by the platform before the game starts.
void setEnabled(bool on);
bool isEnabled();

class ParentalGate : public engine::Node {
 public:
  // Opens `link` through the host: at once when the gate is off, otherwise once the
  // panel shown over `scene` has been answered. Ignored while the panel is open.
  static void openLink(engine::Node* scene, const std::string& link);
  // True when `scene` shows the panel and the event went to it.
  static bool handleTouchBegan(engine::Node* scene, const engine::Touches& touches);
  static bool handleBack(engine::Node* scene);
  // The panel open over `scene`, or null.
  static ParentalGate* shownOn(engine::Node* scene);

  // The digits asked for, in order, and the text that asks for them.
  const std::vector<int>& answer() const { return answer_; }
  const std::string& question() const;
  // Where the key of `digit` is drawn, in design points.
  engine::Rect keyRect(int digit) const;
  static engine::Rect panelRect();

  void draw(engine::Renderer& r, const engine::Affine& transform) override;

 private:
  explicit ParentalGate(std::string link);
  void tapAt(engine::Vec2 p);
  void close();
  void showProgress();

  std::string link_;
  std::vector<int> answer_;
  size_t given_ = 0;
  engine::Label* question_ = nullptr;
  engine::Label* progress_ = nullptr;
};

}  // namespace gate
