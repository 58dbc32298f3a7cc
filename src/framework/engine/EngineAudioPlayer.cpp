/*
 * Starts sounds on the audio backend and remembers which backend serial belongs to which caller
 * serial. Play adds an entry only when the backend reports Playing; SetVolume, Stop and IsPlaying
 * translate through the map and treat an unknown serial as nothing to do or not playing.
 */
#include "framework/engine/EngineAudioPlayer.h"

#include "engine/core/Log.h"

#include <filesystem>

namespace Korvath::Framework {

bool EngineAudioPlayer::Play(int serialId, const std::string& assetName, const std::any& clip,
                             const AudioPlayParams& params) {
    // The pointer form of any_cast yields nullptr for a clip of another type instead of throwing.
    const auto* path = std::any_cast<std::filesystem::path>(&clip);
    if (path == nullptr) {
        Engine::Log::Warning("Sound '{0}' is not an audio file.", assetName);
        return false;
    }
    Engine::PlayRequest request;
    request.path = path->string();
    // Both slashes must be present: "Assets/Music/a.ogg" is Music, while "Music/a.ogg" is Sound.
    request.kind = assetName.find("/Music/") != std::string::npos ? Engine::AudioKind::Music : Engine::AudioKind::Sound;
    request.priority = params.priority;
    request.loop = params.loop;
    request.volume = params.volume;
    request.fadeInSeconds = params.fadeInSeconds;
    const Engine::PlayResult result = m_Backend.Play(request);
    if (result.status != Engine::PlayStatus::Playing) {
        // Only Failed is logged; any other status that is not Playing returns false silently.
        if (result.status == Engine::PlayStatus::Failed) Engine::Log::Warning("Sound '{0}': {1}", assetName, result.error);
        return false;
    }
    m_BackendIds[serialId] = result.serialId;
    return true;
}

void EngineAudioPlayer::SetVolume(int serialId, float volume) {
    if (auto it = m_BackendIds.find(serialId); it != m_BackendIds.end()) m_Backend.SetVolume(it->second, volume);
}

void EngineAudioPlayer::Stop(int serialId, float fadeOutSeconds) {
    auto it = m_BackendIds.find(serialId);
    if (it == m_BackendIds.end()) return;
    m_Backend.Stop(it->second, fadeOutSeconds);
    // The entry goes at once, even with a fade-out, so from here on IsPlaying answers false for
    // this serial.
    m_BackendIds.erase(it);
}

bool EngineAudioPlayer::IsPlaying(int serialId) const {
    auto it = m_BackendIds.find(serialId);
    return it != m_BackendIds.end() && m_Backend.IsPlaying(it->second);
}

}  // namespace Korvath::Framework
