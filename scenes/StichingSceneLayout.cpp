// The stitching's layout: the patient with the open cut, the four stitch pictures, the
// target mark, the needle and its probe, the bandage on the tray and on the wound, and
// the next button; the needle and the bandage as drag tools.
#include "engine/Action.h"
#include "scenes/StichingScene.h"
#include "shared/Layout.h"
#include "shared/SceneFrame.h"

// The fractions are single-precision numbers (the `f`): each place is that number times
// the window size, and the same decimal in double precision can land one float step
// away, which is enough to change the pixels of a particle burst placed there.
using namespace engine;
using frame::frac;
using frame::pt;
using S = StichingScene;

const frame::Layout<StichingScene> StichingScene::layout{"StichingScene", {
    {&S::background, "bodycutscene/bg.png", frac(0.5f, 0.5f)},
    // The patient's happy face over the brave one in the background, shown when all is done.
    {&S::happyFace, "stichingscene/face-happy.png", pt(320, 870), {.parent = &S::background, .opacity = 0}},
    {&S::tray, "checkupscene/tool/tabel.png", frac(0.5f, 0.116667f)},
    {&S::wound, "bodycutscene/cut.png", frac(0.490365f, 0.58698f)},
    {&S::stitchStage1, "stichingscene/1.png", frac(0.490365f, 0.590105f), {.opacity = 0}},
    {&S::stitchStage2, "stichingscene/2.png", frac(0.490365f, 0.590105f), {.opacity = 0}},
    {&S::stitchStage3, "stichingscene/3.png", frac(0.490365f, 0.590105f), {.opacity = 0}},
    {&S::stitchStage4, "stichingscene/4.png", frac(0.490365f, 0.590105f), {.opacity = 0}},
    {&S::stitchTarget, "common/ok.png", frac(0.488802f, 0.734897f)},
    {&S::needle, "stichingscene/niddle.png", frac(0.38125f, 0.18698f), {.z = 1, .anchor = {0.5f, 0.9f}}},
    {&S::needleProbe, "stichingscene/niddle.png", frac(0.825f, 0.151042f), {.z = 1, .visible = false, .scale = 0.1f}},
    {&S::bandageStrip, "stichingscene/b2.png", frac(0.480677f, 0.804167f),
     {.z = 1, .anchor = {0.5f, 1.0f}, .scaleY = 0.f}},
    {&S::bandageRoll, "stichingscene/b1.png", frac(0.771042f, 0.147917f), {.z = 1, .opacity = 150}},
    {&S::doneButton, "common/btn_next.png", pt(580, 800), {.z = 5, .visible = false}},
    {&S::nextHand, "common/hand.png", pt(466, 910), {.z = 6, .visible = false}},
}};

using Ready = frame::DragTool::Ready;
using Success = frame::DragTool::Success;
using Return = frame::DragTool::Return;

void StichingScene::buildLayout() {
  frame::place(*this, this, screenSize, layout);
  doneButton->runAction(repeatForever(sequence({scaleTo(1, 0.8f), scaleTo(1, 1.0f)})));

  // Both are grabbed where they lie, their pulse stopped. The needle's probe stands 160
  // points left of and 10 below the finger; let go before its stitch, the needle goes back
  // to the tray unusable until it arrives. The bandage glides back to the tray.
  needleTool = {.instrument = needle, .tip = needleProbe, .home = at(0.38125f, 0.18698f), .step = &needleActive,
                .ready = Ready::visible, .success = Success::probeMeets, .back = Return::tripClosed,
                .grabStops = true, .probeOffset = {-160, -10}, .backFlag = &needleReturns,
                .atHome = [this] { setnidle(); }};
  bandageTool = {.instrument = bandageRoll, .home = at(0.771042f, 0.147917f), .step = &bandageActive,
                 .ready = Ready::visible, .success = Success::boxesMeet, .back = Return::glideHome,
                 .grabStops = true};
}
