/*
 * Checks the particle system by stepping it with fixed time steps and comparing live counts,
 * positions, colours and sizes with values worked out by hand. The fixture gives each test a
 * cleared texture cache, a fixed random seed, a temporary asset folder and a log capture. Most
 * tests build a system without randomness, advance it through a small stepping helper and then
 * read the particles back by index. Definition files are written into the temporary folder first
 * and loaded by relative path. The drawing test also needs an offscreen target, and has to release
 * textures before that target goes.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "tests/support/Offscreen.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using engine::ParticleSystem;
using engine::RefPtr;
using engine::Vec2;

namespace {

// Members are built before SetUp and destroyed after TearDown, so the folder, asset root and log
// capture are in place for the whole test body. Anything local to a test body is already gone when
// TearDown runs.
class ParticlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cache is shared by the whole process, so a picture or placeholder left by an earlier
    // test could otherwise be returned here for the same path.
    engine::TextureCache::instance().clear();
    engine::seedRandom(1234);
  }
  void TearDown() override {
    // Drained before the cache is cleared, so objects still waiting in the pool drop their
    // references to textures first.
    engine::drainAutoreleasePool();
    engine::TextureCache::instance().clear();
  }
  // A system without randomness: every particle is born at the origin with the same life.
  static RefPtr<ParticleSystem> plain(int total, float rate, float life, float duration = -1) {
    RefPtr<ParticleSystem> p(ParticleSystem::createWithTotalParticles(total));
    p->setEmissionRate(rate);
    p->setLife(life);
    // A negative duration, the default here, means emission goes on until it is stopped.
    p->setDuration(duration);
    p->setStartSize(10);
    return p;
  }
  // Steps are separate updates because particles are born at the end of a step: after n steps the
  // first one has aged n - 1 steps. The expected values in the tests depend on this.
  static void run(ParticleSystem& p, int steps, float dt) {
    for (int i = 0; i < steps; ++i) p.update(dt);
  }

  TempDir dir_{"particles"};
  // Takes its path from dir_, so it must stay declared after it; destruction then runs in the
  // reverse order.
  AssetRootAt root_{dir_.path};
  LogLines logs_;
};

// One row of the emission table: how the system is set up, how it is stepped, and the result.
struct EmissionCase {
  const char* name;
  int total;
  float rate, life, duration;
  int steps;
  float dt;
  // Particles alive after the last step, not the number emitted; the two differ once some have
  // died.
  int expected;
};

TEST_F(ParticlesTest, EmissionCountAfterFixedSteps) {
  // Worked rows: 250 a second for 0.5 s gives 125, although the run lasts a full second. A single
  // 2 s step with a 0.3 s duration counts 0.3 s, so 100 * 0.3 = 30. With a life of 0.25 and one
  // birth per 0.1 s step, the particles from steps 8, 9 and 10 are aged 0.2, 0.1 and 0, and the
  // one from step 7 is dead at 0.3, leaving 3.
  const EmissionCase cases[] = {
      {"rate accumulates over steps", 100, 10, 10, -1, 10, 0.1f, 10},
      {"fractional rate carries over", 100, 3, 10, -1, 60, 1 / 60.0f, 3},
      {"capped at the total", 5, 10, 10, -1, 10, 0.1f, 5},
      {"duration ends emission", 500, 250, 10, 0.5f, 60, 1 / 60.0f, 125},
      {"one big step is cut at the duration", 500, 100, 10, 0.3f, 1, 2.0f, 30},
      {"particles die after their life", 100, 10, 0.25f, -1, 10, 0.1f, 3},
      {"no life: nothing lives", 100, 100, 0, -1, 10, 0.1f, 0},
      {"no rate: nothing emitted", 100, 0, 10, -1, 10, 0.1f, 0},
      {"no room: nothing emitted", 0, 100, 10, -1, 10, 0.1f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = plain(c.total, c.rate, c.life, c.duration);
    run(*p, c.steps, c.dt);
    EXPECT_EQ(p->getParticleCount(), c.expected);
  }
}

// Inactive and finished are different states: a system stops being active when its duration is
// used up, but is finished only once its last particle has died as well.
TEST_F(ParticlesTest, DurationStopsTheSystemAndTheLastParticlesDieOut) {
  auto p = plain(100, 20, 0.5f, 1.0f);
  EXPECT_TRUE(p->isActive());
  run(*p, 10, 0.1f);
  EXPECT_FALSE(p->isActive());
  EXPECT_GT(p->getParticleCount(), 0);
  EXPECT_FALSE(p->isFinished());
  // 0.6 s is longer than the 0.5 s life, so even a particle born in the very last emitting step is
  // gone.
  run(*p, 6, 0.1f);
  EXPECT_EQ(p->getParticleCount(), 0);
  EXPECT_TRUE(p->isFinished());
}

TEST_F(ParticlesTest, StopLetsLiveParticlesFinishAndResetStartsOver) {
  auto p = plain(100, 10, 1.0f);
  run(*p, 5, 0.1f);
  ASSERT_EQ(p->getParticleCount(), 5);
  p->stopSystem();
  EXPECT_FALSE(p->isActive());
  p->update(0.1f);
  EXPECT_EQ(p->getParticleCount(), 5);  // no new ones, the old ones live on
  // The youngest particle was born at the end of the fifth step, so with the update above it
  // reaches 1.1 s, past its life of 1.
  run(*p, 10, 0.1f);
  EXPECT_EQ(p->getParticleCount(), 0);

  p->resetSystem();
  EXPECT_TRUE(p->isActive());
  run(*p, 3, 0.1f);
  EXPECT_EQ(p->getParticleCount(), 3);
  p->resetSystem();  // live particles are cleared, emission counts from zero again
  EXPECT_EQ(p->getParticleCount(), 0);
  // Half a step at 10 a second is worth half a particle, so nothing appears until the second half.
  // A fraction kept over the reset would make one appear too early.
  p->update(0.05f);
  EXPECT_EQ(p->getParticleCount(), 0);
  p->update(0.05f);
  EXPECT_EQ(p->getParticleCount(), 1);

  auto d = plain(100, 10, 10, 0.2f);
  run(*d, 5, 0.1f);
  EXPECT_FALSE(d->isActive());
  // The two particles of the first burst have a life of 10 and would still be alive, so a count of
  // 2 rather than 4 shows that start clears them too.
  d->start();  // a finished burst can be replayed
  run(*d, 2, 0.1f);
  EXPECT_EQ(d->getParticleCount(), 2);
}

TEST_F(ParticlesTest, ParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
  auto p = plain(10, 10, 10);
  p->setPosition(100, 100);
  p->update(0.1f);
  ASSERT_EQ(p->getParticleCount(), 1);
  p->setPosition(300, 50);
  p->update(0.1f);
  ASSERT_EQ(p->getParticleCount(), 2);
  // Index 0 is the older particle. It still reports the emitter's position at its birth, not the
  // one set since.
  EXPECT_EQ(p->getParticlePosition(0), Vec2(100, 100));
  EXPECT_EQ(p->getParticlePosition(1), Vec2(300, 50));
}

TEST_F(ParticlesTest, MotionFollowsSpeedAngleGravityAndTheNodesScale) {
  auto p = plain(10, 10, 10);
  p->setSpeed(10);
  p->setAngle(90);  // straight up
  p->setGravity(Vec2(20, 0));
  p->update(0.1f);  // born at the end of this step
  ASSERT_EQ(p->getParticleCount(), 1);
  // Stopping after one birth keeps a single particle to follow, which then ages exactly the ten
  // steps below.
  p->stopSystem();
  run(*p, 10, 0.1f);
  Vec2 at = p->getParticlePosition(0);
  // One second: up 10; sideways by the stepped integral of gravity, 20 * (0.1 + ... + 1.0) * 0.1.
  EXPECT_NEAR(at.x, 20 * 5.5f * 0.1f, 1e-3);
  // Speed is added to the velocity that gravity builds up, so the vertical part stays at 10 * 1 s
  // while x grows separately.
  EXPECT_NEAR(at.y, 10, 1e-3);
  p->setScale(2);  // the whole field is drawn twice as large around the emitter
  // The emitter sits at the origin, so scaling around it simply doubles both coordinates: 11
  // becomes 22 and 10 becomes 20.
  at = p->getParticlePosition(0);
  EXPECT_NEAR(at.x, 2 * 11, 1e-3);
  EXPECT_NEAR(at.y, 20, 1e-3);
}

TEST_F(ParticlesTest, ColourAndSizeMoveToTheirEndValuesOverLife) {
  auto p = plain(10, 10, 1.0f);
  p->setStartColor({1, 0, 0, 1});
  p->setEndColor({0, 0, 1, 0});
  p->setStartSize(10);
  p->setEndSize(30);
  p->update(0.1f);
  p->stopSystem();
  // Five steps of 0.1 are half of the 1 s life, so each value should be midway: size 10 to 30
  // gives 20, and alpha 1 to 0 gives 0.5.
  run(*p, 5, 0.1f);
  ASSERT_EQ(p->getParticleCount(), 1);
  engine::Color4F c = p->getParticleColor(0);
  EXPECT_NEAR(c.r, 0.5f, 1e-4);
  EXPECT_NEAR(c.b, 0.5f, 1e-4);
  EXPECT_NEAR(c.a, 0.5f, 1e-4);
  EXPECT_NEAR(p->getParticleSize(0), 20, 1e-3);

  auto same = plain(10, 10, 1.0f);
  // This constant is a marker, not a size: the particle keeps its start size for life instead of
  // moving towards the constant's value.
  same->setEndSize(ParticleSystem::kStartSizeEqual);
  run(*same, 6, 0.1f);
  for (int i = 0; i < same->getParticleCount(); ++i) EXPECT_FLOAT_EQ(same->getParticleSize(i), 10);
}

TEST_F(ParticlesTest, SameSeedSameParticles) {
  auto positions = [](uint64_t seed) {
    // Seeded inside the lambda, so each call starts from the same random state whatever was drawn
    // before it.
    engine::seedRandom(seed);
    RefPtr<ParticleSystem> s(ParticleSystem::createSmoke());
    s->setPosition(50, 50);
    for (int i = 0; i < 30; ++i) s->update(1 / 30.0f);
    std::vector<float> out;
    for (int i = 0; i < s->getParticleCount(); ++i) {
      out.push_back(s->getParticlePosition(i).x);
      out.push_back(s->getParticlePosition(i).y);
      out.push_back(s->getParticleSize(i));
    }
    return out;
  };
  std::vector<float> a = positions(7);
  // Guards the comparison below, since two empty lists would be equal as well.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, positions(7));
  EXPECT_NE(a, positions(8));
}

TEST_F(ParticlesTest, SmokeRisesForeverWithNormalBlending) {
  RefPtr<ParticleSystem> s(ParticleSystem::createSmoke());
  EXPECT_FALSE(s->isBlendAdditive());
  EXPECT_LT(s->getDuration(), 0);
  ASSERT_NE(s->getTexture(), nullptr);
  EXPECT_FALSE(s->getTexture()->isPlaceholder());
  EXPECT_GT(s->getTexture()->width(), 0);
  run(*s, 300, 1 / 30.0f);  // 10 s
  EXPECT_TRUE(s->isActive());
  ASSERT_GT(s->getParticleCount(), 10);
  // The emitter is at the origin; the margin of 10 leaves room for particles born slightly below
  // it.
  for (int i = 0; i < s->getParticleCount(); ++i) EXPECT_GT(s->getParticlePosition(i).y, -10);
}

TEST_F(ParticlesTest, ReadsADefinitionFile) {
  dir_.file("fx/burst.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>40</integer>
  <key>duration</key><real>0.8</real>
  <key>life</key><real>2</real>
  <key>lifeVariance</key><real>0.5</real>
  <key>angle</key><real>90</real>
  <key>angleVariance</key><real>30</real>
  <key>speed</key><real>120</real>
  <key>speedVariance</key><real>20</real>
  <key>gravityX</key><real>5</real>
  <key>gravityY</key><real>-200</real>
  <key>radialAcceleration</key><real>3</real>
  <key>radialAccelerationVariance</key><real>1</real>
  <key>tangentialAcceleration</key><real>4</real>
  <key>tangentialAccelerationVariance</key><real>2</real>
  <key>sourceVarianceX</key><real>8</real>
  <key>sourceVarianceY</key><real>6</real>
  <key>startSize</key><real>24</real>
  <key>startSizeVariance</key><real>4</real>
  <key>endSize</key><real>2</real>
  <key>endSizeVariance</key><real>1</real>
  <key>startSpin</key><real>10</real>
  <key>startSpinVariance</key><real>11</real>
  <key>endSpin</key><real>360</real>
  <key>endSpinVariance</key><real>12</real>
  <key>startColor</key><string>1 0.5 0.25 1</string>
  <key>startColorVariance</key><string>0.1 0.1 0.1 0</string>
  <key>endColor</key><string>0 0 1 0</string>
  <key>endColorVariance</key><string>0 0 0 0.2</string>
  <key>additive</key><true/>
  <key>texture</key><string>star.png</string>
</dict></plist>)");
  // Each value in the file differs from its default or its neighbours enough that keys read into
  // the wrong field would show up in the checks below.
  RefPtr<ParticleSystem> p(ParticleSystem::create("fx/burst.plist"));
  EXPECT_EQ(p->getTotalParticles(), 40);
  EXPECT_FLOAT_EQ(p->getDuration(), 0.8f);
  // 40 particles over a life of 2 s gives 20 a second.
  EXPECT_FLOAT_EQ(p->getEmissionRate(), 20);  // absent: maxParticles / life
  EXPECT_FLOAT_EQ(p->getLife(), 2);
  EXPECT_FLOAT_EQ(p->getLifeVar(), 0.5f);
  EXPECT_FLOAT_EQ(p->getAngle(), 90);
  EXPECT_FLOAT_EQ(p->getAngleVar(), 30);
  EXPECT_FLOAT_EQ(p->getSpeed(), 120);
  EXPECT_FLOAT_EQ(p->getSpeedVar(), 20);
  EXPECT_EQ(p->getGravity(), Vec2(5, -200));
  EXPECT_FLOAT_EQ(p->getRadialAccel(), 3);
  EXPECT_FLOAT_EQ(p->getRadialAccelVar(), 1);
  EXPECT_FLOAT_EQ(p->getTangentialAccel(), 4);
  EXPECT_FLOAT_EQ(p->getTangentialAccelVar(), 2);
  EXPECT_EQ(p->getPosVar(), Vec2(8, 6));
  EXPECT_FLOAT_EQ(p->getStartSize(), 24);
  EXPECT_FLOAT_EQ(p->getStartSizeVar(), 4);
  EXPECT_FLOAT_EQ(p->getEndSize(), 2);
  EXPECT_FLOAT_EQ(p->getEndSizeVar(), 1);
  EXPECT_FLOAT_EQ(p->getStartSpin(), 10);
  EXPECT_FLOAT_EQ(p->getStartSpinVar(), 11);
  EXPECT_FLOAT_EQ(p->getEndSpin(), 360);
  EXPECT_FLOAT_EQ(p->getEndSpinVar(), 12);
  EXPECT_FLOAT_EQ(p->getStartColor().g, 0.5f);
  EXPECT_FLOAT_EQ(p->getStartColor().b, 0.25f);
  EXPECT_FLOAT_EQ(p->getStartColorVar().r, 0.1f);
  EXPECT_FLOAT_EQ(p->getEndColor().b, 1);
  EXPECT_FLOAT_EQ(p->getEndColor().a, 0);
  EXPECT_FLOAT_EQ(p->getEndColorVar().a, 0.2f);
  EXPECT_TRUE(p->isBlendAdditive());
  EXPECT_EQ(p->getTexture()->path(), "fx/star.png");  // beside the definition
  run(*p, 10, 0.1f);
  EXPECT_FALSE(p->isActive());
  // The run lasts 1 s but emission ends at 0.8 s, so 20 * 0.8 = 16. The shortest possible life is
  // 2 - 0.5 = 1.5 s, so none has died yet.
  EXPECT_EQ(p->getParticleCount(), 16);
}

TEST_F(ParticlesTest, MissingKeysTakeTheirDefaults) {
  dir_.file("min.plist",
        "<plist><dict><key>maxParticles</key><integer>10</integer>"
        "<key>emissionRate</key><real>7</real></dict></plist>");
  RefPtr<ParticleSystem> p(ParticleSystem::create("min.plist"));
  EXPECT_FLOAT_EQ(p->getEmissionRate(), 7);
  EXPECT_FLOAT_EQ(p->getLife(), 0);
  EXPECT_FLOAT_EQ(p->getEndSize(), ParticleSystem::kStartSizeEqual);
  EXPECT_EQ(p->getGravity(), Vec2(0, 0));
  engine::Color4F white = p->getStartColor(), none = p->getStartColorVar();
  // Four channels adding up to 4 stand for opaque white, and a variance sum of 0 for no colour
  // spread.
  EXPECT_EQ(white.r + white.g + white.b + white.a, 4);
  EXPECT_EQ(none.r + none.g + none.b + none.a, 0);
  EXPECT_EQ(p->getEndColor().a, 1);
  EXPECT_FALSE(p->isBlendAdditive());
  EXPECT_EQ(p->getTexture(), ParticleSystem::defaultTexture());
  // Leaving keys out is normal in a definition and must not be reported.
  EXPECT_TRUE(logs_.empty());
}

// Values such as 1e300 and 1e39 do not fit in a float, and 1e300 does not fit in an int, so they
// must be limited while still doubles.
TEST_F(ParticlesTest, HugeValuesAreHeldToRangesBeforeConversion) {
  dir_.file("huge.plist",
        "<plist><dict><key>maxParticles</key><real>1e300</real>"
        "<key>duration</key><real>-1e300</real><key>life</key><real>1e300</real>"
        "<key>emissionRate</key><real>1e300</real><key>speed</key><string>-1e300</string>"
        "<key>startSize</key><real>1e39</real><key>angle</key><integer>1e300</integer>"
        "<key>startColor</key><string>1e300 -1e300 0.5 1</string></dict></plist>");
  RefPtr<ParticleSystem> p(ParticleSystem::create("huge.plist"));
  EXPECT_EQ(p->getTotalParticles(), 10000);
  EXPECT_FLOAT_EQ(p->getDuration(), ParticleSystem::kDurationInfinity);
  // Speed is negated because its huge value is negative: it must be held to a finite negative
  // number, not turned into zero or a positive one.
  for (float v : {p->getLife(), p->getEmissionRate(), -p->getSpeed(), p->getStartSize(), p->getAngle()}) {
    EXPECT_TRUE(std::isfinite(v) && v > 0 && v <= 1e6f) << v;
  }
  EXPECT_TRUE(std::isfinite(p->getStartColor().r) && std::isfinite(p->getStartColor().g));
  run(*p, 3, 0.1f);
  // The limited rate and life are still large enough to fill the system to its limit of 10000
  // within three steps.
  EXPECT_EQ(p->getParticleCount(), 10000);
  EXPECT_TRUE(logs_.empty());
}

// A failed load still returns a usable object, so callers need no null check.
TEST_F(ParticlesTest, UnreadableDefinitionsGiveAnEmptySystemAndOneLogLine) {
  dir_.file("broken.plist", "<plist><dict><key>maxParticles</key><integer>10</inte");
  dir_.file("notdict.plist", "<plist><array/></plist>");
  for (const char* file : {"missing.plist", "broken.plist", "notdict.plist"}) {
    SCOPED_TRACE(file);
    size_t before = logs_.size();
    RefPtr<ParticleSystem> p(ParticleSystem::create(file));
    ASSERT_NE(p.get(), nullptr);
    // Taken as a difference because the capture keeps the lines of the earlier files in this loop.
    ASSERT_EQ(logs_.size() - before, 1u);
    EXPECT_NE(logs_.back().find(file), std::string::npos);
    // Even when a scene turns it up, it never shows a particle.
    p->setTotalParticles(50);
    p->setEmissionRate(100);
    p->setLife(1);
    p->resetSystem();
    run(*p, 10, 0.1f);
    EXPECT_EQ(p->getParticleCount(), 0);
  }
  // Index 1 belongs to broken.plist, the second file in the loop, as each file adds one line. A
  // parse error also says where it happened.
  EXPECT_NE(logs_[1].find("line 1"), std::string::npos) << logs_[1];
}

TEST_F(ParticlesTest, TotalParticlesCanShrinkBelowTheLiveCount) {
  auto p = plain(20, 100, 10);
  p->update(0.1f);
  ASSERT_EQ(p->getParticleCount(), 10);
  // Shrinking drops the surplus at once, without waiting for an update, and a negative total below
  // acts as zero.
  p->setTotalParticles(4);
  EXPECT_EQ(p->getParticleCount(), 4);
  p->update(0.1f);
  EXPECT_EQ(p->getParticleCount(), 4);
  p->setTotalParticles(-3);
  EXPECT_EQ(p->getParticleCount(), 0);
  p->update(0.1f);
  EXPECT_EQ(p->getParticleCount(), 0);
  p->update(-1);  // bad time steps change nothing
  p->update(NAN);
}

TEST_F(ParticlesTest, AutoRemoveTakesAFinishedSystemOutOfItsParent) {
  RefPtr<engine::Node> parent(engine::Node::create());
  auto p = plain(10, 10, 0.1f, 0.2f);
  p->setAutoRemoveOnFinish(true);
  parent->addChild(p.get());
  // Births fall at the end of both steps, so the second particle is still fresh and the system
  // must stay attached although its duration is over.
  run(*p, 2, 0.1f);
  EXPECT_EQ(p->getParent(), parent.get());
  run(*p, 2, 0.1f);
  // The removal happens during update. The RefPtr in this test keeps the system alive afterwards,
  // so it can still be asked for its parent.
  EXPECT_EQ(p->getParent(), nullptr);
  EXPECT_TRUE(parent->getChildren().empty());
}

TEST_F(ParticlesTest, DrawsOneQuadPerVisibleParticleInOneBatch) {
  Offscreen target(64, 64);
  ASSERT_NE(target.surface, nullptr);
  ASSERT_NE(target.sdl, nullptr);
  {
    engine::Renderer r(target.sdl, engine::Size(64, 64));
    auto p = plain(50, 10, 10);
    p->setPosition(32, 32);
    p->setBlendAdditive(true);
    // A cached picture, so that it is freed with the cache before the renderer goes.
    p->setTexture(engine::TextureCache::instance().get("dot.png"));
    run(*p, 10, 0.1f);
    ASSERT_EQ(p->getParticleCount(), 10);
    r.beginFrame();
    p->visit(r, engine::Affine::identity());
    r.endFrame();
    EXPECT_EQ(r.quadsDrawn(), 10);
    // Particles share one texture and blend mode, so their quads can go out in a single call.
    EXPECT_EQ(r.drawCalls(), 1);

    p->setStartSpin(45);  // turned quads draw too
    p->setEndSpin(90);
    p->update(0.1f);
    r.beginFrame();
    p->visit(r, engine::Affine::identity());
    r.endFrame();
    // One more 0.1 s step at 10 a second adds the eleventh particle.
    EXPECT_EQ(r.quadsDrawn(), 11);

    p->setOpacity(0);
    r.beginFrame();
    p->visit(r, engine::Affine::identity());
    r.endFrame();
    // A fully transparent system submits no quads, though its particles are still alive.
    EXPECT_EQ(r.quadsDrawn(), 0);
    // Drained inside the block, while r still exists. The block's end then destroys p before r, in
    // reverse order of declaration.
    engine::drainAutoreleasePool();
  }
  // TearDown would clear the cache too late: target is local to this test and is destroyed before
  // TearDown runs.
  engine::TextureCache::instance().clear();  // before the renderer goes
}

}  // namespace
