#pragma once
// Diagnostic log of the engine and the game: one line per call, to stderr
// (the platform log on the phone). A sink can be installed to capture lines in tests.
#include <functional>
#include <string>

namespace engine {

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Replaces where lines go; an empty function restores stderr.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
