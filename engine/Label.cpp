/*
 * Turns UTF-8 text into positioned glyph rectangles with a text bitmap font, and draws them. A
 * font file is parsed once into a BitmapFont that sits in a process-wide cache and is shared by
 * labels, while each label holds its own list of page textures. A change of font, text, width or
 * alignment runs layout(), which decodes, filters, wraps, measures and places the characters;
 * draw() only walks the stored glyphs. A new property that affects positions must therefore run
 * layout() too. The cache and the sets of reported characters have no locking, so labels must stay
 * on one thread.
 */
#include "engine/Label.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "engine/Assets.h"
#include "engine/Log.h"

namespace engine {

struct BitmapFont {
  struct Char {
    int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0, page = 0;
  };
  std::string path;
  // Set by loadFont() only after a successful parse; without it layout() produces no glyphs.
  bool ok = false;
  float lineHeight = 0;
  float base = 0;
  std::vector<std::string> pages;  // page pictures, relative to the asset root
  std::unordered_map<uint32_t, Char> chars;
  // The key holds the first character in the high 32 bits and the second in the low 32, so the
  // order of a pair matters.
  std::unordered_map<uint64_t, int> kerning;
  // Characters already reported missing, so each is logged once per font.
  mutable std::unordered_set<uint32_t> reported;

  // Null means the font has no such character; otherwise the pointer leads into the map and is
  // valid as long as the font is.
  const Char* find(uint32_t id) const {
    auto it = chars.find(id);
    return it == chars.end() ? nullptr : &it->second;
  }
  int kern(uint32_t a, uint32_t b) const {
    if (kerning.empty()) return 0;
    auto it = kerning.find((static_cast<uint64_t>(a) << 32) | b);
    return it == kerning.end() ? 0 : it->second;
  }
};

namespace {

constexpr int kMaxPages = 16;
constexpr int kMaxGlyphSize = 4096;

// One line of a .fnt file: the tag and its key=value pairs (values may be quoted).
struct FntLine {
  std::string tag;
  std::vector<std::pair<std::string, std::string>> pairs;
  // When a key is repeated the first one counts; null means the key is absent.
  const std::string* get(const char* key) const {
    for (const auto& p : pairs)
      if (p.first == key) return &p.second;
    return nullptr;
  }
  // Writes to out only on success, so a caller presets the default for an optional key.
  bool integer(const char* key, int& out) const {
    const std::string* v = get(key);
    // strtol would turn an empty string into 0 with end at the terminator, so it is refused
    // beforehand.
    if (!v || v->empty()) return false;
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(v->c_str(), &end, 10);
    // The whole value must be a number: "12px" stops at 'p' and is refused. Half the int range
    // leaves room to add two such values without overflow.
    if (*end != '\0' || errno == ERANGE || n < INT_MIN / 2 || n > INT_MAX / 2) return false;
    out = static_cast<int>(n);
    return true;
  }
};

// The line page id=0 file="my font.png" gives the tag page and two pairs: id with 0, and file with
// my font.png. A key without '=' gets an empty value.
FntLine splitLine(const std::string& line) {
  FntLine out;
  size_t i = 0, n = line.size();
  auto space = [&](size_t k) { return line[k] == ' ' || line[k] == '\t' || line[k] == '\r'; };
  while (i < n && space(i)) ++i;
  size_t b = i;
  while (i < n && !space(i)) ++i;
  out.tag = line.substr(b, i - b);
  while (i < n) {
    while (i < n && space(i)) ++i;
    if (i >= n) break;
    size_t kb = i;
    while (i < n && !space(i) && line[i] != '=') ++i;
    std::string key = line.substr(kb, i - kb);
    std::string value;
    if (i < n && line[i] == '=') {
      ++i;
      if (i < n && line[i] == '"') {
        size_t e = line.find('"', i + 1);
        // An unclosed quote takes the rest of the line.
        if (e == std::string::npos) e = n;
        value = line.substr(i + 1, e - i - 1);
        i = e < n ? e + 1 : n;
      } else {
        size_t vb = i;
        while (i < n && !space(i)) ++i;
        value = line.substr(vb, i - vb);
      }
    }
    out.pairs.emplace_back(std::move(key), std::move(value));
  }
  return out;
}

// The slash is kept so that a name can be appended directly: fonts/a.fnt gives fonts/, and a bare
// name gives an empty string.
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Parses the text form of a bitmap font; false with a reason when it is not usable.
bool parseFont(const std::string& text, BitmapFont& font, std::string& error) {
  bool haveCommon = false;
  int badChars = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t e = text.find('\n', pos);
    if (e == std::string::npos) e = text.size();
    FntLine l = splitLine(text.substr(pos, e - pos));
    pos = e + 1;
    if (l.tag == "common") {
      int lh = 0, base = 0;
      if (!l.integer("lineHeight", lh) || lh <= 0 || lh > kMaxGlyphSize) {
        error = "bad lineHeight";
        return false;
      }
      if (!l.integer("base", base)) base = lh;
      font.lineHeight = static_cast<float>(lh);
      font.base = static_cast<float>(base);
      haveCommon = true;
    } else if (l.tag == "page") {
      int id = -1;
      const std::string* file = l.get("file");
      if (!l.integer("id", id) || id < 0 || id >= kMaxPages || !file || file->empty()) {
        error = "bad page line";
        return false;
      }
      // Page lines may come in any order, so the list grows to the highest id seen and gaps stay
      // as empty names. The id check above bounds it to kMaxPages entries.
      if (static_cast<int>(font.pages.size()) <= id) font.pages.resize(id + 1);
      font.pages[id] = (*file)[0] == '/' ? *file : folderOf(font.path) + *file;
    } else if (l.tag == "char") {
      BitmapFont::Char c;
      int id = -1;
      bool good = l.integer("id", id) && id >= 0 && l.integer("x", c.x) && l.integer("y", c.y) &&
                  l.integer("width", c.width) && l.integer("height", c.height) &&
                  l.integer("xadvance", c.xadvance);
      // These three are optional: a missing or malformed value leaves the default 0.
      l.integer("xoffset", c.xoffset);
      l.integer("yoffset", c.yoffset);
      l.integer("page", c.page);
      if (!good || c.x < 0 || c.y < 0 || c.width < 0 || c.height < 0 || c.width > kMaxGlyphSize ||
          c.height > kMaxGlyphSize || c.page < 0 || c.page >= kMaxPages) {
        // One bad glyph does not reject the font; it is dropped and counted for the log line at
        // the end.
        ++badChars;
        continue;
      }
      font.chars[static_cast<uint32_t>(id)] = c;
    } else if (l.tag == "kerning") {
      int first = -1, second = -1, amount = 0;
      if (l.integer("first", first) && l.integer("second", second) && l.integer("amount", amount) &&
          first >= 0 && second >= 0 && amount != 0)
        font.kerning[(static_cast<uint64_t>(first) << 32) | static_cast<uint32_t>(second)] = amount;
    }
  }
  if (!haveCommon) {
    error = "no common line (not a text bitmap font)";
    return false;
  }
  if (font.chars.empty()) {
    error = "no characters";
    return false;
  }
  if (font.pages.empty()) {
    error = "no page picture";
    return false;
  }
  // Glyphs on pages that were never named cannot be drawn.
  for (auto it = font.chars.begin(); it != font.chars.end();) {
    // This check waits until the whole text is read, because a page line may follow the characters
    // that use it.
    if (it->second.page >= static_cast<int>(font.pages.size()) || font.pages[it->second.page].empty()) {
      ++badChars;
      it = font.chars.erase(it);
    } else {
      ++it;
    }
  }
  if (badChars > 0) log("bitmap font %s: %d bad character line(s) skipped", font.path.c_str(), badChars);
  return true;
}

std::unordered_map<std::string, std::shared_ptr<const BitmapFont>>& fontCache() {
  // Allocated once and never freed, so the map stays usable during static destruction at exit.
  static auto* c = new std::unordered_map<std::string, std::shared_ptr<const BitmapFont>>();
  return *c;
}

// Failures are cached too, with ok false, so a missing or broken file is tried and logged once
// until clearBitmapFontCache() runs.
std::shared_ptr<const BitmapFont> loadFont(const std::string& file) {
  auto& cache = fontCache();
  auto it = cache.find(file);
  if (it != cache.end()) return it->second;
  auto font = std::make_shared<BitmapFont>();
  // parseFont() resolves page names against this path, so it must be set first.
  font->path = file;
  std::string text, error;
  if (!assets::readFile(file, text)) {
    log("bitmap font missing, label shows no text: %s", file.c_str());
  } else if (!parseFont(text, *font, error)) {
    // A failed parse can leave pages and characters behind, so the font is replaced by an empty
    // one.
    log("bitmap font %s unusable (%s), label shows no text", file.c_str(), error.c_str());
    *font = BitmapFont();
    font->path = file;
  } else {
    font->ok = true;
  }
  cache[file] = font;
  return font;
}

// UTF-8 to code points; a byte that starts no valid sequence stands for itself.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  size_t i = 0, n = s.size();
  while (i < n) {
    auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length; 0 marks a byte that cannot start a
    // sequence.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    uint32_t cp = c;
    bool valid = len > 0 && i + len <= n;
    if (valid && len > 1) {
      // Keeps the payload bits of the first byte: 5, 4 or 3 of them for lengths 2, 3 and 4. The
      // bytes C3 A9 give 0x03 here, then (0x03 << 6) | 0x29 = 0xE9.
      cp = c & (0xFF >> (len + 1));
      for (int k = 1; k < len; ++k) {
        auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 2) {
          valid = false;
          break;
        }
        cp = (cp << 6) | (cc & 0x3F);
      }
    }
    if (!valid) {
      out.push_back(c);
      // Only one byte is consumed, so a valid character right after a broken one is still decoded.
      ++i;
    } else {
      out.push_back(cp);
      i += len;
    }
  }
  return out;
}

}  // namespace

// Existing labels share ownership of their font, so they keep it.
void clearBitmapFontCache() { fontCache().clear(); }

Label::Label() { anchor_ = {0.5f, 0.5f}; }
Label::~Label() = default;

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextAlign align,
                               float maxLineWidth) {
  auto* l = new Label();
  l->align_ = align;
  l->maxWidth_ = maxLineWidth > 0 ? maxLineWidth : 0;
  l->text_ = text;
  // Comes after the fields are set, because setFont() runs layout(), which reads them.
  l->setFont(fntFile);
  l->autorelease();
  return l;
}

void Label::setFont(const std::string& fntFile) {
  font_ = loadFont(fntFile);
  pages_.clear();
  // Entries match the font's page ids one to one, with null for an unnamed page, since a glyph's
  // page number indexes this list.
  for (const auto& p : font_->pages) pages_.emplace_back(p.empty() ? nullptr : TextureCache::instance().get(p));
  layout();
}

bool Label::hasFont() const { return font_ && font_->ok; }
float Label::getLineHeight() const { return font_ ? font_->lineHeight : 0; }

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  layout();
}

void Label::setMaxLineWidth(float width) {
  maxWidth_ = width > 0 ? width : 0;
  layout();
}

void Label::setAlignment(TextAlign align) {
  align_ = align;
  layout();
}

void Label::layout() {
  glyphs_.clear();
  lineCount_ = 0;
  if (!font_ || !font_->ok || text_.empty()) {
    // Without a usable font or text the label still takes up its maximum width, but no height.
    setContentSize(Size(maxWidth_, 0));
    return;
  }
  const BitmapFont& f = *font_;
  // A font without a space glyph still separates words.
  const float spaceFallback = f.lineHeight / 4;

  // Keep only characters the font can show; breaks and spaces always stay.
  std::vector<uint32_t> cps = decodeUtf8(text_);
  std::vector<uint32_t> known;
  known.reserve(cps.size());
  for (uint32_t cp : cps) {
    if (cp == '\r') continue;
    if (cp == '\t') cp = ' ';
    if (cp == '\n' || cp == ' ' || f.find(cp)) {
      known.push_back(cp);
    } else if (f.reported.insert(cp).second) {
      log("bitmap font %s has no character %u, skipped", f.path.c_str(), cp);
    }
  }

  auto advance = [&](uint32_t cp) -> float {
    const BitmapFont::Char* c = f.find(cp);
    return c ? static_cast<float>(c->xadvance) : (cp == ' ' ? spaceFallback : 0);
  };
  // Width up to the end of the last non-space character.
  auto measure = [&](const std::vector<uint32_t>& line) -> float {
    float pen = 0, width = 0;
    uint32_t prev = 0;
    for (uint32_t cp : line) {
      // prev is 0 at the start of a line, where there is no pair to kern.
      if (prev) pen += static_cast<float>(f.kern(prev, cp));
      pen += advance(cp);
      // Trailing spaces move the pen but not the width, so they neither force a wrap nor shift
      // aligned text.
      if (cp != ' ') width = pen;
      prev = cp;
    }
    return width;
  };
  auto hasInk = [](const std::vector<uint32_t>& line) {
    for (uint32_t cp : line)
      if (cp != ' ') return true;
    return false;
  };

  std::vector<std::vector<uint32_t>> lines;
  const float maxW = maxWidth_;
  size_t p = 0;
  // The <= yields a last empty line after a trailing newline: "a\n" makes two lines.
  while (p <= known.size()) {
    size_t e = p;
    while (e < known.size() && known[e] != '\n') ++e;
    std::vector<uint32_t> para(known.begin() + static_cast<long>(p), known.begin() + static_cast<long>(e));
    p = e + 1;
    if (maxW <= 0) {
      lines.push_back(std::move(para));
      continue;
    }
    std::vector<uint32_t> line;
    // Appends one character at a time, breaking before one that would overflow.
    auto breakByChar = [&](auto begin, auto end) {
      for (auto it = begin; it != end; ++it) {
        line.push_back(*it);
        // The size test lets a single character wider than the limit stand alone; without it an
        // empty line would be emitted first.
        if (hasInk(line) && line.size() > 1 && measure(line) > maxW) {
          line.pop_back();
          lines.push_back(std::move(line));
          line.clear();
          if (*it != ' ') line.push_back(*it);
        }
      }
    };
    size_t i = 0;
    // Each round takes the spaces in [i, j) together with the word in [j, k). With letters 10
    // wide, spaces 5 and a limit of 40, "aa bb" would need 45, so "aa" is emitted and "bb" starts
    // the next line without the space.
    while (i < para.size()) {
      size_t j = i;
      while (j < para.size() && para[j] == ' ') ++j;
      size_t k = j;
      while (k < para.size() && para[k] != ' ') ++k;
      std::vector<uint32_t> candidate = line;
      candidate.insert(candidate.end(), para.begin() + static_cast<long>(i), para.begin() + static_cast<long>(k));
      // k == j means only trailing spaces are left, and they add no measured width.
      if (k == j || measure(candidate) <= maxW) {
        line = std::move(candidate);
      } else if (hasInk(line)) {
        lines.push_back(std::move(line));
        line.clear();
        std::vector<uint32_t> word(para.begin() + static_cast<long>(j), para.begin() + static_cast<long>(k));
        if (measure(word) <= maxW) line = std::move(word);
        else breakByChar(word.begin(), word.end());
      } else {
        // Nothing visible is on the line yet, so a fresh line would not make the word fit; it is
        // split, leading spaces included.
        breakByChar(para.begin() + static_cast<long>(i), para.begin() + static_cast<long>(k));
      }
      i = k;
    }
    // An empty paragraph gets here too, so blank lines keep their height.
    lines.push_back(std::move(line));
  }

  std::vector<float> widths;
  float widest = 0;
  for (const auto& l : lines) {
    widths.push_back(measure(l));
    widest = std::max(widest, widths.back());
  }
  // With a limit the box has the full width even if the text is narrower, so lines align to the
  // limit and not to the widest line.
  const float boxW = maxW > 0 ? maxW : widest;
  const float boxH = static_cast<float>(lines.size()) * f.lineHeight;
  lineCount_ = static_cast<int>(lines.size());

  for (size_t li = 0; li < lines.size(); ++li) {
    float x0 = 0;
    // In a box of 100, a line of 60 starts at 20 when centred and at 40 when right-aligned.
    if (align_ == TextAlign::Center) x0 = (boxW - widths[li]) / 2;
    else if (align_ == TextAlign::Right) x0 = boxW - widths[li];
    // With y up, the first line has the highest top: three lines of height 20 have tops at 60, 40
    // and 20.
    const float top = boxH - static_cast<float>(li) * f.lineHeight;
    float pen = 0;
    uint32_t prev = 0;
    for (uint32_t cp : lines[li]) {
      // The pen must add kerning and advance just as measure() does, or lines would drift from
      // their measured width.
      if (prev) pen += static_cast<float>(f.kern(prev, cp));
      const BitmapFont::Char* c = f.find(cp);
      if (c && c->width > 0 && c->height > 0) {
        Glyph g;
        g.id = cp;
        g.page = c->page;
        g.texRect = Rect(static_cast<float>(c->x), static_cast<float>(c->y), static_cast<float>(c->width),
                         static_cast<float>(c->height));
        // yoffset runs down from the line's top, while the box starts at its lower left: top 60,
        // yoffset 4 and height 12 give y = 44.
        g.box = Rect(x0 + pen + static_cast<float>(c->xoffset),
                     top - static_cast<float>(c->yoffset) - static_cast<float>(c->height),
                     static_cast<float>(c->width), static_cast<float>(c->height));
        glyphs_.push_back(g);
      }
      pen += advance(cp);
      prev = cp;
    }
  }
  setContentSize(Size(boxW, boxH));
}

void Label::draw(Renderer& r, const Affine& transform) {
  if (opacity_ == 0) return;
  for (const Glyph& g : glyphs_) {
    // Glyphs on a page without a texture are left out; the rest of the text is still drawn.
    if (g.page < 0 || g.page >= static_cast<int>(pages_.size()) || !pages_[g.page]) continue;
    r.drawTexture(pages_[g.page].get(), g.texRect, g.box.size, transform, opacity_, false, Blend::Normal, r_, g_,
                  b_, g.box.origin.x, g.box.origin.y);
  }
}

}  // namespace engine
