// What the FSM manager knows of every machine regardless of its owner type.
#pragma once

#include "framework/fsm/FsmVariables.h"

#include <string>
#include <typeindex>
#include <utility>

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

    // An asleep machine's updates only add to its state time, for an owner that
    // knows they would change nothing else, until it is woken, or until its
    // update number `wakeAt` after the sleep (0: none) or the first update of
    // another elapsed time than the one it fell asleep in: that update runs as
    // ever. Wake tells how many updates were passed over.
    void Sleep(int wakeAt = 0) {
        m_Asleep = true;
        m_SleptUpdates = 0;
        m_WakeAt = wakeAt;
        m_SleepElapsed = m_LastElapsed;
    }
    int Wake() {
        m_Asleep = false;
        return std::exchange(m_SleptUpdates, 0);
    }
    [[nodiscard]] bool Asleep() const { return m_Asleep; }

    virtual void Update(float elapsed, float realElapsed) = 0;
    // Leaves the current state (isShutdown = true) and destroys every state.
    virtual void Shutdown() = 0;

protected:
    bool m_IsDestroyed = false;
    // True when the update passes over: counted, or woken at its limit.
    bool PassOver(float elapsed) {
        m_LastElapsed = elapsed;
        if (!m_Asleep) return false;
        if (elapsed == m_SleepElapsed && m_SleptUpdates + 1 != m_WakeAt) {
            ++m_SleptUpdates;
            return true;
        }
        m_Asleep = false;
        return false;
    }

    bool m_Asleep = false;
    int m_SleptUpdates = 0;
    int m_WakeAt = 0;
    float m_SleepElapsed = 0;
    float m_LastElapsed = 0;

private:
    std::string m_Name;
    std::type_index m_OwnerType;
    FsmVariables m_Variables;
};

}  // namespace Korvath::Framework
