#pragma once
// What a host opens for the links the game asks for, shared by the desktop and the
// browser hosts: a store-scheme link becomes the store's web page for the same thing, and
// only http and https links without control characters go out.
#include <functional>
#include <memory>
#include <string>

#include "shared/HostBridge.h"

namespace platform {

// Stands before a host's own bridge and decides which links reach it: a headless run opens
// none (it logs the link it would open), and elsewhere at most one link goes out in any
// 2 s, so a child drumming on a store button starts one browser, not thirty. Interstitial
// requests pass unchanged.
class LinkGuard : public host::HostBridge {
 public:
  // `now` gives seconds of a steady clock (the real one when empty).
  LinkGuard(std::shared_ptr<host::HostBridge> inner, bool headless, std::function<double()> now = {});
  void showInterstitial(const std::string& placement) override { inner_->showInterstitial(placement); }
  void openURL(const std::string& link) override;
  static constexpr double kSecondsBetweenLinks = 2;

 private:
  std::shared_ptr<host::HostBridge> inner_;
  bool headless_;
  std::function<double()> now_;
  bool opened_ = false;
  double lastOpened_ = 0;
};

// The link to open, or empty when it is refused (one log line says why).
std::string outsideLink(const std::string& given);

}  // namespace platform
