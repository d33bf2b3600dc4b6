#include "engine/Store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/FileRead.h"
#include "engine/Log.h"

namespace engine {
namespace {

const char kHeader[] = "# wardmedic progress";
const char kBom[] = "\xEF\xBB\xBF";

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

int saturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? INT_MAX : INT_MIN;
}

StoreText parseStoreText(const std::string& text, const StoreRanges& ranges) {
  StoreText out;
  auto bad = [&](int number, const std::string& why) {
    if (out.badLines++ == 0) out.firstProblem = "line " + std::to_string(number) + " " + why;
  };
  size_t pos = text.compare(0, 3, kBom) == 0 ? 3 : 0;
  int number = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    size_t eq = t.find('=');
    if (eq == std::string::npos) {
      bad(number, "has no '='");
      continue;
    }
    std::string key = trim(t.substr(0, eq));
    int v = 0;
    if (!isValidStoreKey(key)) {
      bad(number, "has a bad key");
    } else if (!parseInt(trim(t.substr(eq + 1)), v)) {
      bad(number, "has a bad value");
    } else {
      if (out.values.count(key)) bad(number, "repeats key " + key);
      if (auto r = ranges.find(key); r != ranges.end() && (v < r->second.first || v > r->second.second)) {
        bad(number, "has " + key + " out of its range");
        v = std::clamp(v, r->second.first, r->second.second);
      }
      out.values[key] = v;
    }
  }
  return out;
}

namespace {

// The path with every symlink followed (a dangling one gives the file it would create).
// Empty when there are too many links.
std::string followLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char buf[4096];
    ssize_t n = ::readlink(path.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return path;
    std::string link(buf, static_cast<size_t>(n));
    std::string dir = parentOf(path);
    path = link[0] == '/' || dir.empty() ? link : dir + "/" + link;
  }
  return "";
}

std::string baseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Holds an advisory lock on the store's folder while a write re-reads and replaces the
// file, so that two instances take turns. Waits a little, then gives up.
class FolderLock {
 public:
  explicit FolderLock(const std::string& dir) {
    fd_ = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;  // unreadable folder: write without the lock
    for (int tries = 0; tries < 200; ++tries) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
      if (errno != EWOULDBLOCK && errno != EINTR) return;  // no locks here: write without
      timespec pause{0, 10'000'000};
      ::nanosleep(&pause, nullptr);
    }
    busy_ = true;
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  bool busy() const { return busy_; }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  bool busy_ = false;
};

// Removes temporary files left by a write that was killed; called under the lock, when
// no other write can be in progress.
void removeStaleTemporaries(const std::string& dir, const std::string& target) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return;
  const std::string store = baseName(target) + ".tmp", backup = baseName(target) + ".bad.tmp";
  std::string folder = dir.empty() ? "" : dir + "/";
  while (dirent* e = ::readdir(d)) {
    for (const std::string& prefix : {store, backup})
      if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0) ::unlink((folder + e->d_name).c_str());
  }
  ::closedir(d);
}

// Writes text to a fresh, uniquely named file beside `target` and renames it over
// `target`. False with errno set on failure; nothing is left behind.
bool replaceFile(const std::string& target, const std::string& text, mode_t mode) {
  static unsigned counter = 0;
  std::string tmp;
  int fd = -1;
  for (int tries = 0; tries < 20 && fd < 0; ++tries) {
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".tmp.%d.%u.%lx", static_cast<int>(::getpid()), ++counter,
                  static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    tmp = target + suffix;
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    errno = err;
  }
  return ok;
}

}  // namespace

FileStore::FileStore(std::string path, StoreRanges ranges) : path_(std::move(path)), ranges_(std::move(ranges)) {
  target_ = followLinks(path_);
  if (target_.empty()) {
    writable_ = false;
    target_ = path_;
    log("store: %s has too many symlinks; playing with defaults in memory", path_.c_str());
    return;
  }
  FileRead file = readRegularFile(target_, kMaxBytes);
  if (file.status == FileRead::Missing) return;
  if (file.status != FileRead::Ok) {
    writable_ = false;
    log("store: cannot read %s (%s); playing with defaults in memory and leaving the file as it is",
        target_.c_str(), file.reason.c_str());
    return;
  }
  StoreText parsed = parseStoreText(file.text, ranges_);
  values_ = std::move(parsed.values);
  if (parsed.badLines > 0) {
    damaged_ = true;
    log("store: %s has %d damaged line%s (%s); kept %zu good keys, the original goes to %s.bad "
        "before the next write",
        target_.c_str(), parsed.badLines, parsed.badLines == 1 ? "" : "s", parsed.firstProblem.c_str(),
        values_.size(), target_.c_str());
  }
}

int FileStore::clamp(const std::string& key, int value) const {
  auto r = ranges_.find(key);
  return r == ranges_.end() ? value : std::clamp(value, r->second.first, r->second.second);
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
  values_[key] = clamp(key, value);
  changed_.insert(key);
}

std::map<std::string, int> FileStore::all() const { return values_; }

bool FileStore::backUpDamaged(const std::string& original) {
  std::string bad = target_ + ".bad";
  if (!replaceFile(bad, original, 0600)) {
    log("store: cannot keep the damaged original as %s (%s); progress kept in memory", bad.c_str(),
        std::strerror(errno));
    return false;
  }
  log("store: the damaged original of %s is kept as %s", target_.c_str(), bad.c_str());
  damaged_ = false;
  return true;
}

void FileStore::flush() {
  if (!writable_) return;  // said once at load; the file is left alone
  std::string dir = parentOf(target_);
  if (!makeFolders(dir)) {
    log("store: cannot create folder %s (%s); progress kept in memory", dir.c_str(), std::strerror(errno));
    return;
  }
  FolderLock lock(dir);
  if (lock.busy()) {
    log("store: %s is being written by another instance; progress kept in memory", target_.c_str());
    return;
  }
  removeStaleTemporaries(dir, target_);

  // Another instance may have written since: take its keys, except those changed here.
  FileRead now = readRegularFile(target_, kMaxBytes);
  mode_t mode = 0644;
  if (now.status == FileRead::Ok) {
    StoreText disk = parseStoreText(now.text, ranges_);
    if (disk.badLines > 0) damaged_ = true;
    if (damaged_ && !backUpDamaged(now.text)) return;
    for (auto& [key, value] : disk.values)
      if (!changed_.count(key)) values_[key] = value;
    struct stat st{};
    if (::stat(target_.c_str(), &st) == 0) mode = st.st_mode & 0777;
  } else if (now.status != FileRead::Missing) {
    log("store: cannot read %s (%s); progress kept in memory", target_.c_str(), now.reason.c_str());
    return;
  }

  std::string text = std::string(kHeader) + "\n";
  for (const auto& [key, value] : values_) text += key + "=" + std::to_string(value) + "\n";
  if (!replaceFile(target_, text, mode)) {
    log("store: cannot write %s (%s); progress kept in memory", target_.c_str(), std::strerror(errno));
    return;
  }
  changed_.clear();
  // The rename is durable only once the folder entry is on disk.
  if (lock.fd() >= 0) ::fsync(lock.fd());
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
