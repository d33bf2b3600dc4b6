#pragma once
// The selection map: five entries (dress-up room, three patients, medication room) with
// covers over the locked ones, stars under the finished ones and a pulse on the newest
// open one. A tap zooms into an open entry and then opens it.
#include <vector>

#include "engine/Layer.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "shared/IdleCue.h"
#include "shared/Layout.h"
#include "shared/Progress.h"
#include "shared/SceneFrame.h"

class SelectionScene : public engine::Layer, public SelectionStatics {
 public:
  WARDMEDIC_SCENE_LAYER;
  ~SelectionScene() override;

  // Opens the entry in `chosenTag`; a value outside 0..4 does nothing.
  void LoadLevel();
  void showAd();
  void taskCompletionParticle();

  static constexpr int kEntries = 5;
  static constexpr float kEntryScale = 0.7f;

  // What a star table builds: the three stars of one entry, in order.
  struct EntryStars {
    std::vector<engine::RefPtr<engine::Sprite>> stars;
  };

  engine::Size screenSize;
  std::vector<engine::RefPtr<engine::Sprite>> mapEntries;               // tag order 0..4
  std::vector<engine::RefPtr<engine::Sprite>> entryCovers;              // same order
  std::vector<std::vector<engine::RefPtr<engine::Sprite>>> entryStars;  // three per finished entry
  int storedLevel = 0;
  int chosenTag = 0;  // -1 after set-up
  bool leaving = false;  // a scene change was asked for; nothing else may ask again
  engine::Sprite* background = nullptr;
  engine::ParticleSystem* completionBurst = nullptr;
  engine::Sprite* nextPointer = nullptr;  // bounces over the newest open entry
  frame::IdleCue* idleCue = nullptr;      // the hand taps the newest open entry when the map waits

 private:
  static const frame::Layout<SelectionScene> layout;
  static const frame::Layout<SelectionScene> entries;
  static const frame::Layout<EntryStars> starsNarrow;  // entries 0, 1 and 4
  static const frame::Layout<EntryStars> starsWide;    // entries 2 and 3

  void applyEntryRule(int tag, int alldone);
  void addStars(int tag, int opacity, bool fade);
  // The cue at the entry to play next: an arrow over its roof, bouncing towards it.
  void pointAtNewestEntry();
  // The first open, visible entry under p, or null.
  engine::Sprite* openEntryAt(engine::Vec2 p) const;
};
