// The measuring bar of the examinations: a slide-out ends a fill still running, so the
// next step's bar starts from nothing and the old fill cannot finish it early.
#include <gtest/gtest.h>

#include "shared/ToolTray.h"
#include "tests/support/EngineStage.h"

TEST(MeasuringBar, SlideOutStopsARunningFillAndTheNextFillStartsFromZero) {
  Stage stage;
  frame::MeasuringBar bar;
  bar.build(stage.root);
  bar.slideIn();
  bar.fill(5);  // a 5 s fill, as the stethoscope's
  stage.h.step(4.5);
  ASSERT_GT(bar.percentage(), 80);
  bar.slideOut();  // the next step opens before the fill ended
  EXPECT_EQ(bar.percentage(), 0);
  stage.h.step(1.2);
  EXPECT_EQ(bar.percentage(), 0) << "the old fill went on under the cover";
  EXPECT_EQ(bar.cover->getPosition(), bar.hiddenAt);

  bar.slideIn();
  bar.fill(5);
  stage.h.step(1.0);
  EXPECT_NEAR(bar.percentage(), 20, 1.0) << "the new fill starts from 0";
  bar.slideOut();
  stage.h.step(1.1);
  // Out again while still sliding in: it ends hidden, not where the slide-in led.
  bar.slideIn();
  stage.h.step(0.5);
  bar.slideOut();
  stage.h.step(1.1);
  EXPECT_EQ(bar.cover->getPosition(), bar.hiddenAt);
}
