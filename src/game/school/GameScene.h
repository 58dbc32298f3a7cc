// The school: one scene entity whose template carries GameSceneConfigs and the
// queue areas. It initialises the areas once, shows them from the school state,
// fits the camera to the boundary, builds the path-finding grid over it, and
// tells trainees where to go: which reception area, which training area of a
// kind, and the door way-points with their random spread.
#pragma once

#include "framework/event/EventSubscription.h"
#include "game/data/ArenaType.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityData.h"
#include "game/save/SchoolInfo.h"
#include "game/school/AreaTaps.h"
#include "game/school/GameSceneConfigs.h"
#include "game/session/events/BuildArenaEventArgs.h"
#include "game/session/events/UpgradeEventArgs.h"

#include <memory>

namespace Korvath {

class RegisteredArea;
class TrainingArea;

class GameScene : public Entity {
public:
    static constexpr float GridNodeSize = 0.5f;
    static constexpr float CameraMargin = 1.15f;

    GameScene();

    [[nodiscard]] bool RestoreLayer() const override { return false; }
    [[nodiscard]] GameSceneConfigs* Configs() const { return m_Configs; }
    // Everything the school shows stands: a plot or an arena on every place, a
    // clerk at every desk, the recruiter at his stand. Its children attach over
    // the frames after the scene shows; a first look waits for this.
    [[nodiscard]] bool Complete() const;

    // The first reception area unless it is busy and another staffed one is less loaded.
    [[nodiscard]] RegisteredArea* GetRegisteredArea() const;
    // The training area of that arena kind with the shortest queue (lowest index on
    // ties); null when no arena of the kind stands.
    [[nodiscard]] TrainingArea* GetTrainingArea(ArenaType type) const;
    [[nodiscard]] Engine::Vector3 GetMidDoorEntrancePosition() const;
    [[nodiscard]] Engine::Vector3 GetMidDoorExitPosition() const;
    // Rebuilds the grid over the boundary and blocks the configured obstacles.
    void ScanObstacles(float nodeSize) const;
    // A bought arena: the training area at the event's index builds it.
    void OnBuildArena(const BuildArenaEventArgs& args);
    // A desk hired while the school is shown gets its trainer in the area that owns it.
    void OnUpgrade(const UpgradeEventArgs& args);

    // Shown in "Background" at priority 90 from the Entity table's row of the record.
    static void ShowGameScene(std::shared_ptr<GameSceneData> data);

    // The school state the areas are shown from: the game controller's, or an
    // empty school when none is loaded.
    [[nodiscard]] static const SchoolInfo& School();

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    // Taps on the areas.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnAttached(Framework::EntityLogic& child, const std::string& parentPath, const std::any& userData) override;
    void OnDetached(Framework::EntityLogic& child, const std::any& userData) override;

private:
    GameSceneConfigs* m_Configs = nullptr;
    std::vector<BaseArea*> m_TapAreas;
    AreaTaps m_Taps;
    Framework::EventSubscription m_BuildArena;
    Framework::EventSubscription m_Upgrade;
};

}  // namespace Korvath
