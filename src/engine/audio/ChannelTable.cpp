/*
 * Assigns sounds to a fixed row of slots, taking the first free one and otherwise weighing the new
 * sound against the weakest holder.
 */
#include "engine/audio/ChannelTable.h"

namespace Korvath::Engine {

std::optional<ChannelTable::Claim> ChannelTable::Acquire(int serialId, int priority) {
    int lowest = -1;
    for (std::size_t i = 0; i < m_Slots.size(); ++i) {
        if (m_Slots[i].serialId == 0) {
            m_Slots[i] = {serialId, priority};
            return Claim{static_cast<int>(i), 0};
        }
        // Serial ids grow, so among equals the smaller id is the older sound.
        const Slot& s = m_Slots[i];
        if (lowest < 0 || s.priority < m_Slots[lowest].priority ||
            (s.priority == m_Slots[lowest].priority && s.serialId < m_Slots[lowest].serialId))
            lowest = static_cast<int>(i);
    }
    // The table has at least one slot and none was free, so lowest is a valid index here. With
    // holders at priorities 2, 1 and 1, a new sound at 1 is dropped, while one at 2 takes the
    // older of the two 1s.
    if (m_Slots[lowest].priority >= priority) return std::nullopt;
    const int evicted = m_Slots[lowest].serialId;
    m_Slots[lowest] = {serialId, priority};
    return Claim{lowest, evicted};
}

int ChannelTable::ChannelOf(int serialId) const {
    for (std::size_t i = 0; i < m_Slots.size(); ++i)
        if (m_Slots[i].serialId == serialId) return static_cast<int>(i);
    return -1;
}

}  // namespace Korvath::Engine
