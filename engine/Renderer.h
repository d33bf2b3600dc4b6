#pragma once
// Draws textured quads in design points onto an SDL renderer. The design area is
// stretched exactly to the output on both axes. Consecutive quads of the same texture
// and blend mode go to SDL as one batch.
#include <cstdint>
#include <vector>

#include <SDL_rect.h>

#include "engine/Geometry.h"
#include "engine/SoftwareRaster.h"

struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Texture;

namespace engine {

class Texture;

enum class Blend : uint8_t { Normal, Additive };

struct Quad {
  Vec2 corner[4];        // design points: bottom-left, bottom-right, top-left, top-right
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture coordinates (v down) of the top-left and bottom-right
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

class Renderer {
 public:
  Renderer(SDL_Renderer* sdl, Size designSize);
  ~Renderer();
  SDL_Renderer* sdl() const { return sdl_; }
  void setSdl(SDL_Renderer* sdl) { sdl_ = sdl; }
  Size designSize() const { return design_; }
  // Output size in pixels (read from SDL).
  Size outputSize() const;

  void beginFrame();
  void endFrame();  // flushes; the platform presents

  // A picture's rectangle (pixels, origin top-left) drawn over the node-space box
  // (0, 0)-(w, h) under `transform`.
  void drawTexture(Texture* tex, const Rect& texRect, Size box, const Affine& transform,
                   uint8_t opacity, bool flipX = false, Blend blend = Blend::Normal,
                   uint8_t r = 255, uint8_t g = 255, uint8_t b = 255, float boxX = 0, float boxY = 0);
  void drawQuad(Texture* tex, const Quad& q, Blend blend);
  void fillRect(const Rect& designRect, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

  // Clipping to a box in design points; nested boxes intersect.
  void pushClip(const Rect& designRect);
  void popClip();

  // Every alpha drawn is multiplied by this (scene transitions). Below 1, what follows
  // is drawn at full strength into a frame of its own (over black) and laid over the
  // picture with this alpha when it goes back to 1 or the frame ends: one uniform fade
  // instead of fading every translucent picture, which the software renderer does slowly.
  void setGlobalAlpha(float a);
  float globalAlpha() const { return globalAlpha_; }

  void flush();
  // The drawing context was recreated: forget the batch, clip and alpha state that
  // belonged to the old one (queued quads refer to textures that are gone).
  void invalidateState();
  long drawCalls() const { return drawCalls_; }
  long quadsDrawn() const { return quads_; }
  // Output pixels the frame's quads cover (overlaps counted each time): the fill work.
  double pixelsCovered() const { return pixels_; }

 private:
  void applyClip();
  void toPixels(Vec2 p, float& x, float& y) const;
  double coveredPixels(const SDL_Vertex* quad) const;
  bool canFillOnCpu() const;
  uint32_t targetFormat() const;
  static bool sdlTakesForRectangle(const SDL_Vertex* quad);
  static bool drawnToScale(const SDL_Vertex* quad, Texture* tex);
  bool fillBatch();
  bool beginLayer();
  void endLayer();
  void dropLayer();
  SDL_Renderer* sdl_;
  Size design_;
  float sx_ = 1, sy_ = 1, outH_ = 0;
  std::vector<SDL_Vertex>* vertices_;
  std::vector<int> indices_;
  SDL_Texture* batchTexture_ = nullptr;
  Blend batchBlend_ = Blend::Normal;
  bool batchCopy_ = false;  // the batch is copied, not blended
  bool batchFill_ = false;  // the batch's triangles are filled here, not by SDL
  bool batchPremultiplied_ = false;  // the batch's picture holds premultiplied colours
  bool cpuFill_ = false;    // SDL's software renderer draws this frame
  // Pixels under a filled batch, read back, filled and copied over; one frame only.
  SDL_Texture* scratch_ = nullptr;
  uint32_t scratchFormat_ = 0;
  int scratchW_ = 0, scratchH_ = 0;
  std::vector<raster::Point> fillPoints_;
  bool clipped_ = false;
  SDL_Rect clipPx_{};
  std::vector<Rect> clips_;
  float globalAlpha_ = 1;
  float layerAlpha_ = 1;  // the alpha the open layer is laid over with
  // The faded frame; it lives for one frame only, so it never outlives the SDL renderer.
  SDL_Texture* layer_ = nullptr;
  bool layering_ = false;
  long drawCalls_ = 0, quads_ = 0;
  double pixels_ = 0;
};

}  // namespace engine
