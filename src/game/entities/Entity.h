// The game's base of every entity logic. It receives the entity's record when the
// entity is shown and applies the record's position, rotation and scale (unless
// the record keeps the asset's own). Records travel as the entity manager's user
// data, as a std::shared_ptr<EntityData>; subclasses reach their own record type
// with EntityData<T>().
#pragma once

#include "framework/entity/EntityLogic.h"
#include "game/entities/EntityData.h"

#include <memory>

namespace Korvath {

class Entity : public Framework::EntityLogic {
public:
    // The record of the current show, or null when the show carried none.
    [[nodiscard]] const std::shared_ptr<Korvath::EntityData>& Data() const { return m_EntityData; }
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> EntityData() const {
        return std::dynamic_pointer_cast<T>(m_EntityData);
    }

    // The user data every Show… operation passes for a record.
    [[nodiscard]] static std::any Wrap(std::shared_ptr<Korvath::EntityData> record) { return record; }

protected:
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

private:
    std::shared_ptr<Korvath::EntityData> m_EntityData;
};

}  // namespace Korvath
