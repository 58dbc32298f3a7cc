/*
 * Turns the JSON text of a controller into an AnimatorController whose states, parameters and
 * transitions refer to each other by index. Parameters are read first, then states, then
 * transitions, because each name is looked up among the entries already stored. A wrong value
 * anywhere throws a JsonDataError, which ends the whole read; ParseAnimatorController catches it
 * and returns its text in place of a controller. Clips come from the caller's loader while the
 * states are being read.
 */
#include "engine/anim/AnimatorControllerParser.h"

#include "engine/anim/JsonReader.h"

#include <algorithm>
#include <map>

namespace Korvath::Engine {

namespace {

// Builds one controller and then gives it away, so an instance serves for a single Read. The
// loader is held by reference and must outlive the reader.
class ControllerReader {
public:
    explicit ControllerReader(const ClipLoader& loadClip) : m_LoadClip(loadClip) {}

    AnimatorController Read(const JsonReader& root, std::string_view source) {
        root.RequireObject();
        m_Controller.name = root.String("name", std::filesystem::path(source).filename().string());
        // Cuts the suffix off a name taken from the file, so "Trainer.controller.json" becomes
        // "Trainer"; an authored name containing it is cut the same way.
        if (const auto dot = m_Controller.name.find(".controller.json"); dot != std::string::npos) m_Controller.name.resize(dot);
        if (root.Has("parameters")) ReadParameters(root["parameters"]);
        const JsonReader states = root["states"];
        if (states.Size() == 0) states.Fail("a controller needs at least one state");
        for (std::size_t i = 0; i < states.Size(); ++i) ReadState(states[i]);
        // Must follow the states, since the name is looked up among them. "Any" is refused here
        // because it is no state that can be played.
        if (root.Has("defaultState")) m_Controller.defaultState = StateIndex(root["defaultState"], false);
        if (root.Has("transitions")) {
            const JsonReader transitions = root["transitions"];
            for (std::size_t i = 0; i < transitions.Size(); ++i) ReadTransition(transitions[i]);
        }
        // Moves the "Any" transitions to the front while both groups keep their file order: Idle,
        // Any 1, Move, Any 2 becomes Any 1, Any 2, Idle, Move. A plain partition could reorder
        // transitions and so change which one is tried first.
        std::stable_partition(m_Controller.transitions.begin(), m_Controller.transitions.end(),
                              [](const AnimatorTransition& t) { return t.from == AnimatorController::AnyState; });
        return std::move(m_Controller);
    }

private:
    void ReadParameters(const JsonReader& list) {
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const JsonReader p = list[i];
            p.RequireObject();
            AnimatorParameter parameter;
            parameter.name = p["name"].String();
            // The parameter is stored only at the end of the loop body, so a match here is an
            // earlier entry. Duplicates are refused because a lookup by name would only ever find
            // the first.
            if (m_Controller.FindParameter(parameter.name) >= 0) p["name"].Fail("duplicate parameter \"" + parameter.name + "\"");
            const std::string type = p["type"].String();
            if (type == "bool") {
                parameter.type = AnimatorParameterType::Bool;
                // Both types share one float field, so a bool is kept as 1 or 0.
                parameter.defaultValue = p.Bool("default", false) ? 1.0f : 0.0f;
            } else if (type == "float") {
                parameter.type = AnimatorParameterType::Float;
                parameter.defaultValue = p.Float("default", 0);
            } else {
                p["type"].Fail("expected \"bool\" or \"float\"");
            }
            m_Controller.parameters.push_back(std::move(parameter));
        }
    }

    // Resolves a parameter name to its index and checks the type at load time, so an index stored
    // in a state or condition refers to a parameter of the type its user expects.
    int ParameterIndex(const JsonReader& r, AnimatorParameterType type) const {
        const std::string name = r.String();
        const int index = m_Controller.FindParameter(name);
        if (index < 0) r.Fail("unknown parameter \"" + name + "\"");
        if (m_Controller.parameters[index].type != type)
            r.Fail("parameter \"" + name + "\" must be a " + (type == AnimatorParameterType::Bool ? "bool" : "float"));
        return index;
    }

    int StateIndex(const JsonReader& r, bool allowAny) const {
        const std::string name = r.String();
        // Only a transition's "from" passes allowAny; elsewhere "Any" goes on to the lookup and
        // fails as an unknown state.
        if (allowAny && name == "Any") return AnimatorController::AnyState;
        const int index = m_Controller.FindState(name);
        if (index < 0) r.Fail("unknown state \"" + name + "\"");
        return index;
    }

    std::shared_ptr<const AnimationClip> Clip(const JsonReader& r) const {
        auto loaded = m_LoadClip(r.String());
        // The loader's own error text is wrapped in the JSON path of the clip reference, so the
        // message shows both where the clip was named and why it failed.
        if (!loaded) r.Fail("clip not loaded: " + loaded.error);
        return loaded.value;
    }

    void ReadState(const JsonReader& s) {
        s.RequireObject();
        AnimatorState state;
        state.name = s["name"].String();
        // "Any" is reserved: a transition's "from" with that name is read as AnyState before the
        // states are searched, so a state called that could never be a source.
        if (state.name.empty() || state.name == "Any") s["name"].Fail("a state needs a name other than \"Any\"");
        if (m_Controller.FindState(state.name) >= 0) s["name"].Fail("duplicate state \"" + state.name + "\"");
        // The two flags are equal when both members are present or both are missing, and either
        // case is an error.
        if (s.Has("clip") == s.Has("variants")) s.Fail("a state needs exactly one of \"clip\" and \"variants\"");
        if (s.Has("clip")) {
            // The threshold of a lone clip has no effect, since ClipFor starts from the first
            // variant and returns it for every value.
            state.variants.push_back({0, Clip(s["clip"])});
        } else {
            const JsonReader v = s["variants"];
            state.variantParameter = ParameterIndex(v["parameter"], AnimatorParameterType::Float);
            const JsonReader clips = v["clips"];
            if (clips.Size() == 0) clips.Fail("at least one variant is needed");
            for (std::size_t i = 0; i < clips.Size(); ++i) {
                const JsonReader c = clips[i];
                state.variants.push_back({c["threshold"].Float(), Clip(c["clip"])});
            }
            // ClipFor needs ascending thresholds, whatever the file order. Entries with equal
            // thresholds keep their file order, so the later one is chosen.
            std::stable_sort(state.variants.begin(), state.variants.end(),
                             [](const ClipVariant& a, const ClipVariant& b) { return a.threshold < b.threshold; });
        }
        state.speed = s.Float("speed", 1);
        if (s.Has("speedParameter")) state.speedParameter = ParameterIndex(s["speedParameter"], AnimatorParameterType::Float);
        if (s.Has("loop")) state.loop = s["loop"].Bool();
        m_Controller.states.push_back(std::move(state));
    }

    void ReadTransition(const JsonReader& t) {
        t.RequireObject();
        AnimatorTransition transition;
        // States are all stored by now, so a transition may name any of them, including its own
        // source.
        transition.from = StateIndex(t["from"], true);
        transition.to = StateIndex(t["to"], false);
        if (t.Has("conditions")) {
            const JsonReader list = t["conditions"];
            for (std::size_t i = 0; i < list.Size(); ++i) {
                const JsonReader c = list[i];
                c.RequireObject();
                static const std::map<std::string, ConditionMode, std::less<>> Modes{
                    {"true", ConditionMode::IsTrue},    {"false", ConditionMode::IsFalse},
                    {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
                    {"equals", ConditionMode::Equals},   {"notEquals", ConditionMode::NotEquals}};
                const auto mode = Modes.find(c["mode"].String());
                if (mode == Modes.end()) c["mode"].Fail("expected true, false, greater, less, equals or notEquals");
                TransitionCondition condition;
                condition.mode = mode->second;
                // The mode decides which parameter type is legal: "true" and "false" need a bool,
                // the four comparisons a float. A threshold is required for the comparisons and
                // not read for the bool modes.
                const bool onBool = condition.mode == ConditionMode::IsTrue || condition.mode == ConditionMode::IsFalse;
                condition.parameter =
                    ParameterIndex(c["parameter"], onBool ? AnimatorParameterType::Bool : AnimatorParameterType::Float);
                if (!onBool) condition.threshold = c["threshold"].Float();
                transition.conditions.push_back(condition);
            }
        }
        transition.hasExitTime = t.Bool("hasExitTime", false);
        transition.exitTime = t.Float("exitTime", 1);
        // Indexing the member is fine here, as the fallback of 1 is not negative: a negative value
        // can only come from a member that is present. The duration check below works the same
        // way.
        if (transition.exitTime < 0) t["exitTime"].Fail("exit time must not be negative");
        transition.duration = t.Float("duration", 0);
        if (transition.duration < 0) t["duration"].Fail("duration must not be negative");
        // A transition that can always fire would restart or flip states every frame.
        if (!transition.hasExitTime && transition.conditions.empty()) t.Fail("a transition needs conditions or an exit time");
        m_Controller.transitions.push_back(std::move(transition));
    }

    // Filled step by step while reading, and also searched by the index lookups.
    const ClipLoader& m_LoadClip;
    AnimatorController m_Controller;
};

}  // namespace

LoadResult<AnimatorController> ParseAnimatorController(std::string_view text, std::string_view source,
                                                       const ClipLoader& loadClip) {
    LoadResult<AnimatorController> result;
    const std::optional<nlohmann::json> document = ParseJsonDocument(text, source, result.error);
    if (!document) return result;
    const nlohmann::json& json = *document;
    try {
        ControllerReader reader(loadClip);
        // The readers only refer to the parsed document, which therefore has to stay alive through
        // the whole read. The value is set after Read returns, so a failure leaves it null. Only
        // JsonDataError is caught; other exceptions pass to the caller.
        result.value = std::make_shared<const AnimatorController>(reader.Read(JsonReader(json, ""), source));
    } catch (const JsonDataError& e) {
        result.error = std::string(source) + ": " + e.what();
    }
    return result;
}

}  // namespace Korvath::Engine
