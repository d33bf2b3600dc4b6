/*
 * Starts the built program as a child process and collects its standard output through a pipe.
 * replayHarness takes script, store, seed and length from a harness run and hands them to
 * replayScript, which turns them into arguments for runGame. The script lives in a temporary
 * folder that must outlast the child; it does, because runGame returns only after waiting for it.
 */
#include "tests/support/Replay.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

extern char** environ;

ProgramRun runGame(const std::vector<std::string>& args) {
  ProgramRun run;
  std::vector<std::string> all{std::string(WARDMEDIC_BUILD_DIR) + "/wardmedic"};
  all.insert(all.end(), args.begin(), args.end());
  // These pointers refer into the strings of `all`, so `all` must not change until the spawn is
  // done.
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  int pipefd[2];
  if (pipe(pipefd) != 0) return run;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, pipefd[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&fa, pipefd[0]);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // While the parent holds the write end open, the read loop below would never reach end of file.
  close(pipefd[1]);
  if (rc != 0) {
    close(pipefd[0]);
    return run;
  }
  // Output is drained before waitpid, since a child blocked on a full pipe would never exit.
  char buf[4096];
  ssize_t n;
  while ((n = read(pipefd[0], buf, sizeof buf)) > 0) run.output.append(buf, static_cast<size_t>(n));
  close(pipefd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

ProgramRun replayScript(const std::string& script, const std::vector<std::pair<std::string, int>>& store,
                        unsigned long long seed, double seconds) {
  TempDir dir("replay");
  std::vector<std::string> args{"--headless", "--script", dir.file("input.txt", script), "--store", dir.at("store.txt"),
                                "--seed", std::to_string(seed), "--assets", assetRoot(), "--dump-state",
                                "--seconds", std::to_string(seconds)};
  for (auto& [k, v] : store) {
    args.push_back("--set");
    args.push_back(k + "=" + std::to_string(v));
  }
  return runGame(args);
}

ProgramRun replayHarness(const Harness& h, const Harness::Config& config, const std::string& keepAs) {
  const std::string script = h.recordedScript();
  if (!keepAs.empty()) std::ofstream(std::string(WARDMEDIC_BUILD_DIR) + "/" + keepAs) << script;
  return replayScript(script, config.store, config.seed, h.frameCount() * Harness::kStep);
}
