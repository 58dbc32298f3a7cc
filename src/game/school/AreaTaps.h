// Turns one finger on the school into a click of the area under it. The press
// must begin off the screen-space UI and end on the same area it began on; a
// second finger (a pinch) cancels it. Whether the finger travelled too far to be
// a tap is the area's own rule (BaseArea::OnPointerClick).
#pragma once

#include "game/school/BaseArea.h"

#include "engine/input/Touch.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace Korvath {

class AreaTaps {
public:
    using ScreenToWorld = std::function<Engine::Vector2(Engine::Vector2)>;
    using OverUI = std::function<bool(Engine::Vector2)>;

    AreaTaps(ScreenToWorld toWorld, OverUI overUI) : m_ToWorld(std::move(toWorld)), m_OverUI(std::move(overUI)) {}

    // Areas earlier in the list are hit first where boxes overlap.
    void Process(std::span<const Engine::Touch> touches, const std::vector<BaseArea*>& areas);
    void Cancel() { m_Press.reset(); }

private:
    struct Press {
        int fingerId = 0;
        Engine::Vector2 position;
        BaseArea* area = nullptr;
    };
    [[nodiscard]] BaseArea* AreaAt(Engine::Vector2 screen, const std::vector<BaseArea*>& areas) const;

    ScreenToWorld m_ToWorld;
    OverUI m_OverUI;
    std::optional<Press> m_Press;
};

}  // namespace Korvath
