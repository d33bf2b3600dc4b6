#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/SoftwareRaster.h"
#include "engine/Texture.h"

namespace engine {

Renderer::Renderer(SDL_Renderer* sdl, Size designSize)
    : sdl_(sdl), design_(designSize), vertices_(new std::vector<SDL_Vertex>()) {
  vertices_->reserve(4096);
  indices_.reserve(6144);
}

Renderer::~Renderer() {
  dropLayer();
  if (scratch_ && sdl_) SDL_DestroyTexture(scratch_);
  delete vertices_;
}

Size Renderer::outputSize() const {
  int w = 0, h = 0;
  if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
  return Size(static_cast<float>(w), static_cast<float>(h));
}

void Renderer::beginFrame() {
  Size out = outputSize();
  sx_ = design_.width > 0 ? out.width / design_.width : 1;
  sy_ = design_.height > 0 ? out.height / design_.height : 1;
  outH_ = out.height;
  clips_.clear();
  dropLayer();
  cpuFill_ = sdl_ && canFillOnCpu();
  globalAlpha_ = 1;
  drawCalls_ = 0;
  quads_ = 0;
  pixels_ = 0;
  if (sdl_) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
  }
}

void Renderer::endFrame() {
  if (layering_) endLayer();
  flush();
  dropLayer();
  if (scratch_) SDL_DestroyTexture(scratch_);
  scratch_ = nullptr;
  scratchW_ = scratchH_ = 0;
}

void Renderer::setGlobalAlpha(float a) {
  a = std::clamp(a, 0.0f, 1.0f);
  if (a < 1 && !layering_) layering_ = beginLayer();
  // The layer is laid over with the alpha it was drawn for, not the one that ends it.
  if (a < 1 && layering_) layerAlpha_ = a;
  if (a >= 1 && layering_) endLayer();
  globalAlpha_ = a;
}

bool Renderer::beginLayer() {
  if (!sdl_ || !SDL_RenderTargetSupported(sdl_)) return false;
  flush();
  if (!layer_) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    // Opaque, in the output's channel order: laid over it by the fast whole-picture fade.
    layer_ = SDL_CreateTexture(sdl_, Texture::opaqueFormat(sdl_), SDL_TEXTUREACCESS_TARGET, w, h);
    if (!layer_) return false;
  }
  if (SDL_SetRenderTarget(sdl_, layer_) != 0) return false;
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
  applyClip();
  return true;
}

void Renderer::endLayer() {
  flush();
  layering_ = false;
  SDL_SetRenderTarget(sdl_, nullptr);
  auto alpha = static_cast<uint8_t>(std::lround(layerAlpha_ * 255));
  if (alpha > 0) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetTextureBlendMode(layer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(layer_, alpha);
    SDL_RenderCopy(sdl_, layer_, nullptr, nullptr);
    ++drawCalls_;
  }
  applyClip();
}

void Renderer::dropLayer() {
  if (layering_ && sdl_) SDL_SetRenderTarget(sdl_, nullptr);
  layering_ = false;
  if (layer_) SDL_DestroyTexture(layer_);
  layer_ = nullptr;
}

void Renderer::invalidateState() {
  vertices_->clear();
  indices_.clear();
  batchTexture_ = nullptr;
  batchBlend_ = Blend::Normal;
  batchCopy_ = false;
  clips_.clear();
  layering_ = false;
  layer_ = nullptr;  // a frame's layer never outlives that frame
  scratch_ = nullptr;
  batchFill_ = false;
  cpuFill_ = false;
  globalAlpha_ = 1;
  if (sdl_) SDL_RenderSetClipRect(sdl_, nullptr);
}

// The parallelogram's area on screen, scaled by how much of its bounding box lies on the
// output: exact for boxes, close enough for rotated quads.
double Renderer::coveredPixels(const SDL_Vertex* v) const {
  float ax = v[1].position.x - v[0].position.x, ay = v[1].position.y - v[0].position.y;
  float bx = v[2].position.x - v[0].position.x, by = v[2].position.y - v[0].position.y;
  double area = std::fabs(static_cast<double>(ax) * by - static_cast<double>(ay) * bx);
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, v[i].position.x);
    x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y);
    y1 = std::max(y1, v[i].position.y);
  }
  double box = static_cast<double>(x1 - x0) * (y1 - y0);
  if (box <= 0) return 0;
  double w = std::clamp(x1, 0.0f, sx_ * design_.width) - std::clamp(x0, 0.0f, sx_ * design_.width);
  double h = std::clamp(y1, 0.0f, outH_) - std::clamp(y0, 0.0f, outH_);
  return area * (w * h / box);
}

inline void Renderer::toPixels(Vec2 p, float& x, float& y) const {
  x = p.x * sx_;
  y = outH_ - p.y * sy_;
}

void Renderer::flush() {
  if (!sdl_ || indices_.empty()) {
    vertices_->clear();
    indices_.clear();
    return;
  }
  if (batchFill_ && fillBatch()) {
    ++drawCalls_;
    vertices_->clear();
    indices_.clear();
    return;
  }
  SDL_Texture* tex = batchTexture_;
  SDL_BlendMode mode = batchCopy_ ? SDL_BLENDMODE_NONE
                                  : (batchBlend_ == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  if (tex && batchPremultiplied_ && !batchCopy_) {
    // Premultiplied colours: laid over by (1 - alpha), or added as they are.
    static const SDL_BlendMode over = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    static const SDL_BlendMode add =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    if (SDL_SetTextureBlendMode(tex, batchBlend_ == Blend::Additive ? add : over) != 0) SDL_SetTextureBlendMode(tex, mode);
  } else if (tex) {
    SDL_SetTextureBlendMode(tex, mode);
  } else {
    SDL_SetRenderDrawBlendMode(sdl_, mode);
  }
  SDL_RenderGeometry(sdl_, tex, vertices_->data(), static_cast<int>(vertices_->size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++drawCalls_;
  vertices_->clear();
  indices_.clear();
}

void Renderer::drawQuad(Texture* tex, const Quad& q, Blend blend) {
  if (!sdl_) return;
  SDL_Texture* st = tex ? tex->sdlTexture(sdl_) : nullptr;
  if (tex && !st) return;
  uint8_t a = layering_ ? q.a : static_cast<uint8_t>(std::lround(q.a * globalAlpha_));
  if (a == 0) return;
  // An opaque picture at full opacity covers what is below: a copy gives the same pixels.
  const bool copy = tex && tex->isOpaque() && a == 255 && blend == Blend::Normal;
  // A premultiplied picture takes a premultiplied tint.
  const bool pm = tex && tex->isPremultiplied();
  const SDL_Color colour = pm ? SDL_Color{static_cast<uint8_t>(q.r * a / 255), static_cast<uint8_t>(q.g * a / 255),
                                          static_cast<uint8_t>(q.b * a / 255), a}
                              : SDL_Color{q.r, q.g, q.b, a};
  const float us[4] = {q.u0, q.u1, q.u0, q.u1};
  const float vs[4] = {q.v1, q.v1, q.v0, q.v0};
  SDL_Vertex quad[4];
  for (int i = 0; i < 4; ++i) {
    SDL_Vertex& v = quad[i];
    toPixels(q.corner[i], v.position.x, v.position.y);
    v.color = colour;
    v.tex_coord.x = us[i];
    v.tex_coord.y = vs[i];
  }
  // SDL copies a quad it takes for a rectangle with its blitters; any other it fills as
  // two triangles, pixel by pixel with divisions: those are filled here instead, and so
  // are rectangles drawn larger or smaller than the picture, which SDL would sample
  // without filtering.
  const bool fill = cpuFill_ && tex && !copy && tex->isReadable() &&
                    (!sdlTakesForRectangle(quad) || !drawnToScale(quad, tex));
  if (st != batchTexture_ || blend != batchBlend_ || copy != batchCopy_ || fill != batchFill_ ||
      vertices_->size() > 60000) {
    flush();
    batchTexture_ = st;
    batchBlend_ = blend;
    batchCopy_ = copy;
    batchFill_ = fill;
    batchPremultiplied_ = pm;
  }
  int base = static_cast<int>(vertices_->size());
  vertices_->insert(vertices_->end(), quad, quad + 4);
  const int idx[6] = {0, 1, 2, 1, 3, 2};
  for (int i : idx) indices_.push_back(base + i);
  ++quads_;
  pixels_ += coveredPixels(quad);
}

void Renderer::drawTexture(Texture* tex, const Rect& texRect, Size box, const Affine& t, uint8_t opacity,
                           bool flipX, Blend blend, uint8_t r, uint8_t g, uint8_t b, float boxX, float boxY) {
  if (!tex || opacity == 0 || box.width <= 0 || box.height <= 0) return;
  Quad q;
  q.corner[0] = t.apply({boxX, boxY});
  q.corner[1] = t.apply({boxX + box.width, boxY});
  q.corner[2] = t.apply({boxX, boxY + box.height});
  q.corner[3] = t.apply({boxX + box.width, boxY + box.height});
  float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  if (tw <= 0 || th <= 0) return;
  q.u0 = texRect.minX() / tw;
  q.u1 = texRect.maxX() / tw;
  q.v0 = texRect.minY() / th;
  q.v1 = texRect.maxY() / th;
  if (flipX) std::swap(q.u0, q.u1);
  q.r = r;
  q.g = g;
  q.b = b;
  q.a = opacity;
  drawQuad(tex, q, blend);
}

void Renderer::fillRect(const Rect& rc, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  Quad q;
  q.corner[0] = {rc.minX(), rc.minY()};
  q.corner[1] = {rc.maxX(), rc.minY()};
  q.corner[2] = {rc.minX(), rc.maxY()};
  q.corner[3] = {rc.maxX(), rc.maxY()};
  q.r = r;
  q.g = g;
  q.b = b;
  q.a = a;
  drawQuad(nullptr, q, Blend::Normal);
}

void Renderer::pushClip(const Rect& rc) {
  flush();
  Rect c = clips_.empty() ? rc : clips_.back().intersection(rc);
  clips_.push_back(c);
  applyClip();
}

void Renderer::popClip() {
  flush();
  if (!clips_.empty()) clips_.pop_back();
  applyClip();
}

void Renderer::applyClip() {
  if (!sdl_) return;
  clipped_ = !clips_.empty();
  if (clips_.empty()) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    return;
  }
  const Rect& c = clips_.back();
  // Design points (y up) to pixels (y down).
  float x0 = c.minX() * sx_, x1 = c.maxX() * sx_;
  float y0 = outH_ - c.maxY() * sy_, y1 = outH_ - c.minY() * sy_;
  SDL_Rect px;
  px.x = static_cast<int>(std::floor(x0));
  px.y = static_cast<int>(std::floor(y0));
  px.w = std::max(0, static_cast<int>(std::ceil(x1)) - px.x);
  px.h = std::max(0, static_cast<int>(std::ceil(y1)) - px.y);
  if (px.w == 0 || px.h == 0) {
    // SDL treats an empty rectangle as "no clipping"; clip to a pixel off screen instead.
    px = SDL_Rect{-2, -2, 1, 1};
  }
  clipPx_ = px;
  SDL_RenderSetClipRect(sdl_, &px);
}

// ---------------------------------------------------------------- filling on the CPU

// Only where SDL itself fills the triangles in memory the same way: its software renderer
// at unit scale over the whole output.
bool Renderer::canFillOnCpu() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl_, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
  float scaleX = 0, scaleY = 0;
  SDL_RenderGetScale(sdl_, &scaleX, &scaleY);
  SDL_Rect view;
  SDL_RenderGetViewport(sdl_, &view);
  return scaleX == 1 && scaleY == 1 && view.x == 0 && view.y == 0;
}

// What is drawn into: the target texture, the window, or else one of the offscreen RGBA32
// surfaces of the headless runs.
uint32_t Renderer::targetFormat() const {
  uint32_t format = SDL_PIXELFORMAT_RGBA32;
  if (SDL_Texture* target = SDL_GetRenderTarget(sdl_)) SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
  else if (SDL_Window* w = SDL_RenderGetWindow(sdl_)) format = SDL_GetWindowPixelFormat(w);
  return format;
}

// SDL's test for the quad's two triangles (0-1-2, then 1-3-2) forming an upright
// rectangle: the top-left and bottom-right corners of the second triangle, and its and
// the first triangle's third corners at right angles to them, all by exact comparison.
bool Renderer::sdlTakesForRectangle(const SDL_Vertex* v) {
  auto x = [&](int i) { return v[i].position.x; };
  auto y = [&](int i) { return v[i].position.y; };
  const int k0 = 1, k1 = 3, k2 = 2;
  int a, b;
  if (x(k0) <= x(k1) && y(k0) <= y(k1)) a = (x(k0) <= x(k2) && y(k0) <= y(k2)) ? k0 : k2;
  else a = (x(k1) <= x(k2) && y(k1) <= y(k2)) ? k1 : k2;
  if (x(k0) >= x(k1) && y(k0) >= y(k1)) b = (x(k0) >= x(k2) && y(k0) >= y(k2)) ? k0 : k2;
  else b = (x(k1) >= x(k2) && y(k1) >= y(k2)) ? k1 : k2;
  auto other = [&](std::initializer_list<int> ks) {
    for (int k : ks)
      if (k != a && k != b) return k;
    return *(ks.end() - 1);
  };
  const int c = other({k0, k1, k2}), c2 = other({0, 1, 2});
  auto square = [&](int k) { return (x(a) == x(k) && y(b) == y(k)) || (y(a) == y(k) && x(b) == x(k)); };
  if (!square(c) || !square(c2)) return false;
  for (int k : {a, b, c, c2})
    if (v[k].tex_coord.x < 0 || v[k].tex_coord.x > 1) return false;
  return true;
}

// Whether the quad shows its part of the picture one texel a pixel along both sides.
bool Renderer::drawnToScale(const SDL_Vertex* v, Texture* tex) {
  const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  const float w = std::hypot(v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y);
  const float h = std::hypot(v[2].position.x - v[0].position.x, v[2].position.y - v[0].position.y);
  const float tu = std::fabs(v[1].tex_coord.x - v[0].tex_coord.x) * tw;
  const float tv = std::fabs(v[2].tex_coord.y - v[0].tex_coord.y) * th;
  return std::fabs(w - tu) < 0.01f && std::fabs(h - tv) < 0.01f;
}

// The batch's triangles filled into a copy of the pixels they cover, which then replaces
// those pixels. False when the pixels cannot be had: SDL then fills them itself.
bool Renderer::fillBatch() {
  const uint32_t format = targetFormat();
  uint32_t texFormat = 0;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(batchTexture_, &texFormat, nullptr, &tw, &th) != 0 || !raster::supports(format, texFormat))
    return false;
  const auto& verts = *vertices_;
  std::vector<raster::Point>& d = fillPoints_;
  d.resize(verts.size());
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  for (size_t i = 0; i < verts.size(); ++i) {
    d[i] = {static_cast<int>(verts[i].position.x), static_cast<int>(verts[i].position.y)};
    x0 = std::min(x0, d[i].x);
    y0 = std::min(y0, d[i].y);
    x1 = std::max(x1, d[i].x);
    y1 = std::max(y1, d[i].y);
  }
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(sdl_, &ow, &oh);
  SDL_Rect area{x0, y0, x1 - x0, y1 - y0}, bounds{0, 0, ow, oh}, rc;
  if (clipped_ && !SDL_IntersectRect(&bounds, &clipPx_, &bounds)) return true;
  if (!SDL_IntersectRect(&area, &bounds, &rc)) return true;  // nothing on the output

  if (scratch_ && (scratchFormat_ != format || scratchW_ < rc.w || scratchH_ < rc.h)) {
    SDL_DestroyTexture(scratch_);
    scratch_ = nullptr;
    if (scratchFormat_ != format) scratchW_ = scratchH_ = 0;
  }
  if (!scratch_) {
    scratchW_ = std::max(rc.w, scratchW_);
    scratchH_ = std::max(rc.h, scratchH_);
    scratch_ = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STREAMING, scratchW_, scratchH_);
    scratchFormat_ = format;
    if (!scratch_) return false;
  }
  void* texels = nullptr;
  int texPitch = 0;
  if (SDL_LockTexture(batchTexture_, nullptr, &texels, &texPitch) != 0) return false;
  SDL_Rect window{0, 0, rc.w, rc.h};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(scratch_, &window, &pixels, &pitch) != 0) {
    SDL_UnlockTexture(batchTexture_);
    return false;
  }
  const bool read = SDL_RenderReadPixels(sdl_, &rc, format, pixels, pitch) == 0;
  if (read) {
    raster::Pixels out{static_cast<uint8_t*>(pixels), pitch, rc.x, rc.y, rc.w, rc.h, format};
    raster::Texels in{static_cast<const uint8_t*>(texels), texPitch, tw, th, texFormat};
    in.white = raster::isWhite(in);
    const raster::Mode mode = batchBlend_ == Blend::Additive ? raster::Mode::Add : raster::Mode::Blend;
    const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
    raster::FilterSource source;
    for (size_t t = 0; t + 2 < indices_.size() && !in.white; t += 3) {
      // Pictures are filtered; white ones (particles) keep SDL's own sampling, exactly.
      float x[3], y[3], u[3], v[3];
      for (int j = 0; j < 3; ++j) {
        const SDL_Vertex& vx = verts[static_cast<size_t>(indices_[t + j])];
        x[j] = vx.position.x;
        y[j] = vx.position.y;
        u[j] = vx.tex_coord.x * fw;
        v[j] = vx.tex_coord.y * fh;
      }
      const SDL_Color& c = verts[indices_[t]].color;
      raster::fillTriangleFiltered(out, in, x, y, u, v, {c.r, c.g, c.b, c.a}, mode, source);
    }
    for (size_t t = 0; t + 2 < indices_.size() && in.white; t += 3) {
      raster::Point dt[3], stex[3];
      for (int j = 0; j < 3; ++j) {
        const int k = indices_[t + j];
        dt[j] = d[static_cast<size_t>(k)];
        stex[j] = {static_cast<int>(verts[k].tex_coord.x * fw), static_cast<int>(verts[k].tex_coord.y * fh)};
      }
      const SDL_Color& c = verts[indices_[t]].color;
      raster::fillTriangle(out, in, dt, stex, {c.r, c.g, c.b, c.a}, mode);
    }
  }
  SDL_UnlockTexture(scratch_);
  SDL_UnlockTexture(batchTexture_);
  if (!read) return false;
  SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(sdl_, scratch_, &window, &rc);
  return true;
}

}  // namespace engine
