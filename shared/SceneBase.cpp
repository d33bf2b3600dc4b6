#include "shared/SceneBase.h"

using namespace engine;

namespace frame {

Vec2 SceneBase::at(double a, double b) const {
  return {static_cast<float>(a * screenSize.width), static_cast<float>(b * screenSize.height)};
}

Sprite* SceneBase::addPicture(const char* file, double a, double b, int z, Node* parent) {
  Sprite* s = Sprite::create(file);
  s->setPosition(at(a, b));
  (parent ? parent : this)->addChild(s, z);
  return s;
}

}  // namespace frame
