// The stitching's layout: the patient with the open cut, the four stitch pictures, the
// target mark, the needle and its probe, the bandage on the tray and on the wound, and
// the next button.
#include "engine/Action.h"
#include "scenes/StichingScene.h"
#include "shared/SceneFrame.h"

using namespace engine;

void StichingScene::buildLayout() {
  background = frame::addSprite(this, "bodycutscene/bg.png", pos(0.5f, 0.5f));
  tray = frame::addSprite(this, "checkupscene/tool/tabel.png", pos(0.5f, 0.116667f));
  wound = frame::addSprite(this, "bodycutscene/cut.png", pos(0.490365f, 0.58698f));

  static const char* stages[4] = {"stichingscene/1.png", "stichingscene/2.png", "stichingscene/3.png",
                                  "stichingscene/4.png"};
  Sprite** stageNodes[4] = {&stitchStage1, &stitchStage2, &stitchStage3, &stitchStage4};
  for (int i = 0; i < 4; ++i) {
    *stageNodes[i] = frame::addSprite(this, stages[i], pos(0.490365f, 0.590105f));
    (*stageNodes[i])->setOpacity(0);
  }

  stitchTarget = frame::addSprite(this, "common/ok.png", pos(0.488802f, 0.734897f));

  needle = frame::addSprite(this, "stichingscene/niddle.png", pos(0.38125f, 0.18698f), 1);
  needle->setAnchorPoint({0.5f, 0.9f});
  needleProbe = frame::addSprite(this, "stichingscene/niddle.png", pos(0.825f, 0.151042f), 1);
  needleProbe->setScale(0.1f);
  needleProbe->setVisible(false);

  bandageStrip = frame::addSprite(this, "stichingscene/b2.png", pos(0.480677f, 0.804167f), 1);
  bandageStrip->setAnchorPoint({0.5f, 1.0f});
  bandageStrip->setScaleY(0);
  bandageRoll = frame::addSprite(this, "stichingscene/b1.png", pos(0.771042f, 0.147917f), 1);
  bandageRoll->setOpacity(150);

  doneButton = frame::addSprite(this, "common/btn_next.png", {580, 800}, 5);
  doneButton->setVisible(false);
  doneButton->runAction(repeatForever(sequence({scaleTo(1, 0.8f), scaleTo(1, 1.0f)})));
}
