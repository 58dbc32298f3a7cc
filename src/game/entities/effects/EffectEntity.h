// What every effect shares: the routines of the current show (a hide ends them,
// whoever hides), attaching a child effect under its parent's node, and hiding
// itself. A completion flag is one shared cell per show, so that a wait handed
// out in one show still ends when that show completes even after the effect
// has hidden itself (and cleared the flag for its next show).
#pragma once

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineOwner.h"
#include "game/entities/Entity.h"

#include <memory>

namespace Korvath {

class EffectEntity : public Entity {
protected:
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    // False when the show carried no record (the base has logged it).
    [[nodiscard]] bool HasData() const { return Data() != nullptr; }
    Engine::RoutineHandle StartRoutine(Engine::Routine routine);
    // Attaches to the record's parent under its path, then takes the record's
    // local position (and scale) relative to the parent.
    void AttachToParent(bool applyScale);
    void HideSelf();

private:
    Engine::RoutineOwner m_Routines{"Effect"};
};

// A completion flag whose waits outlive the show that handed them out.
class CompletionFlag {
public:
    [[nodiscard]] bool Get() const { return *m_Cell; }
    void Set() { *m_Cell = true; }
    // A fresh cell for a new play or show; earlier waits keep the old one.
    void Reset() { m_Cell = std::make_shared<bool>(false); }
    [[nodiscard]] Engine::WaitUntil Wait() const {
        return Engine::WaitUntil([cell = m_Cell] { return *cell; });
    }

private:
    std::shared_ptr<bool> m_Cell = std::make_shared<bool>(false);
};

}  // namespace Korvath
