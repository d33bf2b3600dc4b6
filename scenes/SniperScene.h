#pragma once
// The see-through window of the x-ray step: a full-screen layer with the x-ray view of
// the patient (dark background, x-ray picture, marker of the finding) that draws itself
// only inside `scissorRect`. An examination scene adds one as a child when the machine
// is first dragged and moves the rectangle with the finger. Its pictures are reached
// through the statics, which point into the layer created last while it lives.
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "shared/Layout.h"

class SniperScene : public engine::Layer {
 public:
  static SniperScene* create();
  ~SniperScene() override;
  bool init() override;
  void visit(engine::Renderer& r, const engine::Affine& parentTransform) override;

  // The clip rectangle in design points; (0, 0, 0, 0) until a layer is set up.
  static engine::Rect scissorRect;
  static engine::Sprite* _bg;
  static engine::Sprite* baby;
  static engine::Sprite* _wound1;
  static engine::Sprite* sniperScope;

  // Where the finding lies in the layer for a case (2 heart, 3 ear, 4 lung; the heart's
  // place for any other value).
  static engine::Vec2 findingPosition(int selectedPart, engine::Size screen);

  engine::Size screenSize;
  // This layer's pictures; the statics above point at those of the layer set up last.
  engine::Sprite* background = nullptr;
  engine::Sprite* xrayPicture = nullptr;
  engine::Sprite* scopePicture = nullptr;
  engine::Sprite* findingMarker = nullptr;

 private:
  static const frame::Layout<SniperScene> layout;
};
