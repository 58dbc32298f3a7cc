/*
 * Gives out serial ids of its own and maps each through m_Routes to a backend and the id that
 * backend uses. Play and Update poll the future through TakeDevice, which takes the device at most
 * once and carries the current music over; the other calls follow the routes as they stand. Update
 * also drops routes whose item has ended. There is no lock, so calls belong on one thread; the
 * opener's result crosses over through the future.
 */
#include "engine/audio/DeferredAudioBackend.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>

namespace Korvath::Engine {

DeferredAudioBackend::DeferredAudioBackend(Opener open) : m_Opening(std::async(std::launch::async, std::move(open))) {}

DeferredAudioBackend::~DeferredAudioBackend() {
    // The device is closed here, on the thread that played it, not on the opener's.
    if (m_Opening.valid()) m_Opening.wait();
}

void DeferredAudioBackend::TakeDevice() {
    if (!m_Opening.valid() || m_Opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // get leaves m_Opening invalid, so the lines below run once and a failed opening is logged
    // once.
    Opened opened = m_Opening.get();
    if (!opened.device) {
        Log::Warning("No audio device ({0}); the game runs silent.", opened.error);
        return;
    }
    m_Device = std::move(opened.device);
    // Comes before the music starts, so that a device opened during a suspension starts it held.
    if (m_Suspended) m_Device->SetSuspended(true);
    // Serial ids start at 1, so an m_MusicSerialId of 0 finds no route here.
    const auto music = m_Routes.find(m_MusicSerialId);
    if (music == m_Routes.end() || !m_Silent.IsPlaying(music->second.inner)) return;
    // The music goes on where it is heard; it starts again from its beginning.
    const SilentAudioBackend::Item* silent = m_Silent.Find(music->second.inner);
    PlayRequest request = m_Music;
    // SetVolume reaches the silent item but not m_Music, so the item holds the newer volume.
    request.volume = silent != nullptr ? silent->volume : request.volume;
    request.fadeInSeconds = 0;
    m_Silent.Stop(music->second.inner);
    const PlayResult moved = m_Device->Play(request);
    if (moved.status == PlayStatus::Playing) {
        // Only the value changes: a caller's id 3 may go from {false, 2} to {true, 1} and still
        // name the same music.
        music->second = {true, moved.serialId};
    } else {
        m_Routes.erase(music);
        m_MusicSerialId = 0;
    }
}

AudioBackend& DeferredAudioBackend::Backend(const Route& route) const {
    return route.onDevice ? *m_Device : static_cast<AudioBackend&>(m_Silent);
}

PlayResult DeferredAudioBackend::Remember(PlayResult result, bool onDevice) {
    // Handled before the status check because a Failed result can also carry an evicted sound. The
    // two backends number their items separately, so an inner id identifies a route only together
    // with onDevice.
    if (result.evictedSerialId != 0) {
        const auto evicted = std::find_if(m_Routes.begin(), m_Routes.end(), [&](const auto& entry) {
            return entry.second.onDevice == onDevice && entry.second.inner == result.evictedSerialId;
        });
        result.evictedSerialId = evicted != m_Routes.end() ? evicted->first : 0;
        if (evicted != m_Routes.end()) m_Routes.erase(evicted);
    }
    if (result.status != PlayStatus::Playing) return result;
    const int serial = m_NextSerialId++;
    m_Routes.emplace(serial, Route{onDevice, result.serialId});
    result.serialId = serial;
    return result;
}

PlayResult DeferredAudioBackend::Play(const PlayRequest& request) {
    TakeDevice();
    const bool onDevice = m_Device != nullptr;
    // A backend replaces its own music; one still kept silently has to be stopped here.
    if (const auto old = m_Routes.find(m_MusicSerialId);
        request.kind == AudioKind::Music && old != m_Routes.end() && old->second.onDevice != onDevice)
        Backend(old->second).Stop(old->second.inner);
    PlayResult result = Remember((onDevice ? *m_Device : static_cast<AudioBackend&>(m_Silent)).Play(request), onDevice);
    if (request.kind == AudioKind::Music && result.status == PlayStatus::Playing) {
        // A new music replaces the old one, which the backend has already stopped.
        if (m_MusicSerialId != 0) m_Routes.erase(m_MusicSerialId);
        m_MusicSerialId = result.serialId;
        m_Music = request;
    }
    return result;
}

void DeferredAudioBackend::Stop(int serialId, float fadeOutSeconds) {
    const auto it = m_Routes.find(serialId);
    // The route stays until Update finds the item ended, so a fading item can still be reached by
    // its id.
    if (it != m_Routes.end()) Backend(it->second).Stop(it->second.inner, fadeOutSeconds);
}

void DeferredAudioBackend::SetVolume(int serialId, float volume) {
    const auto it = m_Routes.find(serialId);
    if (it != m_Routes.end()) Backend(it->second).SetVolume(it->second.inner, volume);
}

bool DeferredAudioBackend::IsPlaying(int serialId) const {
    const auto it = m_Routes.find(serialId);
    return it != m_Routes.end() && Backend(it->second).IsPlaying(it->second.inner);
}

void DeferredAudioBackend::SetSuspended(bool suspended) {
    m_Suspended = suspended;
    if (m_Device) m_Device->SetSuspended(suspended);
}

void DeferredAudioBackend::Update(float realSeconds) {
    TakeDevice();
    // The silent backend is advanced even with a device, since sounds begun on it end there. Both
    // advance before the routes are checked, so items that end in this step are dropped in it.
    m_Silent.Update(realSeconds);
    if (m_Device) m_Device->Update(realSeconds);
    std::erase_if(m_Routes, [this](const auto& entry) { return !Backend(entry.second).IsPlaying(entry.second.inner); });
    if (!m_Routes.contains(m_MusicSerialId)) m_MusicSerialId = 0;
}

}  // namespace Korvath::Engine
