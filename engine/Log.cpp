/*
 * Formats each message into a fixed buffer and passes it to the installed sink, or to stderr if
 * there is none.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> s;
  return s;
}
}  // namespace

void log(const char* fmt, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  // Longer messages are cut to 1023 characters.
  vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (sink()) {
    sink()(buf);
  } else {
    std::fprintf(stderr, "wardmedic: %s\n", buf);
  }
}

void setLogSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

}  // namespace engine
