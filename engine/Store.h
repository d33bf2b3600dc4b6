#pragma once
// Persistent integer key-value store. A key never written reads 0; set() changes
// memory only and flush() makes it durable.
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace engine {

// Keys are letters, digits and underscores: they stand on their own line of the file.
bool isValidStoreKey(const std::string& key);

// a + b, held at the int limits instead of overflowing.
int saturatingAdd(int a, int b);

// How a write combines this writer's value of a key with the one another writer stored
// since this one last read the file.
enum class StoreMerge {
  Replace,  // the value this writer set wins; a key it did not set keeps the file's
  Larger,   // the larger of the two: a level or a best score never goes back
  Sum,      // the file's value plus this writer's own change since it last read it
};

// Allowed values of a key, both ends included, and its merge rule.
struct StoreRange {
  int lo = 0, hi = 0;
  StoreMerge merge = StoreMerge::Replace;
};
// Keys not listed take any int and merge by Replace.
using StoreRanges = std::map<std::string, StoreRange>;

// One writer's side of a merge: what it holds, the file as it last read it, the keys it
// set since, and those of them it stated must win over any other writer (a reset).
struct StoreEdits {
  std::map<std::string, int> values, base;
  std::set<std::string> changed, winning;
};

// The values a write puts in the file: what the file holds now, combined key by key with
// this writer's edits by each key's rule, held to the ranges. A key this writer did not
// set keeps the file's value; a winning key takes this writer's value.
std::map<std::string, int> mergeStore(const std::map<std::string, int>& file, const StoreEdits& mine,
                                      const StoreRanges& ranges);

class Store {
 public:
  virtual ~Store() = default;
  virtual int getInteger(const std::string& key) const = 0;
  virtual void setInteger(const std::string& key, int value) = 0;
  // Sets a value that wins over any other writer's at the next write, even a lower one
  // (a deliberate reset); a store with one writer treats it as setInteger.
  virtual void setIntegerWinning(const std::string& key, int value) { setInteger(key, value); }
  virtual void flush() = 0;
  virtual std::map<std::string, int> all() const = 0;
  // Adds to the stored value without overflowing (memory only, like setInteger).
  void addInteger(const std::string& key, int delta) { setInteger(key, saturatingAdd(getInteger(key), delta)); }
};

// What reading a store file found: the good keys, and the lines that were skipped.
struct StoreText {
  std::map<std::string, int> values;
  int badLines = 0;
  std::string firstProblem;  // "line N has no '='", ...; empty when badLines is 0
};

// Parses "key=value" lines. A bad line costs that line only: the rest are kept. A leading
// byte-order mark, blank lines and '#' comments are skipped; a repeated key takes its last
// value and counts as a bad line; values outside their range are clamped and counted too.
StoreText parseStoreText(const std::string& text, const StoreRanges& ranges = {});

// A human-readable text file ("key=value" lines).
// - Flush writes a uniquely named temporary file beside the store, fsyncs it and renames it
//   over the old one, so a crash never leaves a torn file. The folder is locked meanwhile
//   and the file re-read and merged (mergeStore), so two instances never undo each other.
// - A failed write keeps the changes in memory; the next flush or save tries again.
// - A file with damaged lines keeps its good keys; the damaged original is kept as
//   "<store>.bad.N" (N counting up, the newest few kept) before the rewrite.
// - A file that exists but cannot be read, or a path that is neither a regular file nor
//   absent, is never written: the game plays with defaults in memory. A symlink is followed.
// Every problem is one log line; a failure repeated by retries is not logged again.
class FileStore : public Store {
 public:
  explicit FileStore(std::string path, StoreRanges ranges = {});
  int getInteger(const std::string& key) const override;
  void setInteger(const std::string& key, int value) override;
  void setIntegerWinning(const std::string& key, int value) override;
  // save(kLockWait); a failure is kept for the next try.
  void flush() override;
  // Re-reads the file under the folder lock, merges and writes; waits at most lockWait
  // for another writer. True when everything set so far is on disk.
  bool save(std::chrono::milliseconds lockWait);
  // Tries save() until it succeeds or `total` has passed (the last save before exit).
  bool saveWithin(std::chrono::milliseconds total);
  // Takes in what other writers stored since the last read, by the same merge; keeps
  // this instance's unsaved changes. Writes nothing.
  void reload();
  std::map<std::string, int> all() const override;
  const std::string& path() const { return path_; }
  // The file actually read and written: the path with its symlinks followed.
  const std::string& target() const { return target_; }
  // False when the file is left alone (unreadable or not a regular file).
  bool writable() const { return writable_; }
  // Keys set since the last successful flush.
  bool hasUnsavedChanges() const { return !edits_.changed.empty(); }
  // Why the last save failed ("cannot write FILE (reason)"); empty once saved.
  const std::string& failure() const { return failure_; }

  // $XDG_DATA_HOME/wardmedic/store.txt when that is absolute, or
  // ~/.local/share/wardmedic/store.txt; empty, with the reason, when the home folder is
  // not an absolute path.
  static std::string defaultPath(std::string* problem = nullptr);
  // Larger files are not a store of ours and are left alone.
  static constexpr size_t kMaxBytes = 1 << 20;
  // How long a flush waits for another writer's lock.
  static constexpr std::chrono::milliseconds kLockWait{2000};
  // How many numbered copies of damaged originals are kept.
  static constexpr int kBadCopies = 5;

 private:
  int clamp(const std::string& key, int value) const;
  bool backUpDamaged(const std::string& original);
  bool fail(const std::string& why);
  std::string path_, target_;
  StoreRanges ranges_;
  StoreEdits edits_;  // values in memory, the file as last read, keys set since
  std::string failure_;
  bool writable_ = true;
};

// The store the game uses; set by the platform at start-up.
void setStore(std::shared_ptr<Store> store);
Store& store();

}  // namespace engine
