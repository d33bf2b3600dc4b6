#pragma once
// The dialogue that frames each patient case: the patient walks in crying, patient and
// doctor exchange typed lines, the examination is pushed, then the treatment chain, and
// the next map entry is unlocked. The case table (scenes/Cases.h) gives, by
// `SelectionScene::selectedPart`, the patient, the lines and the scenes.
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "shared/Layout.h"
#include "shared/Progress.h"

class AnimationScene : public engine::Layer {
 public:
  static engine::Scene* scene();
  bool init() override;
  void onTouchesBegan(const engine::Touches& touches) override;
  void onTouchesMoved(const engine::Touches&) override {}
  void onTouchesEnded(const engine::Touches&) override {}
  void onKeyBack() override;

  // One step of the dialogue, by `textCount`.
  void changetext(float dt = 0);
  void TextGenerator();
  // One typewriter tick; the elapsed time is not used.
  void setText(float dt);
  void chracterTalking();
  void doctorTalking();
  void bodycut();

  engine::Size screenSize;

  engine::Sprite* doctorHead = nullptr;
  engine::Sprite* doctorEyesClosed = nullptr;
  engine::Sprite* doctorLipsClosed = nullptr;
  engine::Sprite* doctorLipsOpen = nullptr;
  engine::Sprite* doctorBody = nullptr;
  engine::Sprite* doctorTrousers = nullptr;
  engine::Sprite* doctorCoat = nullptr;
  engine::Sprite* doctorShoes = nullptr;
  engine::Sprite* doctorCap = nullptr;

  engine::Sprite* patientFigure = nullptr;
  engine::Sprite* patientEyesClosed = nullptr;
  engine::Sprite* patientLipsClosed = nullptr;
  engine::Sprite* patientSadMouth = nullptr;
  engine::Sprite* patientLipsOpen = nullptr;

  engine::Sprite* speechBar = nullptr;
  engine::Sprite* dialogueSkipButton = nullptr;
  engine::Sprite* mapButton = nullptr;
  engine::Label* dialogueLabel = nullptr;

  std::string fullText;
  std::string typedText;
  int typeIndex = 0;
  int textCount = 0;

  // The set-up layout: the room under the doctor, then (once the doctor and the case's
  // patient stand) the lips, the patient's face, the speech bar and the buttons.
  static const frame::Layout<AnimationScene> room;
  static const frame::Layout<AnimationScene> layout;

 private:
  void buildLayout();
  void buildDoctor();
  void resetMouths();
  void patientTalks();
  void doctorTalks();
  void newLine(const std::string& text);
  // A new line with the speaker's mouth moving and the bar pointing at the speaker.
  void doctorSays(const char* line);
  void patientSays(const char* line);
  void pushExamination();
  // Stores the next map entry when its gate mini-game was passed.
  void unlockNextEntry();
};
