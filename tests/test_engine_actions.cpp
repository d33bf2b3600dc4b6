// Actions, easing curves and the scheduler, run by the game loop in fixed steps of 1/60 s.
// An action's first step counts no time, so a value "at t seconds" is read 1 + 60 t
// frames after the action was started.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/ProgressTimer.h"
#include "tests/support/EngineStage.h"

using namespace engine;

namespace {

// Rounds to the nearest frame, since a product that lands just under a whole number would lose a
// frame in a plain cast. framesFor(0.25) is 15.
int framesFor(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }

struct Sample {
  double at;  // seconds of running time
  float value;
};

// One row of the value table. It holds factories instead of finished objects, so that runCase can
// build target and action after its own Stage exists, and no row shares a node or an action with
// another.
struct ActionCase {
  const char* name;
  std::function<Node*()> make;         // the target, in its start state
  std::function<ActionPtr()> action;
  std::function<float(Node*)> read;
  // runCase only steps forward by the difference between two samples, so a time earlier than the
  // one before it would ask for a negative number of frames.
  std::vector<Sample> samples;         // in increasing time
};

Node* nodeAt(float x, float y) {
  Node* n = Node::create();
  n->setPosition(x, y);
  return n;
}
// Runs the setup before returning, so the start state is in place by the time runCase attaches the
// action, which takes its start values from the node.
Node* nodeWith(std::function<void(Node*)> set) {
  Node* n = Node::create();
  set(n);
  return n;
}

float posX(Node* n) { return n->getPositionX(); }
float posY(Node* n) { return n->getPositionY(); }
float scaleX(Node* n) { return n->getScaleX(); }
float scaleY(Node* n) { return n->getScaleY(); }
float rotation(Node* n) { return n->getRotation(); }
float opacity(Node* n) { return static_cast<float>(n->getOpacity()); }
// The cast is unchecked: use this reader only in a row whose make() returns a ProgressTimer.
float percentage(Node* n) { return static_cast<ProgressTimer*>(n)->getPercentage(); }

// Plays one row on a fresh Stage and compares each sample as its frame is reached. The node joins
// the root before the action is attached, because actions of a node outside the running scene do
// not advance.
void runCase(const ActionCase& c) {
  SCOPED_TRACE(c.name);
  Stage st;
  Node* n = c.make();
  st.root->addChild(n);
  n->runAction(c.action());
  int done = 0;
  for (const Sample& s : c.samples) {
    // Counted from the start of the action, while `done` holds the frames already run. Samples at
    // 0.25 s and 0.5 s give 16 and 31, so the loop runs 16 frames and then 15 more.
    int want = 1 + framesFor(s.at);
    st.h.frames(want - done);
    done = want;
    // The tolerance is far below one unit, so whole-number readings have to match exactly: half of
    // 255 is 127.5, and the fade rows accept only 128 there.
    EXPECT_NEAR(c.read(n), s.value, 0.02f) << "at " << s.at << " s";
  }
}

TEST(EngineActions, ValuesAtChosenTimes) {
  // Late samples catch errors that build up over rounds. The looping sequence is read at 10.5 s,
  // after ten rounds of 1 s and one move of 0.5 s, so x is 20; losing one frame a round would
  // leave it 20 frames into a 30-frame move, near 13.3. Angles are expected unwrapped: 10 s at 90
  // degrees a second reads 900. Samples past the end, as in "repeat" at 3 s, check that the final
  // value stays.
  const ActionCase cases[] = {
      {"move-to", [] { return nodeAt(0, 40); }, [] { return moveTo(1, {120, 100}); }, posX,
       {{0, 0}, {0.25, 30}, {0.5, 60}, {1, 120}, {2, 120}}},
      {"move-to y", [] { return nodeAt(0, 40); }, [] { return moveTo(1, {120, 100}); }, posY,
       {{0, 40}, {0.5, 70}, {1, 100}}},
      {"move-by adds to the start", [] { return nodeAt(10, 0); }, [] { return moveBy(0.5, {-30, 0}); }, posX,
       {{0, 10}, {0.25, -5}, {0.5, -20}, {1, -20}}},
      {"cubic curve x", [] { return nodeAt(0, 0); }, [] { return bezierTo(1, {0, 80}, {80, 80}, {80, 0}); }, posX,
       {{0, 0}, {0.5, 40}, {1, 80}}},
      {"cubic curve y bulges through the controls", [] { return nodeAt(0, 0); },
       [] { return bezierTo(1, {0, 80}, {80, 80}, {80, 0}); }, posY, {{0.5, 60}, {1, 0}}},
      {"scale-to both axes", [] { return nodeWith([](Node* n) { n->setScale(1); }); }, [] { return scaleTo(0.5, 2); },
       scaleX, {{0, 1}, {0.25, 1.5}, {0.5, 2}}},
      {"scale-to per axis", [] { return nodeWith([](Node* n) { n->setScale(1, 0.5f); }); },
       [] { return scaleTo(1, 0.8f, 1.0f); }, scaleY, {{0, 0.5}, {0.5, 0.75}, {1, 1}}},
      {"rotate-to from 30", [] { return nodeWith([](Node* n) { n->setRotation(30); }); },
       [] { return rotateTo(1, 90); }, rotation, {{0, 30}, {0.5, 60}, {1, 90}}},
      {"rotate-to a negative angle", [] { return Node::create(); }, [] { return rotateTo(0.5, -3); }, rotation,
       {{0.25, -1.5}, {0.5, -3}}},
      {"rotate-by adds to the start", [] { return nodeWith([](Node* n) { n->setRotation(30); }); },
       [] { return rotateBy(1, 360); }, rotation, {{0.5, 210}, {1, 390}}},
      {"fade-in starts transparent whatever the opacity",
       [] { return nodeWith([](Node* n) { n->setOpacity(100); }); }, [] { return fadeIn(1); }, opacity,
       {{0, 0}, {0.5, 128}, {1, 255}}},
      {"fade-in of an opaque node", [] { return Node::create(); }, [] { return fadeIn(0.5); }, opacity,
       {{0, 0}, {0.5, 255}}},
      {"fade-out starts opaque whatever the opacity", [] { return nodeWith([](Node* n) { n->setOpacity(0); }); },
       [] { return fadeOut(1); }, opacity, {{0, 255}, {0.5, 128}, {1, 0}}},
      {"instant fade-in", [] { return nodeWith([](Node* n) { n->setOpacity(0); }); }, [] { return fadeIn(0); },
       opacity, {{0, 255}}},
      {"instant fade-out", [] { return Node::create(); }, [] { return fadeOut(0); }, opacity, {{0, 0}}},
      {"progress-to from the current percentage",
       [] {
         // Starting at 20 separates "from the current value" from "from zero": half-way is 20 + 80
         // / 2 = 60, where a start at zero would give 50.
         auto* p = ProgressTimer::create(solidSprite(255, 0, 0));
         p->setPercentage(20);
         return p;
       },
       [] { return progressTo(1, 100); }, percentage, {{0, 20}, {0.5, 60}, {1, 100}}},
      {"delay then move", [] { return nodeAt(0, 0); },
       [] { return sequence({delayTime(0.5), moveTo(0.5, {100, 0})}); }, posX,
       {{0.25, 0}, {0.5, 0}, {0.75, 50}, {1, 100}}},
      {"sequence runs its steps in turn", [] { return nodeAt(0, 0); },
       [] { return sequence({moveTo(0.5, {50, 0}), moveBy(0.5, {0, 0}), moveTo(1, {150, 0})}); }, posX,
       {{0.25, 25}, {0.5, 50}, {0.75, 50}, {1.5, 100}, {2, 150}}},
      {"spawn runs its steps together", [] { return nodeAt(0, 0); },
       [] { return spawn({moveTo(1, {100, 0}), rotateTo(0.5, 90)}); }, rotation, {{0.25, 45}, {0.5, 90}, {1, 90}}},
      {"spawn's longest step sets its end", [] { return nodeAt(0, 0); },
       [] { return spawn({moveTo(1, {100, 0}), rotateTo(0.5, 90)}); }, posX, {{0.5, 50}, {1, 100}}},
      {"repeat", [] { return nodeAt(0, 0); }, [] { return repeat(moveBy(0.5, {10, 0}), 3); }, posX,
       {{0.25, 5}, {0.5, 10}, {1.25, 25}, {1.5, 30}, {3, 30}}},
      {"repeat-forever", [] { return Node::create(); }, [] { return repeatForever(rotateBy(1, 90)); }, rotation,
       {{0.5, 45}, {1, 90}, {2.5, 225}, {10, 900}}},
      {"repeat-forever of a sequence returns to its start each round", [] { return nodeAt(0, 0); },
       [] { return repeatForever(sequence({moveTo(0.5, {20, 0}), moveTo(0.5, {0, 0})})); }, posX,
       {{0.25, 10}, {0.5, 20}, {0.75, 10}, {1.25, 10}, {10.5, 20}}},
      {"bounce-out lands exactly", [] { return nodeAt(0, 0); }, [] { return easeBounceOut(moveTo(1, {100, 0})); },
       posX, {{0.5, 76.5625f}, {1, 100}}},
      {"back-in pulls back first", [] { return nodeAt(0, 0); }, [] { return easeBackIn(moveTo(1, {100, 0})); }, posX,
       {{0.5, -8.76975f}, {1, 100}}},
      {"back-out overshoots", [] { return nodeAt(0, 0); }, [] { return easeBackOut(moveTo(1, {100, 0})); }, posX,
       {{0.5, 108.76975f}, {1, 100}}},
      {"back-in-out", [] { return nodeAt(0, 0); }, [] { return easeBackInOut(moveTo(1, {100, 0})); }, posX,
       {{0.25, -9.9682f}, {0.5, 50}, {0.75, 109.9682f}, {1, 100}}},
  };
  for (const ActionCase& c : cases) runCase(c);
}

TEST(EngineActions, EasingCurves) {
  struct Curve {
    const char* name;
    float (*f)(float);
    std::vector<std::pair<float, float>> points;
  };
  // The back curves mirror one another, which helps when changing a point. Back-out at t is 1
  // minus back-in at 1 - t: 1 - 0.591172 gives 0.408828 at 0.1. Back-in-out mirrors itself, so its
  // values at 0.25 and 0.75 add up to 1.
  const Curve curves[] = {
      {"bounce-out", easeBounceOutValue,
       {{0, 0}, {0.2f, 0.3025f}, {0.5f, 0.765625f}, {0.8f, 0.94f}, {0.95f, 0.984531f}, {1, 1}}},
      {"back-in", easeBackInValue, {{0, 0}, {0.5f, -0.0876975f}, {0.9f, 0.591172f}, {1, 1}}},
      {"back-out", easeBackOutValue, {{0, 0}, {0.5f, 1.0876975f}, {0.1f, 0.408828f}, {1, 1}}},
      {"back-in-out", easeBackInOutValue, {{0, 0}, {0.25f, -0.0996818f}, {0.5f, 0.5f}, {0.75f, 1.0996818f}, {1, 1}}},
  };
  for (const Curve& c : curves) {
    for (auto [t, v] : c.points) EXPECT_NEAR(c.f(t), v, 1e-4f) << c.name << " at " << t;
  }
}

TEST(EngineActions, CallBacksRunOnceAtTheirPlaceInTheSequence) {
  Stage st;
  Node* n = Node::create();
  st.root->addChild(n);
  std::vector<std::string> calls;
  // The middle call records x at the moment it runs, which shows that the move has already put the
  // node on its end point. The cast to int truncates, so even 9.99 would be logged as 9 and fail.
  n->runAction(sequence({callFunc([&] { calls.push_back("first"); }), moveTo(0.5, {10, 0}),
                         callFunc([&] { calls.push_back("x=" + std::to_string(int(n->getPositionX()))); }),
                         delayTime(0.5), callFunc([&] { calls.push_back("last"); })}));
  st.h.frames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  // Stops one frame short of the move's end: 30 frames in all, of which 29 count. The next frame
  // completes the move and must also run the call behind it, without spending a frame on the
  // hand-over.
  st.h.frames(framesFor(0.5) - 1);
  EXPECT_EQ(calls.size(), 1u);
  st.h.frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "x=10"}));
  st.h.frames(framesFor(0.5));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "x=10", "last"}));
  // Two more seconds show that nothing is called again and that the finished sequence has been
  // taken off the node.
  st.h.frames(120);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

// Three repeats run side by side on one node, each with its own count, so none may disturb the
// timing of the others.
TEST(EngineActions, RepeatCountsAndForeverRounds) {
  Stage st;
  Node* n = Node::create();
  st.root->addChild(n);
  int three = 0, forever = 0, instantForever = 0;
  n->runAction(repeat(sequence({delayTime(0.25), callFunc([&] { ++three; })}), 3));
  n->runAction(repeatForever(sequence({delayTime(0.5), callFunc([&] { ++forever; })})));
  n->runAction(repeatForever(callFunc([&] { ++instantForever; })));  // once a frame
  // After 120 counted frames the limited repeat has ended at 0.75 s with 3 calls, and the endless
  // one has completed rounds at 0.5, 1, 1.5 and 2 s.
  st.h.frames(1 + framesFor(2));
  EXPECT_EQ(three, 3);
  EXPECT_EQ(forever, 4);
  // The untimed first step counts here too, hence 121. An instant action takes no time, so the
  // endless repeat has to stop after one round per frame or the step would not return.
  EXPECT_EQ(instantForever, 1 + framesFor(2));
  // Ten more seconds add 20 rounds of 0.5 s, giving 24. A frame lost in each round would make the
  // count fall behind.
  st.h.frames(framesFor(10));
  EXPECT_EQ(three, 3);
  EXPECT_EQ(forever, 24);
}

TEST(EngineActions, AnimateShowsEachFrameForItsDelay) {
  Stage st;
  std::vector<SpriteFrame> frames;
  for (int i = 0; i < 3; ++i) {
    // Each frame gets its own width, 10, 11 or 12, so the target's content size tells which one is
    // showing. The target itself starts 50 wide, so the first check proves that frame 0 appears on
    // the very first step.
    Sprite* s = solidSprite(uint8_t(80 * i), 0, 0, 10 + i, 10);
    frames.push_back(s->getSpriteFrame());
  }
  Sprite* target = solidSprite(0, 0, 255, 50, 50);
  st.root->addChild(target);
  target->runAction(animate(Animation::create(frames, 0.1f)));
  auto width = [&] { return target->getContentSize().width; };
  st.h.frames(1);
  EXPECT_EQ(width(), 10);
  // Six frames bring the running time to the end of the first delay, and the second picture is due
  // on that frame, not the one after.
  st.h.frames(framesFor(0.1));
  EXPECT_EQ(width(), 11);
  st.h.frames(framesFor(0.1));
  EXPECT_EQ(width(), 12);
  st.h.frames(framesFor(1));
  EXPECT_EQ(width(), 12);  // stays on the last frame
}

// Start position and progress have to be kept per run, not in the shared object. With different
// starts, 0 and 100, a shared start or a shared clock would put at least one node in the wrong
// place.
TEST(EngineActions, OneActionObjectOnTwoNodesRunsTwice) {
  Stage st;
  Node* a = nodeAt(0, 0);
  Node* b = nodeAt(100, 0);
  st.root->addChild(a);
  st.root->addChild(b);
  ActionPtr move = moveBy(1, {10, 0});
  a->runAction(move);
  b->runAction(move);
  st.h.frames(1 + framesFor(1));
  EXPECT_FLOAT_EQ(a->getPositionX(), 10);
  EXPECT_FLOAT_EQ(b->getPositionX(), 110);
}

TEST(EngineActions, StoppingAndCallBacksThatStopTheirOwnSequence) {
  Stage st;
  Node* n = nodeAt(0, 0);
  st.root->addChild(n);
  int after = 0;
  // The first callback stops the sequence it is being run from. The second is instant and would be
  // due in the same frame, so the sequence must notice the stop before going on to its next step.
  n->runAction(sequence({moveTo(0.5, {10, 0}), callFunc([&] { n->stopAllActions(); }),
                         callFunc([&] { ++after; })}));
  // Lasts 1 s and is therefore still unfinished after the 36 frames below. The count of 0 then
  // shows that stopAllActions removed this one as well as the sequence.
  Action* tagged = n->runAction(rotateBy(1, 90));
  tagged->setTag(7);
  st.h.frames(1 + framesFor(0.5) + 5);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0);

  Action* spin = n->runAction(repeatForever(rotateBy(1, 90)));
  spin->setTag(3);
  EXPECT_EQ(n->getActionByTag(3), spin);
  st.h.frames(30);
  n->stopActionByTag(3);
  // Read after the stop, so the later comparison shows that the angle is left where it was,
  // neither reset nor moved on.
  float r = n->getRotation();
  st.h.frames(30);
  EXPECT_FLOAT_EQ(n->getRotation(), r);
  EXPECT_EQ(n->getActionByTag(3), nullptr);
}

// ---------------------------------------------------------------- scheduler

// A node whose methods count their calls and the times they came.
class Ticker : public Node {
 public:
  static Ticker* create() { return autoreleased(new Ticker()); }
  void tick(float dt) {
    // Stores the time of the call relative to `base`, so expectations can be written as frame
    // counts from the moment a test began.
    times.push_back(engine::Director::instance().getTotalTime() - base);
    lastDt = dt;
  }
  void other(float) { ++others; }
  void update(float dt) override { updates.push_back(dt); }
  // Must be set to the director's total time just before the frames to be counted; otherwise the
  // stored times do not start from the test's own zero.
  double base = 0;
  std::vector<double> times;
  std::vector<float> updates;
  float lastDt = 0;
  int others = 0;
};

// Game time (seconds since `base`) at which each call came, rounded to frames.
std::vector<int> frameTimes(const Ticker* t) {
  std::vector<int> out;
  // Total time is a floating-point value, so 30 frames may come out slightly below 0.5 s; rounding
  // keeps that at 30 where truncation would give 29.
  for (double s : t->times) out.push_back(static_cast<int>(std::lround(s * 60)));
  return out;
}

TEST(EngineScheduler, IntervalsRepeatCountsAndDelays) {
  struct Case {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<int> frames;  // frames after scheduling at which the method runs, within 3 s
  };
  // Timers, unlike actions, count their first frame: 0.5 s is due at frame 30, not 31. The repeat
  // count is the number of calls after the first, so 2 means three calls. A delay replaces the
  // first interval instead of adding to it: 0.25 s and then every second gives 15, 75, 135. An
  // interval of 0 means every frame.
  const Case cases[] = {
      {"every 0.5 s", 0.5f, kRepeatForever, 0, {30, 60, 90, 120, 150, 180}},
      {"repeat 2 runs three times", 0.5f, 2, 0, {30, 60, 90}},
      {"delay, then every second", 1, kRepeatForever, 0.25f, {15, 75, 135}},
      {"once after a delay", 0, 0, 0.75f, {45}},
      {"every frame for 3 frames", 0, 2, 0, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage st;
    Ticker* t = Ticker::create();
    st.root->addChild(t);
    t->base = Director::instance().getTotalTime();
    t->schedule(&Ticker::tick, c.interval, c.repeat, c.delay);
    // Frame 180 is included, so the 0.5 s row must show its sixth call there, and limited rows
    // must show nothing after their last one.
    st.h.frames(180);
    EXPECT_EQ(frameTimes(t), c.frames);
  }
}

TEST(EngineScheduler, SchedulingAgainChangesTheIntervalOnly) {
  Stage st;
  Ticker* t = Ticker::create();
  st.root->addChild(t);
  t->base = Director::instance().getTotalTime();
  t->schedule(&Ticker::tick, 1.0f);
  t->schedule(&Ticker::other, 0.5f);
  st.h.frames(60);
  // An assertion that ends the test, as the later frame numbers only make sense if the timer has
  // just fired at 60 and starts its new interval from there: 75, 90, 105, 120.
  ASSERT_EQ(frameTimes(t), std::vector<int>{60});
  t->schedule(&Ticker::tick, 0.25f);  // the same method: a new interval, not a second timer
  st.h.frames(60);
  EXPECT_EQ(frameTimes(t), (std::vector<int>{60, 75, 90, 105, 120}));
  // A timed method is handed the time since its last call, here 15 frames, and not the length of a
  // single frame.
  EXPECT_FLOAT_EQ(t->lastDt, 0.25f);
  // Calls at 30, 60, 90 and 120. After `tick` is unscheduled it gets two more, at 150 and 180,
  // which makes the 6 that must remain once everything is unscheduled.
  EXPECT_EQ(t->others, 4);  // the other method keeps its own timing
  t->unschedule(&Ticker::tick);
  EXPECT_FALSE(t->isScheduled(&Ticker::tick));
  EXPECT_TRUE(t->isScheduled(&Ticker::other));
  st.h.frames(60);
  EXPECT_EQ(t->times.size(), 5u);
  t->unscheduleAllSelectors();
  st.h.frames(60);
  EXPECT_EQ(t->others, 6);
}

TEST(EngineScheduler, PerFrameUpdateGetsTheFrameTime) {
  Stage st;
  Ticker* t = Ticker::create();
  st.root->addChild(t);
  t->scheduleUpdate();
  // Three frames give exactly three updates, so the first comes on the frame right after
  // scheduling and already carries a full frame's time.
  st.h.frames(3);
  ASSERT_EQ(t->updates.size(), 3u);
  EXPECT_FLOAT_EQ(t->updates[0], 1.0f / 60);
  t->unscheduleUpdate();
  st.h.frames(3);
  EXPECT_EQ(t->updates.size(), 3u);
}

TEST(EngineScheduler, MethodsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
  Stage st;
  Ticker* t = Ticker::create();
  // create() returns an autoreleased node and no parent holds this one yet, so it needs its own
  // reference to outlive the 120 frames below.
  t->retain();
  t->schedule(&Ticker::tick, 0.5f);
  t->scheduleUpdate();
  t->runAction(moveTo(1, {100, 0}));
  st.h.frames(120);
  EXPECT_TRUE(t->times.empty());
  EXPECT_TRUE(t->updates.empty());
  EXPECT_EQ(t->getPositionX(), 0);
  // Taken just before entering, so the calls at 30 and 60 show that the two seconds of waiting
  // were not credited to the timer.
  t->base = Director::instance().getTotalTime();
  st.root->addChild(t);
  // Gives back the reference from retain(), and only after addChild, when the parent keeps the
  // node alive.
  t->release();
  // Sixty frames cover both timer calls; the extra one is for the move, whose untimed first step
  // happens only now that the node has entered.
  st.h.frames(61);
  EXPECT_EQ(frameTimes(t), (std::vector<int>{30, 60}));
  EXPECT_FLOAT_EQ(t->getPositionX(), 100);
}

}  // namespace

// A composite takes only finite actions: a repeat-forever inside a sequence, a spawn, a
// repeat or an easing does not compile.
namespace {
// Each concept turns "does this call compile?" into a true or false value. The call has to depend
// on a template parameter: written directly in the test, a rejected call would stop the build
// instead of yielding false.
template <class A>
concept Sequenced = requires(A a) { engine::sequence({a}); };
template <class A>
concept Spawned = requires(A a) { engine::spawn({a}); };
template <class A>
concept Repeated = requires(A a) { engine::repeat(a, 2); };
template <class A>
concept Eased = requires(A a) { engine::easeBackOut(a); };
template <class A>
concept RepeatedForever = requires(A a) { engine::repeatForever(a); };
}  // namespace

TEST(EngineActions, CompositesTakeOnlyFiniteActions) {
  // The positive half keeps the negative one honest, since a concept that failed for some
  // unrelated reason, such as changed helper parameters, would also make every refusal below hold.
  static_assert(Sequenced<FiniteActionPtr> && Spawned<FiniteActionPtr> && Repeated<FiniteActionPtr> &&
                Eased<FiniteActionPtr> && RepeatedForever<FiniteActionPtr>);
  // Rests on the conversion going one way: a finite action can be passed as an ActionPtr, but an
  // ActionPtr must not turn into a FiniteActionPtr, even if the object behind it is finite.
  static_assert(!Sequenced<ActionPtr> && !Spawned<ActionPtr> && !Repeated<ActionPtr> && !Eased<ActionPtr> &&
                !RepeatedForever<ActionPtr>);
  // Every helper but repeatForever makes a finite action, which runs as any action.
  Stage stage;
  Node* n = Node::create();
  stage.root->addChild(n);
  n->runAction(sequence({moveTo(0.5f, {10, 0}), easeBackOut(moveBy(0.5f, {0, 10}))}));
  // The sequence lasts 1 s; the spare 0.1 s covers the untimed first step. By then the overshoot
  // of the back-out curve is over and y has settled at 10.
  stage.h.step(1.1);
  EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
  EXPECT_NEAR(n->getPositionY(), 10, 1e-3);
}
