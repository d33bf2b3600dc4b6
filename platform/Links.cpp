/*
 * Decides which links may leave the game and how often. LinkGuard stands in front of another
 * bridge and drops links in headless runs or in quick succession; outsideLink then rewrites store
 * links to web pages and checks the result, with an empty string meaning refused.
 */
#include "platform/Links.h"

#include <chrono>
#include <utility>

#include "engine/Log.h"

namespace platform {
namespace {

bool allowedLink(const std::string& link) {
  bool scheme = link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0;
  if (!scheme) return false;
  // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for negative values below 0x20.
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
    // Something must follow the prefix: details?id=x keeps id=x, while a bare details? yields
    // nothing.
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
  // Runs after the rewrite, so a control character carried over from a store link is caught too.
  if (!allowedLink(link)) {
    engine::log("link refused (not http or https): %s", link.c_str());
    return {};
  }
  engine::log("opening link: %s", link.c_str());
  return link;
}

LinkGuard::LinkGuard(std::shared_ptr<host::HostBridge> inner, bool headless, std::function<double()> now)
    : inner_(std::move(inner)), headless_(headless), now_(std::move(now)) {
  // A caller may supply its own clock in seconds; the default is steady, so changes to the system
  // time do not affect the gap.
  if (!now_) {
    now_ = [] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
  }
}

void LinkGuard::openURL(const std::string& link) {
  if (headless_) {
    engine::log("headless run, link not opened: %s", link.c_str());
    return;
  }
  const double now = now_();
  // opened_ lets the first link through whatever the clock reads. Dropped links do not restart the
  // wait: of links at 0, 1.5 and 2.5 s, the first and third pass.
  if (opened_ && now - lastOpened_ < kSecondsBetweenLinks) {
    engine::log("link not opened (another went out less than 2 s ago): %s", link.c_str());
    return;
  }
  opened_ = true;
  lastOpened_ = now;
  inner_->openURL(link);
}

}  // namespace platform
