/*
 * Imitates playback without a device by counting time for each item. Play applies the same channel
 * rule as the real backend and records the item, and Update advances its fade and played time. An
 * item is forgotten when its length runs out, its fade-out completes, it is stopped at once or a
 * newer one displaces it. Time moves only through Update, so nothing ends by itself between calls.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

namespace Korvath::Engine {

SilentAudioBackend::SilentAudioBackend(int channels, float defaultSoundSeconds)
    : m_Channels(channels), m_DefaultSoundSeconds(defaultSoundSeconds) {}

PlayResult SilentAudioBackend::Play(const PlayRequest& request) {
    const int serial = m_NextSerialId++;
    Item item{.request = request, .volume = std::clamp(request.volume, 0.0f, 1.0f)};
    if (request.fadeInSeconds > 0) item.fade = {.from = 0, .to = 1, .duration = request.fadeInSeconds};
    PlayResult result{.status = PlayStatus::Playing, .serialId = serial};
    if (request.kind == AudioKind::Music) {
        // Forget clears m_MusicSerialId, so the new serial has to be stored after it.
        if (m_MusicSerialId) Forget(m_MusicSerialId);
        m_MusicSerialId = serial;
    } else {
        const auto claim = m_Channels.Acquire(serial, request.priority);
        if (!claim) return {.status = PlayStatus::Dropped};
        if (claim->evictedSerialId) {
            // Not Forget, which would release the channel that now belongs to the new sound.
            m_Items.erase(claim->evictedSerialId);
            result.evictedSerialId = claim->evictedSerialId;
        }
        item.channel = claim->channel;
    }
    m_Items.emplace(serial, std::move(item));
    return result;
}

void SilentAudioBackend::Forget(int serialId) {
    const auto it = m_Items.find(serialId);
    if (it == m_Items.end()) return;
    // Music has no channel to give back, as Play claims one only for sounds.
    if (it->second.channel >= 0) m_Channels.Release(it->second.channel);
    if (serialId == m_MusicSerialId) m_MusicSerialId = 0;
    m_Items.erase(it);
}

void SilentAudioBackend::Stop(int serialId, float fadeOutSeconds) {
    const auto it = m_Items.find(serialId);
    if (it == m_Items.end()) return;
    if (fadeOutSeconds <= 0) {
        Forget(serialId);
        return;
    }
    Item& item = it->second;
    // Starts from the present gain so the level does not jump: halfway through a fade-in the gain
    // is 0.5, and a two-second stop then passes 0.25 after one second.
    item.fade = {.from = item.fade.Gain(), .to = 0, .duration = fadeOutSeconds};
    item.stopping = true;
}

void SilentAudioBackend::SetVolume(int serialId, float volume) {
    if (const auto it = m_Items.find(serialId); it != m_Items.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

void SilentAudioBackend::Update(float realSeconds) {
    std::vector<int> finished;
    for (auto& [serial, item] : m_Items) {
        item.fade.Advance(realSeconds);
        item.playedSeconds += realSeconds;
        const auto length = m_Lengths.find(item.request.path);
        // A path without an entry in m_Lengths gets the default length, whichever kind the item
        // is.
        const float seconds = length == m_Lengths.end() ? m_DefaultSoundSeconds : length->second;
        // Running out ends an item even in the middle of a fade-out; a looping one never runs out.
        const bool ranOut = !item.request.loop && item.playedSeconds >= seconds;
        if ((item.stopping && item.fade.Done()) || ranOut) finished.push_back(serial);
    }
    for (const int serial : finished) Forget(serial);
}

// The pointer refers into m_Items and is valid only until that item is forgotten.
const SilentAudioBackend::Item* SilentAudioBackend::Find(int serialId) const {
    const auto it = m_Items.find(serialId);
    return it == m_Items.end() ? nullptr : &it->second;
}

float SilentAudioBackend::EffectiveVolume(int serialId) const {
    const Item* item = Find(serialId);
    // An item at 0.8 halfway through its fade-in gives 0.4; an unknown or finished id gives 0.
    return item ? item->volume * item->fade.Gain() : 0.0f;
}

std::vector<int> SilentAudioBackend::Playing() const {
    std::vector<int> ids;
    for (const auto& [serial, item] : m_Items) ids.push_back(serial);
    return ids;
}

}  // namespace Korvath::Engine
