// What plays sound: music on one stream, short sounds on a fixed number of
// channels. Items are named by serial ids, so the caller never holds a channel.
// The backend knows nothing of groups; AudioMixer turns group and item volumes into
// the one volume a backend applies.
//
// Channels: when every channel is busy, a new sound evicts the lowest-priority
// playing sound if that one's priority is lower than the new one's (the oldest of
// equals); otherwise the new sound is dropped. A new music replaces the playing one.
#pragma once

#include <string>

namespace Korvath::Engine {

enum class AudioKind { Music, Sound };

struct PlayRequest {
    std::string path;  // a file on disk
    AudioKind kind = AudioKind::Sound;
    int priority = 0;
    bool loop = false;
    float volume = 1;  // 0..1, applied as given
    float fadeInSeconds = 0;
};

enum class PlayStatus { Playing, Dropped, Failed };

struct PlayResult {
    PlayStatus status = PlayStatus::Failed;
    int serialId = 0;       // non-zero only when Playing
    int evictedSerialId = 0;  // the sound stopped to make room, if any
    std::string error;      // names the file when Failed
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    [[nodiscard]] virtual PlayResult Play(const PlayRequest& request) = 0;
    // Unknown or finished ids are ignored. With a fade the item keeps playing,
    // quieter, until the fade ends.
    virtual void Stop(int serialId, float fadeOutSeconds = 0) = 0;
    virtual void SetVolume(int serialId, float volume) = 0;
    [[nodiscard]] virtual bool IsPlaying(int serialId) const = 0;
    // Once per frame with real seconds: advances fades and forgets finished items.
    virtual void Update(float realSeconds) = 0;
    // Another app holds the sound (a call, a music player): everything, and what
    // starts meanwhile, holds still where it is until given back. Nothing ends.
    virtual void SetSuspended(bool suspended) { (void)suspended; }
};

}  // namespace Korvath::Engine
