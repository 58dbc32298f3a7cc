/*
 * Steps particle systems by hand and checks emission, motion, stopping, reach into child nodes and
 * drawing. Most tests start from the Settings helper, change what they need, add the component to
 * a Node, then call Play and Update with fixed time steps. Results are read from particle counts,
 * particle data or the vertices that CollectDraw puts into a DrawList. Nothing is emitted until an
 * Update follows Play, which is why even a burst at time 0 needs one step first.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Korvath::Engine;

namespace {

// The default lifetime of 10 s outlasts the runs that count emission, so there the particle count
// equals the number emitted.
ParticleSettings Settings(float rate, std::vector<ParticleBurst> bursts, float lifetime = 10) {
    ParticleSettings s;
    // Keeps the system idle when it is added, so a test can still change settings before it calls
    // Play.
    s.playOnAwake = false;
    s.duration = 1;
    s.rateOverTime = rate;
    s.bursts = std::move(bursts);
    // Equal ends turn the random range into a fixed value.
    s.lifetime = {lifetime, lifetime};
    s.startSpeed = {0, 0};
    s.maxParticles = 1000;
    return s;
}

void Advance(ParticleSystem& ps, float seconds, float step = 0.05f) {
    // Rounds the step count because a float quotient can land just below a whole number: 0.45 /
    // 0.05 must give nine steps, and truncation could give eight.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / step)); i < n; ++i) ps.Update(step);
}

}  // namespace

TEST(ParticleSystem, EmitsBurstsAndRateOverTimeUpToTheCap) {
    // A looping system repeats its bursts every 1 s duration, so in 2.5 s the burst of 3 fires at
    // 0, 1 and 2 s and gives 9. In the cap case the burst of 20 is cut to 15, which leaves no room
    // for the rate to add more.
    const struct {
        const char* name;
        float rate;
        std::vector<ParticleBurst> bursts;
        bool looping;
        int max;
        float seconds;
        int expected;
    } cases[] = {
        {"burst at start", 0, {{0, 20}}, false, 1000, 0.05f, 20},
        {"burst later", 0, {{0.5f, 7}}, false, 1000, 0.45f, 0},
        {"two bursts", 0, {{0, 5}, {0.5f, 7}}, false, 1000, 1.0f, 12},
        {"rate", 10, {}, false, 1000, 1.0f, 10},
        {"rate stops after the duration", 10, {}, false, 1000, 3.0f, 10},
        {"looping repeats bursts", 0, {{0, 3}}, true, 1000, 2.5f, 9},
        {"cap", 10, {{0, 20}}, false, 15, 1.0f, 15},
    };
    for (const auto& c : cases) {
        Node node("Fx");
        auto& ps = node.AddComponent<ParticleSystem>(Settings(c.rate, c.bursts));
        ps.Settings().looping = c.looping;
        ps.Settings().maxParticles = c.max;
        ps.Play();
        Advance(ps, c.seconds);
        EXPECT_EQ(ps.ParticleCount(), c.expected) << c.name;
    }
}

TEST(ParticleSystem, StopLetsParticlesDieThenCallsBackOnce) {
    Node node("Call");
    auto& ps = node.AddComponent<ParticleSystem>(Settings(20, {{0, 5}}, 0.5f));
    int stopped = 0;
    ps.SetStoppedCallback([&] { ++stopped; });
    ps.Settings().looping = true;
    ps.Play();
    Advance(ps, 0.3f);
    ps.Stop();
    EXPECT_TRUE(ps.IsAlive()) << "alive while particles remain";
    const int left = ps.ParticleCount();
    // The burst gives 5, and a rate of 20 over 0.3 s adds about 6 more.
    EXPECT_GT(left, 5);
    ps.Update(0.1f);
    EXPECT_EQ(ps.ParticleCount(), left) << "no emission after Stop";
    Advance(ps, 0.3f);
    // Only 0.4 s have passed since Stop, less than the 0.5 s lifetime, so the last particles
    // emitted are still there and the callback has to wait. The next 0.2 s take them past it.
    EXPECT_EQ(stopped, 0);
    Advance(ps, 0.2f);
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_EQ(stopped, 1);
    Advance(ps, 1.0f);
    EXPECT_EQ(stopped, 1);

    // A one-shot system stops by itself at the end of its duration.
    ps.Settings().looping = false;
    ps.Play();
    // The 1 s duration plus the 0.5 s lifetime of the last particles is 1.5 s. The counter carries
    // over from the first run, hence 2.
    Advance(ps, 1.5f);
    EXPECT_EQ(stopped, 2);
}

TEST(ParticleSystem, LocalParticlesFollowTheNodeAndWorldOnesStay) {
    for (const SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        Node parent("Parent");
        Node& node = parent.CreateChild("Fx");
        node.SetLocalPosition({1, 0});
        ParticleSettings s = Settings(0, {{0, 1}});
        s.simulationSpace = space;
        s.startSpeed = {1, 1};
        s.direction = 90;
        s.startSize = {0.2f, 0.2f};
        auto& ps = node.AddComponent<ParticleSystem>(s);
        ps.Play();
        ps.Update(0.5f);  // born at the emitter; moves from the next frame
        ps.Update(0.5f);
        // Moved after the last Update, so only drawing can pick up the new place. A local particle
        // is drawn at 10 + 1 = 11, while a world particle stays at the 1 where it was born.
        parent.SetLocalPosition({10, 0});
        DrawList list;
        ps.CollectDraw(list);
        ASSERT_EQ(list.Items().size(), 1u);
        const auto& v = list.Items()[0].vertices;
        // Vertices 0 and 2 are opposite corners of the quad, so their midpoint is the particle's
        // centre; 0 and 1 span its width.
        const Vector2 centre = (v[0].position + v[2].position) / 2;
        const float expectedX = space == SimulationSpace::Local ? 11.0f : 1.0f;
        EXPECT_NEAR(centre.x, expectedX, 1e-4f);
        // Direction 90 points up, and speed 1 over the one 0.5 s step that moves the particle
        // gives 0.5.
        EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
        EXPECT_NEAR(v[1].position.x - v[0].position.x, 0.2f, 1e-4f);
    }
}

TEST(ParticleSystem, LifetimeGravityAndOverLifetimeModifiers) {
    Node node("Fx");
    ParticleSettings s = Settings(0, {{0, 1}}, 1.0f);
    s.gravity = {0, -2};
    s.startSize = {1, 1};
    s.sizeOverLifetime = {{0, 1}, {1, 0}};
    s.colorOverLifetime = {{0, Color{1, 1, 1, 1}}, {1, Color{1, 1, 1, 0}}};
    auto& ps = node.AddComponent<ParticleSystem>(s);
    ps.Play();
    // A step of zero emits the burst without ageing it, so all of the following 0.5 s counts as
    // motion.
    ps.Update(0.0f);
    Advance(ps, 0.5f, 0.25f);
    ASSERT_EQ(ps.ParticleCount(), 1);
    const Particle p = ps.GetParticles()[0];
    EXPECT_NEAR(p.velocity.y, -1.0f, 1e-5f);
    // Velocity changes before position: the first step gives v = -0.5 and y = -0.125, the second v
    // = -1 and y = -0.125 - 0.25 = -0.375.
    EXPECT_NEAR(p.position.y, -0.375f, 1e-5f);  // two semi-implicit steps of 0.25 s
    DrawList list;
    ps.CollectDraw(list);
    const auto& v = list.Items()[0].vertices;
    // Half of the 1 s lifetime is spent, so the size curve from 1 to 0 and the alpha curve from 1
    // to 0 both stand at 0.5.
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v[0].color.a, 0.5f, 1e-4f);
    Advance(ps, 0.5f, 0.25f);
    EXPECT_EQ(ps.ParticleCount(), 0) << "dies when its lifetime is spent";
}

TEST(ParticleSystem, SetParticlesRoundTripsAndDropsDeadOnes) {
    Node node("Coins");
    ParticleSettings s = Settings(0, {{0, 4}});
    s.maxParticles = 3;
    auto& ps = node.AddComponent<ParticleSystem>(s);
    ps.Play();
    ps.Update(0.1f);
    // Copied out, so the edits below reach the system only through SetParticles.
    std::vector<Particle> particles(ps.GetParticles().begin(), ps.GetParticles().end());
    ASSERT_EQ(particles.size(), 3u);
    particles[0].position = {5, 6, 0};
    // No lifetime left means dead: the system drops this one, and the old particle 2 moves up to
    // index 1.
    particles[1].remainingLifetime = 0;
    ps.SetParticles(particles);
    ASSERT_EQ(ps.ParticleCount(), 2);
    EXPECT_EQ(ps.GetParticles()[0].position, (Vector3{5, 6, 0}));
    EXPECT_EQ(ps.GetParticles()[1].startLifetime, particles[2].startLifetime);
    // Pads with copies of the first particle. The dead one is still in the list, so four of the
    // five are live and the maximum of 3 cuts them again.
    particles.resize(5, particles[0]);
    ps.SetParticles(particles);
    EXPECT_EQ(ps.ParticleCount(), 3) << "never more than the maximum";
}

TEST(ParticleSystem, SameSeedSameParticles) {
    const auto run = [] {
        Random::Seed(42);
        Node node("Fx");
        ParticleSettings s = Settings(30, {{0, 10}}, 2);
        s.lifetime = {0.5f, 2};
        s.startSpeed = {1, 3};
        s.spread = 90;
        s.shape = ParticleShape::Circle;
        s.radius = 0.5f;
        s.gravity = {0, -1};
        auto& ps = node.AddComponent<ParticleSystem>(s);
        ps.Play();
        Advance(ps, 0.7f);
        return std::vector<Particle>(ps.GetParticles().begin(), ps.GetParticles().end());
    };
    const auto a = run();
    const auto b = run();
    ASSERT_EQ(a.size(), b.size());
    // Makes sure there is a real number of particles to compare; an empty result would pass the
    // loop without checking anything.
    ASSERT_GT(a.size(), 20u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].remainingLifetime, b[i].remainingLifetime);
    }
    // Particles must also differ from one another, or equal runs would say nothing about the
    // random draws.
    EXPECT_NE(a[0].position, a[1].position);
}

TEST(ParticleSystem, PlayStopClearAndAliveReachChildren) {
    Node root("Soul");
    auto& parent = root.AddComponent<ParticleSystem>(Settings(0, {{0, 2}}));
    auto& child = root.CreateChild("Sparks").AddComponent<ParticleSystem>(Settings(0, {{0, 3}}));
    parent.Play();
    EXPECT_TRUE(child.IsEmitting());
    parent.Update(0.1f);
    child.Update(0.1f);
    parent.Stop();
    EXPECT_FALSE(child.IsEmitting());
    // Passing false limits the call to the parent's own system; without it Clear and IsAlive
    // include the children.
    parent.Clear(false);
    EXPECT_FALSE(parent.IsAlive(false));
    EXPECT_TRUE(parent.IsAlive()) << "the child still has particles";
    parent.Clear();
    EXPECT_FALSE(parent.IsAlive());

    // A system on an inactive child is never updated: playing it would keep the parent alive forever.
    Node& hidden = root.CreateChild("Hidden");
    auto& hiddenSystem = hidden.AddComponent<ParticleSystem>(Settings(0, {{0, 1}}));
    hidden.SetActive(false);
    parent.Play();
    EXPECT_FALSE(hiddenSystem.IsEmitting());
    parent.Stop();
    EXPECT_FALSE(parent.IsAlive());

    // Play on awake starts a system when it is enabled; disabling clears it.
    Node awake("Awake");
    ParticleSettings s = Settings(0, {{0, 2}});
    s.playOnAwake = true;
    auto& ps = awake.AddComponent<ParticleSystem>(s);
    EXPECT_TRUE(ps.IsEmitting());
    ps.Update(0.1f);
    // Both particles have most of their 10 s left, so only the disabling can have removed them.
    awake.SetActive(false);
    EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystem, OnAScreenCanvasItIsDrawnByTheCanvasInCanvasSpaceAndInHierarchyOrder) {
    Node holder("UIRoot");
    holder.SetLocalPosition({500, 0});  // what holds a screen canvas does not move the screen
    Node& canvas = holder.CreateChild("Canvas");
    auto& root = canvas.AddComponent<Canvas>();
    root.SetSortingOrder(1200);
    Node& row = canvas.CreateChild("Row");
    row.AddComponent<RectTransform>();
    row.AddComponent<Image>();
    Node& icon = row.CreateChild("Icon");
    // The icon has no RectTransform, unlike the row and the dimmed layer, so its place comes from
    // this plain local position under the row.
    icon.SetLocalPosition({140, 300});
    // A pop-up's dimmed layer opened over the row.
    Node& dim = canvas.CreateChild("Dim");
    dim.AddComponent<RectTransform>();
    dim.AddComponent<Image>();
    ParticleSettings s = Settings(0, {{0, 1}});
    // Deliberately unlike the canvas order of 1200, so the key checked below shows which of the
    // two was used.
    s.orderInLayer = 5;
    auto& ps = icon.AddComponent<ParticleSystem>(s);
    ps.Play();
    ps.Update(0.1f);
    DrawList own;
    ps.CollectDraw(own);
    EXPECT_TRUE(own.Items().empty()) << "the canvas draws it, once";

    DrawList list;
    root.CollectDraw(list);
    // The row's image, the particle and the dimmed layer's image, in hierarchy order.
    ASSERT_EQ(list.Items().size(), 3u);
    const DrawItem& row0 = list.Items()[0];
    const DrawItem& spark = list.Items()[1];
    const DrawItem& dimmed = list.Items()[2];
    EXPECT_EQ(spark.key.space, 1);
    EXPECT_EQ(spark.key.order, 1200) << "with the form, not by the scene's order in layer";
    EXPECT_LT(row0.key.sequence, spark.key.sequence);
    EXPECT_LT(spark.key.sequence, dimmed.key.sequence) << "the sparkle shows through the dimmed layer";
    const Vector2 centre = (spark.vertices[0].position + spark.vertices[2].position) / 2;
    const Vector2 at = Canvas::ToCanvasSpace(icon).Apply({0, 0});
    EXPECT_NEAR(centre.x, at.x, 1e-3f);
    EXPECT_NEAR(centre.y, at.y, 1e-3f);
    // The row sits at 540 and the icon 140 further, so 680. Had the holder's 500 counted, it would
    // be 1180.
    EXPECT_NEAR(at.x, 540 + 140, 1e-3f) << "the row's place on the canvas, not the holder's";
}
