// The backend of headless runs and tests: plays nothing, but keeps the bookkeeping
// of a real one (what is playing, on which channel, at what volume, how far each
// fade has gone), so that tests can assert what would be heard. A non-looping
// sound lasts the length given for its file, else the default length.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ChannelTable.h"
#include "engine/audio/Fade.h"

#include <map>
#include <string>
#include <vector>

namespace Korvath::Engine {

class SilentAudioBackend final : public AudioBackend {
public:
    struct Item {
        PlayRequest request;
        float volume = 1;
        Fade fade;
        bool stopping = false;  // fading out, then gone
        float playedSeconds = 0;
        int channel = -1;  // -1 for music
    };

    explicit SilentAudioBackend(int channels = 16, float defaultSoundSeconds = 1.0f);

    void SetLength(std::string path, float seconds) { m_Lengths.insert_or_assign(std::move(path), seconds); }

    [[nodiscard]] PlayResult Play(const PlayRequest& request) override;
    void Stop(int serialId, float fadeOutSeconds = 0) override;
    void SetVolume(int serialId, float volume) override;
    [[nodiscard]] bool IsPlaying(int serialId) const override { return m_Items.contains(serialId); }
    void Update(float realSeconds) override;

    [[nodiscard]] const Item* Find(int serialId) const;
    // Volume × fade gain: what a listener would hear of the item; 0 when not playing.
    [[nodiscard]] float EffectiveVolume(int serialId) const;
    // Serial ids of everything playing, oldest first.
    [[nodiscard]] std::vector<int> Playing() const;

private:
    void Forget(int serialId);

    ChannelTable m_Channels;
    float m_DefaultSoundSeconds;
    std::map<std::string, float, std::less<>> m_Lengths;
    std::map<int, Item> m_Items;
    int m_MusicSerialId = 0;
    int m_NextSerialId = 1;
};

}  // namespace Korvath::Engine
