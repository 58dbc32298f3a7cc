// A tween authored in a template and found by its id on a node and its
// children ("Show", "Scale", "BG_In", …). It binds its target when first used
// and stays after completing, so it can be restarted, rewound or completed any
// number of times. Completing it restarts the tweens its "onComplete" list names
// (that is how "Frame_In" follows "BG_In"), then calls the code's callback.
//
// JSON form (one object per tween; only "id", "kind" and "to" are required):
//   {
//     "id": "Show",
//     "kind": "Scale",            // a TweenTargetRegistry kind
//     "target": "Frame/Icon",     // node path below this node; absent: this node
//     "from": [0, 0, 0],          // absent: the target's value when first played
//     "to": [1, 1, 1],            // number, [x, y] / [x, y, z], [r, g, b, a] or "#rrggbb(aa)"
//     "relative": false,          // "to" is an offset from the start (move by)
//     "duration": 0.3,            // seconds; ≤ 0 completes at once
//     "delay": 0,
//     "ease": "OutBack",          // see Ease.h for the names
//     "loops": 1,                 // −1: forever
//     "loopType": "Restart",      // "Restart", "Yoyo" or "Incremental"
//     "autoPlay": false,          // plays from the start when first enabled (add the
//                                 // component after its target node exists)
//     "ignoreTimeScale": false,
//     "onComplete": [ {"id": "Frame_In", "node": "../Frame"} ]
//                                 // "node" is relative to this node, ".." climbs; absent: this node
//   }
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Korvath::Engine {

struct TweenChainLink {
    std::string id;
    std::string node;  // relative to the tween's node; "" is that node
};

struct TweenAnimationDef {
    std::string id;
    std::string kind;
    std::string target;
    std::optional<TweenValue> from;
    TweenValue to = 0.0f;
    TweenSettings settings{.autoKill = false};
    bool autoPlay = false;
    std::vector<TweenChainLink> onComplete;

    // On failure returns nothing and says which field is wrong in `error`.
    [[nodiscard]] static std::optional<TweenAnimationDef> FromJson(const nlohmann::json& json, std::string& error);
};

class TweenAnimation : public Component {
public:
    TweenAnimation(TweenManager& manager, TweenAnimationDef def);

    [[nodiscard]] const std::string& Id() const { return m_Def.id; }
    [[nodiscard]] const TweenAnimationDef& Def() const { return m_Def; }

    void Play();
    void Restart();
    void Rewind();
    void Complete(bool withCallbacks = false);
    void Kill();
    [[nodiscard]] bool IsPlaying() const { return m_Tween.IsPlaying(); }
    [[nodiscard]] bool IsComplete() const { return m_Tween.IsComplete(); }
    // Holds once the tween has completed, been killed or found unbindable, or
    // this component is gone; a tween not played yet is waited for.
    [[nodiscard]] WaitUntil WaitForCompletion() const;

    // Each replaces the earlier callback; none clears it.
    void SetOnComplete(std::function<void()> callback) { m_OnComplete = std::move(callback); }
    void SetOnUpdate(std::function<void()> callback);
    void ChangeStartValue(const TweenValue& value);
    void ChangeEndValue(const TweenValue& value);

    // All tween animations with this id on the node and its children, inactive ones included.
    [[nodiscard]] static std::vector<TweenAnimation*> FindAll(const Node& node, std::string_view id);
    [[nodiscard]] static TweenAnimation* Find(const Node& node, std::string_view id);
    // Every tween animation on the node and its children (to rewind them all).
    [[nodiscard]] static std::vector<TweenAnimation*> AllOn(const Node& node);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Binds the target on first use; false (logged once) when it cannot be bound.
    bool EnsureTween();
    void OnTweenCompleted();

    TweenManager& m_Manager;
    TweenAnimationDef m_Def;
    TweenHandle m_Tween;
    bool m_Broken = false;
    bool m_AutoPlayed = false;
    bool m_Killed = false;
    std::function<void()> m_OnComplete;
    std::function<void()> m_OnUpdate;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace Korvath::Engine
