// The case table's answer for a part that has no chest surgery of its own (the ear
// patient's, or none selected): the scenes of the surgical chain still go on to the
// heart's operation, saying so in the log, and the x-ray finding lies where the heart's does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scenes/BodyCutScene.h"
#include "scenes/SelectionScene.h"
#include "scenes/SniperScene.h"
#include "scenes/StichingScene.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayTreatment.h"

namespace {

bool logged(Harness& h, const std::string& text) {
  return std::any_of(h.logLines().begin(), h.logLines().end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace

TEST(CaseTable, WithoutAChestSurgeryTheChainGoesOnToTheHeart) {
  for (int part : {0, 3}) {
    SCOPED_TRACE(part);
    {
      Harness h;
      SelectionScene::selectedPart = part;
      play::pushOverDialogue(h, &BodyCutScene::scene);
      ASSERT_TRUE(play::bodyCut(h));
      EXPECT_EQ(h.top(), "HeartOperationScene");
      EXPECT_TRUE(logged(h, "going on to the heart"));
    }
    {
      Harness h;
      SelectionScene::selectedPart = part;
      play::pushOverDialogue(h, &StichingScene::scene);
      h.back();
      EXPECT_EQ(h.top(), "HeartOperationScene");
      EXPECT_TRUE(logged(h, "back to the heart"));
    }
  }
  const engine::Size window{640, 960};
  for (int part : {0, 1, 5}) EXPECT_EQ(SniperScene::findingPosition(part, window), SniperScene::findingPosition(2, window));
}
