// Quads the software renderer would fill as triangles are filled by the engine itself:
// the pixels must be exactly SDL's own, for turned, scaled, tinted, translucent and
// additive pictures, clipped or partly off the output, in drawing order, into targets of
// each pixel layout the engine fills.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

using namespace engine;

namespace {

constexpr int kSize = 160;

// A soft disc with four flares (white, like a particle), or the same alpha over colours
// that change with every texel (like a sprite).
Texture* picture(bool white) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      float dx = (x - 20) / 20.0f, dy = (y - 15) / 15.0f;
      float d = std::sqrt(dx * dx + dy * dy);
      int a = d >= 1 ? 0 : static_cast<int>(255 * (1 - d));
      if (std::abs(y - 15) < 2 || std::abs(x - 20) < 2) a = 230;
      auto* px = static_cast<uint32_t*>(s->pixels) + y * (s->pitch / 4) + x;
      *px = white ? SDL_MapRGBA(s->format, 255, 255, 255, static_cast<uint8_t>(a))
                  : SDL_MapRGBA(s->format, static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 8), 140,
                                static_cast<uint8_t>(a));
    }
  Texture* t = Texture::createFromSurface(s, white ? "<white>" : "<colours>");
  SDL_FreeSurface(s);
  t->retain();
  return t;
}

struct Piece {
  Vec2 centre;
  float half, angle;  // degrees
  SDL_Color tint;
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;  // the part of the picture drawn
};

Quad quadOf(const Piece& p) {
  Quad q;
  float rad = p.angle * 3.14159265f / 180, c = std::cos(rad) * p.half, s = std::sin(rad) * p.half;
  const Vec2 offs[4] = {{-1, -0.75f}, {1, -0.75f}, {-1, 0.75f}, {1, 0.75f}};
  for (int k = 0; k < 4; ++k)
    q.corner[k] = {p.centre.x + offs[k].x * c + offs[k].y * s, p.centre.y - offs[k].x * s + offs[k].y * c};
  q.r = p.tint.r;
  q.g = p.tint.g;
  q.b = p.tint.b;
  q.a = p.tint.a;
  q.u0 = p.u0;
  q.u1 = p.u1;
  q.v0 = p.v0;
  q.v1 = p.v1;
  return q;
}

// Stripes under everything, so that blending has something to work on.
void backdrop(SDL_Surface* s) {
  for (int band = 0; band < 8; ++band) {
    SDL_Rect r{0, band * kSize / 8, kSize, kSize / 8};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, static_cast<uint8_t>(band * 30), 90, static_cast<uint8_t>(250 - band * 30), 255));
  }
}

// Drawn straight into an RGBA32 surface, or into a target picture of another format (as a
// window of that format is) whose pixels the surface holds between drawings.
struct Drawing {
  explicit Drawing(uint32_t format) : surface(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, format)) {
    if (format != SDL_PIXELFORMAT_RGBA32) {
      target = SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, kSize, kSize);
      SDL_SetRenderTarget(sdl, target);
    }
  }
  SDL_Surface* surface;
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* target = nullptr;
  ~Drawing() {
    if (target) SDL_DestroyTexture(target);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  // The surface's pixels (the backdrop) onto the target.
  void upload() {
    if (target) SDL_UpdateTexture(target, nullptr, surface->pixels, surface->pitch);
  }
  std::vector<uint8_t> pixels() const {
    if (target) SDL_RenderReadPixels(sdl, nullptr, surface->format->format, surface->pixels, surface->pitch);
    const auto* p = static_cast<const uint8_t*>(surface->pixels);
    return std::vector<uint8_t>(p, p + surface->pitch * surface->h);
  }
};

}  // namespace

TEST(EngineDrawing, FilledQuadsMatchTheSoftwareRenderersOwnPixels) {
  struct Case {
    const char* name;
    bool white;
    Blend blend;
    std::vector<Piece> pieces;
    bool clip = false;
  };
  const SDL_Color plain{255, 255, 255, 255}, tint{255, 190, 120, 150}, faint{90, 255, 200, 40};
  const std::vector<Piece> crowd = {{{50, 60}, 30, 17, tint},   {{70, 70}, 45, 200, plain}, {{90, 50}, 22, 95, faint},
                                    {{60, 100}, 38, -33, tint}, {{100, 90}, 12, 271, plain}};
  const Case cases[] = {
      {"white additive sparks", true, Blend::Additive, crowd},
      {"white blended sparks", true, Blend::Normal, crowd},
      {"coloured additive sprites", false, Blend::Additive, crowd},
      {"coloured blended sprites", false, Blend::Normal, crowd},
      {"magnified and shrunk", false, Blend::Normal, {{{80, 80}, 75, 31, tint}, {{30, 40}, 4, 58, plain}}},
      {"partly off every edge", true, Blend::Additive,
       {{{2, 80}, 40, 12, tint}, {{158, 80}, 40, 77, plain}, {{80, 2}, 40, 140, tint}, {{80, 158}, 40, 222, faint}}},
      {"inside a clip box", false, Blend::Normal, crowd, true},
      {"part of the picture", false, Blend::Normal,
       {{{70, 80}, 60, 23, plain, 0.25f, 0.75f, 0.2f, 0.8f}, {{90, 60}, 30, 130, tint, 0.5f, 1, 0, 0.5f}}},
      {"tiny and degenerate", true, Blend::Additive, {{{40, 40}, 0.4f, 45, plain}, {{60, 60}, 0, 30, plain}}},
  };
  // Targets with red in the low byte or the third byte, with an alpha byte or without.
  const uint32_t formats[] = {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_XRGB8888};
  for (const uint32_t format : formats) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " into " + SDL_GetPixelFormatName(format));
      Drawing engineSide(format), sdlSide(format);
      Renderer renderer(engineSide.sdl, Size(kSize, kSize));
      Texture* tex = picture(c.white);
      const Rect clipBox(33, 41, 70, 58);

      renderer.beginFrame();
      SDL_RenderFlush(engineSide.sdl);
      backdrop(engineSide.surface);
      engineSide.upload();
      if (c.clip) renderer.pushClip(clipBox);
      for (const Piece& p : c.pieces) renderer.drawQuad(tex, quadOf(p), c.blend);
      renderer.endFrame();
      SDL_RenderFlush(engineSide.sdl);
      EXPECT_TRUE(tex->isReadable());  // the engine's own filling was used

      // The same triangles straight through SDL.
      backdrop(sdlSide.surface);
      sdlSide.upload();
      SDL_Texture* st = tex->sdlTexture(sdlSide.sdl);
      SDL_SetTextureBlendMode(st, c.blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
      if (c.clip) {
        SDL_Rect px{33, kSize - 99, 70, 58};
        SDL_RenderSetClipRect(sdlSide.sdl, &px);
      }
      for (const Piece& p : c.pieces) {
        Quad q = quadOf(p);
        const float us[4] = {q.u0, q.u1, q.u0, q.u1}, vs[4] = {q.v1, q.v1, q.v0, q.v0};
        SDL_Vertex v[4];
        for (int k = 0; k < 4; ++k)
          v[k] = {{q.corner[k].x, kSize - q.corner[k].y}, {q.r, q.g, q.b, q.a}, {us[k], vs[k]}};
        const int idx[6] = {0, 1, 2, 1, 3, 2};
        SDL_RenderGeometry(sdlSide.sdl, st, v, 4, idx, 6);
      }
      SDL_RenderFlush(sdlSide.sdl);

      std::vector<uint8_t> a = engineSide.pixels(), b = sdlSide.pixels();
      int differing = 0, first = -1;
      for (size_t i = 0; i < a.size(); i += 4)
        if (std::memcmp(&a[i], &b[i], 3) != 0 && differing++ == 0) first = static_cast<int>(i / 4);
      EXPECT_EQ(differing, 0) << "first at " << first % kSize << "," << first / kSize;
      tex->release();
    }
  }
}
