/*
 * Turns asset names into paths under one root folder, and reads or checks the files there. Both
 * readFile and isRegularFile go through fullPath, so the observer hears of their names too. The
 * root, the scene hook and the observer are function-local statics, built on first use.
 */
#include "engine/Assets.h"

#include <sys/stat.h>

#include <utility>

#include "engine/FileRead.h"

namespace engine::assets {
namespace {
std::string& rootDir() {
  static std::string r = "assets";
  return r;
}
SceneArrival& arrival() {
  static SceneArrival hook;
  return hook;
}
std::function<void(const std::string&)>& lookupObserver() {
  static std::function<void(const std::string&)> observer;
  return observer;
}
}  // namespace

void setRoot(const std::string& dir) { rootDir() = dir; }
const std::string& root() { return rootDir(); }

std::string fullPath(const std::string& relative) {
  if (lookupObserver()) lookupObserver()(relative);
  // With root "assets", "a.png" gives "assets/a.png" and "/tmp/a.png" stays as it is.
  if (!relative.empty() && relative[0] == '/') return relative;
  if (rootDir().empty()) return relative;
  return rootDir() + "/" + relative;
}

bool readFile(const std::string& relative, std::string& out) {
  FileRead r = readRegularFile(fullPath(relative), 16u << 20);
  if (r.status != FileRead::Ok) return false;
  // Reached only after a good read, so out keeps its old content on failure.
  out = std::move(r.text);
  return true;
}

bool isRegularFile(const std::string& relative) {
  struct stat st;
  return stat(fullPath(relative).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void setSceneArrival(SceneArrival hook) { arrival() = std::move(hook); }

Scene* arriveAt(const std::string& name, const SceneFactory& build) {
  return arrival() ? arrival()(name, build) : build();
}

void setLookupObserver(std::function<void(const std::string&)> observer) { lookupObserver() = std::move(observer); }

}  // namespace engine::assets
