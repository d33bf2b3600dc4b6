// The incision's layout: patient, tray, the four tools with their working copies, the
// invisible probes and targets, the measuring bar and the hint hand.
#include "engine/Action.h"
#include "scenes/BodyCutScene.h"
#include "shared/SceneFrame.h"
#include "shared/TreatmentFrame.h"

using namespace engine;

void BodyCutScene::buildLayout() {
  background = frame::addSprite(this, "bodycutscene/bg.png", pos(0.5f, 0.5f));
  tray = frame::addSprite(this, "checkupscene/tool/tabel.png", pos(0.5f, 0.116667f));

  swabOverlay = frame::addSprite(this, "bodycutscene/liged.png", pos(0.482812f, 0.595834f));
  swabOverlay->setOpacity(0);
  frame::buildWoundRings(this, pos(0.4525f, 0.610418f), false, targetRingA, targetRingB);

  trayTool1 = frame::addSprite(this, "bodycutscene/tabel tool/1.png", pos(0.0875f, 0.170834f));
  trayTool2 = frame::addSprite(this, "bodycutscene/tabel tool/2.png", pos(0.320312f, 0.170834f));
  trayTool2->setOpacity(100);
  trayTool3 = frame::addSprite(this, "bodycutscene/tabel tool/3.png", pos(0.559375f, 0.153125f));
  trayTool3->setOpacity(100);
  trayTool4 = frame::addSprite(this, "bodycutscene/tabel tool/4.png", pos(0.828125f, 0.1375f));
  trayTool4->setOpacity(100);

  cottonTool = frame::addSprite(this, "bodycutscene/cutton-tool2.png", pos(0.0875f, 0.170834f));
  cottonTool->setOpacity(0);
  cottonSpot = Sprite::create("common/r1.png");
  cottonSpot->setPosition(pos(0.078125f, 0.248959f));
  cottonSpot->setVisible(false);
  cottonSpot->setScale(1.5f);
  cottonTool->addChild(cottonSpot, 0);

  cutLine = frame::addSprite(this, "bodycutscene/simple-cut.png", pos(0.48125f, 0.797917f));
  cutLine->setAnchorPoint({0.5f, 1.0f});
  cutLine->setScaleY(0);
  openCut = frame::addSprite(this, "bodycutscene/cut.png", pos(0.490365f, 0.58698f));
  openCut->setVisible(false);
  cutterTool = frame::addSprite(this, "bodycutscene/cutter.png", pos(0.315625f, 0.182292f));
  cutterTool->setOpacity(0);
  cutTarget = frame::addSprite(this, "common/r1.png", pos(0.4825f, 0.7825f));
  cutTarget->setVisible(false);
  cutTarget->setScale(0.5f);
  bladeProbe = frame::addSprite(this, "common/r1.png", pos(0.023876f, 0.780418f));
  bladeProbe->setVisible(false);

  snacher1 = frame::addSprite(this, "bodycutscene/snacher-1.png", pos(0.664062f, 0.136459f));
  snacher1->setOpacity(0);
  snacher2 = frame::addSprite(this, "bodycutscene/snacher-2.png", pos(0.88125f, 0.136459f));
  snacher2->setOpacity(0);
  retractorProbe = frame::addSprite(this, "common/r1.png", pos(0.4825f, 0.7825f));
  retractorProbe->setVisible(false);

  bar.build(this);
  barCover = bar.cover;
  progressBar = bar.bar;

  hintHand = frame::addSprite(this, "common/hand.png", pos(0.314062f, 0.789583f), 2);
  hintHand->setVisible(false);
  hintHand->runAction(
      repeatForever(sequence({moveTo(1, pos(0.314062f, 0.471875f)), moveTo(0, pos(0.314062f, 0.789583f))})));
}
