// The engine's audio backend behind the framework's sound interface. The sound
// manager has applied group volumes and mutes already; this only maps its serial
// ids to the backend's. Files under the music folder stream as music. Sound
// stays flat: the game is 2D and no sound of it is positional yet.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "framework/sound/AudioPlayer.h"

#include <unordered_map>

namespace Korvath::Framework {

class EngineAudioPlayer final : public AudioPlayer {
public:
    explicit EngineAudioPlayer(Engine::AudioBackend& backend) : m_Backend(backend) {}

    [[nodiscard]] bool Play(int serialId, const std::string& assetName, const std::any& clip,
                            const AudioPlayParams& params) override;
    void SetVolume(int serialId, float volume) override;
    void SetPosition(int, const Engine::Vector3&) override {}
    void Stop(int serialId, float fadeOutSeconds) override;
    [[nodiscard]] bool IsPlaying(int serialId) const override;

private:
    Engine::AudioBackend& m_Backend;
    std::unordered_map<int, int> m_BackendIds;  // sound manager serial → backend serial
};

}  // namespace Korvath::Framework
