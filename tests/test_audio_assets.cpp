// Decodes the shipped tunes through SDL2_mixer, as the engine opens it, and measures the loop
// join: the game plays each tune over and over, so any silence at either end is a gap and any
// step from the last sample to the first is a click.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/Harness.h"
#include "tests/support/Mixer.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFullScale = 32768.0;

// One channel of a decoded sound, as floats in -1..1.
using Samples = std::vector<double>;

struct Join {
    double gapMs;  // near-silence on either side of the join
    double jump;   // how far the first sample after the join lands from where the two before point
};

// Measures the join in a played stream `s` where a new pass starts at index `at`. Silence
// below -60 dBFS counts as gap: an encoder's padding decodes to (almost) exact zeros, while a
// tune that runs on through its join has notes sounding right up to it and from it.
Join measureJoin(const Samples& s, size_t at, int rate) {
    constexpr double kQuiet = 0.001;
    size_t after = 0, before = 0;
    while (at + after < s.size() && std::abs(s[at + after]) <= kQuiet) ++after;
    while (before < at && std::abs(s[at - 1 - before]) <= kQuiet) ++before;
    // The waveform's own slope carries on across a clean join; the click is what it does not explain.
    const double predicted = at >= 2 ? 2.0 * s[at - 1] - s[at - 2] : 0.0;
    const double next = at < s.size() ? s[at] : 0.0;
    return {1000.0 * double(before + after) / rate, std::abs(next - predicted)};
}

// Captures what the mixer plays, from the moment music starts, until `want` frames are in.
struct Capture {
    std::mutex lock;
    std::condition_variable filled;
    std::vector<int16_t> interleaved;
    size_t wantSamples = 0;
    bool started = false;

    // The mixer starts the music between two blocks (it holds its device's lock), so the
    // first block mixed while the music plays begins with the tune's first sample. Blocks
    // mixed before that (the device's lock is not the legacy one SDL_LockAudio takes) are
    // skipped.
    static void postMix(void* self, Uint8* stream, int len) {
        auto* c = static_cast<Capture*>(self);
        const auto* s = reinterpret_cast<const int16_t*>(stream);
        std::lock_guard<std::mutex> g(c->lock);
        if (!c->started && !Mix_PlayingMusic()) return;
        c->started = true;
        if (c->interleaved.size() >= c->wantSamples) return;
        c->interleaved.insert(c->interleaved.end(), s, s + len / sizeof(int16_t));
        if (c->interleaved.size() >= c->wantSamples) c->filled.notify_all();
    }
};

class AudioAssets : public ::testing::Test {
protected:
    // The engine's own output format (44.1 kHz, 16-bit stereo) on SDL's file-writing driver,
    // which runs the mixer as fast as it can instead of in real time; its output goes nowhere.
    static void SetUpTestSuite() {
        const char* driver = SDL_getenv("SDL_AUDIODRIVER");
        savedDriver_ = driver ? driver : "";
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
        ASSERT_TRUE(openMixer(2, rate_, channels_));
        opened_ = true;
    }
    static void TearDownTestSuite() {
        closeMixer(opened_);
        opened_ = false;
        // Back to the driver the other suites expect (they open "dummy" when none is set).
        SDL_setenv("SDL_AUDIODRIVER", savedDriver_.empty() ? "dummy" : savedDriver_.c_str(), 1);
    }
    void SetUp() override {
        ASSERT_TRUE(opened_);
        ASSERT_TRUE(fs::exists(fs::path(assetRoot()) / ".complete")) << "build the 'assets' target first";
    }

    static fs::path path(const std::string& file) { return fs::path(assetRoot()) / file; }

    // Each channel of one pass of `file`, decoded whole by the mixer's own decoder.
    static std::vector<Samples> decodeOnce(const std::string& file) {
        std::vector<Samples> out(channels_);
        Mix_Chunk* c = Mix_LoadWAV(path(file).string().c_str());
        EXPECT_NE(c, nullptr) << file << ": " << Mix_GetError();
        if (!c) return out;
        const auto* s = reinterpret_cast<const int16_t*>(c->abuf);
        deinterleave(std::vector<int16_t>(s, s + c->alen / sizeof(int16_t)), out);
        Mix_FreeChunk(c);
        return out;
    }

    static void deinterleave(const std::vector<int16_t>& in, std::vector<Samples>& out) {
        const size_t frames = in.size() / channels_;
        for (int ch = 0; ch < channels_; ++ch) {
            out[ch].resize(frames);
            for (size_t i = 0; i < frames; ++i) out[ch][i] = in[i * channels_ + ch] / kFullScale;
        }
    }

    // Plays `file` looping as the engine does and returns each channel of the first `frames`.
    static std::vector<Samples> playLooping(const std::string& file, size_t frames) {
        std::vector<Samples> out(channels_);
        Mix_Music* m = Mix_LoadMUS(path(file).string().c_str());
        EXPECT_NE(m, nullptr) << file << ": " << Mix_GetError();
        if (!m) return out;
        Capture cap;
        cap.wantSamples = frames * channels_;
        Mix_SetPostMix(&Capture::postMix, &cap);
        Mix_PlayMusic(m, -1);
        {
            std::unique_lock<std::mutex> g(cap.lock);
            const bool done = cap.filled.wait_for(g, std::chrono::seconds(60),
                                                  [&] { return cap.interleaved.size() >= cap.wantSamples; });
            EXPECT_TRUE(done) << "the mixer stopped playing " << file;
        }
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltMusic();
        Mix_FreeMusic(m);
        cap.interleaved.resize(std::min(cap.interleaved.size(), frames * channels_));
        deinterleave(cap.interleaved, out);
        return out;
    }

    static inline int rate_ = 44100;
    static inline int channels_ = 2;
    static inline bool opened_ = false;
    static inline std::string savedDriver_;
};

}  // namespace

TEST(LoopJoin, MeasuresGapAndJumpOnSmallFixtures) {
    const int rate = 1000;
    struct Case {
        const char* what;
        Samples s;
        size_t at;
        double gapMs, jump;
    };
    const Case cases[] = {
        {"a wave that carries on across the join", {0.10, 0.20, 0.10, -0.10, -0.30, -0.10, 0.10, 0.20}, 6, 0.0, 0.0},
        {"padding on both sides", {0.3, 0.2, 0.1, 0.0005, 0.0, 0.0, 0.3, 0.2}, 4, 3.0, 0.099},
        {"a jump from the last sample to the first", {0.00, 0.01, 0.02, 0.20, 0.20, 0.00, 0.01}, 5, 1.0, 0.20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Join j = measureJoin(c.s, c.at, rate);
        EXPECT_NEAR(j.gapMs, c.gapMs, 1e-9);
        EXPECT_NEAR(j.jump, c.jump, 1e-9);
    }
}

// The largest difference between `a` from `from` on and the start of `b`, over `n` samples.
double largestDifference(const Samples& a, size_t from, const Samples& b, size_t n) {
    double d = 0.0;
    for (size_t i = 0; i < n && from + i < a.size() && i < b.size(); ++i) d = std::max(d, std::abs(a[from + i] - b[i]));
    return d;
}

// Both tunes loop for as long as a scene lasts: where the second pass begins, the join must
// be inaudible, under 1 ms of silence and a step under 0.5 % of full scale, in every channel.
// Each pass must start on the tune's first sample: the capture is lined up with it, and a
// decoder that put its delay back on every repeat would show here.
TEST_F(AudioAssets, TunesLoopWithoutGapOrClick) {
    constexpr double kOneStep = 1.5 / kFullScale;
    for (const char* f : {"sounds/game.mp3", "sounds/bgmusic.mp3"}) {
        const auto once = decodeOnce(f);
        const size_t pass = once[0].size();
        ASSERT_GT(pass, size_t(rate_)) << f;
        const auto played = playLooping(f, pass + size_t(rate_) / 10);
        for (size_t ch = 0; ch < played.size(); ++ch) {
            SCOPED_TRACE(std::string(f) + " channel " + std::to_string(ch));
            ASSERT_GT(played[ch].size(), pass + 2);
            EXPECT_LE(largestDifference(played[ch], 0, once[ch], 512), kOneStep) << "first pass";
            EXPECT_LE(largestDifference(played[ch], pass, once[ch], 512), kOneStep) << "second pass";
            const Join j = measureJoin(played[ch], pass, rate_);
            std::printf("%s channel %zu: gap %.2f ms, jump %.3f %% of full scale\n", f, ch, j.gapMs, 100.0 * j.jump);
            EXPECT_LE(j.gapMs, 1.0);
            EXPECT_LE(j.jump, 0.005);
        }
    }
}
