#pragma once
// The pattern mini-game that gates the heart case: a group of identical faces with one
// odd face among them; touching the odd one scores 5, a wrong one costs 5; 30 points
// pass. Everything around the play field is the shared mini-game frame.
#include <vector>

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "shared/Layout.h"
#include "shared/MiniGameFrame.h"
#include "shared/Progress.h"

class FindSpecial : public MiniGameScene<FindSpecial, FindSpecialStatics> {
 public:
  // The frame's numbers for this game.
  static const MiniGameRules gameRules;
  bool init() override;

  // Pattern sizes, drawn uniformly for every pattern.
  static constexpr int randomNumberArray[6] = {3, 4, 6, 8, 10, 12};

  // Draws the next face count and layout; opens showPattern() with it.
  void checkPattern();
  // Puts the faces up; opens the play field to an answer.
  void showPattern(const std::vector<engine::Vec2>& layout);
  // +5 for the odd face, shown at once; the answer's sequence opens the next pattern.
  void setscore();
  // Fades the answered pattern out; opens emptyGermArray() 0.4 s later.
  void fadeoutGermArray();
  // Removes the faces; checkPattern(), 0.6 s later in the answer's sequence, opens the next.
  void emptyGermArray();
  // Places the background stars and sets them twinkling for the scene's life; opens no step.
  void starGlowing();

  // The frame's hooks.
  void startPlay() override { checkPattern(); }
  bool playFieldOpen() const override { return playing && patternActive; }
  void touchPlayField(engine::Vec2 p) override;
  void stopPlayField() override;
  // The odd face of the waiting pattern.
  const engine::Node* playFieldCue() const override;
  bool playFieldCueAmongLikes() const override { return true; }

  engine::Size screenSize;
  engine::Sprite* background = nullptr;
  engine::Sprite* tickMark = nullptr;
  engine::Sprite* crossMark = nullptr;
  std::vector<engine::RefPtr<engine::Sprite>> stars;
  std::vector<engine::RefPtr<engine::Sprite>> faces;  // the pattern on screen, empty between patterns
  bool patternActive = false;          // the pattern waits for an answer
  bool gridNext = false;               // the next six-face pattern uses the grid

  // Face centres in design points, in array order.
  std::vector<engine::Vec2> layoutThree, layoutFour, layoutSixPyramid, layoutSixGrid, layoutEight,
      layoutTen, layoutTwelve;

 private:
  // The set-up layout in creation order: the background, the frame's pieces, the marks,
  // the stars; the intro picture and play button are the frame's intro.
  static const frame::Layout<FindSpecial> layout, marksLayout, starsLayout;
  static const frame::Layout<MiniGameFrame> introLayout;
  void buildLayouts();
  void answerOdd(engine::Sprite* face);
  void answerWrong(engine::Sprite* face);
};
