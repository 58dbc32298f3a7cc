/*
 * Parses particle settings from JSON text and checks both outcomes: the values stored from one
 * document that fills many members, and the messages for documents that are refused. The result
 * converts to true when there are settings to read; otherwise its error names the source and, if
 * the text is valid JSON, the path of the value at fault.
 */
#include "engine/particles/ParticleSettingsParser.h"

#include <gtest/gtest.h>

using namespace Korvath::Engine;

TEST(ParticleSettingsParser, ReadsEveryGroup) {
    const auto result = ParseParticleSettings(R"({
        "duration": 2, "looping": true, "playOnAwake": false, "maxParticles": 30,
        "simulationSpace": "world", "lifetime": [0.5, 1], "startSpeed": 3, "startSize": [0.1, 0.2],
        "startColor": "#ff000080", "direction": 45, "spread": 30,
        "shape": {"type": "box", "size": [2, 1], "scale": [3, 4]}, "gravity": [0, -9.8],
        "emission": {"rateOverTime": 12, "bursts": [{"time": 0, "count": 20}]},
        "colorOverLifetime": [{"time": 0, "color": "#ffffff"}, {"time": 1, "color": "#ffffff00"}],
        "sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0}],
        "sprite": "Coin", "orderInLayer": 4, "lit": false})",
                                              "coin.particles.json");
    ASSERT_TRUE(result) << result.error;
    const ParticleSettings& s = *result.settings;
    EXPECT_TRUE(s.looping);
    EXPECT_FALSE(s.playOnAwake);
    EXPECT_EQ(s.simulationSpace, SimulationSpace::World);
    EXPECT_EQ(s.lifetime.min, 0.5f);
    // A single number stands for a range with equal ends, so 3 is the maximum as well.
    EXPECT_EQ(s.startSpeed.max, 3.0f);
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(s.startColor.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(s.shape, ParticleShape::Box);
    // The document gives two numbers for the scale; z is filled in with 1.
    EXPECT_EQ(s.shapeScale, (Vector3{3, 4, 1}));
    EXPECT_EQ(s.rateOverTime, 12.0f);
    ASSERT_EQ(s.bursts.size(), 1u);
    EXPECT_EQ(s.bursts[0].count, 20);
    // Alpha runs from 1 to 0 between the two keys, so halfway it is 0.5. The size keys below work
    // alike: a quarter of the way gives 0.75.
    EXPECT_NEAR(EvaluateColorKeys(s.colorOverLifetime, 0.5f).a, 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(EvaluateSizeKeys(s.sizeOverLifetime, 0.25f), 0.75f);
    EXPECT_EQ(s.sprite, "Coin");
    EXPECT_FALSE(s.lit);
}

TEST(ParticleSettingsParser, ErrorsNameTheSourcePathAndProblem) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"lifetime": [2, 1]})", "fx.particles.json: /lifetime: min is greater than max"},
        {R"({"startColor": "red"})", "/startColor: expected a colour"},
        {R"({"shape": {"type": "cone"}})", "/shape/type: expected \"point\", \"circle\" or \"box\""},
        {R"({"emission": {"bursts": [{"time": 0}]}})", "/emission/bursts/0: missing member \"count\""},
        {R"({"maxParticles": 2.5})", "/maxParticles: expected an integer"},
        {R"({"duration": 0})", "/duration: duration must be greater than 0"},
        {R"([1])", "fx.particles.json: /: expected an object"},
        {R"({"lifetime": 1,)", "fx.particles.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        const auto result = ParseParticleSettings(c.text, "fx.particles.json");
        EXPECT_FALSE(result) << c.text;
        // The expected text may stand anywhere in the message, so some cases check the source name
        // and others just the path and problem.
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    }
}
