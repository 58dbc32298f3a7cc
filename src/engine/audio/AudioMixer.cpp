/*
 * Keeps a record, beside the backend, of which item plays in which group, so that a change to a
 * group can be passed on to its items. Play enters an item once the backend reports it playing,
 * and the setters store a new value and then send the recomputed product. Entries leave on
 * eviction or once the backend no longer reports them as playing, which Update checks on each
 * call.
 */
#include "engine/audio/AudioMixer.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Korvath::Engine {

void AudioMixer::AddGroup(std::string_view name, float volume, bool muted) {
    // Adding a name again replaces both its volume and its mute flag, so items already playing in
    // it need the new product.
    m_Groups.insert_or_assign(std::string(name), Group{std::clamp(volume, 0.0f, 1.0f), muted});
    Reapply(name);
}

void AudioMixer::SetGroupVolume(std::string_view name, float volume) {
    const auto it = m_Groups.find(name);
    if (it == m_Groups.end()) return;
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    Reapply(name);
}

void AudioMixer::SetGroupMuted(std::string_view name, bool muted) {
    const auto it = m_Groups.find(name);
    if (it == m_Groups.end()) return;
    it->second.muted = muted;
    Reapply(name);
}

float AudioMixer::GroupVolume(std::string_view name) const {
    const auto it = m_Groups.find(name);
    return it == m_Groups.end() ? 0.0f : it->second.volume;
}

bool AudioMixer::IsGroupMuted(std::string_view name) const {
    const auto it = m_Groups.find(name);
    return it == m_Groups.end() || it->second.muted;
}

float AudioMixer::Effective(const Item& item) const {
    const auto it = m_Groups.find(item.group);
    if (it == m_Groups.end() || it->second.muted) return 0.0f;
    // A group at 0.5 holding an item at 0.8 gives 0.4.
    return it->second.volume * item.volume;
}

void AudioMixer::Reapply(std::string_view group) {
    for (const auto& [serial, item] : m_Items)
        if (item.group == group) m_Backend.SetVolume(serial, Effective(item));
}

PlayResult AudioMixer::Play(std::string_view group, PlayRequest request) {
    if (!HasGroup(group)) return {.error = fmt::format("Sound group '{0}' is invalid.", group)};
    // The item keeps its own volume apart from the product sent to the backend, so that later
    // group changes start from it and do not compound.
    Item item{std::string(group), std::clamp(request.volume, 0.0f, 1.0f)};
    request.volume = Effective(item);
    PlayResult result = m_Backend.Play(request);
    // Done before the status is looked at, because a play that failed may already have evicted a
    // sound.
    if (result.evictedSerialId) m_Items.erase(result.evictedSerialId);
    if (result.status == PlayStatus::Playing) {
        // A new music replaces the old one inside the backend.
        if (request.kind == AudioKind::Music)
            std::erase_if(m_Items, [&](const auto& entry) { return !m_Backend.IsPlaying(entry.first); });
        m_Items.emplace(result.serialId, std::move(item));
    }
    return result;
}

void AudioMixer::Stop(int serialId, float fadeOutSeconds) {
    m_Backend.Stop(serialId, fadeOutSeconds);
    // An item that is fading out still counts as playing and stays listed, so volume changes keep
    // reaching the backend; Update drops it later.
    if (!m_Backend.IsPlaying(serialId)) m_Items.erase(serialId);
}

void AudioMixer::StopGroup(std::string_view group, float fadeOutSeconds) {
    // The ids are gathered first because Stop can erase from m_Items, which would invalidate the
    // iterator of a loop over it.
    std::vector<int> ids;
    for (const auto& [serial, item] : m_Items)
        if (item.group == group) ids.push_back(serial);
    for (const int serial : ids) Stop(serial, fadeOutSeconds);
}

void AudioMixer::SetItemVolume(int serialId, float volume) {
    const auto it = m_Items.find(serialId);
    if (it == m_Items.end()) return;
    // Stored even while the group is muted: the backend is sent 0 now, and unmuting brings this
    // value into effect.
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    m_Backend.SetVolume(serialId, Effective(it->second));
}

void AudioMixer::Update(float realSeconds) {
    m_Backend.Update(realSeconds);
    std::erase_if(m_Items, [&](const auto& entry) { return !m_Backend.IsPlaying(entry.first); });
}

}  // namespace Korvath::Engine
