/*
 * Each sound lives under its serial id in one of two maps: PlaySound puts it in the loading map,
 * and the load callback moves it to the playing map once the group has room and the player accepts
 * it. Stopping removes the entry, which is also how a pending load is cancelled. Update must run
 * regularly to drop ended sounds and move bound ones, since ended sounds hold their group's agents
 * until then.
 */
#include "framework/sound/SoundManager.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Korvath::Framework {

using Engine::Log;

// A duplicate name is refused and leaves the existing group's mute and volume alone. An agent
// count below 1 is raised to 1, so a group can always play something.
bool SoundManager::AddSoundGroup(const std::string& name, int agentCount) {
    if (name.empty() || m_Groups.contains(name)) return false;
    m_Groups.emplace(name, Group{false, 1, std::max(1, agentCount)});
    return true;
}

bool SoundManager::IsMuted(const std::string& group) const {
    const auto it = m_Groups.find(group);
    return it == m_Groups.end() || it->second.muted;
}

float SoundManager::Volume(const std::string& group) const {
    const auto it = m_Groups.find(group);
    return it == m_Groups.end() ? 0 : it->second.volume;
}

void SoundManager::SetMute(const std::string& group, bool mute) {
    const auto it = m_Groups.find(group);
    if (it == m_Groups.end()) return;
    // Mute is kept apart from the volume, so unmuting brings back the volume set before or during
    // the mute.
    it->second.muted = mute;
    ApplyVolumes(group);
}

void SoundManager::SetVolume(const std::string& group, float volume) {
    const auto it = m_Groups.find(group);
    if (it == m_Groups.end()) return;
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes(group);
}

// A group volume of 0.5 and a sound volume of 0.8 give 0.4, or 0 when muted. The lookup throws on
// an unknown group; PlaySound admits only existing groups and none is ever removed.
float SoundManager::FinalVolume(const Sound& sound) const {
    const Group& g = m_Groups.at(sound.group);
    return g.muted ? 0.0f : g.volume * sound.params.volumeInSoundGroup;
}

void SoundManager::ApplyVolumes(const std::string& group) {
    // Loading sounds need no update here: Start works out their volume when they begin.
    for (const auto& [id, sound] : m_Playing)
        if (sound.group == group) m_Player.SetVolume(id, FinalVolume(sound));
}

int SoundManager::PlaySound(const std::string& assetName, const std::string& group, int loadPriority,
                            const PlaySoundParams& params, int bindingEntityId) {
    if (!m_Groups.contains(group)) {
        Log::Warning("Sound group '{}' is invalid.", group);
        return 0;
    }
    // Incremented first, so ids start at 1 and 0 stays free to mean that no sound was requested.
    const int serialId = ++m_NextSerial;
    m_Loading.emplace(serialId, Sound{group, assetName, params, bindingEntityId});
    LoadAssetCallbacks callbacks;
    callbacks.success = [this, serialId](const std::string&, const std::any& clip, float, const std::any&) { Start(serialId, clip); };
    callbacks.failure = [this, serialId](const std::string& name, const std::string& error, const std::any&) {
        // Erase returns 0 when the sound was stopped while loading, and then its failure is not
        // logged.
        if (m_Loading.erase(serialId) > 0) Log::Warning("Play sound '{}' failed: {}", name, error);
    };
    m_Resources.LoadAsset(assetName, loadPriority, std::move(callbacks));
    return serialId;
}

void SoundManager::Start(int serialId, const std::any& clip) {
    const auto it = m_Loading.find(serialId);
    if (it == m_Loading.end()) return;  // stopped while loading
    // Taken out of the loading map before the checks below, so each early return leaves the sound
    // in neither map.
    Sound sound = std::move(it->second);
    m_Loading.erase(it);
    // Id 0 means unbound. A bound sound whose entity went away during the load is dropped
    // silently.
    if (sound.bindingEntityId != 0 && !m_Entities.HasEntity(sound.bindingEntityId)) return;

    const Group& group = m_Groups.at(sound.group);
    // With 2 agents playing priorities 0 and 1, a new sound of priority 1 replaces the 0, while a
    // new one of priority 0 finds nothing strictly lower and is dropped. Among equal lowest
    // priorities the smallest id, the earliest request, is replaced, because the map is walked in
    // id order.
    if (PlayingCount(sound.group) >= group.agentCount) {
        int victim = 0;
        for (const auto& [id, s] : m_Playing)
            if (s.group == sound.group && s.params.priority < sound.params.priority &&
                (victim == 0 || s.params.priority < m_Playing.at(victim).params.priority))
                victim = id;
        if (victim == 0) {
            // A full group is the normal state of a busy school's coin sounds: dropping
            // the newest is the rule, not a fault worth a warning.
            Log::Debug("Sound group '{}' has no free agent for '{}'.", sound.group, sound.assetName);
            return;
        }
        StopSound(victim);
    }
    const AudioPlayParams play{FinalVolume(sound), sound.params.loop, sound.params.priority, sound.params.fadeInSeconds,
                               sound.params.spatialBlend};
    if (!m_Player.Play(serialId, sound.assetName, clip, play)) {
        Log::Warning("Play sound '{}' failed: the audio player refused it.", sound.assetName);
        return;
    }
    m_Playing.emplace(serialId, std::move(sound));
}

void SoundManager::StopSound(int serialId, float fadeOutSeconds) {
    // Erasing is enough to cancel a load: the clip may still arrive, but Start then finds no
    // entry.
    if (m_Loading.erase(serialId) > 0) return;
    if (m_Playing.erase(serialId) > 0) m_Player.Stop(serialId, fadeOutSeconds);
}

void SoundManager::StopAllLoadedSounds(float fadeOutSeconds) {
    for (const auto& [id, _] : m_Playing) m_Player.Stop(id, fadeOutSeconds);
    // Entries go at once even when a fade is given, so fading sounds no longer count against their
    // group or receive volume and position updates.
    m_Playing.clear();
}

void SoundManager::StopAllLoadingSounds() { m_Loading.clear(); }

void SoundManager::StopSounds(const std::string& group, float fadeOutSeconds) {
    std::erase_if(m_Loading, [&](const auto& s) { return s.second.group == group; });
    for (auto it = m_Playing.begin(); it != m_Playing.end();) {
        if (it->second.group != group) {
            ++it;
            continue;
        }
        m_Player.Stop(it->first, fadeOutSeconds);
        it = m_Playing.erase(it);
    }
}

bool SoundManager::IsPlayingAsset(const std::string& assetName, const std::string& group) const {
    const auto same = [&](const auto& s) { return s.second.group == group && s.second.assetName == assetName; };
    return std::any_of(m_Playing.begin(), m_Playing.end(), same) || std::any_of(m_Loading.begin(), m_Loading.end(), same);
}

// Loading sounds are not counted, so more may be loading than the group has agents; the limit is
// applied as each one starts.
int SoundManager::PlayingCount(const std::string& group) const {
    return static_cast<int>(std::count_if(m_Playing.begin(), m_Playing.end(), [&](const auto& s) { return s.second.group == group; }));
}

void SoundManager::Update() {
    // Ids are collected and erased after the loop, since erasing the current entry would
    // invalidate the range-for iterator.
    std::vector<int> finished;
    for (const auto& [id, sound] : m_Playing) {
        if (!m_Player.IsPlaying(id)) {
            finished.push_back(id);
            continue;
        }
        if (sound.bindingEntityId == 0) continue;
        if (const EntityLogic* entity = m_Entities.GetEntity(sound.bindingEntityId))
            m_Player.SetPosition(id, entity->CachedNode().Position());
        else {
            // The bound entity is gone, so the sound is cut without a fade.
            m_Player.Stop(id, 0);
            finished.push_back(id);
        }
    }
    for (const int id : finished) m_Playing.erase(id);
}

}  // namespace Korvath::Framework
