#pragma once
// The germ-whacking mini-game that gates the ear case: nine holes from which germs,
// locked germs, coins, clocks and bombs pop up for a moment. A germ swatted with the bat
// scores 20 (a locked one needs a first touch to lose its lock, then scores 40), a coin
// 50, a clock adds 5 or 10 seconds, a bomb takes 20 away. The higher the score, the
// shorter items stay up; 300 points pass. Everything around the board is the shared
// mini-game frame.
#include <vector>

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "shared/Layout.h"
#include "shared/MiniGameFrame.h"
#include "shared/Progress.h"

class HitMiniGame : public MiniGameScene<HitMiniGame, HitMiniGameStatics> {
 public:
  // The frame's numbers for this game.
  static const MiniGameRules gameRules;
  bool init() override;

  // Item kinds, also their tags.
  enum Kind { kGerm = 1, kLockedGerm = 2, kCoin = 3, kClock = 4, kBomb = 5 };
  // Tag of the lock child of a locked germ.
  static constexpr int kLockTag = 1;

  // Spawner, every second while the game runs: opens one to four spawnGerms() attempts.
  void noOfGerms(float);
  // One attempt: a random kind out of a random hole (nothing when the hole is busy);
  // opens bringUp().
  void spawnGerms();
  // Brings an item of `kind` up out of hole `hole` (free), with the timing of now;
  // opens tagSet() on the hole stayTime later.
  void bringUp(int kind, int hole);
  // The hole is free again: open to the next spawnGerms() that draws it.
  void tagSet(engine::Sprite* hole);
  // Shows gameScore and sets the timing from it; opens no step (the next bringUp() uses it).
  void setscore();

  // The frame's hooks.
  void startPlay() override;
  void touchPlayField(engine::Vec2 p) override;
  // A germ that is fully up (it answers a touch): one a swat scores now before one still
  // locked in its bubble.
  const engine::Node* playFieldCue() const override;

  engine::Size screenSize;
  engine::Sprite* background = nullptr;
  std::vector<engine::RefPtr<engine::Sprite>> holes;       // hole backs; tag 1 while busy
  std::vector<engine::RefPtr<engine::Sprite>> holeFronts;  // rims drawn over the items
  std::vector<engine::Vec2> holePoints;                    // hole centres, in hole order
  std::vector<engine::RefPtr<engine::Sprite>> items;       // up and not hit yet
  float riseTime = 0;     // seconds to come up (and to go down)
  float stayTime = 0;     // seconds a hole stays busy; the item waits stayTime - 1 at the top
  bool nextBonusSmall = false;  // the next clock adds 5 s (else 10 s)
  engine::Sprite* bat = nullptr;

 private:
  // The set-up layout in creation order: the background, the frame's top bar, the
  // board, the bat, then the frame's intro (this game's picture) and the rest.
  static const frame::Layout<HitMiniGame> layout, boardLayout, batLayout;
  static const frame::Layout<MiniGameFrame> introLayout;
  void addBoard();
  // The effect of a touch on one item that is fully up, by its kind.
  void touchItem(engine::Sprite* item);
  void swat(engine::Sprite* item);
  void scorePicture(engine::Sprite* item, const char* file);
  // Stops the item, bounces it and fades it out; it leaves the scene at the end.
  void knockOut(engine::Sprite* item);
  void starFlight(engine::Sprite* item, engine::Node* target);
  void scorePoints(engine::Sprite* item, int points, const char* picture);
  void shakeForBomb(engine::Sprite* bomb);
  // Drops an item from `items` and from the scene.
  void forget(engine::Sprite* item);
};
