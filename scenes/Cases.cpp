/*
 * Holds the case table and finds the row for the selected part. The lookups build on each other:
 * patient() searches and may return null, caseFor() replaces null with noCase, and currentCase()
 * applies that to selectedPart at each call. Scenes using currentCase() therefore always get a
 * row, but must still check the fields that may be null, such as surgery and theatreFace.
 */
#include "scenes/Cases.h"

#include "scenes/BodyCutScene.h"
#include "scenes/CheckupScene.h"
#include "scenes/EarCheckupScene.h"
#include "scenes/EarScene.h"
#include "scenes/FindSpecial.h"
#include "scenes/HeartOperationScene.h"
#include "scenes/HitMiniGame.h"
#include "scenes/JumpingGame.h"
#include "scenes/LungCheckupScene.h"
#include "scenes/LungScene.h"
#include "shared/Progress.h"

namespace cases {

using frame::frac;

// The values are positional and must follow the field order of Case; two swapped strings would
// still compile. The gate is the flag's address, so readers see its present value. noCase borrows
// from rows 0 and 1 by index, so reordering the rows changes it too.
constexpr Case patients[3] = {
    {2, &SelectionStatics::minigame1, &FindSpecial::scene, "animation/characters/b-1.png", "sounds/Man Crying.wav",
     "I Have Chest Pain.", "Let me have a few Tests.", "Your Heart is weak , It will require emergency Surgery.",
     &CheckupScene::scene, &BodyCutScene::scene, &HeartOperationScene::scene, frac(0.5, 0.340625),
     "animation/characters/b-1-well.png", nullptr, "stichingscene/face-happy.png"},
    {3, &SelectionStatics::minigame2, &HitMiniGame::scene, "animation/characters/b-2.png", "sounds/girl cry.wav",
     "My Ear hurts bad.", "OK.. Let me have a look.", "Oh no,You have an Ear infection let me start the treatment.",
     &EarCheckupScene::scene, &EarScene::scene, nullptr, frac(0.30625, 0.539583),
     "animation/characters/b-2-well.png", nullptr, "stichingscene/face-happy.png"},
    {4, &SelectionStatics::minigame3, &JumpingGame::scene, "animation/characters/b-3.png", "sounds/girl cry.wav",
     "I can't Breath Properly.", "Let me get a Chest Xray.", "You have infection in lungs, I will perform lung Surgery.",
     &LungCheckupScene::scene, &BodyCutScene::scene, &LungScene::scene, frac(0.414062, 0.284375),
     "animation/characters/b-3-well.png", "bodycutscene/face-lung.png", "stichingscene/face-happy-lung.png"},
};

// The heart's case but for the girl's cry and the ear treatment, and without a surgery.
constexpr Case noCase = {.part = 0,
                         .gate = nullptr,
                         .miniGame = nullptr,
                         .patient = patients[0].patient,
                         .cry = patients[1].cry,
                         .complaint = patients[0].complaint,
                         .reply = patients[0].reply,
                         .diagnosis = patients[0].diagnosis,
                         .examination = patients[0].examination,
                         .treatment = patients[1].treatment,
                         .surgery = nullptr,
                         .finding = patients[0].finding,
                         .patientWell = patients[0].patientWell,
                         .theatreFace = patients[0].theatreFace,
                         .theatreBeaming = patients[0].theatreBeaming};

// Null also ends the unlocking in AnimationScene: level 3 asks for part 4 and can open entry 4,
// after which level 4 asks for part 5 and finds nothing.
const Case* patient(int part) {
  for (const Case& c : patients)
    if (c.part == part) return &c;
  return nullptr;
}

const Case& caseFor(int part) {
  const Case* c = patient(part);
  return c ? *c : noCase;
}

const Case& currentCase() { return caseFor(SelectionStatics::selectedPart); }

}  // namespace cases
