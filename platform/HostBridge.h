#pragma once
// The two services the host application offers the game: an interstitial
// advertisement at a named placement, and opening a link outside the game.
#include <memory>
#include <string>

namespace platform {

class HostBridge {
 public:
  virtual ~HostBridge() = default;
  virtual void showInterstitial(const std::string& placement) = 0;
  virtual void openURL(const std::string& link) = 0;
};

// Desktop: an interstitial request is logged with its placement; a link opens in the
// user's browser through xdg-open, started without a shell.
class DesktopHostBridge : public HostBridge {
 public:
  void showInterstitial(const std::string& placement) override;
  void openURL(const std::string& link) override;
};

void setHostBridge(std::shared_ptr<HostBridge> bridge);
HostBridge& hostBridge();

}  // namespace platform
