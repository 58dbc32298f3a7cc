// The bar shown above a registering or training trainee (and above a facility
// being built). It attaches itself to the parent its record names and shows its
// progress as the x scale of its "Fill" node, whose origin is the bar's left end.
#pragma once

#include "game/entities/Entity.h"
#include "game/entities/EntityData.h"

#include <memory>

namespace Korvath {

class ProgressBar : public Entity {
public:
    // Clamped to [0, 1]; without a fill node nothing happens.
    void UpdateProgress(float progress);
    // The fill's x scale; 0 without a fill node.
    [[nodiscard]] float Progress() const;

    // Shown in "Background" at priority 90.
    static void ShowProgressBar(std::shared_ptr<ProgressBarData> data);

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;

private:
    Engine::Node* m_Fill = nullptr;
};

}  // namespace Korvath
