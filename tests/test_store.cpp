#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Store.h"

namespace fs = std::filesystem;

namespace {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/wardmedic_store_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    engine::setLogSink([this](const std::string& line) { logs_.push_back(line); });
  }
  void TearDown() override {
    engine::setLogSink({});
    fs::remove_all(dir_);
  }
  std::string path(const std::string& name = "store.txt") const { return dir_ + "/" + name; }
  static void writeFile(const std::string& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  static std::string readFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  std::string dir_;
  std::vector<std::string> logs_;
};

TEST_F(StoreTest, RoundTripThroughRealFileSortedAndReadable) {
  {
    engine::FileStore s(path());
    EXPECT_TRUE(s.all().empty());
    s.setInteger("level", 3);
    s.setInteger("alldone", 1);
    s.setInteger("totalcoins", INT_MIN);
    s.setInteger("score", INT_MAX);
    s.setInteger("level", 4);  // overwrite
    s.flush();
  }
  EXPECT_EQ(readFile(path()),
            "# wardmedic progress\n"
            "alldone=1\n"
            "level=4\n"
            "score=2147483647\n"
            "totalcoins=-2147483648\n");
  engine::FileStore again(path());
  EXPECT_EQ(again.getInteger("level"), 4);
  EXPECT_EQ(again.getInteger("alldone"), 1);
  EXPECT_EQ(again.getInteger("score"), INT_MAX);
  EXPECT_EQ(again.getInteger("totalcoins"), INT_MIN);
  EXPECT_EQ(again.getInteger("minigame1"), 0);  // never written
  EXPECT_EQ(again.all().size(), 4u);
  EXPECT_TRUE(logs_.empty());
}

TEST_F(StoreTest, MissingFileGivesDefaultsSilently) {
  engine::FileStore s(path("absent/store.txt"));
  EXPECT_EQ(s.getInteger("level"), 0);
  EXPECT_TRUE(s.all().empty());
  EXPECT_TRUE(logs_.empty());
}

TEST_F(StoreTest, HandEditedFileWithCommentsBlanksAndCrLfLoads) {
  writeFile(path(), "# wardmedic progress\r\n\r\n  level = 2 \r\n# a note\nscore=+7\n");
  engine::FileStore s(path());
  EXPECT_EQ(s.getInteger("level"), 2);
  EXPECT_EQ(s.getInteger("score"), 7);
  EXPECT_TRUE(logs_.empty());
}

TEST_F(StoreTest, CorruptFileGivesDefaultsForWholeFileAndOneLogLine) {
  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"no equals sign", "# wardmedic progress\nlevel=2\nscore\n"},
      {"non-integer", "level=2\nscore=abc\n"},
      {"trailing junk after number", "level=2x\n"},
      {"empty value", "level=\n"},
      {"fraction", "level=1.5\n"},
      {"above int range", "level=1\nscore=2147483648\n"},
      {"below int range", "score=-2147483649\n"},
      {"bad key", "lev el=1\n"},
      {"empty key", "=1\n"},
      {"repeated key", "level=1\nlevel=2\n"},
      {"binary junk", std::string("level=1\n\x7f\x45LF\x02\x01\x01\0\0\0", 16)},
      {"high bytes", "level=1\n\xff\xfe\xfd\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    logs_.clear();
    writeFile(path(), c.text);
    engine::FileStore s(path());
    EXPECT_TRUE(s.all().empty());
    EXPECT_EQ(s.getInteger("level"), 0);
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find(path()), std::string::npos) << logs_[0];
  }
}

TEST_F(StoreTest, UnreadableFileGivesDefaultsAndOneLogLine) {
  fs::create_directory(path());  // a folder where the file should be
  engine::FileStore s(path());
  EXPECT_TRUE(s.all().empty());
  ASSERT_EQ(logs_.size(), 1u);
  EXPECT_NE(logs_[0].find(path()), std::string::npos);
}

TEST_F(StoreTest, FlushReplacesOldContentAtomically) {
  writeFile(path(), "# wardmedic progress\nlevel=1\nscore=9\n");
  writeFile(path() + ".tmp", "stale leftover of an interrupted write");
  engine::FileStore s(path());
  EXPECT_EQ(s.getInteger("score"), 9);
  s.setInteger("level", 5);
  s.flush();
  EXPECT_EQ(readFile(path()), "# wardmedic progress\nlevel=5\nscore=9\n");
  EXPECT_FALSE(fs::exists(path() + ".tmp"));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"store.txt"});
}

TEST_F(StoreTest, FlushCreatesMissingFolders) {
  const std::string nested = path("a/b/wardmedic/store.txt");
  engine::FileStore s(nested);
  s.setInteger("level", 2);
  s.flush();
  EXPECT_EQ(engine::FileStore(nested).getInteger("level"), 2);
  EXPECT_TRUE(logs_.empty());
}

TEST_F(StoreTest, FailedFlushLogsOnceKeepsMemoryAndOldFile) {
  // The temporary file cannot be created: its name is taken by a folder.
  writeFile(path(), "level=1\n");
  fs::create_directory(path() + ".tmp");
  engine::FileStore s(path());
  s.setInteger("level", 6);
  s.flush();
  EXPECT_EQ(logs_.size(), 1u);
  EXPECT_EQ(s.getInteger("level"), 6);
  EXPECT_EQ(readFile(path()), "level=1\n");

  // The parent folder cannot be created: a plain file is in the way.
  logs_.clear();
  writeFile(path("blocker"), "");
  engine::FileStore blocked(path("blocker/store.txt"));
  logs_.clear();  // loading through a file as folder is itself worth a line
  blocked.setInteger("score", 3);
  blocked.flush();
  EXPECT_EQ(logs_.size(), 1u);
  EXPECT_EQ(blocked.getInteger("score"), 3);
}

TEST_F(StoreTest, KeysOutsideTheAlphabetAreRefusedWithALogLine) {
  engine::FileStore s(path());
  for (const std::string key : {"", "a=b", "a b", "lev\nel", "k\xc3\xa9y", "x.y"}) {
    logs_.clear();
    s.setInteger(key, 1);
    EXPECT_EQ(logs_.size(), 1u) << key;
  }
  s.setInteger("Good_key9", 1);
  EXPECT_EQ(s.all(), (std::map<std::string, int>{{"Good_key9", 1}}));
  s.flush();
  EXPECT_EQ(engine::FileStore(path()).all(), s.all());
}

TEST(StoreDefaultPath, FollowsXdgDataHomeOnlyWhenAbsolute) {
  const char* oldXdg = getenv("XDG_DATA_HOME");
  const char* oldHome = getenv("HOME");
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  setenv("HOME", "/home/tester", 1);
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(engine::FileStore::defaultPath(), "/data/xdg/wardmedic/store.txt");
  setenv("XDG_DATA_HOME", "relative/xdg", 1);
  EXPECT_EQ(engine::FileStore::defaultPath(), "/home/tester/.local/share/wardmedic/store.txt");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(engine::FileStore::defaultPath(), "/home/tester/.local/share/wardmedic/store.txt");
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

TEST(ProcessStore, DefaultsToMemoryAndCanBeReplaced) {
  engine::setStore(nullptr);
  engine::store().setInteger("level", 3);
  engine::store().flush();  // nothing on disk, nothing to fail
  EXPECT_EQ(engine::store().getInteger("level"), 3);

  auto mine = std::make_shared<engine::FileStore>("/nonexistent-dir-for-test/store.txt");
  engine::setStore(mine);
  EXPECT_EQ(&engine::store(), mine.get());
  EXPECT_EQ(engine::store().getInteger("level"), 0);
  engine::setStore(nullptr);
  EXPECT_EQ(engine::store().getInteger("level"), 0);  // a fresh memory store
}

}  // namespace
