// Small doubles shared by the framework tests: an asset loader over strings that
// answers on Update like the real one, an audio player that records calls, and
// a recorder of delivered events.
#pragma once

#include "framework/event/EventManager.h"
#include "framework/resource/AssetLoader.h"
#include "framework/sound/AudioPlayer.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Korvath::Framework::Testing {

class MemoryAssetLoader final : public AssetLoader {
public:
    std::map<std::string, std::string> files;
    // Counts calls to LoadAsset, including those that will fail, so a test can prove that a cached
    // asset was not asked for again.
    int requests = 0;

    // Only queues the request; no callback runs inside the call. The priority is stored but does
    // not change the order, which is that of the requests.
    void LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks, std::any userData) override {
        ++requests;
        m_Pending.push_back({assetName, priority, std::move(callbacks), std::move(userData)});
    }
    void UnloadUnusedAssets() override {}
    void Update() override {
        // The batch is taken out before any callback runs. A callback that loads another asset
        // then appends to the emptied member, is answered on the next Update, and cannot
        // invalidate the loop.
        auto batch = std::move(m_Pending);
        m_Pending.clear();
        for (auto& r : batch) {
            // Names are looked up when the answer is given, so a file added after the request but
            // before Update is still found.
            const auto it = files.find(r.name);
            if (it == files.end()) r.callbacks.failure(r.name, "no such asset", r.userData);
            else r.callbacks.success(r.name, std::any(std::make_shared<const std::string>(it->second)), 0.0f, r.userData);
        }
    }
    [[nodiscard]] std::size_t Pending() const { return m_Pending.size(); }

private:
    struct Request {
        std::string name;
        int priority;
        LoadAssetCallbacks callbacks;
        std::any userData;
    };
    std::vector<Request> m_Pending;
};

class RecordingAudioPlayer final : public AudioPlayer {
public:
    struct Played {
        int serialId;
        std::string assetName;
        AudioPlayParams params;
    };
    // A history that only grows, while playing below holds just the serials started and not yet
    // stopped.
    std::vector<Played> played;
    std::map<int, float> volumes;
    std::vector<std::pair<int, float>> stopped;  // serial, fade
    std::set<int> playing;
    std::map<int, Engine::Vector3> positions;

    bool Play(int serialId, const std::string& assetName, const std::any&, const AudioPlayParams& params) override {
        played.push_back({serialId, assetName, params});
        volumes[serialId] = params.volume;
        playing.insert(serialId);
        return true;
    }
    void SetVolume(int serialId, float volume) override { volumes[serialId] = volume; }
    void SetPosition(int serialId, const Engine::Vector3& p) override { positions[serialId] = p; }
    // The serial leaves playing at once, whatever the fade; the fade is only recorded.
    void Stop(int serialId, float fade) override {
        stopped.emplace_back(serialId, fade);
        playing.erase(serialId);
    }
    bool IsPlaying(int serialId) const override { return playing.contains(serialId); }
};

// Subscribes to one event class and copies what the test needs at delivery.
template <typename TArgs>
class EventRecorder {
public:
    // The handler captures this, so a recorder must stay where it was built. Both received and
    // last are filled before onEvent runs, so the callback can read them.
    explicit EventRecorder(EventManager& events) {
        m_Subscription = events.Subscribe<TArgs>([this](const TArgs& e) {
            received.push_back(static_cast<const TArgs&>(e).UserData);
            last = &static_cast<const TArgs&>(e);
            onEvent(static_cast<const TArgs&>(e));
        });
    }
    std::vector<std::any> received;  // user data of each delivery
    const TArgs* last = nullptr;     // valid only inside onEvent
    // Starts as a function that does nothing, because calling an empty std::function would throw.
    std::function<void(const TArgs&)> onEvent = [](const TArgs&) {};

private:
    // Declared last so that it is destroyed first, which takes the handler off before the fields
    // it writes to are gone.
    EventSubscription m_Subscription;
};

}  // namespace Korvath::Framework::Testing
