// Sprite-frame sets: read into the frame cache, then dropped.
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(fuzz::asAsset(data, size, "in.plist"));
  engine::SpriteFrameCache::instance().clear();
  engine::drainAutoreleasePool();
  engine::TextureCache::instance().clear();
  return 0;
}
