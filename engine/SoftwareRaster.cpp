#include "engine/SoftwareRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::raster {
namespace {

// Channel shifts of the 32-bit target formats; a < 0: no alpha (read as opaque, written as 0).
struct Layout {
  int r, g, b, a;
};

bool targetLayout(uint32_t format, Layout& l) {
  switch (format) {
    case SDL_PIXELFORMAT_ABGR8888: l = {0, 8, 16, 24}; return true;
    case SDL_PIXELFORMAT_XBGR8888: l = {0, 8, 16, -1}; return true;
    case SDL_PIXELFORMAT_ARGB8888: l = {16, 8, 0, 24}; return true;
    case SDL_PIXELFORMAT_XRGB8888: l = {16, 8, 0, -1}; return true;
    default: return false;
  }
}

// Half-pixel units: a pixel's centre is at an odd coordinate.
int64_t cross(Point a, Point b, int64_t px, int64_t py) {
  return static_cast<int64_t>(b.x - a.x) * (py - a.y) - static_cast<int64_t>(b.y - a.y) * (px - a.x);
}

bool topLeft(Point a, Point b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t floorDiv(int64_t n, int64_t d) {  // d > 0
  int64_t q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

// floorDiv by one divisor many times: a quotient estimated by multiplying with the
// reciprocal and then corrected, exact, without the slow integer division (while the
// quotient is far below 2^52, the estimate is off by at most one).
struct Divider {
  int64_t d;
  double inv;
  explicit Divider(int64_t divisor) : d(divisor), inv(1.0 / static_cast<double>(divisor)) {}
  int64_t floor(int64_t n, int64_t& rem) const {
    constexpr int64_t kExact = int64_t{1} << 50;
    int64_t q;
    if (n > -kExact && n < kExact) {
      q = static_cast<int64_t>(std::floor(static_cast<double>(n) * inv));
      int64_t r = n - q * d;
      while (r < 0) --q, r += d;
      while (r >= d) ++q, r -= d;
      rem = r;
      return q;
    }
    q = floorDiv(n, d);
    rem = n - q * d;
    return q;
  }
  int64_t floor(int64_t n) const {
    int64_t rem;
    return floor(n, rem);
  }
};

// floor(n / area) for n = n0 + k * step, k = 0, 1, ...: quotient and remainder.
struct Walk {
  int64_t q = 0, r = 0, dq = 0, dr = 0;
  Walk(int64_t step, const Divider& area) { dq = area.floor(step, dr); }
  // The same steps from another start.
  Walk from(int64_t n0, const Divider& area) const {
    Walk w = *this;
    w.q = area.floor(n0, w.r);
    return w;
  }
};

// Two 8-bit channels a 32-bit lane pair apart, each times f and divided by 255 exactly.
inline uint32_t scalePair(uint32_t pair, uint32_t f) {
  uint32_t x = pair * f;
  return ((x + 0x00010001u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// A white picture (every visible texel white) under one tint: each texel's contribution
// depends on its alpha alone, so it is looked up, already modulated and premultiplied, and
// laid on the target a whole pixel at a time.
// A triangle's texel walks in steps of four pixels, for filling four pixels at a time.
struct Fours {
  Walk u, v;
  bool fit;  // whether the walks' numbers fit 32-bit lanes
};

#if defined(__SSE2__)
// Four walks in 32-bit lanes, lane k at pixel k of a group, each stepping four pixels: `at`
// is the quotient times `unit` (a texel column, or a row's offset in texels).
struct Lanes {
  __m128i at, r, dAt, dr, carry, area, areaLess1;

  // `w` at the group's first pixel, `four` its steps of four pixels.
  Lanes(Walk w, const Walk& four, int64_t area64, int64_t unit) {
    alignas(16) int32_t at0[4], r0[4];
    for (int k = 0; k < 4; ++k) {
      at0[k] = static_cast<int32_t>(w.q * unit);
      r0[k] = static_cast<int32_t>(w.r);
      w.r += w.dr;
      const bool c = w.r >= area64;
      w.q += w.dq + c;
      w.r -= c ? area64 : 0;
    }
    at = _mm_load_si128(reinterpret_cast<const __m128i*>(at0));
    r = _mm_load_si128(reinterpret_cast<const __m128i*>(r0));
    dAt = _mm_set1_epi32(static_cast<int32_t>(four.dq * unit));
    dr = _mm_set1_epi32(static_cast<int32_t>(four.dr));
    carry = _mm_set1_epi32(static_cast<int32_t>(unit));
    area = _mm_set1_epi32(static_cast<int32_t>(area64));
    areaLess1 = _mm_set1_epi32(static_cast<int32_t>(area64 - 1));
  }

  void step() {
    r = _mm_add_epi32(r, dr);
    const __m128i over = _mm_cmpgt_epi32(r, areaLess1);
    at = _mm_add_epi32(at, _mm_add_epi32(dAt, _mm_and_si128(over, carry)));
    r = _mm_sub_epi32(r, _mm_and_si128(over, area));
  }
};

// Each 16-bit lane times the one in `f`, divided by 255 exactly (as scalePair).
inline __m128i scale16(__m128i x, __m128i f) {
  x = _mm_mullo_epi16(x, f);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// A white picture's four texels: looked up by alpha.
struct WhiteSource {
  const uint32_t* lut;
  __m128i operator()(const uint32_t* base, const int32_t* at) const {
    return _mm_set_epi32(static_cast<int32_t>(lut[base[at[3]] >> 24]), static_cast<int32_t>(lut[base[at[2]] >> 24]),
                         static_cast<int32_t>(lut[base[at[1]] >> 24]), static_cast<int32_t>(lut[base[at[0]] >> 24]));
  }
};

// Any picture's four texels: modulated by the tint and premultiplied, in the target's
// layout (red at shift R) with the alpha in the top byte.
template <int R>
struct TintedSource {
  __m128i tint, rgb, opaque;  // tint: 16-bit lanes in the target's order, two pixels
  explicit TintedSource(Tint t)
      : tint(R == 0 ? _mm_setr_epi16(t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a)
                    : _mm_setr_epi16(t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a)),
        rgb(_mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0)),
        opaque(_mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255)) {}
  __m128i two(__m128i x) const {  // two texels in 16-bit lanes
    constexpr int swap = _MM_SHUFFLE(3, 0, 1, 2);  // red and blue change places
    if constexpr (R != 0) x = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, swap), swap);
    x = scale16(x, tint);
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    return scale16(x, _mm_or_si128(_mm_and_si128(a, rgb), opaque));
  }
  __m128i operator()(const uint32_t* base, const int32_t* at) const {
    const __m128i t = _mm_set_epi32(static_cast<int32_t>(base[at[3]]), static_cast<int32_t>(base[at[2]]),
                                    static_cast<int32_t>(base[at[1]]), static_cast<int32_t>(base[at[0]]));
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(two(_mm_unpacklo_epi8(t, zero)), two(_mm_unpackhi_epi8(t, zero)));
  }
};

// A span four pixels at a time from premultiplied colours (alpha in the top byte) that
// `source` makes of four texels; returns how many pixels it filled (a multiple of four) and
// leaves `u`, `v` and `row` at the next one for the one-at-a-time loop.
template <int A, bool Add, class Source>
int64_t quads(uint32_t* px, int64_t n, const uint8_t*& row, int pitch, Walk& u, Walk& v, int64_t area,
              const Fours& fours, const Source& source) {
  const int64_t groups = n / 4;
  const int64_t texelsPerRow = pitch / 4;
  if (groups == 0) return 0;
  // `row` points at row v.q; the lanes count rows from there.
  const auto* base = reinterpret_cast<const uint32_t*>(row);
  Walk v0 = v;
  v0.q = 0;
  Lanes lu(u, fours.u, area, 1), lv(v0, fours.v, area, texelsPerRow);
  const __m128i zero = _mm_setzero_si128(), colour = _mm_set1_epi32(0x00ffffff);
  alignas(16) int32_t at[4];
  for (int64_t g = 0; g < groups; ++g, px += 4) {
    _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_add_epi32(lu.at, lv.at));
    lu.step();
    lv.step();
    const __m128i c = source(base, at);
    const __m128i clear = _mm_cmpeq_epi32(c, zero);  // transparent texels leave their pixel
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
    __m128i o;
    if constexpr (Add) {
      o = _mm_adds_epu8(p, _mm_and_si128(c, colour));  // the target's alpha byte stays
    } else {
      // Each byte times (255 - alpha) divided by 255 exactly, plus the colour.
      const __m128i keep = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(c, 24));
      const __m128i keep2 = _mm_or_si128(keep, _mm_slli_epi32(keep, 16));
      const __m128i lo = scale16(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi32(keep2, keep2));
      const __m128i hi = scale16(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi32(keep2, keep2));
      o = _mm_add_epi8(c, _mm_packus_epi16(lo, hi));
    }
    if constexpr (A < 0) o = _mm_and_si128(o, colour);
    o = _mm_or_si128(_mm_and_si128(clear, p), _mm_andnot_si128(clear, o));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px), o);
  }
  // Lane 0 now stands at the first pixel left over.
  alignas(16) int32_t q[4], r[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(q), lu.at);
  _mm_store_si128(reinterpret_cast<__m128i*>(r), lu.r);
  u.q = q[0];
  u.r = r[0];
  _mm_store_si128(reinterpret_cast<__m128i*>(q), lv.at);
  _mm_store_si128(reinterpret_cast<__m128i*>(r), lv.r);
  row += static_cast<int64_t>(q[0]) * 4;
  v.r = r[0];
  return groups * 4;
}
#endif

template <int A, bool Add>
void whiteSpan(uint32_t* px, int64_t n, const uint8_t* texels, int pitch, Walk u, Walk v, int64_t area,
               const uint32_t* lut, [[maybe_unused]] const Fours& fours) {
  const uint8_t* row = texels + v.q * pitch;
#if defined(__SSE2__)
  if (fours.fit) {
    const int64_t done = quads<A, Add>(px, n, row, pitch, u, v, area, fours, WhiteSource{lut});
    px += done;
    n -= done;
  }
#endif
  const int64_t rowStep = v.dq * pitch, pitch64 = pitch;
  int64_t uq = u.q, ur = u.r, vr = v.r;
  const int64_t udq = u.dq, udr = u.dr, vdr = v.dr;
  for (; n > 0; --n, ++px) {
    const uint32_t c = lut[reinterpret_cast<const uint32_t*>(row)[uq] >> 24];
    ur += udr;
    vr += vdr;
    const int64_t cu = ur >= area, cv = vr >= area;
    uq += udq + cu;
    ur -= area & -cu;
    vr -= area & -cv;
    row += rowStep + (pitch64 & -cv);
    if (c == 0) continue;  // a transparent texel changes nothing
    const uint32_t p = *px;
    if constexpr (Add) {
      // Per-byte saturating sum of the colour bytes; the target's alpha byte stays.
      const uint32_t a = p & 0x00ffffffu, b = c & 0x00ffffffu;
      const uint32_t sum = ((a & 0x7f7f7f7fu) + (b & 0x7f7f7f7fu)) ^ ((a ^ b) & 0x80808080u);
      const uint32_t carry = ((a & b) | ((a | b) & ~sum)) & 0x80808080u;
      uint32_t o = sum | ((carry >> 7) * 0xffu);
      if constexpr (A >= 0) o |= p & 0xff000000u;
      *px = o;
    } else {
      const uint32_t keep = 255 - (c >> 24 & 0xff);  // lut entries carry the alpha in the top byte
      uint32_t o = c + scalePair(p & 0x00ff00ffu, keep) + (scalePair((p >> 8) & 0x00ff00ffu, keep) << 8);
      if constexpr (A < 0) o &= 0x00ffffffu;
      *px = o;
    }
  }
}

// One run of pixels along a row. Texels are RGBA32; the target's channels sit at the
// shifts given. The arithmetic is SDL's: modulate, premultiply, then blend or add.
template <int R, int G, int B, int A, bool Add>
void span(uint32_t* px, int64_t n, const uint8_t* texels, int pitch, Walk u, Walk v, int64_t area, Tint tint,
          [[maybe_unused]] const Fours& fours) {
  const uint32_t mr = tint.r, mg = tint.g, mb = tint.b, ma = tint.a;
  const uint8_t* row = texels + v.q * pitch;
#if defined(__SSE2__)
  if (fours.fit) {
    const int64_t done = quads<A, Add>(px, n, row, pitch, u, v, area, fours, TintedSource<R>(tint));
    px += done;
    n -= done;
  }
#endif
  const int64_t rowStep = v.dq * pitch, pitch64 = pitch;
  for (; n > 0; --n, ++px) {
    const uint32_t t = reinterpret_cast<const uint32_t*>(row)[u.q];
    // Carries without branches: texel boundaries fall too irregularly to predict.
    u.r += u.dr;
    const int64_t cu = u.r >= area, cv = (v.r += v.dr) >= area;
    u.q += u.dq + cu;
    u.r -= area & -cu;
    v.r -= area & -cv;
    row += rowStep + (pitch64 & -cv);
    const uint32_t sa = (t >> 24) * ma / 255;
    if (sa == 0) continue;  // leaves the pixel as it is in both modes
    uint32_t sr = (t & 0xff) * mr / 255, sg = ((t >> 8) & 0xff) * mg / 255, sb = ((t >> 16) & 0xff) * mb / 255;
    if (sa < 255) {
      sr = sr * sa / 255;
      sg = sg * sa / 255;
      sb = sb * sa / 255;
    }
    const uint32_t p = *px;
    uint32_t dr = (p >> R) & 0xff, dg = (p >> G) & 0xff, db = (p >> B) & 0xff;
    uint32_t o;
    if constexpr (Add) {
      o = (std::min(255u, sr + dr) << R) | (std::min(255u, sg + dg) << G) | (std::min(255u, sb + db) << B);
      if constexpr (A >= 0) o |= p & (0xffu << A);
    } else {
      o = ((sr + (255 - sa) * dr / 255) << R) | ((sg + (255 - sa) * dg / 255) << G) |
          ((sb + (255 - sa) * db / 255) << B);
      if constexpr (A >= 0) o |= (sa + (255 - sa) * ((p >> A) & 0xff) / 255) << A;
    }
    *px = o;
  }
}

using SpanFn = void (*)(uint32_t*, int64_t, const uint8_t*, int, Walk, Walk, int64_t, Tint, const Fours&);
using WhiteSpanFn = void (*)(uint32_t*, int64_t, const uint8_t*, int, Walk, Walk, int64_t, const uint32_t*,
                             const Fours&);

template <bool Add>
SpanFn spanFor(uint32_t format) {
  switch (format) {
    case SDL_PIXELFORMAT_ABGR8888: return span<0, 8, 16, 24, Add>;
    case SDL_PIXELFORMAT_XBGR8888: return span<0, 8, 16, -1, Add>;
    case SDL_PIXELFORMAT_ARGB8888: return span<16, 8, 0, 24, Add>;
    case SDL_PIXELFORMAT_XRGB8888: return span<16, 8, 0, -1, Add>;
    default: return nullptr;
  }
}

template <bool Add>
WhiteSpanFn whiteSpanFor(uint32_t format) {
  const bool alpha = format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_ARGB8888;
  return alpha ? whiteSpan<24, Add> : whiteSpan<-1, Add>;
}

// A white texel's contribution by its alpha, under one tint, in the target's layout with
// the premultiplied alpha in the top byte. The last table is kept: a batch's triangles
// come in pairs of one tint.
const uint32_t* whiteTable(Tint t, uint32_t format) {
  static uint32_t table[256];
  static Tint last{0, 0, 0, 0};
  static uint32_t lastFormat = 0;
  if (lastFormat == format && last.r == t.r && last.g == t.g && last.b == t.b && last.a == t.a) return table;
  Layout l{0, 8, 16, 24};
  targetLayout(format, l);
  for (uint32_t a = 0; a < 256; ++a) {
    const uint32_t sa = a * t.a / 255;
    uint32_t r = t.r, g = t.g, b = t.b;  // 255 modulated by the tint
    if (sa < 255) {
      r = r * sa / 255;
      g = g * sa / 255;
      b = b * sa / 255;
    }
    table[a] = (r << l.r) | (g << l.g) | (b << l.b) | (sa << 24);
  }
  last = t;
  lastFormat = format;
  return table;
}

}  // namespace

bool isWhite(const Texels& t) {
  for (int y = 0; y < t.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(t.data + static_cast<ptrdiff_t>(y) * t.pitch);
    for (int x = 0; x < t.width; ++x)
      if ((row[x] >> 24) != 0 && (row[x] & 0x00ffffffu) != 0x00ffffffu) return false;
  }
  return true;
}

bool supports(uint32_t target, uint32_t texels) {
  Layout l;
  return texels == SDL_PIXELFORMAT_RGBA32 && targetLayout(target, l);
}

void triangleBounds(const Point d[3], int& x, int& y, int& w, int& h) {
  int x0 = std::min({d[0].x, d[1].x, d[2].x}), x1 = std::max({d[0].x, d[1].x, d[2].x});
  int y0 = std::min({d[0].y, d[1].y, d[2].y}), y1 = std::max({d[0].y, d[1].y, d[2].y});
  x = x0;
  y = y0;
  w = x1 - x0;
  h = y1 - y0;
}

void fillTriangle(Pixels& out, const Texels& tex, const Point dIn[3], const Point sIn[3], Tint tint, Mode mode) {
  const SpanFn fill = mode == Mode::Add ? spanFor<true>(out.format) : spanFor<false>(out.format);
  const WhiteSpanFn fillWhite = mode == Mode::Add ? whiteSpanFor<true>(out.format) : whiteSpanFor<false>(out.format);
  if (!fill || tex.format != SDL_PIXELFORMAT_RGBA32 || tex.width <= 0 || tex.height <= 0) return;
  const Point d[3] = {{dIn[0].x * 2, dIn[0].y * 2}, {dIn[1].x * 2, dIn[1].y * 2}, {dIn[2].x * 2, dIn[2].y * 2}};
  int64_t area = cross(d[0], d[1], d[2].x, d[2].y);
  if (area == 0) return;

  int bx, by, bw, bh;
  triangleBounds(dIn, bx, by, bw, bh);
  int x0 = std::max(bx, out.left), x1 = std::min(bx + bw, out.left + out.width);
  int y0 = std::max(by, out.top), y1 = std::min(by + bh, out.top + out.height);
  if (x0 >= x1 || y0 >= y1) return;

  // Texel points on the far edge of the used range step back inside it, as SDL does, and
  // every point lies on the picture.
  Point s[3] = {sIn[0], sIn[1], sIn[2]};
  const int sx1 = std::max({s[0].x, s[1].x, s[2].x}), sx0 = std::min({s[0].x, s[1].x, s[2].x});
  const int sy1 = std::max({s[0].y, s[1].y, s[2].y}), sy0 = std::min({s[0].y, s[1].y, s[2].y});
  for (Point& p : s) {
    if (sx1 > sx0 && p.x == sx1) --p.x;
    if (sy1 > sy0 && p.y == sy1) --p.y;
    p.x = std::clamp(p.x, 0, tex.width - 1);
    p.y = std::clamp(p.y, 0, tex.height - 1);
  }

  const bool clockwise = area > 0;
  const int64_t sign = clockwise ? 1 : -1;
  area *= sign;
  // Edge i is opposite vertex i; its function is vertex i's barycentric weight times area.
  const Point ea[3] = {d[1], d[2], d[0]}, eb[3] = {d[2], d[0], d[1]};
  int64_t stepX[3], stepY[3], bias[3];
  for (int i = 0; i < 3; ++i) {
    stepX[i] = 2 * sign * (ea[i].y - eb[i].y);
    stepY[i] = 2 * sign * (eb[i].x - ea[i].x);
    bias[i] = topLeft(ea[i], eb[i], clockwise) ? 0 : -1;
  }
  const int64_t su0 = s[0].x - s[2].x, su1 = s[1].x - s[2].x, sv0 = s[0].y - s[2].y, sv1 = s[1].y - s[2].y;
  const int64_t uStep = stepX[0] * su0 + stepX[1] * su1, vStep = stepX[0] * sv0 + stepX[1] * sv1;

  const Divider byArea(area);
  const Walk uSteps(uStep, byArea), vSteps(vStep, byArea);
  // The four-pixel walks stay in 32 bits while remainders stay below 2^30 (a remainder plus
  // a step never overflows) and texel offsets well inside 2^31.
  constexpr int64_t kLane = int64_t{1} << 28;
  const int64_t texelsPerRow = tex.pitch / 4;
  const Walk u4(4 * uStep, byArea), v4(4 * vStep, byArea);
  const Fours fours{u4, v4,
                    tex.pitch % 4 == 0 && area < (int64_t{1} << 30) &&
                        static_cast<int64_t>(tex.height) * texelsPerRow < kLane && std::abs(u4.dq) < kLane &&
                        std::abs(v4.dq) * texelsPerRow < kLane};
  const Divider edge[3] = {Divider(stepX[0] ? std::abs(stepX[0]) : 1), Divider(stepX[1] ? std::abs(stepX[1]) : 1),
                           Divider(stepX[2] ? std::abs(stepX[2]) : 1)};
  const uint32_t* white = tex.white ? whiteTable(tint, out.format) : nullptr;
  int64_t rowE[3];
  for (int i = 0; i < 3; ++i) rowE[i] = sign * cross(ea[i], eb[i], 2 * x0 + 1, 2 * y0 + 1);
  const int width = x1 - x0;
  for (int y = y0; y < y1; ++y, rowE[0] += stepY[0], rowE[1] += stepY[1], rowE[2] += stepY[2]) {
    // The row's run of pixel centres inside all three edges.
    int64_t first = 0, last = width;  // [first, last)
    for (int i = 0; i < 3 && first < last; ++i) {
      int64_t c = rowE[i] + bias[i], a = stepX[i];
      if (a == 0) {
        if (c < 0) last = first;
      } else if (a > 0) {
        first = std::max(first, -edge[i].floor(c));
      } else {
        last = std::min(last, edge[i].floor(c) + 1);
      }
    }
    if (first >= last) continue;
    const int64_t w0 = rowE[0] + first * stepX[0], w1 = rowE[1] + first * stepX[1];
    const Walk u = uSteps.from(w0 * su0 + w1 * su1 + s[2].x * area, byArea);
    const Walk v = vSteps.from(w0 * sv0 + w1 * sv1 + s[2].y * area, byArea);
    auto* px = reinterpret_cast<uint32_t*>(out.data + static_cast<ptrdiff_t>(y - out.top) * out.pitch) +
               (x0 - out.left) + first;
    if (white) fillWhite(px, last - first, tex.data, tex.pitch, u, v, area, white, fours);
    else fill(px, last - first, tex.data, tex.pitch, u, v, area, tint, fours);
  }
}

namespace {

// Edge a->b of a triangle wound so that its inside is positive; a pixel centre on the edge
// belongs to it for one direction only, so two triangles sharing the edge fill it once.
bool ownsEdge(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
  return by > ay || (by == ay && bx < ax);
}

// A texture coordinate in 32.32 fixed point, biased by half a weight step so that the
// 8-bit weight taken from it is rounded rather than truncated.
constexpr double kFixed = 4294967296.0;
constexpr int64_t kWeightRound = int64_t{1} << 23;

// Where one pixel samples: the texel pair's address in the prepared box and the weights
// of the right and lower texels, in 1/256.
struct Spot {
  const uint32_t* at;
  int wx, wy;
};

// Texture coordinates walked along a row, clamped to the prepared box (where the repeated
// border gives the clamped texels of a mix reaching past the box).
struct Walker {
  int64_t u, v, du, dv;
  int bx, by;  // the box's last column and row
  FilterSource* source;
  Spot next() {
    const int x = std::clamp(static_cast<int>(u >> 32), -1, bx), y = std::clamp(static_cast<int>(v >> 32), -1, by);
    const Spot s{source->at(x, y), static_cast<int>((u >> 24) & 255), static_cast<int>((v >> 24) & 255)};
    u += du;
    v += dv;
    return s;
  }
};

#if defined(__SSE2__)
// The two texels at `at` and the two below mixed down both columns by wy: 8.8 in 16-bit
// lanes (which wrap, but the sum fits them), halved to fit the signed multiply-add across;
// left texel's channels, then right's.
inline __m128i down(const uint32_t* at, int stride, int wy) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), zero);
  const __m128i low = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + stride)), zero);
  const __m128i v = _mm_add_epi16(_mm_slli_epi16(top, 8), _mm_mullo_epi16(_mm_sub_epi16(low, top),
                                                                           _mm_set1_epi16(static_cast<int16_t>(wy))));
  return _mm_srli_epi16(v, 1);
}

// Two columns mixed down, then across by wx: each channel times 2^15 in four 32-bit lanes.
inline __m128i across(__m128i v, int wx) {
  v = _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8));  // left and right of each channel side by side
  return _mm_madd_epi16(v, _mm_set1_epi32((wx << 16) | (256 - wx)));
}

// Two pixels' mixes in 8.8, 16-bit lanes: shifted by a bias into the signed packing's range.
inline __m128i fixed88(__m128i a, __m128i b) {
  const __m128i bias = _mm_set1_epi32(32768);
  a = _mm_sub_epi32(_mm_srli_epi32(a, 7), bias);
  b = _mm_sub_epi32(_mm_srli_epi32(b, 7), bias);
  return _mm_xor_si128(_mm_packs_epi32(a, b), _mm_set1_epi16(static_cast<int16_t>(0x8000)));
}

// Two premultiplied 8.8 sources tinted and laid on (or added to) the two target pixels in
// `dst` (each 16-bit lane holds a byte shifted up eight): 8.8 results.
template <bool Add>
inline __m128i lay(__m128i s, __m128i tint, __m128i dst) {
  s = _mm_mulhi_epu16(s, tint);
  if constexpr (Add) {
    s = _mm_and_si128(s, _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0));  // the target's alpha stays
    return _mm_adds_epu16(s, dst);
  } else {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    // 1 - alpha / 255 in 0.16.
    const __m128i keep = _mm_subs_epu16(_mm_set1_epi16(-1), _mm_add_epi16(a, _mm_srli_epi16(a, 8)));
    return _mm_adds_epu16(s, _mm_mulhi_epu16(dst, keep));
  }
}

// Four pixels from their mixes.
template <bool Add, bool Alpha>
inline void four(uint32_t* px, const __m128i* mixed, __m128i tint) {
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
  const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
  __m128i lo = lay<Add>(fixed88(mixed[0], mixed[1]), tint, _mm_unpacklo_epi8(zero, p));
  __m128i hi = lay<Add>(fixed88(mixed[2], mixed[3]), tint, _mm_unpackhi_epi8(zero, p));
  lo = _mm_srli_epi16(_mm_adds_epu16(lo, half), 8);
  hi = _mm_srli_epi16(_mm_adds_epu16(hi, half), 8);
  __m128i o = _mm_packus_epi16(lo, hi);
  if constexpr (!Alpha) o = _mm_and_si128(o, _mm_set1_epi32(0x00ffffff));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(px), o);
}

// A run of pixels four at a time, `next` giving each pixel's mix in turn.
template <bool Add, bool Alpha, class Next>
inline void run(uint32_t* px, int n, const uint32_t tint[4], Next next) {
  const __m128i t = _mm_setr_epi16(static_cast<int16_t>(tint[0]), static_cast<int16_t>(tint[1]),
                                   static_cast<int16_t>(tint[2]), static_cast<int16_t>(tint[3]),
                                   static_cast<int16_t>(tint[0]), static_cast<int16_t>(tint[1]),
                                   static_cast<int16_t>(tint[2]), static_cast<int16_t>(tint[3]));
  __m128i mixed[4];
  for (; n >= 4; n -= 4, px += 4) {
    for (__m128i& m : mixed) m = next();
    four<Add, Alpha>(px, mixed, t);
  }
  if (n > 0) {
    // The last few through a four-pixel buffer.
    uint32_t rest[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) mixed[k] = k < n ? next() : mixed[0];
    std::copy(px, px + n, rest);
    four<Add, Alpha>(rest, mixed, t);
    std::copy(rest, rest + n, px);
  }
}
#endif

// One pixel by the same sums as `four`, a channel at a time.
template <bool Add, bool Alpha>
inline uint32_t one(uint32_t p, const Spot& s, int stride, const uint32_t tint[4]) {
  uint32_t channel[4];
  for (int k = 0; k < 4; ++k) {
    auto down = [&](const uint32_t* t) {
      const int top = static_cast<int>((t[0] >> (8 * k)) & 0xff), low = static_cast<int>((t[stride] >> (8 * k)) & 0xff);
      return ((top << 8) + (low - top) * s.wy) >> 1;
    };
    const uint32_t mixed = static_cast<uint32_t>(down(s.at) * (256 - s.wx) + down(s.at + 1) * s.wx) >> 7;
    channel[k] = mixed * tint[k] >> 16;
  }
  uint32_t o = 0;
  for (int k = 0; k < 4; ++k) {
    const uint32_t d = ((p >> (8 * k)) & 0xff) << 8;
    uint32_t c;
    if constexpr (Add) {
      c = k == 3 ? d : std::min(65535u, channel[k] + d);
    } else {
      const uint32_t keep = 65535 - std::min(65535u, channel[3] + (channel[3] >> 8));
      c = std::min(65535u, channel[k] + (d * keep >> 16));
    }
    o |= (std::min(65535u, c + 128) >> 8) << (8 * k);
  }
  return Alpha ? o : o & 0x00ffffffu;
}

template <bool Add, bool Alpha>
void filteredSpan(uint32_t* px, int n, Walker w, int stride, const uint32_t tint[4]) {
#if defined(__SSE2__)
  run<Add, Alpha>(px, n, tint, [&] {
    const Spot s = w.next();
    return across(down(s.at, stride, s.wy), s.wx);
  });
#else
  for (; n > 0; --n, ++px) *px = one<Add, Alpha>(*px, w.next(), stride, tint);
#endif
}

// An upright triangle's row (the texture row the same all along it): the columns it
// samples are mixed down once, into the source's row buffer, then each pixel only across.
// The sums are those of filteredSpan.
template <bool Add, bool Alpha>
void uprightSpan(uint32_t* px, int n, Walker w, int stride, const uint32_t tint[4]) {
#if defined(__SSE2__)
  const int y = std::clamp(static_cast<int>(w.v >> 32), -1, w.by), wy = static_cast<int>((w.v >> 24) & 255);
  const int64_t end = w.u + static_cast<int64_t>(n - 1) * w.du;
  const int c0 = std::clamp(static_cast<int>(std::min(w.u, end) >> 32), -1, w.bx);
  const int c1 = std::clamp(static_cast<int>(std::max(w.u, end) >> 32), -1, w.bx) + 1;
  uint64_t* columns = w.source->rowBuffer(c1 - c0 + 2);
  for (int c = c0; c <= c1; c += 2)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(columns + (c - c0)), down(w.source->at(c, y), stride, wy));
  run<Add, Alpha>(px, n, tint, [&] {
    const int x = std::clamp(static_cast<int>(w.u >> 32), -1, w.bx) - c0, wx = static_cast<int>((w.u >> 24) & 255);
    w.u += w.du;
    return across(_mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + x)), wx);
  });
#else
  filteredSpan<Add, Alpha>(px, n, w, stride, tint);
#endif
}

using FilteredSpanFn = void (*)(uint32_t*, int, Walker, int, const uint32_t*);

}  // namespace

namespace {

// c * a / 255, rounded (exact for all bytes).
inline uint32_t premultiply(uint32_t c, uint32_t a) {
  const uint32_t m = c * a + 128;
  return (m + (m >> 8)) >> 8;
}

// One row of texels premultiplied into the target's order (red at shift R), alpha on top.
template <int R>
void premultiplyRow(uint32_t* o, const uint32_t* t, int n) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(128);
  const __m128i keepAlpha = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1), opaque = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
  auto two = [&](__m128i c) {  // the same sums as premultiply, in 16-bit lanes
    constexpr int swap = _MM_SHUFFLE(3, 0, 1, 2);
    if constexpr (R != 0) c = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, swap), swap);
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_or_si128(_mm_andnot_si128(keepAlpha, a), opaque);  // the alpha times 255 stays itself
    const __m128i m = _mm_add_epi16(_mm_mullo_epi16(c, a), round);
    return _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_epi16(m, 8)), 8);
  };
  for (; x + 4 <= n; x += 4) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + x),
                     _mm_packus_epi16(two(_mm_unpacklo_epi8(c, zero)), two(_mm_unpackhi_epi8(c, zero))));
  }
#endif
  constexpr int B = 16 - R;
  for (; x < n; ++x) {
    const uint32_t c = t[x], a = c >> 24;
    o[x] = (premultiply(c & 0xff, a) << R) | (premultiply((c >> 8) & 0xff, a) << 8) |
           (premultiply((c >> 16) & 0xff, a) << B) | (a << 24);
  }
}

}  // namespace

void FilterSource::prepare(const Texels& tex, uint32_t format, int x0, int y0, int x1, int y1) {
  if (data_ == tex.data && format_ == format && box_[0] == x0 && box_[1] == y0 && box_[2] == x1 && box_[3] == y1)
    return;
  Layout l{0, 8, 16, 24};
  targetLayout(format, l);
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  stride_ = w + 2;
  texels_.resize(static_cast<size_t>(stride_) * (h + 2) + 2);  // pairs read one texel past a row's end
  for (int y = 0; y < h; ++y) {
    const auto* t = reinterpret_cast<const uint32_t*>(tex.data + static_cast<ptrdiff_t>(y0 + y) * tex.pitch) + x0;
    uint32_t* o = texels_.data() + static_cast<ptrdiff_t>(y + 1) * stride_;
    if (l.r == 0) premultiplyRow<0>(o + 1, t, w);
    else premultiplyRow<16>(o + 1, t, w);
    o[0] = o[1];  // the edge texels repeated on either side
    o[w + 1] = o[w];
  }
  std::copy_n(texels_.data() + stride_, stride_, texels_.data());
  std::copy_n(texels_.data() + static_cast<ptrdiff_t>(h) * stride_, stride_,
              texels_.data() + static_cast<ptrdiff_t>(h + 1) * stride_);
  data_ = tex.data;
  format_ = format;
  box_[0] = x0;
  box_[1] = y0;
  box_[2] = x1;
  box_[3] = y1;
}

void fillTriangleFiltered(Pixels& out, const Texels& tex, const float xIn[3], const float yIn[3], const float uIn[3],
                          const float vIn[3], Tint tint, Mode mode, FilterSource& source) {
  Layout l;
  if (!targetLayout(out.format, l) || tex.format != SDL_PIXELFORMAT_RGBA32 || tex.width <= 0 || tex.height <= 0) return;
  constexpr int64_t kSub = 16;  // grid steps a pixel
  int64_t X[3], Y[3];
  float U[3], V[3];
  for (int i = 0; i < 3; ++i) {
    X[i] = std::llround(static_cast<double>(xIn[i]) * kSub);
    Y[i] = std::llround(static_cast<double>(yIn[i]) * kSub);
    U[i] = uIn[i];
    V[i] = vIn[i];
  }
  int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
  if (area == 0) return;
  if (area < 0) {
    std::swap(X[1], X[2]);
    std::swap(Y[1], Y[2]);
    std::swap(U[1], U[2]);
    std::swap(V[1], V[2]);
    area = -area;
  }
  // Edge i runs from vertex i+1 to i+2; its function is vertex i's weight times the area.
  int64_t ax[3], ay[3], dx[3], dy[3];
  bool owns[3];
  for (int i = 0; i < 3; ++i) {
    const int a = (i + 1) % 3, b = (i + 2) % 3;
    ax[i] = X[a];
    ay[i] = Y[a];
    dx[i] = X[b] - X[a];
    dy[i] = Y[b] - Y[a];
    owns[i] = ownsEdge(X[a], Y[a], X[b], Y[b]);
  }
  const int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
  const int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
  const int px0 = static_cast<int>(std::max<int64_t>(out.left, floorDiv(minX, kSub)));
  const int px1 = static_cast<int>(std::min<int64_t>(out.left + out.width, floorDiv(maxX, kSub) + 1));
  const int py0 = static_cast<int>(std::max<int64_t>(out.top, floorDiv(minY, kSub)));
  const int py1 = static_cast<int>(std::min<int64_t>(out.top + out.height, floorDiv(maxY, kSub) + 1));
  if (px0 >= px1 || py0 >= py1) return;

  // The texel box the triangle's texture points span: sampling stays inside it.
  const int tx0 = std::clamp(static_cast<int>(std::floor(std::min({U[0], U[1], U[2]}))), 0, tex.width - 1);
  const int tx1 = std::clamp(static_cast<int>(std::ceil(std::max({U[0], U[1], U[2]}))) - 1, tx0, tex.width - 1);
  const int ty0 = std::clamp(static_cast<int>(std::floor(std::min({V[0], V[1], V[2]}))), 0, tex.height - 1);
  const int ty1 = std::clamp(static_cast<int>(std::ceil(std::max({V[0], V[1], V[2]}))) - 1, ty0, tex.height - 1);
  // Texture points as planes over the exact (not grid) positions: u = uX x + uY y + u0.
  double uX = 0, uY = 0, u0 = 0, vX = 0, vY = 0, v0 = 0;
  {
    const double x0 = xIn[0], y0 = yIn[0], ex1 = xIn[1] - x0, ey1 = yIn[1] - y0, ex2 = xIn[2] - x0, ey2 = yIn[2] - y0;
    const double det = ex1 * ey2 - ey1 * ex2;
    if (det == 0) return;
    const double du1 = uIn[1] - uIn[0], du2 = uIn[2] - uIn[0], dv1 = vIn[1] - vIn[0], dv2 = vIn[2] - vIn[0];
    uX = (du1 * ey2 - du2 * ey1) / det;
    uY = (du2 * ex1 - du1 * ex2) / det;
    vX = (dv1 * ey2 - dv2 * ey1) / det;
    vY = (dv2 * ex1 - dv1 * ex2) / det;
    // Box coordinates, less half a texel: a texel's centre weighs fully at its own position.
    u0 = uIn[0] - uX * x0 - uY * y0 - tx0 - 0.5;
    v0 = vIn[0] - vX * x0 - vY * y0 - ty0 - 0.5;
  }
  source.prepare(tex, out.format, tx0, ty0, tx1, ty1);
  // The tint in 0.16 for each channel in the target's order, colours times the alpha too.
  const double ta = tint.a / 255.0;
  const double tr = tint.r / 255.0 * ta, tg = tint.g / 255.0 * ta, tb = tint.b / 255.0 * ta;
  auto factor = [](double f) { return static_cast<uint32_t>(std::lround(f * 65535)); };
  const uint32_t factors[4] = {factor(l.r == 0 ? tr : tb), factor(tg), factor(l.r == 0 ? tb : tr), factor(ta)};
  const bool add = mode == Mode::Add, alpha = l.a >= 0;
  const bool upright = uY == 0 && vX == 0;
  const FilteredSpanFn fill =
      upright ? (add ? (alpha ? uprightSpan<true, true> : uprightSpan<true, false>)
                     : (alpha ? uprightSpan<false, true> : uprightSpan<false, false>))
              : (add ? (alpha ? filteredSpan<true, true> : filteredSpan<true, false>)
                     : (alpha ? filteredSpan<false, true> : filteredSpan<false, false>));
  Walker walk{0, 0, std::llround(uX * kFixed), std::llround(vX * kFixed), tx1 - tx0, ty1 - ty0, &source};

  for (int py = py0; py < py1; ++py) {
    const int64_t cy = py * kSub + kSub / 2, cx0 = px0 * kSub + kSub / 2;
    int64_t e[3];
    for (int i = 0; i < 3; ++i) e[i] = dx[i] * (cy - ay[i]) - dy[i] * (cx0 - ax[i]);
    // The row's run of pixel centres inside all three edges: e + k step (+1 where the edge
    // owns its centres) at least 1.
    int64_t first = 0, last = px1 - px0;  // [first, last)
    for (int i = 0; i < 3 && first < last; ++i) {
      const int64_t step = -dy[i] * kSub, c = 1 - e[i] - (owns[i] ? 1 : 0);
      if (step == 0) {
        if (c > 0) last = first;
      } else if (step > 0) {
        first = std::max(first, -floorDiv(-c, step));
      } else {
        last = std::min(last, floorDiv(-c, -step) + 1);
      }
    }
    if (first >= last) continue;
    const double cyc = py + 0.5, cxs = px0 + first + 0.5;
    walk.u = std::llround((uX * cxs + uY * cyc + u0) * kFixed) + kWeightRound;
    walk.v = std::llround((vX * cxs + vY * cyc + v0) * kFixed) + kWeightRound;
    auto* row = reinterpret_cast<uint32_t*>(out.data + static_cast<ptrdiff_t>(py - out.top) * out.pitch) - out.left;
    fill(row + px0 + first, static_cast<int>(last - first), walk, source.stride(), factors);
  }
}

}  // namespace engine::raster
