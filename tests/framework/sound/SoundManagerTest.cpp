/*
 * Checks the sound manager against a player that records calls. PlaySound returns an id while the
 * clip is still loading, and the sound reaches the player in a later frame if its group accepts
 * it. From then on sound.Update looks after clips that have ended and bound entities that move or
 * are hidden.
 */
#include "framework/sound/SoundManager.h"

#include "../FrameworkTestSupport.h"

#include <gtest/gtest.h>

namespace Korvath::Framework {
namespace {

using Testing::MemoryAssetLoader;
using Testing::RecordingAudioPlayer;

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() : resources(loader), templates(resources, registry), entities(templates, events), sound(resources, player, entities) {
        loader.files["Assets/Game/Music/Main.mp3"] = "mp3";
        loader.files["Assets/Game/Sound/Coin.mp3"] = "mp3";
        loader.files["Assets/Game/Entities/Trainee.json"] = R"({"name": "Trainee"})";
        entities.AddEntityGroup("Trainees");
        sound.AddSoundGroup("Music", 1);
        // The number is how many sounds the group plays at once; the replacement test below relies
        // on 2.
        sound.AddSoundGroup("Sound", 2);
    }
    // The sound manager comes last so that it works with clips and entities already brought up to
    // date in the same frame.
    void Frame() {
        resources.Update();
        templates.Update();
        entities.Update(0, 0);
        sound.Update();
    }
    MemoryAssetLoader loader;
    ResourceManager resources{loader};
    ComponentRegistry registry;
    EventManager events;
    TemplateManager templates;
    EntityManager entities;
    RecordingAudioPlayer player;
    SoundManager sound;
};

TEST_F(SoundManagerTest, PlaysWithGroupVolumeTimesVolumeInGroupAndTheGivenParameters) {
    sound.SetVolume("Music", 0.5f);
    // Group volume 0.5 times 0.15 gives the 0.075 expected below.
    const int id = sound.PlaySound("Assets/Game/Music/Main.mp3", "Music", 20, {64, true, 0.15f, 1.0f, 0});
    EXPECT_TRUE(sound.IsLoadingSound(id));
    Frame();
    ASSERT_EQ(player.played.size(), 1u);
    const auto& p = player.played[0].params;
    EXPECT_FLOAT_EQ(p.volume, 0.075f);
    EXPECT_TRUE(p.loop);
    EXPECT_EQ(p.priority, 64);
    EXPECT_FLOAT_EQ(p.fadeInSeconds, 1.0f);
    EXPECT_TRUE(sound.IsPlayingSound(id));
    sound.SetMute("Music", true);
    EXPECT_FLOAT_EQ(player.volumes[id], 0);
    // Unmuting brings back 0.075, so muting must not overwrite the stored volumes.
    sound.SetMute("Music", false);
    EXPECT_FLOAT_EQ(player.volumes[id], 0.075f);
    sound.StopSound(id, 1.0f);
    ASSERT_EQ(player.stopped.size(), 1u);
    EXPECT_FLOAT_EQ(player.stopped[0].second, 1.0f);
    // Counts as stopped at once, though the player was asked for a one-second fade.
    EXPECT_FALSE(sound.IsPlayingSound(id));
}

TEST_F(SoundManagerTest, UnknownGroupsAnswerMutedAndSilent) {
    EXPECT_TRUE(sound.IsMuted("Nope"));
    EXPECT_FLOAT_EQ(sound.Volume("Nope"), 0);
    // 0 is the answer for a refused sound, not a usable id.
    EXPECT_EQ(sound.PlaySound("Assets/Game/Sound/Coin.mp3", "Nope", 30), 0);
}

TEST_F(SoundManagerTest, StopAllLoadingAndLoadedSounds) {
    const int playing = sound.PlaySound("Assets/Game/Sound/Coin.mp3", "Sound", 30);
    Frame();
    // Still loading when the stops come, so the next frame must not hand it to the player; the
    // count of played sounds stays 1.
    const int loading = sound.PlaySound("Assets/Game/Sound/Coin.mp3", "Sound", 30);
    sound.StopAllLoadingSounds();
    sound.StopAllLoadedSounds(0.5f);
    Frame();
    EXPECT_FALSE(sound.IsPlayingSound(playing));
    EXPECT_FALSE(sound.IsPlayingSound(loading));
    EXPECT_EQ(player.played.size(), 1u);
}

TEST_F(SoundManagerTest, AFullGroupReplacesALowerPrioritySoundOrRefuses) {
    const int low = sound.PlaySound("Assets/Game/Sound/Coin.mp3", "Sound", 30, {1});
    const int mid = sound.PlaySound("Assets/Game/Sound/Coin.mp3", "Sound", 30, {5});
    Frame();
    // Sounds of priority 1 and 5 fill the group. Priority 9 pushes out 1, and priority 0 then
    // finds 5 and 9, neither of them lower, and is refused.
    const int high = sound.PlaySound("Assets/Game/Sound/Coin.mp3", "Sound", 30, {9});
    const int lowest = sound.PlaySound("Assets/Game/Sound/Coin.mp3", "Sound", 30, {0});
    Frame();
    EXPECT_FALSE(sound.IsPlayingSound(low));
    EXPECT_TRUE(sound.IsPlayingSound(mid));
    EXPECT_TRUE(sound.IsPlayingSound(high));
    EXPECT_FALSE(sound.IsPlayingSound(lowest));
    EXPECT_EQ(sound.PlayingCount("Sound"), 2);
}

TEST_F(SoundManagerTest, ABoundSoundFollowsItsEntityAndStopsWhenItIsHidden) {
    ASSERT_TRUE(entities.ShowEntity<EntityLogic>(-1, "Assets/Game/Entities/Trainee.json", "Trainees", 0));
    Frame();
    entities.GetEntity(-1)->CachedNode().SetLocalPosition({3, 4, 0});
    const int id = sound.PlaySound("Assets/Game/Sound/Coin.mp3", "Sound", 30, {0, true}, -1);
    Frame();
    EXPECT_FLOAT_EQ(player.positions[id].x, 3);
    entities.HideEntity(-1);
    // After this update the looping sound must be gone from the player as well as from the
    // manager.
    sound.Update();
    EXPECT_FALSE(sound.IsPlayingSound(id));
    EXPECT_FALSE(player.IsPlaying(id));
}

TEST_F(SoundManagerTest, FinishedSoundsAreForgotten) {
    const int id = sound.PlaySound("Assets/Game/Sound/Coin.mp3", "Sound", 30);
    Frame();
    player.playing.erase(id);  // the clip ended
    sound.Update();
    EXPECT_FALSE(sound.IsPlayingSound(id));
}

}  // namespace
}  // namespace Korvath::Framework
