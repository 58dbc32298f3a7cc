#include "framework/fsm/FsmManager.h"

#include <algorithm>

namespace Korvath::Framework {

FsmManager::~FsmManager() { Shutdown(); }

FsmBase* FsmManager::Find(std::type_index ownerType, std::string_view name) const {
    for (auto& f : m_Fsms)
        if (!f->IsDestroyed() && f->OwnerType() == ownerType && f->Name() == name) return f.get();
    return nullptr;
}

bool FsmManager::Destroy(FsmBase* fsm) {
    if (fsm == nullptr || fsm->IsDestroyed()) return false;
    // Freed in the next Update, never here: the caller may be a state of this very
    // machine (a trainee hiding itself from its own OnEnter or OnUpdate).
    fsm->Shutdown();
    return true;
}

void FsmManager::Sweep() {
    std::erase_if(m_Fsms, [](const std::unique_ptr<FsmBase>& f) { return f->IsDestroyed(); });
}

int FsmManager::Count() const {
    return static_cast<int>(std::count_if(m_Fsms.begin(), m_Fsms.end(), [](auto& f) { return !f->IsDestroyed(); }));
}

void FsmManager::Update(float elapsed, float realElapsed) {
    Sweep();
    // Index loop: machines created during the update are appended and run next frame.
    const std::size_t count = m_Fsms.size();
    for (std::size_t i = 0; i < count; ++i) m_Fsms[i]->Update(elapsed, realElapsed);
}

void FsmManager::Shutdown() {
    for (auto& f : m_Fsms) f->Shutdown();
    m_Fsms.clear();
}

}  // namespace Korvath::Framework
