#include "engine/audio/SdlMixerBackend.h"
#include "testing/TempFolder.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Korvath::Engine;
namespace fs = std::filesystem;

namespace {

// A 16-bit mono WAV of a 440 Hz tone.
void WriteTone(const fs::path& path, float seconds) {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(12000 * std::sin(2 * 3.14159265 * 440 * i / rate))));
}

// The disk driver for one test, the silent one again after it (whatever way it ends).
struct DiskAudio {
    explicit DiskAudio(const fs::path& mix) {
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", mix.c_str(), 1);
        SDL_setenv("SDL_DISKAUDIODELAY", "1", 1);
    }
    ~DiskAudio() { SDL_setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// Waits (in real time) until the sound has ended; the disk driver mixes faster than real time.
bool WaitUntilEnded(SdlMixerBackend& audio, int serialId) {
    for (int i = 0; i < 2000 && audio.IsPlaying(serialId); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        audio.Update(0.005f);
    }
    return !audio.IsPlaying(serialId);
}

// The mixer's device: the one audio device this process has open.
SDL_AudioDeviceID OpenAudioDevice() {
    for (SDL_AudioDeviceID id = 2; id < 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    return 0;
}

}  // namespace

// The disk driver writes the real mix to a file: the tone must be in it. The
// driver's thread mixes about ten times faster than real time, so a check that
// must see a sound before the mixer moves on holds the audio device locked.
TEST(SdlMixerBackend, PlayedSoundReachesTheMixAndMissingFilesFail) {
    const Korvath::Testing::TempFolder dir("korvath-audio");
    const fs::path tone = dir / "tone.wav";
    const fs::path mix = dir / "mix.raw";
    WriteTone(tone, 0.1f);
    {
        const DiskAudio driver(mix);
        auto opened = SdlMixerBackend::Open({.channels = 2, .masterGain = 1.0f, .bufferSamples = 512});
        ASSERT_TRUE(opened.backend) << opened.error;
        SdlMixerBackend& audio = *opened.backend;

        const PlayResult missing = audio.Play({.path = (dir / "nothing.wav").string()});
        EXPECT_EQ(missing.status, PlayStatus::Failed);
        EXPECT_NE(missing.error.find("nothing.wav"), std::string::npos) << missing.error;

        const PlayResult played = audio.Play({.path = tone.string(), .priority = 1});
        ASSERT_EQ(played.status, PlayStatus::Playing) << played.error;
        EXPECT_EQ(audio.Play({.path = tone.string(), .loop = true}).status, PlayStatus::Playing);
        EXPECT_EQ(audio.Play({.path = tone.string()}).status, PlayStatus::Dropped);
        EXPECT_TRUE(WaitUntilEnded(audio, played.serialId)) << "a 0.1 s sound has ended";

        const PlayResult music =
            audio.Play({.path = tone.string(), .kind = AudioKind::Music, .loop = true, .volume = 0.5f, .fadeInSeconds = 0.05f});
        ASSERT_EQ(music.status, PlayStatus::Playing) << music.error;
        // A 50 ms fade lasts about 5 ms of real time here: a busy machine could
        // let it end between the stop and the check.
        const SDL_AudioDeviceID device = OpenAudioDevice();
        ASSERT_NE(device, 0u);
        SDL_LockAudioDevice(device);
        audio.Stop(music.serialId, 0.05f);
        audio.Update(0);
        const bool fading = audio.IsPlaying(music.serialId);
        SDL_UnlockAudioDevice(device);
        EXPECT_TRUE(fading) << "music fading out still plays";
        EXPECT_TRUE(WaitUntilEnded(audio, music.serialId)) << "the fade-out ends the music";
    }

    std::ifstream in(mix, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    int peak = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::int16_t s;
        std::memcpy(&s, &bytes[i], 2);
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_GT(peak, 6000) << "the tone is in the mix (" << bytes.size() << " bytes)";
}

// While another app holds the sound, what plays and what starts hold still, and
// nothing ends; given back, they go on.
TEST(SdlMixerBackend, SuspendedSoundsAndMusicHoldStillAndGoOnWhenResumed) {
    const Korvath::Testing::TempFolder dir("korvath-audio-suspend");
    const fs::path tone = dir / "tone.wav";
    const fs::path longTone = dir / "long.wav";
    WriteTone(tone, 0.1f);
    WriteTone(longTone, 2.0f);
    auto opened = SdlMixerBackend::Open({.channels = 4, .bufferSamples = 512});
    ASSERT_TRUE(opened.backend) << opened.error;
    SdlMixerBackend& audio = *opened.backend;
    const PlayResult before = audio.Play({.path = longTone.string()});
    const PlayResult music = audio.Play({.path = tone.string(), .kind = AudioKind::Music, .loop = true});
    ASSERT_EQ(before.status, PlayStatus::Playing) << before.error;
    ASSERT_EQ(music.status, PlayStatus::Playing) << music.error;

    // SDL_mixer stamps a pause with SDL's clock, and a stamp of 0 reads as no
    // pause: within SDL's first millisecond nothing could be paused.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    audio.SetSuspended(true);
    const PlayResult during = audio.Play({.path = tone.string()});
    ASSERT_EQ(during.status, PlayStatus::Playing) << during.error;
    EXPECT_EQ(Mix_Paused(-1), 2) << "both sounds hold still, the one started while suspended too";
    EXPECT_EQ(Mix_PausedMusic(), 1);
    SDL_Delay(300);  // the 0.1 s sound would have ended many times over
    audio.Update(0.3f);
    EXPECT_TRUE(audio.IsPlaying(during.serialId)) << "a held sound has not ended";

    audio.SetSuspended(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_TRUE(WaitUntilEnded(audio, during.serialId)) << "resumed, it plays to its end";
}
