/*
 * Turns a Tower row into two towers and keeps track of their balconies. OnShow notes how many tops
 * to expect, then requests a wall and a top for each storey; these attach themselves to the scene
 * later in their own OnShow. OnAttached sorts each top into its tower's list and, once the
 * expected number is reached, sets the flag that Ready reports. GetTowerLevelTop reads those
 * lists, OnUpdate moves the far view with the camera, and OnHide empties the lists and the flag
 * for the next show.
 */
#include "game/modes/tower/TowerScene.h"

#include "game/camera/BICamera.h"
#include "game/data/DRTower.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/modes/tower/ClimbTowerMode.h"
#include "game/modes/tower/SplinePath.h"
#include "game/modes/tower/TowerLevelBottom.h"
#include "game/modes/tower/TowerLevelTop.h"
#include "game/util/Utilities.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Korvath {
namespace {

float HeightSum(const std::vector<TowerLevelInfo>& floors) {
    return std::accumulate(floors.begin(), floors.end(), 0.0f, [](float sum, const TowerLevelInfo& f) { return sum + f.Height; });
}

}  // namespace

void TowerScene::ShowTowerScene(std::shared_ptr<TowerSceneData> data) {
    EntityExtension::ShowEntity<TowerScene>(GameEntry::Entity(), std::string(Constant::Configs::BackgroundGroup), 90, std::move(data));
}

std::vector<TowerScene::Storey> TowerScene::PlaceStoreys(const std::vector<TowerLevelInfo>& floors, const Engine::Vector3& base, int dir) {
    std::vector<Storey> storeys;
    float y = base.y;
    for (std::size_t i = 0; i < floors.size(); ++i) {
        const float h = floors[i].Height;
        const Engine::Vector3 scale{static_cast<float>(dir), 1, 1};
        storeys.push_back({.index = static_cast<int>(i),
                           .info = floors[i],
                           .bottom = {base.x, y, base.z},
                           .top = {base.x, y + h - TopOverlap, base.z},
                           .scale = scale});
        y += h + TowerLevelTopHeight;
    }
    return storeys;
}

// The lower edge stays at -e.y while the upper one rises. With e.y 10, a base at -8, left heights
// 4 and 4 and right height 5, h is 8 + 3.1 + (10 - 8 + 4) = 17.1 and the centre's y is 8.55 - 10 =
// -1.45. The area then runs from -10 to 7.1, 4 above the left tower's 3.1. The sum relies on a
// base below the origin, and towers of equal height use the left one's storey count.
Bounds TowerScene::GrowBoundary(const Bounds& boundary, const std::vector<TowerLevelInfo>& left, const std::vector<TowerLevelInfo>& right,
                                float baseWorldY) {
    const float l = HeightSum(left), r = HeightSum(right);
    const auto n = static_cast<float>(l < r ? right.size() : left.size());
    const Engine::Vector3 e = boundary.extents;
    const float h = std::max(l, r) + n * TowerLevelTopHeight + (e.y - std::abs(baseWorldY) + 4);
    const Engine::Vector3 size{boundary.Size().x, h, boundary.Size().z};
    return Bounds::FromCenterSize({boundary.center.x, h / 2 - e.y, boundary.center.z}, size);
}

void TowerScene::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    m_Configs = CachedNode().GetComponent<TowerConfigs>();
    if (m_Configs == nullptr) {
        Engine::Log::Error("{0} has no TowerConfigs: the duel has no towers.", AssetName());
        return;
    }
    // The far view's own height serves as its offset from the camera: at 3, a camera at y 5 puts
    // it at 8. Measured once, before KeepDistantView first moves it.
    m_DistanceOfDistantViewAndCamera = m_Configs->DistantView->Position().y;
}

void TowerScene::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    SetName(Utilities::Text::Format("TowerScene [{0}]", Id()));
    const auto data = EntityData<TowerSceneData>();
    const DRTower* level = data ? data->Level : nullptr;
    if (m_Configs == nullptr || level == nullptr) {
        if (level == nullptr) Engine::Log::Error("The tower scene is shown without a Tower row: it builds no towers.");
        return;
    }
    // Set before any storey is requested, as OnAttached compares against them. A tower of 3
    // storeys has 2 as its last index; an empty one has -1, which matches no storey.
    m_TopCount = static_cast<int>(level->LeftTower().size() + level->RightTower().size());
    m_LeftLast = static_cast<int>(level->LeftTower().size()) - 1;
    m_RightLast = static_cast<int>(level->RightTower().size()) - 1;
    BuildTower(level->LeftTower(), *m_Configs->LeftTowerBase, 1);
    BuildTower(level->RightTower(), *m_Configs->RightTowerBase, -1);
    ResetBounds(*level);
}

// Works from the base's local position because the storeys become children of the scene. Wall and
// top get a record and a serial id each, and share the storey's index and info.
void TowerScene::BuildTower(const std::vector<TowerLevelInfo>& floors, const Engine::Node& base, int dir) const {
    for (const Storey& storey : PlaceStoreys(floors, base.LocalPosition(), dir)) {
        auto bottom = std::make_shared<TowerLevelData>(EntityExtension::GenerateSerialId(), Constant::Entity::TowerLevelBottom, Id(),
                                                       storey.index, storey.info);
        bottom->Position = storey.bottom;
        bottom->Scale = storey.scale;
        TowerLevelBottom::ShowTowerLevelBottom(std::move(bottom));
        auto top = std::make_shared<TowerLevelData>(EntityExtension::GenerateSerialId(), Constant::Entity::TowerLevelTop, Id(),
                                                    storey.index, storey.info);
        top->Position = storey.top;
        top->Scale = storey.scale;
        TowerLevelTop::ShowTowerLevelTop(std::move(top));
    }
}

// Takes the base's world height, unlike BuildTower, since the camera area is in world space. The
// zoom limit is read from the camera after its size is set, so these two calls must keep their
// order.
void TowerScene::ResetBounds(const DRTower& level) const {
    BICamera* camera = GameEntry::MoveCamera();
    if (camera == nullptr) return;
    camera->DefaultOrthographicSize(GrowBoundary(m_Configs->Boundary, level.LeftTower(), level.RightTower(),
                                                 m_Configs->LeftTowerBase->Position().y),
                                    1);
    // The sky and the hills are dressed for the opening view, on every shape, and no farther.
    if (const Engine::Camera* view = camera->CurrentCamera()) camera->LimitZoomOut(view->OrthographicSize());
    camera->MoveToBottom();
}

void TowerScene::OnUpdate(float elapsed, float realElapsed) {
    Entity::OnUpdate(elapsed, realElapsed);
    KeepDistantView();
}

// Only y follows the camera; x and z stay as they were.
void TowerScene::KeepDistantView() const {
    const BICamera* camera = GameEntry::MoveCamera();
    if (m_Configs == nullptr || camera == nullptr) return;
    Engine::Vector3 p = m_Configs->DistantView->Position();
    p.y = camera->GetPosition().y + m_DistanceOfDistantViewAndCamera;
    m_Configs->DistantView->SetPosition(p);
}

void TowerScene::OnHide(bool isShutdown, const std::any& userData) {
    if (m_Configs != nullptr) {
        // Back where the template put it, for the next show to measure from.
        Engine::Vector3 p = m_Configs->DistantView->Position();
        p.y = m_DistanceOfDistantViewAndCamera;
        m_Configs->DistantView->SetPosition(p);
        // Lets both base platforms hold enemies again, whatever the duel did to their masks.
        const int enemies = Constant::Layer::EnemyLayerId();
        for (Engine::PlatformEffector2D* platform : {m_Configs->PlatformLeft, m_Configs->PlatformRight})
            if (platform != nullptr && enemies >= 0) platform->SetColliderMask(platform->ColliderMask() | Engine::PhysicsLayers::Bit(enemies));
    }
    m_LeftTowerLevelTops.clear();
    m_RightTowerLevelTops.clear();
    m_Built = false;
    Entity::OnHide(isShutdown, userData);
}

void TowerScene::OnAttached(Framework::EntityLogic& child, const std::string& parentPath, const std::any& userData) {
    Entity::OnAttached(child, parentPath, userData);
    auto* top = dynamic_cast<TowerLevelTop*>(&child);
    // Walls attach here too and are passed over, as is a top without a record.
    if (top == nullptr || !top->LevelData()) return;
    const bool left = top->LevelData()->Scale.x > 0;
    auto& tops = left ? m_LeftTowerLevelTops : m_RightTowerLevelTops;
    const std::pair<int, int> entry{top->LevelData()->Index, top->Id()};
    // Pairs compare by storey index first, so tops arriving as 2, 0, 1 are still kept as 0, 1, 2.
    tops.insert(std::upper_bound(tops.begin(), tops.end(), entry), entry);
    // Once true it stays true until OnHide, even if a top detaches in the meantime.
    m_Built = m_Built || static_cast<int>(m_LeftTowerLevelTops.size() + m_RightTowerLevelTops.size()) == m_TopCount;
    top->ShowRoof(top->LevelData()->Index == (left ? m_LeftLast : m_RightLast));
}

// Matches by entity id in both lists, so the child's type and tower need not be known; a wall's id
// is in neither.
void TowerScene::OnDetached(Framework::EntityLogic& child, const std::any& userData) {
    for (auto* list : {&m_LeftTowerLevelTops, &m_RightTowerLevelTops})
        std::erase_if(*list, [&child](const std::pair<int, int>& entry) { return entry.second == child.Id(); });
    Entity::OnDetached(child, userData);
}

bool TowerScene::Ready() const { return m_Built; }

// The lists hold ids instead of pointers, so the top is looked up afresh on each call.
TowerLevelTop* TowerScene::GetTowerLevelTop(int index, int dir) const {
    const auto& tops = dir == 1 ? m_LeftTowerLevelTops : m_RightTowerLevelTops;
    const auto it = std::find_if(tops.begin(), tops.end(), [index](const std::pair<int, int>& entry) { return entry.first == index; });
    return it == tops.end() ? nullptr : GameEntry::Entity().Find<TowerLevelTop>(it->second);
}

SplinePath* TowerScene::JumpPath() const { return CachedNode().GetComponentInChildren<SplinePath>(true); }

}  // namespace Korvath
