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
}  // namespace

void setRoot(const std::string& dir) { rootDir() = dir; }
const std::string& root() { return rootDir(); }

std::string fullPath(const std::string& relative) {
  if (!relative.empty() && relative[0] == '/') return relative;
  if (rootDir().empty()) return relative;
  return rootDir() + "/" + relative;
}

bool readFile(const std::string& relative, std::string& out) {
  FileRead r = readRegularFile(fullPath(relative), 16u << 20);
  if (r.status != FileRead::Ok) return false;
  out = std::move(r.text);
  return true;
}

bool isRegularFile(const std::string& relative) {
  struct stat st;
  return stat(fullPath(relative).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace engine::assets
