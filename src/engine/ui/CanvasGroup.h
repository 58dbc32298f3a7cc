// Fades and locks a whole panel at once: its alpha multiplies every graphic
// below it, and it can make the panel ignore touches (blocksRaycasts off: taps
// fall through to whatever is beneath) or stay hit but refuse to act
// (interactable off: buttons below neither click nor change look). A group that
// ignores parent groups starts a fresh product.
#pragma once

#include "engine/scene/Component.h"

#include <nlohmann/json_fwd.hpp>

namespace Korvath::Engine {

class Node;

class CanvasGroup : public Component {
public:
    [[nodiscard]] float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha);
    [[nodiscard]] bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool value) { m_Interactable = value; }
    [[nodiscard]] bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value; }
    [[nodiscard]] bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { m_IgnoreParentGroups = value; }

    // What the enabled groups at and above a node add up to.
    [[nodiscard]] static float EffectiveAlpha(const Node& node);
    [[nodiscard]] static bool EffectiveInteractable(const Node& node);
    [[nodiscard]] static bool EffectiveBlocksRaycasts(const Node& node);

    // Fields: alpha, interactable, blocksRaycasts, ignoreParentGroups.
    void LoadFromJson(const nlohmann::json& json);

private:
    float m_Alpha = 1;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

}  // namespace Korvath::Engine
