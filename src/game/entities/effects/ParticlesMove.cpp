/*
 * Moves particles by copying them out of the system, shifting their positions towards the target
 * and writing them back once per frame. Play resets the timing and speeds and starts the routine
 * that calls Step, which does nothing until a target has been set. Reaching the target clears the
 * system and runs the callback.
 */
#include "game/entities/effects/ParticlesMove.h"

#include "engine/camera/Camera.h"
#include "game/camera/BICamera.h"
#include "game/entry/GameEntry.h"

#include <algorithm>
#include <cmath>

namespace Korvath {

void ParticlesMove::OnAttach() {
    m_ParticleSystem = GetNode().GetComponent<Engine::ParticleSystem>();
    const int capacity = m_ParticleSystem ? m_ParticleSystem->Settings().maxParticles : 0;
    m_Particles.reserve(static_cast<std::size_t>(capacity));
    m_Speed.assign(static_cast<std::size_t>(capacity), 0.0f);
}

void ParticlesMove::SetTarget(const Engine::Vector3& point) {
    m_Target = point;
    // Step mixes the target with particle positions directly, so both must be in world
    // coordinates.
    if (m_ParticleSystem) m_ParticleSystem->Settings().simulationSpace = Engine::SimulationSpace::World;
}

void ParticlesMove::Reset() {
    m_Time = 0;
    m_MovingParticleCount = 0;
    std::fill(m_Speed.begin(), m_Speed.end(), 0.0f);
}

void ParticlesMove::Play() {
    Reset();
    m_Callback = {};
    if (m_ParticleSystem && !m_ParticleSystem->IsEmitting()) m_ParticleSystem->Play();
    m_Routines.StopAll();
    // The routine starts only on an active node, and disabling the component stops it, so the pull
    // then needs another Play.
    if (GetNode().ActiveInHierarchy()) m_Scheduler.StartRoutine(m_Routines, Pull());
}

void ParticlesMove::Play(float delay, Engine::Vector3 targetPoint, bool inScene, std::function<void()> callback) {
    m_Delay = delay;
    if (inScene) {
        const BICamera* school = GameEntry::MoveCamera();
        if (const Engine::Camera* camera = school ? school->CurrentCamera() : nullptr) {
            const Engine::Vector2 world = camera->ScreenToWorld({targetPoint.x, targetPoint.y});
            targetPoint = {world.x, world.y, targetPoint.z};
        }
    }
    SetTarget(targetPoint);
    Play();
    // Assigned after Play(), which empties the callback; set earlier, it would be lost.
    m_Callback = std::move(callback);
}

// A node without a particle system counts as complete, so a wait on it does not hang.
bool ParticlesMove::IsCompletion() const { return m_ParticleSystem == nullptr || !m_ParticleSystem->IsAlive(true); }

Engine::Routine ParticlesMove::Pull() {
    while (true) {
        co_await Engine::NextFrame{};
        Step(static_cast<float>(m_Scheduler.Clock().DeltaTime()));
    }
}

void ParticlesMove::Step(float deltaSeconds) {
    if (!m_Target || m_ParticleSystem == nullptr || !m_ParticleSystem->IsAlive(false)) return;
    // A negative delay reads as none.
    if (m_Time < std::max(m_Delay, 0.0f)) {
        m_Time += deltaSeconds;
        return;
    }
    const auto live = m_ParticleSystem->GetParticles();
    if (live.empty()) return;
    m_Particles.assign(live.begin(), live.end());
    if (m_Speed.size() < m_Particles.size()) m_Speed.resize(m_Particles.size(), 0.0f);
    m_MovingParticleCount = static_cast<int>(m_Particles.size());
    const Engine::Vector3 target = *m_Target;
    for (std::size_t i = 0; i < m_Particles.size(); ++i) {
        // The speed is the fraction of the remaining distance covered this frame, and it grows by
        // the frame time. At 0.1 seconds a frame, a particle 10 units away is at 9 after the first
        // step and at 7.2 after the second; at 1 it lands on the target.
        m_Speed[i] = std::min(m_Speed[i] + deltaSeconds, 1.0f);
        Engine::Vector3& p = m_Particles[i].position;
        p = p + (target - p) * m_Speed[i];
    }
    m_ParticleSystem->SetParticles(m_Particles);
    // The last particle in the list decides for all, and only its height is compared. The empty
    // check above is what makes back() valid here.
    if (std::abs(m_Particles.back().position.y - target.y) <= 0.01f) {
        m_ParticleSystem->Clear(true);
        if (m_Callback) {
            // The copy keeps the function alive while it runs, since a callback that calls Play
            // would replace m_Callback.
            const auto callback = m_Callback;
            callback();
        }
    }
}

}  // namespace Korvath
