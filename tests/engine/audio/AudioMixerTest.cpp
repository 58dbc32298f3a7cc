/*
 * Checks which sounds get a channel and how loud they end up. The channel tests drive
 * SilentAudioBackend directly with two channels, to see sounds evicted, dropped and ended. The
 * mixer tests put an AudioMixer on top and read the outcome back through EffectiveVolume, where
 * item volume, group volume, mute and fade come together. Time moves only through Update, so fades
 * of seconds run at once and give exact values. The serial id from Play is the handle for later
 * calls.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SilentAudioBackend.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Korvath::Engine;

namespace {

// Looping is the default so that a sound holds its channel until it is stopped or evicted.
PlayRequest Sound(int priority, bool loop = true) {
    return {.path = "Assets/Game/Sound/Coin.mp3", .kind = AudioKind::Sound, .priority = priority, .loop = loop};
}

}  // namespace

TEST(AudioChannels, FullChannelsEvictOnlyALowerPriority) {
    struct Case {
        const char* name;
        std::vector<int> playing;  // priorities, oldest first, filling both channels
        int incoming;
        PlayStatus status;
        int evictedIndex;  // index into playing, -1 for none
    };
    // With {5, 1} playing, 3 beats only the 1, so index 1 goes. With {-3, -1}, the incoming -2
    // beats -3, which shows that negative numbers are ordered like the rest.
    const Case cases[] = {
        {"higher evicts the lowest", {5, 1}, 3, PlayStatus::Playing, 1},
        {"the oldest of equal lowest goes", {2, 2}, 3, PlayStatus::Playing, 0},
        {"equal priority is dropped", {4, 4}, 4, PlayStatus::Dropped, -1},
        {"lower priority is dropped", {4, 6}, 1, PlayStatus::Dropped, -1},
        {"negative priorities", {-3, -1}, -2, PlayStatus::Playing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SilentAudioBackend backend(2);
        std::vector<int> ids;
        for (const int p : c.playing) ids.push_back(backend.Play(Sound(p)).serialId);
        const PlayResult r = backend.Play(Sound(c.incoming));
        EXPECT_EQ(r.status, c.status);
        // An evicted id of 0 means that nobody had to go.
        EXPECT_EQ(r.evictedSerialId, c.evictedIndex < 0 ? 0 : ids[static_cast<std::size_t>(c.evictedIndex)]);
        // With an evictedIndex of -1 no index matches, so both old sounds must still be playing.
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(backend.IsPlaying(ids[i]), static_cast<int>(i) != c.evictedIndex);
        EXPECT_EQ(backend.Playing().size(), 2u);
    }
}

TEST(AudioChannels, FinishedAndStoppedSoundsFreeTheirChannel) {
    // The second argument is how long a sound that does not loop lasts, in seconds.
    SilentAudioBackend backend(2, 0.5f);
    const int once = backend.Play(Sound(0, false)).serialId;
    const int looped = backend.Play(Sound(0, true)).serialId;
    // Both channels are taken at the same priority, so this one is turned away; the later plays
    // succeed only because a channel was freed.
    EXPECT_EQ(backend.Play(Sound(0)).status, PlayStatus::Dropped);
    backend.Update(0.5f);
    EXPECT_FALSE(backend.IsPlaying(once)) << "a sound ends after its length";
    EXPECT_TRUE(backend.IsPlaying(looped));
    const int third = backend.Play(Sound(0)).serialId;
    EXPECT_NE(third, 0);
    backend.Stop(looped);
    backend.Stop(12345);  // unknown ids are ignored
    // The third sound loops and still holds its channel, so this one can only get the channel of
    // the stopped loop.
    EXPECT_EQ(backend.Play(Sound(0)).status, PlayStatus::Playing);
}

TEST(AudioMixer, ItemHearsGroupVolumeTimesItsOwnAndSilenceWhenMuted) {
    SilentAudioBackend backend;
    // Declared after the backend it works on, so it is destroyed first.
    AudioMixer mixer(backend);
    mixer.AddGroup("Music", 0.3f);
    mixer.AddGroup("Sound", 1.0f);
    const PlayResult music = mixer.Play("Music", {.path = "Main.mp3", .kind = AudioKind::Music, .loop = true, .volume = 0.15f});
    const PlayResult coin = mixer.Play("Sound", {.path = "Coin.mp3", .loop = true, .volume = 0.5f});
    ASSERT_EQ(music.status, PlayStatus::Playing);
    EXPECT_FLOAT_EQ(backend.EffectiveVolume(music.serialId), 0.3f * 0.15f);
    EXPECT_FLOAT_EQ(backend.EffectiveVolume(coin.serialId), 0.5f);

    mixer.SetGroupVolume("Sound", 0.4f);
    EXPECT_FLOAT_EQ(backend.EffectiveVolume(coin.serialId), 0.2f) << "a group change reaches playing items";
    mixer.SetGroupMuted("Sound", true);
    EXPECT_EQ(backend.EffectiveVolume(coin.serialId), 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(coin.serialId)) << "muted items keep playing";
    EXPECT_FLOAT_EQ(backend.EffectiveVolume(music.serialId), 0.045f) << "other groups are untouched";
    // A volume set while muted is not heard yet but must be kept: after unmuting, the item plays
    // at 0.4 * 1.0 and not at the earlier 0.2.
    mixer.SetItemVolume(coin.serialId, 1.0f);
    EXPECT_EQ(backend.EffectiveVolume(coin.serialId), 0.0f);
    mixer.SetGroupMuted("Sound", false);
    EXPECT_FLOAT_EQ(backend.EffectiveVolume(coin.serialId), 0.4f);
    // Unclamped, this would come out as 0.4 * 2 = 0.8.
    const PlayResult later = mixer.Play("Sound", {.path = "Tap.wav", .loop = true, .volume = 2.0f});
    EXPECT_FLOAT_EQ(backend.EffectiveVolume(later.serialId), 0.4f) << "volumes are clamped to 1";

    // A group that was never added makes Play fail with a message, while the queries answer as for
    // a silent group.
    const PlayResult bad = mixer.Play("Voices", {.path = "x.mp3"});
    EXPECT_EQ(bad.status, PlayStatus::Failed);
    EXPECT_EQ(bad.error, "Sound group 'Voices' is invalid.");
    EXPECT_TRUE(mixer.IsGroupMuted("Voices"));
    EXPECT_EQ(mixer.GroupVolume("Voices"), 0.0f);

    mixer.StopGroup("Sound");
    EXPECT_FALSE(mixer.IsPlaying(coin.serialId));
    EXPECT_FALSE(mixer.IsPlaying(later.serialId));
    EXPECT_TRUE(mixer.IsPlaying(music.serialId));
}

TEST(AudioMixer, MusicFadesInAndOutWithTimeAndANewMusicReplacesIt) {
    SilentAudioBackend backend;
    AudioMixer mixer(backend);
    mixer.AddGroup("Music", 0.5f);
    const int first = mixer.Play("Music", {.path = "Main.mp3", .kind = AudioKind::Music, .loop = true, .fadeInSeconds = 1})
                          .serialId;
    // Read before each quarter-second step: the gain is 0, 0.25, 0.5 and so on, times the group's
    // 0.5. The repeated last value shows that the gain stays at full once the fade is over.
    const float expectedIn[] = {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.5f};
    for (const float expected : expectedIn) {
        EXPECT_FLOAT_EQ(backend.EffectiveVolume(first), expected);
        mixer.Update(0.25f);
    }
    mixer.Stop(first, 2.0f);
    EXPECT_TRUE(mixer.IsPlaying(first)) << "a fade-out keeps playing until it ends";
    // Halfway through the two-second fade the gain is 0.5, so 0.5 * 0.5 = 0.25 is heard; with the
    // group raised to 1 the same gain gives 0.5.
    mixer.Update(1.0f);
    EXPECT_FLOAT_EQ(backend.EffectiveVolume(first), 0.25f);
    mixer.SetGroupVolume("Music", 1.0f);
    EXPECT_FLOAT_EQ(backend.EffectiveVolume(first), 0.5f) << "the fade multiplies the current volume";
    mixer.Update(1.0f);
    EXPECT_FALSE(mixer.IsPlaying(first));

    const int second = mixer.Play("Music", {.path = "A.mp3", .kind = AudioKind::Music, .loop = true}).serialId;
    // Nothing stops the second music explicitly; starting another one has to end it.
    const int third = mixer.Play("Music", {.path = "B.mp3", .kind = AudioKind::Music, .loop = true, .fadeInSeconds = 1}).serialId;
    EXPECT_FALSE(mixer.IsPlaying(second));
    mixer.Update(0.5f);
    mixer.Stop(third, 1.0f);  // stopping during a fade-in starts from the gain reached
    EXPECT_FLOAT_EQ(backend.EffectiveVolume(third), 0.5f);
    // The fade-out starts at 0.5 and takes its full second, so half of it leaves 0.25. Starting
    // from full gain would leave 0.5.
    mixer.Update(0.5f);
    EXPECT_FLOAT_EQ(backend.EffectiveVolume(third), 0.25f);
}
