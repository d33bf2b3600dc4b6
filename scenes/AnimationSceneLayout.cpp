// The dialogue room: background, the dressed doctor with lips, the patient entering
// from the left, the speech bar, the skip and map buttons and the typed label.
#include <string>

#include "engine/Action.h"
#include "scenes/AnimationScene.h"
#include "shared/DoctorFigure.h"
#include "shared/SceneFrame.h"

using namespace engine;

namespace {
Sprite* picture(Node* parent, const std::string& file, Vec2 at, int z = 0) {
  Sprite* s = Sprite::create(file);
  s->setPosition(at);
  parent->addChild(s, z);
  return s;
}
const char* patientPicture(int part) {
  if (part == 3) return "animation/characters/b-2.png";
  if (part == 4) return "animation/characters/b-3.png";
  return "animation/characters/b-1.png";
}
}  // namespace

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
  doctorLipsClosed = picture(doctorHead, "animation/characters/doc-lips-close.png", frame::at(s, 0.10625f, 0.070312f));
  doctorLipsOpen = picture(doctorHead, "animation/characters/doc-lips-open.png", frame::at(s, 0.10625f, 0.070312f));
  doctorLipsOpen->setOpacity(0);
}

void AnimationScene::buildPatient() {
  const Size& s = screenSize;
  patientFigure = picture(this, patientPicture(SelectionStatics::selectedPart), frame::at(s, -0.257161f, 0.312012f));
  patientEyesClosed = picture(patientFigure, "animation/characters/eye-close.png", frame::at(s, 0.270834f, 0.505371f));
  patientEyesClosed->setOpacity(0);
  const Vec2 mouth = frame::at(s, 0.278646f, 0.430664f);
  patientLipsClosed = picture(patientFigure, "animation/characters/lips-close.png", mouth);
  patientLipsClosed->setOpacity(0);
  patientSadMouth = picture(patientFigure, "animation/characters/sad.png", mouth);
  patientLipsOpen = picture(patientFigure, "animation/characters/lips-open.png", mouth);
  patientLipsOpen->setOpacity(0);
}

void AnimationScene::buildLayout() {
  const Size& s = screenSize;
  picture(this, "animation/bg.png", frame::at(s, 0.5f, 0.5f));
  buildDoctor();
  buildPatient();

  speechBar = picture(this, "animation/characters/bar.png", frame::at(s, 0.494792f, 0.722656f));
  speechBar->setFlippedX(true);
  speechBar->setOpacity(0);
  speechBar->runAction(sequence({delayTime(1), fadeIn(0.5f)}));

  dialogueSkipButton = picture(this, "animation/skip-btn.png", frame::at(s, 0.467917f, 0.207031f));
  dialogueSkipButton->setVisible(false);

  mapButton = picture(this, "mainscene/map.png", frame::at(s, 0.461979f, 0.602864f) + Vec2(50, 0));
  mapButton->setVisible(false);
  mapButton->runAction(repeatForever(
      sequence({scaleTo(0.2f, 0.8f), scaleTo(0.1f, 1), scaleTo(0.2f, 0.8f), scaleTo(0.1f, 1), delayTime(1)})));
}
