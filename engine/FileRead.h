#pragma once
// Reading a whole small file safely: only regular files are read (a FIFO, device or
// folder is refused without blocking) and only up to a size cap.
#include <cstddef>
#include <string>

namespace engine {

struct FileRead {
  enum Status { Ok, Missing, NotRegular, TooLarge, Failed } status = Failed;
  std::string text;
  std::string reason;  // for anything but Ok: "not a regular file", "larger than 1048576 bytes", strerror
};

FileRead readRegularFile(const std::string& path, size_t maxBytes);

}  // namespace engine
