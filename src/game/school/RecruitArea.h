// The recruiting stand of the school: its trainer stands at RecruitPosition and
// beckons to the street, and a tap opens the recruiting screen. The trainer is
// known by its entity id: the area is ready once it has attached to the scene.
#pragma once

#include "game/data/DRRole.h"
#include "game/school/BaseArea.h"

namespace Korvath {

class RecruitArea : public BaseArea {
public:
    // Fields: RecruitPosition (a child node of the area), ClickSize, ClickOffset.
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context);

    [[nodiscard]] bool Ready() const override;
    // Shows the recruiting trainer as a child of the scene entity sceneId.
    void Show(int sceneId);
    void Hide();
    void OnClick() override;
    [[nodiscard]] int TrainerId() const { return m_TrainerId; }

private:
    Engine::Node* m_RecruitPosition = nullptr;
    const DRRole* m_Role = nullptr;
    int m_TrainerId = 0;
    int m_SceneId = 0;
};

}  // namespace Korvath
