// The channel rule both backends share: which channel a new sound takes, and
// which playing sound, if any, it evicts (see AudioBackend.h).
#pragma once

#include <optional>
#include <vector>

namespace Korvath::Engine {

class ChannelTable {
public:
    explicit ChannelTable(int channels) : m_Slots(static_cast<std::size_t>(channels > 0 ? channels : 1)) {}

    struct Claim {
        int channel = 0;
        int evictedSerialId = 0;
    };
    // Empty when the sound must be dropped. The caller stops the evicted sound.
    [[nodiscard]] std::optional<Claim> Acquire(int serialId, int priority);
    void Release(int channel) { m_Slots[static_cast<std::size_t>(channel)] = {}; }
    // -1 when the id holds no channel.
    [[nodiscard]] int ChannelOf(int serialId) const;
    [[nodiscard]] int SerialAt(int channel) const { return m_Slots[static_cast<std::size_t>(channel)].serialId; }
    [[nodiscard]] int Count() const { return static_cast<int>(m_Slots.size()); }

private:
    struct Slot {
        int serialId = 0;  // 0 = free
        int priority = 0;
    };
    std::vector<Slot> m_Slots;
};

}  // namespace Korvath::Engine
