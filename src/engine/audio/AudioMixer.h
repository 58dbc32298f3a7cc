// Named sound groups over one backend ("Music", "Sound" and "UISound" are the
// framework's). Each group has a volume and a mute flag; each playing item has its
// own volume within its group. The backend hears group volume × item volume, or 0
// while the group is muted (muted items keep playing, silently, so that unmuting
// resumes them where they are).
#pragma once

#include "engine/audio/AudioBackend.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Korvath::Engine {

class AudioMixer {
public:
    explicit AudioMixer(AudioBackend& backend) : m_Backend(backend) {}

    void AddGroup(std::string_view name, float volume = 1, bool muted = false);
    [[nodiscard]] bool HasGroup(std::string_view name) const { return m_Groups.contains(name); }
    // Unknown groups are ignored by the setters and answer 0 / true.
    void SetGroupVolume(std::string_view name, float volume);
    void SetGroupMuted(std::string_view name, bool muted);
    [[nodiscard]] float GroupVolume(std::string_view name) const;
    [[nodiscard]] bool IsGroupMuted(std::string_view name) const;

    // request.volume is the item's volume within the group. An unknown group fails.
    [[nodiscard]] PlayResult Play(std::string_view group, PlayRequest request);
    void Stop(int serialId, float fadeOutSeconds = 0);
    void StopGroup(std::string_view group, float fadeOutSeconds = 0);
    void SetItemVolume(int serialId, float volume);
    [[nodiscard]] bool IsPlaying(int serialId) const { return m_Backend.IsPlaying(serialId); }
    // Once per frame: advances the backend and forgets what has finished.
    void Update(float realSeconds);

private:
    struct Group {
        float volume = 1;
        bool muted = false;
    };
    struct Item {
        std::string group;
        float volume = 1;
    };
    [[nodiscard]] float Effective(const Item& item) const;
    void Reapply(std::string_view group);

    AudioBackend& m_Backend;
    std::map<std::string, Group, std::less<>> m_Groups;
    std::map<int, Item> m_Items;
};

}  // namespace Korvath::Engine
