// An arena: the training room on a training area once the player has bought it.
// It shows its trainer and its facilities, lends a free facility to each trainee
// that comes to train, knows how long a training lasts and what it earns, plays
// its building and unlocking sequences and reacts to upgrades and decorations.
// The teaching time is read when a training starts and the income when it ends,
// so upgrades apply to trainings from then on.
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/routine/RoutineHost.h"
#include "engine/tween/TweenAnimation.h"
#include "framework/event/EventSubscription.h"
#include "game/data/DRArena.h"
#include "game/data/DRDecorate.h"
#include "game/data/DRIncome.h"
#include "game/data/DRRole.h"
#include "game/entities/Entity.h"
#include "game/save/ArenaInfo.h"
#include "game/save/IncomeUpgradeInfo.h"
#include "game/school/ArenaConfigs.h"
#include "game/session/events/UpgradeEventArgs.h"

#include <memory>
#include <optional>
#include <vector>

namespace Korvath {

class Facility;

class BaseArena : public Entity {
public:
    [[nodiscard]] const std::shared_ptr<ArenaData>& Data() const { return m_Data; }
    [[nodiscard]] int Index() const { return m_Data ? m_Data->Index : -1; }
    [[nodiscard]] const DRBuild* Build() const { return m_Data ? m_Data->Build : nullptr; }
    [[nodiscard]] bool Building() const { return m_Building; }
    // The saved arena of this slot, looked up in the session's school each time:
    // the school's list moves when another arena is bought.
    [[nodiscard]] const ArenaInfo* GetArenaInfo() const;

    // Income per training at the current teaching-income level; its Para is what a trainee pays.
    [[nodiscard]] const IncomeUpgradeInfo* ArenaTeachIncome() const { return m_ArenaTeachIncome ? &*m_ArenaTeachIncome : nullptr; }
    [[nodiscard]] const DRArena* ArenaFacility() const { return m_ArenaFacility; }
    [[nodiscard]] const DRArena* ArenaTeachTime() const { return m_ArenaTeachTime; }
    [[nodiscard]] const DRRole* Role() const { return m_Role; }
    [[nodiscard]] ArenaConfigs* Configs() const { return m_Configs; }
    [[nodiscard]] int TrainerId() const { return m_TrainerId; }

    // The training duration, read when a training starts.
    [[nodiscard]] float CalTrainDuration() const { return m_ArenaTeachTime ? m_ArenaTeachTime->Para() : 0.0f; }
    // Restarts the "Show" animation and starts the unlock sequence of a bought arena.
    void PlayAnimationShow();

    virtual void UpgradeArena(int attribute, int level);
    [[nodiscard]] virtual bool HasFreePosition() const;
    // The facility lent to the trainee, or none when every facility is in use.
    [[nodiscard]] virtual Facility* StartTraining(const Entity& trainee) = 0;
    virtual void StopTraining(const Entity& trainee) = 0;
    virtual void ApplyDecorations(const ArenaInfo& arenaInfo, bool playEffect);
    virtual void ApplyDecoration(const DRDecorate& decoration, bool playEffect);

    // The nearest integer, halves to the even one: 2.5 gives 2 facilities, 2.6 gives 3.
    [[nodiscard]] static int FacilityCount(float para);

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    [[nodiscard]] const DRArena* FindArenaRow(int attribute, int level) const;
    [[nodiscard]] Engine::RoutineHost& Routines() const { return *m_Routines; }
    [[nodiscard]] bool ScaleCompleted() const { return m_AnimationScale == nullptr || m_AnimationScale->IsComplete(); }

    std::shared_ptr<ArenaData> m_Data;
    const DRArena* m_ArenaFacility = nullptr;

private:
    void ShowTrainer();
    void OnUpgrade(const UpgradeEventArgs& args);
        Engine::Routine UnlockSequence();
    Engine::Routine ApplyDecorationAfterClose(int formSerialId, int decorateId);

    Engine::RoutineHost* m_Routines = nullptr;
    ArenaConfigs* m_Configs = nullptr;
    Engine::Node* m_ArenaContainer = nullptr;
    Engine::SpriteRenderer* m_ImgFloor = nullptr;
    // The authored pictures, kept at their first replacement and put back on hide.
    std::shared_ptr<const Engine::Sprite> m_OriginalSpriteFloor;
    std::vector<std::shared_ptr<const Engine::Sprite>> m_OriginalPlatform;
    Engine::TweenAnimation* m_AnimationShow = nullptr;
    Engine::TweenAnimation* m_AnimationScale = nullptr;
    int m_EffectBuiltId = 0;
    int m_TrainerId = 0;
    bool m_Building = false;
    std::optional<IncomeUpgradeInfo> m_ArenaTeachIncome;
    std::vector<const DRIncome*> m_IncomeRows;
    const DRArena* m_ArenaTeachTime = nullptr;
    const DRRole* m_Role = nullptr;
    float m_BaseNum = 1.03f;
    Framework::EventSubscription m_Upgrade;
    Framework::EventSubscription m_Decoration;
};

}  // namespace Korvath
