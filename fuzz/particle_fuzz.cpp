// Particle definitions: read, then run for a second; every value stays finite.
#include <cmath>

#include "engine/Particles.h"
#include "engine/Ref.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  {
    // The inner block gives up this reference before the pool is drained and the texture cache
    // cleared below.
    engine::RefPtr<engine::ParticleSystem> p(engine::ParticleSystem::create(fuzz::asAsset(data, size, "in.plist")));
    FUZZ_CHECK(p->getTotalParticles() >= 0 && p->getTotalParticles() <= 10000);
    for (float v : {p->getLife(), p->getEmissionRate(), p->getSpeed(), p->getStartSize(), p->getDuration()})
      FUZZ_CHECK(std::isfinite(v));
    // Ten steps of 0.1 make up the second; a definition with no particles goes through them too.
    for (int i = 0; i < 10; ++i) p->update(0.1f);
  }
  engine::drainAutoreleasePool();
  engine::TextureCache::instance().clear();
  return 0;
}
