#pragma once
// Pictures loaded once by path and shared. A missing or undecodable file gives a
// visible placeholder (magenta checks) and one log line naming the file.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/Geometry.h"
#include "engine/Ref.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Texture : public Ref {
 public:
  ~Texture() override;
  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
  const std::string& path() const { return path_; }
  bool isPlaceholder() const { return placeholder_; }
  // Every pixel fully opaque (known once the device texture exists): drawn at full
  // opacity it is copied rather than blended, which the software renderer does far faster.
  bool isOpaque() const { return opaque_; }
  // The device texture's pixels can be read through SDL_LockTexture (a picture with
  // alpha on a software renderer): the renderer then fills its turned and tinted quads itself.
  bool isReadable() const { return readable_; }
  // The device texture holds premultiplied colours (a picture with alpha on an accelerated
  // renderer, sampled with filtering): it is blended as such.
  bool isPremultiplied() const { return premultiplied_; }
  // The GPU texture for the renderer, created on first use.
  SDL_Texture* sdlTexture(SDL_Renderer* renderer);
  // Builds a texture from pixels (RGBA32, straight alpha), for generated pictures.
  static Texture* createFromSurface(SDL_Surface* surface, const std::string& name);
  // The alpha-less pixel format in the channel order of what `renderer` draws into.
  static uint32_t opaqueFormat(SDL_Renderer* renderer);

 private:
  friend class TextureCache;
  Texture();
  bool load();  // (re)reads the file into surface_
  void makePlaceholder();
  std::string path_;
  int width_ = 0, height_ = 0;
  bool placeholder_ = false;
  bool generated_ = false;
  bool opaque_ = false;
  bool readable_ = false;
  bool premultiplied_ = false;
  SDL_Surface* surface_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  unsigned long lastUsed_ = 0;  // the cache's frame when it was last drawn
};

class TextureCache {
 public:
  static TextureCache& instance();
  // Relative to the asset root. Never null.
  Texture* get(const std::string& file);
  bool has(const std::string& file) const;
  // The drawing context was lost: drop GPU textures; they are rebuilt from the files.
  void reloadAll();
  // Destroys every GPU texture (also of generated pictures) before the renderer goes away.
  void releaseDeviceTextures();
  // Drops pictures no node uses any more.
  void removeUnused();
  void clear();
  size_t count() const { return textures_.size(); }
  // Bytes of picture memory held by every live texture: decoded pixels and device
  // textures (4 bytes a pixel each).
  static size_t bytesInUse();
  // The picture memory the game may hold. A picture that alone needs more shows the
  // placeholder; after a frame that ends over it, pictures no node uses are dropped, then
  // the pixels of those drawn longest ago (they are read again when next drawn).
  static constexpr size_t kDefaultBudget = size_t{256} << 20;
  size_t budget() const { return budget_; }
  void setBudget(size_t bytes) { budget_ = bytes; }
  // Called by the director after every frame.
  void endFrame();

 private:
  friend class Texture;
  size_t budget_ = kDefaultBudget;
  unsigned long frame_ = 1;
  std::unordered_map<std::string, Texture*> textures_;
};

}  // namespace engine
