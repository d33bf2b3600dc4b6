// Bitmap-font definitions: read and lay out a line of text.
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Texture.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  {
    engine::RefPtr<engine::Label> l(engine::Label::createWithBMFont(fuzz::asAsset(data, size, "in.fnt"), "Ward 12\nmedic"));
    (void)l->getContentSize();
  }
  engine::drainAutoreleasePool();
  engine::clearBitmapFontCache();
  engine::TextureCache::instance().clear();
  return 0;
}
