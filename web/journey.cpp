// wardmedic_journey: plays the first visit (title, map, dress-up room) and the pattern
// game to a pass by real input through the headless harness, then prints that input as
// a script and, last, the seconds it covers. The browser tests play the same script
// through the page and through the desktop program and compare where each ends.
#include <cstdio>

#include "scenes/FindSpecial.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayMap.h"
#include "tests/support/PlayMiniGame.h"

int main() {
  Harness::Config config;
  config.seed = 1;
  Harness h(config);
  h.step(2.5);  // the title's buttons have slid in, so every tap lands inside the page
  bool ok = playmap::openMapFromTitle(h) && playmap::tapMapEntry(h, 0) && playmap::playDressUp(h) &&
            playmap::tapMapEntry(h, 1) && h.top() == "FindSpecial";
  FindSpecial* game = ok ? h.scene<FindSpecial>() : nullptr;
  if (game) {
    play::pressPlay(h, game);
    ok = play::playFindSpecialTo(h, game, 35);
  }
  if (!ok || !game->nextButton->isVisible()) {
    std::fprintf(stderr, "wardmedic_journey: the journey stopped at %s\n", h.top().c_str());
    return 1;
  }
  play::tapPanelButton(h, game->nextButton);
  h.step(2.0);
  std::printf("%s# seconds %.4f\n", h.recordedScript().c_str(), h.frameCount() * Harness::kStep);
  return 0;
}
