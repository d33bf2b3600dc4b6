#pragma once
// Pieces shared by the examination and treatment scenes: the tray pulse, the target
// rings, the sliding measuring bar and the sparkle burst.
#include "engine/Layer.h"
#include "engine/Particles.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

namespace frame {

// Forever: scale to `scale` in `seconds`, back to 1 in `seconds`.
engine::ActionPtr pulseForever(float scale, float seconds);
// That pulse on a tray picture. Stops earlier actions.
void trayPulse(engine::Node* trayPicture, float scale = 1.2f, float seconds = 0.2f);
// Ends a pulse: actions stopped, scale 1.
void trayStill(engine::Node* trayPicture);
// A soft glow behind a tray picture while it can be picked (opacity 255) and something
// runs on it (its pulse), so that the next tool shines in every frame, not only at the
// pulse's largest scale. Added once per picture; it follows the picture's place and scale.
void glowWhilePulsing(engine::Node* trayPicture);
// A tool waiting at its place: that pulse run on it beside whatever else runs, with the glow.
void toolPulse(engine::Node* tool, float scale, float seconds);

// The measuring bar: a cover that slides in from the right edge holding a progress
// indicator that grows from the bottom.
struct MeasuringBar {
  engine::Sprite* cover = nullptr;
  engine::ProgressTimer* bar = nullptr;
  engine::Vec2 hiddenAt, shownAt;
  // Cover "checkupscene/barCover.png" at (1.2 w, 0.6 h), z 15, tag 1; bar inside at
  // (0.03125 w, 0.132292 h), z 1, 0 %.
  void build(engine::Layer* layer);
  // Only when the cover stands exactly at its hidden place.
  void slideIn();
  // Back to the hidden place; a running fill stops and the bar drops to 0 %.
  void slideOut();
  // From the current value to 100 % over `seconds`.
  void fill(float seconds);
  void setPercentage(float p);
  float percentage() const;
};

// Places the burst at P, restarts it and plays the sparkle.
void burstAt(engine::ParticleSystem* burst, engine::Vec2 p);

}  // namespace frame
