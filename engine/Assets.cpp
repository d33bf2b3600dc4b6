#include "engine/Assets.h"

#include <fstream>
#include <sstream>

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
  std::ifstream in(fullPath(relative), std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace engine::assets
