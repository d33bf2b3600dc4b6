// The spawned program's start-up, split by watching its screenshot file: created once
// the first frame is drawn and read back, closed once the picture is written, and then
// the program exits.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "bench/Measure.h"

// Times a spawned program from outside, by what happens to its screenshot file. startupSplit makes
// one temporary folder and runs oneRound in it repeatedly. Each round sets an inotify watch before
// spawnQuiet starts the program, then alternates between reading file events and checking for the
// exit. The first failed round ends the measurement with an error, so medians come only from a
// full set.
extern char** environ;

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Round {
  bool ok = false;
  // Milliseconds since just before the spawn; 0 means not seen yet.
  double created = 0, closed = 0, exited = 0;
};

Round oneRound(const std::string& exe, const std::string& dir, const std::string& assetRoot) {
  Round r;
  const std::string name = "first.png", shot = dir + "/" + name, store = dir + "/store.txt";
  // A file left by the previous round would be reopened rather than created, and no IN_CREATE
  // would come.
  std::filesystem::remove(shot);
  int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  // The folder is watched because the file does not exist yet.
  if (watch < 0 || inotify_add_watch(watch, dir.c_str(), IN_CREATE | IN_CLOSE_WRITE) < 0) {
    if (watch >= 0) close(watch);
    return r;
  }
  auto t0 = Clock::now();
  int pid = 0;
  if (!spawnQuiet(exe, {"--headless", "--seconds", "0", "--shot", shot, "--store", store, "--assets", assetRoot,
                        "--seed", "1"},
                  pid)) {
    close(watch);
    return r;
  }
  // Events are read as they come, so the time of reading is the time of the event.
  int status = 0;
  bool exited = false;
  while (!exited && msBetween(t0, Clock::now()) < 30000) {
    pollfd p{watch, POLLIN, 0};
    // The wait of at most 1 ms keeps the loop from spinning, yet lets an exit be noticed promptly.
    if (poll(&p, 1, 1) > 0) {
      alignas(inotify_event) char buf[4096];
      ssize_t n = read(watch, buf, sizeof buf);
      auto at = Clock::now();
      for (ssize_t off = 0; off < n;) {
        auto* e = reinterpret_cast<inotify_event*>(buf + off);
        // The store file lies in the same folder, so events are picked by name.
        if (e->len && name == e->name) {
          if ((e->mask & IN_CREATE) && r.created == 0) r.created = msBetween(t0, at);
          if ((e->mask & IN_CLOSE_WRITE) && r.closed == 0) r.closed = msBetween(t0, at);
        }
        // Records vary in length: a 16-byte header with a name padded to 16 bytes moves on by 32.
        off += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    if (waitpid(pid, &status, WNOHANG) == pid) {
      exited = true;
      r.exited = msBetween(t0, Clock::now());
    }
  }
  if (!exited) {
    // After 30 seconds the program is killed and then reaped, so that no zombie stays behind; the
    // round counts as failed.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  close(watch);
  r.ok = exited && WIFEXITED(status) && WEXITSTATUS(status) == 0 && r.created > 0 && r.closed >= r.created;
  return r;
}

}  // namespace

bool spawnQuiet(const std::string& exe, std::vector<std::string> args, int& pid) {
  args.insert(args.begin(), exe);
  std::vector<char*> argv;
  // argv points into the strings of args, which must not change from here until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int spawned = posix_spawn(&child, exe.c_str(), &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  pid = child;
  return spawned == 0;
}

StartupSplit startupSplit(const std::string& exe, const std::string& assetRoot, int rounds) {
  StartupSplit s;
  if (access(exe.c_str(), X_OK) != 0) {
    s.error = exe + " not found (build the wardmedic target)";
    return s;
  }
  char tmpl[] = "/tmp/wardmedic-bench-start-XXXXXX";
  const char* d = mkdtemp(tmpl);
  if (!d) {
    s.error = "no temporary folder";
    return s;
  }
  std::string dir = d;
  std::vector<double> first, shot, exit;
  for (int i = 0; i < std::max(1, rounds); ++i) {
    Round r = oneRound(exe, dir, assetRoot);
    if (!r.ok) {
      // Leaves the loop rather than the function, so the folder is still removed.
      s.error = "the game did not draw and save its first frame";
      break;
    }
    first.push_back(r.created);
    // Created at 80 ms and closed at 95 ms gives 15 ms of writing; the exit time below still
    // counts from the spawn.
    shot.push_back(r.closed - r.created);
    exit.push_back(r.exited);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  if (!s.error.empty()) return s;
  s.ok = true;
  s.firstFrameMs = median(first);
  s.shotMs = median(shot);
  s.exitMs = median(exit);
  return s;
}

}  // namespace bench
