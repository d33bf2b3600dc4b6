#include "engine/Ref.h"

#include <vector>

namespace engine {
namespace {
std::vector<Ref*>& pool() {
  static std::vector<Ref*> p;
  return p;
}
}  // namespace

void Ref::release() {
  if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
  pool().push_back(this);
  return this;
}

void drainAutoreleasePool() {
  // Releasing may autorelease more objects; keep draining until empty.
  while (!pool().empty()) {
    std::vector<Ref*> batch;
    batch.swap(pool());
    for (Ref* r : batch) r->release();
  }
}

}  // namespace engine
