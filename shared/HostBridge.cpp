/*
 * Holds the current bridge in one shared pointer that is never null, so callers need no check.
 */
#include "shared/HostBridge.h"

namespace host {
namespace {

class NullHostBridge : public HostBridge {
 public:
  void showInterstitial(const std::string&) override {}
  void openURL(const std::string&) override {}
};

std::shared_ptr<HostBridge>& current() {
  static std::shared_ptr<HostBridge> b = std::make_shared<NullHostBridge>();
  return b;
}

}  // namespace

// Drops this owner of the old bridge; references from hostBridge() must not outlive it.
void setHostBridge(std::shared_ptr<HostBridge> bridge) {
  current() = bridge ? std::move(bridge) : std::make_shared<NullHostBridge>();
}

HostBridge& hostBridge() { return *current(); }

}  // namespace host
