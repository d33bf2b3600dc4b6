#include "platform/Links.h"

#include <utility>

#include "engine/Log.h"

namespace platform {
namespace {

bool allowedLink(const std::string& link) {
  bool scheme = link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0;
  if (!scheme) return false;
  for (unsigned char c : link) {
    if (c < 0x20 || c == 0x7f) return false;  // no control characters reach the browser
  }
  return true;
}

// Empty when the link names nothing the web page has.
std::string storeWebPage(const std::string& link) {
  static const std::pair<const char*, const char*> pages[] = {
      {"market://details?", "https://play.google.com/store/apps/details?"},
      {"market://dev?", "https://play.google.com/store/apps/dev?"},
      {"market://developer?", "https://play.google.com/store/apps/developer?"},
      {"market://search?", "https://play.google.com/store/search?"},
  };
  for (const auto& [scheme, web] : pages) {
    const std::string prefix = scheme;
    if (link.rfind(prefix, 0) == 0 && link.size() > prefix.size()) return web + link.substr(prefix.size());
  }
  return {};
}

}  // namespace

std::string outsideLink(const std::string& given) {
  std::string link = given;
  if (given.rfind("market://", 0) == 0) {
    link = storeWebPage(given);
    if (link.empty()) {
      engine::log("link refused (no web page for this store link): %s", given.c_str());
      return {};
    }
  }
  if (!allowedLink(link)) {
    engine::log("link refused (not http or https): %s", link.c_str());
    return {};
  }
  engine::log("opening link: %s", link.c_str());
  return link;
}

}  // namespace platform
