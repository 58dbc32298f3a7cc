// Connects clip curves to the nodes they animate below one root, and writes
// sampled values to them. Each distinct (child path, property) is one slot; a
// clip maps its curves onto slots once, so two clips keying the same property
// meet in the same slot and can be blended. Nodes are found once, when a clip is
// first bound, and kept as handles: a node destroyed later is skipped, a path
// that does not exist is warned about once and skipped.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Korvath::Engine {

using SpriteResolver = std::function<std::shared_ptr<const Sprite>(std::string_view name)>;

// Sampled values of every slot of a binding; `has` marks slots the clip keys.
struct PoseBuffer {
    std::vector<float> values;
    std::vector<const std::string*> sprites;
    std::vector<unsigned char> has;
};

class AnimationBindings {
public:
    void SetRoot(Node& root) { m_Root = root.Handle(); }
    void SetSpriteResolver(SpriteResolver resolver) { m_SpriteResolver = std::move(resolver); }

    [[nodiscard]] std::size_t SlotCount() const { return m_Slots.size(); }
    // Clears `pose` to the slot count with no slot set.
    void Reset(PoseBuffer& pose) const;
    // Writes the clip's values at `clipTime` into `pose`; with stepsOnly only the
    // step keys (node activity and sprites), which may matter beyond the look.
    void Sample(const AnimationClip& clip, float clipTime, PoseBuffer& pose, bool stepsOnly = false);
    // Blends `to` over `from` by weight: floats are mixed where both key a slot and
    // eased from the node's current value where only `to` does; step values keep
    // `from` (they switch when the blend ends).
    void Blend(const PoseBuffer& from, const PoseBuffer& to, float weight, PoseBuffer& out) const;
    void Apply(const PoseBuffer& pose);
    // Whether the clip keys a step property (node activity, sprites) on a bound node.
    [[nodiscard]] bool KeysSteps(const AnimationClip& clip);

private:
    struct Slot {
        std::string path;
        CurveProperty property;
        NodeHandle node;
        const std::string* appliedSprite = nullptr;
    };
    struct ClipMap {
        const AnimationClip* clip;
        std::vector<int> slots;  // per curve; -1 when the path is missing
        std::vector<int> stepCurves;  // the bound curves that key a step property, in order
        bool keysSteps = false;
    };
    const ClipMap& Map(const AnimationClip& clip);
    static void SampleCurve(const AnimationCurve& curve, int slot, float clipTime, PoseBuffer& pose);
    [[nodiscard]] float Current(const Slot& slot) const;

    NodeHandle m_Root;
    SpriteResolver m_SpriteResolver;
    std::vector<Slot> m_Slots;
    std::vector<ClipMap> m_Maps;
    std::size_t m_LastMap = 0;  // an animator asks for the same clip frame after frame
    std::vector<std::string> m_MissingPaths;
};

}  // namespace Korvath::Engine
