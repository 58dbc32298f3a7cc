// A reference to an entity that may be hidden, pooled and shown again under
// another id: the id, and a lookup that checks on every use that the entity is
// still shown and still of the kind expected. Keep one of these across frames,
// never the pointer Get answers.
#pragma once

#include "framework/entity/EntityManager.h"
#include "game/entry/GameEntry.h"

namespace Korvath {

template <typename T>
class EntityRef {
public:
    EntityRef() = default;
    explicit EntityRef(int id) : m_Id(id) {}

    [[nodiscard]] int Id() const { return m_Id; }
    [[nodiscard]] bool Empty() const { return m_Id == 0; }
    void Reset() { m_Id = 0; }
    void Set(int id) { m_Id = id; }

    // The entity, or null when it is gone, still loading or not a T.
    [[nodiscard]] T* Get() const { return GameEntry::Entity().template Find<T>(m_Id); }
    // True while the show of this id has not been answered yet.
    [[nodiscard]] bool Loading() const { return m_Id != 0 && GameEntry::Entity().IsLoadingEntity(m_Id); }
    // Nothing of it is left: never set, hidden, or its show cancelled.
    [[nodiscard]] bool Gone() const { return m_Id == 0 || (!Loading() && !GameEntry::Entity().HasEntity(m_Id)); }

    friend bool operator==(const EntityRef& a, const EntityRef& b) { return a.m_Id == b.m_Id; }

private:
    int m_Id = 0;
};

}  // namespace Korvath
