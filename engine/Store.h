#pragma once
// Persistent integer key-value store. A key never written reads 0; set() changes
// memory only and flush() makes it durable.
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

// Allowed values per key, both ends included; keys not listed take any int.
using StoreRanges = std::map<std::string, std::pair<int, int>>;

class Store {
 public:
  virtual ~Store() = default;
  virtual int getInteger(const std::string& key) const = 0;
  virtual void setInteger(const std::string& key, int value) = 0;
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
//   and the file re-read, so two instances keep each other's writes (the keys this one
//   changed win).
// - A file with damaged lines keeps its good keys; the damaged original is saved as
//   "<store>.bad" before the first rewrite.
// - A file that exists but cannot be read, or a path that is neither a regular file nor
//   absent, is never written: the game plays with defaults in memory. A symlink is followed.
// Every problem is one log line.
class FileStore : public Store {
 public:
  explicit FileStore(std::string path, StoreRanges ranges = {});
  int getInteger(const std::string& key) const override;
  void setInteger(const std::string& key, int value) override;
  void flush() override;
  std::map<std::string, int> all() const override;
  const std::string& path() const { return path_; }
  // The file actually read and written: the path with its symlinks followed.
  const std::string& target() const { return target_; }
  // False when the file is left alone (unreadable or not a regular file).
  bool writable() const { return writable_; }
  // Keys set since the last successful flush.
  bool hasUnsavedChanges() const { return !changed_.empty(); }

  // $XDG_DATA_HOME/wardmedic/store.txt, or ~/.local/share/wardmedic/store.txt.
  static std::string defaultPath();
  // Larger files are not a store of ours and are left alone.
  static constexpr size_t kMaxBytes = 1 << 20;

 private:
  int clamp(const std::string& key, int value) const;
  bool backUpDamaged(const std::string& original);
  std::string path_, target_;
  StoreRanges ranges_;
  std::map<std::string, int> values_;
  std::set<std::string> changed_;  // keys set since the last flush
  bool writable_ = true;
  bool damaged_ = false;  // the file on disk has bad lines not yet backed up
};

// The store the game uses; set by the platform at start-up.
void setStore(std::shared_ptr<Store> store);
Store& store();

}  // namespace engine
