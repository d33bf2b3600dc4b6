#pragma once
// The jumping mini-game that gates the lung case: the doctor stands on a chain of
// floating tiles, each with a candy. A small jump brings the next tile under him, a big
// jump skips one; a good candy scores 5, a bad one ends the game at once; 30 points
// pass. The doctor keeps his place while the tiles, the sky and a candy house move past.
// Everything around the play field is the shared mini-game frame.
#include <array>
#include <vector>

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "shared/Layout.h"
#include "shared/MiniGameFrame.h"
#include "shared/Progress.h"

class JumpingGame : public MiniGameScene<JumpingGame, JumpingGameStatics> {
 public:
  // The frame's numbers for this game.
  static const MiniGameRules gameRules;
  bool init() override;

  // Stations of the chain, in the order a tile passes them. Six tiles circulate on the
  // ring S1 → S2 → S3 → S4 → S5 → exit → S1; the entry only holds the tile that starts
  // there and tiles wrapping from the exit on their way to S1.
  enum Station { kEntry, kS1, kS2, kS3, kS4, kS5, kExit, kStationCount };
  static constexpr int kOffChain = -1;  // tile 6 waits off screen and never moves
  static constexpr int kTileCount = 7;
  static constexpr int kUnderDoctor = kS4;
  static int nextStation(int station) { return station == kExit ? kS1 : station + 1; }
  engine::Vec2 stationPoint(int station) const;
  // Candies with these tags end the game.
  static bool isBad(int candyTag) { return candyTag == 3 || candyTag == 6; }

  // Steps, named as the game's design names them.
  // One station on in 0.3 s; each tile's move opens setExactValue() at its end.
  void Chaipi();
  // Half a double step in 0.15 s; the first half opens the second 0.15 s later and
  // jumpFlagFun() 0.3 s later.
  void Chaipi2();
  // The tile stands exactly on its station; a tile at the exit opens newCandy().
  void setExactValue(int tile);
  // Candies of tiles at the exit show again, open to be collected on the next round.
  void newCandy();
  // After a small jump: opens both jump buttons (the small one first).
  void setTagforjump1();
  // After a big jump: opens both jump buttons (the big one first).
  void setTagforjump2();
  // Opens candy contact again after the skipped tile has passed.
  void jumpFlagFun();
  // +5 for a good candy, shown at once; opens no step.
  void setscore();
  // Every frame from set-up until the frame stops the scene's schedules: the sky's wrap
  // and the candy contact.
  void update(float dt) override;

  // The frame's hooks.
  void startPlay() override;
  void touchPlayField(engine::Vec2 p) override;
  void stopPlayField() override;
  // While the buttons answer: the jump that lands on a good candy (small, unless the
  // tile it brings carries a bad one).
  const engine::Node* playFieldCue() const override;

  engine::Size screenSize;
  engine::Sprite* backgroundA = nullptr;
  engine::Sprite* backgroundB = nullptr;
  engine::Sprite* candyHome = nullptr;
  std::vector<engine::RefPtr<engine::Sprite>> clouds;
  engine::Sprite* smallJumpButton = nullptr;  // tag 1 while it answers
  engine::Sprite* bigJumpButton = nullptr;    // tag 1 while it answers
  engine::Sprite* doctor = nullptr;
  std::vector<engine::RefPtr<engine::Sprite>> tiles;    // tile i carries candies[i]
  std::vector<engine::RefPtr<engine::Sprite>> candies;  // tag i + 1
  // Where each tile stands or is on its way to: the one record of the chain, so that a
  // double step can never put two tiles on one station or leave none under the doctor.
  std::array<int, kTileCount> tileStation{};
  bool collectOn = false;  // candy contact is tested
  int jumpCount = 0;
  int stepPair = 0;  // tells the two half steps of a big jump apart

 private:
  // The set-up layout in creation order: sky, candy house, clouds and jump buttons; the
  // chain (built from the stations); the frame's pieces with this game's intro; the doctor.
  static const frame::Layout<JumpingGame> layout, doctorLayout;
  static const frame::Layout<MiniGameFrame> introLayout;
  void buildPlayField();
  void jump(bool big);
  // Sends every tile on the chain one station on in `seconds`.
  void advanceChain(float seconds);
  void meetCandy(int i);
  // Drawing only: the doctor in the outfit chosen in the dress-up room, blinking now and
  // then; glints now and then on the sky's stars and the good candies.
  void dressDoctor();
  void addTwinkles();
};
