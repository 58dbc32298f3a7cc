// Sound groups ("Music", "Sound", "UISound") with mute and volume, and the
// sounds playing in them. A play loads the clip through the resource loader (so
// it may still be loading when stopped) and hands it to the audio player. Each
// group has a number of agents: a play into a full group replaces the playing
// sound of lowest priority below its own, or fails. A sound bound to an entity
// follows it and stops when the entity is hidden.
#pragma once

#include "framework/entity/EntityManager.h"
#include "framework/resource/ResourceManager.h"
#include "framework/sound/AudioPlayer.h"

#include <map>
#include <string>
#include <vector>

namespace Korvath::Framework {

struct PlaySoundParams {
    int priority = 0;
    bool loop = false;
    float volumeInSoundGroup = 1;
    float fadeInSeconds = 0;
    float spatialBlend = 0;
};

class SoundManager {
public:
    SoundManager(ResourceManager& resources, AudioPlayer& player, const EntityManager& entities)
        : m_Resources(resources), m_Player(player), m_Entities(entities) {}

    bool AddSoundGroup(const std::string& name, int agentCount = 8);
    [[nodiscard]] bool HasSoundGroup(const std::string& name) const { return m_Groups.contains(name); }
    // Unknown groups: IsMuted answers true and Volume 0, the setters do nothing.
    [[nodiscard]] bool IsMuted(const std::string& group) const;
    void SetMute(const std::string& group, bool mute);
    [[nodiscard]] float Volume(const std::string& group) const;
    void SetVolume(const std::string& group, float volume);

    // The serial id, or 0 when the group does not exist (logged).
    int PlaySound(const std::string& assetName, const std::string& group, int loadPriority,
                  const PlaySoundParams& params = {}, int bindingEntityId = 0);
    void StopSound(int serialId, float fadeOutSeconds = 0);
    void StopAllLoadedSounds(float fadeOutSeconds = 0);
    void StopAllLoadingSounds();
    // Stops every sound of the group, playing or still loading.
    void StopSounds(const std::string& group, float fadeOutSeconds = 0);
    // True while a sound of this asset plays (or loads) in the group.
    [[nodiscard]] bool IsPlayingAsset(const std::string& assetName, const std::string& group) const;
    [[nodiscard]] bool IsLoadingSound(int serialId) const { return m_Loading.contains(serialId); }
    [[nodiscard]] bool IsPlayingSound(int serialId) const { return m_Playing.contains(serialId); }
    [[nodiscard]] int PlayingCount(const std::string& group) const;

    void Update();

private:
    struct Group {
        bool muted = false;
        float volume = 1;
        int agentCount = 8;
    };
    struct Sound {
        std::string group;
        std::string assetName;
        PlaySoundParams params;
        int bindingEntityId = 0;
    };
    void Start(int serialId, const std::any& clip);
    [[nodiscard]] float FinalVolume(const Sound& sound) const;
    void ApplyVolumes(const std::string& group);

    ResourceManager& m_Resources;
    AudioPlayer& m_Player;
    const EntityManager& m_Entities;
    std::map<std::string, Group> m_Groups;
    std::map<int, Sound> m_Loading;
    std::map<int, Sound> m_Playing;
    int m_NextSerial = 0;
};

}  // namespace Korvath::Framework
