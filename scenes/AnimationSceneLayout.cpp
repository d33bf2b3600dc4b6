// The dialogue room: background, the dressed doctor with lips, the patient entering
// from the left, the speech bar, the skip and map buttons and the typed label.
#include "engine/Action.h"
#include "scenes/AnimationScene.h"
#include "scenes/Cases.h"
#include "shared/DoctorFigure.h"
#include "shared/SceneFrame.h"

using namespace engine;
using frame::frac;
using S = AnimationScene;

const frame::Layout<AnimationScene> AnimationScene::room{"AnimationScene room", {
    {nullptr, "animation/bg.png", frac(0.5f, 0.5f)},
}};

// The patient's figure (the case's picture) stands before these rows are built.
const frame::Layout<AnimationScene> AnimationScene::layout{"AnimationScene", {
    {&S::doctorLipsClosed, "animation/characters/doc-lips-close.png", frac(0.10625f, 0.070312f),
     {.parent = &S::doctorHead}},
    {&S::doctorLipsOpen, "animation/characters/doc-lips-open.png", frac(0.10625f, 0.070312f),
     {.parent = &S::doctorHead, .opacity = 0}},
    {&S::patientEyesClosed, "animation/characters/eye-close.png", frac(0.270834f, 0.505371f),
     {.parent = &S::patientFigure, .opacity = 0}},
    {&S::patientLipsClosed, "animation/characters/lips-close.png", frac(0.278646f, 0.430664f),
     {.parent = &S::patientFigure, .opacity = 0}},
    {&S::patientSadMouth, "animation/characters/sad.png", frac(0.278646f, 0.430664f), {.parent = &S::patientFigure}},
    {&S::patientLipsOpen, "animation/characters/lips-open.png", frac(0.278646f, 0.430664f),
     {.parent = &S::patientFigure, .opacity = 0}},
    {&S::speechBar, "animation/characters/bar.png", frac(0.494792f, 0.722656f), {.opacity = 0, .flipX = true}},
    {&S::dialogueSkipButton, "animation/skip-btn.png", frac(0.467917f, 0.207031f), {.visible = false}},
    {&S::mapButton, "mainscene/map.png", frac(0.461979f, 0.602864f), {.visible = false}},
}, {&S::doctorHead, &S::patientFigure}};

// Needs screenSize already set, since the five spots are fractions of it. The returned parts are
// kept in the scene's fields because other code works on them by name: the lip rows of `layout`
// hang on doctorHead, and so does the cap added last.
void AnimationScene::buildDoctor() {
  const Size& s = screenSize;
  frame::DoctorPlacement at{frame::at(s, 0.778125f, 0.111328f), frame::at(s, 0.765104f, 0.535156f),
                            frame::at(s, 0.496875f, 0.085938f), frame::at(s, 0.778125f, 0.042969f),
                            frame::at(s, 0.776823f, 0.324219f)};
  frame::DoctorFigure doctor = frame::buildDoctorFigure(this, at, DressUpStatics::coatselected, 0);
  doctorBody = doctor.body;
  doctorHead = doctor.head;
  doctorEyesClosed = doctor.eyesClosed;
  doctorShoes = doctor.shoes;
  doctorShoes->setVisible(false);
  doctorTrousers = doctor.trousers;
  doctorCoat = doctor.coat;
  doctorCap = frame::addDoctorCap(doctorHead, DressUpStatics::capselected);
}

// The order matters. The rows of `layout` name doctorHead and patientFigure as parents, so both
// sprites must exist before that second place call, while `room` goes first to lie beneath them.
void AnimationScene::buildLayout() {
  frame::place(*this, this, screenSize, room);
  buildDoctor();
  // The negative x puts the figure beyond the left edge, at the height where init's moveTo ends.
  // In a window 1000 points wide it walks from about -257 to 257.
  patientFigure = frame::addSprite(this, cases::currentCase().patient, frame::at(screenSize, -0.257161f, 0.312012f));
  frame::place(*this, this, screenSize, layout);

  // The bar's row starts it at opacity 0. It is fully visible after 1.5 s, before init starts the
  // typing at 2 s.
  speechBar->runAction(sequence({delayTime(1), fadeIn(0.5f)}));
  // The map button stands 50 points right of its fraction of the window.
  mapButton->setPositionX(mapButton->getPositionX() + 50);
  // The pulse already runs while the button is hidden, so changetext only has to make it visible.
  // One round lasts 1.6 s: 0.6 s of scaling, then 1 s of rest.
  mapButton->runAction(repeatForever(
      sequence({scaleTo(0.2f, 0.8f), scaleTo(0.1f, 1), scaleTo(0.2f, 0.8f), scaleTo(0.1f, 1), delayTime(1)})));
}
