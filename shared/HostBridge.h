#pragma once
// The two services the host application offers the game: an interstitial
// advertisement at a named placement, and opening a link outside the game.
// The scenes call through hostBridge(); the platform layer injects the real
// bridge (desktop or JNI) at boot. Until then calls do nothing.
#include <memory>
#include <string>

namespace host {

class HostBridge {
 public:
  virtual ~HostBridge() = default;
  virtual void showInterstitial(const std::string& placement) = 0;
  virtual void openURL(const std::string& link) = 0;
};

// Null restores the do-nothing bridge.
void setHostBridge(std::shared_ptr<HostBridge> bridge);
HostBridge& hostBridge();

}  // namespace host
