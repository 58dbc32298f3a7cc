/*
 * Keeps places in a flat vector and looks them up by index through Find. Unknown places are
 * tolerated: changes do nothing and queries return a neutral value. AddPlace, Enqueue and Dequeue
 * report through Changed; Reserve and SetOpen do not, because they alter no queue order. Pointers
 * from Find last only until a place is added or the vector is cleared.
 */
#include "game/school/PlaceQueues.h"

#include <algorithm>
#include <utility>

namespace Korvath {

const PlaceQueues::Place* PlaceQueues::Find(int place) const {
    const auto it = std::find_if(m_Places.begin(), m_Places.end(), [place](const Place& p) { return p.index == place; });
    return it == m_Places.end() ? nullptr : &*it;
}

PlaceQueues::Place* PlaceQueues::Find(int place) {
    return const_cast<Place*>(std::as_const(*this).Find(place));
}

void PlaceQueues::AddPlace(int place) {
    if (Find(place) == nullptr) m_Places.push_back({.index = place});
    // Reported even when the place already existed.
    Changed(place);
}

void PlaceQueues::SetOpen(int place, bool open) {
    if (Place* p = Find(place)) p->open = open;
}

bool PlaceQueues::AnyOpen() const { return OpenCount() > 0; }

int PlaceQueues::OpenCount() const {
    return static_cast<int>(std::count_if(m_Places.begin(), m_Places.end(), [](const Place& p) { return p.open; }));
}

// With a limit of 3 and open places holding 2, 1 and 3, the second is chosen and rises to 2. An
// empty open place ends the search even if an earlier one had room.
int PlaceQueues::Reserve(int heldPlace, int maxPerPlace) {
    if (heldPlace != -1) return -1;
    Place* chosen = nullptr;
    for (Place& p : m_Places) {
        if (!p.open) continue;
        if (p.taken == 0) {
            chosen = &p;
            break;
        }
        if (p.taken < maxPerPlace && (chosen == nullptr || p.taken < chosen->taken)) chosen = &p;
    }
    if (chosen == nullptr) return -1;
    ++chosen->taken;
    return chosen->index;
}

std::optional<int> PlaceQueues::Enqueue(int traineeId, int place) {
    Place* p = place == -1 ? nullptr : Find(place);
    // The queue may never outgrow the reservations: with 2 taken and 1 standing, the newcomer gets
    // order 1, and a further one is refused.
    if (p == nullptr || static_cast<int>(p->queue.size()) >= p->taken) return std::nullopt;
    p->queue.push_back(traineeId);
    Changed(place);
    return static_cast<int>(p->queue.size()) - 1;
}

bool PlaceQueues::Dequeue(int traineeId, int place) {
    Place* p = place == -1 ? nullptr : Find(place);
    if (p == nullptr) return false;
    // Erasing an absent id changes nothing, so a trainee who reserved but never arrived still
    // gives its place back.
    std::erase(p->queue, traineeId);
    --p->taken;
    Changed(place);
    return true;
}

int PlaceQueues::GetQueueOrder(int traineeId, int place) const {
    const Place* p = place == -1 ? nullptr : Find(place);
    if (p == nullptr) return -1;
    const auto it = std::find(p->queue.begin(), p->queue.end(), traineeId);
    return it == p->queue.end() ? -1 : static_cast<int>(it - p->queue.begin());
}

int PlaceQueues::Taken(int place) const {
    const Place* p = Find(place);
    return p == nullptr ? 0 : p->taken;
}

const std::vector<int>& PlaceQueues::Queue(int place) const {
    // A shared empty queue lets a reference be returned for an unknown place.
    static const std::vector<int> none;
    const Place* p = Find(place);
    return p == nullptr ? none : p->queue;
}

int PlaceQueues::TotalTaken() const {
    int total = 0;
    for (const Place& p : m_Places) total += p.taken;
    return total;
}

}  // namespace Korvath
