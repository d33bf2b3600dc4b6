// Damaged and hostile input: the program given odd files, paths and signals, and
// damaged pictures. Every run of the program is bounded by this test's own deadline.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "platform/Script.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Used as a wall-clock limit by finish and readErrUntil, and as a processor-time limit inside the
// child. A program blocked on a read uses no processor time, so only the wall-clock limit ends
// that kind of hang.
constexpr double kDeadline = 60;  // seconds; the sanitizer build is slow

// A started program and the read ends of its two output pipes, owned by whoever called start.
// finish closes both and reaps the process, so a Child goes to finish once.
struct Child {
  pid_t pid = -1;
  int out = -1, err = -1;
};

struct Finished {
  bool timedOut = false;
  int status = -1;  // exit status, or -1 when killed by a signal
  std::string out, err;
};

// `inChild` runs in the child after its output is redirected, before the program starts.
Child start(const std::vector<std::string>& args, const std::function<void()>& inChild = nullptr) {
  // Owns the argument strings that argv points into below, so it must stay unchanged until execv.
  std::vector<std::string> all{std::string(WARDMEDIC_BUILD_DIR) + "/wardmedic"};
  all.insert(all.end(), args.begin(), args.end());
  int o[2], e[2];
  if (pipe(o) != 0 || pipe(e) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(o[1], STDOUT_FILENO);
    dup2(e[1], STDERR_FILENO);
    // With the originals closed, descriptors 1 and 2 are the child's only pipe ends. An inChild
    // that closes or replaces stdout then really ends that pipe, and the parent reads its end of
    // file.
    close(o[0]), close(o[1]), close(e[0]), close(e[1]);
    if (inChild) inChild();
    // The limit survives execv, so a program stuck in a busy loop is killed by a signal, which
    // finish reports as status -1.
    rlimit cpu{static_cast<rlim_t>(kDeadline), static_cast<rlim_t>(kDeadline)};
    setrlimit(RLIMIT_CPU, &cpu);
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit leaves without running the exit handlers or flushing
    // the buffers copied from the test runner, and 127 matches none of the statuses the cases
    // expect.
    _exit(127);
  }
  // The parent must drop its write ends: while one is open, read never reports end of file and
  // finish would wait out the whole deadline.
  close(o[1]), close(e[1]);
  return {pid, o[0], e[0]};
}

// Collects the output until the child ends; kills it at the deadline.
Finished finish(Child c) {
  Finished f;
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kDeadline);
  pollfd fds[2] = {{c.out, POLLIN, 0}, {c.err, POLLIN, 0}};
  std::string* into[2] = {&f.out, &f.err};
  int open = 2;
  while (open > 0) {
    // Worked out afresh on each pass, so a program that keeps printing cannot stretch the
    // deadline. A remainder under one millisecond rounds down to 0 and counts as expired.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      f.timedOut = true;
      kill(c.pid, SIGKILL);
      break;
    }
    // An interrupted poll returns a negative value and goes round again with the time that is
    // left. Waiting on both pipes together keeps the child from stalling on a full one while the
    // parent sits on the other.
    if (poll(fds, 2, static_cast<int>(left.count())) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      // A closed stream has fd -1, which poll ignores. POLLHUP has to count too, because a pipe
      // whose writer has gone may report it without POLLIN; the read then returns 0 and the stream
      // is closed.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buf[4096];
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        into[i]->append(buf, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  // Only after a kill at the deadline can a pipe still be open here.
  for (auto& p : fds)
    if (p.fd >= 0) close(p.fd);
  int status = 0;
  waitpid(c.pid, &status, 0);
  // A program that handles SIGTERM and exits with 143 gives 143 here; one that SIGTERM kills
  // outright gives -1.
  f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return f;
}

// For cases that need nothing done while the program runs. The lock and signal tests call start
// and finish separately so they can act in between.
Finished runGameBounded(const std::vector<std::string>& args, const std::function<void()>& inChild = nullptr) {
  return finish(start(args, inChild));
}

// Reads the child's stderr until `text` appears (or the deadline); returns what was read.
std::string readErrUntil(const Child& c, const std::string& text) {
  std::string err;
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kDeadline);
  while (err.find(text) == std::string::npos && std::chrono::steady_clock::now() < until) {
    pollfd p{c.err, POLLIN, 0};
    // Waits in slices of 100 ms so that the loop checks the deadline even when the child prints
    // nothing.
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    ssize_t n = read(c.err, buf, sizeof buf);
    // End of file or an error ends the wait early, so the caller must check that the text is
    // really in the result.
    if (n <= 0) break;
    // The read may go beyond the wanted text, and what it took is gone from the pipe. A caller
    // that wants the full stderr puts this result in front of what finish returns.
    err.append(buf, static_cast<size_t>(n));
  }
  return err;
}

// Scripts and the command line: a bad input ends the program at once with status 2 and
// the reason on stderr; nothing blocks.
TEST(HostileInput, ScriptsAndSecondsOutsideTheirLimitsExitTwoWithTheReason) {
  TempDir t("hard");
  // One byte past 4 MiB: 4 x 1024 x 1024 + 1 = 4194305.
  std::string big(4 * 1024 * 1024 + 1, '#');
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string mention;
  };
  const std::vector<Case> cases = {
      {"script is a folder", {"--script", t.path}, 2, "not a regular file"},
      {"script is a device", {"--script", "/dev/zero"}, 2, "not a regular file"},
      {"script is a fifo", {"--script", t.fifo("pipe")}, 2, "not a regular file"},
      {"script too large", {"--script", t.file("big.txt", big)}, 2, "larger than"},
      {"script missing", {"--script", t.path + "/absent.txt"}, 2, "cannot read script"},
      {"time past a day", {"--script", t.file("late.txt", "1e15 quit\n")}, 2, "past 24 hours"},
      {"endless drag", {"--script", t.file("drag.txt", "0 drag 1 2 3 4 1e300\n")}, 2, "longer than 24 hours"},
      {"seconds past a day", {"--seconds", "1e15"}, 2, "more than 24 hours"},
      {"overlapping day-long drags", {"--script", t.file("drags.txt", "0 drag 1 2 3 4 86400\n0 drag 1 2 3 4 86400\n")},
       2, "add up to more than 24 hours"},
      {"more shots than a run may take", {"--script", t.file("shots.txt", [] {
         std::string s;
         // The loop includes the limit itself, so it writes one line more than the limit: with
         // 10000, the shots run from 0.png to 10000.png, which is 10001.
         for (int i = 0; i <= platform::kMaxScriptShots; ++i) s += "0 shot " + std::to_string(i) + ".png\n";
         return s;
       }())}, 2, "more than 10000 shots"},
      {"an unknown key set", {"--set", "levels=1"}, 2, "'levels' is not a progress key"},
      {"script with a byte-order mark", {"--script", t.file("bom.txt", "\xEF\xBB\xBF" "0.1 quit\n")}, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args{"--headless", "--assets", assetRoot(), "--store", t.path + "/store.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Finished f = runGameBounded(args);
    // ASSERT leaves the whole test, so a hang costs one deadline and not another for each later
    // case. An empty mention, checked below, is found in any text, so such a case tests the status
    // alone.
    ASSERT_FALSE(f.timedOut);
    EXPECT_EQ(f.status, c.status) << f.err;
    EXPECT_NE(f.err.find(c.mention), std::string::npos) << f.err;
  }
}

// The store through the program: what a run reads, and what stays on disk.
TEST(HostileInput, StoreFilesOfEveryKindNeverStopTheGameNorLoseProgress) {
  // `store` prepares the file and returns the path to pass to the program; `after`, where there is
  // one, looks at the disk once the run has ended.
  struct Case {
    const char* name;
    std::function<std::string(TempDir&)> store;
    std::vector<std::string> dumped;  // must appear in the state the run prints
    std::string mention;              // in stderr
    std::function<void(TempDir&, const std::string&)> after;
  };
  const std::vector<Case> cases = {
      {"a damaged line", [](TempDir& t) { return t.file("s.txt", "level=4\nminigame1=1\nminigame2=\x01\x02\n"); },
       {"\"level\": 4", "\"minigame1\": 1", "\"alldone\": 1"}, ".bad",
       [](TempDir&, const std::string& p) {
         // The file as found is kept byte for byte under a new name. The store is written again
         // with its two readable lines and the alldone=1 from --set; the damaged minigame2 line is
         // left out.
         EXPECT_EQ(readText(p + ".bad.1"), "level=4\nminigame1=1\nminigame2=\x01\x02\n");
         EXPECT_EQ(readText(p), "# wardmedic progress\nalldone=1\nlevel=4\nminigame1=1\n");
       }},
      {"values out of range", [](TempDir& t) { return t.file("s.txt", "level=-5\ntotalcoins=2147483647\nscore=-1\n"); },
       {"\"level\": 0", "\"totalcoins\": 1000000000", "\"score\": 0"}, "out of its range", nullptr},
      {"a byte-order mark", [](TempDir& t) { return t.file("s.txt", "\xEF\xBB\xBFlevel=3\n"); }, {"\"level\": 3"}, "",
       nullptr},
      {"a device", [](TempDir&) { return std::string("/dev/zero"); }, {"\"level\": 0"}, "not a regular file", nullptr},
      {"a fifo", [](TempDir& t) { return t.fifo("s.txt"); }, {"\"level\": 0"}, "not a regular file",
       [](TempDir&, const std::string& p) { EXPECT_TRUE(fs::is_fifo(p)); }},
      {"a symlink", [](TempDir& t) {
         std::string real = t.file("real.txt", "level=2\n");
         fs::create_symlink(real, t.path + "/link.txt");
         return t.path + "/link.txt";
       }, {"\"level\": 2", "\"alldone\": 1"}, "",
       [](TempDir& t, const std::string& p) {
         // A save that renamed a new file over the link would turn it into a plain file and leave
         // real.txt with its old content, so both are checked.
         EXPECT_TRUE(fs::is_symlink(p));
         EXPECT_EQ(readText(t.path + "/real.txt"), "# wardmedic progress\nalldone=1\nlevel=2\n");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, since several use the name s.txt and a run can leave a .bad file
    // beside it.
    TempDir t("hard");
    std::string store = c.store(t);
    // Setting alldone gives the run a change to save, so the cases cover writing the store as well
    // as reading it.
    Finished f = runGameBounded({"--headless", "--assets", assetRoot(), "--store", store, "--set", "alldone=1",
                                 "--seconds", "0.1", "--dump-state"});
    ASSERT_FALSE(f.timedOut);
    EXPECT_EQ(f.status, 0) << f.err;
    for (const auto& d : c.dumped) EXPECT_NE(f.out.find(d), std::string::npos) << d << " in " << f.out;
    EXPECT_NE(f.err.find(c.mention), std::string::npos) << f.err;
    if (c.after) c.after(t, store);
  }
}

// Outputs that cannot be written and places that are refused: the run says why and its
// exit status is not 0. A closed output pipe is a failed write, not death by SIGPIPE.
TEST(HostileInput, FailedOutputsAndRefusedPlacesExitNonZeroWithTheReason) {
  TempDir t("hard");
  // Runs in the child and puts the file in place of the stdout pipe. Writes to /dev/full fail with
  // "no space left on device", as on a full disk.
  auto stdoutTo = [](const char* file) { return [file] { dup2(open(file, O_WRONLY), STDOUT_FILENO); }; };
  // With p[0] closed the pipe has no reader, so a write to stdout raises SIGPIPE, or fails with
  // EPIPE where that signal is ignored.
  auto closedPipe = [] {
    int p[2];
    if (pipe(p) == 0) dup2(p[1], STDOUT_FILENO), close(p[0]), close(p[1]);
  };
  // XDG_DATA_HOME, where set, comes before HOME by convention, so it is removed to let HOME
  // decide. Both changes stay in the child.
  auto relativeHome = [] {
    setenv("HOME", "relative/home", 1);
    unsetenv("XDG_DATA_HOME");
  };
  const std::string store = t.path + "/store.txt";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::function<void()> inChild;
    int status;
    std::string mention;
  };
  const std::vector<Case> cases = {
      {"state to a full output", {"--store", store, "--dump-state"}, stdoutTo("/dev/full"), 1, "standard output"},
      {"state to a closed pipe", {"--store", store, "--dump-state"}, closedPipe, 1, "standard output"},
      {"state to a closed output", {"--store", store, "--dump-state"}, [] { close(STDOUT_FILENO); }, 1, "standard output"},
      {"shot into a missing folder", {"--store", store, "--shot", t.path + "/absent/shot.png"}, nullptr, 1,
       "absent/shot.png"},
      {"a relative home", {}, relativeHome, 2, "'relative/home' is not an absolute path"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No --store here: the relative home case must fall back on the default place, so the other
    // cases bring their own.
    std::vector<std::string> args{"--headless", "--assets", assetRoot(), "--seconds", "0.1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Finished f = runGameBounded(args, c.inChild);
    ASSERT_FALSE(f.timedOut);
    EXPECT_EQ(f.status, c.status) << "-1: killed by a signal; " << f.err;
    EXPECT_NE(f.err.find(c.mention), std::string::npos) << f.err;
  }
  EXPECT_FALSE(fs::exists("relative")) << "nothing was made under the current folder";
}

// Another instance holds the store's folder lock when the dress-up room is finished. Freed
// while the game still runs, the save is retried and the progress reaches the disk, with
// what the other instance wrote meanwhile; held to the end, the exit status says the
// progress is not saved, and one line names the file and the reason.
TEST(HostileInput, AFailedSaveIsRetriedUntilExit) {
  for (bool freed : {true, false}) {
    SCOPED_TRACE(freed ? "lock freed" : "lock held to the end");
    TempDir t("hard");
    const std::string store = t.path + "/store.txt";
    // A flock belongs to the open file description, which fork shares. Without O_CLOEXEC the
    // program would keep a copy, and the close below would not free the lock.
    int lock = open(t.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);  // not held by the child
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    Child c = start({"--headless", "--assets", assetRoot(), "--store", store, "--script",
                     std::string(WARDMEDIC_SOURCE_DIR) + "/tests/scripts/first_visit.txt", "--seconds", "12"});
    ASSERT_GT(c.pid, 0);
    // Waits for the program to report the lock, so a save has already failed before the lock is
    // freed.
    std::string err = readErrUntil(c, "folder lock");
    ASSERT_NE(err.find(store), std::string::npos) << err;
    if (freed) {
      // The other instance's write, made while it held the lock.
      std::ofstream(store) << "score=140\ntotalcoins=140\n";
      // The temporary stream above is flushed and closed at the end of its statement, so the other
      // instance's lines are in the file before the lock goes.
      close(lock);
    }
    Finished f = finish(c);
    f.err = err + f.err;
    ASSERT_FALSE(f.timedOut);
    if (freed) {
      EXPECT_EQ(f.status, 0) << f.err;
      // Both sides survive: level=1 comes from this run, and the two values of 140 from the other
      // instance.
      EXPECT_EQ(readText(store), "# wardmedic progress\nlevel=1\nscore=140\ntotalcoins=140\n");
    } else {
      // Let go only after finish has returned, so the save at exit meets the lock as well.
      close(lock);
      EXPECT_EQ(f.status, 3) << f.err;
      EXPECT_FALSE(fs::exists(store));
      size_t at = f.err.find("progress not saved at exit");
      ASSERT_NE(at, std::string::npos) << f.err;
      // Cuts out the single line, so that the path and the reason must stand together in it. If no
      // newline follows, substr takes the rest of the text.
      std::string line = f.err.substr(at, f.err.find('\n', at) - at);
      EXPECT_NE(line.find(store), std::string::npos) << line;
      EXPECT_NE(line.find("folder lock"), std::string::npos) << line;
    }
  }
}

// Reads the hexadecimal mask of caught signals from /proc, where signal n is bit n - 1. With a
// mask of 4003, SIGTERM (15) is shifted down by 14 and gives 1. A process that cannot be read
// gives false.
bool catchesSignal(pid_t pid, int sig) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (sig - 1)) & 1;
  return false;
}

TEST(HostileInput, HeadlessRunStopsCleanlyOnTermIntAndHup) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    TempDir t("hard");
    // 86400 s is exactly 24 hours, so it is within the limit and far beyond the deadline: only the
    // signal can end this run in time.
    Child c = start({"--headless", "--assets", assetRoot(), "--store", t.path + "/store.txt", "--set", "level=2",
                     "--seconds", "86400", "--dump-state"});
    ASSERT_GT(c.pid, 0);
    // Waits until the program has its handler in place. A signal sent earlier would take the
    // default action and kill it, giving status -1.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kDeadline));
    while (!catchesSignal(c.pid, sig) && std::chrono::steady_clock::now() < until) sched_yield();
    kill(c.pid, sig);
    Finished f = finish(c);
    ASSERT_FALSE(f.timedOut);
    // 143, 130 and 129 for SIGTERM, SIGINT and SIGHUP. finish gives these only for a program that
    // exited by itself.
    EXPECT_EQ(f.status, 128 + sig) << f.err;
    EXPECT_NE(f.out.find("\"level\": 2"), std::string::npos) << "the state is still printed: " << f.out;
    EXPECT_NE(f.err.find("stopped by signal"), std::string::npos) << f.err;
    EXPECT_EQ(readText(t.path + "/store.txt"), "# wardmedic progress\nlevel=2\n");
  }
}

// The CRC-32 that PNG chunks carry, worked out bit by bit over n bytes starting at `from`; the
// range must lie inside s. The cast to uint8_t matters: a signed char such as 0x89 would otherwise
// spread ones into the upper bits.
uint32_t crc(const std::string& s, size_t from, size_t n) {
  uint32_t c = 0xffffffffu;
  for (size_t i = from; i < from + n; ++i) {
    c ^= static_cast<uint8_t>(s[i]);
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xffffffffu;
}

// Overwrites four bytes in place, highest first, as PNG stores its numbers: 30000 is 0x7530 and
// becomes 00 00 75 30. The string must already reach at + 4.
void put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

// A sound 3 x 2 PNG, written by the picture library.
std::string soundPng(const std::string& dir) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
  std::string p = dir + "/sound.png";
  IMG_SavePNG(s, p.c_str());
  SDL_FreeSurface(s);
  return readText(p);
}

// The member order matters: dir_ is built before root_, which takes its path, and is destroyed
// after it.
class DamagedPictures : public ::testing::Test {
 protected:
  void SetUp() override { png_ = soundPng(dir_.path); }
  // The cache is shared by the whole test program, so pictures such as "0.png" must not stay in it
  // for a later test.
  void TearDown() override { engine::TextureCache::instance().clear(); }
  TempDir dir_{"hard"};
  AssetRootAt root_{dir_.path};
  LogLines logs_;
  std::string png_;
};

TEST_F(DamagedPictures, GiveAPlaceholderAndOneLogLineWithoutReachingTheDecoder) {
  // The signature takes 8 bytes and the chunk's length and type 4 each, so width is at 16, height
  // at 20 and the checksum at 29. The checksum covers type and data, 4 + 13 = 17 bytes from 12; it
  // is renewed so that the size alone is wrong.
  auto withHeader = [&](uint32_t w, uint32_t h) {
    std::string s = png_;
    put32(s, 16, w);
    put32(s, 20, h);
    put32(s, 29, crc(s, 12, 17));
    return s;
  };
  // Signature and header chunk take 8 + 25 = 33 bytes. The IDAT header added here claims
  // 0x7ffffff0 = 2147483632 bytes of data, and none follow.
  std::string pastEnd = png_.substr(0, 33) + std::string("\x7f\xff\xff\xf0IDAT", 8);  // 41 bytes
  std::string badSum = png_;
  // The last 12 bytes are the end chunk and the 4 before them a checksum, so this changes a data
  // byte of the chunk before the end, whose checksum no longer fits.
  badSum[png_.size() - 20] ^= 0x55;
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::string mention;  // empty: a sound picture
  };
  auto bytes = [](std::string b) { return [b](const std::string& p) { std::ofstream(p, std::ios::binary) << b; }; };
  const std::vector<Case> cases = {
      {"sound", bytes(png_), ""},
      {"a chunk runs past the end", bytes(pastEnd), "runs past the end"},
      {"header claims 30000 x 30000", bytes(withHeader(30000, 30000)), "30000 x 30000"},
      {"header claims 4097 wide", bytes(withHeader(4097, 1)), "4097 x 1"},
      {"zero height", bytes(withHeader(3, 0)), "empty"},
      {"checksum wrong", bytes(badSum), "checksum"},
      {"cut in half", bytes(png_.substr(0, png_.size() / 2)), "chunk"},
      {"end chunk missing", bytes(png_.substr(0, png_.size() - 12)), "end chunk is missing"},
      {"not a PNG", bytes("GIF89a, or any text"), "not a PNG"},
      {"empty file", bytes(""), "not a PNG"},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, "not a regular file"},
      {"a fifo", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, "not a regular file"},
      {"missing", [](const std::string&) {}, "missing"},
  };
  // First in a child process, so that a hang is caught by the deadline.
  int n = 0;
  // A case's place in the list is its file name, so the loops below must count in the same order.
  // n ends as the number of files, which the child uses.
  for (const auto& c : cases) c.make(dir_.path + "/" + std::to_string(n++) + ".png");
  pid_t child = fork();
  if (child == 0) {
    // The child only has to come back; its log lines are dropped. Its cache is its own copy, so
    // the parent loads each picture afresh afterwards.
    engine::setLogSink([](const std::string&) {});
    for (int i = 0; i < n; ++i) engine::TextureCache::instance().get(std::to_string(i) + ".png");
    _exit(0);
  }
  int status = -1;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kDeadline));
  // WNOHANG returns 0 while the child runs, which lets this loop watch the deadline; a plain wait
  // would hang along with the child.
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      FAIL() << "loading the damaged pictures hangs";
    }
    sched_yield();
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    logs_.clear();
    std::string name = std::to_string(n++) + ".png";
    engine::Texture* tex = engine::TextureCache::instance().get(name);
    if (c.mention.empty()) {
      EXPECT_FALSE(tex->isPlaceholder());
      EXPECT_EQ(tex->width(), 3);
      EXPECT_EQ(tex->height(), 2);
      EXPECT_TRUE(logs_.empty());
      continue;
    }
    EXPECT_TRUE(tex->isPlaceholder());
    // Must be an ASSERT, as the next lines read logs_[0].
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find(name), std::string::npos) << logs_[0];
    EXPECT_NE(logs_[0].find(c.mention), std::string::npos) << logs_[0];
  }
}

}  // namespace

// A font, a sound or a tune that is a FIFO (or a folder) is refused at once with one log
// line, never opened: opening a FIFO blocks until someone writes to it. Run in a child
// process with an alarm, so a regression ends in a failure rather than a hung suite.
TEST(HostileInput, AssetFilesThatAreNotRegularFilesAreRefusedWithoutBlocking) {
  TempDir t("hard");
  t.fifo("font.fnt");
  t.fifo("tune.mp3");
  t.fifo("click.wav");
  fs::create_directory(t.path + "/folder.wav");
  pid_t child = fork();
  if (child == 0) {
    // If an open blocks, SIGALRM kills the child, and the parent sees a death by signal instead of
    // waiting for ever.
    alarm(static_cast<unsigned>(kDeadline));
    // SDL's dummy driver lets the mixer open on a machine without a sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::assets::setRoot(t.path);
    int refused = 0;
    engine::setLogSink([&](const std::string& line) { refused += line.find("not a regular file") != std::string::npos; });
    std::string text;
    bool read = engine::assets::readFile("font.fnt", text);
    {
      // The inner block destroys the mixer before _exit, which runs no destructors.
      engine::MixerAudio audio;
      audio.playBackgroundMusic("tune.mp3", true);
      audio.playEffect("click.wav");
      audio.playEffect("folder.wav");
      audio.playEffect("click.wav");  // known bad: no second line
    }
    // Any count but 3 gives status 4, so a missing line and a repeated one both fail.
    _exit(read ? 3 : refused == 3 ? 0 : 4);
  }
  int status = -1;
  waitpid(child, &status, 0);
  ASSERT_FALSE(WIFSIGNALED(status)) << "blocked on a FIFO (signal " << WTERMSIG(status) << ")";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3: the FIFO font was read; 4: not one log line per refused file";
}
