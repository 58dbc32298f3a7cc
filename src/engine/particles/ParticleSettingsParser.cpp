/*
 * Builds ParticleSettings from JSON text, and checks the values while reading them. Loading a file
 * leads to parsing its text, which leads to ReadParticleSettings; callers that already hold parsed
 * JSON can enter there directly. The private readers report bad data by throwing, and
 * ReadParticleSettings is the one place that turns a JsonDataError into an error string, so the
 * public functions hand back either settings or a message naming the source.
 */
#include "engine/particles/ParticleSettingsParser.h"

#include "engine/anim/JsonReader.h"
#include "engine/anim/LoadResult.h"

namespace Korvath::Engine {

namespace {

// Accepts one number or a pair: 2 becomes {2, 2} and [1, 3] becomes {1, 3}.
FloatRange ReadRange(const JsonReader& r, bool positive) {
    FloatRange range;
    if (r.Value().is_array()) {
        if (r.Size() != 2) r.Fail("expected a number or [min, max]");
        range = {r[0].Float(), r[1].Float()};
    } else {
        const float v = r.Float();
        range = {v, v};
    }
    if (range.min > range.max) r.Fail("min is greater than max");
    // Checking min is enough, because max is already known to be no smaller. Zero passes even when
    // positive is set.
    if (positive && range.min < 0) r.Fail("must not be negative");
    return range;
}

// Starts from the defaults in ParticleSettings and overwrites only what the JSON gives, so those
// initializers also decide what a missing field means.
ParticleSettings ReadSettings(const JsonReader& root) {
    root.RequireObject();
    ParticleSettings s;
    s.duration = root.Float("duration", s.duration);
    // Comes before the bursts are read, since their times are checked against this duration.
    if (s.duration <= 0) root["duration"].Fail("duration must be greater than 0");
    s.looping = root.Bool("looping", s.looping);
    s.playOnAwake = root.Bool("playOnAwake", s.playOnAwake);
    s.maxParticles = root.Int("maxParticles", s.maxParticles);
    if (s.maxParticles < 0) root["maxParticles"].Fail("must not be negative");
    if (root.Has("simulationSpace")) {
        const std::string space = root["simulationSpace"].String();
        if (space == "world") {
            s.simulationSpace = SimulationSpace::World;
        } else if (space != "local") {
            root["simulationSpace"].Fail("expected \"local\" or \"world\"");
        }
    }
    if (root.Has("lifetime")) s.lifetime = ReadRange(root["lifetime"], true);
    // Only the upper end must be above 0: [0, 2] is accepted, while 0 or [0, 0] is refused. A
    // missing lifetime passes with its default of {1, 1}.
    if (s.lifetime.max <= 0) root.Fail("lifetime must be greater than 0");
    // Speed may be negative, unlike lifetime and size.
    if (root.Has("startSpeed")) s.startSpeed = ReadRange(root["startSpeed"], false);
    if (root.Has("startSize")) s.startSize = ReadRange(root["startSize"], true);
    if (root.Has("startColor")) s.startColor = root["startColor"].HexColor();
    s.direction = root.Float("direction", s.direction);
    s.spread = root.Float("spread", s.spread);
    if (root.Has("shape")) {
        const JsonReader shape = root["shape"];
        // A shape object without a type stays a point, yet its radius, size and scale are still
        // read.
        const std::string type = shape.String("type", "point");
        if (type == "circle") {
            s.shape = ParticleShape::Circle;
        } else if (type == "box") {
            s.shape = ParticleShape::Box;
        } else if (type != "point") {
            shape["type"].Fail("expected \"point\", \"circle\" or \"box\"");
        }
        s.radius = shape.Float("radius", s.radius);
        if (shape.Has("size")) s.boxSize = shape["size"].Vec2();
        if (shape.Has("scale")) {
            const Vector2 scale = shape["scale"].Vec2();
            // The file gives x and y only; z stays 1 so that depth is not scaled.
            s.shapeScale = {scale.x, scale.y, 1};
        }
    }
    if (root.Has("gravity")) s.gravity = root["gravity"].Vec2();
    if (root.Has("emission")) {
        const JsonReader emission = root["emission"];
        s.rateOverTime = emission.Float("rateOverTime", 0);
        if (s.rateOverTime < 0) emission["rateOverTime"].Fail("must not be negative");
        if (emission.Has("bursts")) {
            const JsonReader bursts = emission["bursts"];
            for (std::size_t i = 0; i < bursts.Size(); ++i) {
                ParticleBurst burst{bursts[i]["time"].Float(), bursts[i]["count"].Int()};
                // Both ends are allowed. With a duration of 2, a burst at 0 or 2 is accepted and
                // one at 2.5 is refused.
                if (burst.time < 0 || burst.time > s.duration) bursts[i]["time"].Fail("burst time outside [0, duration]");
                if (burst.count < 0) bursts[i]["count"].Fail("must not be negative");
                s.bursts.push_back(burst);
            }
        }
    }
    if (root.Has("colorOverLifetime")) {
        const JsonReader keys = root["colorOverLifetime"];
        for (std::size_t i = 0; i < keys.Size(); ++i) {
            const ColorKey key{keys[i]["time"].Float(), keys[i]["color"].HexColor()};
            // Each key is compared with the one stored before it, so the list ends up sorted by
            // time. Equal times are allowed: 0, 0.5, 0.5 passes, while 0.5, 0.2 fails at the
            // second key. The range 0 to 1 is not enforced here.
            if (!s.colorOverLifetime.empty() && key.time < s.colorOverLifetime.back().time) keys[i]["time"].Fail("key times must ascend");
            s.colorOverLifetime.push_back(key);
        }
    }
    if (root.Has("sizeOverLifetime")) {
        const JsonReader keys = root["sizeOverLifetime"];
        for (std::size_t i = 0; i < keys.Size(); ++i) {
            const SizeKey key{keys[i]["time"].Float(), keys[i]["value"].Float()};
            // The same ordering rule as for the color keys; an empty or missing list leaves the
            // size multiplier at a constant 1.
            if (!s.sizeOverLifetime.empty() && key.time < s.sizeOverLifetime.back().time) keys[i]["time"].Fail("key times must ascend");
            s.sizeOverLifetime.push_back(key);
        }
    }
    s.sprite = root.String("sprite", "");
    s.sortingLayer = root.String("sortingLayer", s.sortingLayer);
    s.orderInLayer = root.Int("orderInLayer", s.orderInLayer);
    s.lit = root.Bool("lit", s.lit);
    return s;
}

}  // namespace

ParticleSettingsResult ParseParticleSettings(std::string_view text, std::string_view source) {
    ParticleSettingsResult result;
    // The error goes straight into result, so on failure result is returned as it stands, with no
    // settings.
    const std::optional<nlohmann::json> document = ParseJsonDocument(text, source, result.error);
    if (!document) return result;
    const nlohmann::json& json = *document;
    return ReadParticleSettings(json, source);
}

ParticleSettingsResult ReadParticleSettings(const nlohmann::json& fields, std::string_view source) {
    ParticleSettingsResult result;
    try {
        // The assignment happens only after ReadSettings has returned, so a throw halfway through
        // leaves settings empty and no partly read effect gets out.
        result.settings = ReadSettings(JsonReader(fields, ""));
    } catch (const JsonDataError& e) {
        result.error = std::string(source) + ": " + e.what();
    }
    return result;
}

ParticleSettingsResult LoadParticleSettings(const std::filesystem::path& file) {
    const auto text = ReadTextFile(file);
    // The path serves as the source name here and below, so read errors and data errors both begin
    // with the file.
    if (!text) return {std::nullopt, file.string() + ": cannot be read"};
    return ParseParticleSettings(*text, file.string());
}

}  // namespace Korvath::Engine
