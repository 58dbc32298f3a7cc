/*
 * Carries keyed values from clips to nodes in three steps: Sample evaluates a clip's curves into a
 * pose buffer, Blend may mix two such buffers, and Apply writes the result to the nodes. All three
 * index the buffers by slot number. Slots are only ever appended, as Map meets new clips, so a
 * number stays valid while an older buffer may be shorter than the slot list. The root has to be
 * set before a clip is first used, because its mapping is kept from then on. Clips are remembered
 * by address and sprite names by pointer, so clips must outlive their use here.
 */
#include "engine/anim/AnimationBindings.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace Korvath::Engine {

// Binds the clip on first use and returns the stored mapping afterwards, trying the last one used
// before searching. The reference points into m_Maps, so binding another clip can invalidate it. A
// path missing at binding stays skipped for this clip, even if such a node is added later.
const AnimationBindings::ClipMap& AnimationBindings::Map(const AnimationClip& clip) {
    if (m_LastMap < m_Maps.size() && m_Maps[m_LastMap].clip == &clip) return m_Maps[m_LastMap];
    for (std::size_t i = 0; i < m_Maps.size(); ++i)
        if (m_Maps[i].clip == &clip) {
            m_LastMap = i;
            return m_Maps[i];
        }
    ClipMap map{&clip, {}};
    Node* root = m_Root.Get();
    for (const AnimationCurve& curve : clip.curves) {
        int index = -1;
        for (std::size_t i = 0; i < m_Slots.size(); ++i)
            if (m_Slots[i].property == curve.property && m_Slots[i].path == curve.path) index = static_cast<int>(i);
        if (index < 0) {
            Node* target = root != nullptr ? root->Find(curve.path) : nullptr;
            if (target == nullptr) {
                // Several curves often key one path, such as x and y of a position; the list keeps
                // that to one warning.
                if (std::find(m_MissingPaths.begin(), m_MissingPaths.end(), curve.path) == m_MissingPaths.end()) {
                    m_MissingPaths.push_back(curve.path);
                    Log::Warning("Animation clip '{}' keys a missing node '{}' below '{}'; those keys are skipped",
                                 clip.name, curve.path, root != nullptr ? root->Path() : std::string("(gone)"));
                }
            } else {
                index = static_cast<int>(m_Slots.size());
                m_Slots.push_back({curve.path, curve.property, target->Handle(), nullptr});
            }
        }
        // The size of map.slots before the push below is this curve's own index. With a PositionX
        // curve first and an Active curve second, stepCurves receives 1.
        if (index >= 0 && IsStepProperty(curve.property)) {
            map.keysSteps = true;
            map.stepCurves.push_back(static_cast<int>(map.slots.size()));
        }
        // Pushed for missing paths too, as -1, so that slots stays parallel to clip.curves.
        map.slots.push_back(index);
    }
    m_LastMap = m_Maps.size();
    m_Maps.push_back(std::move(map));
    return m_Maps.back();
}

// Binds the clip if needed. Step curves whose nodes are missing do not count.
bool AnimationBindings::KeysSteps(const AnimationClip& clip) { return Map(clip).keysSteps; }

void AnimationBindings::Reset(PoseBuffer& pose) const {
    pose.values.assign(m_Slots.size(), 0.0f);
    pose.sprites.assign(m_Slots.size(), nullptr);
    pose.has.assign(m_Slots.size(), 0);
}

// Adds to what the pose already holds: slots this clip does not key keep their earlier values and
// marks, so call Reset first for a fresh pose. Map has to run before the size check, since it may
// append slots.
void AnimationBindings::Sample(const AnimationClip& clip, float clipTime, PoseBuffer& pose, bool stepsOnly) {
    const ClipMap& map = Map(clip);
    const std::vector<int>& slots = map.slots;
    if (pose.values.size() < m_Slots.size()) {
        pose.values.resize(m_Slots.size(), 0.0f);
        pose.sprites.resize(m_Slots.size(), nullptr);
        pose.has.resize(m_Slots.size(), 0);
    }
    if (stepsOnly) {
        for (const int i : map.stepCurves) SampleCurve(clip.curves[static_cast<std::size_t>(i)], slots[static_cast<std::size_t>(i)], clipTime, pose);
        return;
    }
    for (std::size_t i = 0; i < clip.curves.size(); ++i)
        if (slots[i] >= 0) SampleCurve(clip.curves[i], slots[i], clipTime, pose);
}

void AnimationBindings::SampleCurve(const AnimationCurve& curve, int slot, float clipTime, PoseBuffer& pose) {
    const auto at = static_cast<std::size_t>(slot);
    const float v = curve.Evaluate(clipTime);
    pose.values[at] = v;
    pose.has[at] = 1;
    if (curve.property == CurveProperty::Sprite) {
        // The value is cut to a whole index, so 2.0 picks the third name. An index past the end
        // leaves a null name, which Apply skips although the slot is marked.
        const auto index = static_cast<std::size_t>(v);
        pose.sprites[at] = index < curve.spriteNames.size() ? &curve.spriteNames[index] : nullptr;
    }
}

// Gives Blend its starting value. The fallbacks, 0 for a destroyed node and white without a
// renderer, never show, because Apply skips those cases as well.
float AnimationBindings::Current(const Slot& slot) const {
    const Node* node = slot.node.Get();
    if (node == nullptr) return 0;
    switch (slot.property) {
        case CurveProperty::PositionX: return node->LocalPosition().x;
        case CurveProperty::PositionY: return node->LocalPosition().y;
        case CurveProperty::EulerZ: return node->LocalEulerZ();
        case CurveProperty::ScaleX: return node->LocalScale().x;
        case CurveProperty::ScaleY: return node->LocalScale().y;
        case CurveProperty::ColorR:
        case CurveProperty::ColorG:
        case CurveProperty::ColorB:
        case CurveProperty::ColorA: {
            const auto* renderer = node->GetComponent<SpriteRenderer>();
            const Color c = renderer != nullptr ? renderer->GetColor() : Color::White();
            return slot.property == CurveProperty::ColorR   ? c.r
                   : slot.property == CurveProperty::ColorG ? c.g
                   : slot.property == CurveProperty::ColorB ? c.b
                                                            : c.a;
        }
        case CurveProperty::Active: return node->ActiveSelf() ? 1.0f : 0.0f;
        case CurveProperty::Sprite: return 0;
    }
    return 0;
}

void AnimationBindings::Blend(const PoseBuffer& from, const PoseBuffer& to, float weight, PoseBuffer& out) const {
    // Clears the output before the inputs are read, so `out` must be a different buffer from
    // `from` and `to`.
    Reset(out);
    // A slot first bound by `to` is beyond the end of `from`.
    const auto keyed = [](const PoseBuffer& p, std::size_t i) { return i < p.has.size() && p.has[i] != 0; };
    for (std::size_t i = 0; i < m_Slots.size(); ++i) {
        const bool inFrom = keyed(from, i), inTo = keyed(to, i);
        if (IsStepProperty(m_Slots[i].property)) {
            if (inFrom) {
                out.values[i] = from.values[i];
                out.sprites[i] = from.sprites[i];
                out.has[i] = 1;
            }
            continue;
        }
        if (inFrom && inTo) {
            // From 2 to 6 at weight 0.25 gives 3.
            out.values[i] = from.values[i] + (to.values[i] - from.values[i]) * weight;
        } else if (inFrom) {
            out.values[i] = from.values[i];
        } else if (inTo) {
            // Read from the node on each call, so once a blended pose has been applied, the next
            // blend starts from the value already moved.
            const float current = Current(m_Slots[i]);
            out.values[i] = current + (to.values[i] - current) * weight;
        } else {
            continue;
        }
        out.has[i] = 1;
    }
}

void AnimationBindings::Apply(const PoseBuffer& pose) {
    const std::size_t n = std::min(m_Slots.size(), pose.has.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!pose.has[i]) continue;
        Slot& slot = m_Slots[i];
        Node* node = slot.node.Get();
        if (node == nullptr) continue;
        const float v = pose.values[i];
        switch (slot.property) {
            case CurveProperty::PositionX: {
                // Each axis is a slot of its own, so the vector is read first to keep the other
                // axes.
                Vector3 p = node->LocalPosition();
                p.x = v;
                node->SetLocalPosition(p);
                break;
            }
            case CurveProperty::PositionY: {
                Vector3 p = node->LocalPosition();
                p.y = v;
                node->SetLocalPosition(p);
                break;
            }
            case CurveProperty::EulerZ: node->SetLocalEulerZ(v); break;
            case CurveProperty::ScaleX: {
                Vector3 s = node->LocalScale();
                s.x = v;
                node->SetLocalScale(s);
                break;
            }
            case CurveProperty::ScaleY: {
                Vector3 s = node->LocalScale();
                s.y = v;
                node->SetLocalScale(s);
                break;
            }
            case CurveProperty::ColorR:
            case CurveProperty::ColorG:
            case CurveProperty::ColorB:
            case CurveProperty::ColorA: {
                // Looked up each time: a renderer may be added or removed by the game.
                auto* renderer = node->GetComponent<SpriteRenderer>();
                if (renderer == nullptr) break;
                Color c = renderer->GetColor();
                (slot.property == CurveProperty::ColorR   ? c.r
                 : slot.property == CurveProperty::ColorG ? c.g
                 : slot.property == CurveProperty::ColorB ? c.b
                                                          : c.a) = v;
                renderer->SetColor(c);
                break;
            }
            case CurveProperty::Active: node->SetActive(v >= 0.5f); break;
            case CurveProperty::Sprite: {
                // Names are compared by address, so the same text in another clip is resolved
                // again. The name is recorded only after the sprite is set, so a missing renderer
                // or resolver means another try at the next Apply.
                const std::string* name = pose.sprites[i];
                // Sprites are resolved only when the keyed name changes.
                if (name == nullptr || name == slot.appliedSprite) break;
                auto* renderer = node->GetComponent<SpriteRenderer>();
                if (renderer == nullptr || !m_SpriteResolver) break;
                renderer->SetSprite(m_SpriteResolver(*name));
                slot.appliedSprite = name;
                break;
            }
        }
    }
}

}  // namespace Korvath::Engine
