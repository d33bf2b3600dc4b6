#pragma once
// Host double for tests: keeps every interstitial placement and link the game asks for.
#include <string>
#include <vector>

#include "platform/HostBridge.h"

class RecordingHost : public platform::HostBridge {
 public:
  std::vector<std::string> interstitials, links;

  void showInterstitial(const std::string& placement) override;
  void openURL(const std::string& link) override;
};
