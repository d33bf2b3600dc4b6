#include "platform/HostBridge.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/Links.h"

extern char** environ;

namespace platform {
namespace {

// Browsers started by openURL, not yet reaped. Each is collected without waiting
// by the next call, so no finished child lingers long and none blocks the game.
std::mutex childrenMutex;
std::vector<pid_t> children;

void reapFinishedChildren() {
  std::lock_guard<std::mutex> lock(childrenMutex);
  for (size_t i = 0; i < children.size();) {
    pid_t r = waitpid(children[i], nullptr, WNOHANG);
    if (r == children[i] || (r < 0 && errno == ECHILD)) {
      children[i] = children.back();
      children.pop_back();
    } else {
      ++i;
    }
  }
}

}  // namespace

void DesktopHostBridge::showInterstitial(const std::string& placement) {
  reapFinishedChildren();
  engine::log("interstitial requested: %s", placement.c_str());
}

void DesktopHostBridge::openURL(const std::string& given) {
  reapFinishedChildren();
  std::string link = outsideLink(given);
  if (link.empty()) return;

  std::string program = "xdg-open";
  std::string argument = link;
  char* argv[] = {program.data(), argument.data(), nullptr};

  // The child starts with default signal handling and no blocked signals,
  // whatever the game's threads have set up.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGCHLD);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  int err = posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  if (err != 0) {
    engine::log("cannot start xdg-open: %s", std::strerror(err));
    return;
  }
  std::lock_guard<std::mutex> lock(childrenMutex);
  children.push_back(pid);
}

}  // namespace platform
