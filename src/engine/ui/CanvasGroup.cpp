/*
 * Answers what alpha, interactability and raycast blocking a node ends up with by climbing from it
 * to the scene root and combining the enabled groups on the way. Nothing is cached, so a changed
 * group counts from the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

#include "engine/ui/UiJson.h"

namespace Korvath::Engine {

void CanvasGroup::SetAlpha(float alpha) { m_Alpha = Mathf::Clamp01(alpha); }

namespace {
// Walks the enabled groups from the node up, stopping after one that ignores its parents.
template <typename F>
void ForEachGroup(const Node& node, F&& f) {
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        for (const auto& c : n->Components()) {
            const auto* group = c->As<CanvasGroup>();
            // A disabled group is skipped entirely, including its wish to ignore parents.
            if (group == nullptr || !group->IsEnabled()) continue;
            // The group counts before its ignore flag ends the climb: alpha 0.5 that ignores a
            // parent of 0.2 gives 0.5, not 0.1.
            f(*group);
            if (group->IgnoreParentGroups()) return;
        }
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Node& node) {
    float alpha = 1;
    ForEachGroup(node, [&](const CanvasGroup& g) { alpha *= g.m_Alpha; });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const Node& node) {
    // With no groups the answer is true; a single false settles it.
    bool value = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { value = value && g.m_Interactable; });
    return value;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const Node& node) {
    bool value = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { value = value && g.m_BlocksRaycasts; });
    return value;
}

void CanvasGroup::LoadFromJson(const nlohmann::json& json) {
    float alpha = m_Alpha;
    bool interactable = m_Interactable, blocks = m_BlocksRaycasts, ignore = m_IgnoreParentGroups;
    UiJson::Read(json, "CanvasGroup", "alpha", alpha);
    UiJson::Read(json, "CanvasGroup", "interactable", interactable);
    UiJson::Read(json, "CanvasGroup", "blocksRaycasts", blocks);
    UiJson::Read(json, "CanvasGroup", "ignoreParentGroups", ignore);
    // Going through the setter clamps authored alpha, so 1.5 becomes 1.
    SetAlpha(alpha);
    m_Interactable = interactable;
    m_BlocksRaycasts = blocks;
    m_IgnoreParentGroups = ignore;
}

}  // namespace Korvath::Engine
