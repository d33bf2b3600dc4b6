/*
 * Opens a path, checks the type and size on the open descriptor, then reads to the end in chunks,
 * counting the bytes again because the file can change after the check. The result holds text only
 * when its status is Ok.
 */
#include "engine/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FileRead readRegularFile(const std::string& path, size_t maxBytes) {
  FileRead r;
  // Non-blocking, so that opening a FIFO returns at once; the type check follows.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    r.status = errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Failed;
    r.reason = std::strerror(errno);
    return r;
  }
  struct stat st{};
  if (::fstat(fd, &st) != 0) {
    // status keeps its default, Failed, on this path and when a read fails.
    r.reason = std::strerror(errno);
    ::close(fd);
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    r.status = FileRead::NotRegular;
    r.reason = S_ISDIR(st.st_mode) ? "a folder, not a regular file" : "not a regular file";
    return r;
  }
  auto tooLarge = [&] {
    r.status = FileRead::TooLarge;
    r.reason = "larger than " + std::to_string(maxBytes) + " bytes";
    r.text.clear();
  };
  // A file of exactly maxBytes passes, both here and in the loop.
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    tooLarge();
    return r;
  }
  // The reservation is only a hint: st_size can be out of date, so the loop runs until read
  // returns 0.
  r.text.reserve(static_cast<size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.reason = std::strerror(errno);
      r.text.clear();
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    r.text.append(buf, static_cast<size_t>(n));
    if (r.text.size() > maxBytes) {  // grew while being read
      ::close(fd);
      tooLarge();
      return r;
    }
  }
  ::close(fd);
  r.status = FileRead::Ok;
  return r;
}

}  // namespace engine
