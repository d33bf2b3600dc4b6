#pragma once
// The working points the picture generator states for its pictures (a tool's tip, a
// hand's fingertip, a panel's label row), read from the asset folder's .geometry, and
// the pictures' pixels, so that tests aim where a feature is drawn.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Sprite.h"

namespace play {

// The point `feature` of `picture`, in the picture's own points (origin bottom-left);
// empty when the generator states none.
std::optional<engine::Vec2> feature(const std::string& picture, const std::string& feature);
// The picture a sprite shows, as the scene named it (relative to the asset folder).
std::string pictureOf(engine::Sprite* sprite);
// Where a sprite's picture draws `feature`, in design points; the failure of a missing
// row is reported and the sprite's position returned.
engine::Vec2 featureWorld(engine::Sprite* sprite, const std::string& feature);
// The decoded picture in RGBA byte order (loaded once); null when it cannot be read.
SDL_Surface* picturePixels(const std::string& picture);
// Alpha (0..255) of the sprite's picture at a point of its own space; 0 outside it.
int alphaAt(engine::Sprite* sprite, engine::Vec2 local);
// The picture's colour there as 0xRRGGBBAA; 0 outside it.
uint32_t colourAt(engine::Sprite* sprite, engine::Vec2 local);

}  // namespace play
