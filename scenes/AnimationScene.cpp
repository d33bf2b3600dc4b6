#include "scenes/AnimationScene.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "scenes/Cases.h"
#include "scenes/SelectionScene.h"
#include "shared/SceneFrame.h"
#include "shared/TouchArea.h"

using namespace engine;

namespace {
// Lip-sync loop: the first picture shows while the second hides, and back.
void talkLoop(Node* open, Node* closed) {
  open->runAction(repeatForever(sequence({fadeIn(0.05f), delayTime(0.2f), fadeOut(0.03f), delayTime(0.2f)})));
  closed->runAction(repeatForever(sequence({fadeOut(0.05f), delayTime(0.2f), fadeIn(0.03f), delayTime(0.2f)})));
}
}  // namespace

Scene* AnimationScene::scene() { return frame::createScene<AnimationScene>("AnimationScene"); }

bool AnimationScene::init() {
  if (!Layer::init()) return false;
  // 1. Music and the first line.
  fullText.clear();
  typedText.clear();
  audio().stopBackgroundMusic();
  audio().playBackgroundMusic("sounds/game.mp3", true);
  fullText = "Doctor, please help me. . . .";
  typeIndex = 0;

  // 2. The patient starts talking at 2 s; the dialogue steps begin at 6 s.
  runAction(sequence({delayTime(2), callFunc([this] { TextGenerator(); })}));
  runAction(sequence({delayTime(6), callFunc([this] { changetext(0); })}));

  // 3. Crying.
  audio().stopAllEffects();
  textCount = 0;
  audio().playEffect(cases::currentCase().cry);

  // 4. Layout.
  screenSize = Director::instance().getWinSize();
  buildLayout();

  // 5. The patient walks in; then the skip button shows.
  patientFigure->runAction(sequence({delayTime(1), moveTo(1, frame::at(screenSize, 0.257161f, 0.312012f)),
                                     callFunc([this] { chracterTalking(); })}));

  // 6. Mouths, the patient's blink, the typed label.
  resetMouths();
  patientEyesClosed->runAction(
      repeatForever(sequence({delayTime(4), fadeIn(0.05f), delayTime(0.2f), fadeOut(0.03f)})));
  dialogueLabel = Label::createWithBMFont("animation/font/dialoguefont.fnt", "", TextAlign::Left,
                                          0.9f * screenSize.width);
  dialogueLabel->setAnchorPoint({0, 0.5f});
  dialogueLabel->setPosition(frame::at(screenSize, 0.061719f, 0.750781f));
  addChild(dialogueLabel, 2);

  // 7. Input.
  setKeypadEnabled(true);
  setTouchEnabled(true);
  textCount = 0;
  return true;
}

// ---------------------------------------------------------------- mouths and lines

void AnimationScene::resetMouths() {
  doctorLipsOpen->setOpacity(0);
  patientLipsOpen->setOpacity(0);
  doctorLipsClosed->setOpacity(255);
  patientLipsClosed->setOpacity(0);
  patientSadMouth->setOpacity(255);
}

void AnimationScene::patientTalks() { talkLoop(patientLipsOpen, patientSadMouth); }
void AnimationScene::doctorTalks() { talkLoop(doctorLipsOpen, doctorLipsClosed); }

void AnimationScene::newLine(const std::string& text) {
  fullText = text;
  typeIndex = 0;
  typedText.clear();
  dialogueLabel->setString(typedText);
}

void AnimationScene::doctorSays(const char* line) {
  resetMouths();
  patientSadMouth->stopAllActions();
  patientLipsOpen->stopAllActions();
  doctorTalks();
  speechBar->setFlippedX(false);
  newLine(line);
}

void AnimationScene::patientSays(const char* line) {
  resetMouths();
  patientSadMouth->stopAllActions();
  doctorLipsOpen->stopAllActions();
  patientTalks();
  speechBar->setFlippedX(true);
  newLine(line);
}

void AnimationScene::pushExamination() { Director::instance().pushScene(cases::currentCase().examination()); }

// ---------------------------------------------------------------- typewriter

// The patient starts talking and the typewriter runs; the first step follows at 6 s.
void AnimationScene::TextGenerator() {
  patientTalks();
  schedule(&AnimationScene::setText, 0.1f);
}

// One character of the current line; the next tick comes 0.1 s later.
void AnimationScene::setText(float) {
  if (typeIndex < static_cast<int>(fullText.size())) {
    typedText += fullText[typeIndex];
    dialogueLabel->setString(typedText);
  } else {
    typeIndex = static_cast<int>(fullText.size());
  }
  ++typeIndex;
}

// The patient has walked in: from now on the skip button opens the examination.
void AnimationScene::chracterTalking() { dialogueSkipButton->setVisible(true); }

// ---------------------------------------------------------------- dialogue states

// One step by `textCount`: lines 0-2, then the examination (3), then the treatment (4).
void AnimationScene::changetext(float) {
  switch (textCount) {
    case 0:
      doctorSays("What happened to you .");
      schedule(&AnimationScene::changetext, 6);
      textCount = 1;
      break;
    case 1:
      patientSays(cases::currentCase().complaint);
      schedule(&AnimationScene::changetext, 4);
      textCount = 2;
      break;
    case 2:
      doctorSays(cases::currentCase().reply);
      schedule(&AnimationScene::changetext, 4);
      textCount = 3;
      break;
    case 3:
      newLine(cases::currentCase().diagnosis);
      pushExamination();
      schedule(&AnimationScene::changetext, 8);
      textCount = 4;
      break;
    case 4:
      log("textCount == 4");
      Director::instance().pushScene(cases::currentCase().treatment());
      // The rest acts on the suspended scene: seen when the treatment chain pops back.
      doctorLipsOpen->setOpacity(0);
      patientLipsOpen->setOpacity(0);
      doctorLipsClosed->setOpacity(255);
      patientSadMouth->setOpacity(0);
      patientLipsClosed->setOpacity(255);
      doctorLipsClosed->stopAllActions();
      doctorLipsOpen->stopAllActions();
      patientLipsOpen->setTexture("animation/characters/lips-open-happy.png");  // the thanks are said happily
      patientFigure->setTexture(cases::currentCase().patientWell);            // cured: waving, no sore place
      doctorLipsClosed->setTexture("animation/characters/doc-lips-glad.png");  // and the doctor smiles back
      patientLipsOpen->runAction(sequence({fadeIn(0.05f), delayTime(0.2f), fadeOut(0.03f), delayTime(0.2f)}));
      patientLipsClosed->runAction(sequence({fadeOut(0.05f), delayTime(0.2f), fadeIn(0.03f), delayTime(0.2f),
                                             delayTime(2), callFunc([this] { bodycut(); })}));
      speechBar->setFlippedX(true);
      newLine("Thank you Doctor....");
      dialogueSkipButton->setVisible(false);
      mapButton->setVisible(true);
      schedule(&AnimationScene::changetext, 8);
      textCount = 9;
      unlockNextEntry();
      break;
    default:
      break;
  }
}

// The case at the newest open map entry (the heart's while none is) opens the entry
// after its own once its mini-game was passed, whichever case was played.
void AnimationScene::unlockNextEntry() {
  const cases::Case* newest = cases::patient(std::max(progress::get(keys::level), 1) + 1);
  if (!newest || *newest->gate != 1) return;
  SelectionStatics::CurrentLevel = newest->mapEntry() + 1;
  progress::set(keys::level, SelectionStatics::CurrentLevel);
}

// After a skip: state 4, the treatment, comes 8 s later.
void AnimationScene::doctorTalking() {
  textCount = 4;
  schedule(&AnimationScene::changetext, 8);
}

// The thanks are said: the mouths and the typing stop; only the map button is left.
void AnimationScene::bodycut() {
  patientLipsOpen->stopAllActions();
  patientSadMouth->stopAllActions();
  patientLipsClosed->stopAllActions();
  unscheduleAllSelectors();
}

// ---------------------------------------------------------------- input

void AnimationScene::onTouchesBegan(const Touches& touches) {
  Vec2 p = frame::touchPoint(touches);
  if (mapButton->isVisible() && touch::hit(mapButton, p)) {
    audio().playEffect("sounds/btn_click.wav");
    frame::leaveTo(SelectionScene::scene(), frame::crossFade1());
    return;
  }
  if (dialogueSkipButton->isVisible() && touch::hit(dialogueSkipButton, p)) {
    // Skip to the examination; the diagnosis is typed when it returns.
    pushExamination();
    doctorSays(cases::currentCase().diagnosis);
    dialogueSkipButton->setVisible(false);
    unscheduleAllSelectors();
    runAction(sequence({delayTime(4), callFunc([this] { doctorTalking(); })}));
    schedule(&AnimationScene::setText, 0.1f);
    textCount = 14;  // a pending first step finds nothing to do
  }
}

void AnimationScene::onKeyBack() { frame::leaveTo(SelectionScene::scene(), frame::fade0()); }
