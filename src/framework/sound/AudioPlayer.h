// What the sound manager needs of the engine's audio backend: play a loaded
// clip as an item known by serial id, change its volume, follow a position, stop
// it with a fade, and tell whether it still plays. Volumes given here are final
// (group volume, mute and volume-in-group already applied).
#pragma once

#include "engine/core/Math.h"

#include <any>
#include <string>

namespace Korvath::Framework {

struct AudioPlayParams {
    float volume = 1;
    bool loop = false;
    int priority = 0;
    float fadeInSeconds = 0;
    float spatialBlend = 0;  // 0 = flat, 1 = fully positional
};

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    // False when the backend can not play the clip.
    [[nodiscard]] virtual bool Play(int serialId, const std::string& assetName, const std::any& clip, const AudioPlayParams& params) = 0;
    virtual void SetVolume(int serialId, float volume) = 0;
    virtual void SetPosition(int serialId, const Engine::Vector3& worldPosition) = 0;
    virtual void Stop(int serialId, float fadeOutSeconds) = 0;
    [[nodiscard]] virtual bool IsPlaying(int serialId) const = 0;
};

}  // namespace Korvath::Framework
