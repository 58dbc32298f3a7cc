/*
 * Turns authored JSON into a tween definition and runs it on a node through a TweenManager.
 * FromJson checks the fields by themselves; whether the values suit the target is settled in
 * EnsureTween, on first use, when the target can be asked for its current value. Play, Restart,
 * Rewind, Complete and the two value changes all pass through EnsureTween, so none needs a setup
 * call before it. Completion comes back from the manager through OnTweenCompleted. The callbacks
 * handed to the manager hold a weak copy of m_Alive, which OnDestroy resets, so a late one does
 * not touch a destroyed component.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <fmt/format.h>

namespace Korvath::Engine {

namespace {

// The JSON shape alone picks the alternative: [5, 6] gives the vector (5, 6, 0), while four
// numbers give a colour, never a vector.
std::optional<TweenValue> ParseValue(const nlohmann::json& j) {
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) {
        const auto text = j.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
        // The search starts at 1 to skip the '#', so FromHex is reached only with hex digits in
        // one of the two accepted lengths.
        if (text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return std::nullopt;
        return Color::FromHex(text.c_str());
    }
    if (!j.is_array() || j.size() < 2 || j.size() > 4) return std::nullopt;
    for (const auto& e : j)
        if (!e.is_number()) return std::nullopt;
    const auto f = [&](std::size_t i) { return j[i].get<float>(); };
    if (j.size() == 4) return Color{f(0), f(1), f(2), f(3)};
    return Vector3{f(0), f(1), j.size() == 3 ? f(2) : 0.0f};
}

std::optional<LoopType> ParseLoopType(std::string_view name) {
    if (name == "Restart") return LoopType::Restart;
    if (name == "Yoyo") return LoopType::Yoyo;
    if (name == "Incremental") return LoopType::Incremental;
    return std::nullopt;
}

// "A/B" below the node; each ".." segment climbs to the parent.
Node* ResolveRelative(Node& from, std::string_view path) {
    // An empty path stays on the starting node. For "../Frame" the first pass takes ".." and
    // leaves "Frame"; the second takes "Frame" and leaves nothing, which ends the loop. A step
    // that finds no node stops the walk, and null is returned.
    Node* node = &from;
    while (!path.empty() && node != nullptr) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty() || segment == ".") continue;
        node = segment == ".." ? node->Parent() : node->Find(segment);
    }
    return node;
}

template <typename T>
bool ReadField(const nlohmann::json& j, const char* name, T& out, std::string& error) {
    const auto it = j.find(name);
    // An absent key counts as success and leaves out untouched, which is how the caller's defaults
    // survive. An explicit null is present, so it fails as a wrong type.
    if (it == j.end()) return true;
    try {
        out = it->get<T>();
        return true;
    } catch (const nlohmann::json::exception&) {
        error = fmt::format("field '{}' has the wrong type", name);
        return false;
    }
}

}  // namespace

std::optional<TweenAnimationDef> TweenAnimationDef::FromJson(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "a tween must be an object";
        return std::nullopt;
    }
    TweenAnimationDef def;
    std::string ease = "OutQuad", loopType = "Restart";
    // The chain stops at the first field that fails, so error names that one.
    if (!ReadField(j, "id", def.id, error) || !ReadField(j, "kind", def.kind, error) ||
        !ReadField(j, "target", def.target, error) || !ReadField(j, "relative", def.settings.relative, error) ||
        !ReadField(j, "duration", def.settings.duration, error) || !ReadField(j, "delay", def.settings.delay, error) ||
        !ReadField(j, "ease", ease, error) || !ReadField(j, "loops", def.settings.loops, error) ||
        !ReadField(j, "loopType", loopType, error) || !ReadField(j, "autoPlay", def.autoPlay, error) ||
        !ReadField(j, "ignoreTimeScale", def.settings.ignoreTimeScale, error)) {
        return std::nullopt;
    }
    if (def.id.empty() || def.kind.empty()) {
        error = "fields 'id' and 'kind' are required";
        return std::nullopt;
    }
    const auto parsedEase = ParseEase(ease);
    if (!parsedEase) {
        error = fmt::format("field 'ease' names no curve: '{}'", ease);
        return std::nullopt;
    }
    def.settings.ease = *parsedEase;
    const auto parsedLoop = ParseLoopType(loopType);
    if (!parsedLoop) {
        error = fmt::format("field 'loopType' must be Restart, Yoyo or Incremental, not '{}'", loopType);
        return std::nullopt;
    }
    def.settings.loopType = *parsedLoop;
    if (!j.contains("to")) {
        error = "field 'to' is required";
        return std::nullopt;
    }
    // Only the form is checked here; whether the value fits the kind is not known until
    // EnsureTween reads the target.
    const auto to = ParseValue(j["to"]);
    if (!to) {
        error = "field 'to' is not a number, vector or colour";
        return std::nullopt;
    }
    def.to = *to;
    if (j.contains("from")) {
        def.from = ParseValue(j["from"]);
        if (!def.from) {
            error = "field 'from' is not a number, vector or colour";
            return std::nullopt;
        }
    }
    if (const auto it = j.find("onComplete"); it != j.end()) {
        if (!it->is_array()) {
            error = "field 'onComplete' must be a list";
            return std::nullopt;
        }
        for (const auto& link : *it) {
            TweenChainLink l;
            if (!link.is_object() || !ReadField(link, "id", l.id, error) || !ReadField(link, "node", l.node, error) ||
                l.id.empty()) {
                // Replaces what ReadField wrote, so a wrong type inside an entry is reported with
                // this message too.
                error = "each 'onComplete' entry needs an 'id' (and may have a 'node')";
                return std::nullopt;
            }
            def.onComplete.push_back(std::move(l));
        }
    }
    return def;
}

TweenAnimation::TweenAnimation(TweenManager& manager, TweenAnimationDef def)
    : m_Manager(manager), m_Def(std::move(def)) {
    // Forced even for a definition built in code: with autoKill on, the manager would drop the
    // tween on completion and IsComplete would not stay true.
    m_Def.settings.autoKill = false;
}

bool TweenAnimation::EnsureTween() {
    // A tween killed by Kill or by the loss of its target is no longer active, so the next call
    // resolves the path and binds afresh.
    if (m_Tween.IsActive()) return true;
    // A failed binding is not tried again, so a target node added later is not picked up.
    if (m_Broken) return false;
    m_Broken = true;  // until proven otherwise; errors are logged once
    Node* target = ResolveRelative(GetNode(), m_Def.target);
    if (target == nullptr) {
        Log::Error("Tween '{}' on '{}': no target node '{}'.", m_Def.id, GetNode().Path(), m_Def.target);
        return false;
    }
    auto binding = m_Manager.Targets().Bind(m_Def.kind, *target);
    if (!binding) {
        Log::Error("Tween '{}' on '{}': kind '{}' cannot animate '{}'.", m_Def.id, GetNode().Path(), m_Def.kind,
                   target->Path());
        return false;
    }
    // The target's current value serves as the pattern that both authored values must be
    // convertible to.
    const TweenValue like = binding->get();
    const auto to = TweenValues::Coerce(m_Def.to, like);
    std::optional<TweenValue> from;
    if (m_Def.from) from = TweenValues::Coerce(*m_Def.from, like);
    if (!to || (m_Def.from && !from)) {
        Log::Error("Tween '{}' on '{}': its values do not fit kind '{}'.", m_Def.id, GetNode().Path(), m_Def.kind);
        return false;
    }
    m_Broken = false;
    m_Killed = false;
    // Created paused, so the calling method decides what happens next. Without a from value, the
    // manager reads the start when it first resolves the tween, not here.
    m_Tween = m_Manager.Create(std::move(*binding), *to, m_Def.settings, from, false);
    std::weak_ptr<int> alive = m_Alive;
    m_Tween.OnComplete([this, alive] {
        if (!alive.expired()) OnTweenCompleted();
    });
    // SetOnUpdate may have been called before this tween existed, when the empty handle ignored
    // it, so the stored callback is attached now.
    if (m_OnUpdate) SetOnUpdate(m_OnUpdate);
    return true;
}

void TweenAnimation::OnTweenCompleted() {
    // The chain first: the code's callback may close (destroy) this very node.
    for (const auto& link : m_Def.onComplete) {
        Node* node = ResolveRelative(GetNode(), link.node);
        if (node == nullptr) {
            Log::Warning("Tween '{}' on '{}': no node '{}' to chain to.", m_Def.id, GetNode().Path(), link.node);
            continue;
        }
        // FindAll also searches the children and may return this very tween, in which case it runs
        // again from its start.
        for (TweenAnimation* next : FindAll(*node, link.id)) next->Restart();
    }
    if (m_OnComplete) {
        // Called through a local copy, because the callback may replace m_OnComplete or destroy
        // this component while it runs.
        const auto callback = m_OnComplete;
        callback();
    }
}

// Starts a paused tween only; one that has completed needs Restart.
void TweenAnimation::Play() {
    if (EnsureTween()) m_Tween.Play();
}
void TweenAnimation::Restart() {
    if (EnsureTween()) m_Tween.Restart();
}
// On a tween not used before, this also fixes the start value, since the manager has to resolve it
// to write it back.
void TweenAnimation::Rewind() {
    if (EnsureTween()) m_Tween.Rewind();
}
// Without callbacks the "onComplete" chain is skipped as well, because it hangs on the same
// manager callback.
void TweenAnimation::Complete(bool withCallbacks) {
    if (EnsureTween()) m_Tween.Complete(withCallbacks);
}
void TweenAnimation::Kill() {
    m_Tween.Kill();
    m_Tween = {};
    // Ends the waits from WaitForCompletion; EnsureTween clears it when a later call builds a new
    // tween.
    m_Killed = true;
}

WaitUntil TweenAnimation::WaitForCompletion() const {
    std::weak_ptr<int> alive = m_Alive;
    return WaitUntil{[this, alive] {
        // The token is tested first so that no member is read once the component is gone.
        return alive.expired() || m_Broken || m_Killed || m_Tween.IsComplete();
    }};
}

void TweenAnimation::SetOnUpdate(std::function<void()> callback) {
    m_OnUpdate = std::move(callback);
    std::weak_ptr<int> alive = m_Alive;
    m_Tween.OnUpdate([this, alive] {
        if (!alive.expired() && m_OnUpdate) {
            const auto callback = m_OnUpdate;
            callback();
        }
    });
}

void TweenAnimation::ChangeStartValue(const TweenValue& value) {
    if (EnsureTween()) m_Tween.ChangeStartValue(value);
}

void TweenAnimation::ChangeEndValue(const TweenValue& value) {
    if (EnsureTween()) m_Tween.ChangeEndValue(value);
}

std::vector<TweenAnimation*> TweenAnimation::AllOn(const Node& node) {
    std::vector<TweenAnimation*> all;
    node.GetComponentsInChildren<TweenAnimation>(all, true);
    return all;
}

std::vector<TweenAnimation*> TweenAnimation::FindAll(const Node& node, std::string_view id) {
    std::vector<TweenAnimation*> all = AllOn(node);
    std::erase_if(all, [id](const TweenAnimation* t) { return t->Id() != id; });
    return all;
}

TweenAnimation* TweenAnimation::Find(const Node& node, std::string_view id) {
    const auto all = FindAll(node, id);
    return all.empty() ? nullptr : all.front();
}

void TweenAnimation::OnEnable() {
    if (m_Def.autoPlay && !m_AutoPlayed) {
        m_AutoPlayed = true;
        // Restart rather than Play, because it writes the start value at once, even when a delay
        // follows. The flag above keeps later enables from replaying it.
        Restart();
    }
}

void TweenAnimation::OnDestroy() {
    // Expires the token held by callbacks and waits, which covers a callback the manager has
    // already copied and is about to call.
    m_Alive.reset();
    m_Tween.Kill();
}

}  // namespace Korvath::Engine
