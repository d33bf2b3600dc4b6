// Quads the software renderer would fill as triangles are filled by the engine itself,
// for turned, scaled, tinted, translucent and additive pictures, clipped or partly off the
// output, in drawing order, into targets of each pixel layout the engine fills. White
// pictures (particles) must come out exactly as SDL's own filling; every other picture is
// filtered and laid on premultiplied, against a reference drawn here pixel by pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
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
SDL_Surface* pictureSurface(bool white) {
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
  return s;
}

Texture* picture(bool white) {
  SDL_Surface* s = pictureSurface(white);
  Texture* t = Texture::createFromSurface(s, white ? "<white>" : "<colours>");
  SDL_FreeSurface(s);
  t->retain();
  return t;
}

// The filtered reference: every pixel centre inside a quad (and away from its outline,
// where the engine's 1/16-pixel grid may decide either way) takes the bilinear blend of
// the four nearest texels mixed premultiplied, tinted, then laid over (or added to) what
// is below. Channels in 0..255 as doubles, RGB; `known` marks the pixels compared.
struct Reference {
  std::vector<double> rgb;
  std::vector<bool> known;
};

Reference filteredReference(SDL_Surface* backdropPixels, SDL_Surface* pic, const std::vector<Quad>& quads, Blend blend,
                            const SDL_Rect* clip) {
  Reference ref;
  ref.rgb.resize(kSize * kSize * 3);
  ref.known.assign(kSize * kSize, true);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      uint8_t r, g, b;
      SDL_GetRGB(*reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(backdropPixels->pixels) + y * backdropPixels->pitch + x * 4),
                 backdropPixels->format, &r, &g, &b);
      double* o = &ref.rgb[(y * kSize + x) * 3];
      o[0] = r, o[1] = g, o[2] = b;
    }
  auto texel = [&](int x, int y, int c) {
    const uint8_t* p = static_cast<const uint8_t*>(pic->pixels) + y * pic->pitch + x * 4;
    return c == 3 ? p[3] : p[c] * (p[3] / 255.0);  // RGBA32, premultiplied
  };
  for (const Quad& q : quads) {
    double px[4], py[4];
    for (int k = 0; k < 4; ++k) px[k] = q.corner[k].x, py[k] = kSize - q.corner[k].y;
    const double ax = px[1] - px[0], ay = py[1] - py[0], bx = px[2] - px[0], by = py[2] - py[0];
    const double det = ax * by - ay * bx, la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (std::fabs(det) < 1e-9) continue;
    const double uA = q.u0 * pic->w, uB = q.u1 * pic->w, vA = q.v1 * pic->h, vB = q.v0 * pic->h;
    const int tx0 = static_cast<int>(std::floor(std::min(uA, uB))), tx1 = static_cast<int>(std::ceil(std::max(uA, uB))) - 1;
    const int ty0 = static_cast<int>(std::floor(std::min(vA, vB))), ty1 = static_cast<int>(std::ceil(std::max(vA, vB))) - 1;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const double cx = x + 0.5 - px[0], cy = y + 0.5 - py[0];
        const double sA = (cx * by - cy * bx) / det, sB = (ax * cy - ay * cx) / det;
        const double margin = std::min({sA * la, (1 - sA) * la, sB * lb, (1 - sB) * lb});
        if (margin < -0.75) continue;
        const bool clipped = clip && (x < clip->x || y < clip->y || x >= clip->x + clip->w || y >= clip->y + clip->h);
        if (margin < 0.75) {
          if (!clipped) ref.known[y * kSize + x] = false;
          continue;
        }
        if (clipped) continue;
        const double fu = uA + sA * (uB - uA) - 0.5, fv = vA + sB * (vB - vA) - 0.5;
        const int x0 = static_cast<int>(std::floor(fu)), y0 = static_cast<int>(std::floor(fv));
        const double wx = fu - x0, wy = fv - y0;
        double src[4] = {0, 0, 0, 0};
        for (int k = 0; k < 4; ++k) {
          const int sx = std::clamp(x0 + (k & 1), tx0, tx1), sy = std::clamp(y0 + (k >> 1), ty0, ty1);
          const double w = ((k & 1) ? wx : 1 - wx) * ((k >> 1) ? wy : 1 - wy);
          for (int c = 0; c < 4; ++c) src[c] += w * texel(sx, sy, c);
        }
        const double ta = q.a / 255.0, tint[3] = {q.r / 255.0, q.g / 255.0, q.b / 255.0};
        const double keep = blend == Blend::Additive ? 1 : 1 - src[3] * ta / 255;
        double* o = &ref.rgb[(y * kSize + x) * 3];
        for (int c = 0; c < 3; ++c) o[c] = std::min(255.0, src[c] * tint[c] * ta + o[c] * keep);
      }
  }
  return ref;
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

TEST(EngineDrawing, FilledQuadsAreSdlsOwnPixelsForParticlesAndFilteredPremultipliedForPictures) {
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
      {"a head turned by a few degrees", false, Blend::Normal, {{{80, 80}, 70, 3, plain}, {{80, 80}, 50, -3, plain}}},
      {"fading while scaled, upright", false, Blend::Normal,
       {{{80, 80}, 66, 0, {255, 255, 255, 128}}, {{70, 60}, 25, 0, {255, 255, 255, 60}}}},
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

      std::vector<uint8_t> a = engineSide.pixels();
      if (!c.white) {
        // Filtered, premultiplied: against the reference, within rounding.
        std::vector<Quad> quads;
        for (const Piece& p : c.pieces) quads.push_back(quadOf(p));
        backdrop(sdlSide.surface);
        SDL_Surface* pic = pictureSurface(false);
        const SDL_Rect clipPx{33, kSize - 99, 70, 58};
        Reference ref = filteredReference(sdlSide.surface, pic, quads, c.blend, c.clip ? &clipPx : nullptr);
        SDL_FreeSurface(pic);
        std::memcpy(engineSide.surface->pixels, a.data(), a.size());
        int differing = 0, first = -1;
        for (int i = 0; i < kSize * kSize; ++i) {
          if (!ref.known[i]) continue;
          uint8_t rgb[3];
          SDL_GetRGB(reinterpret_cast<const uint32_t*>(a.data())[i], engineSide.surface->format, &rgb[0], &rgb[1], &rgb[2]);
          for (int k = 0; k < 3; ++k)
            if (std::fabs(rgb[k] - ref.rgb[i * 3 + k]) > 2 && differing++ == 0) first = i;
        }
        EXPECT_EQ(differing, 0) << "first at " << first % kSize << "," << first / kSize;
        tex->release();
        continue;
      }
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

      std::vector<uint8_t> b = sdlSide.pixels();
      int differing = 0, first = -1;
      for (size_t i = 0; i < a.size(); i += 4)
        if (std::memcmp(&a[i], &b[i], 3) != 0 && differing++ == 0) first = static_cast<int>(i / 4);
      EXPECT_EQ(differing, 0) << "first at " << first % kSize << "," << first / kSize;
      tex->release();
    }
  }
}
