// Owns every state machine but the procedures' (trainees have one each) and
// updates them once per frame in the Fsm phase. A machine is known by its owner
// type and name. Destroying a machine stops it at once (its current state leaves
// with isShutdown = true) and frees it in the next Update, so a state may destroy
// its own machine from any hook.
#pragma once

#include "framework/fsm/Fsm.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Korvath::Framework {

class FsmManager {
public:
    ~FsmManager();

    template <typename TOwner>
    Fsm<TOwner>& CreateFsm(std::string name, TOwner& owner, std::vector<std::unique_ptr<FsmState<TOwner>>> states) {
        assert(Find(typeid(TOwner), name) == nullptr && "an FSM with this owner type and name exists");
        auto fsm = std::make_unique<Fsm<TOwner>>(std::move(name), owner, std::move(states));
        Fsm<TOwner>& ref = *fsm;
        m_Fsms.push_back(std::move(fsm));
        return ref;
    }
    template <typename TOwner>
    [[nodiscard]] Fsm<TOwner>* GetFsm(std::string_view name = {}) const {
        return static_cast<Fsm<TOwner>*>(Find(typeid(TOwner), name));
    }
    template <typename TOwner>
    [[nodiscard]] bool HasFsm(std::string_view name = {}) const { return GetFsm<TOwner>(name) != nullptr; }
    template <typename TOwner>
    bool DestroyFsm(std::string_view name = {}) { return Destroy(Find(typeid(TOwner), name)); }
    bool DestroyFsm(FsmBase& fsm) { return Destroy(&fsm); }

    [[nodiscard]] int Count() const;
    void Update(float elapsed, float realElapsed);
    void Shutdown();

private:
    [[nodiscard]] FsmBase* Find(std::type_index ownerType, std::string_view name) const;
    bool Destroy(FsmBase* fsm);
    void Sweep();

    std::vector<std::unique_ptr<FsmBase>> m_Fsms;
};

}  // namespace Korvath::Framework
