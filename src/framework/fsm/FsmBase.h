// What the FSM manager knows of every machine regardless of its owner type.
#pragma once

#include "framework/fsm/FsmVariables.h"

#include <string>
#include <typeindex>

namespace Korvath::Framework {

class FsmBase {
public:
    FsmBase(std::string name, std::type_index ownerType) : m_Name(std::move(name)), m_OwnerType(ownerType) {}
    virtual ~FsmBase() = default;
    FsmBase(const FsmBase&) = delete;
    FsmBase& operator=(const FsmBase&) = delete;

    [[nodiscard]] const std::string& Name() const { return m_Name; }
    [[nodiscard]] std::type_index OwnerType() const { return m_OwnerType; }
    [[nodiscard]] bool IsDestroyed() const { return m_IsDestroyed; }
    [[nodiscard]] FsmVariables& Variables() { return m_Variables; }
    [[nodiscard]] const FsmVariables& Variables() const { return m_Variables; }

    virtual void Update(float elapsed, float realElapsed) = 0;
    // Leaves the current state (isShutdown = true) and destroys every state.
    virtual void Shutdown() = 0;

protected:
    bool m_IsDestroyed = false;

private:
    std::string m_Name;
    std::type_index m_OwnerType;
    FsmVariables m_Variables;
};

}  // namespace Korvath::Framework
