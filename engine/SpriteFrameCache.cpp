// Named frames of frame-set files: a plist naming an atlas picture and, per frame,
// its rectangle "x y width height" in atlas pixels (origin top-left).
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/Sprite.h"

namespace engine {
namespace {

// Names already logged as unknown, so a sprite that asks for the same missing frame again and
// again logs it once. Loading a frame of that name takes it off the list, and clear() empties the
// list.
std::unordered_set<std::string>& reportedUnknown() {
  static auto* s = new std::unordered_set<std::string>();
  return *s;
}

// Keeps the trailing slash, so a file name can be appended directly: "ui/menu.plist" gives "ui/",
// and "menu.plist" gives an empty string.
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Four numbers separated by spaces, commas or braces ("0 0 120 200", "{{0,0},{120,200}}").
bool parseRect(const std::string& s, Rect& out) {
  float v[4];
  int n = 0;
  size_t i = 0;
  // Braces count as plain separators here, so their nesting is not checked.
  while (i < s.size() && n < 4) {
    char c = s[i];
    if (c == ' ' || c == ',' || c == '{' || c == '}' || c == '\t' || c == '\n' || c == '\r') {
      ++i;
      continue;
    }
    const char* start = s.c_str() + i;
    char* end = nullptr;
    float f = std::strtof(start, &end);
    // Text that is no number stops the parse, and so does one that overflows, such as "1e99",
    // which strtof turns into infinity.
    if (end == start || !std::isfinite(f)) return false;
    v[n++] = f;
    i += static_cast<size_t>(end - start);
  }
  // After the fourth number only blanks and closing braces may follow, so a fifth number or a
  // trailing comma rejects the text.
  for (; i < s.size(); ++i)
    if (s[i] != ' ' && s[i] != '}' && s[i] != '\t' && s[i] != '\n' && s[i] != '\r') return false;
  // An empty rectangle is refused along with a negative origin. On any failure the caller's Rect
  // stays untouched.
  if (n != 4 || v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0) return false;
  out = Rect(v[0], v[1], v[2], v[3]);
  return true;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
  // Never destroyed: frames hold textures, which must not outlive the renderer at exit.
  static auto* c = new SpriteFrameCache();
  return *c;
}

// Returns true once the frames dict is found, even if single frames were skipped. A name that is
// already known is overwritten by the later file.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  PlistValue doc;
  std::string error;
  if (!loadPlist(plist, doc, error)) {
    log("frame set %s: %s", plist.c_str(), error.c_str());
    return false;
  }
  const PlistValue& frames = doc.dict("frames");
  if (!doc.isDict() || !frames.isDict()) {
    log("frame set %s: no frames dict", plist.c_str());
    return false;
  }
  std::string textureName = doc.string("texture");
  if (textureName.empty()) {
    // Same name as the definition, with the picture's extension.
    textureName = plist;
    size_t dot = textureName.find_last_of('.');
    size_t slash = textureName.find_last_of('/');
    // The dot must come after the last slash: "v1.2/menu" becomes "v1.2/menu.png", not "v1.png".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) textureName.resize(dot);
    textureName += ".png";
  } else if (textureName[0] != '/') {
    textureName = folderOf(plist) + textureName;
  }
  Texture* texture = TextureCache::instance().get(textureName);

  int bad = 0;
  std::string firstBad;
  for (const auto& [name, entry] : frames.entries) {
    std::string rectText = entry.isString() ? entry.text : entry.string("frame");
    Rect rect;
    if (name.empty() || !parseRect(rectText, rect)) {
      if (bad++ == 0) firstBad = name;
      continue;
    }
    SpriteFrame f;
    f.texture = texture;
    f.rect = rect;
    f.name = name;
    frames_[name] = std::move(f);
    reportedUnknown().erase(name);
  }
  if (bad > 0) log("frame set %s: %d frame(s) with a bad rectangle skipped, first \"%s\"", plist.c_str(), bad,
                   firstBad.c_str());
  return true;
}

// An unknown name is not stored in frames_, so hasFrame() stays false for it and a frame set
// loaded later still supplies the real frame.
SpriteFrame SpriteFrameCache::getSpriteFrame(const std::string& name) {
  if (auto it = frames_.find(name); it != frames_.end()) return it->second;
  if (reportedUnknown().insert(name).second) log("sprite frame unknown, showing a placeholder: %s", name.c_str());
  SpriteFrame f;
  // No picture has this name, so the texture cache answers with its checked placeholder and keeps
  // it for later calls.
  f.texture = TextureCache::instance().get("<missing frame>");
  f.rect = Rect(0, 0, f.texture->size().width, f.texture->size().height);
  f.name = name;
  return f;
}

bool SpriteFrameCache::hasFrame(const std::string& name) const { return frames_.count(name) > 0; }

void SpriteFrameCache::clear() {
  frames_.clear();
  reportedUnknown().clear();
}

}  // namespace engine
