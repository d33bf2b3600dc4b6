#include "engine/Store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/Log.h"

namespace engine {
namespace {

const char kHeader[] = "# wardmedic progress";

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

bool parseInt(const std::string& text, int& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;  // a hand-edited "+5" is still 5
  auto [ptr, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && ptr == last && first != last;
}

// Parses the whole text; on any bad line returns false and says why.
// Lines starting with '#' (the header among them) and blank lines are skipped.
bool parseStore(const std::string& text, std::map<std::string, int>& out, std::string& why) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    size_t eq = t.find('=');
    if (eq == std::string::npos) {
      why = "line " + std::to_string(number) + " has no '='";
      return false;
    }
    std::string key = trim(t.substr(0, eq));
    std::string value = trim(t.substr(eq + 1));
    if (!isValidStoreKey(key)) {
      why = "line " + std::to_string(number) + " has a bad key";
      return false;
    }
    int v = 0;
    if (!parseInt(value, v)) {
      why = "line " + std::to_string(number) + " has a bad value";
      return false;
    }
    if (out.count(key)) {
      why = "line " + std::to_string(number) + " repeats key " + key;
      return false;
    }
    out[key] = v;
  }
  return true;
}

// mkdir -p; true when the folder exists afterwards.
bool makeFolders(const std::string& dir) {
  if (dir.empty()) return true;
  std::string partial;
  size_t pos = 0;
  while (pos <= dir.size()) {
    size_t next = dir.find('/', pos);
    if (next == std::string::npos) next = dir.size();
    partial = dir.substr(0, next);
    if (!partial.empty() && mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    pos = next + 1;
  }
  struct stat st{};
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string parentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

class MemoryStore : public Store {
 public:
  int getInteger(const std::string& key) const override {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
  }
  void setInteger(const std::string& key, int value) override {
    if (!isValidStoreKey(key)) {
      log("store: refused key '%s'", key.c_str());
      return;
    }
    values_[key] = value;
  }
  void flush() override {}
  std::map<std::string, int> all() const override { return values_; }

 private:
  std::map<std::string, int> values_;
};

std::shared_ptr<Store>& current() {
  static std::shared_ptr<Store> s = std::make_shared<MemoryStore>();
  return s;
}

}  // namespace

bool isValidStoreKey(const std::string& key) {
  if (key.empty()) return false;
  for (char c : key) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

FileStore::FileStore(std::string path) : path_(std::move(path)) {
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) log("store: cannot read %s (%s); using defaults", path_.c_str(), std::strerror(errno));
    return;
  }
  std::string text;
  char buf[4096];
  bool readError = false;
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      readError = true;
      break;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  int readErrno = errno;
  ::close(fd);
  if (readError) {
    log("store: cannot read %s (%s); using defaults", path_.c_str(), std::strerror(readErrno));
    return;
  }
  std::map<std::string, int> parsed;
  std::string why;
  if (text.find('\0') != std::string::npos) {
    log("store: %s is corrupt (binary data); using defaults", path_.c_str());
    return;
  }
  if (!parseStore(text, parsed, why)) {
    log("store: %s is corrupt (%s); using defaults", path_.c_str(), why.c_str());
    return;
  }
  values_ = std::move(parsed);
}

int FileStore::getInteger(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void FileStore::setInteger(const std::string& key, int value) {
  if (!isValidStoreKey(key)) {
    log("store: refused key '%s'", key.c_str());
    return;
  }
  values_[key] = value;
}

std::map<std::string, int> FileStore::all() const { return values_; }

void FileStore::flush() {
  std::string text = std::string(kHeader) + "\n";
  for (const auto& [key, value] : values_) text += key + "=" + std::to_string(value) + "\n";

  std::string dir = parentOf(path_);
  if (!makeFolders(dir)) {
    log("store: cannot create folder %s (%s); progress kept in memory", dir.c_str(), std::strerror(errno));
    return;
  }
  std::string tmp = path_ + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log("store: cannot write %s (%s); progress kept in memory", tmp.c_str(), std::strerror(errno));
    return;
  }
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok || ::rename(tmp.c_str(), path_.c_str()) != 0) {
    if (ok) err = errno;
    ::unlink(tmp.c_str());
    log("store: cannot write %s (%s); progress kept in memory", path_.c_str(), std::strerror(err));
    return;
  }
  // The rename is durable only once the folder entry is on disk.
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

std::string FileStore::defaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/wardmedic/store.txt";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0]) {
    home = h;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  } else {
    home = ".";
  }
  return home + "/.local/share/wardmedic/store.txt";
}

void setStore(std::shared_ptr<Store> s) { current() = s ? std::move(s) : std::make_shared<MemoryStore>(); }

Store& store() { return *current(); }

}  // namespace engine
