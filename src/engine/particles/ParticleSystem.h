// Emits, moves and draws the particles of one effect on its node. Emission runs
// for the settings' duration (again and again when looping) from Play until
// Stop; a stopped system stays alive until its last particle dies, and then
// calls its stopped callback once. Particles are simulated in the node's local
// space (they follow the node) or in world space (they stay where they were
// born). Every draw comes from the looks' random source (Random::Looks), so a
// seeded run emits the same particles and the logic's draws never depend on
// whether they were emitted. Updated by the AnimationSystem in the
// TweensAndAnimators phase; disabling the component clears it.
#pragma once

#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Affine2D.h"
#include "engine/scene/EnabledList.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace Korvath::Engine {

class ParticleSystem final : public Drawable {
public:
    // Create it with its settings (AddComponent<ParticleSystem>(settings)): play on
    // awake happens as soon as it is attached to an active node.
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings) : m_Settings(std::move(settings)) {}

    // Changes apply to particles emitted from then on (the game sets the shape
    // scale, emission rate and simulation space of an effect before playing it).
    [[nodiscard]] ParticleSettings& Settings() { return m_Settings; }
    [[nodiscard]] const ParticleSettings& Settings() const { return m_Settings; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { m_Sprite = std::move(sprite); }

    // Starts a new emission cycle unless this system is already emitting.
    // "withChildren" reaches the systems on active nodes below this one.
    void Play(bool withChildren = true);
    // Stops emitting; live particles play out.
    void Stop(bool withChildren = true);
    // Removes every live particle; emission, if running, goes on.
    void Clear(bool withChildren = true);
    // Emitting, or particles still alive.
    [[nodiscard]] bool IsAlive(bool withChildren = true) const;
    [[nodiscard]] bool IsEmitting() const { return m_Emitting; }
    // Emits `count` particles at once (up to the maximum).
    void Emit(int count);

    // Called once when the system, after being played, has stopped emitting and
    // its last particle has died.
    void SetStoppedCallback(std::function<void()> callback) { m_StoppedCallback = std::move(callback); }

    [[nodiscard]] std::span<const Particle> GetParticles() const { return m_Particles; }
    [[nodiscard]] int ParticleCount() const { return static_cast<int>(m_Particles.size()); }
    // Replaces the live particles; those without remaining lifetime are dropped,
    // and no more than the maximum are kept.
    void SetParticles(std::span<const Particle> particles);

    void Update(float deltaSeconds);
    // Under a screen canvas the canvas draws the particles, in the hierarchy
    // order of its graphics, with its transform, clip and alpha.
    void CollectDraw(DrawList& list) const override;
    void CollectDrawOnCanvas(DrawList& list, const SortKey& key, const Affine2D& toCanvas, Rect clip, float alpha) const;

    // The systems that are active and enabled, for the AnimationSystem.
    [[nodiscard]] static EnabledList<ParticleSystem>& Enabled() { return s_Enabled; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { s_Enabled.Remove(this); }

private:
    static inline EnabledList<ParticleSystem> s_Enabled;

    template <typename F>
    void ForEach(bool withChildren, F&& f);
    void AddQuads(DrawList& list, const SortKey& key, const Affine2D& m, Rect clip, float alpha) const;
    void EmitOver(float from, float to, bool includeStart);
    void Spawn();

    ParticleSettings m_Settings;
    std::shared_ptr<const Sprite> m_Sprite;
    std::vector<Particle> m_Particles;
    std::function<void()> m_StoppedCallback;
    bool m_Emitting = false;
    bool m_Played = false;  // played since the last stopped callback
    bool m_CycleStart = false;
    float m_Time = 0;  // seconds into the current cycle
    float m_RateCarry = 0;
};

}  // namespace Korvath::Engine
