// The picture check, and the decoder behind it for whatever the check lets through:
// nothing that passes may hang, crash or allocate beyond the size limit.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/PictureCheck.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::PictureInfo info;
  std::string why;
  if (!engine::checkPicture(data, size, info, why)) {
    FUZZ_CHECK(!why.empty());
    return 0;
  }
  FUZZ_CHECK(info.width > 0 && info.width <= engine::kMaxPictureSide);
  FUZZ_CHECK(info.height > 0 && info.height <= engine::kMaxPictureSide);
  if (SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size))) {
    if (SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, "PNG")) {
      FUZZ_CHECK(s->w == info.width && s->h == info.height);
      SDL_FreeSurface(s);
    }
  }
  return 0;
}
