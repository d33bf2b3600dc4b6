#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/Assets.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kInitialChannels = 32;

class SilentAudio : public Audio {
 public:
  void playBackgroundMusic(const std::string&, bool) override {}
  void stopBackgroundMusic() override {}
  void pauseBackgroundMusic() override {}
  void resumeBackgroundMusic() override {}
  bool isBackgroundMusicPlaying() const override { return false; }
  unsigned playEffect(const std::string&, bool) override { return ++lastId_; }
  void stopEffect(unsigned) override {}
  void stopAllEffects() override {}
  void pauseAllEffects() override {}
  void resumeAllEffects() override {}
  void preloadEffect(const std::string&) override {}

 private:
  unsigned lastId_ = 0;
};

std::shared_ptr<Audio>& current() {
  static std::shared_ptr<Audio> a = std::make_shared<SilentAudio>();
  return a;
}

}  // namespace

struct MixerAudio::Impl {
  bool ok = false;
  bool sdlInited = false;
  bool mixInited = false;
  unsigned lastId = 0;
  std::map<std::string, Mix_Chunk*> chunks;
  std::set<std::string> failed;  // files already reported as unloadable
  std::vector<unsigned> channelOwner;  // channel -> id of the effect last started on it
  std::unordered_map<unsigned, int> channelOf;  // id -> channel, only for the current owner
  Mix_Music* music = nullptr;
  std::string musicFile;
  // Before the device opens: the music asked for, and whether it is paused.
  bool deviceTried = false;
  std::string wantedMusic;
  bool wantedLoop = false;
  bool wantedPaused = false;

  Mix_Chunk* chunk(const std::string& file) {
    if (auto it = chunks.find(file); it != chunks.end()) return it->second;
    if (failed.count(file)) return nullptr;
    if (!assets::isRegularFile(file)) {
      failed.insert(file);
      log("audio: cannot load effect %s: not a regular file", file.c_str());
      return nullptr;
    }
    Mix_Chunk* c = Mix_LoadWAV(assets::fullPath(file).c_str());
    if (!c) {
      failed.insert(file);
      log("audio: cannot load effect %s: %s", file.c_str(), Mix_GetError());
      return nullptr;
    }
    chunks[file] = c;
    return c;
  }

  void claim(int channel, unsigned id) {
    if (channel >= static_cast<int>(channelOwner.size())) channelOwner.resize(channel + 1, 0);
    if (unsigned old = channelOwner[channel]) channelOf.erase(old);
    channelOwner[channel] = id;
    channelOf[id] = channel;
  }

  void freeMusic() {
    if (music) {
      Mix_HaltMusic();
      Mix_FreeMusic(music);
      music = nullptr;
    }
    musicFile.clear();
  }
};

namespace {

// The sound drivers SDL probes (PulseAudio, ALSA) print their own complaints straight to
// the terminal when there is no sound device. While the device is opened the process's
// standard error points at /dev/null; the outcome is logged as one line of ours.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

MixerAudio::MixerAudio(Open when) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  std::optional<QuietStderr> quiet(std::in_place);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    quiet.reset();
    m.deviceTried = true;
    log("audio: no sound (cannot start audio: %s)", SDL_GetError());
    return;
  }
  m.sdlInited = true;
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);  // formats built in need no init; failure is not fatal
  m.mixInited = true;
  quiet.reset();
  if (when == Open::now) open();
}

bool MixerAudio::open() {
  Impl& m = *impl_;
  if (m.deviceTried) return m.ok;
  m.deviceTried = true;
  std::optional<QuietStderr> quiet(std::in_place);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    quiet.reset();
    log("audio: no sound (cannot open the audio device: %s)", Mix_GetError());
    return false;
  }
  quiet.reset();
  Mix_AllocateChannels(kInitialChannels);
  // The mixer marks a paused channel with the tick of the pause, so a pause at
  // tick 0 would be lost; let SDL's clock pass its first millisecond.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  m.channelOwner.assign(kInitialChannels, 0);
  m.ok = true;
  if (!m.wantedMusic.empty()) {
    std::string file = std::move(m.wantedMusic);
    m.wantedMusic.clear();
    playBackgroundMusic(file, m.wantedLoop);
    if (m.wantedPaused) Mix_PauseMusic();
  }
  return true;
}

MixerAudio::~MixerAudio() {
  Impl& m = *impl_;
  if (m.ok) {
    Mix_HaltChannel(-1);
    m.freeMusic();
    for (auto& [file, c] : m.chunks) Mix_FreeChunk(c);
    m.chunks.clear();
    Mix_CloseAudio();
  }
  if (m.mixInited) Mix_Quit();
  if (m.sdlInited) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::ok() const { return impl_->ok; }

void MixerAudio::playBackgroundMusic(const std::string& file, bool loop) {
  Impl& m = *impl_;
  if (!m.ok) {
    if (!m.deviceTried) m.wantedMusic = file, m.wantedLoop = loop, m.wantedPaused = false;
    return;
  }
  m.freeMusic();
  if (m.failed.count(file)) return;
  if (!assets::isRegularFile(file)) {
    m.failed.insert(file);
    log("audio: cannot load music %s: not a regular file", file.c_str());
    return;
  }
  m.music = Mix_LoadMUS(assets::fullPath(file).c_str());
  if (!m.music) {
    m.failed.insert(file);
    log("audio: cannot load music %s: %s", file.c_str(), Mix_GetError());
    return;
  }
  m.musicFile = file;
  if (Mix_PlayMusic(m.music, loop ? -1 : 1) != 0) log("audio: cannot play music %s: %s", file.c_str(), Mix_GetError());
}

void MixerAudio::stopBackgroundMusic() {
  if (impl_->ok) impl_->freeMusic();
  impl_->wantedMusic.clear();
}

void MixerAudio::pauseBackgroundMusic() {
  if (impl_->ok) Mix_PauseMusic();
  impl_->wantedPaused = true;
}

void MixerAudio::resumeBackgroundMusic() {
  if (impl_->ok) Mix_ResumeMusic();
  impl_->wantedPaused = false;
}

// Before the device opens, the music asked for counts as playing: the game's logic goes
// as it would with sound.
bool MixerAudio::isBackgroundMusicPlaying() const {
  const Impl& m = *impl_;
  if (!m.ok) return !m.wantedMusic.empty() && !m.wantedPaused;
  return m.music && Mix_PlayingMusic() && !Mix_PausedMusic();
}

unsigned MixerAudio::playEffect(const std::string& file, bool loop) {
  Impl& m = *impl_;
  unsigned id = ++m.lastId;
  if (id == 0) id = ++m.lastId;  // after wrap-around, 0 stays reserved
  if (!m.ok) return id;
  Mix_Chunk* c = m.chunk(file);
  if (!c) return id;
  int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (channel < 0) {
    // Every channel busy: add more rather than cut a sound short.
    int count = Mix_AllocateChannels(-1);
    if (Mix_Playing(-1) >= count) {
      Mix_AllocateChannels(count * 2);
      channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
  }
  if (channel < 0) {
    log("audio: cannot play effect %s: %s", file.c_str(), Mix_GetError());
    return id;
  }
  m.claim(channel, id);
  return id;
}

void MixerAudio::stopEffect(unsigned id) {
  Impl& m = *impl_;
  if (!m.ok) return;
  auto it = m.channelOf.find(id);
  if (it == m.channelOf.end()) return;
  int channel = it->second;
  m.channelOf.erase(it);
  m.channelOwner[channel] = 0;
  if (Mix_Playing(channel)) Mix_HaltChannel(channel);
}

void MixerAudio::stopAllEffects() {
  Impl& m = *impl_;
  if (!m.ok) return;
  Mix_HaltChannel(-1);
  m.channelOf.clear();
  std::fill(m.channelOwner.begin(), m.channelOwner.end(), 0);
}

void MixerAudio::pauseAllEffects() {
  if (impl_->ok) Mix_Pause(-1);
}

void MixerAudio::resumeAllEffects() {
  if (impl_->ok) Mix_Resume(-1);
}

void MixerAudio::preloadEffect(const std::string& file) {
  if (impl_->ok) impl_->chunk(file);
}

void MixerAudio::releaseCache() {
  Impl& m = *impl_;
  if (!m.ok) return;
  stopAllEffects();
  for (auto& [file, c] : m.chunks) Mix_FreeChunk(c);
  m.chunks.clear();
  m.failed.clear();  // the device may have been the problem; try again on demand
}

void setAudio(std::shared_ptr<Audio> a) { current() = a ? std::move(a) : std::make_shared<SilentAudio>(); }

Audio& audio() { return *current(); }

}  // namespace engine
