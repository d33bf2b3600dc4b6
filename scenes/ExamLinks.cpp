/*
 * Builds one constant table of callbacks through which code holding it can create SniperScene,
 * move its window and reach its nodes.
 */
#include "scenes/ExamLinks.h"

#include "scenes/SelectionScene.h"
#include "scenes/SniperScene.h"

using namespace engine;

namespace {

// The scope's window stands 125 points left of and 70 below the finger.
void moveScopeWindow(Vec2 finger) { SniperScene::scissorRect.origin = Vec2(finger.x - 125, finger.y - 70); }

// The lambdas read SniperScene's statics at call time, so a caller gets the current value, not the
// start-up one.
const ExamLinks links = {
    [] { return static_cast<Layer*>(SniperScene::create()); },
    moveScopeWindow,
    [] { return static_cast<Node*>(SniperScene::_wound1); },
    [] { return static_cast<Node*>(SniperScene::baby); },
    [] { return static_cast<Node*>(SniperScene::_bg); },
    &SelectionScene::scene,
    [] { return SniperScene::scissorRect; },
};

}  // namespace

const ExamLinks& examLinks() { return links; }
