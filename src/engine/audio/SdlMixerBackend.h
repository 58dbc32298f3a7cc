// The real backend over SDL2_mixer: music on the mixer's music stream, sounds on
// its channels. SDL_mixer sums music and every channel without limiting (music and
// two full-scale sounds already reach full scale), so every volume is scaled by
// masterGain for headroom. Fades run on the mixer's own clock; Update polls which
// items have finished. SDL_AUDIODRIVER=dummy runs it without a sound card.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ChannelTable.h"

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace Korvath::Engine {

class SdlMixerBackend final : public AudioBackend {
public:
    struct Options {
        int channels = 16;
        float masterGain = 0.5f;
        int frequency = 44100;
        int bufferSamples = 1024;
    };
    struct OpenResult {
        std::unique_ptr<SdlMixerBackend> backend;
        std::string error;  // why the device did not open; use the silent backend then
    };
    // Initialises SDL's audio subsystem and opens the device. One at a time.
    [[nodiscard]] static OpenResult Open(const Options& options);

    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    [[nodiscard]] PlayResult Play(const PlayRequest& request) override;
    void Stop(int serialId, float fadeOutSeconds = 0) override;
    void SetVolume(int serialId, float volume) override;
    [[nodiscard]] bool IsPlaying(int serialId) const override { return m_Items.contains(serialId); }
    void Update(float realSeconds) override;
    void SetSuspended(bool suspended) override;

private:
    struct Item {
        int channel = -1;  // -1 for music
    };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicDeleter {
        void operator()(Mix_Music* music) const;
    };

    explicit SdlMixerBackend(const Options& options);
    [[nodiscard]] int ToMixerVolume(float volume) const;
    [[nodiscard]] PlayResult PlayMusic(const PlayRequest& request, int serial);
    [[nodiscard]] PlayResult PlaySound(const PlayRequest& request, int serial);
    void Forget(int serialId);

    Options m_Options;
    ChannelTable m_Channels;
    // Loaded files stay for the life of the backend: freeing a chunk that a channel
    // still plays is undefined in SDL_mixer.
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>, std::less<>> m_Chunks;
    std::map<std::string, std::unique_ptr<Mix_Music, MusicDeleter>, std::less<>> m_Musics;
    std::map<int, Item> m_Items;
    bool m_Suspended = false;
    int m_MusicSerialId = 0;
    int m_NextSerialId = 1;
};

}  // namespace Korvath::Engine
