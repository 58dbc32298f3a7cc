// The duel's scene: two towers built storey by storey from the played Tower
// row (the right one mirrored), the camera area grown to the taller tower, and
// the far view riding along with the camera. It knows each tower's storey tops
// in storey order by entity id, as they attach.
#pragma once

#include "game/camera/Bounds.h"
#include "game/data/TowerLevelInfo.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityData.h"
#include "game/modes/tower/TowerConfigs.h"

#include <memory>
#include <vector>

namespace Korvath {

class DRTower;
class SplinePath;
class TowerLevelTop;

class TowerScene : public Entity {
public:
    // What each storey's top adds to its tower above the storey's own height.
    static constexpr float TowerLevelTopHeight = 1.55f;
    // A storey's top stands this far below the top of its wall, the eave over it.
    static constexpr float TopOverlap = 0.58f;

    // Where one storey's wall and top stand, in the scene's local space.
    struct Storey {
        int index = 0;
        TowerLevelInfo info;
        Engine::Vector3 bottom;
        Engine::Vector3 top;
        Engine::Vector3 scale;
    };
    // The storeys of a tower standing at base, dir +1 as drawn, -1 mirrored.
    [[nodiscard]] static std::vector<Storey> PlaceStoreys(const std::vector<TowerLevelInfo>& floors, const Engine::Vector3& base, int dir);
    // The camera area grown from boundary (centred on the origin) so that it
    // reaches 4 units above the taller tower, whose base stands at baseWorldY.
    [[nodiscard]] static Bounds GrowBoundary(const Bounds& boundary, const std::vector<TowerLevelInfo>& left,
                                             const std::vector<TowerLevelInfo>& right, float baseWorldY);

    [[nodiscard]] TowerConfigs* Configs() const { return m_Configs; }
    // Every storey top of both towers has attached (and the duel may begin).
    [[nodiscard]] bool Ready() const;
    // The top of storey index of the left tower (dir 1) or the right one (any
    // other dir); null past the tower's last storey or while that top is not there.
    [[nodiscard]] TowerLevelTop* GetTowerLevelTop(int index, int dir) const;
    // The jump's curve, or null when the scene has none.
    [[nodiscard]] SplinePath* JumpPath() const;

    // Shown in "Background" at priority 90 from the Entity table's row of the record (type 17).
    static void ShowTowerScene(std::shared_ptr<TowerSceneData> data);

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    // Keeps the far view with the camera, after the camera's follow and shake.
    void OnUpdate(float elapsed, float realElapsed) override;
    void OnAttached(Framework::EntityLogic& child, const std::string& parentPath, const std::any& userData) override;
    void OnDetached(Framework::EntityLogic& child, const std::any& userData) override;

private:
    void BuildTower(const std::vector<TowerLevelInfo>& floors, const Engine::Node& base, int dir) const;
    void ResetBounds(const DRTower& level) const;
    void KeepDistantView() const;

    TowerConfigs* m_Configs = nullptr;
    float m_DistanceOfDistantViewAndCamera = 0;
    // (storey index, entity id) in storey order, whatever order the tops attach in.
    std::vector<std::pair<int, int>> m_LeftTowerLevelTops;
    std::vector<std::pair<int, int>> m_RightTowerLevelTops;
    int m_TopCount = 0;
    bool m_Built = false;
    // The highest storey index of each tower, whose top wears the crown.
    int m_LeftLast = -1;
    int m_RightLast = -1;
};

}  // namespace Korvath
