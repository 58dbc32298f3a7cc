/*
 * Checks a backend that plays into silence while its device is still opening and moves the music
 * over once it is there. The opening waits on a promise held by the test, so the time before the
 * device exists lasts as long as the test wants. After the release, the test calls Update until
 * the outcome shows. Ids given out earlier must stay valid across the switch, and a failed opening
 * must leave one warning and silent playback.
 */
#include "engine/audio/DeferredAudioBackend.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

using namespace Korvath::Engine;

namespace {

// A device that opens when the test lets it. The stand-in device is a silent
// backend, reached through a pointer so the test can look at what it plays.
struct Gate {
    std::promise<void> open;
    // Not owned: the device belongs to whoever received it from the opener, and this is read only
    // after HasDevice() turns true.
    SilentAudioBackend* device = nullptr;

    // Call it once per gate, as a promise gives out its future only once. The lambda keeps a
    // pointer to the gate, so the gate has to be declared before the backend. It blocks until the
    // promise is set and so must run on another thread than the test.
    DeferredAudioBackend::Opener Opener(bool fails = false) {
        return [this, fails, ready = open.get_future().share()]() -> DeferredAudioBackend::Opened {
            ready.wait();
            if (fails) return {nullptr, "no sound card"};
            auto made = std::make_unique<SilentAudioBackend>();
            device = made.get();
            return {std::move(made), {}};
        };
    }
};

// Gives up silently after 2000 rounds of at least a millisecond, so callers check the condition
// again. Updating by 0 lets no playing time pass.
void UpdateUntil(DeferredAudioBackend& audio, const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
        audio.Update(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(DeferredAudioBackend, PlaysSilentlyUntilTheDeviceOpensThenMovesTheMusicOntoIt) {
    Gate gate;
    DeferredAudioBackend audio(gate.Opener());
    const PlayResult music = audio.Play({.path = "title.mp3", .kind = AudioKind::Music, .loop = true, .volume = 0.5f});
    const PlayResult sound = audio.Play({.path = "tap.wav", .volume = 1});
    ASSERT_EQ(music.status, PlayStatus::Playing);
    ASSERT_EQ(sound.status, PlayStatus::Playing);
    // Changed before the device exists: the music must arrive there with 0.25, not with the 0.5 it
    // was requested with.
    audio.SetVolume(music.serialId, 0.25f);
    EXPECT_TRUE(audio.IsPlaying(music.serialId));
    EXPECT_FALSE(audio.HasDevice());

    gate.open.set_value();
    UpdateUntil(audio, [&] { return audio.HasDevice(); });
    ASSERT_TRUE(audio.HasDevice());
    ASSERT_NE(gate.device, nullptr);
    EXPECT_TRUE(audio.IsPlaying(music.serialId)) << "the caller's id still names the music";
    // The device is asked for its own ids, as the caller's id need not be the same number there.
    const std::vector<int> onDevice = gate.device->Playing();
    ASSERT_EQ(onDevice.size(), 1u) << "only the music moves; the short sound ends where it began";
    EXPECT_EQ(gate.device->Find(onDevice[0])->request.path, "title.mp3");
    EXPECT_FLOAT_EQ(gate.device->Find(onDevice[0])->volume, 0.25f);

    audio.Stop(music.serialId);
    EXPECT_FALSE(audio.IsPlaying(music.serialId));
    EXPECT_TRUE(gate.device->Playing().empty());
    const PlayResult later = audio.Play({.path = "coin.wav"});
    EXPECT_EQ(gate.device->Playing().size(), 1u) << "once open, everything plays on the device";
    EXPECT_TRUE(audio.IsPlaying(later.serialId));
}

TEST(DeferredAudioBackend, ADeviceThatCannotOpenIsReportedOnceAndTheGameStaysSilent) {
    std::vector<std::string> warnings;
    const int listener = Log::AddListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    Gate gate;
    {
        DeferredAudioBackend audio(gate.Opener(true));
        gate.open.set_value();
        UpdateUntil(audio, [&] { return !warnings.empty(); });
        // Further updates must not repeat the warning.
        for (int i = 0; i < 10; ++i) audio.Update(0.1f);
        const PlayResult sound = audio.Play({.path = "tap.wav"});
        EXPECT_EQ(sound.status, PlayStatus::Playing) << "the silent bookkeeping goes on";
        EXPECT_FALSE(audio.HasDevice());
    }
    // The listener refers to the local vector, so it has to go before the test returns. That is
    // why the checks above are EXPECTs: a failed ASSERT would return early and leave it
    // registered.
    Log::RemoveListener(listener);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no sound card"), std::string::npos);
}

}  // namespace
