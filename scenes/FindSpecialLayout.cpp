// The pattern game's set-up: background, feedback marks, twinkling stars, its intro,
// and the seven face layouts.
#include "engine/Action.h"
#include "scenes/FindSpecial.h"
#include "shared/Layout.h"

using namespace engine;
using frame::frac;
using S = FindSpecial;

const frame::Layout<FindSpecial> FindSpecial::layout{"FindSpecial", {
    {&S::background, "FindDifference/bg.png", frac(0.5f, 0.5f)},
}};

// Its rows point into MiniGameFrame, not FindSpecial, because gameRules hands this layout to the
// frame. Depth 11 puts the picture above the faces at 1 and the marks at 2.
const frame::Layout<MiniGameFrame> FindSpecial::introLayout{"FindSpecial intro", {
    {&MiniGameFrame::introPicture, "FindDifference/game-message.png", frac(0.5f, 0.5f), {.z = 11}},
    MiniGameFrame::playButtonRow(),
}};

// The marks are drawn over the faces (z 1) so they show on the touched face.
const frame::Layout<FindSpecial> FindSpecial::marksLayout{"FindSpecial marks", {
    {&S::tickMark, "FindDifference/tick.png", frac(0.50625f, 0.753125f),
     {.z = 2, .opacity = 0, .scale = 1.2f, .offset = {0, -50}}},
    {&S::crossMark, "FindDifference/cross.png", frac(0.50625f, 0.753125f),
     {.z = 2, .opacity = 0, .scale = 1.2f, .offset = {0, -50}}},
}};

// The fourth star stands outside the screen.
const frame::Layout<FindSpecial> FindSpecial::starsLayout{"FindSpecial stars", {
    {nullptr, "FindDifference/star 1.png", frac(0.15f, 0.692708f), {.z = 1, .into = &S::stars}},
    {nullptr, "FindDifference/star 1.png", frac(0.860937f, 0.675f), {.z = 1, .into = &S::stars}},
    {nullptr, "FindDifference/star 2.png", frac(0.145313f, 0.535417f), {.z = 1, .into = &S::stars}},
    {nullptr, "FindDifference/star 2.png", frac(1.860937f, 0.675f), {.z = 1, .into = &S::stars}},
    {nullptr, "FindDifference/star 2.png", frac(0.870313f, 0.417708f), {.z = 1, .into = &S::stars}},
    {nullptr, "FindDifference/star 2.png", frac(0.215625f, 0.263542f), {.z = 1, .into = &S::stars}},
}};

// The length of each list is the number of faces showPattern() puts up, so it must agree with the
// case that selects it in checkPattern(). Lists are assigned, not appended to, so a repeated call
// does not grow them.
void FindSpecial::buildLayouts() {
  const Size& s = screenSize;
  // Scales fractions by the window size, then adds yOffset in points, unscaled. In a 640 by 960
  // window, (0.5, 0.7) with offset -30 becomes (320, 642).
  auto pts = [&s](std::initializer_list<Vec2> fractions, float yOffset = 0) {
    std::vector<Vec2> v;
    for (Vec2 f : fractions) v.push_back({f.x * s.width, f.y * s.height + yOffset});
    return v;
  };
  layoutThree = pts({{0.47f, 0.49f}, {0.32f, 0.39f}, {0.62f, 0.39f}});
  layoutFour = pts({{0.32f, 0.48f}, {0.65f, 0.48f}, {0.32f, 0.3f}, {0.65f, 0.3f}});
  layoutSixPyramid = pts({{0.5f, 0.6f}, {0.32f, 0.47f}, {0.68f, 0.47f}, {0.15f, 0.32f}, {0.86f, 0.32f}, {0.5f, 0.32f}});
  layoutSixGrid = pts({{0.2f, 0.5f}, {0.5f, 0.5f}, {0.8f, 0.5f}, {0.2f, 0.35f}, {0.5f, 0.35f}, {0.8f, 0.35f}});
  layoutEight = pts({{0.13f, 0.6f}, {0.38f, 0.6f}, {0.63f, 0.6f}, {0.88f, 0.6f},
                     {0.13f, 0.47f}, {0.38f, 0.47f}, {0.63f, 0.47f}, {0.88f, 0.47f}});
  // The last point completes the third row, giving rows of 1, 2, 3 and 4 faces.
  layoutTen = pts({{0.5f, 0.7f}, {0.38f, 0.55f}, {0.62f, 0.55f}, {0.27f, 0.4f}, {0.73f, 0.4f},
                   {0.13f, 0.25f}, {0.38f, 0.25f}, {0.62f, 0.25f}, {0.88f, 0.25f}, {0.5f, 0.4f}},
                  -30);
  layoutTwelve = pts({{0.12f, 0.7f}, {0.37f, 0.7f}, {0.62f, 0.7f}, {0.87f, 0.7f},
                      {0.12f, 0.55f}, {0.37f, 0.55f}, {0.62f, 0.55f}, {0.87f, 0.55f},
                      {0.12f, 0.4f}, {0.37f, 0.4f}, {0.62f, 0.4f}, {0.87f, 0.4f}});
}

void FindSpecial::starGlowing() {
  // Fills stars through the rows' into field, so it has to come before the loop below.
  frame::place(*this, this, screenSize, starsLayout);
  // Each star's twinkle, by row: a fade-out always starts from full opacity, so the
  // stars that fade out twice blink twice and stay transparent until the next cycle.
  static const struct {
    float delay;
    bool blinksTwice;
  } kTwinkles[] = {{1.0f, false}, {1.5f, false}, {0.0f, false}, {2.0f, true}, {1.0f, true}, {0.5f, true}};
  // Stars and twinkles are paired by index with no bounds check, so a star added to starsLayout
  // needs its own row in kTwinkles.
  for (size_t i = 0; i < stars.size(); ++i) {
    float d = kTwinkles[i].delay;
    // The start delay is part of the repeated cycle, so the stars drift out of step: the first row
    // lasts 1 + 0.4 + 0.1 + 3 = 4.5 s, the fifth 1 + 0.2 + 0.4 + 3 = 4.6 s.
    FiniteActionPtr twinkle = kTwinkles[i].blinksTwice ? sequence({delayTime(d), fadeOut(0.2f), fadeOut(0.4f), delayTime(3)})
                                                       : sequence({delayTime(d), fadeOut(0.4f), fadeIn(0.1f), delayTime(3)});
    stars[i]->runAction(repeatForever(twinkle));
  }
}
