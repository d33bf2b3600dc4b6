#pragma once
// A text node drawn with a bitmap font (a .fnt text file of glyph rectangles and its
// page pictures). Lines break at '\n' and, with a maximum line width, between words.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct BitmapFont;

class Label : public Node {
 public:
  // `fntFile` is relative to the asset root. A font that cannot be read gives a label
  // without glyphs (one log line per file).
  static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                 TextAlign align = TextAlign::Left, float maxLineWidth = 0);
  Label();
  ~Label() override;

  void setString(const std::string& text);  // UTF-8
  const std::string& getString() const { return text_; }
  // Lines longer than this (points) wrap; 0 means no limit.
  void setMaxLineWidth(float width);
  float getMaxLineWidth() const { return maxWidth_; }
  void setAlignment(TextAlign align);
  TextAlign getAlignment() const { return align_; }
  void setColor(uint8_t r, uint8_t g, uint8_t b) { r_ = r; g_ = g; b_ = b; }
  bool hasFont() const;
  float getLineHeight() const;

  // The laid-out text: one entry per visible glyph, in node space (y up).
  struct Glyph {
    uint32_t id = 0;
    Rect box;      // where it is drawn
    Rect texRect;  // pixels in its page, origin top-left
    int page = 0;
  };
  const std::vector<Glyph>& getGlyphs() const { return glyphs_; }
  int getLineCount() const { return lineCount_; }

  void draw(Renderer& r, const Affine& transform) override;

 private:
  void setFont(const std::string& fntFile);
  void layout();

  std::shared_ptr<const BitmapFont> font_;
  std::vector<RefPtr<Texture>> pages_;
  std::string text_;
  float maxWidth_ = 0;
  TextAlign align_ = TextAlign::Left;
  uint8_t r_ = 255, g_ = 255, b_ = 255;
  std::vector<Glyph> glyphs_;
  int lineCount_ = 0;
};

// Drops the parsed fonts (the next label reads its file again).
void clearBitmapFontCache();

}  // namespace engine
