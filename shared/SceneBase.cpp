/*
 * Places points at fractions of the window size a scene stores.
 */
#include "shared/SceneBase.h"

#include "shared/Layout.h"

using namespace engine;

namespace frame {

Vec2 SceneBase::at(double a, double b) const { return frame::at(screenSize, a, b); }

}  // namespace frame
