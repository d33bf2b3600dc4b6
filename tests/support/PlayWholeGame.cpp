#include "tests/support/PlayWholeGame.h"

#include <gtest/gtest.h>

#include "tests/support/PlayCases.h"
#include "tests/support/PlayFinale.h"
#include "tests/support/PlayMap.h"
#include "tests/support/PlayMiniGame.h"

namespace play {

void wholeGame(Harness& h) {
  h.step(4);  // the title's entrance
  ASSERT_TRUE(playmap::openMapFromTitle(h));
  ASSERT_TRUE(playmap::tapMapEntry(h, 0));
  ASSERT_TRUE(playmap::playDressUp(h, 2, 3));

  ASSERT_TRUE(playmap::tapMapEntry(h, 1));
  ASSERT_TRUE(passFindSpecial(h, 30));
  ASSERT_NO_FATAL_FAILURE(heartCaseFromDialogue(h));
  EXPECT_EQ(h.store().getInteger("level"), 2);

  ASSERT_TRUE(playmap::tapMapEntry(h, 2));
  ASSERT_TRUE(passHitMiniGame(h, 300));
  ASSERT_NO_FATAL_FAILURE(earCaseFromDialogue(h));
  EXPECT_EQ(h.store().getInteger("level"), 3);

  ASSERT_TRUE(playmap::tapMapEntry(h, 3));
  ASSERT_TRUE(passJumpingGame(h, 30));
  ASSERT_NO_FATAL_FAILURE(lungCaseFromDialogue(h));
  EXPECT_EQ(h.store().getInteger("level"), 4);

  h.step(2);
  ASSERT_TRUE(playfinale::playFinale(h));
  ASSERT_EQ(h.top(), "LastScene");
  h.step(10);  // the banner, the balloons and the confetti
  ASSERT_TRUE(playfinale::pressReplay(h));
  h.step(3);
}

}  // namespace play
