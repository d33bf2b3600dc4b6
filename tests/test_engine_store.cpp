// The game's store: a key never written reads 0, before and after other keys are flushed.
#include <gtest/gtest.h>

#include "engine/Store.h"
#include "tests/support/Harness.h"

TEST(EngineStore, AKeyNeverWrittenReadsZero) {
  const char* keys[] = {"level", "minigame1", "minigame2", "minigame3", "alldone", "score",
                        "scoreforFindDifference", "scoreForJump", "totalcoins", "never written", ""};
  Harness::Config c;
  c.store = {{"scoreForJump2", 7}, {"levels", -1}};  // near names, on disk before start
  Harness h(c);
  for (const char* k : keys) EXPECT_EQ(engine::store().getInteger(k), 0) << k;
  engine::store().setInteger("totalcoins", 12);
  engine::store().flush();
  engine::FileStore reread(h.storeFile());
  EXPECT_EQ(reread.getInteger("totalcoins"), 12);
  EXPECT_EQ(reread.getInteger("scoreForJump2"), 7);
  for (const char* k : keys)
    if (std::string(k) != "totalcoins") {
      EXPECT_EQ(reread.getInteger(k), 0) << k;
    }
}
