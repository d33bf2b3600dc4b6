#pragma once
// Small fixtures for tests that touch files: a temporary folder removed with everything
// in it, the asset root pointed at a folder, and the log lines written meanwhile.
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Log.h"

// A fresh folder under /tmp, removed with its contents when this goes.
class TempDir {
 public:
  explicit TempDir(const std::string& tag = "test") {
    std::string pattern = "/tmp/wardmedic_" + tag + "_XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for " + pattern);
    path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The full path of `rel` inside the folder.
  std::string at(const std::string& rel) const { return path + "/" + rel; }
  // Writes `text` byte for byte to `rel`, making its folders; returns the full path.
  std::string file(const std::string& rel, const std::string& text) const {
    const std::string p = at(rel);
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  // Makes a named pipe at `rel`; returns the full path.
  std::string fifo(const std::string& rel) const {
    const std::string p = at(rel);
    mkfifo(p.c_str(), 0600);
    return p;
  }

  std::string path;
};

// A whole file's bytes; empty when it cannot be read.
inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Points the asset root at `dir` while it lives, then puts the old root back.
class AssetRootAt {
 public:
  explicit AssetRootAt(const std::string& dir) : old_(engine::assets::root()) { engine::assets::setRoot(dir); }
  ~AssetRootAt() { engine::assets::setRoot(old_); }
  AssetRootAt(const AssetRootAt&) = delete;
  AssetRootAt& operator=(const AssetRootAt&) = delete;

 private:
  std::string old_;
};

// Collects every log line written while it lives, in order; the log is silent again after.
class LogLines : public std::vector<std::string> {
 public:
  LogLines() {
    engine::setLogSink([this](const std::string& line) { push_back(line); });
  }
  ~LogLines() { engine::setLogSink({}); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  // How many lines mention `what`.
  int containing(const std::string& what) const {
    int n = 0;
    for (const auto& l : *this) n += l.find(what) != std::string::npos;
    return n;
  }
};
