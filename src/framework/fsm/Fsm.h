// A finite-state machine of one owner: a fixed set of states (one per class),
// exactly one current once started. ChangeState leaves the current state and
// enters the next at once; a state changed from inside its own OnUpdate finishes
// that OnUpdate call on a state that is no longer current, so change last.
#pragma once

#include "framework/fsm/FsmBase.h"

#include <cassert>
#include <memory>
#include <typeindex>
#include <vector>

namespace Korvath::Framework {

template <typename TOwner>
class Fsm;

template <typename TOwner>
class FsmState {
public:
    virtual ~FsmState() = default;
    virtual void OnInit(Fsm<TOwner>& /*fsm*/) {}
    virtual void OnEnter(Fsm<TOwner>& /*fsm*/) {}
    virtual void OnUpdate(Fsm<TOwner>& /*fsm*/, float /*elapsed*/, float /*realElapsed*/) {}
    virtual void OnLeave(Fsm<TOwner>& /*fsm*/, bool /*isShutdown*/) {}
    virtual void OnDestroy(Fsm<TOwner>& /*fsm*/) {}

protected:
    template <typename TState>
    void ChangeState(Fsm<TOwner>& fsm) { fsm.template ChangeState<TState>(); }
};

template <typename TOwner>
class Fsm final : public FsmBase {
public:
    using State = FsmState<TOwner>;

    Fsm(std::string name, TOwner& owner, std::vector<std::unique_ptr<State>> states)
        : FsmBase(std::move(name), typeid(TOwner)), m_Owner(&owner), m_States(std::move(states)) {
        assert(!m_States.empty() && "an FSM needs at least one state");
        for (auto& s : m_States) s->OnInit(*this);
    }
    ~Fsm() override { Shutdown(); }

    [[nodiscard]] TOwner& Owner() const { return *m_Owner; }
    [[nodiscard]] bool IsRunning() const { return m_Current != nullptr; }
    [[nodiscard]] State* CurrentState() const { return m_Current; }
    [[nodiscard]] float CurrentStateTime() const { return m_CurrentTime; }
    [[nodiscard]] std::size_t StateCount() const { return m_States.size(); }

    template <typename TState>
    [[nodiscard]] TState* GetState() const {
        for (auto& s : m_States)
            if (typeid(*s) == typeid(TState)) return static_cast<TState*>(s.get());
        return nullptr;
    }
    template <typename TState>
    [[nodiscard]] bool HasState() const { return GetState<TState>() != nullptr; }

    template <typename TState>
    void Start() {
        assert(!IsRunning() && "the FSM is already running");
        TState* state = GetState<TState>();
        assert(state && "the FSM has no such state");
        Enter(*state);
    }

    template <typename TState>
    void ChangeState() {
        assert(IsRunning() && "change of state before Start");
        TState* next = GetState<TState>();
        assert(next && "the FSM has no such state");
        // A machine whose state is changed from outside is awake again.
        m_Asleep = false;
        m_Current->OnLeave(*this, false);
        Enter(*next);
    }

    void Update(float elapsed, float realElapsed) override {
        if (m_Current == nullptr || m_IsDestroyed) return;
        m_CurrentTime += elapsed;
        if (PassOver(elapsed)) return;
        m_Current->OnUpdate(*this, elapsed, realElapsed);
    }

    void Shutdown() override {
        if (m_IsDestroyed) return;
        m_IsDestroyed = true;
        m_Asleep = false;
        if (m_Current) m_Current->OnLeave(*this, true);
        m_Current = nullptr;
        for (auto& s : m_States) s->OnDestroy(*this);
        Variables().Clear();
    }

private:
    void Enter(State& state) {
        m_Current = &state;
        m_CurrentTime = 0;
        state.OnEnter(*this);
    }

    TOwner* m_Owner;
    std::vector<std::unique_ptr<State>> m_States;
    State* m_Current = nullptr;
    float m_CurrentTime = 0;
};

}  // namespace Korvath::Framework
