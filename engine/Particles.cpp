/*
 * Keeps a pool of particles, ages and moves them in update, and draws each as a textured quad. The
 * first count_ slots of the pool are the live ones, and emission, drawing and the inspection calls
 * rely on that. emitOne turns the settings into start values and rates of change, so a later
 * change of speed, size or colour reaches new particles only, while gravity is read afresh for the
 * live ones. A position is an origin in the parent's space plus an offset in node units, which
 * draw converts back.
 */
#include "engine/Particles.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/Random.h"

namespace engine {
namespace {

constexpr int kMaxParticles = 10000;
// Far beyond any sensible size, speed, angle or time, and well inside a float.
constexpr double kMaxValue = 1e6;
constexpr float kPi = 3.14159265358979f;

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); }

// "r g b a" with components 0..1; components that are missing keep the fallback's.
Color4F parseColor(const PlistValue& doc, const std::string& key, Color4F fallback) {
  // strtod reports where it stopped, so the loop walks the string without splitting it. "1 0.5"
  // sets r and g and leaves b and a at the fallback; a word or an infinity ends the parse there.
  std::string s = doc.string(key);
  float v[4] = {fallback.r, fallback.g, fallback.b, fallback.a};
  const char* p = s.c_str();
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    double f = std::strtod(p, &end);
    if (end == p || !std::isfinite(f)) break;
    v[i] = static_cast<float>(std::clamp(f, -kMaxValue, kMaxValue));
    p = end;
  }
  return {v[0], v[1], v[2], v[3]};
}

std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

Texture* ParticleSystem::defaultTexture() {
  // A white disc whose alpha falls off smoothly to the rim. Kept for the whole run.
  static Texture* soft = [] {
    const int n = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    Texture* t = nullptr;
    if (s) {
      auto* px = static_cast<uint32_t*>(s->pixels);
      const float c = (n - 1) / 2.0f;
      for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
          float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (n / 2.0f);
          // With t = 1 - d this is the smoothstep curve t * t * (3 - 2 * t): 1 at the centre, 0.5
          // halfway out, 0 at the rim.
          float a = d >= 1 ? 0 : (1 - d) * (1 - d) * (3 - 2 * (1 - d));
          // The pitch is in bytes and may include padding, so a row is pitch / 4 pixels, not n.
          px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, toByte(a));
        }
      }
      t = Texture::createFromSurface(s, "<soft particle>");
      SDL_FreeSurface(s);
    } else {
      t = TextureCache::instance().get("<soft particle>");
    }
    t->retain();
    return t;
  }();
  return soft;
}

ParticleSystem::ParticleSystem(int totalParticles) {
  setTotalParticles(totalParticles);
  scheduleUpdate();
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int total) {
  auto* p = new ParticleSystem(total);
  p->autorelease();
  return p;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  auto* p = new ParticleSystem(0);
  p->loadFile(plistFile);
  p->autorelease();
  return p;
}

ParticleSystem* ParticleSystem::createSmoke() {
  // With the random factor within -1..1 a puff lives 2.5 s at most, so 60 a second gives about 150
  // live ones and 200 slots are enough.
  auto* p = new ParticleSystem(200);
  p->duration_ = kDurationInfinity;
  p->life_ = 2.0f;
  p->lifeVar_ = 0.5f;
  p->emissionRate_ = 60;
  p->angle_ = 90;
  p->angleVar_ = 12;
  p->speed_ = 40;
  p->speedVar_ = 15;
  p->gravity_ = {0, 10};
  p->posVar_ = {20, 4};
  p->startSize_ = 40;
  p->startSizeVar_ = 10;
  p->endSize_ = 80;
  p->endSizeVar_ = 15;
  p->startSpin_ = 0;
  p->startSpinVar_ = 90;
  p->endSpin_ = 0;
  p->endSpinVar_ = 90;
  p->startColor_ = {0.75f, 0.75f, 0.75f, 0.8f};
  p->startColorVar_ = {0.05f, 0.05f, 0.05f, 0.1f};
  p->endColor_ = {0.55f, 0.55f, 0.55f, 0.0f};
  p->endColorVar_ = {0, 0, 0, 0};
  p->additive_ = false;
  p->autorelease();
  return p;
}

bool ParticleSystem::loadFile(const std::string& plistFile) {
  PlistValue d;
  std::string error;
  if (!loadPlist(plistFile, d, error) || !d.isDict()) {
    log("particle definition %s unusable (%s), the system stays empty", plistFile.c_str(),
        error.empty() ? "not a dict" : error.c_str());
    broken_ = true;
    setTotalParticles(0);
    return false;
  }
  // Every value is held to a range before conversion: a float or int cannot hold 1e300.
  auto num = [&d](const char* key, double fallback = 0, double lo = -kMaxValue, double hi = kMaxValue) {
    return static_cast<float>(std::clamp(d.number(key, fallback), lo, hi));
  };
  // Has to come before the emission rate, whose fallback divides the pool size by the life.
  setTotalParticles(static_cast<int>(std::clamp(d.number("maxParticles", 0), 0.0, double{kMaxParticles})));
  duration_ = num("duration", kDurationInfinity, kDurationInfinity);
  // A value such as -0.5 passes the clamp at -1 and is folded into the endless marker here.
  if (duration_ < 0) duration_ = kDurationInfinity;
  life_ = num("life");
  lifeVar_ = num("lifeVariance");
  if (d.has("emissionRate")) {
    setEmissionRate(num("emissionRate", 0, 0));
  } else {
    // Without a given rate the pool is kept just full: 100 particles living 2 s give 50 a second.
    setEmissionRate(life_ > 0 ? static_cast<float>(pool_.size()) / life_ : 0);
  }
  angle_ = num("angle");
  angleVar_ = num("angleVariance");
  speed_ = num("speed");
  speedVar_ = num("speedVariance");
  gravity_ = {num("gravityX"), num("gravityY")};
  radialAccel_ = num("radialAcceleration");
  radialAccelVar_ = num("radialAccelerationVariance");
  tangentialAccel_ = num("tangentialAcceleration");
  tangentialAccelVar_ = num("tangentialAccelerationVariance");
  posVar_ = {num("sourceVarianceX"), num("sourceVarianceY")};
  startSize_ = num("startSize");
  startSizeVar_ = num("startSizeVariance");
  endSize_ = num("endSize", kStartSizeEqual);
  endSizeVar_ = num("endSizeVariance");
  startSpin_ = num("startSpin");
  startSpinVar_ = num("startSpinVariance");
  endSpin_ = num("endSpin");
  endSpinVar_ = num("endSpinVariance");
  startColor_ = parseColor(d, "startColor", {1, 1, 1, 1});
  startColorVar_ = parseColor(d, "startColorVariance", {0, 0, 0, 0});
  endColor_ = parseColor(d, "endColor", {1, 1, 1, 1});
  endColorVar_ = parseColor(d, "endColorVariance", {0, 0, 0, 0});
  additive_ = d.boolean("additive", false);
  std::string tex = d.string("texture");
  // A relative name is looked up beside the definition: "puff.png" in "fx/smoke.plist" becomes
  // "fx/puff.png". Without a name getTexture falls back to the soft disc.
  if (!tex.empty()) texture_ = TextureCache::instance().get(tex[0] == '/' ? tex : folderOf(plistFile) + tex);
  return true;
}

void ParticleSystem::setTotalParticles(int n) {
  n = std::clamp(n, 0, kMaxParticles);
  pool_.resize(static_cast<size_t>(n));
  // Shrinking drops the live particles past the new end. count_ must not exceed the pool size,
  // because update and draw index up to it unchecked.
  count_ = std::min(count_, n);
}

void ParticleSystem::setTexture(Texture* t) { texture_ = t; }

Texture* ParticleSystem::getTexture() const { return texture_ ? texture_.get() : defaultTexture(); }

void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  owed_ = 0;
  count_ = 0;
}

void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = duration_;
  owed_ = 0;
}

Vec2 ParticleSystem::originInParent() const { return nodeToParentTransform().apply({0, 0}); }

// Needs a free slot, so the caller compares count_ with the pool size first. The slot may hold an
// earlier particle's data, so a particle that lives gets every field written.
void ParticleSystem::emitOne() {
  Particle& p = pool_[static_cast<size_t>(count_)];
  p.timeToLive = std::max(0.0f, life_ + lifeVar_ * randomMinus1To1());
  if (p.timeToLive <= 0) return;  // a particle of no life is never seen
  // Counted only now, so a particle without life leaves its slot free. The caller still takes one
  // off owed_, which lets its loop end.
  ++count_;
  p.origin = originInParent();
  p.pos = {posVar_.x * randomMinus1To1(), posVar_.y * randomMinus1To1()};

  Color4F s{clamp01(startColor_.r + startColorVar_.r * randomMinus1To1()),
            clamp01(startColor_.g + startColorVar_.g * randomMinus1To1()),
            clamp01(startColor_.b + startColorVar_.b * randomMinus1To1()),
            clamp01(startColor_.a + startColorVar_.a * randomMinus1To1())};
  Color4F e{clamp01(endColor_.r + endColorVar_.r * randomMinus1To1()),
            clamp01(endColor_.g + endColorVar_.g * randomMinus1To1()),
            clamp01(endColor_.b + endColorVar_.b * randomMinus1To1()),
            clamp01(endColor_.a + endColorVar_.a * randomMinus1To1())};
  // Above zero thanks to the early return, so the divisions are defined. Each delta is a change
  // per second that arrives at the end value as the life runs out: size 40 to 80 over 2 s gives
  // 20.
  const float ttl = p.timeToLive;
  p.color = s;
  p.deltaColor = {(e.r - s.r) / ttl, (e.g - s.g) / ttl, (e.b - s.b) / ttl, (e.a - s.a) / ttl};

  float startSize = std::max(0.0f, startSize_ + startSizeVar_ * randomMinus1To1());
  p.size = startSize;
  // The marker -1 is stored unchanged, so an exact comparison finds it. Other negative end sizes
  // are clamped to 0 below, and the particle shrinks away.
  if (endSize_ == kStartSizeEqual) {
    p.deltaSize = 0;
  } else {
    float endSize = std::max(0.0f, endSize_ + endSizeVar_ * randomMinus1To1());
    p.deltaSize = (endSize - startSize) / ttl;
  }

  float startSpin = startSpin_ + startSpinVar_ * randomMinus1To1();
  float endSpin = endSpin_ + endSpinVar_ * randomMinus1To1();
  p.rotation = startSpin;
  p.deltaRotation = (endSpin - startSpin) / ttl;

  float a = (angle_ + angleVar_ * randomMinus1To1()) * kPi / 180.0f;
  float v = speed_ + speedVar_ * randomMinus1To1();
  p.dir = {std::cos(a) * v, std::sin(a) * v};
  p.radialAccel = radialAccel_ + radialAccelVar_ * randomMinus1To1();
  p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * randomMinus1To1();
}

void ParticleSystem::update(float dt) {
  if (!(dt > 0)) return;  // also rejects NaN

  // Age and move the live particles; the dead are replaced by the last one.
  for (int i = 0; i < count_;) {
    Particle& p = pool_[static_cast<size_t>(i)];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
      // This keeps the live particles contiguous without shifting them. i stays put because the
      // particle moved in has not been aged this frame; if i was the last, the lower count ends
      // the loop.
      p = pool_[static_cast<size_t>(count_ - 1)];
      --count_;
      continue;
    }
    Vec2 radial;
    float len = p.pos.length();
    if (len > 0) radial = p.pos / len;
    // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
    Vec2 tangential{-radial.y, radial.x};
    Vec2 acc = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
    p.dir = p.dir + acc * dt;
    p.pos = p.pos + p.dir * dt;
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
               p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    ++i;
  }

  // Emission: the rate accumulates over time, within the duration and the capacity.
  if (active_) {
    if (!broken_ && emissionRate_ > 0) {
      double span = dt;
      // Only the part of the frame within the duration counts: with duration 1, elapsed 0.95 and
      // dt 0.1 the span is 0.05, so a long last frame emits no extra.
      if (duration_ >= 0) span = std::clamp(static_cast<double>(duration_) - elapsed_, 0.0, span);
      const int total = static_cast<int>(pool_.size());
      if (count_ < total) owed_ += span * emissionRate_;
      // The fraction left over stays in owed_: at 25 a second and dt 0.1 the first frame owes 2.5,
      // emits 2 and carries 0.5. The tolerance keeps a sum rounded just below 1 from waiting
      // another frame.
      while (owed_ >= 1 - 1e-4 && count_ < total) {
        emitOne();
        owed_ -= 1;
      }
      if (count_ >= total) owed_ = 0;  // a full pool does not save up a burst
    }
    elapsed_ += dt;
    // Comes after the emission so that the last frame still emits its share.
    if (duration_ >= 0 && elapsed_ >= duration_ - 1e-6) stopSystem();
  }

  if (autoRemove_ && isFinished() && parent_) {
    // Removal may drop the last reference; the pool frees it after this frame.
    retain();
    removeFromParent();
    autorelease();
  }
}

Vec2 ParticleSystem::getParticlePosition(int i) const {
  if (i < 0 || i >= count_) return {};
  const Particle& p = pool_[static_cast<size_t>(i)];
  Affine n = nodeToParentTransform();
  // Only scale and rotation are applied to the offset, since origin already holds the translation
  // at birth. Moving the system leaves the result unchanged, while a new scale spreads the live
  // particles.
  return {p.origin.x + n.a * p.pos.x + n.c * p.pos.y, p.origin.y + n.b * p.pos.x + n.d * p.pos.y};
}

float ParticleSystem::getParticleSize(int i) const {
  return i >= 0 && i < count_ ? pool_[static_cast<size_t>(i)].size : 0;
}

Color4F ParticleSystem::getParticleColor(int i) const {
  return i >= 0 && i < count_ ? pool_[static_cast<size_t>(i)].color : Color4F{};
}

void ParticleSystem::draw(Renderer& r, const Affine& transform) {
  if (count_ == 0 || opacity_ == 0) return;
  const Affine n = nodeToParentTransform();
  const Affine inv = n.inverse();
  const Vec2 here = n.apply({0, 0});
  Texture* tex = getTexture();
  const Blend blend = additive_ ? Blend::Additive : Blend::Normal;
  const float opacity = opacity_ / 255.0f;
  for (int i = 0; i < count_; ++i) {
    const Particle& p = pool_[static_cast<size_t>(i)];
    if (p.size <= 0) continue;
    // Where the particle is in node space now that the system may have moved.
    Vec2 d = p.origin - here;
    // The shift since birth is taken out in node units. Born at x 100 with offset 5 and scale 2,
    // the system now at 130: the shift of -30 becomes -15, c.x is -10, and in the parent that is
    // 130 - 20 = 110, the same as 100 + 2 * 5.
    Vec2 c{p.pos.x + inv.a * d.x + inv.c * d.y, p.pos.y + inv.b * d.x + inv.d * d.y};
    const float h = p.size / 2;
    Quad q;
    if (p.rotation == 0) {
      q.corner[0] = transform.apply({c.x - h, c.y - h});
      q.corner[1] = transform.apply({c.x + h, c.y - h});
      q.corner[2] = transform.apply({c.x - h, c.y + h});
      q.corner[3] = transform.apply({c.x + h, c.y + h});
    } else {
      // Clockwise turn of the corner offsets.
      const float rad = p.rotation * kPi / 180.0f;
      // Half the size is multiplied in here, so the unit offsets come out scaled. At 90 degrees
      // the corner (-1, -1) lands at (-h, h), lower left to upper left.
      const float cs = std::cos(rad) * h, sn = std::sin(rad) * h;
      const Vec2 offs[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
      for (int k = 0; k < 4; ++k) {
        float x = offs[k].x, y = offs[k].y;
        q.corner[k] = transform.apply({c.x + x * cs + y * sn, c.y - x * sn + y * cs});
      }
    }
    q.r = toByte(p.color.r);
    q.g = toByte(p.color.g);
    q.b = toByte(p.color.b);
    q.a = toByte(p.color.a * opacity);
    if (q.a == 0) continue;
    r.drawQuad(tex, q, blend);
  }
}

}  // namespace engine
