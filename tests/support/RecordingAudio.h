#pragma once
// Audio double for tests: records every call as a text line and keeps track of
// what would be audible. Looping effects play until stopped; one-shots count as
// finished at once.
#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"

class RecordingAudio : public engine::Audio {
 public:
  // Lines such as "music play sounds/game.mp3 loop", "effect 3 play sounds/btn_click.wav",
  // "effect 4 play sounds/beat.wav loop", "effect 3 stop", "effects stop all".
  std::vector<std::string> calls;

  std::string music;  // current background track, empty when stopped
  bool musicLooping = false;
  bool musicPaused = false;
  bool effectsPaused = false;

  bool isPlaying(unsigned id) const;
  // File names of the effects still playing, by id.
  std::vector<std::string> playingEffects() const;
  // Number of recorded calls starting with prefix.
  int countOf(const std::string& prefix) const;
  void clear();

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
  unsigned lastId_ = 0;
  std::map<unsigned, std::string> looping_;
};
