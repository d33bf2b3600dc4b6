#include "engine/Texture.h"

#include <algorithm>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include <unordered_set>

#include "engine/Assets.h"
#include "engine/FileRead.h"
#include "engine/Log.h"
#include "engine/PictureCheck.h"

namespace engine {

namespace {
// Every live texture, cached or generated, so device loss and renderer changes reach all.
std::unordered_set<Texture*>& liveTextures() {
  static auto* s = new std::unordered_set<Texture*>();
  return *s;
}
// Opaque to the eye: no pixel more than one step of 255 below full alpha (picture files
// written as RGBA may carry such a pixel to keep their alpha channel).
bool isFullyOpaque(SDL_Surface* s) {
  if (s->format->format != SDL_PIXELFORMAT_RGBA32) return false;
  for (int y = 0; y < s->h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 3; x < s->w * 4; x += 4)
      if (row[x] < 254) return false;
  }
  return true;
}

bool isSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

Texture::Texture() { liveTextures().insert(this); }

Texture::~Texture() {
  liveTextures().erase(this);
  if (texture_) SDL_DestroyTexture(texture_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Texture::makePlaceholder() {
  // Magenta and white checks, 32 x 32: impossible to miss on screen.
  placeholder_ = true;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  auto* px = static_cast<uint32_t*>(s->pixels);
  uint32_t magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
  uint32_t white = SDL_MapRGBA(s->format, 255, 255, 255, 255);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) px[y * (s->pitch / 4) + x] = (((x / 8) + (y / 8)) & 1) ? magenta : white;
  surface_ = s;
  width_ = height_ = 32;
}

bool Texture::load() {
  if (generated_) return surface_ != nullptr;
  if (surface_) {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
  placeholder_ = false;
  std::string full = assets::fullPath(path_);
  SDL_Surface* raw = nullptr;
  std::string problem;  // empty: missing
  FileRead file = readRegularFile(full, kMaxPictureBytes);
  if (file.status == FileRead::Ok) {
    // The bytes are checked in memory first: a damaged chunk could hang the decoder.
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.text.data());
    PictureInfo info;
    if (!checkPicture(bytes, file.text.size(), info, problem)) {
      problem = "picture is damaged, showing a placeholder: " + path_ + " (" + problem + ")";
    } else if (static_cast<size_t>(info.width) * static_cast<size_t>(info.height) * 4 >
               TextureCache::instance().budget()) {
      problem = "picture too large for the picture memory, showing a placeholder: " + path_;
    } else if (SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(file.text.size()))) {
      raw = IMG_LoadTyped_RW(rw, 1, "PNG");
      if (!raw) problem = "picture cannot be decoded, showing a placeholder: " + path_ + " (" + IMG_GetError() + ")";
    }
  } else if (file.status != FileRead::Missing) {
    problem = "picture cannot be read, showing a placeholder: " + path_ + " (" + file.reason + ")";
  }
  if (!raw) {
    static std::unordered_set<std::string> reported;
    if (reported.insert(path_).second) {
      if (problem.empty()) problem = "picture missing, showing a placeholder: " + path_;
      log("%s", problem.c_str());
    }
    makePlaceholder();
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) {
    makePlaceholder();
    return false;
  }
  surface_ = rgba;
  width_ = rgba->w;
  height_ = rgba->h;
  return true;
}

SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  lastUsed_ = TextureCache::instance().frame_;
  if (texture_ && owner_ == renderer) return texture_;
  if (texture_) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  if (!surface_) load();
  if (!surface_) return nullptr;
  opaque_ = false;
  if (isFullyOpaque(surface_)) {
    // Without an alpha channel, in the output's channel order: SDL's software blitters
    // copy such a picture, and fade it by a whole-picture alpha, at memory speed.
    if (SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface_, opaqueFormat(renderer), 0)) {
      texture_ = SDL_CreateTextureFromSurface(renderer, rgb);
      SDL_FreeSurface(rgb);
      opaque_ = texture_ != nullptr;
    }
  }
  readable_ = false;
  if (!texture_ && isSoftware(renderer)) {
    // Streaming, so that its pixels stay readable without a second copy of them.
    texture_ = SDL_CreateTexture(renderer, surface_->format->format, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    readable_ = texture_ && SDL_UpdateTexture(texture_, nullptr, surface_->pixels, surface_->pitch) == 0;
    if (texture_ && !readable_) {
      SDL_DestroyTexture(texture_);
      texture_ = nullptr;
    }
  }
  premultiplied_ = false;
  if (!texture_ && !isSoftware(renderer)) {
    // Filtered sampling mixes neighbouring texels: with colours premultiplied by their
    // alpha, a transparent texel adds nothing and no edge darkens.
    if (SDL_Surface* pm = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0)) {
      SDL_PremultiplyAlpha(pm->w, pm->h, pm->format->format, pm->pixels, pm->pitch, pm->format->format, pm->pixels,
                           pm->pitch);
      texture_ = SDL_CreateTextureFromSurface(renderer, pm);
      SDL_FreeSurface(pm);
      premultiplied_ = texture_ != nullptr;
    }
  }
  if (!texture_) texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
  if (texture_ && !isSoftware(renderer)) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  owner_ = renderer;
  if (texture_) {
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    // Keep generated pixels (there is no file to reload them from); drop decoded files.
    if (!generated_ && !placeholder_) {
      SDL_FreeSurface(surface_);
      surface_ = nullptr;
    }
  }
  return texture_;
}

// The offscreen surfaces of the headless runs are RGBA32.
uint32_t Texture::opaqueFormat(SDL_Renderer* renderer) {
  uint32_t out = SDL_PIXELFORMAT_RGBA32;
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
    SDL_QueryTexture(target, &out, nullptr, nullptr, nullptr);
  } else if (SDL_Window* w = SDL_RenderGetWindow(renderer)) {
    out = SDL_GetWindowPixelFormat(w);
  }
  switch (out) {
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_XBGR8888: return SDL_PIXELFORMAT_XBGR8888;
    default: return SDL_PIXELFORMAT_XRGB8888;
  }
}

Texture* Texture::createFromSurface(SDL_Surface* surface, const std::string& name) {
  auto* t = new Texture();
  t->path_ = name;
  t->generated_ = true;
  t->surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (t->surface_) {
    t->width_ = t->surface_->w;
    t->height_ = t->surface_->h;
  } else {
    t->makePlaceholder();
  }
  t->autorelease();
  return t;
}

TextureCache& TextureCache::instance() {
  static TextureCache c;
  return c;
}

Texture* TextureCache::get(const std::string& file) {
  auto it = textures_.find(file);
  if (it != textures_.end()) return it->second;
  auto* t = new Texture();
  t->path_ = file;
  t->load();
  textures_[file] = t;
  return t;
}

size_t TextureCache::bytesInUse() {
  size_t bytes = 0;
  for (const Texture* t : liveTextures()) {
    size_t one = static_cast<size_t>(t->width_) * static_cast<size_t>(t->height_) * 4;
    bytes += (t->surface_ ? one : 0) + (t->texture_ ? one : 0);
  }
  return bytes;
}

bool TextureCache::has(const std::string& file) const { return textures_.count(file) > 0; }

void TextureCache::releaseDeviceTextures() {
  for (Texture* t : liveTextures()) {
    if (t->texture_) SDL_DestroyTexture(t->texture_);
    t->texture_ = nullptr;
    t->owner_ = nullptr;
    t->opaque_ = false;
    t->readable_ = false;
    t->premultiplied_ = false;
  }
}

void TextureCache::reloadAll() {
  releaseDeviceTextures();
  for (auto& [name, t] : textures_)
    if (!t->surface_) t->load();
}

void TextureCache::removeUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second->referenceCount() == 1) {
      it->second->release();
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::endFrame() {
  ++frame_;
  if (bytesInUse() <= budget_) return;
  removeUnused();
  // Still over: the pictures drawn longest ago (a suspended scene's first) give up their
  // pixels; a picture that is drawn again reads its file anew. Generated pictures keep
  // theirs, as they have no file.
  std::vector<Texture*> idle;
  for (Texture* t : liveTextures())
    if (t->texture_ && !t->generated_ && !t->placeholder_ && t->lastUsed_ + 1 < frame_) idle.push_back(t);
  std::sort(idle.begin(), idle.end(), [](const Texture* a, const Texture* b) { return a->lastUsed_ < b->lastUsed_; });
  for (Texture* t : idle) {
    if (bytesInUse() <= budget_) break;
    SDL_DestroyTexture(t->texture_);
    t->texture_ = nullptr;
    t->owner_ = nullptr;
  }
}

void TextureCache::clear() {
  for (auto& [name, t] : textures_) t->release();
  textures_.clear();
}

}  // namespace engine
