#pragma once
// The medication room: the dressed doctor behind a table of nine medicines and three
// order cards, each showing through a hint picture which medicine it wants next. The
// player drags the medicines onto the cards in each card's order; a full card spins and
// shows a tick. With all three full, the next button records the finish and opens the
// celebration.
#include <vector>

#include "engine/Layer.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "shared/Layout.h"
#include "shared/Progress.h"
#include "shared/SceneFrame.h"

class MedicationScene : public engine::Layer {
 public:
  WARDMEDIC_SCENE_LAYER;
  ~MedicationScene() override;

  void createStarParticle();
  void handstart();
  void setmedicine();
  void playOn();

  // Tag of a medicine already given.
  static constexpr int kGiven = 100;
  // Each card's range of tags and the order it takes them in.
  struct CardRule {
    int first, last;
    int order[3];
  };
  static constexpr CardRule kCards[3] = {{1, 3, {1, 3, 2}}, {4, 6, {6, 4, 5}}, {7, 9, {8, 9, 7}}};

  engine::Size screenSize;
  engine::Sprite* background = nullptr;
  engine::Sprite* orderCard1 = nullptr;
  engine::Sprite* orderCard2 = nullptr;
  engine::Sprite* orderCard3 = nullptr;
  engine::Sprite* cardTick1 = nullptr;
  engine::Sprite* cardTick2 = nullptr;
  engine::Sprite* cardTick3 = nullptr;
  // The doctor figure.
  engine::Sprite* doctorBody = nullptr;
  engine::Sprite* doctorFace = nullptr;
  engine::Sprite* doctorEyesClosed = nullptr;
  engine::Sprite* doctorHair = nullptr;
  engine::Sprite* doctorShoes = nullptr;
  engine::Sprite* doctorTrousers = nullptr;
  engine::Sprite* doctorCoat = nullptr;
  engine::Sprite* doctorCap = nullptr;
  engine::Sprite* table = nullptr;
  std::vector<engine::RefPtr<engine::Sprite>> medicines;   // tag order 1..9
  std::vector<engine::RefPtr<engine::Sprite>> orderHints;  // hint i for medicine i
  engine::ParticleSystem* starBurst = nullptr;
  engine::Sprite* nextSceneButton = nullptr;
  engine::Sprite* dragHand = nullptr;

  int card1Next = 0;
  int card2Next = 0;
  int card3Next = 0;
  bool pickEnabled = false;
  bool holding = false;
  engine::Sprite* heldMedicine = nullptr;
  engine::Vec2 heldHome;
  int heldFinger = 0;     // the finger that holds the medicine; other fingers do nothing
  // A press that landed while picking was closed, its finger still down: picking that
  // opens within kEarlyPress seconds of it takes the medicine pressed.
  struct EarlyPress {
    bool down = false;
    int finger = 0;
    engine::Vec2 at;
    double time = 0;
  } earlyPress;
  static constexpr double kEarlyPress = 0.25;
  bool leaving = false;   // the next button or Back already asked for another scene

  // Card k (1..3), its tick and its next tag.
  engine::Sprite* card(int k) const;
  engine::Sprite* cardTick(int k) const;
  int& cardNext(int k);

  // The room and the cards, then (after the doctor) the table, medicines, hints and hand.
  static const frame::Layout<MedicationScene> layout, tableLayout;

 private:
  void buildLayout();
  void buildDoctor();
  void startMedicinesArrival();
  // The medicine that a touch at p picks up: the highest tag not given whose box holds p.
  engine::Sprite* medicineAt(engine::Vec2 p) const;
  // The medicine taken in `finger`: it tilts and follows that finger from now on.
  void take(engine::Sprite* medicine, int finger);
  // Picking opens: a press that came a moment early takes its medicine now.
  void openPicking();
  // The card (1..3) that takes the held medicine where it is now, or 0.
  int cardTaking(engine::Sprite* medicine);
  void deliver(engine::Sprite* medicine, int k);
  void advanceCard(int k, int given);
  void completeCard(int k);
  void goTo(engine::Scene* scene);
};
