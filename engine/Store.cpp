/*
 * Keeps named integers in memory and in a text file that several running instances may share.
 * FileStore reads the file once at construction, collects changes in edits_, and on save locks the
 * folder, reads the file again, merges both sides and renames a finished temporary file over the
 * old one. The merge needs three things kept in step: the current values, the values as last read
 * (base) and the keys set since; they are reset only after a save succeeds. Until setStore()
 * installs another store, store() hands out one that lives in memory only.
 */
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
#include <vector>

#include "engine/FileRead.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Starts with '#', so parseStoreText() skips it as a comment when the file is read back.
const char kHeader[] = "# wardmedic progress";
const char kBom[] = "\xEF\xBB\xBF";

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// The whole text has to be one decimal int: "12x", an empty text and a number beyond the int range
// all fail. from_chars takes no leading plus sign, hence the step over it.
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
    // EEXIST is also what mkdir reports when a plain file has that name, so the stat at the end
    // decides whether the result really is a folder.
    if (!partial.empty() && mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    pos = next + 1;
  }
  struct stat st{};
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An empty result means the current folder; callers turn it into "." or leave out the prefix. A
// file directly under the root gives "/", not an empty string.
std::string parentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// write() may take only part of the data, so the loop goes on from what is done; a call
// interrupted by a signal is repeated. On failure errno is left for the caller's message.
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

// Keeps values for the life of the object and knows no ranges or merge rules. Keys are checked as
// in FileStore, so a bad key is refused whichever store is installed.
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

// Never holds null: it starts with a MemoryStore and setStore() replaces null with a new one, so
// store() can dereference it unchecked.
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
  // Two ints overflow only when both have the same sign, so the sign of b tells which limit was
  // passed: INT_MAX + 1 stays INT_MAX, and INT_MIN + -1 stays INT_MIN.
  return b > 0 ? INT_MAX : INT_MIN;
}

// Each range must have lo <= hi, as std::clamp requires. Nothing is logged here; the caller
// decides what to do with the count and the first problem.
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
    // Steps past the newline, so text that ends in one does not produce an extra empty line.
    pos = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    // The first '=' splits the line. A second one falls into the value and makes it a bad value.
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
      if (auto r = ranges.find(key); r != ranges.end() && (v < r->second.lo || v > r->second.hi)) {
        bad(number, "has " + key + " out of its range");
        // With a range of 0 to 9, a line "level=12" is stored as 9.
        v = std::clamp(v, r->second.lo, r->second.hi);
      }
      out.values[key] = v;
    }
  }
  return out;
}

std::map<std::string, int> mergeStore(const std::map<std::string, int>& file, const StoreEdits& mine,
                                      const StoreRanges& ranges) {
  // Starting from the file's values carries over keys that only another writer knows.
  std::map<std::string, int> out = file;
  for (const auto& [key, value] : mine.values) {
    auto onFile = file.find(key);
    auto rule = ranges.find(key);
    if (!mine.changed.count(key)) {
      if (onFile == file.end()) out[key] = value;  // the file lost it: keep ours
      continue;
    }
    long long merged = value;
    StoreMerge how = rule == ranges.end() ? StoreMerge::Replace : rule->second.merge;
    // A winning key skips the merge rules, or Larger would undo a reset to a lower value. With no
    // value on file there is nothing to combine, so ours is taken whole.
    if (mine.winning.count(key) || onFile == file.end()) {
      merged = value;
    } else if (how == StoreMerge::Larger) {
      merged = std::max(value, onFile->second);
    } else if (how == StoreMerge::Sum) {
      auto base = mine.base.find(key);
      // Adds only this writer's change. With base 10, our value 15 and 12 now on file, the result
      // is 12 + 15 - 10 = 17, which keeps both the other writer's 2 and our 5. The sum is made in
      // long long because it can leave the int range before it is clamped.
      merged = static_cast<long long>(onFile->second) + value - (base == mine.base.end() ? 0 : base->second);
    }
    long long lo = INT_MIN, hi = INT_MAX;
    if (rule != ranges.end()) lo = rule->second.lo, hi = rule->second.hi;
    out[key] = static_cast<int>(std::clamp(merged, lo, hi));
  }
  return out;
}

namespace {

// The path with every symlink followed (a dangling one gives the file it would create).
// Empty when there are too many links.
std::string followLinks(std::string path) {
  // The hop limit ends a loop of links that point at each other.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st{};
    // A path that does not exist also ends here, which is how a missing file or dangling link
    // yields the name to create.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char buf[4096];
    ssize_t n = ::readlink(path.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return path;
    std::string link(buf, static_cast<size_t>(n));
    std::string dir = parentOf(path);
    // A relative link counts from the folder of the link itself: "/data/s.txt" pointing to
    // "real/s.txt" gives "/data/real/s.txt".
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
  FolderLock(const std::string& dir, std::chrono::milliseconds wait) {
    fd_ = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;  // unreadable folder: write without the lock
    auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
      // Asks without blocking and sleeps 10 ms between tries, so the wait can end at a deadline. A
      // wait of zero still makes one try.
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
      if (errno != EWOULDBLOCK && errno != EINTR) return;  // no locks here: write without
      if (std::chrono::steady_clock::now() >= until) break;
      timespec pause{0, 10'000'000};
      ::nanosleep(&pause, nullptr);
    }
    // Set only when the time ran out on a lock held elsewhere. The early returns leave it false,
    // and the write goes ahead.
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

// Exactly the name writeTemporary() gives for `file`: "<file>.tmp.<pid>.<count>.<hex>".
bool isTemporaryOf(const std::string& name, const std::string& file) {
  const std::string prefix = file + ".tmp.";
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  const char* const fields[] = {"0123456789", "0123456789", "0123456789abcdef"};
  size_t pos = prefix.size();
  for (int i = 0; i < 3; ++i) {
    size_t end = std::min(name.find_first_not_of(fields[i], pos), name.size());
    if (end == pos) return false;
    pos = end;
    if (i < 2 && (pos >= name.size() || name[pos++] != '.')) return false;
  }
  return pos == name.size();
}

// The number N of a "<file>.bad.N" name, or 0 for any other name.
int badCopyNumber(const std::string& name, const std::string& file) {
  const std::string prefix = file + ".bad.";
  if (name.compare(0, prefix.size(), prefix) != 0) return 0;
  int n = 0;
  auto [ptr, ec] = std::from_chars(name.data() + prefix.size(), name.data() + name.size(), n);
  // A leading zero is refused because the number is later turned back into a file name:
  // "store.txt.bad.07" would come back as "store.txt.bad.7", another file.
  return ec == std::errc() && ptr == name.data() + name.size() && name[prefix.size()] != '0' ? n : 0;
}

std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.empty() ? "." : dir.c_str())) {
    while (dirent* e = ::readdir(d)) names.push_back(e->d_name);
    ::closedir(d);
  }
  return names;
}

// Removes temporary files left by a write that was killed; called under the lock, when
// no other write can be in progress. Only names this store makes are touched.
void removeStaleTemporaries(const std::string& dir, const std::string& target) {
  // Backups are first written under the ".bad" name, so their leftovers have a prefix of their
  // own.
  const std::string folder = dir.empty() ? "" : dir + "/", store = baseName(target), backup = store + ".bad";
  for (const std::string& name : namesIn(dir))
    if (isTemporaryOf(name, store) || isTemporaryOf(name, backup)) ::unlink((folder + name).c_str());
}

// Writes text to a fresh, uniquely named file beside `target`, fsynced. Empty with errno
// set on failure; nothing is left behind.
std::string writeTemporary(const std::string& target, const std::string& text, mode_t mode) {
  static unsigned counter = 0;
  std::string tmp;
  int fd = -1;
  for (int tries = 0; tries < 20 && fd < 0; ++tries) {
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".tmp.%d.%u.%lx", static_cast<int>(::getpid()), ++counter,
                  static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    tmp = target + suffix;
    // O_EXCL refuses a name that already exists, so no other file is overwritten; the next try
    // gets a new counter value. The file lies beside the target because rename works only within
    // one file system.
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) return "";
  }
  if (fd < 0) return "";
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  // Saved at once, since close and unlink may overwrite errno before the caller reads it.
  int err = errno;
  // Some file systems report a failed write only on close, so that counts as a failure too.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    errno = err;
    return "";
  }
  return tmp;
}

// Writes text to a temporary file and renames it over `target`. False with errno set.
bool replaceFile(const std::string& target, const std::string& text, mode_t mode) {
  std::string tmp = writeTemporary(target, text, mode);
  if (tmp.empty()) return false;
  // The rename swaps the whole file in one step, so a reader sees either the old text or the new
  // one. This is what lets the constructor and reload() read without the lock.
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    errno = err;
    return false;
  }
  return true;
}

}  // namespace

FileStore::FileStore(std::string path, StoreRanges ranges) : path_(std::move(path)), ranges_(std::move(ranges)) {
  // Links are resolved up front because renaming over a link would replace the link and leave the
  // file it points to unchanged.
  target_ = followLinks(path_);
  if (target_.empty()) {
    writable_ = false;
    target_ = path_;
    log("store: %s has too many symlinks; playing with defaults in memory", path_.c_str());
    return;
  }
  FileRead file = readRegularFile(target_, kMaxBytes);
  // A missing file is a normal first start: the store is empty but writable, and the first save
  // creates the file.
  if (file.status == FileRead::Missing) return;
  if (file.status != FileRead::Ok) {
    writable_ = false;
    log("store: cannot read %s (%s); playing with defaults in memory and leaving the file as it is",
        target_.c_str(), file.reason.c_str());
    return;
  }
  StoreText parsed = parseStoreText(file.text, ranges_);
  // Values and base start out equal, so a Sum key has a change of zero until it is set.
  edits_.values = edits_.base = std::move(parsed.values);
  if (parsed.badLines > 0) {
    log("store: %s has %d damaged line%s (%s); kept %zu good keys, the original is kept as %s.bad.N "
        "before the next write",
        target_.c_str(), parsed.badLines, parsed.badLines == 1 ? "" : "s", parsed.firstProblem.c_str(),
        edits_.values.size(), target_.c_str());
  }
}

int FileStore::clamp(const std::string& key, int value) const {
  auto r = ranges_.find(key);
  return r == ranges_.end() ? value : std::clamp(value, r->second.lo, r->second.hi);
}

// A key never set reads 0 even if its range does not include 0; the range applies to stored values
// only.
int FileStore::getInteger(const std::string& key) const {
  auto it = edits_.values.find(key);
  return it == edits_.values.end() ? 0 : it->second;
}

void FileStore::setInteger(const std::string& key, int value) {
  if (!isValidStoreKey(key)) {
    log("store: refused key '%s'", key.c_str());
    return;
  }
  edits_.values[key] = clamp(key, value);
  // Marked even if the value is the same as before, so under Replace it still overrides what
  // another writer stored.
  edits_.changed.insert(key);
}

void FileStore::setIntegerWinning(const std::string& key, int value) {
  setInteger(key, value);
  // setInteger() records nothing for a refused key, and this check keeps such a key out of the
  // winning set too. The mark stays until a save succeeds, even if setInteger() changes the key
  // again.
  if (edits_.changed.count(key)) edits_.winning.insert(key);
}

std::map<std::string, int> FileStore::all() const { return edits_.values; }

// Keeps the damaged original as the next "<store>.bad.N", never over an existing copy,
// and drops the oldest copies past kBadCopies.
bool FileStore::backUpDamaged(const std::string& original) {
  const std::string dir = parentOf(target_), folder = dir.empty() ? "" : dir + "/", name = baseName(target_);
  std::vector<int> numbers;
  for (const std::string& n : namesIn(dir))
    if (int k = badCopyNumber(n, name)) numbers.push_back(k);
  std::sort(numbers.begin(), numbers.end());
  std::string tmp = writeTemporary(target_ + ".bad", original, 0600);
  if (tmp.empty()) return fail("cannot keep the damaged original of " + target_ + " (" + std::strerror(errno) + ")");
  std::string kept;
  for (int next = numbers.empty() ? 1 : numbers.back() + 1; next > 0 && kept.empty(); ++next) {
    std::string candidate = target_ + ".bad." + std::to_string(next);
    // link() fails if the name is taken, where rename() would overwrite it. On EEXIST the next
    // number is tried; other errors end the search.
    if (::link(tmp.c_str(), candidate.c_str()) == 0) kept = candidate;
    else if (errno != EEXIST) break;
  }
  int err = errno;
  ::unlink(tmp.c_str());
  if (kept.empty()) return fail("cannot keep the damaged original of " + target_ + " (" + std::strerror(err) + ")");
  // Runs only after the new copy is in place, and the list does not include that copy. With copies
  // 2 to 6 on disk the new one is 7 and number 2 goes, which leaves five.
  for (size_t i = 0; i + kBadCopies <= numbers.size(); ++i)
    ::unlink((folder + name + ".bad." + std::to_string(numbers[i])).c_str());
  log("store: the damaged original of %s is kept as %s", target_.c_str(), kept.c_str());
  return true;
}

// Logs a failure once however often retries meet it again; false for the caller.
bool FileStore::fail(const std::string& why) {
  if (why != failure_) log("store: %s; progress kept in memory", why.c_str());
  failure_ = why;
  return false;
}

void FileStore::flush() { save(kLockWait); }

bool FileStore::save(std::chrono::milliseconds lockWait) {
  if (!writable_) return false;  // said once at load; the file is left alone
  std::string dir = parentOf(target_);
  if (!makeFolders(dir)) return fail("cannot create folder " + dir + " (" + std::strerror(errno) + ")");
  // Held until save() returns, so reading, merging and replacing happen as one turn.
  FolderLock lock(dir, lockWait);
  if (lock.busy()) return fail("cannot write " + target_ + " (another instance holds the folder lock)");
  removeStaleTemporaries(dir, target_);

  // Another instance may have written since: merge with what it left.
  FileRead now = readRegularFile(target_, kMaxBytes);
  mode_t mode = 0644;
  std::map<std::string, int> file;
  if (now.status == FileRead::Ok) {
    StoreText disk = parseStoreText(now.text, ranges_);
    // Without a backup the damaged file is not rewritten, as its unreadable lines would be lost.
    // backUpDamaged() has already recorded the failure.
    if (disk.badLines > 0 && !backUpDamaged(now.text)) return false;
    file = std::move(disk.values);
    struct stat st{};
    // The rename puts a new file in place of the old one, so its permission bits are carried over,
    // less those the umask removes.
    if (::stat(target_.c_str(), &st) == 0) mode = st.st_mode & 0777;
  } else if (now.status != FileRead::Missing) {
    return fail("cannot read " + target_ + " (" + now.reason + ")");
  }

  std::map<std::string, int> merged = mergeStore(file, edits_, ranges_);
  std::string text = std::string(kHeader) + "\n";
  for (const auto& [key, value] : merged) text += key + "=" + std::to_string(value) + "\n";
  if (!replaceFile(target_, text, mode)) return fail("cannot write " + target_ + " (" + std::strerror(errno) + ")");
  // The rename is durable only once the folder entry is on disk.
  if (lock.fd() >= 0) ::fsync(lock.fd());
  // Reached only once the new file is in place. The failing paths above leave edits_ as it was, so
  // a later save merges the same changes again.
  edits_.values = edits_.base = std::move(merged);
  edits_.changed.clear();
  edits_.winning.clear();
  if (!failure_.empty()) log("store: %s saved after all", target_.c_str());
  failure_.clear();
  return true;
}

bool FileStore::saveWithin(std::chrono::milliseconds total) {
  auto until = std::chrono::steady_clock::now() + total;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    // The lock wait shrinks with the time left and never goes below zero, so even a total of 0
    // makes one attempt.
    if (save(std::clamp(left, std::chrono::milliseconds(0), kLockWait))) return true;
    // Time left is measured before the attempt, so a last try follows the pause: with a total of
    // 300 ms and a lock held throughout, the first save uses up the 300, the loop sleeps 100 and
    // tries once more without waiting.
    if (!writable_ || left.count() <= 0) return false;
    timespec pause{0, 100'000'000};
    ::nanosleep(&pause, nullptr);
  }
}

void FileStore::reload() {
  if (!writable_) return;
  FileRead now = readRegularFile(target_, kMaxBytes);
  // A missing or unreadable file leaves the values in memory as they are.
  if (now.status != FileRead::Ok) return;
  std::map<std::string, int> file = parseStoreText(now.text, ranges_).values;
  // Must run before base is replaced, as Sum needs the old one. With base 10, value 15 and 12 on
  // file, the value becomes 17 and the base 12, so a save against the same file gives 12 + 17 - 12
  // = 17 and counts nothing twice.
  edits_.values = mergeStore(file, edits_, ranges_);
  // What is still unsaved stays a change against the file just read.
  edits_.base = std::move(file);
}

std::string FileStore::defaultPath(std::string* problem) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/wardmedic/store.txt";
  // A relative XDG_DATA_HOME is to be ignored; a relative home would put the store under
  // whatever folder the game was started in, so there is no default then.
  std::string home;
  // The account database is asked only when HOME is unset or empty. A relative HOME is kept and
  // then refused below.
  if (const char* h = std::getenv("HOME"); h && h[0]) {
    home = h;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  if (home.empty() || home[0] != '/') {
    if (problem) *problem = "the home folder '" + home + "' is not an absolute path";
    return "";
  }
  return home + "/.local/share/wardmedic/store.txt";
}

void setStore(std::shared_ptr<Store> s) { current() = s ? std::move(s) : std::make_shared<MemoryStore>(); }

// The reference is good only until setStore() installs another store, which may destroy this one.
Store& store() { return *current(); }

}  // namespace engine
