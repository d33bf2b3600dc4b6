#pragma once
// Persistent integer key-value store. A key never written reads 0; set() changes
// memory only and flush() makes it durable.
#include <map>
#include <memory>
#include <string>

namespace engine {

// Keys are letters, digits and underscores: they stand on their own line of the file.
bool isValidStoreKey(const std::string& key);

class Store {
 public:
  virtual ~Store() = default;
  virtual int getInteger(const std::string& key) const = 0;
  virtual void setInteger(const std::string& key, int value) = 0;
  virtual void flush() = 0;
  virtual std::map<std::string, int> all() const = 0;
};

// A human-readable text file ("key=value" lines). Flush writes a temporary file,
// fsyncs it and renames it over the old one, so a crash never leaves a torn file.
// A missing, unreadable or corrupt file gives defaults and one log line.
class FileStore : public Store {
 public:
  explicit FileStore(std::string path);
  int getInteger(const std::string& key) const override;
  void setInteger(const std::string& key, int value) override;
  void flush() override;
  std::map<std::string, int> all() const override;
  const std::string& path() const { return path_; }

  // $XDG_DATA_HOME/wardmedic/store.txt, or ~/.local/share/wardmedic/store.txt.
  static std::string defaultPath();

 private:
  std::string path_;
  std::map<std::string, int> values_;
};

// The store the game uses; set by the platform at start-up.
void setStore(std::shared_ptr<Store> store);
Store& store();

}  // namespace engine
