#pragma once
// A software renderer drawing into a picture in memory, for tests that draw without the
// harness; the renderer and the picture go with it (free cached textures first).
#include <SDL.h>

#include <cstdint>

struct Offscreen {
  Offscreen(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
        sdl(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
  ~Offscreen() {
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  // The colour at pixel (x, y), counted from the top-left: 0xRRGGBBAA.
  uint32_t pixel(int x, int y) const {
    const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
  }

  SDL_Surface* surface;
  SDL_Renderer* sdl;
};
