// The incision's layout: patient, tray, the four tools with their working copies, the
// invisible probes and targets, the measuring bar and the hint hand; the four drag tools.
#include "engine/Action.h"
#include "scenes/BodyCutScene.h"
#include "shared/Layout.h"
#include "shared/SceneFrame.h"
#include "shared/TreatmentFrame.h"

using namespace engine;
using frame::frac;
using S = BodyCutScene;

const frame::Layout<BodyCutScene> BodyCutScene::layout{"BodyCutScene", {
    {&S::background, "bodycutscene/bg.png", frac(0.5, 0.5)},
    {&S::tray, "checkupscene/tool/tabel.png", frac(0.5, 0.116667)},
    {&S::swabOverlay, "bodycutscene/liged.png", frac(0.482812, 0.595834), {.opacity = 0}},
    {&S::targetRingA, "common/w1.png", frac(0.4525, 0.610418), {.visible = false}},
    {&S::targetRingB, "common/w2.png", frac(0.4525, 0.610418), {.visible = false}},
    {&S::trayTool1, "bodycutscene/tabel tool/1.png", frac(0.0875, 0.170834)},
    {&S::trayTool2, "bodycutscene/tabel tool/2.png", frac(0.320312, 0.170834), {.opacity = 100}},
    {&S::trayTool3, "bodycutscene/tabel tool/3.png", frac(0.559375, 0.153125), {.opacity = 100}},
    {&S::trayTool4, "bodycutscene/tabel tool/4.png", frac(0.828125, 0.1375), {.opacity = 100}},
    {&S::cottonTool, "bodycutscene/cutton-tool2.png", frac(0.0875, 0.170834), {.opacity = 0}},
    {&S::cottonSpot, "common/r1.png", frac(0.078125, 0.248959),
     {.parent = &S::cottonTool, .visible = false, .scale = 1.5f}},
    {&S::cutLine, "bodycutscene/simple-cut.png", frac(0.48125, 0.797917), {.anchor = {0.5f, 1.0f}, .scaleY = 0.f}},
    {&S::openCut, "bodycutscene/cut.png", frac(0.490365, 0.58698), {.visible = false}},
    {&S::cutterTool, "bodycutscene/cutter.png", frac(0.315625, 0.182292), {.opacity = 0}},
    {&S::cutTarget, "common/r1.png", frac(0.4825, 0.7825), {.visible = false, .scale = 0.5f}},
    {&S::bladeProbe, "common/r1.png", frac(0.023876, 0.780418), {.visible = false}},
    {&S::snacher1, "bodycutscene/snacher-1.png", frac(0.664062, 0.136459), {.opacity = 0}},
    {&S::snacher2, "bodycutscene/snacher-2.png", frac(0.88125, 0.136459), {.opacity = 0}},
    {&S::retractorProbe, "common/r1.png", frac(0.4825, 0.7825), {.visible = false}},
    {&S::hintHand, "common/hand.png", frac(0.314062, 0.789583), {.z = 2, .visible = false}},
    {&S::trayHand, "common/hand.png", frac(0.314062, 0.789583), {.z = 2, .visible = false}},
}};

using Ready = frame::DragTool::Ready;
using Success = frame::DragTool::Success;

void BodyCutScene::buildLayout() {
  frame::place(*this, this, screenSize, layout);
  spinRings();
  // Each tool is a working copy of its tray picture: picked from the tray, grabbed where it
  // lies (taken again on its way home it stays in the hand), home and back to the tray when
  // let go before its step is done. The second retractor goes home beside its start.
  cotton = {.trayPicture = trayTool1, .instrument = cottonTool, .tip = cottonSpot, .home = at(0.0875, 0.170834),
            .step = &cottonActive, .ready = Ready::opaque, .success = Success::tipOnTarget, .grabStops = true};
  cutter = {.trayPicture = trayTool2, .instrument = cutterTool, .tip = bladeProbe, .home = at(0.315625, 0.182292),
            .step = &cutterActive, .ready = Ready::opaque, .success = Success::probeMeets, .grabStops = true,
            .probeOffset = {-10, 115}};
  retractor1 = {.trayPicture = trayTool3, .instrument = snacher1, .tip = retractorProbe,
                .home = at(0.664062, 0.136459), .step = &snacher1Active, .ready = Ready::opaque,
                .success = Success::probeMeets, .grabStops = true, .probeOffset = {130, 0}};
  retractor2 = {.trayPicture = trayTool4, .instrument = snacher2, .tip = retractorProbe,
                .home = at(0.784062, 0.136459), .step = &snacher2Active, .ready = Ready::opaque,
                .success = Success::probeMeets, .grabStops = true, .probeOffset = {-130, 0}};
  bar.build(this);
  barCover = bar.cover;
  progressBar = bar.bar;
  hintHand->runAction(repeatForever(sequence({moveTo(1, at(0.314062, 0.471875)), moveTo(0, at(0.314062, 0.789583))})));
}
