#pragma once
// Checks a PNG file held in memory before it reaches the decoder: the signature, every
// chunk's length and checksum against the bytes there are, a first header chunk with a
// size within limits, at least one image-data chunk and the end chunk. A damaged or
// oversized picture is refused here, so that it can neither hang the decoder nor make it
// allocate gigabytes.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

inline constexpr int kMaxPictureSide = 4096;
inline constexpr size_t kMaxPictureBytes = 64u << 20;

struct PictureInfo {
  int width = 0, height = 0;
};

// False with the reason ("chunk 3 runs past the end of the file", ...) when the bytes
// are not a sound PNG of at most kMaxPictureSide on each side.
bool checkPicture(const uint8_t* data, size_t size, PictureInfo& info, std::string& why);

}  // namespace engine
