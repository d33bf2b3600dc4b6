#pragma once
// Audio: one looping background track and overlapping effects. File names are
// relative to the asset root. A missing or undecodable file is silent and logs one line.
#include <memory>
#include <string>

namespace engine {

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
  virtual void stopBackgroundMusic() = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual bool isBackgroundMusicPlaying() const = 0;
  // Returns an id > 0 (also for a file that could not be loaded, so callers can stop it).
  virtual unsigned playEffect(const std::string& file, bool loop = false) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void preloadEffect(const std::string& file) = 0;
  // Releases decoded sounds (used when the device is lost); they reload on demand.
  virtual void releaseCache() {}
};

// SDL2_mixer. With SDL_AUDIODRIVER=dummy it decodes and mixes without a device.
class MixerAudio : public Audio {
 public:
  // `later`: the device is opened by open() (a browser lets sound start only after the
  // player's first touch or key, and making its sound context is slow); until then
  // effects are silent and the music asked for is remembered and starts at open().
  enum class Open { now, later };
  explicit MixerAudio(Open when = Open::now);
  ~MixerAudio() override;
  bool ok() const;
  // Opens the device if it is not open yet; false when there is no sound.
  bool open();
  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;
  unsigned playEffect(const std::string& file, bool loop = false) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void preloadEffect(const std::string& file) override;
  void releaseCache() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The audio the game uses; set by the platform. Defaults to a silent implementation.
void setAudio(std::shared_ptr<Audio> audio);
Audio& audio();

}  // namespace engine
