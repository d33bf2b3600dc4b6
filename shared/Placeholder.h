#pragma once
// A scene class still to be built, so that the scenes around it can already reach it:
// it shows nothing, may hand over at once (T::handOver) and leaves on the Back key as
// the finished scene will (T::back). T names itself in T::kName for the set-up log line.
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "shared/SceneFrame.h"

namespace frame {

template <class T>
class Placeholder : public engine::Layer {
 public:
  static engine::Scene* scene() { return createScene<T>(T::kName); }
  bool init() override {
    if (!engine::Layer::init()) return false;
    screenSize = engine::Director::instance().getWinSize();
    if constexpr (requires { T::handOver(); }) runAction(engine::callFunc([] { T::handOver(); }));
    setKeypadEnabled(true);
    setTouchEnabled(true);
    return true;
  }
  void onKeyBack() override { T::back(); }
  engine::Size screenSize;
};

// The hand-over of a scene that returns at once to the one below.
inline void popNow() { engine::Director::instance().popScene(); }

}  // namespace frame
