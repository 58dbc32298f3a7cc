// The queue rules every queue area follows. An area has places (the desks of a
// reception area, or the one queue of a training area); a trainee first reserves
// a place, then walks to it and enqueues, and finally dequeues. Each place keeps
// a count of places taken (reserved or standing) and the ordered ids of the
// trainees standing in its queue; a trainee's queue order is its position there.
// Places are walked in the order they were added. Trainees are known by entity id.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Korvath {

class PlaceQueues {
public:
    // A place starts open, with nothing taken and an empty queue. Adding a place
    // twice keeps the first.
    void AddPlace(int place);
    // A closed place (a desk without its trainer) takes no reservations.
    void SetOpen(int place, bool open);
    [[nodiscard]] bool HasPlace(int place) const { return Find(place) != nullptr; }
    [[nodiscard]] bool AnyOpen() const;
    [[nodiscard]] int OpenCount() const;

    // heldPlace is the trainee's current place (-1 = none). A trainee that holds
    // one gets none. The first open place with nothing taken wins at once;
    // otherwise the open place with the fewest taken below maxPerPlace (first on
    // ties). Returns the place, its count raised by one, or -1.
    [[nodiscard]] int Reserve(int heldPlace, int maxPerPlace);
    // The new queue order, or nothing without a place or when the queue already
    // holds as many trainees as places are taken.
    [[nodiscard]] std::optional<int> Enqueue(int traineeId, int place);
    // Leaves the queue (if standing in it) and gives the place back.
    bool Dequeue(int traineeId, int place);
    // Position in the place's queue; -1 without a place or when not standing in it.
    [[nodiscard]] int GetQueueOrder(int traineeId, int place) const;

    [[nodiscard]] int Taken(int place) const;
    [[nodiscard]] const std::vector<int>& Queue(int place) const;
    [[nodiscard]] int TotalTaken() const;
    [[nodiscard]] int PlaceCount() const { return static_cast<int>(m_Places.size()); }
    void Clear() {
        m_Places.clear();
        Changed(-1);
    }
    // Changes whenever a queue order may have: a trainee standing in or leaving a
    // queue, a place added or everything cleared.
    [[nodiscard]] std::uint64_t Revision() const { return m_Revision; }
    // Called at every change of the revision, as it happens, with the place whose
    // queue changed (-1: every place's). A queue order depends on its place's queue only.
    void SetOnChange(std::function<void(int place)> onChange) { m_OnChange = std::move(onChange); }

private:
    struct Place {
        int index = 0;
        bool open = true;
        int taken = 0;
        std::vector<int> queue;
    };
    [[nodiscard]] const Place* Find(int place) const;
    [[nodiscard]] Place* Find(int place);
    void Changed(int place) {
        ++m_Revision;
        if (m_OnChange) m_OnChange(place);
    }

    std::vector<Place> m_Places;
    std::uint64_t m_Revision = 0;
    std::function<void(int place)> m_OnChange;
};

}  // namespace Korvath
