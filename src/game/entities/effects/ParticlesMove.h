// Pulls the live particles of the particle system on its node towards a target
// point (coins flying to the balance): after an optional delay each particle
// closes in a little more every frame, and once the last one has reached the
// target's height the system is cleared and the callback runs. Setting a target
// switches the system to world space, so the particles stay put while the
// effect's node moves.
#pragma once

#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/RoutineOwner.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <functional>
#include <optional>
#include <vector>

namespace Korvath {

class ParticlesMove : public Engine::Component {
public:
    explicit ParticlesMove(Engine::RoutineScheduler& scheduler) : m_Scheduler(scheduler) {}

    void SetTarget(const Engine::Vector3& point);
    void Reset();
    // Restarts the pull without a callback; starts the system if it is stopped.
    void Play();
    void Play(const Engine::Node& target, bool inScene) { Play(0, target, inScene); }
    void Play(float delay, const Engine::Node& target, bool inScene) { Play(delay, target.Position(), inScene, {}); }
    // inScene: the target is a screen point (design pixels), turned into a world
    // point through the school camera.
    void Play(float delay, Engine::Vector3 targetPoint, bool inScene, std::function<void()> callback);

    // The particle system (with its children) is no longer alive.
    [[nodiscard]] bool IsCompletion() const;
    [[nodiscard]] Engine::WaitUntil WaitForMoveCompletion() const {
        return Engine::WaitUntil([this] { return IsCompletion(); });
    }

    // One frame of the pull; the component's routine calls it every frame.
    void Step(float deltaSeconds);

protected:
    void OnAttach() override;
    void OnDisable() override { m_Routines.StopAll(); }
    void OnDestroy() override { m_Routines.StopAll(); }

private:
    Engine::Routine Pull();

    Engine::RoutineScheduler& m_Scheduler;
    Engine::RoutineOwner m_Routines{"ParticlesMove"};
    std::optional<Engine::Vector3> m_Target;
    Engine::ParticleSystem* m_ParticleSystem = nullptr;
    std::vector<Engine::Particle> m_Particles;
    std::vector<float> m_Speed;
    float m_Delay = 0;
    float m_Time = 0;
    int m_MovingParticleCount = 0;
    std::function<void()> m_Callback;
};

}  // namespace Korvath
