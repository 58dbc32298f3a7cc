/*
 * Turns clip JSON into an AnimationClip, working down from the clip to its curves, keys and
 * events. A value that breaks a rule ends in a Fail call, and ParseAnimationClip turns the
 * resulting JsonDataError into the error text of the LoadResult, so no half-read clip is handed
 * out. The checks made on the way establish what AnimationCurve::Evaluate relies on: each curve
 * has a key and its keys are in time order.
 */
#include "engine/anim/AnimationClipParser.h"

#include "engine/anim/JsonReader.h"

#include <array>
#include <fstream>
#include <sstream>
#include <utility>

namespace Korvath::Engine {

// Gives nullopt if the file cannot be opened or reading breaks off. Binary mode keeps the bytes as
// they are, without newline translation.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream and not `text`: inserting an empty buffer sets the fail bit on
    // `text`, yet an empty file is a valid read that gives an empty string.
    if (in.bad()) return std::nullopt;
    return text.str();
}

namespace {

constexpr std::array<std::pair<std::string_view, CurveProperty>, 11> PropertyNames{{
    {"localPosition.x", CurveProperty::PositionX},
    {"localPosition.y", CurveProperty::PositionY},
    {"localEulerZ", CurveProperty::EulerZ},
    {"localScale.x", CurveProperty::ScaleX},
    {"localScale.y", CurveProperty::ScaleY},
    {"color.r", CurveProperty::ColorR},
    {"color.g", CurveProperty::ColorG},
    {"color.b", CurveProperty::ColorB},
    {"color.a", CurveProperty::ColorA},
    {"active", CurveProperty::Active},
    {"sprite", CurveProperty::Sprite},
}};

// The match is exact, including case. The function has no value to return for an unknown name, so
// it depends on Fail never returning.
CurveProperty ReadProperty(const JsonReader& r) {
    const std::string name = r.String();
    for (const auto& [text, property] : PropertyNames)
        if (text == name) return property;
    r.Fail("unknown property \"" + name + "\"");
}

// Needs `curve.property` to be set already, because it decides how "value" is read. For a sprite
// curve it also appends to `curve.spriteNames`, so keys must be read in order and once each.
Keyframe ReadKey(const JsonReader& r, AnimationCurve& curve, float length) {
    r.RequireObject();
    Keyframe key;
    key.time = r["time"].Float();
    if (key.time < 0 || key.time > length) r["time"].Fail("key time outside [0, length]");
    const JsonReader value = r["value"];
    if (curve.property == CurveProperty::Sprite) {
        curve.spriteNames.push_back(value.String());
        // The key stores the index of the name just added: the third sprite key gets 2. A repeated
        // name gets an entry of its own.
        key.value = static_cast<float>(curve.spriteNames.size() - 1);
    } else if (curve.property == CurveProperty::Active) {
        key.value = value.Bool() ? 1.0f : 0.0f;
    } else {
        key.value = value.Float();
    }
    const std::string interpolation = r.String("interpolation", "linear");
    if (interpolation == "step") {
        key.interpolation = KeyInterpolation::Step;
    } else if (interpolation != "linear") {
        r["interpolation"].Fail("expected \"linear\" or \"step\"");
    }
    // Overrides even an explicit "linear". Blending from sprite index 0 to 2 would pass through 1,
    // which is an unrelated sprite. It comes after the text check, so a misspelt interpolation
    // still fails on these curves.
    if (IsStepProperty(curve.property)) key.interpolation = KeyInterpolation::Step;
    return key;
}

// The length is read and checked before curves and events because their times are validated
// against it.
AnimationClip ReadClip(const JsonReader& root, std::string_view source) {
    root.RequireObject();
    AnimationClip clip;
    clip.name = root.String("name", std::filesystem::path(source).filename().string());
    // Strips the suffix from a name given in the file as well as from the default one:
    // "Trainee_Walk.anim.json" becomes "Trainee_Walk". Players look clips up by this shortened
    // name.
    if (const auto dot = clip.name.find(".anim.json"); dot != std::string::npos) clip.name.resize(dot);
    clip.length = root["length"].Float();
    if (clip.length <= 0) root["length"].Fail("length must be greater than 0");
    clip.loop = root.Bool("loop", false);
    if (root.Has("curves")) {
        const JsonReader curves = root["curves"];
        for (std::size_t i = 0; i < curves.Size(); ++i) {
            const JsonReader c = curves[i];
            c.RequireObject();
            AnimationCurve curve;
            curve.path = c.String("path", "");
            // Must be read before the keys, since ReadKey branches on it.
            curve.property = ReadProperty(c["property"]);
            const JsonReader keys = c["keys"];
            if (keys.Size() == 0) keys.Fail("a curve needs at least one key");
            for (std::size_t k = 0; k < keys.Size(); ++k) {
                const Keyframe key = ReadKey(keys[k], curve, clip.length);
                // Only a step back in time is refused. Two keys may share a time, which makes the
                // value jump there.
                if (!curve.keys.empty() && key.time < curve.keys.back().time) keys[k]["time"].Fail("key times must ascend");
                curve.keys.push_back(key);
            }
            clip.curves.push_back(std::move(curve));
        }
    }
    if (root.Has("events")) {
        const JsonReader events = root["events"];
        for (std::size_t i = 0; i < events.Size(); ++i) {
            const JsonReader e = events[i];
            e.RequireObject();
            AnimationEvent event;
            event.time = e["time"].Float();
            if (event.time < 0 || event.time > clip.length) e["time"].Fail("event time outside [0, length]");
            event.functionName = e["function"].String();
            if (event.functionName.empty()) e["function"].Fail("empty function name");
            event.stringParameter = e.String("string", "");
            event.floatParameter = e.Float("float", 0);
            event.intParameter = e.Int("int", 0);
            clip.events.push_back(std::move(event));
        }
        // Events may be written in any order in the file. The stable sort keeps those with equal
        // times in file order, so they are also listed in that order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
}

}  // namespace

// On failure `value` is left unset and `error` starts with `source`. A syntax error is reported by
// ParseJsonDocument, a wrong value by the catch below.
LoadResult<AnimationClip> ParseAnimationClip(std::string_view text, std::string_view source) {
    LoadResult<AnimationClip> result;
    const std::optional<nlohmann::json> document = ParseJsonDocument(text, source, result.error);
    if (!document) return result;
    const nlohmann::json& json = *document;
    try {
        // The value is assigned only after ReadClip has returned a complete clip.
        result.value = std::make_shared<const AnimationClip>(ReadClip(JsonReader(json, ""), source));
    } catch (const JsonDataError& e) {
        result.error = std::string(source) + ": " + e.what();
    }
    return result;
}

// The path serves as `source`, so it appears in errors and its file name becomes the clip's
// default name.
LoadResult<AnimationClip> LoadAnimationClip(const std::filesystem::path& file) {
    const auto text = ReadTextFile(file);
    if (!text) return {nullptr, file.string() + ": cannot be read"};
    return ParseAnimationClip(*text, file.string());
}

}  // namespace Korvath::Engine
