#include "shared/SceneBase.h"

#include "shared/Layout.h"

using namespace engine;

namespace frame {

Vec2 SceneBase::at(double a, double b) const { return frame::at(screenSize, a, b); }

Sprite* SceneBase::addPicture(const char* file, double a, double b, int z, Node* parent) {
  Sprite* s = Sprite::create(file);
  s->setPosition(at(a, b));
  (parent ? parent : this)->addChild(s, z);
  return s;
}

}  // namespace frame
