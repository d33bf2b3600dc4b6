#pragma once
// Shared by the fuzz targets: a quiet log, and input written to a file under a private
// asset root for the parsers that read files by asset path.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Assets.h"
#include "engine/Log.h"

namespace fuzz {

// Fails the run loudly: libFuzzer records the input as a crash.
#define FUZZ_CHECK(cond) \
  do {                   \
    if (!(cond)) __builtin_trap(); \
  } while (0)

inline void quiet() {
  static bool done = [] {
    engine::setLogSink([](const std::string&) {});
    return true;
  }();
  (void)done;
}

// Writes the input as `name` under a folder of this process and makes it the asset root.
inline std::string asAsset(const uint8_t* data, size_t size, const std::string& name) {
  static const std::string root = [] {
    std::string dir = "/tmp/wardmedic-fuzz-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    engine::assets::setRoot(dir);
    std::atexit([] { std::filesystem::remove_all("/tmp/wardmedic-fuzz-" + std::to_string(::getpid())); });
    return dir;
  }();
  std::ofstream(root + "/" + name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return name;
}

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace fuzz
