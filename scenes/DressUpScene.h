#pragma once
// The dress-up room: the player picks a coat and a cap from two scrolling lists on a
// side panel; each choice flies onto the doctor. Once both were chosen the tick button
// unlocks the first patient and returns to the map.
#include <vector>

#include "engine/Layer.h"
#include "engine/Particles.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "shared/IdleCue.h"
#include "shared/Layout.h"
#include "shared/Progress.h"
#include "shared/SceneFrame.h"

class DressUpScene : public engine::Layer, public DressUpStatics {
 public:
  WARDMEDIC_SCENE_LAYER;
  ~DressUpScene() override;

  void playOn();
  void gridflagfun();
  void showCoat(int n, engine::Vec2 p);
  void showCap(int n, engine::Vec2 p);
  void coatset();
  void capset();
  void showParticle();
  void createStarParticle();

  // A tap moves the finger less than this between touch-down and touch-up; more is a scroll.
  static constexpr float kTapSlop = 20;

  engine::Size screenSize;
  engine::Sprite* background = nullptr;
  // The doctor figure.
  engine::Sprite* body = nullptr;
  engine::Sprite* doctorHead = nullptr;
  engine::Sprite* eyesClosed = nullptr;
  engine::Sprite* hair = nullptr;
  engine::Sprite* shoes = nullptr;
  engine::Sprite* trousers = nullptr;
  engine::Sprite* entryCoat = nullptr;  // the coat shown at entry, never removed
  engine::Sprite* wornCoat = nullptr;
  engine::Sprite* wornCap = nullptr;  // child of the head, tag 1
  engine::Sprite* flyingCoat = nullptr;
  engine::Sprite* flyingCap = nullptr;

  engine::Sprite* capButton = nullptr;
  engine::Sprite* coatButton = nullptr;
  engine::Sprite* tickButton = nullptr;
  engine::Sprite* dressPanel = nullptr;
  engine::ScrollView* coatList = nullptr;
  engine::ScrollView* capList = nullptr;
  std::vector<engine::RefPtr<engine::Sprite>> coatItems;  // tag = picture number
  std::vector<engine::RefPtr<engine::Sprite>> capItems;
  std::vector<engine::Vec2> coatItemHomes;  // where the items rest in their list
  std::vector<engine::Vec2> capItemHomes;

  int chosenCoat = 0;
  int chosenCap = 0;
  bool coatChosen = false;
  bool capChosen = false;
  bool buttonsReady = false;
  bool listReady = false;
  bool leaving = false;  // the tick or Back already asked for the map
  engine::Vec2 touchDownPoint;
  engine::Vec2 touchUpPoint;

  engine::ParticleSystem* chooseBurst = nullptr;
  engine::ParticleSystem* starBurst = nullptr;
  frame::IdleCue* idleCue = nullptr;

  // What the idle cue points at: the list button of the piece still to choose, the first
  // item of the list shown for it, or the tick once both are chosen.
  frame::IdleCue::Next nextTouch() const;

 private:
  static const frame::Layout<DressUpScene> behindDoctor;
  static const frame::Layout<DressUpScene> buttons;
  engine::ScrollView* buildList(float contentHeight, const char* folder,
                                std::vector<engine::RefPtr<engine::Sprite>>& items,
                                std::vector<engine::Vec2>& homes);
  void openList(engine::ScrollView* show, engine::ScrollView* hide,
                std::vector<engine::RefPtr<engine::Sprite>>& items, const std::vector<engine::Vec2>& homes);
  // The item of a shown list under p (tested in the list's content space, inside its window).
  engine::Sprite* itemAt(engine::ScrollView* list, const std::vector<engine::RefPtr<engine::Sprite>>& items,
                         engine::Vec2 p) const;
  void afterChoice(int n);
  void goToMap();
};
