#pragma once
// The pattern mini-game that gates the heart case: a group of identical faces with one
// odd face among them; touching the odd one scores 5, a wrong one costs 5; 30 points
// pass. Everything around the play field is the shared mini-game frame.
#include <vector>

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "shared/MiniGameFrame.h"
#include "shared/Progress.h"

class FindSpecial : public engine::Layer, public FindSpecialStatics, public MiniGameFrame {
 public:
  static engine::Scene* scene();
  // The frame's numbers for this game.
  static const MiniGameRules gameRules;
  bool init() override;
  void onTouchesBegan(const engine::Touches& touches) override;
  void onTouchesMoved(const engine::Touches&) override {}
  void onTouchesEnded(const engine::Touches&) override {}
  void onKeyBack() override;

  // Pattern sizes, drawn uniformly for every pattern.
  static constexpr int randomNumberArray[6] = {3, 4, 6, 8, 10, 12};

  void checkPattern();
  void showPattern(const std::vector<engine::Vec2>& layout);
  void setscore();
  void fadeoutGermArray();
  void emptyGermArray();
  void starGlowing();

  // The frame's hooks.
  void startPlay() override { checkPattern(); }
  bool playFieldOpen() const override { return playing && patternActive; }
  void touchPlayField(engine::Vec2 p) override;
  void stopPlayField() override { patternActive = false; }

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
  void buildLayouts();
  void answerOdd(engine::Sprite* face);
  void answerWrong(engine::Sprite* face);
};
