#pragma once
// Point particles drawn as textured quads. Particles are born at the system's position
// and then move on their own: moving the system later does not drag them along. The
// node's scale and rotation apply to the whole particle field.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

class ParticleSystem : public Node {
 public:
  // From a definition file (plist, relative to the asset root). A file that cannot be
  // read gives a system that never emits, and one log line.
  static ParticleSystem* create(const std::string& plistFile);
  // The stock smoke: soft grey puffs rising, about 2 s each, emitting forever.
  static ParticleSystem* createSmoke();
  // An empty system with room for `total` particles; everything else at its defaults.
  static ParticleSystem* createWithTotalParticles(int total);

  explicit ParticleSystem(int totalParticles = 0);

  // Emission. Reset restarts from zero and removes live particles; stop ends emission
  // and lets live particles finish their lives.
  void start() { resetSystem(); }
  void resetSystem();
  void stopSystem();
  bool isActive() const { return active_; }
  int getParticleCount() const { return count_; }
  // True once emission has stopped and the last particle died.
  bool isFinished() const { return !active_ && count_ == 0; }

  void update(float dt) override;
  void draw(Renderer& r, const Affine& transform) override;

  // Parameters. Sizes and speeds are in the node's own units (points at scale 1).
  void setTotalParticles(int n);
  int getTotalParticles() const { return static_cast<int>(pool_.size()); }
  void setDuration(float d) { duration_ = d; }  // seconds; negative: forever
  float getDuration() const { return duration_; }
  void setEmissionRate(float r) { emissionRate_ = r < 0 ? 0 : r; }  // particles per second
  float getEmissionRate() const { return emissionRate_; }
  void setLife(float v) { life_ = v; }
  float getLife() const { return life_; }
  void setLifeVar(float v) { lifeVar_ = v; }
  float getLifeVar() const { return lifeVar_; }
  void setStartSize(float v) { startSize_ = v; }
  float getStartSize() const { return startSize_; }
  void setStartSizeVar(float v) { startSizeVar_ = v; }
  float getStartSizeVar() const { return startSizeVar_; }
  void setEndSize(float v) { endSize_ = v; }  // kStartSizeEqual (-1) keeps the start size
  float getEndSize() const { return endSize_; }
  void setEndSizeVar(float v) { endSizeVar_ = v; }
  float getEndSizeVar() const { return endSizeVar_; }
  void setGravity(Vec2 g) { gravity_ = g; }
  Vec2 getGravity() const { return gravity_; }
  void setSpeed(float v) { speed_ = v; }
  float getSpeed() const { return speed_; }
  void setSpeedVar(float v) { speedVar_ = v; }
  float getSpeedVar() const { return speedVar_; }
  void setAngle(float deg) { angle_ = deg; }  // 0 right, 90 up
  float getAngle() const { return angle_; }
  void setAngleVar(float deg) { angleVar_ = deg; }
  float getAngleVar() const { return angleVar_; }
  void setRadialAccel(float v) { radialAccel_ = v; }
  float getRadialAccel() const { return radialAccel_; }
  void setRadialAccelVar(float v) { radialAccelVar_ = v; }
  float getRadialAccelVar() const { return radialAccelVar_; }
  void setTangentialAccel(float v) { tangentialAccel_ = v; }
  float getTangentialAccel() const { return tangentialAccel_; }
  void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }
  float getTangentialAccelVar() const { return tangentialAccelVar_; }
  void setPosVar(Vec2 v) { posVar_ = v; }  // birth spread around the system's position
  Vec2 getPosVar() const { return posVar_; }
  void setStartColor(Color4F c) { startColor_ = c; }
  Color4F getStartColor() const { return startColor_; }
  void setStartColorVar(Color4F c) { startColorVar_ = c; }
  Color4F getStartColorVar() const { return startColorVar_; }
  void setEndColor(Color4F c) { endColor_ = c; }
  Color4F getEndColor() const { return endColor_; }
  void setEndColorVar(Color4F c) { endColorVar_ = c; }
  Color4F getEndColorVar() const { return endColorVar_; }
  void setStartSpin(float deg) { startSpin_ = deg; }  // clockwise
  float getStartSpin() const { return startSpin_; }
  void setStartSpinVar(float deg) { startSpinVar_ = deg; }
  float getStartSpinVar() const { return startSpinVar_; }
  void setEndSpin(float deg) { endSpin_ = deg; }
  float getEndSpin() const { return endSpin_; }
  void setEndSpinVar(float deg) { endSpinVar_ = deg; }
  float getEndSpinVar() const { return endSpinVar_; }
  void setBlendAdditive(bool on) { additive_ = on; }
  bool isBlendAdditive() const { return additive_; }
  // Null restores the built-in soft round picture.
  void setTexture(Texture* t);
  Texture* getTexture() const;
  // Removes the system from its parent once it has finished.
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }

  static constexpr float kStartSizeEqual = -1;
  static constexpr float kDurationInfinity = -1;

  // Live particles, for inspection: index < getParticleCount().
  Vec2 getParticlePosition(int i) const;  // in the parent's space
  float getParticleSize(int i) const;
  Color4F getParticleColor(int i) const;

  // The built-in soft round picture (shared, never null).
  static Texture* defaultTexture();

 private:
  struct Particle {
    Vec2 origin;  // the system's origin in the parent's space at birth
    Vec2 pos;     // offset from that origin, in node units
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
  };

  bool loadFile(const std::string& plistFile);
  void emitOne();
  Vec2 originInParent() const;

  std::vector<Particle> pool_;
  int count_ = 0;
  bool active_ = true;
  bool broken_ = false;  // definition unreadable: never emits
  double owed_ = 0;      // particles due but not yet emitted
  double elapsed_ = 0;

  float duration_ = kDurationInfinity;
  float emissionRate_ = 0;
  float life_ = 0, lifeVar_ = 0;
  float startSize_ = 0, startSizeVar_ = 0, endSize_ = kStartSizeEqual, endSizeVar_ = 0;
  Vec2 gravity_;
  float speed_ = 0, speedVar_ = 0;
  float angle_ = 0, angleVar_ = 0;
  float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
  Vec2 posVar_;
  Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
  float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
  bool additive_ = false;
  bool autoRemove_ = false;
  RefPtr<Texture> texture_;
};

}  // namespace engine
