/*
 * Finds named points on pictures and reads the pixels under them, so tests can aim at what is
 * drawn. A sprite leads to its texture's path, and that path is the key both to the exported
 * geometry rows ("picture#name") and to the image loaded from the asset folder. Rows and images
 * are kept after first use.
 */
#include "tests/support/Features.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/Texture.h"
#include "tests/support/Harness.h"

using engine::Vec2;

namespace play {

namespace {

const std::map<std::string, Vec2>& rows() {
  static const std::map<std::string, Vec2> table = [] {
    std::map<std::string, Vec2> out;
    for (const auto& [name, v] : exportedGeometry())
      if (name.find('#') != std::string::npos && v.size() >= 2)
        out[name] = Vec2(static_cast<float>(v[0]), static_cast<float>(v[1]));
    return out;
  }();
  return table;
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

}  // namespace

// The cache owns the surface, so callers must not free it. A failed load is stored as null and not
// tried again.
SDL_Surface* picturePixels(const std::string& picture) {
  static std::map<std::string, std::unique_ptr<SDL_Surface, SurfaceFree>> cache;
  auto it = cache.find(picture);
  if (it != cache.end()) return it->second.get();
  SDL_Surface* raw = IMG_Load((assetRoot() + "/" + picture).c_str());
  SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  return cache.emplace(picture, rgba).first->second.get();
}

std::optional<Vec2> feature(const std::string& picture, const std::string& name) {
  auto it = rows().find(picture + "#" + name);
  if (it == rows().end()) return std::nullopt;
  return it->second;
}

std::string pictureOf(engine::Sprite* sprite) {
  engine::Texture* t = sprite ? sprite->getTexture() : nullptr;
  if (!t) return {};
  std::string path = t->path();
  const std::string root = assetRoot() + "/";
  // A path outside the asset folder is returned unchanged.
  if (path.compare(0, root.size(), root) == 0) path = path.substr(root.size());
  return path;
}

Vec2 featureWorld(engine::Sprite* sprite, const std::string& name) {
  auto at = feature(pictureOf(sprite), name);
  if (!at) {
    ADD_FAILURE() << "no feature \"" << name << "\" stated for " << pictureOf(sprite);
    // The test is already marked as failed; the sprite's own position lets it run on to its end.
    return sprite->getParent() ? sprite->getParent()->convertToWorldSpace(sprite->getPosition())
                               : sprite->getPosition();
  }
  return sprite->convertToWorldSpace(*at);
}

uint32_t colourAt(engine::Sprite* sprite, Vec2 local) {
  SDL_Surface* s = picturePixels(pictureOf(sprite));
  if (!s) return 0;
  const engine::Rect& r = sprite->getSpriteFrame().rect;
  const float h = sprite->getContentSize().height;
  const int x = static_cast<int>(r.origin.x + local.x);
  // Local y runs upwards and picture rows downwards: in a frame 100 high that starts at row 0, y
  // 30 reads row 70.
  const int y = static_cast<int>(r.origin.y + (h - local.y));
  // A frame may be part of a larger picture, where a point outside it would read a neighbour's
  // pixels. The floats are tested because the cast turns -0.5 into 0.
  if (local.x < 0 || local.y < 0 || local.x >= sprite->getContentSize().width || local.y >= h) return 0;
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  // RGBA32 stores the bytes as R, G, B, A on any platform, so they are read singly.
  const auto* px = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return uint32_t(px[0]) << 24 | uint32_t(px[1]) << 16 | uint32_t(px[2]) << 8 | px[3];
}

// 0 can also mean a point outside the frame or a picture that didn't load.
int alphaAt(engine::Sprite* sprite, Vec2 local) { return static_cast<int>(colourAt(sprite, local) & 0xff); }

}  // namespace play
