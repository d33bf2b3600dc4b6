#pragma once
// Boots the whole game headless inside the test process: an offscreen software renderer,
// a store file in a temporary folder, and recording doubles for audio and the host.
// Time advances in fixed steps of 1/60 s; input goes through the director as the
// desktop host sends it.
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Store.h"
#include "tests/support/Offscreen.h"
#include "tests/support/RecordingAudio.h"
#include "tests/support/RecordingHost.h"

class Harness {
 public:
  struct Config {
    std::vector<std::pair<std::string, int>> store;  // keys written before start
    uint64_t seed = 1;
    std::string storeFile;  // empty: a fresh file in a temporary folder
    int pixelWidth = 640, pixelHeight = 960;  // the drawing surface the host reports
  };
  Harness();
  explicit Harness(const Config& config);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  static constexpr double kStep = 1.0 / 60;

  // Advances game time by whole frames (rounded to the nearest frame).
  void step(double seconds);
  void frames(int n);
  // Steps until the condition holds (true) or `maxSeconds` passed (false).
  bool runUntil(const std::function<bool()>& condition, double maxSeconds);

  // Input in design points (origin bottom-left).
  void down(engine::Vec2 p, int id = 1);
  void move(engine::Vec2 p, int id = 1);
  void up(engine::Vec2 p, int id = 1);
  // Down and up in the same frame, then one frame.
  void tap(engine::Vec2 p);
  // Down, one move per frame along the line, up at the end.
  void drag(engine::Vec2 from, engine::Vec2 to, double seconds);
  void back();
  // Several fingers in one event.
  void touches(engine::TouchPhase phase, const std::vector<std::pair<int, engine::Vec2>>& points);

  // The running scene's layer, when it is a T.
  template <class T>
  T* scene() const {
    engine::Scene* s = engine::Director::instance().getRunningScene();
    if (!s || s->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(s->getChildren().front());
  }
  // Class names of the scene stack, bottom first.
  std::vector<std::string> stack() const;
  std::string top() const;

  // Draws one frame and gives the offscreen picture (640 x 960, RGBA).
  SDL_Surface* render();
  // The colour at a design point of the last render: 0xRRGGBBAA.
  uint32_t pixel(float x, float y) const;

  engine::Store& store() { return *store_; }
  const std::string& storeFile() const { return storeFile_; }
  RecordingAudio& audio() { return *audio_; }
  RecordingHost& host() { return *host_; }
  std::vector<std::string>& logLines() { return log_; }

  // Game time stepped so far, in whole frames.
  long frameCount() const { return frame_; }
  // Every touch and Back key given so far, as a script for `wardmedic --script` that replays
  // the same input at the same frames (one finger, id 1).
  // `withShots` adds the screenshots marked by markShot.
  std::string recordedScript(bool withShots = false) const;
  // Adds a screenshot to the recorded script at frame `frame` (one already stepped; the
  // harness draws nothing itself): a replay writes FILE, relative to its working folder.
  void markShot(long frame, const std::string& file);
  // Called after every stepped frame, when set (for watching a long play).
  std::function<void()> afterFrame;

  // Where a node's box centre lies in design points.
  static engine::Vec2 centre(engine::Node* node);

 private:
  std::string dir_, storeFile_;
  std::shared_ptr<engine::FileStore> store_;
  std::shared_ptr<RecordingAudio> audio_;
  std::shared_ptr<RecordingHost> host_;
  Offscreen screen_{640, 960};
  std::unique_ptr<engine::Renderer> renderer_;
  std::vector<std::string> log_;
  long frame_ = 0;
  std::vector<std::pair<long, std::string>> recorded_;  // frame, line
  void record(const char* what, engine::Vec2 p, bool withPoint = true);
};

// The asset folder the build generates.
std::string assetRoot();
// The numbers the asset generator exported to .geometry, by name (read once): layout
// numbers the pictures were drawn to, and "<picture>#<feature>" points.
const std::map<std::string, std::vector<double>>& exportedGeometry();
// One line of it; empty when the name is missing.
const std::vector<double>& exportedNumbers(const std::string& name);
