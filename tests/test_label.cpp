/*
 * Checks how bitmap-font text is laid out, what happens with missing characters and unreadable
 * fonts, and how a label is drawn. The fixture writes a small font and a white picture into a
 * temporary folder and empties the font and texture caches, so labels load from known numbers.
 * Tests read glyph boxes, line counts and content size back from the labels, and count captured
 * log lines to see what was reported. Expected positions are worked out by hand from the font's
 * advances, offsets and kerning.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "tests/support/Offscreen.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using engine::Label;
using engine::RefPtr;
using engine::TextAlign;

namespace {

// Advances: A 12, B 10, W 20, space 6, e-acute 11; kerning A->B -3.
// A is drawn 1 point right of its pen and 2 below the line top.
const char* kFont =
    "info face=\"Test\" size=20 bold=0 italic=0 charset=\"\" unicode=1\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"test.png\"\n"
    "chars count=5\n"
    "char id=65   x=0  y=0 width=10 height=14 xoffset=1 yoffset=2 xadvance=12 page=0 chnl=15\n"
    "char id=66   x=10 y=0 width=8  height=14 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=87   x=20 y=0 width=18 height=14 xoffset=1 yoffset=2 xadvance=20 page=0 chnl=15\n"
    "char id=32   x=0  y=0 width=0  height=0  xoffset=0 yoffset=0 xadvance=6  page=0 chnl=15\n"
    "char id=233  x=40 y=0 width=9  height=16 xoffset=1 yoffset=0 xadvance=11 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-3\n";

class LabelTest : public ::testing::Test {
 protected:
  // The caches outlive a single test, and many tests use the same font path, so a font left from
  // an earlier test could hide a load or a log line that this one counts.
  void SetUp() override {
    engine::clearBitmapFontCache();
    engine::TextureCache::instance().clear();
    dir_.file("fonts/test.fnt", kFont);
    writePicture("fonts/test.png", 64, 64);
  }
  // The pool is drained first so that labels held only by it let go of their font before the
  // caches are emptied.
  void TearDown() override {
    engine::drainAutoreleasePool();
    engine::clearBitmapFontCache();
    engine::TextureCache::instance().clear();
  }
  // SDL_SaveBMP makes no folders, so the target folder must exist by now; SetUp writes the font
  // into fonts/ first.
  void writePicture(const std::string& rel, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xffffffffu);
    SDL_SaveBMP(s, dir_.at(rel).c_str());  // decodable whatever its extension
    SDL_FreeSurface(s);
  }
  // A maxWidth of 0 sets no limit, so lines then break only at newlines.
  RefPtr<Label> label(const std::string& text, TextAlign align = TextAlign::Left, float maxWidth = 0) {
    return RefPtr<Label>(Label::createWithBMFont("fonts/test.fnt", text, align, maxWidth));
  }
  // Left edges in layout order. Spaces and skipped characters have no entry, so an index here is
  // not an index into the text.
  static std::vector<float> glyphXs(const Label& l) {
    std::vector<float> xs;
    for (const auto& g : l.getGlyphs()) xs.push_back(g.box.origin.x);
    return xs;
  }

  // Declaration order matters: root_ is built from dir_.path, so dir_ must come first, and it is
  // destroyed after root_.
  TempDir dir_{"label"};
  AssetRootAt root_{dir_.path};
  LogLines logs_;
};

// One row of text and its expected layout. With a maxWidth set, the expected width is that limit
// and not the text's own: "AB AB" wrapped at 30 is 30 wide though its lines are 19.
struct LayoutCase {
  const char* name;
  const char* text;
  TextAlign align;
  float maxWidth;
  int lines;
  engine::Size size;
  std::vector<float> glyphX;  // left edge of each drawn glyph
  // Measured upwards from the label's bottom: on a single line A sits at 20 - 2 - 14 = 4, and on
  // the upper of two lines at 40 - 2 - 14 = 24.
  std::vector<float> glyphY;  // bottom edge of each drawn glyph
};

// Alignment shifts a line by its spare room. AB is 19 wide, so within 30 centring adds 5.5 and
// right alignment 11; with A's offset of 1 it starts at 6.5 or 12. The limit is inclusive: "AB AB"
// measures 19 + 6 + 19 = 44 and stays on one line at 44.
TEST_F(LabelTest, LayoutTable) {
  const LayoutCase cases[] = {
      // A at pen 0 (+1), kerning pulls B back by 3: 12 - 3 = 9; width 12 - 3 + 10.
      {"kerning applies", "AB", TextAlign::Left, 0, 1, {19, 20}, {1, 9}, {4, 4}},
      {"no kerning pair", "BA", TextAlign::Left, 0, 1, {22, 20}, {0, 11}, {4, 4}},
      {"space advances", "A A", TextAlign::Left, 0, 1, {30, 20}, {1, 19}, {4, 4}},
      {"trailing spaces do not widen", "A  ", TextAlign::Left, 0, 1, {12, 20}, {1}, {4}},
      {"newline breaks, top line on top", "A\nAB", TextAlign::Left, 0, 2, {19, 40}, {1, 1, 9}, {24, 4, 4}},
      {"empty line kept", "A\n\nA", TextAlign::Left, 0, 3, {12, 60}, {1, 1}, {44, 4}},
      {"words wrap at the width", "AB AB AB", TextAlign::Left, 30, 3, {30, 60}, {1, 9, 1, 9, 1, 9},
       {44, 44, 24, 24, 4, 4}},
      {"two words fit on one line", "AB AB", TextAlign::Left, 44, 1, {44, 20}, {1, 9, 26, 34}, {4, 4, 4, 4}},
      {"centre within the width", "AB AB", TextAlign::Center, 30, 2, {30, 40}, {6.5f, 14.5f, 6.5f, 14.5f},
       {24, 24, 4, 4}},
      {"right within the width", "AB AB", TextAlign::Right, 30, 2, {30, 40}, {12, 20, 12, 20}, {24, 24, 4, 4}},
      {"centre against the widest line", "AB\nA", TextAlign::Center, 0, 2, {19, 40}, {1, 9, 4.5f}, {24, 24, 4}},
      {"long word breaks by character", "AAAA", TextAlign::Left, 25, 2, {25, 40}, {1, 13, 1, 13},
       {24, 24, 4, 4}},
      {"wider than the width: one glyph per line", "WW", TextAlign::Left, 10, 2, {10, 40}, {1, 1}, {24, 4}},
      {"utf-8 character", "\xC3\xA9" "A", TextAlign::Left, 0, 1, {23, 20}, {1, 12}, {4, 4}},
      {"empty text", "", TextAlign::Left, 0, 0, {0, 0}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto l = label(c.text, c.align, c.maxWidth);
    EXPECT_EQ(l->getLineCount(), c.lines);
    EXPECT_FLOAT_EQ(l->getContentSize().width, c.size.width);
    EXPECT_FLOAT_EQ(l->getContentSize().height, c.size.height);
    // Exact comparison works because the expected positions are whole numbers or halves, which a
    // float holds exactly.
    EXPECT_EQ(glyphXs(*l), c.glyphX);
    std::vector<float> ys;
    for (const auto& g : l->getGlyphs()) ys.push_back(g.box.origin.y);
    EXPECT_EQ(ys, c.glyphY);
  }
}

TEST_F(LabelTest, GlyphsUseTheirAtlasRectanglesAndTheLabelAnchorsAtItsCentre) {
  auto l = label("AB");
  EXPECT_EQ(l->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  // Stops the test here if the count is wrong, as the next line indexes the second glyph.
  ASSERT_EQ(l->getGlyphs().size(), 2u);
  const auto& b = l->getGlyphs()[1];
  EXPECT_EQ(b.id, 66u);
  EXPECT_FLOAT_EQ(b.texRect.origin.x, 10);
  EXPECT_FLOAT_EQ(b.texRect.size.width, 8);
  EXPECT_FLOAT_EQ(b.box.size.height, 14);
}

TEST_F(LabelTest, ChangingTextWidthOrAlignmentLaysOutAgain) {
  auto l = label("AB AB");
  EXPECT_EQ(l->getLineCount(), 1);
  l->setMaxLineWidth(30);
  EXPECT_EQ(l->getLineCount(), 2);
  l->setAlignment(TextAlign::Right);
  EXPECT_FLOAT_EQ(l->getGlyphs()[0].box.origin.x, 12);
  // The width limit and right alignment set above outlive the change of text, so the lone A still
  // ends at 30.
  l->setString("A");
  EXPECT_EQ(l->getString(), "A");
  EXPECT_EQ(l->getContentSize(), engine::Size(30, 20));
  EXPECT_FLOAT_EQ(l->getGlyphs()[0].box.origin.x, 30 - 12 + 1);
  l->setMaxLineWidth(0);
  EXPECT_EQ(l->getContentSize(), engine::Size(12, 20));
}

TEST_F(LabelTest, UnknownCharactersAreSkippedAndReportedOncePerFontAndCharacter) {
  auto l = label("AzB");
  // z is dropped; A and B then stand side by side and kern.
  EXPECT_EQ(glyphXs(*l), (std::vector<float>{1, 9}));
  // Three more z's in the same label, then one in another label sharing the font, must add no
  // further line to the log.
  l->setString("zz Az");
  auto other = label("z");
  EXPECT_TRUE(other->getGlyphs().empty());
  EXPECT_EQ(logs_.containing("no character 122"), 1);
  l->setString("q");
  EXPECT_EQ(logs_.containing("no character 113"), 1);
}

TEST_F(LabelTest, UnreadableFontsGiveAnEmptyLabelAndOneLogLine) {
  struct Case {
    const char* name;
    const char* file;
    const char* content;  // null: no file at all
  };
  const Case cases[] = {
      {"missing file", "fonts/none.fnt", nullptr},
      {"not a font", "fonts/garbage.fnt", "\x01\x02\x03 binary junk\n\n=== ="},
      {"no characters", "fonts/nochars.fnt", "common lineHeight=20 base=16\npage id=0 file=\"t.png\"\n"},
      {"bad line height", "fonts/lh.fnt", "common lineHeight=abc\npage id=0 file=\"t.png\"\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1\n"},
      {"no page", "fonts/nopage.fnt", "common lineHeight=20\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1\n"},
      {"empty file", "fonts/empty.fnt", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.content) dir_.file(c.file, c.content);
    // The log keeps growing across the cases, so each one counts from its own starting size.
    size_t before = logs_.size();
    RefPtr<Label> a(Label::createWithBMFont(c.file, "AB\nA"));
    RefPtr<Label> b(Label::createWithBMFont(c.file, "A", TextAlign::Center, 100));
    EXPECT_FALSE(a->hasFont());
    EXPECT_TRUE(a->getGlyphs().empty());
    EXPECT_TRUE(b->getGlyphs().empty());
    EXPECT_EQ(a->getString(), "AB\nA");
    EXPECT_EQ(logs_.size() - before, 1u);  // the second label reuses the cached verdict
    ASSERT_FALSE(logs_.empty());
    EXPECT_NE(logs_.back().find(c.file), std::string::npos);
  }
}

// B has a negative x and C names page 3 where only page 0 is declared. Both are dropped and
// reported together in one line, leaving A as the sole glyph.
TEST_F(LabelTest, BadCharacterLinesAreSkippedButTheRestOfTheFontWorks) {
  dir_.file("fonts/partial.fnt",
        "common lineHeight=10 base=8\n"
        "page id=0 file=\"test.png\"\n"
        "char id=65 x=0 y=0 width=5 height=5 xadvance=6\n"
        "char id=66 x=-4 y=0 width=5 height=5 xadvance=6\n"
        "char id=67 x=0 y=0 width=5 height=5 xadvance=6 page=3\n");
  RefPtr<Label> l(Label::createWithBMFont("fonts/partial.fnt", "ABC"));
  EXPECT_TRUE(l->hasFont());
  ASSERT_EQ(l->getGlyphs().size(), 1u);
  EXPECT_EQ(l->getGlyphs()[0].id, 65u);
  EXPECT_EQ(logs_.containing("2 bad character line"), 1);
}

TEST_F(LabelTest, DrawsOneQuadPerGlyphWithTheLabelsOpacity) {
  // Declared outside the inner block, so it outlives the engine renderer and is still there when
  // the texture cache is cleared.
  Offscreen target(100, 100);
  ASSERT_NE(target.surface, nullptr);
  ASSERT_NE(target.sdl, nullptr);
  {
    engine::Renderer r(target.sdl, engine::Size(100, 100));
    auto l = label("AB A");
    l->setPosition(50, 50);
    r.beginFrame();
    l->visit(r, engine::Affine::identity());
    r.endFrame();
    // Four characters but three quads, since the space draws nothing.
    EXPECT_EQ(r.quadsDrawn(), 3);
    EXPECT_EQ(r.drawCalls(), 1);  // one page: one batch
    // The count must stay at 3 after another visit, so a fully transparent label adds no quads.
    l->setOpacity(0);
    l->visit(r, engine::Affine::identity());
    r.flush();
    EXPECT_EQ(r.quadsDrawn(), 3);
    engine::drainAutoreleasePool();  // the label and its page go before the renderer
  }
  engine::TextureCache::instance().clear();  // before the renderer goes
}

}  // namespace
