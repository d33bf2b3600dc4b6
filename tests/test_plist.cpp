/*
 * Checks the plist reader by the tree it builds and the error text it gives, then the sprite frame
 * sets that are written as plists. Well-formed strings go through a small helper that hands the
 * tree to the getters under test, while malformed ones are given to the parser directly so that
 * its error can be examined. The frame set tests write definitions into a temporary asset folder,
 * load them through the shared frame cache and look at both the frames and the captured log lines.
 * Because those caches outlive a single test, the fixture empties them before and after each one.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "tests/support/TempDir.h"

using engine::PlistValue;

namespace {

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. A
// failed parse is therefore reported, with the error and the document, but the caller still
// carries on with whatever is in the tree.
PlistValue parseOk(const std::string& xml) {
  PlistValue v;
  std::string error;
  EXPECT_TRUE(engine::parsePlist(xml, v, error)) << error << "\n" << xml;
  return v;
}

TEST(PlistTest, ReadsEveryValueKindInFileOrder) {
  const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<!-- a comment before the root -->
<plist version="1.0">
<dict>
  <key>name</key><string>star &amp; &lt;glow&gt; &quot;x&quot; &apos;y&apos;</string>
  <!-- a comment between entries -->
  <key>rate</key><real>12.5</real>
  <key>count</key><integer>-7</integer>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>list</key>
  <array>
    <string>a</string>
    <dict><key>n</key><integer>2</integer></dict>
    <array/>
  </array>
  <key>empty</key><string/>
  <key>sub</key><dict/>
</dict>
</plist>
)";
  PlistValue v = parseOk(xml);
  ASSERT_TRUE(v.isDict());
  // An ASSERT, since the loop below indexes eight entries and would run past the end of a shorter
  // list.
  ASSERT_EQ(v.entries.size(), 8u);
  const char* order[] = {"name", "rate", "count", "on", "off", "list", "empty", "sub"};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(v.entries[i].first, order[i]);

  EXPECT_EQ(v.string("name"), "star & <glow> \"x\" 'y'");
  EXPECT_DOUBLE_EQ(v.number("rate"), 12.5);
  EXPECT_DOUBLE_EQ(v.number("count"), -7);
  EXPECT_EQ(v.find("count")->kind, PlistValue::Kind::Integer);
  EXPECT_TRUE(v.boolean("on"));
  // The fallback is the opposite of the stored value, so false can only have come from the file.
  EXPECT_FALSE(v.boolean("off", true));
  const PlistValue& list = v.array("list");
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[0].text, "a");
  EXPECT_DOUBLE_EQ(list.items[1].number("n"), 2);
  EXPECT_TRUE(list.items[2].isArray());
  EXPECT_TRUE(v.find("empty")->isString());
  // A key that is present with an empty string counts as found, so the fallback must not be used.
  EXPECT_EQ(v.string("empty", "fallback"), "");
  EXPECT_TRUE(v.dict("sub").isDict());
}

TEST(PlistTest, GettersFallBackOnMissingKeysAndOtherKinds) {
  PlistValue v = parseOk(
      "<plist><dict>"
      "<key>s</key><string> 3.25 </string>"
      "<key>word</key><string>hello</string>"
      "<key>n</key><integer>0</integer>"
      "<key>dup</key><integer>1</integer><key>dup</key><integer>2</integer>"
      "</dict></plist>");
  EXPECT_DOUBLE_EQ(v.number("s"), 3.25);  // a number written as a string
  EXPECT_DOUBLE_EQ(v.number("word", 9), 9);
  EXPECT_DOUBLE_EQ(v.number("absent", -1), -1);
  // An integer is not turned into text, so the string getter falls back, yet the boolean getter
  // below does read the integer 0 as false.
  EXPECT_EQ(v.string("n", "fb"), "fb");
  EXPECT_FALSE(v.boolean("n", true));
  EXPECT_TRUE(v.boolean("absent", true));
  EXPECT_DOUBLE_EQ(v.number("dup"), 2);  // the last entry wins
  EXPECT_FALSE(v.dict("s").isDict());
  EXPECT_TRUE(v.dict("absent").entries.empty());
  // A missing dict reads as an empty one, so lookups can be chained without checks: absent, then
  // deeper, then x ends at the fallback 4.
  EXPECT_EQ(v.dict("absent").dict("deeper").number("x", 4), 4);
  // Getters on a non-dict are harmless.
  EXPECT_DOUBLE_EQ(v.find("word")->number("x", 5), 5);
}

TEST(PlistTest, AcceptsARootWithoutThePlistWrapperAndNumericEntities) {
  PlistValue v = parseOk("<dict><key>k&#x41;</key><string>&#233;&#65;</string></dict>");
  // Entity 233 is U+00E9, which is C3 A9 in UTF-8, and both hex 41 and decimal 65 are the letter
  // A. The literal is split because A is a hex digit and would otherwise be read as part of the
  // \xA9 escape.
  EXPECT_EQ(v.string("kA"), "\xC3\xA9" "A");
}

struct BadCase {
  const char* name;
  std::string xml;
  int line;
};

TEST(PlistTest, MalformedDocumentsFailWithTheLine) {
  const BadCase cases[] = {
      {"empty input", "", 1},
      {"truncated inside a dict", "<plist>\n<dict>\n<key>a</key>\n<real>1", 4},
      {"truncated after a key", "<plist><dict>\n<key>a</key>\n", 3},
      {"mismatched close", "<plist>\n<dict>\n<key>a</key><real>1</integer>\n</dict></plist>", 3},
      {"value without key", "<plist><dict>\n\n<string>x</string></dict></plist>", 3},
      {"unknown entity", "<plist><dict><key>a</key>\n<string>&nbsp;</string></dict></plist>", 2},
      {"bad number", "<plist><dict><key>a</key>\n\n<real>1.5x</real></dict></plist>", 3},
      {"empty number", "<plist><dict><key>a</key><integer></integer></dict></plist>", 1},
      {"unsupported element", "<plist>\n<date>2020</date></plist>", 2},
      {"unterminated comment", "<plist>\n<!-- never closed", 2},
      {"trailing content", "<plist><dict/></plist>\n<dict/>", 2},
      {"unterminated attribute", "<plist version=\"1.0><dict/></plist>", 1},
      {"text in a dict", "<plist><dict>\nstray<key>a</key><true/></dict></plist>", 2},
      {"text inside true", "<plist><true>yes</true></plist>", 1},
      {"missing plist close", "<plist><dict/>\n", 2},
      {"key without a value", "<plist><dict>\n<key>a</key></dict></plist>", 2},
      {"element inside a string", "<plist><dict><key>a</key>\n<string>x<b/></string></dict></plist>", 2},
      {"two values in plist", "<plist><true/>\n<false/></plist>", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlistValue v;
    // Starts from a kind other than None, so the check at the end of the loop shows that the
    // failed parse reset the value.
    v.kind = PlistValue::Kind::String;
    std::string error;
    EXPECT_FALSE(engine::parsePlist(c.xml, v, error));
    EXPECT_NE(error.find("line " + std::to_string(c.line) + ":"), std::string::npos) << error;
    EXPECT_EQ(v.kind, PlistValue::Kind::None);  // no half-built tree is handed out
  }
}

TEST(PlistTest, NestingDepthIsBounded) {
  // Builds balanced arrays, one inside the other: depth 2 gives two opening tags followed by two
  // closing ones. The text is well formed at any depth, so a refusal can only be about the
  // nesting.
  auto nested = [](int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<array>";
    for (int i = 0; i < depth; ++i) s += "</array>";
    return s;
  };
  PlistValue v;
  std::string error;
  EXPECT_TRUE(engine::parsePlist(nested(40), v, error)) << error;
  // Far deeper than any file needs: refused, not a stack overflow.
  EXPECT_FALSE(engine::parsePlist(nested(100000), v, error));
  EXPECT_NE(error.find("too deep"), std::string::npos) << error;
}

TEST(PlistTest, MissingFileIsAnError) {
  PlistValue v;
  std::string error;
  EXPECT_FALSE(engine::loadPlist("/nonexistent/wardmedic/none.plist", v, error));
  EXPECT_FALSE(error.empty());
}

// Frame sets are plists too: an atlas picture and named rectangles in it.
class FrameSetTest : public ::testing::Test {
 protected:
  // The caches are singletons shared by the whole test program, so frames or textures left by
  // another test could otherwise answer a lookup here.
  void SetUp() override {
    engine::SpriteFrameCache::instance().clear();
    engine::TextureCache::instance().clear();
  }
  // Runs before the members below are destroyed, so the caches are emptied while the temporary
  // folder and the asset root still exist.
  void TearDown() override {
    engine::SpriteFrameCache::instance().clear();
    engine::TextureCache::instance().clear();
  }
  // Declaration order matters: the asset root is built from this folder's path, so the folder must
  // be constructed first, and it is destroyed after the root.
  TempDir dir_{"frames"};
  AssetRootAt root_{dir_.path};
  LogLines logs_;
};

TEST_F(FrameSetTest, RegistersEachFrameWithTheAtlasBesideTheDefinition) {
  dir_.file("tools/used tool/scissor.plist",
        "<plist version=\"1.0\"><dict>\n"
        "  <key>texture</key><string>scissor.png</string>\n"
        "  <key>frames</key><dict>\n"
        "    <key>s1.png</key><string>0 0 120 200</string>\n"
        "    <key>s2.png</key><string>120 8 64 32</string>\n"
        "    <key>bad.png</key><string>1 2 3</string>\n"
        "  </dict>\n"
        "</dict></plist>\n");
  auto& cache = engine::SpriteFrameCache::instance();
  // One bad entry does not fail the set: bad.png has three numbers where a rectangle takes four,
  // so it is logged and left out while the others are registered.
  EXPECT_TRUE(cache.addSpriteFramesWithFile("tools/used tool/scissor.plist"));
  EXPECT_TRUE(cache.hasFrame("s1.png"));
  EXPECT_FALSE(cache.hasFrame("bad.png"));
  EXPECT_EQ(logs_.containing("bad rectangle"), 1);
  engine::SpriteFrame f = cache.getSpriteFrame("s2.png");
  EXPECT_EQ(f.name, "s2.png");
  ASSERT_TRUE(f.texture);
  // The texture name in the definition is taken relative to the definition's own folder, so
  // scissor.png gains the prefix "tools/used tool/".
  EXPECT_EQ(f.texture->path(), "tools/used tool/scissor.png");
  EXPECT_FLOAT_EQ(f.rect.origin.x, 120);
  EXPECT_FLOAT_EQ(f.rect.origin.y, 8);
  EXPECT_FLOAT_EQ(f.rect.size.width, 64);
  EXPECT_FLOAT_EQ(f.rect.size.height, 32);

  // Loading a set again replaces its frames instead of doubling them.
  EXPECT_TRUE(cache.addSpriteFramesWithFile("tools/used tool/scissor.plist"));
  EXPECT_EQ(cache.getSpriteFrame("s1.png").rect.size.height, 200);
}

TEST_F(FrameSetTest, UnknownFramesAndBadFilesAreReportedNotFatal) {
  auto& cache = engine::SpriteFrameCache::instance();
  dir_.file("broken.plist", "<plist><dict><key>frames</key><dict>\n<key>a</key>");
  dir_.file("noframes.plist", "<plist><dict><key>texture</key><string>a.png</string></dict></plist>");
  for (const char* file : {"absent.plist", "broken.plist", "noframes.plist"}) {
    SCOPED_TRACE(file);
    size_t before = logs_.size();
    EXPECT_FALSE(cache.addSpriteFramesWithFile(file));
    // Exactly one line per failed file is required, which also makes back() below valid and fixes
    // the positions used after the loop.
    ASSERT_EQ(logs_.size() - before, 1u);
    EXPECT_NE(logs_.back().find(file), std::string::npos);
  }
  EXPECT_NE(logs_[1].find("line 2"), std::string::npos) << logs_[1];

  size_t before = logs_.size();
  engine::SpriteFrame f = cache.getSpriteFrame("nothere.png");
  // Asked for a second time only for the log: the count of 1 below shows that a missing frame is
  // reported once, not on every request.
  cache.getSpriteFrame("nothere.png");
  ASSERT_TRUE(f.texture);
  EXPECT_TRUE(f.texture->isPlaceholder());
  EXPECT_GT(f.rect.size.width, 0);
  EXPECT_EQ(logs_.containing("nothere.png"), 1);
  EXPECT_LE(logs_.size() - before, 2u);  // the frame, and at most the placeholder picture once
}

}  // namespace
