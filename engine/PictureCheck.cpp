/*
 * Walks a PNG held in memory chunk by chunk and stops at the first rule that is broken, with the
 * reason in why. Each chunk's bounds are tested before its bytes are read, and its checksum before
 * its content is used. info is filled at the header chunk, so after a later failure it may still
 * hold a size.
 */
#include "engine/PictureCheck.h"

#include <array>
#include <cstring>

namespace engine {
namespace {

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Each byte is widened before the shift, as a plain int could overflow at 24 bits.
uint32_t bigEndian(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The chunk checksum: CRC-32 over the type and data.
uint32_t crc32(const uint8_t* p, size_t n) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

}  // namespace

bool checkPicture(const uint8_t* data, size_t size, PictureInfo& info, std::string& why) {
  info = {};
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) {
    why = "not a PNG file";
    return false;
  }
  size_t pos = sizeof kSignature;
  bool sawData = false;
  // Needs no end condition: each round returns or moves pos on by at least 12 bytes.
  for (int number = 1;; ++number) {
    const std::string chunk = "chunk " + std::to_string(number);
    const size_t remaining = size - pos;
    if (remaining < 8) {
      why = remaining == 0 ? "the end chunk is missing" : chunk + " is cut off";
      return false;
    }
    const uint32_t length = bigEndian(data + pos);
    const uint8_t* type = data + pos + 4;
    // 12 bytes are length, type and checksum. Testing for them first keeps the unsigned
    // subtraction from wrapping; with 20 bytes left, a length up to 8 fits.
    if (remaining < 12 || length > remaining - 12) {
      why = chunk + " runs past the end of the file";
      return false;
    }
    const uint8_t* body = type + 4;
    // The checksum covers the type as well as the data, hence the 4 extra bytes.
    if (crc32(type, length + 4) != bigEndian(body + length)) {
      why = chunk + " fails its checksum";
      return false;
    }
    const bool header = std::memcmp(type, "IHDR", 4) == 0;
    if (number == 1) {
      if (!header || length != 13) {
        why = "the first chunk is not a header";
        return false;
      }
      const uint32_t w = bigEndian(body), h = bigEndian(body + 4);
      if (w == 0 || h == 0) {
        why = "the picture is empty";
        return false;
      }
      // Compared while still unsigned, so a huge value cannot turn negative in the casts below.
      if (w > kMaxPictureSide || h > kMaxPictureSide) {
        why = "the header claims " + std::to_string(w) + " x " + std::to_string(h) + ", more than " +
              std::to_string(kMaxPictureSide) + " on a side";
        return false;
      }
      info.width = static_cast<int>(w);
      info.height = static_cast<int>(h);
    } else if (header) {
      why = chunk + " is a second header";
      return false;
    }
    if (std::memcmp(type, "IDAT", 4) == 0) sawData = true;
    pos += 12 + length;
    if (std::memcmp(type, "IEND", 4) == 0) {
      if (!sawData) {
        why = "there is no image data";
        return false;
      }
      return true;  // anything after the end chunk is ignored, as the decoder does
    }
  }
}

}  // namespace engine
