// Gives a UI group its own sorting range: the group's canvas sorts at
// depth × 1000, and the forms inside sort within that range (GuiForm). The
// form manager puts one on every group's node.
#pragma once

#include "framework/ui/UIGroupHelper.h"

namespace Korvath::Engine { class Canvas; }

namespace Korvath {

class GuiGroupHelper final : public Framework::UIGroupHelper {
public:
    static constexpr int DepthFactor = 1000;

    void SetDepth(int depth) override;
    [[nodiscard]] int Depth() const { return m_Depth; }

protected:
    void OnAttach() override;
    void OnEnable() override;

private:
    int m_Depth = 0;
    Engine::Canvas* m_CachedCanvas = nullptr;
};

}  // namespace Korvath
