/*
 * Stands in for the sound device: a call that would change the sound is written to `calls`, and
 * the ones that matter later also update a small state. The queries answer from that state, not
 * from the lines.
 */
#include "tests/support/RecordingAudio.h"

bool RecordingAudio::isPlaying(unsigned id) const { return looping_.count(id) != 0; }

std::vector<std::string> RecordingAudio::playingEffects() const {
  std::vector<std::string> files;
  for (const auto& [id, file] : looping_) files.push_back(file);
  return files;
}

int RecordingAudio::countOf(const std::string& prefix) const {
  int n = 0;
  // rfind from position 0 can match only at the start of the line, and the comparison adds 0 or 1.
  for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
  return n;
}

// lastId_ is kept, so effects started afterwards do not reuse the ids handed out before.
void RecordingAudio::clear() {
  calls.clear();
  music.clear();
  musicLooping = musicPaused = effectsPaused = false;
  looping_.clear();
}

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
  calls.push_back("music play " + file + (loop ? " loop" : " once"));
  music = file;
  musicLooping = loop;
  musicPaused = false;
}

void RecordingAudio::stopBackgroundMusic() {
  calls.push_back("music stop");
  music.clear();
  musicLooping = musicPaused = false;
}

void RecordingAudio::pauseBackgroundMusic() {
  calls.push_back("music pause");
  // Without a track the call is logged but the flag stays down.
  if (!music.empty()) musicPaused = true;
}

void RecordingAudio::resumeBackgroundMusic() {
  calls.push_back("music resume");
  musicPaused = false;
}

bool RecordingAudio::isBackgroundMusicPlaying() const { return !music.empty() && !musicPaused; }

unsigned RecordingAudio::playEffect(const std::string& file, bool loop) {
  unsigned id = ++lastId_;
  calls.push_back("effect " + std::to_string(id) + " play " + file + (loop ? " loop" : ""));
  // Only loops are kept, so isPlaying() is false for a one-shot's id from the start.
  if (loop) looping_[id] = file;
  return id;
}

void RecordingAudio::stopEffect(unsigned id) {
  calls.push_back("effect " + std::to_string(id) + " stop");
  // Erasing an id that is not there, such as a one-shot's, changes nothing.
  looping_.erase(id);
}

void RecordingAudio::stopAllEffects() {
  calls.push_back("effects stop all");
  looping_.clear();
}

void RecordingAudio::pauseAllEffects() {
  calls.push_back("effects pause all");
  effectsPaused = true;
}

void RecordingAudio::resumeAllEffects() {
  calls.push_back("effects resume all");
  effectsPaused = false;
}

void RecordingAudio::preloadEffect(const std::string& file) { calls.push_back("effect preload " + file); }

void RecordingAudio::releaseCache() { calls.push_back("effects release cache"); }
