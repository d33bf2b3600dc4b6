// The heart operation's layout: the open chest with heart and vessels, the rings, the
// five tools with their working copies and probes, and the marks, cuts and creams; the
// four drag tools.
#include "engine/Action.h"
#include "scenes/HeartOperationScene.h"
#include "shared/Layout.h"
#include "shared/SceneFrame.h"

// The fractions are single-precision numbers (the `f`): each place is that number times
// the window size, and the same decimal in double precision can land one float step
// away, which is enough to change the pixels of a particle burst placed there.
using namespace engine;
using frame::frac;
using S = HeartOperationScene;

namespace {
// Array elements a member pointer cannot name.
template <int i>
Sprite** mark(S& s) { return &s.marks[i]; }
template <int i>
Sprite** cut(S& s) { return &s.cuts[i]; }
template <int i>
Sprite** cream(S& s) { return &s.creams[i]; }
}  // namespace

const frame::Layout<HeartOperationScene> HeartOperationScene::layout{"HeartOperationScene", {
    {&S::background, "heartoperationscene/used tool/heart/bg.png", frac(0.5f, 0.5f)},
    {&S::tray, "checkupscene/tool/tabel.png", frac(0.5f, 0.116667f)},
    {&S::heart, "heartoperationscene/used tool/heart/2.png", frac(0.471354f, 0.518555f)},
    // The healed heart over the sick one, shown as the last cream goes on.
    {&S::healedHeart, "heartoperationscene/used tool/heart/2-well.png", frame::pt(150, 150),
     {.parent = &S::heart, .opacity = 0}},
    // The faces, each at its own opacity: the worried one on the sick heart, the happy one
    // on the healed heart (so it beats with it), swapped whole at the first cream.
    {&S::sadFace, "heartoperationscene/used tool/heart/face-sad.png", frame::pt(150, 150), {.parent = &S::heart}},
    {&S::happyFace, "heartoperationscene/used tool/heart/face-happy.png", frame::pt(150, 150),
     {.parent = &S::healedHeart, .opacity = 0}},
    {&S::upperVessels, "heartoperationscene/used tool/heart/1.png", frac(0.395833f, 0.759766f)},
    {&S::rightVessel, "heartoperationscene/used tool/heart/3.png", frac(0.739584f, 0.628906f)},
    {&S::leftVessel, "heartoperationscene/used tool/heart/4.png", frac(0.127604f, 0.629883f)},
    {&S::rightVesselCut, "heartoperationscene/used tool/heart/3-second-part.png", frac(0.739584f, 0.628906f),
     {.visible = false}},
    {&S::leftVesselCut, "heartoperationscene/used tool/heart/4-second-part.png", frac(0.127604f, 0.629883f),
     {.visible = false}},
    {&S::stud1, "heartoperationscene/used tool/heart/stud-1.png", frac(0.117187f, 0.627409f), {.visible = false}},
    {&S::stud2, "heartoperationscene/used tool/heart/stud-2.png", frac(0.798177f, 0.633269f),
     {.visible = false, .scaleX = 1.05f}},
    {&S::targetRingA, "common/w1.png", frac(0.0625f, 0.610418f)},  // at P1
    {&S::targetRingB, "common/w2.png", frac(0.0625f, 0.610418f)},
    {&S::trayTool1, "heartoperationscene/tabel tool/1.png", frac(0.1125f, 0.175f)},
    {&S::usedTool1, "heartoperationscene/used tool/1.png", frac(0.1125f, 0.205f),
     {.anchor = {0.5f, 0.65f}, .opacity = 0}},
    {&S::tool1Probe, "common/r1.png", frac(0.160938f, 0.35f), {.parent = &S::usedTool1, .visible = false}},
    {nullptr, "heartoperationscene/used tool/1a.png", frac(0.041146f, 0.738672f), {.visible = false, .slot = mark<0>}},
    {nullptr, "heartoperationscene/used tool/1b.png", frac(0.13099f, 0.769922f), {.visible = false, .slot = mark<1>}},
    {nullptr, "heartoperationscene/used tool/1c.png", frac(0.802865f, 0.777734f), {.visible = false, .slot = mark<2>}},
    {nullptr, "heartoperationscene/used tool/1d.png", frac(0.923959f, 0.736719f), {.visible = false, .slot = mark<3>}},
    {nullptr, "heartoperationscene/used tool/cut/1.png", frac(0.059896f, 0.613737f), {.visible = false, .slot = cut<0>}},
    {nullptr, "heartoperationscene/used tool/cut/2.png", frac(0.188802f, 0.642057f), {.visible = false, .slot = cut<1>}},
    {nullptr, "heartoperationscene/used tool/cut/3.png", frac(0.735677f, 0.64987f), {.visible = false, .slot = cut<2>}},
    {nullptr, "heartoperationscene/used tool/cut/4.png", frac(0.860677f, 0.619596f), {.visible = false, .slot = cut<3>}},
    {&S::trayTool2, "heartoperationscene/tabel tool/2.png", frac(0.310937f, 0.161458f), {.opacity = 250}},
}};

const frame::Layout<HeartOperationScene> HeartOperationScene::layoutAfterScissors{"HeartOperationScene, from the scissors' probe", {
    {&S::scissorsProbe, "common/r1.png", frac(0.20375f, 0.2375f), {.parent = &S::scissors, .visible = false}},
    {&S::trayTool3, "heartoperationscene/tabel tool/3.png", frac(0.508438f, 0.146875f)},
    {&S::usedTool4, "heartoperationscene/used tool/4.png", frac(0.508438f, 0.146875f), {.opacity = 0}},
    {&S::trayTool4, "heartoperationscene/tabel tool/4.png", frac(0.701875f, 0.146875f)},
    {&S::usedTool3, "heartoperationscene/used tool/3.png", frac(0.701875f, 0.146875f), {.opacity = 0}},
    {nullptr, "heartoperationscene/used tool/cream/1.png", frac(0.057292f, 0.61569f), {.opacity = 0, .slot = cream<0>}},
    {nullptr, "heartoperationscene/used tool/cream/2.png", frac(0.188802f, 0.640104f), {.opacity = 0, .slot = cream<1>}},
    {nullptr, "heartoperationscene/used tool/cream/3.png", frac(0.746094f, 0.660612f), {.opacity = 0, .slot = cream<2>}},
    {nullptr, "heartoperationscene/used tool/cream/4.png", frac(0.864583f, 0.622526f), {.opacity = 0, .slot = cream<3>}},
    {&S::trayTool5, "heartoperationscene/tabel tool/5.png", frac(0.903437f, 0.138542f)},
}, {&S::scissors}};

using Ready = frame::DragTool::Ready;
using Success = frame::DragTool::Success;
using Return = frame::DragTool::Return;

void HeartOperationScene::buildLayout() {
  frame::place(*this, this, screenSize, layout);
  spinRings();
  SpriteFrameCache::instance().addSpriteFramesWithFile("heartoperationscene/used tool/scissor.plist");
  scissors = Sprite::createWithSpriteFrameName("s1.png");
  scissors->setPosition(at(0.346875f, 0.161458f));
  scissors->setVisible(false);
  addChild(scissors, 0);
  frame::place(*this, this, screenSize, layoutAfterScissors);

  // The first instrument and the tubes are working copies of their tray pictures (the
  // first instrument's tray answers every touch; once it is done the tray picture hides).
  // The scissors' tray picture is the step's start: it hides, greyed, and the scissors
  // show where they are; they stay wherever they are let go.
  firstInstrument = {.trayPicture = trayTool1, .instrument = usedTool1, .tip = tool1Probe, .home = at(0.1125f, 0.205f),
                     .step = &usedTool1Active, .ready = Ready::opaque, .success = Success::tipOnTarget,
                     .pickNeedsStep = false, .grabStops = true, .followsOnlyShown = true};
  scissorsTool = {.trayPicture = trayTool2, .instrument = scissors, .tip = scissorsProbe, .step = &scissorsActive,
                  .ready = Ready::visible, .success = Success::tipOnTarget, .back = Return::stays,
                  .pickNeedsStep = false, .takenTrayOpacity = 250, .takenTrayHides = true};
  // Once taken, a tube is grabbed by any touch.
  leftTube = {.trayPicture = trayTool3, .instrument = usedTool4, .home = at(0.508438f, 0.146875f), .step = &tube1Active,
              .ready = Ready::opaque, .grabNeedsFinger = false, .success = Success::boxesMeet, .grabStops = true};
  rightTube = {.trayPicture = trayTool4, .instrument = usedTool3, .home = at(0.701875f, 0.146875f), .step = &tube2Active,
               .ready = Ready::opaque, .grabNeedsFinger = false, .success = Success::boxesMeet, .grabStops = true};
}
