#pragma once
// Textured triangles filled on the CPU into 32-bit pixels, a span at a time and without
// the per-pixel divisions that make SDL's own filling slow: either by the same rules as
// SDL's software renderer (pixel centres, top-left fill rule, nearest texel, its integer
// modulation and blending), so the pixels come out the same, or filtered and premultiplied.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::raster {

struct Point {
  int x = 0, y = 0;
};

// 32 bits a pixel; `format` is an SDL pixel format.
struct Pixels {
  uint8_t* data = nullptr;  // the pixel at (left, top)
  int pitch = 0;
  int left = 0, top = 0, width = 0, height = 0;  // the window of the target these pixels are
  uint32_t format = 0;
};

struct Texels {
  const uint8_t* data = nullptr;
  int pitch = 0, width = 0, height = 0;
  uint32_t format = 0;
  bool white = false;  // every texel that shows is white (see isWhite)
};

enum class Mode : uint8_t { Blend, Add };

struct Tint {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Whether triangles of a picture in `texels` format can be filled into `target` format
// pixels here: RGBA32 pictures into ABGR8888, XBGR8888, ARGB8888 or XRGB8888.
bool supports(uint32_t target, uint32_t texels);

// Every texel that is not fully transparent is white (RGBA32): such a picture, a typical
// particle, is filled by a faster way with the same result.
bool isWhite(const Texels& texels);

// One triangle: `d` in whole target pixels (as SDL truncates vertex positions), `s` in
// texels (as SDL truncates texture coordinates times the picture's size). Only pixels
// inside `out`'s window are touched.
void fillTriangle(Pixels& out, const Texels& tex, const Point d[3], const Point s[3], Tint tint, Mode mode);

// The premultiplied texels filtered triangles sample, in the target's channel order with
// the alpha in the top byte, one box of a picture at a time with its edge texels repeated
// around it. One serves the triangles of a batch, which mostly share a box; the picture's
// texels must not change while it is in use.
class FilterSource {
 public:
  // The texel at (x, y) of the box, from (-1, -1) to (width, height).
  const uint32_t* at(int x, int y) const { return texels_.data() + (y + 1) * stride_ + (x + 1); }
  int stride() const { return stride_; }
  // Room for `n` texels' channels in 16 bits each, for one row's use.
  uint64_t* rowBuffer(int n) {
    if (row_.size() < static_cast<size_t>(n)) row_.resize(static_cast<size_t>(n));
    return row_.data();
  }
  // The box [x0, x1] x [y0, y1] of `tex`, prepared for `format` targets unless it is already.
  void prepare(const Texels& tex, uint32_t format, int x0, int y0, int x1, int y1);

 private:
  std::vector<uint32_t> texels_;
  std::vector<uint64_t> row_;
  int stride_ = 0;
  const uint8_t* data_ = nullptr;
  uint32_t format_ = 0;
  int box_[4] = {0, 0, -1, -1};
};

// One triangle drawn with filtered sampling: positions in target pixels and texture
// points in texels, both as given (no truncation). Each pixel centre inside the triangle
// (top-left rule, on a 1/16-pixel grid) takes the bilinear blend of the four nearest texels,
// premultiplied by their alpha before they are mixed, so transparent texels never darken an
// edge; the result is tinted and laid on the target premultiplied (or added). Texels are
// sampled only inside the texel box of the three texture points, so a frame of a frame set
// never bleeds its neighbours in. Weights are in 1/256 of a texel and the mixing in 8.8
// fixed point, four pixels at a time with SSE2 where available (the same sums without).
void fillTriangleFiltered(Pixels& out, const Texels& tex, const float x[3], const float y[3], const float u[3],
                          const float v[3], Tint tint, Mode mode, FilterSource& source);

// The pixel rectangle SDL clips a triangle's filling to before the clip rectangle.
void triangleBounds(const Point d[3], int& x, int& y, int& w, int& h);

}  // namespace engine::raster
