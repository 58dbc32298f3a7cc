// The shipped sounds and music, decoded the way the game decodes them (SDL_mixer over
// libmpg123): they load, last about as long as they should, keep their headroom, and
// the looping ones decode to whole beats with no encoder delay left at the start, so
// the loop point does not click.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 44100;

struct ShippedAudio {
    const char* path;  // under assets/Game/
    double minSeconds;
    double maxSeconds;
    int beatFrames;  // for a loop: its beat in samples; 0 for a one-shot
};

const ShippedAudio Files[] = {
    {"Sound/GetCoin.mp3", 0.2, 0.4, 0},
    {"Sound/OpenForm.mp3", 0.15, 0.35, 0},
    {"Sound/ButtonTap.mp3", 0.05, 0.15, 0},
    {"Sound/LevelUp.mp3", 0.4, 0.8, 0},
    {"Sound/UnlockRole.mp3", 0.6, 1.0, 0},
    {"Sound/Building.mp3", 1.5, 3.0, Rate * 60 / 120},
    {"Sound/Built.mp3", 0.5, 0.9, 0},
    {"Music/MainMusic.mp3", 30, 60, Rate * 60 / 84},
    {"Music/Adventure.mp3", 20, 40, Rate * 60 / 140},
};

class ShippedAudioTest : public testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(Rate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

std::string PathOf(const ShippedAudio& file) {
    return std::string(KORVATH_SOURCE_DIR) + "/assets/Game/" + file.path;
}

// The left channel of a decoded chunk (mono files arrive duplicated on both sides).
std::vector<int> LeftChannel(const Mix_Chunk& chunk) {
    const std::span<const std::int16_t> frames(reinterpret_cast<const std::int16_t*>(chunk.abuf), chunk.alen / 2);
    std::vector<int> left;
    left.reserve(frames.size() / 2);
    for (std::size_t i = 0; i < frames.size(); i += 2)
        left.push_back(frames[i]);
    return left;
}

double Dbfs(double value) { return 20 * std::log10(value / 32768.0); }

}  // namespace

TEST_F(ShippedAudioTest, EveryFileDecodesWithItsLengthAndHeadroom) {
    for (const ShippedAudio& file : Files) {
        SCOPED_TRACE(file.path);
        Mix_Chunk* chunk = Mix_LoadWAV(PathOf(file).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const std::vector<int> left = LeftChannel(*chunk);
        const std::span<const std::int16_t> all(reinterpret_cast<const std::int16_t*>(chunk->abuf), chunk->alen / 2);
        double sumSquares = 0;
        int peak = 0;
        for (const std::int16_t s : all) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            sumSquares += static_cast<double>(s) * s;
        }
        Mix_FreeChunk(chunk);

        const double seconds = static_cast<double>(left.size()) / Rate;
        EXPECT_GE(seconds, file.minSeconds);
        EXPECT_LE(seconds, file.maxSeconds);
        const bool music = std::string(file.path).starts_with("Music/");
        if (music) {
            // music carries the mix, so it sits loud, but never at full scale
            EXPECT_LT(Dbfs(peak), -1.0);
            const double rms = Dbfs(std::sqrt(sumSquares / static_cast<double>(all.size())));
            EXPECT_GT(rms, -15.0);
            EXPECT_LT(rms, -10.0);
        } else {
            EXPECT_LE(Dbfs(peak), -3.0);
        }
    }
}

TEST_F(ShippedAudioTest, LoopsAreWholeBeatsAndJoinWithoutAClick) {
    for (const ShippedAudio& file : Files) {
        if (file.beatFrames == 0)
            continue;
        SCOPED_TRACE(file.path);
        Mix_Chunk* chunk = Mix_LoadWAV(PathOf(file).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const std::vector<int> left = LeftChannel(*chunk);
        Mix_FreeChunk(chunk);
        ASSERT_GT(left.size(), 1000u);

        // Encoder delay or padding left in would add frames that are not whole beats.
        EXPECT_EQ(left.size() % file.beatFrames, 0u) << left.size() << " frames";
        const auto head = std::span(left).first(Rate / 100);
        EXPECT_TRUE(std::any_of(head.begin(), head.end(), [](int s) { return std::abs(s) > 64; }))
            << "the first 10 ms are silent: the encoder delay was not removed";

        // Going from the last sample to the first is a step like any other.
        std::vector<int> steps(left.size() - 1);
        for (std::size_t i = 1; i < left.size(); ++i)
            steps[i - 1] = std::abs(left[i] - left[i - 1]);
        const auto p99 = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
        std::nth_element(steps.begin(), p99, steps.end());
        EXPECT_LE(std::abs(left.front() - left.back()), *p99);
    }
}

TEST_F(ShippedAudioTest, MusicOpensAsAStreamOfTheSameLength) {
    for (const ShippedAudio& file : Files) {
        if (!std::string(file.path).starts_with("Music/"))
            continue;
        SCOPED_TRACE(file.path);
        Mix_Music* music = Mix_LoadMUS(PathOf(file).c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
        const double duration = Mix_MusicDuration(music);
        Mix_FreeMusic(music);
        EXPECT_GE(duration, file.minSeconds);
        EXPECT_LE(duration, file.maxSeconds);
    }
}
