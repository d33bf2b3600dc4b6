// The ear treatment, played through the harness with real input aimed where the tools'
// working points are drawn: water, cleaner, laser, picker and cream in turn, the thought
// bubble, the bar, the loops and the exits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "scenes/EarScene.h"
#include "scenes/MainScene.h"
#include "scenes/SelectionScene.h"
#include "tests/support/PlayTreatment.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// The treatment as the dialogue starts it: pushed over a stand-in for the dialogue.
struct Ear {
  Harness h;
  EarScene* s = nullptr;
  Ear() {
    SelectionScene::selectedPart = 3;
    play::pushOverDialogue(h, &EarScene::scene);
    s = h.scene<EarScene>();
  }
  bool loopPlaying(const std::string& file) {
    auto playing = h.audio().playingEffects();
    return std::find(playing.begin(), playing.end(), file) != playing.end();
  }
  bool anyLoop() { return !h.audio().playingEffects().empty(); }
};

}  // namespace

TEST(EarTreatment, PlaysThroughAndPopsBackToTheDialogue) {
  Ear t;
  ASSERT_NE(t.s, nullptr);
  ASSERT_TRUE(play::earTreatment(t.h));
  EXPECT_EQ(t.h.stack(), std::vector<std::string>{"Scene"});
  EXPECT_FALSE(t.anyLoop());
}
