#pragma once
// What a host opens for the links the game asks for, shared by the desktop and the
// browser hosts: a store-scheme link becomes the store's web page for the same thing, and
// only http and https links without control characters go out.
#include <string>

namespace platform {

// The link to open, or empty when it is refused (one log line says why).
std::string outsideLink(const std::string& given);

}  // namespace platform
