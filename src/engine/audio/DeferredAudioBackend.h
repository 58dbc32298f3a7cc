// Plays through a sound device that is opened on another thread, so that start-up
// never waits for the sound system (SDL tries every driver in turn, some 80 ms
// where there is no device at all). Until the device is open it keeps a silent
// backend's bookkeeping: every call answers as a real backend would. When the
// device opens, the music playing moves onto it (the sounds begun silently end
// silently; they are short). A device that cannot be opened is reported once and
// the game runs silent.
//
// Callers keep this backend's serial ids; they stay valid across the move.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Korvath::Engine {

class DeferredAudioBackend final : public AudioBackend {
public:
    struct Opened {
        std::unique_ptr<AudioBackend> device;
        std::string error;  // why there is no device
    };
    // Runs on another thread, once.
    using Opener = std::function<Opened()>;

    explicit DeferredAudioBackend(Opener open);
    ~DeferredAudioBackend() override;
    DeferredAudioBackend(const DeferredAudioBackend&) = delete;
    DeferredAudioBackend& operator=(const DeferredAudioBackend&) = delete;

    [[nodiscard]] PlayResult Play(const PlayRequest& request) override;
    void Stop(int serialId, float fadeOutSeconds = 0) override;
    void SetVolume(int serialId, float volume) override;
    [[nodiscard]] bool IsPlaying(int serialId) const override;
    void Update(float realSeconds) override;
    void SetSuspended(bool suspended) override;

    // True once the device is open and playing what is asked.
    [[nodiscard]] bool HasDevice() const { return m_Device != nullptr; }

private:
    struct Route {
        bool onDevice = false;
        int inner = 0;  // the serial id in the backend that plays it
    };
    void TakeDevice();
    [[nodiscard]] AudioBackend& Backend(const Route& route) const;
    // Gives a backend's answer this backend's serial ids.
    [[nodiscard]] PlayResult Remember(PlayResult result, bool onDevice);

    std::future<Opened> m_Opening;
    mutable SilentAudioBackend m_Silent;
    std::unique_ptr<AudioBackend> m_Device;
    bool m_Suspended = false;  // handed to the device when it opens
    std::map<int, Route> m_Routes;
    int m_NextSerialId = 1;
    // The music as last asked for, to move it onto the device when it opens.
    int m_MusicSerialId = 0;
    PlayRequest m_Music;
};

}  // namespace Korvath::Engine
