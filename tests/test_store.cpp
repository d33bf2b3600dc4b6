/*
 * Tests for a small integer store that lives in a readable key=value text file. They run it
 * against real files in a temporary folder and look at both the bytes on disk and what a newly
 * opened store reads back. The usual path is to prepare a file, open a FileStore, set values,
 * flush, then compare the file, a second store and the captured log lines. Other tests bring in
 * failures by way of file size limits, locks, file modes and child processes, and check that old
 * data survives and that pending values reach the disk later. Pure functions for adding and
 * merging are checked from tables, and the last tests cover the default path, the process-wide
 * store and the game's own key ranges.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Store.h"
#include "shared/Progress.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture object for each test, so dir_ and logs_ start over every time.
// Within one test they are shared, which is why loops over cases must reset them by hand.
class StoreTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name = "store.txt") const { return dir_.at(name); }
  // Binary mode puts CR LF, zero bytes and invalid UTF-8 on disk exactly as given. The stream is a
  // temporary, so it is flushed and closed when the statement ends, before a store opens the file.
  static void writeFile(const std::string& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  // Files may not grow, as on a full disk; returns what frees it again.
  static std::function<void()> fillDisk() {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit none = saved;
    // Only the soft limit drops to 0. The hard limit stays as it was, because a process without
    // privileges may raise its soft limit again only up to the hard one.
    none.rlim_cur = 0;
    // Growing a file past the limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error instead, which is what the store has to
    // handle. This must happen before the limit is set.
    auto old = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &none);
    // Captured by value, since the locals are gone by the time the caller runs this. The limit is
    // lifted before the signal handler returns, so no write can meet the limit with the default
    // action in force.
    return [saved, old] {
      setrlimit(RLIMIT_FSIZE, &saved);
      signal(SIGXFSZ, old);
    };
  }

  TempDir dir_{"store"};
  LogLines logs_;
};

TEST_F(StoreTest, RoundTripThroughRealFileSortedAndReadable) {
  {
    // The inner scope ends this store before the file is examined, so the values checked below can
    // come only from disk.
    engine::FileStore s(path());
    EXPECT_TRUE(s.all().empty());
    s.setInteger("level", 3);
    s.setInteger("alldone", 1);
    s.setInteger("totalcoins", INT_MIN);
    s.setInteger("score", INT_MAX);
    s.setInteger("level", 4);  // overwrite
    s.flush();
  }
  EXPECT_EQ(readText(path()),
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
  // Four, although five keys were asked for: reading an absent key gives 0 and does not add it.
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

TEST_F(StoreTest, ADamagedLineCostsThatLineOnlyAndTheOriginalIsKeptAsBad) {
  struct Case {
    const char* name;
    std::string text;
    std::map<std::string, int> kept;
  };
  // Each text must yield exactly one log line, a repeated key included, although its last value is
  // kept. The binary case passes its length because a C string would end at the first zero byte: 8
  // for the level line, 10 junk bytes, 1 newline and 8 for the score line make 27.
  const std::vector<Case> cases = {
      {"no equals sign", "# wardmedic progress\nlevel=2\nscore\n", {{"level", 2}}},
      {"non-integer", "level=2\nscore=abc\n", {{"level", 2}}},
      {"trailing junk after number", "level=2x\nalldone=1\n", {{"alldone", 1}}},
      {"empty value", "level=\nscore=4\n", {{"score", 4}}},
      {"fraction", "level=1.5\n", {}},
      {"above int range", "level=1\nscore=2147483648\n", {{"level", 1}}},
      {"below int range", "score=-2147483649\nlevel=3\n", {{"level", 3}}},
      {"bad key", "lev el=1\nlevel=4\n", {{"level", 4}}},
      {"empty key", "=1\nminigame1=1\n", {{"minigame1", 1}}},
      {"repeated key: the last wins", "level=1\nlevel=2\n", {{"level", 2}}},
      {"half-written last line", "level=4\nminigame1=1\nminigame2=1\nsco", {{"level", 4}, {"minigame1", 1}, {"minigame2", 1}}},
      {"binary junk", std::string("level=1\n\x7f\x45LF\x02\x01\x01\0\0\0\nscore=5\n", 27), {{"level", 1}, {"score", 5}}},
      {"high bytes", "level=1\n\xff\xfe\xfd\n", {{"level", 1}}},
      {"a byte-order mark elsewhere", "level=1\n\xEF\xBB\xBFscore=2\n", {{"level", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one folder, so the log and the previous case's backup are cleared first. A
    // leftover .bad.1 would fail the check that loading alone makes no copy.
    logs_.clear();
    fs::remove(path() + ".bad.1");
    writeFile(path(), c.text);
    engine::FileStore s(path());
    EXPECT_EQ(s.all(), c.kept);
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find(path()), std::string::npos) << logs_[0];
    EXPECT_NE(logs_[0].find(".bad"), std::string::npos) << logs_[0];

    // Reading alone changes nothing on disk; the first write keeps the original aside.
    EXPECT_FALSE(fs::exists(path() + ".bad.1"));
    s.setInteger("alldone", 1);
    s.flush();
    EXPECT_EQ(readText(path() + ".bad.1"), c.text);
    // The repaired file must hold the surviving keys plus the new one. For "level=2x" with
    // alldone=1 that is still just alldone=1, because the damaged level is not brought back.
    std::map<std::string, int> expected = c.kept;
    expected["alldone"] = 1;
    EXPECT_EQ(engine::FileStore(path()).all(), expected);
    // Once rewritten the file is sound: a later write keeps the backup as it was.
    writeFile(path() + ".bad.1", "first backup");
    s.setInteger("score", 1);
    s.flush();
    EXPECT_EQ(readText(path() + ".bad.1"), "first backup");
  }
}

// Each damage keeps its own numbered copy, the newest few; a second window that opened the
// same damaged file before the first repaired it keeps no copy of the repaired file.
TEST_F(StoreTest, DamagedOriginalsAreNumberedCopiesNeverOverwritten) {
  writeFile(path(), "level=1\nbroken 0\n");
  // Both stores load while the file is still damaged. The first flush repairs it and makes .bad.1;
  // the second must judge the file as it is now, not as it was at load, or a .bad.2 holding sound
  // data would appear.
  engine::FileStore first(path()), second(path());
  first.setInteger("score", 5);
  first.flush();
  second.setInteger("alldone", 1);
  second.flush();
  EXPECT_EQ(readText(path() + ".bad.1"), "level=1\nbroken 0\n");
  EXPECT_FALSE(fs::exists(path() + ".bad.2"));
  EXPECT_EQ(engine::FileStore(path()).all(), (std::map<std::string, int>{{"alldone", 1}, {"level", 1}, {"score", 5}}));

  // Copy 1 exists already and this loop adds one per round, up to number kBadCopies + 2, so the
  // two oldest must go. The names expected below fit a kBadCopies of 5: copies 1 to 7 are made and
  // 3 to 7 remain. Changing the constant means changing that list.
  for (int damage = 2; damage <= engine::FileStore::kBadCopies + 2; ++damage) {
    writeFile(path(), "damage " + std::to_string(damage) + "\n");
    engine::FileStore s(path());
    s.setInteger("level", 2);
    s.flush();
  }
  std::vector<std::string> copies;
  for (const auto& e : fs::directory_iterator(dir_.path))
    if (e.path().filename() != "store.txt") copies.push_back(e.path().filename());
  // Directory iteration has no set order. Sorting as text matches the numeric order only while the
  // copy numbers have a single digit.
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(copies, (std::vector<std::string>{"store.txt.bad.3", "store.txt.bad.4", "store.txt.bad.5",
                                              "store.txt.bad.6", "store.txt.bad.7"}));
  EXPECT_EQ(readText(path() + ".bad.7"), "damage 7\n");
}

TEST_F(StoreTest, LeadingByteOrderMarkIsIgnored) {
  // The mark counts as harmless only at the very start of the file. The damage table above has the
  // same three bytes on a later line, where they cost that line.
  writeFile(path(), "\xEF\xBB\xBF# wardmedic progress\r\nlevel=3\r\n");
  engine::FileStore s(path());
  EXPECT_EQ(s.all(), (std::map<std::string, int>{{"level", 3}}));
  EXPECT_TRUE(logs_.empty());
}

TEST_F(StoreTest, RangesClampWhatIsReadAndWritten) {
  const engine::StoreRanges ranges = {{"level", {0, 4}}, {"totalcoins", {0, 1'000'000'000}}};
  writeFile(path(), "level=-5\ntotalcoins=2147483647\nscore=-2147483648\n");
  engine::FileStore s(path(), ranges);
  EXPECT_EQ(s.getInteger("level"), 0);
  EXPECT_EQ(s.getInteger("totalcoins"), 1'000'000'000);
  EXPECT_EQ(s.getInteger("score"), INT_MIN);  // no range given: any int
  // Two values were clamped, level from -5 to 0 and totalcoins from 2147483647 to 1000000000, yet
  // loading gives one line for the whole file.
  EXPECT_EQ(logs_.size(), 1u);
  s.setInteger("level", 9);
  EXPECT_EQ(s.getInteger("level"), 4);
  // Already at the top of its range, so adding 500 leaves it there. The score below has no range
  // and stops at the limit of int instead.
  s.addInteger("totalcoins", 500);
  EXPECT_EQ(s.getInteger("totalcoins"), 1'000'000'000);
  s.addInteger("score", -1);
  EXPECT_EQ(s.getInteger("score"), INT_MIN);
}

TEST(StoreSaturatingAdd, HoldsAtTheIntLimits) {
  struct Case {
    int a, b, sum;
  };
  // Opposite signs cannot overflow: INT_MIN + INT_MAX is exactly -1 and must not be clamped. The
  // other limit cases need care because overflow of a signed int is undefined in C++, so the
  // result cannot be tested after a plain addition.
  for (const Case& c : {Case{2, 3, 5}, Case{INT_MAX, 1, INT_MAX}, Case{INT_MAX - 1, 1, INT_MAX},
                        Case{INT_MIN, -1, INT_MIN}, Case{INT_MIN, INT_MAX, -1}, Case{INT_MAX, INT_MAX, INT_MAX}}) {
    EXPECT_EQ(engine::saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
  }
}

// What each kind of path gives: the keys read, and whether a write goes through to it.
TEST_F(StoreTest, PathsThatAreNotPlainFilesAreFollowedOrLeftAlone) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string& dir)> make;  // returns the store path
    std::map<std::string, int> read;
    bool writable;
    int logLines;
  };
  auto file = [](const std::string& dir) {
    writeFile(dir + "/real.txt", "level=2\n");
    return dir + "/real.txt";
  };
  // The refused paths expect no keys, no writing and one log line. /dev/zero has no end, so
  // reading it until the end would not finish, and /proc/self/mem can be opened but fails when
  // read from its start.
  const std::vector<Case> cases = {
      {"symlink to the real store", [&](const std::string& d) {
         fs::create_symlink(file(d), d + "/link.txt");
         return d + "/link.txt";
       }, {{"level", 2}}, true, 0},
      {"relative symlink through another", [&](const std::string& d) {
         file(d);
         fs::create_symlink("real.txt", d + "/a");
         fs::create_symlink("a", d + "/b");
         return d + "/b";
       }, {{"level", 2}}, true, 0},
      {"dangling symlink: the target is created", [](const std::string& d) {
         fs::create_symlink("made.txt", d + "/link.txt");
         return d + "/link.txt";
       }, {}, true, 0},
      {"symlink loop", [](const std::string& d) {
         fs::create_symlink("y", d + "/x");
         fs::create_symlink("x", d + "/y");
         return d + "/x";
       }, {}, false, 1},
      {"folder", [](const std::string& d) {
         fs::create_directory(d + "/store.txt");
         return d + "/store.txt";
       }, {}, false, 1},
      {"fifo: refused without blocking", [](const std::string& d) {
         // Opening a fifo for reading normally waits for a writer. None comes here, so a store
         // that opened it in the plain way would hang the test.
         mkfifo((d + "/fifo").c_str(), 0600);
         return d + "/fifo";
       }, {}, false, 1},
      {"device node", [](const std::string&) { return std::string("/dev/zero"); }, {}, false, 1},
      {"too large", [](const std::string& d) {
         std::string big = "level=1\n";
         // One byte over the limit. The first line is a valid level=1, so the empty result
         // expected shows that the file is refused as a whole and not read in part.
         big.resize(engine::FileStore::kMaxBytes + 1, '#');
         writeFile(d + "/big.txt", big);
         return d + "/big.txt";
       }, {}, false, 1},
      {"exists but a read fails", [](const std::string&) { return std::string("/proc/self/mem"); }, {}, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_.path);
    fs::create_directory(dir_.path);
    logs_.clear();
    std::string p = c.make(dir_.path);
    // symlink_status looks at the link itself and does not follow it. A write that put a plain
    // file where the link was would therefore show as a changed type.
    auto before = fs::symlink_status(p).type();
    engine::FileStore s(p);
    EXPECT_EQ(s.all(), c.read);
    EXPECT_EQ(s.writable(), c.writable);
    EXPECT_EQ(static_cast<int>(logs_.size()), c.logLines);
    s.setInteger("level", 3);
    s.flush();
    // The second flush would repeat the message if the refusal were logged per write.
    s.flush();
    EXPECT_EQ(static_cast<int>(logs_.size()), c.logLines) << "a refused store says so once";
    EXPECT_EQ(fs::symlink_status(p).type(), before) << "the path itself is never replaced";
    if (c.writable) EXPECT_EQ(engine::FileStore(p).getInteger("level"), 3);
  }
}

// Run in a child process without root's right to read every file.
TEST_F(StoreTest, UnreadableFileIsNeverReplaced) {
  writeFile(path(), "level=4\nminigame1=1\n");
  chmod(path().c_str(), 0);
  const uid_t nobody = 65534;
  // Replacing a file by rename needs write permission on the folder, not on the file. Handing the
  // folder to the child's user makes a replacement possible, so an unchanged file shows the
  // store's restraint and not a lack of permission.
  if (geteuid() == 0) ASSERT_EQ(chown(dir_.path.c_str(), nobody, nobody), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Groups go first and the user id last, because after setuid the process no longer has the
    // right to change its groups.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(10);
    int lines = 0;
    // The child has its own copy of memory, so lines collected there would not reach the parent's
    // logs_. It counts them itself and reports through its exit code.
    engine::setLogSink([&](const std::string&) { ++lines; });
    engine::FileStore s(path());
    if (!s.all().empty()) _exit(11);
    if (lines != 1) _exit(12);
    s.setInteger("level", 1);
    s.flush();
    // _exit skips destructors and exit handlers. A normal return would let the child go on as a
    // second test run and clean up the folder the parent still needs.
    _exit(s.writable() ? 13 : 0);
  }
  int status = -1;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: cannot drop root; 11: read anyway; 12: not one log line; 13: writable";
  // The mode is restored so that a parent that is not root can read the file for the comparison.
  chmod(path().c_str(), 0644);
  EXPECT_EQ(readText(path()), "level=4\nminigame1=1\n");
}

TEST_F(StoreTest, PlantedTemporaryNamesCannotRedirectTheWrite) {
  writeFile(path(), "level=1\n");
  writeFile(path("victim"), "untouched");
  // A store writing to a fixed name such as store.txt.tmp would follow this link and overwrite the
  // victim file. The write must succeed all the same, and without a log line.
  fs::create_symlink(path("victim"), path() + ".tmp");
  engine::FileStore s(path());
  s.setInteger("level", 2);
  s.flush();
  EXPECT_EQ(readText(path("victim")), "untouched");
  EXPECT_EQ(engine::FileStore(path()).getInteger("level"), 2);
  EXPECT_TRUE(logs_.empty());
}

TEST_F(StoreTest, TwoInstancesKeepEachOthersWrites) {
  engine::FileStore a(path()), b(path());
  a.setInteger("level", 2);
  a.flush();
  b.setInteger("score", 40);
  b.flush();  // b never read level=2, yet keeps it
  a.setInteger("minigame1", 1);
  a.flush();
  EXPECT_EQ(engine::FileStore(path()).all(),
            (std::map<std::string, int>{{"level", 2}, {"minigame1", 1}, {"score", 40}}));
  EXPECT_EQ(a.getInteger("score"), 40);  // a write also brings in the other's keys
}

// The game's keys merged by their rules: unlocks and best scores never go back, coins keep
// both writers' gains, a winning write lowers, keys without a rule take the writer's.
TEST(StoreMerge, EachKeyByItsRule) {
  const engine::StoreRanges rules = keys::ranges();
  struct Case {
    const char* name;
    std::map<std::string, int> file;
    // As the cases use it, in order: the values held here, the values last known from the file,
    // the keys set here, and the keys whose write wins over the rules.
    engine::StoreEdits mine;
    std::map<std::string, int> merged;
  };
  // Coins merge by gain: the file has 240, this side went from 100 to 120, so 240 + 20 = 260. A
  // key absent from the second map counts from 0, so 50 coins are a gain of 50, and 999999999 + 50
  // stops at the range's 1000000000.
  const std::vector<Case> cases = {
      {"older level loses", {{"level", 3}}, {{{"level", 1}}, {{"level", 0}}, {"level"}, {}}, {{"level", 3}}},
      {"newer level wins", {{"level", 1}}, {{{"level", 2}}, {{"level", 1}}, {"level"}, {}}, {{"level", 2}}},
      {"best score: the larger", {{"score", 140}}, {{{"score", 90}}, {}, {"score"}, {}}, {{"score", 140}}},
      {"flags only go up", {{"minigame2", 1}}, {{{"minigame2", 0}}, {}, {"minigame2"}, {}}, {{"minigame2", 1}}},
      {"both coin gains kept", {{"totalcoins", 240}}, {{{"totalcoins", 120}}, {{"totalcoins", 100}}, {"totalcoins"}, {}},
       {{"totalcoins", 260}}},
      {"coins saturate", {{"totalcoins", 999'999'999}}, {{{"totalcoins", 50}}, {}, {"totalcoins"}, {}},
       {{"totalcoins", 1'000'000'000}}},
      {"a winning write lowers", {{"level", 4}, {"totalcoins", 9}},
       {{{"level", 0}, {"totalcoins", 0}}, {}, {"level", "totalcoins"}, {"level", "totalcoins"}},
       {{"level", 0}, {"totalcoins", 0}}},
      {"keys not set here keep the file's", {{"level", 1}, {"totalcoins", 5}},
       {{{"level", 3}, {"totalcoins", 80}}, {{"level", 3}, {"totalcoins", 80}}, {}, {}},
       {{"level", 1}, {"totalcoins", 5}}},
      {"a key the file lost is kept", {}, {{{"alldone", 1}}, {{"alldone", 1}}, {}, {}}, {{"alldone", 1}}},
      {"a key without a rule: the writer's", {{"other", 7}}, {{{"other", 2}}, {}, {"other"}, {}}, {{"other", 2}}},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::mergeStore(c.file, c.mine, rules), c.merged) << c.name;
}

// Three ways progress was lost, each ending with the newest progress on disk: a second
// window writing older values over newer, a held lock and a full disk that are freed.
TEST_F(StoreTest, TheNewestProgressEndsOnDisk) {
  auto holdLock = [this] {
    // flock belongs to the open file description, so this lock also shuts out a store in the same
    // process that opens the folder for itself. Closing the descriptor releases it.
    int fd = open(dir_.path.c_str(), O_RDONLY | O_DIRECTORY);
    flock(fd, LOCK_EX);
    return std::function<void()>([fd] { close(fd); });
  };
  struct Case {
    const char* name;
    std::function<std::function<void()>()> fault;  // returns what frees it
  };
  const std::vector<Case> cases = {{"a second window", nullptr}, {"a held lock", holdLock}, {"a full disk", fillDisk}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(path());
    logs_.clear();
    // Both open before anything is saved, so the older one knows nothing of the newer one's values
    // and its coins count from 0.
    engine::FileStore older(path(), keys::ranges()), newer(path(), keys::ranges());
    // The newer window reaches the third entry with a best score and coins.
    for (auto [k, v] : std::map<std::string, int>{{"level", 3}, {"minigame1", 1}, {"minigame2", 1}, {"score", 140}, {"totalcoins", 140}})
      newer.setInteger(k, v);
    newer.flush();
    // The older one, still at the start, finishes the dress-up room and a germ game.
    std::function<void()> release = c.fault ? c.fault() : nullptr;
    older.setInteger("level", 1);
    older.addInteger("totalcoins", 20);
    older.setInteger("score", 20);
    if (release) {
      // No waiting time is given, so each attempt fails at once while the fault lasts. The repeats
      // also show that the unsaved values outlive several failures.
      for (int retry = 0; retry < 3; ++retry) EXPECT_FALSE(older.save(std::chrono::milliseconds(0)));
      EXPECT_EQ(logs_.size(), 1u) << "a failure repeated by retries is logged once";
      EXPECT_NE(older.failure().find(path()), std::string::npos) << older.failure();
      // The failed attempts left the newer window's 140 coins on disk, and the file can still be
      // read during the fault.
      EXPECT_EQ(engine::FileStore(path()).getInteger("totalcoins"), 140);
      release();
      EXPECT_TRUE(older.saveWithin(std::chrono::seconds(1)));
      EXPECT_TRUE(older.failure().empty());
    } else {
      older.flush();
    }
    // Level and score keep the larger value, 3 over 1 and 140 over 20, while the coins add up: 140
    // + 20 = 160. The retries must not count the 20 more than once.
    EXPECT_EQ(engine::FileStore(path()).all(),
              (std::map<std::string, int>{{"level", 3}, {"minigame1", 1}, {"minigame2", 1}, {"score", 140},
                                          {"totalcoins", 160}}));
    EXPECT_EQ(older.getInteger("level"), 3) << "the write brings the other's progress into memory";
  }
}

// A reload takes in what another window saved and keeps what is not saved here yet.
TEST_F(StoreTest, ReloadTakesInOtherWritesAndKeepsUnsavedOnes) {
  engine::FileStore a(path(), keys::ranges()), b(path(), keys::ranges());
  a.addInteger("totalcoins", 30);  // not saved yet
  b.setInteger("level", 2);
  b.addInteger("totalcoins", 50);
  b.flush();
  // The unsaved gain is put on top of the reloaded value: 50 from the file plus 30 held here gives
  // 80.
  a.reload();
  EXPECT_EQ(a.getInteger("level"), 2);
  EXPECT_EQ(a.getInteger("totalcoins"), 80);
  EXPECT_TRUE(a.hasUnsavedChanges());
  // Still 80 and not 110: after a reload the gain is measured from the reloaded 50, so saving adds
  // the 30 once.
  a.flush();
  EXPECT_EQ(engine::FileStore(path()).getInteger("totalcoins"), 80);
}

// A writer killed at any point leaves either the old or the new file, never a torn one.
TEST_F(StoreTest, KillDuringRepeatedWritesNeverTearsTheFile) {
  const int kills = 40;
  for (int round = 0; round < kills; ++round) {
    // The pipe tells the parent when the child has finished a chosen number of flushes, so the
    // kill needs no guessed delay.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      engine::setLogSink({});
      engine::FileStore s(path());
      for (int i = 0;; ++i) {
        // All twenty keys get the same number in each pass, so a file mixed from two passes would
        // show unequal values.
        for (int k = 0; k < 20; ++k) s.setInteger("key" + std::to_string(k), i);
        s.flush();
        // The byte goes out after the first, second or third flush, depending on the round. The
        // child then keeps writing, so the kill lands at varying points of a later write.
        if (i == round % 3) (void)!write(ready[1], "x", 1);
      }
    }
    // The parent must close its own writing end. Otherwise a child that died early would leave the
    // read below waiting for good, instead of returning 0 and failing the test.
    close(ready[1]);
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting until the child is gone makes sure that nothing writes to the file while it is
    // checked.
    waitpid(child, &status, 0);
    close(ready[0]);
    logs_.clear();
    engine::FileStore after(path());
    EXPECT_TRUE(logs_.empty()) << "round " << round << ": " << (logs_.empty() ? "" : logs_[0]);
    ASSERT_EQ(after.all().size(), 20u) << "round " << round;
    int first = after.getInteger("key0");
    for (const auto& [k, v] : after.all()) EXPECT_EQ(v, first) << k;
  }
}

// A write sweeps the leftovers of killed writes, and only names that are exactly its own.
TEST_F(StoreTest, FlushReplacesOldContentAndSweepsOnlyItsOwnLeftovers) {
  writeFile(path(), "# wardmedic progress\nlevel=1\nscore=9\n");
  // Swept names have .tmp or .bad.tmp followed by exactly three parts. The other list misses that
  // by a little each time: two parts, four parts, a letter where a number belongs, a further
  // ending, or 5G where 5f would pass.
  const std::vector<std::string> leftovers = {".tmp.123.4.5f", ".bad.tmp.123.4.6"};
  const std::vector<std::string> others = {".tmp", ".tmpl", ".tmp.123.4", ".tmp.123.4.5f.txt", ".tmp.x.4.5",
                                           ".tmp.1.2.3.4", ".bad.1", ".bad.tmp", ".tmp.123.4.5G"};
  for (const auto& n : leftovers) writeFile(path() + n, "left by a killed write");
  for (const auto& n : others) writeFile(path() + n, "someone else's");
  engine::FileStore s(path());
  EXPECT_EQ(s.getInteger("score"), 9);
  s.setInteger("level", 3);
  s.flush();
  EXPECT_EQ(readText(path()), "# wardmedic progress\nlevel=3\nscore=9\n");
  std::vector<std::string> names, expected{"store.txt"};
  for (const auto& e : fs::directory_iterator(dir_.path)) names.push_back(e.path().filename());
  for (const auto& n : others) expected.push_back("store.txt" + n);
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  // Comparing the whole folder checks three things at once: the leftovers are gone, the other
  // names remain, and this write left no temporary file of its own.
  EXPECT_EQ(names, expected);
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
  // Files may not grow: the temporary file cannot be written.
  writeFile(path(), "level=1\n");
  engine::FileStore s(path());
  s.setInteger("level", 6);
  std::function<void()> freeDisk = fillDisk();
  s.flush();
  // The limit holds for the whole process, including test output sent to a file, so it is lifted
  // before any check can print.
  freeDisk();
  EXPECT_EQ(logs_.size(), 1u);
  EXPECT_EQ(s.getInteger("level"), 6);
  EXPECT_EQ(readText(path()), "level=1\n");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_.path)) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"store.txt"}) << "no temporary file is left";
  // Nothing is set again before this flush, so it succeeds only if the failed one left level=6
  // marked as unsaved.
  s.flush();  // the next write goes through
  EXPECT_EQ(engine::FileStore(path()).getInteger("level"), 6);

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
  // An equals sign or a line break in a key would change how its line reads back, so such keys are
  // turned away when set and do not reach the file.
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

TEST(StoreDefaultPath, FollowsXdgDataHomeOnlyWhenAbsoluteAndRefusesARelativeHome) {
  const char* oldXdg = getenv("XDG_DATA_HOME");
  const char* oldHome = getenv("HOME");
  // Copied at once, because setenv and unsetenv may invalidate the pointers from getenv. Later the
  // old pointers serve only to tell an unset variable from an empty one.
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  setenv("HOME", "/home/tester", 1);
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(engine::FileStore::defaultPath(), "/data/xdg/wardmedic/store.txt");
  setenv("XDG_DATA_HOME", "relative/xdg", 1);
  EXPECT_EQ(engine::FileStore::defaultPath(), "/home/tester/.local/share/wardmedic/store.txt");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(engine::FileStore::defaultPath(), "/home/tester/.local/share/wardmedic/store.txt");
  // A relative home would put the store under the current folder: no default at all.
  setenv("HOME", "tester", 1);
  std::string problem;
  EXPECT_EQ(engine::FileStore::defaultPath(&problem), "");
  EXPECT_NE(problem.find("'tester' is not an absolute path"), std::string::npos) << problem;
  // XDG_DATA_HOME was unset above, so it needs putting back only if it existed. HOME still holds
  // the test's value and has to be restored or removed.
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

TEST(ProcessStore, DefaultsToMemoryAndCanBeReplaced) {
  // The store belongs to the whole process, so this also drops whatever an earlier test left in
  // it.
  engine::setStore(nullptr);
  engine::store().setInteger("level", 3);
  engine::store().flush();  // nothing on disk, nothing to fail
  EXPECT_EQ(engine::store().getInteger("level"), 3);

  auto mine = std::make_shared<engine::FileStore>("/nonexistent-dir-for-test/store.txt");
  engine::setStore(mine);
  EXPECT_EQ(&engine::store(), mine.get());
  EXPECT_EQ(engine::store().getInteger("level"), 0);
  // This releases the file store for later tests, and the 0 below shows that the level 3 from the
  // first memory store is not carried over.
  engine::setStore(nullptr);
  EXPECT_EQ(engine::store().getInteger("level"), 0);  // a fresh memory store
}

}  // namespace

// The game's own key table holds every store the game runs on (the harness's included):
// a level past the last entry is the last entry, and coins saturate instead of wrapping.
TEST(ProgressRanges, HoldTheGamesKeysInTheStoreItRunsOn) {
  Harness h;
  progress::set(keys::level, 9);
  EXPECT_EQ(progress::get(keys::level), 4);
  progress::set(keys::minigame2, -3);
  EXPECT_EQ(progress::get(keys::minigame2), 0);
  progress::set(keys::totalcoins, 999'999'990);
  // Two limits act in turn: 999999990 + 2000000000 exceeds int and becomes 2147483647, then the
  // key's range brings it down to 1000000000. A plain sum would overflow before the range could
  // apply.
  progress::set(keys::totalcoins, engine::saturatingAdd(progress::get(keys::totalcoins), 2'000'000'000));
  EXPECT_EQ(progress::get(keys::totalcoins), 1'000'000'000);
  // This catches a key added to the table without a range, which the store would otherwise accept
  // at any int value.
  for (const std::string& key : keys::all()) EXPECT_EQ(keys::ranges().count(key), 1u) << key << " has a range";
}
