#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "tests/support/RecordingAudio.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A 0.1 s mono 16-bit sine tone as a RIFF/WAVE file.
void writeSineWav(const std::string& path) {
  // 800 samples at 8000 per second last 0.1 s, and 440 Hz fits 44 whole cycles into that, so a
  // looped tone joins without a step.
  const uint32_t rate = 8000, samples = 800;
  std::vector<int16_t> pcm(samples);
  for (uint32_t i = 0; i < samples; ++i) pcm[i] = static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate));
  // Both helpers copy the number's bytes as the host holds them; RIFF fields are little-endian, so
  // the header comes out right on a little-endian host.
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream o(path, std::ios::binary);
  o.write("RIFF", 4);
  // The RIFF size leaves out its own 8 leading bytes: 4 for WAVE, 24 for the format chunk, 8 for
  // the data chunk's header, then 1600 bytes of samples, giving 1636 in a file of 1644.
  u32(o, 36 + samples * 2);
  o.write("WAVEfmt ", 8);
  // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
  u32(o, 16);
  u16(o, 1);  // PCM
  u16(o, 1);  // mono
  u32(o, rate);
  // Bytes per second: 8000 frames of 2 bytes make 16000. The next two fields are the bytes per
  // frame and the bits per sample, and must agree with it.
  u32(o, rate * 2);
  u16(o, 2);
  u16(o, 16);
  o.write("data", 4);
  u32(o, samples * 2);
  o.write(reinterpret_cast<const char*>(pcm.data()), samples * 2);
}

// Gives each test fresh sound files and log capture, but no audio object, since the tests differ
// in how they open the device.
class MixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 keeps a driver already set in the environment; the dummy one, which needs no
    // sound hardware, is only the default.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The directory has to exist first, because an output file stream does not create missing
    // parents.
    fs::create_directory(dir_.at("sounds"));
    writeSineWav(dir_.at("sounds/tone.wav"));
    // Begins like a WAV file but holds no format chunk, so the file is found and then fails to
    // decode.
    dir_.file("sounds/broken.wav", "RIFF\x10\0\0\0WAVEjunkjunk");
  }

  TempDir dir_{"audio"};
  // Members are built in declaration order, and this one reads dir_.path, so it must stay below
  // dir_.
  AssetRootAt root_{dir_.path};
  LogLines logs_;
};

TEST_F(MixerAudioTest, EffectIdsIncreaseAndStopOnlyTheirOwnChannel) {
  engine::MixerAudio audio;
  ASSERT_TRUE(audio.ok());
  unsigned a = audio.playEffect("sounds/tone.wav", true);
  unsigned b = audio.playEffect("sounds/tone.wav", true);
  unsigned c = audio.playEffect("sounds/tone.wav");
  EXPECT_GT(a, 0u);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  // The two looping effects are certain, but c lasts only 0.1 s and may already have ended, so the
  // count can be 2 or 3.
  EXPECT_GE(Mix_Playing(-1), 2);

  audio.stopEffect(a);
  audio.stopEffect(c);
  EXPECT_EQ(Mix_Playing(-1), 1);  // b alone loops on

  // a's channel is free again; a new effect may take it, and a stale stop of a
  // must not silence the newcomer.
  unsigned d = audio.playEffect("sounds/tone.wav", true);
  EXPECT_GT(d, c);
  audio.stopEffect(a);
  // An id that was never handed out must be ignored just like the stale one, leaving b and d
  // playing.
  audio.stopEffect(12345);
  EXPECT_EQ(Mix_Playing(-1), 2);

  audio.stopAllEffects();
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_TRUE(logs_.empty());
}

TEST_F(MixerAudioTest, BusyChannelsGrowInsteadOfDroppingEffects) {
  engine::MixerAudio audio;
  ASSERT_TRUE(audio.ok());
  std::vector<unsigned> ids;
  // SDL_mixer starts with 8 channels, and looping effects never free theirs, so 40 at once fit
  // only if more are allocated.
  for (int i = 0; i < 40; ++i) ids.push_back(audio.playEffect("sounds/tone.wav", true));
  EXPECT_EQ(Mix_Playing(-1), 40);
  // Passing -1 asks for the current number of channels without changing it.
  EXPECT_GE(Mix_AllocateChannels(-1), 40);
  // This effect started while 35 others were looping, so its channel lies beyond the initial 8;
  // stopping it shows that ids still find added channels.
  audio.stopEffect(ids[35]);
  EXPECT_EQ(Mix_Playing(-1), 39);
}

TEST_F(MixerAudioTest, PauseAndResumeMusicAndEffects) {
  engine::MixerAudio audio;
  ASSERT_TRUE(audio.ok());
  audio.playBackgroundMusic("sounds/tone.wav", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.playEffect("sounds/tone.wav", true);
  audio.playEffect("sounds/tone.wav", true);

  audio.pauseBackgroundMusic();
  audio.pauseAllEffects();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_TRUE(Mix_PausedMusic());
  // SDL_mixer counts a paused channel as playing too, so pausing is checked with Mix_Paused rather
  // than with Mix_Playing.
  EXPECT_EQ(Mix_Paused(-1), 2);

  audio.resumeBackgroundMusic();
  audio.resumeAllEffects();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(Mix_Playing(-1), 2);

  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_TRUE(logs_.empty());
}

// A device opened later (the browser's first touch): the music asked for meanwhile, in
// the state it was last left, starts at the opening; effects before it stay silent.
TEST_F(MixerAudioTest, OpenedLaterStartsTheMusicAskedForMeanwhile) {
  // One history of calls made before the device opens, with the mixer's expected music state
  // afterwards. Paused music still counts as playing here, as it does in SDL_mixer, so the paused
  // case sets both flags.
  struct Case {
    const char* name;
    void (*before)(engine::MixerAudio&);
    bool playing, paused;
  };
  const Case cases[] = {
      {"asked for", [](engine::MixerAudio& a) { a.playBackgroundMusic("sounds/tone.wav", true); }, true, false},
      {"asked for, paused",
       [](engine::MixerAudio& a) {
         a.playBackgroundMusic("sounds/tone.wav", true);
         a.pauseBackgroundMusic();
       },
       true, true},
      {"asked for, stopped",
       [](engine::MixerAudio& a) {
         a.playBackgroundMusic("sounds/tone.wav", true);
         a.stopBackgroundMusic();
       },
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::MixerAudio audio(engine::MixerAudio::Open::later);
    EXPECT_FALSE(audio.ok());
    c.before(audio);
    // For the paused case this expects false, although the mixer will hold that music once open.
    EXPECT_EQ(audio.isBackgroundMusicPlaying(), c.playing && !c.paused);  // the game's logic sees the music
    unsigned early = audio.playEffect("sounds/tone.wav", true);
    ASSERT_TRUE(audio.open());
    EXPECT_TRUE(audio.open());  // once
    EXPECT_EQ(Mix_PlayingMusic() != 0, c.playing);
    if (c.playing) EXPECT_EQ(Mix_PausedMusic() != 0, c.paused);
    EXPECT_EQ(Mix_Playing(-1), 0);  // the early effect is not played late
    // The silent early effect still used up an id, so ids keep rising across the opening.
    EXPECT_GT(audio.playEffect("sounds/tone.wav"), early);
    EXPECT_EQ(Mix_Playing(-1), 1);
  }
  EXPECT_TRUE(logs_.empty());
}

TEST_F(MixerAudioTest, MissingOrUndecodableFilesLogOnceAndStaySilent) {
  engine::MixerAudio audio;
  ASSERT_TRUE(audio.ok());
  unsigned first = audio.playEffect("sounds/absent.wav");
  unsigned second = audio.playEffect("sounds/absent.wav", true);
  audio.preloadEffect("sounds/absent.wav");
  EXPECT_GT(first, 0u);
  EXPECT_GT(second, first);
  EXPECT_EQ(Mix_Playing(-1), 0);
  audio.stopEffect(second);  // harmless
  // Two plays and a preload asked for the same missing file, yet only one line names it.
  EXPECT_EQ(logs_.containing("sounds/absent.wav"), 1);

  audio.playEffect("sounds/broken.wav");
  audio.playEffect("sounds/broken.wav");
  EXPECT_EQ(logs_.containing("sounds/broken.wav"), 1);

  audio.playBackgroundMusic("sounds/nomusic.mp3", true);
  audio.playBackgroundMusic("sounds/nomusic.mp3", true);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(logs_.containing("sounds/nomusic.mp3"), 1);
  // One line for each of the three bad files, and nothing else.
  EXPECT_EQ(logs_.size(), 3u);

  // Effects that did load are unaffected.
  audio.playEffect("sounds/tone.wav", true);
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MixerAudioTest, ReleasedCacheReloadsOnDemand) {
  engine::MixerAudio audio;
  ASSERT_TRUE(audio.ok());
  audio.preloadEffect("sounds/tone.wav");
  audio.playEffect("sounds/tone.wav", true);
  audio.releaseCache();
  // A looping effect does not end by itself, so zero shows that releasing the cache also stopped
  // it.
  EXPECT_EQ(Mix_Playing(-1), 0);
  audio.playEffect("sounds/tone.wav", true);
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MixerAudioTest, WithoutADeviceEveryCallIsANoOpLoggedOnce) {
  // Copied into a string because the setenv below may invalidate the pointer getenv returned.
  // SetUp has made sure the variable is set.
  std::string saved = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  {
    engine::MixerAudio audio;
    // Put back as soon as the constructor has tried the bad driver, so a failing check further
    // down cannot leave it set for later tests.
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    EXPECT_FALSE(audio.ok());
    unsigned a = audio.playEffect("sounds/tone.wav", true);
    unsigned b = audio.playEffect("sounds/absent.wav");
    EXPECT_GT(a, 0u);
    EXPECT_GT(b, a);
    audio.stopEffect(a);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.preloadEffect("sounds/tone.wav");
    audio.playBackgroundMusic("sounds/tone.wav", true);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    // Unlike an object that is to be opened later, one whose device failed does not report
    // requested music as playing.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    audio.releaseCache();
    // The single line covers the whole block: even the absent file played above adds none of its
    // own.
    EXPECT_EQ(logs_.size(), 1u);
  }
  // A working device can be opened afterwards.
  engine::MixerAudio again;
  EXPECT_TRUE(again.ok());
}

// With null installed, calls still reach a working object that hands out rising ids but reports no
// music.
TEST(DefaultAudio, IsSilentUntilReplaced) {
  engine::setAudio(nullptr);
  unsigned a = engine::audio().playEffect("sounds/btn_click.wav");
  EXPECT_GT(engine::audio().playEffect("sounds/btn_click.wav"), a);
  engine::audio().playBackgroundMusic("sounds/game.mp3", true);
  EXPECT_FALSE(engine::audio().isBackgroundMusicPlaying());

  auto rec = std::make_shared<RecordingAudio>();
  engine::setAudio(rec);
  engine::audio().playEffect("sounds/btn_click.wav");
  EXPECT_EQ(rec->calls, std::vector<std::string>{"effect 1 play sounds/btn_click.wav"});
  // The audio object is global, so the recorder is taken out again before other tests run.
  engine::setAudio(nullptr);
}

TEST(RecordingAudioDouble, TracksWhatWouldBeAudible) {
  RecordingAudio a;
  a.playBackgroundMusic("sounds/game.mp3", true);
  unsigned click = a.playEffect("sounds/btn_click.wav");
  unsigned beat = a.playEffect("sounds/heartbeat.wav", true);
  unsigned drill = a.playEffect("sounds/drill.wav", true);
  a.pauseBackgroundMusic();
  a.pauseAllEffects();
  EXPECT_FALSE(a.isPlaying(click));  // one-shots end at once
  EXPECT_TRUE(a.isPlaying(beat));
  // Paused effects stay in this list, in the order they were started; only the ended one-shot is
  // missing.
  EXPECT_EQ(a.playingEffects(), (std::vector<std::string>{"sounds/heartbeat.wav", "sounds/drill.wav"}));
  EXPECT_TRUE(a.musicPaused);
  EXPECT_FALSE(a.isBackgroundMusicPlaying());
  a.resumeBackgroundMusic();
  a.resumeAllEffects();
  a.stopEffect(beat);
  EXPECT_EQ(a.playingEffects(), std::vector<std::string>{"sounds/drill.wav"});
  a.stopAllEffects();
  EXPECT_FALSE(a.isPlaying(drill));
  // Stopping all effects leaves the music alone.
  EXPECT_EQ(a.music, "sounds/game.mp3");
  EXPECT_EQ(a.calls, (std::vector<std::string>{
                         "music play sounds/game.mp3 loop", "effect 1 play sounds/btn_click.wav",
                         "effect 2 play sounds/heartbeat.wav loop", "effect 3 play sounds/drill.wav loop",
                         "music pause", "effects pause all", "music resume", "effects resume all", "effect 2 stop",
                         "effects stop all"}));
  // The trailing space keeps the two counts apart: three plays and one stop by id make 4, while
  // pause, resume and stop of all effects make 3.
  EXPECT_EQ(a.countOf("effect "), 4);
  EXPECT_EQ(a.countOf("effects "), 3);
}

}  // namespace
