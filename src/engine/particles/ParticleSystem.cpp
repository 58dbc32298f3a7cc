/*
 * Simulates one effect's particles and turns the living ones into quads. Play arms a cycle; each
 * Update then ages and moves the existing particles, walks the elapsed time through the cycle to
 * emit new ones, and finally tests whether the stopped callback is due. Spawn, Update and the
 * drawing methods must agree on the simulation space: local particles are stored untransformed and
 * pass through the node's matrix when drawn, while world particles are transformed once, at birth.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Korvath::Engine {

namespace {
// The systems on active nodes below `node` (not on `node` itself). Inactive ones
// are left out: they are not updated, so playing one would keep it alive forever.
std::vector<ParticleSystem*> ChildSystems(const Node& node) {
    std::vector<ParticleSystem*> systems;
    for (const auto& child : node.Children()) child->GetComponentsInChildren<ParticleSystem>(systems, false);
    return systems;
}
}  // namespace

template <typename F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren) return;
    for (ParticleSystem* s : ChildSystems(GetNode())) f(*s);
}

void ParticleSystem::OnEnable() {
    s_Enabled.Add(this);
    if (m_Settings.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    s_Enabled.Remove(this);
    m_Particles.clear();
    m_Emitting = false;
    // Without this reset, a system enabled again without playing would look played and empty to
    // the next Update, which would then report a stop from the earlier run.
    m_Played = false;
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        // A system that is already emitting keeps its time and carry, so a repeated Play does not
        // restart the cycle.
        if (s.m_Emitting) return;
        s.m_Emitting = true;
        s.m_Played = true;
        s.m_CycleStart = true;
        s.m_Time = 0;
        s.m_RateCarry = 0;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.m_Emitting = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.m_Particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (m_Emitting || !m_Particles.empty()) return true;
    if (!withChildren) return false;
    const std::vector<ParticleSystem*> systems = ChildSystems(GetNode());
    return std::any_of(systems.begin(), systems.end(), [](const ParticleSystem* s) { return s->m_Emitting || !s->m_Particles.empty(); });
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    m_Particles.clear();
    for (const Particle& p : particles) {
        if (static_cast<int>(m_Particles.size()) >= m_Settings.maxParticles) break;
        if (p.remainingLifetime > 0) m_Particles.push_back(p);
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(m_Particles.size()) < m_Settings.maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    const ParticleSettings& s = m_Settings;
    // The order of the draws is part of the seeded behaviour: keep it fixed.
    Particle p;
    p.startLifetime = Random::Looks().Range(s.lifetime.min, s.lifetime.max);
    p.remainingLifetime = p.startLifetime;
    const float speed = Random::Looks().Range(s.startSpeed.min, s.startSpeed.max);
    p.startSize = Random::Looks().Range(s.startSize.min, s.startSize.max);
    p.startColor = s.startColor;
    const float angle = (s.direction + Random::Looks().Range(-s.spread / 2, s.spread / 2)) * Mathf::Deg2Rad;
    Vector2 direction{std::cos(angle), std::sin(angle)};
    Vector2 position;
    switch (s.shape) {
        case ParticleShape::Point: break;
        case ParticleShape::Circle: {
            const Vector2 inside = Random::Looks().InsideUnitCircle();
            position = {inside.x * s.radius * s.shapeScale.x, inside.y * s.radius * s.shapeScale.y};
            // Circle particles fly away from the centre and override the cone angle, which is
            // drawn all the same. Very near the centre there is no usable outward direction to
            // normalise, so the cone angle stays.
            if (inside.SqrMagnitude() > 1e-8f) direction = inside.Normalized();
            break;
        }
        case ParticleShape::Box:
            // Braces evaluate x before y, which fixes the order of the two draws; function
            // arguments would not guarantee that.
            position = {Random::Looks().Range(-0.5f, 0.5f) * s.boxSize.x * s.shapeScale.x,
                        Random::Looks().Range(-0.5f, 0.5f) * s.boxSize.y * s.shapeScale.y};
            break;
    }
    Vector2 velocity = direction * speed;
    float z = 0;
    if (s.simulationSpace == SimulationSpace::World) {
        const Affine2D m = GetNode().WorldMatrix();
        position = m.Apply(position);
        velocity = m.ApplyVector(velocity);
        z = GetNode().Position().z;
    }
    p.position = {position.x, position.y, z};
    p.velocity = {velocity.x, velocity.y, 0};
    m_Particles.push_back(p);
}

void ParticleSystem::EmitOver(float from, float to, bool includeStart) {
    // Bursts fire in the window (from, to], so one on the border of two steps fires once: with
    // steps 0.4 to 0.5 and 0.5 to 0.6, a burst at 0.5 belongs to the first. At the start of a
    // cycle the lower end is included, or a burst at time 0 would be skipped.
    for (const ParticleBurst& b : m_Settings.bursts)
        if ((includeStart ? b.time >= from : b.time > from) && b.time <= to) Emit(b.count);
    // The fraction of a particle is carried over. At 10 per second and steps of 0.016 s, 0.16 is
    // added each time, so the seventh step reaches 1.12, emits one and keeps 0.12.
    m_RateCarry += m_Settings.rateOverTime * (to - from);
    const float whole = std::floor(m_RateCarry);
    m_RateCarry -= whole;
    Emit(static_cast<int>(whole));
}

void ParticleSystem::Update(float deltaSeconds) {
    const float dt = std::max(0.0f, deltaSeconds);
    // Ageing and moving come before emission, so particles born in this call leave it at their
    // spawn position with their full lifetime.
    for (Particle& p : m_Particles) p.remainingLifetime -= dt;
    // Order is kept: callers that steer live particles index them between frames.
    std::erase_if(m_Particles, [](const Particle& p) { return p.remainingLifetime <= 0; });
    if (!m_Particles.empty()) {
        Vector2 g = m_Settings.gravity;
        // Gravity pulls down the screen whichever way a locally simulated emitter is turned.
        if (m_Settings.simulationSpace == SimulationSpace::Local) g = GetNode().WorldMatrix().Inverse().ApplyVector(g);
        for (Particle& p : m_Particles) {
            p.velocity += Vector3(g) * dt;
            p.position += p.velocity * dt;
        }
    }
    float left = dt;
    const float duration = m_Settings.duration;
    while (m_Emitting) {
        // A long frame is cut at the cycle ends so that each cycle emits its own bursts: looping
        // with a duration of 1, 2.5 seconds from time 0 become steps of 1, 1 and 0.5.
        const float step = std::min(left, duration - m_Time);
        EmitOver(m_Time, m_Time + step, m_CycleStart);
        m_CycleStart = false;
        m_Time += step;
        left -= step;
        if (m_Time < duration) break;
        if (!m_Settings.looping) {
            m_Emitting = false;
            break;
        }
        m_Time = 0;
        m_CycleStart = true;
        // When the time runs out exactly at the border, m_CycleStart stays set and the next Update
        // opens the new cycle.
        if (left <= 0) break;
    }
    if (m_Played && !m_Emitting && m_Particles.empty()) {
        // Cleared before the call, so that a callback which plays the system again does not have
        // its new run forgotten.
        m_Played = false;
        if (m_StoppedCallback) {
            // Calls a copy, since the callback may replace m_StoppedCallback and would otherwise
            // destroy the function while it runs.
            const auto callback = m_StoppedCallback;
            callback();
        }
    }
}

void ParticleSystem::CollectDraw(DrawList& list) const {
    if (m_Particles.empty()) return;
    const Canvas* canvas = Canvas::Of(GetNode());
    // Such a canvas draws the particles through CollectDrawOnCanvas; going on here would draw them
    // twice.
    if (canvas != nullptr && canvas->IsScreenSpace()) return;
    const bool local = m_Settings.simulationSpace == SimulationSpace::Local;
    SortKey key;
    key.order = m_Settings.orderInLayer;
    key.depth = GetNode().Position().z;
    AddQuads(list, key, local ? GetNode().WorldMatrix() : Affine2D{}, {}, 1);
}

void ParticleSystem::CollectDrawOnCanvas(DrawList& list, const SortKey& key, const Affine2D& toCanvas, Rect clip, float alpha) const {
    if (m_Particles.empty() || alpha <= 0) return;
    const bool local = m_Settings.simulationSpace == SimulationSpace::Local;
    AddQuads(list, key, local ? toCanvas : Affine2D{}, clip, alpha);
}

void ParticleSystem::AddQuads(DrawList& list, const SortKey& key, const Affine2D& m, Rect clip, float alpha) const {
    float u0 = 0, u1 = 1, v0 = 1, v1 = 0, aspect = 1;
    TextureId texture = 0;
    if (m_Sprite) {
        const Sprite& s = *m_Sprite;
        const float tw = s.textureWidth > 0 ? static_cast<float>(s.textureWidth) : 1.0f;
        const float th = s.textureHeight > 0 ? static_cast<float>(s.textureHeight) : 1.0f;
        u0 = s.rect.x / tw;
        u1 = (s.rect.x + s.rect.width) / tw;
        v0 = (s.rect.y + s.rect.height) / th;  // texture rows run top to bottom
        v1 = s.rect.y / th;
        texture = s.texture;
        // A particle's size is its width, and the height follows the sprite: a 32 by 64 rect at
        // size 0.2 gives a quad 0.2 wide and 0.4 high.
        aspect = s.rect.width > 0 ? s.rect.height / s.rect.width : 1.0f;
    }
    for (const Particle& p : m_Particles) {
        const float t = p.LifeFraction();
        const float size = p.startSize * EvaluateSizeKeys(m_Settings.sizeOverLifetime, t);
        Color color = p.startColor * EvaluateColorKeys(m_Settings.colorOverLifetime, t);
        color.a *= alpha;
        const Vector2 c = m.Apply(p.position.XY());
        const Vector2 ax = m.ApplyVector({size / 2, 0});
        const Vector2 ay = m.ApplyVector({0, size * aspect / 2});
        list.AddQuad(key, texture,
                     {Vertex{c - ax - ay, color, {u0, v0}}, Vertex{c + ax - ay, color, {u1, v0}},
                      Vertex{c + ax + ay, color, {u1, v1}}, Vertex{c - ax + ay, color, {u0, v1}}},
                     m_Settings.lit, clip);
    }
}

}  // namespace Korvath::Engine
