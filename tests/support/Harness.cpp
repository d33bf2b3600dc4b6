/*
 * Boots the game against recording doubles and plays it by stepping the director and passing it
 * touches and Back keys. Stepping goes through frames(), which alone advances frame_; input is
 * stamped with that count, so recorded_ stays in frame order and recordedScript can join it into a
 * replay. The constructor installs global services and a log sink that points back into the
 * harness, and the destructor takes them out again. The geometry readers at the end share one
 * table, parsed on first use.
 */
#include "tests/support/Harness.h"

#include "shared/Progress.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/Log.h"
#include "platform/Boot.h"

using engine::Director;
using engine::TouchPhase;
using engine::Vec2;

namespace {
// Tests never need a real audio device or display.
const bool kDummyDrivers = [] {
  // The last argument 0 keeps a driver already named in the environment, so a run can still choose
  // another.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  return true;
}();
}  // namespace

std::string assetRoot() {
  // A separate build folder may point at another folder's generated assets.
  if (const char* dir = std::getenv("WARDMEDIC_ASSET_ROOT")) return dir;
  return std::string(WARDMEDIC_BUILD_DIR) + "/assets";
}

Harness::Harness() : Harness(Config{}) {}

Harness::Harness(const Config& c) {
  char tmpl[] = "/tmp/wardmedic-test-XXXXXX";
  // Never fall back to a shared folder: the destructor removes this one whole.
  if (!mkdtemp(tmpl)) throw std::runtime_error("no temporary folder for the harness");
  dir_ = tmpl;
  storeFile_ = c.storeFile.empty() ? dir_ + "/store.txt" : c.storeFile;
  store_ = std::make_shared<engine::FileStore>(storeFile_, keys::ranges());
  for (auto& [k, v] : c.store) store_->setInteger(k, v);
  if (!c.store.empty()) store_->flush();
  audio_ = std::make_shared<RecordingAudio>();
  host_ = std::make_shared<RecordingHost>();
  engine::setLogSink([this](const std::string& line) { log_.push_back(line); });

  renderer_ = std::make_unique<engine::Renderer>(screen_.sdl, engine::Size(640, 960));

  platform::BootOptions o;
  o.assetRoot = assetRoot();
  o.store = store_;
  o.audio = audio_;
  o.host = host_;
  o.seed = c.seed;
  o.renderer = renderer_.get();
  o.pixelWidth = c.pixelWidth;
  o.pixelHeight = c.pixelHeight;
  platform::boot(o);
}

Harness::~Harness() {
  // The game shuts down first, while the services it was given still exist. The log sink captures
  // `this` and has to go before log_ does, and the renderer before the screen it was built on.
  platform::shutdown();
  engine::setAudio(nullptr);
  engine::setStore(nullptr);
  platform::setHostBridge(nullptr);
  engine::setLogSink(nullptr);
  renderer_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void Harness::frames(int n) {
  for (int i = 0; i < n; ++i) {
    Director::instance().step(static_cast<float>(kStep), false);
    ++frame_;
    if (afterFrame) afterFrame();
  }
}

void Harness::record(const char* what, Vec2 p, bool withPoint) {
  // The host runs a line before stepping the frame at its time; a few digits more than a
  // frame's length keep the time from rounding past that frame.
  char line[128];
  if (withPoint)
    std::snprintf(line, sizeof line, "%.9f %s %.6f %.6f", frame_ * kStep, what, p.x, p.y);
  else
    std::snprintf(line, sizeof line, "%.9f %s", frame_ * kStep, what);
  recorded_.emplace_back(frame_, line);
}

// upper_bound finds the first line of a later frame: with lines at frames 10, 12, 12 and 15, a
// shot at 12 goes in just before 15. This needs recorded_ sorted by frame.
void Harness::markShot(long frame, const std::string& file) {
  char line[64];
  std::snprintf(line, sizeof line, "%.9f shot ", frame * kStep);
  // After the input of that frame, which the frame's drawing shows.
  auto at = std::upper_bound(recorded_.begin(), recorded_.end(), frame,
                             [](long f, const std::pair<long, std::string>& r) { return f < r.first; });
  recorded_.insert(at, {frame, line + file});
}

std::string Harness::recordedScript(bool withShots) const {
  std::string out = "# recorded by the test harness\n";
  for (auto& [frame, l] : recorded_)
    if (withShots || l.find(" shot ") == std::string::npos) out += l + "\n";
  return out;
}

// Rounds because the quotient may fall just short of a whole number: 0.25 s gives 15 frames, and
// anything under half a frame gives none.
void Harness::step(double seconds) { frames(static_cast<int>(std::lround(seconds / kStep))); }

bool Harness::runUntil(const std::function<bool()>& condition, double maxSeconds) {
  int n = static_cast<int>(std::lround(maxSeconds / kStep));
  // Tested before each frame and once after the last, so a condition that already holds costs no
  // frame and a limit of 0 still tests once.
  for (int i = 0; i < n; ++i) {
    if (condition()) return true;
    frames(1);
  }
  return condition();
}

void Harness::touches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& points) {
  std::vector<std::pair<int, Vec2>> view;
  for (auto& [id, p] : points) view.emplace_back(id, Director::instance().convertToUI(p));
  // Only a lone finger with id 1 is written to the script, in design points; other fingers, groups
  // and cancelled touches reach the game but leave no line.
  if (points.size() == 1 && points.front().first == 1) {
    const char* what = phase == TouchPhase::Began ? "down" : phase == TouchPhase::Moved ? "move" : "up";
    if (phase != TouchPhase::Cancelled) record(what, points.front().second);
  }
  Director::instance().handleTouches(phase, view);
}

void Harness::down(Vec2 p, int id) { touches(TouchPhase::Began, {{id, p}}); }
void Harness::move(Vec2 p, int id) { touches(TouchPhase::Moved, {{id, p}}); }
void Harness::up(Vec2 p, int id) { touches(TouchPhase::Ended, {{id, p}}); }

void Harness::tap(Vec2 p) {
  down(p);
  up(p);
  frames(1);
}

void Harness::drag(Vec2 from, Vec2 to, double seconds) {
  down(from);
  frames(1);
  // At least one move even for 0 s. For 0.1 s n is 6, f runs from 1/6 to 1 so the last move
  // reaches `to`, and the whole drag takes 8 frames.
  int n = std::max(1, static_cast<int>(std::lround(seconds / kStep)));
  for (int i = 1; i <= n; ++i) {
    float f = static_cast<float>(i) / n;
    move(from + (to - from) * f);
    frames(1);
  }
  up(to);
  frames(1);
}

void Harness::back() {
  record("back", {}, false);
  Director::instance().handleBackKey();
}

std::vector<std::string> Harness::stack() const { return platform::sceneStackNames(); }

std::string Harness::top() const {
  auto s = stack();
  return s.empty() ? "" : s.back();
}

SDL_Surface* Harness::render() {
  Director::instance().drawScene();
  return screen_.surface;
}

uint32_t Harness::pixel(float x, float y) const {
  // Rows count from the top, so y is turned over: y 960 is row 0 and y 0.5 is row 959.
  int px = static_cast<int>(x), py = static_cast<int>(960 - y);
  const SDL_Surface* s = screen_.surface;
  if (!s || px < 0 || py < 0 || px >= s->w || py >= s->h) return 0;
  return screen_.pixel(px, py);
}

Vec2 Harness::centre(engine::Node* node) {
  engine::Rect box = node->getBoundingBox();
  Vec2 mid(box.midX(), box.midY());
  engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(mid) : mid;
}

const std::map<std::string, std::vector<double>>& exportedGeometry() {
  static const std::map<std::string, std::vector<double>> numbers = [] {
    std::map<std::string, std::vector<double>> out;
    std::ifstream in(assetRoot() + "/.geometry");
    // A line is a name and its numbers, parted by tabs; a repeated name adds to its list, and a
    // field that is no number makes stod throw. A file that cannot be opened gives an empty table.
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      std::string name, v;
      std::getline(fields, name, '\t');
      while (std::getline(fields, v, '\t')) out[name].push_back(std::stod(v));
    }
    return out;
  }();
  return numbers;
}

const std::vector<double>& exportedNumbers(const std::string& name) {
  static const std::vector<double> none;
  auto it = exportedGeometry().find(name);
  return it == exportedGeometry().end() ? none : it->second;
}
