#pragma once
// The mixer opened for tests that decode or play real sound files, as the engine opens it.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

// Opens the audio device and the mixer (MP3 decoding, 44.1 kHz, 16-bit samples, blocks of
// 1024 frames) with `channels` channels on the driver SDL_AUDIODRIVER names, and reads back
// the rate and channel count the device gave. Fails with SDL's reason.
inline ::testing::AssertionResult openMixer(int channels, int& rate, int& gotChannels) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return ::testing::AssertionFailure() << SDL_GetError();
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, channels, 1024) != 0) return ::testing::AssertionFailure() << Mix_GetError();
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &gotChannels);
  return ::testing::AssertionSuccess();
}

// Undoes openMixer; the device is closed only when it had opened.
inline void closeMixer(bool opened) {
  if (opened) Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
