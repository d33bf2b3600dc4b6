#pragma once
// The desktop host bridge. The interface and its accessor live with the scenes'
// shared frame; the platform injects its bridge at boot.
#include <string>

#include "shared/HostBridge.h"

namespace platform {

using host::HostBridge;
using host::hostBridge;
using host::setHostBridge;

// Desktop: an interstitial request is logged with its placement; a link opens in the
// user's browser through xdg-open, started without a shell.
class DesktopHostBridge : public HostBridge {
 public:
  void showInterstitial(const std::string& placement) override;
  void openURL(const std::string& link) override;
};

}  // namespace platform
