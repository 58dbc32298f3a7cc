// The records that carry a new entity's parameters to its logic. A caller builds
// one, takes a fresh id from EntityExtension::GenerateSerialId and shows it; the
// logic keeps it for the entity's life. Rows of the data tables are referenced,
// not copied: tables live as long as the process.
#pragma once

#include "engine/core/Math.h"
#include "game/data/DRAssassinate.h"
#include "game/data/DRBuild.h"
#include "game/data/DRRole.h"
#include "game/data/DRTower.h"
#include "game/data/TowerLevelInfo.h"
#include "game/entities/TraineeEnums.h"

#include <string>

namespace Korvath {

// A record is built through one of the derived types, because the constructor is protected. The
// ids have no setter and keep their constructor values, while the public fields stay writable, so
// a caller can fill in position and flags before the show.
class EntityData {
public:
    // The virtual destructor makes the type polymorphic, which the dynamic_pointer_cast in
    // Entity's typed EntityData accessor needs in order to compile.
    virtual ~EntityData() = default;

    [[nodiscard]] int Id() const { return m_Id; }
    // EntityExtension::ShowEntity looks this up in the DREntity table to find the asset.
    // ShowNamedEntity takes the asset name as an argument and does not read the id, which suits
    // records built with -1.
    [[nodiscard]] int TypeId() const { return m_TypeId; }

    Engine::Vector3 Position;
    Engine::Quaternion Rotation;
    Engine::Vector3 Scale{1, 1, 1};
    // These flags steer what Entity applies on show. ProgressBar and the text effects also set the
    // position themselves afterwards, without consulting them.
    bool UseNativePosition = false;
    bool UseNativeRotation = false;
    bool UseNativeScale = false;

protected:
    EntityData(int entityId, int typeId) : m_Id(entityId), m_TypeId(typeId) {}

private:
    int m_Id;
    int m_TypeId;
};

// A record of an entity that attaches itself under a node of another entity.
class ChildEntityData : public EntityData {
public:
    ChildEntityData(int entityId, int typeId, int parentEntityId, std::string transformPath = {})
        : EntityData(entityId, typeId), ParentEntityId(parentEntityId), ParentTransformPath(std::move(transformPath)) {}

    // An id instead of a pointer, so the record neither keeps the parent alive nor points at it
    // once it is gone; ProgressBar hands the id to AttachEntity on show.
    int ParentEntityId;
    std::string ParentTransformPath;  // empty: the parent's root
};

class EffectData : public EntityData {
public:
    EffectData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

class CoinTextEffectData : public EffectData {
public:
    CoinTextEffectData(int entityId, int typeId, double coin) : EffectData(entityId, typeId), Coin(coin) {}
    double Coin;
};

class BloodTextEffectData : public EffectData {
public:
    BloodTextEffectData(int entityId, int typeId, int health, bool zoom)
        : EffectData(entityId, typeId), Health(health), Zoom(zoom) {}
    int Health;
    bool Zoom;
};

class BuildEffectData : public ChildEntityData {
public:
    BuildEffectData(int entityId, int typeId, int parentId, std::string path, int index)
        : ChildEntityData(entityId, typeId, parentId, std::move(path)), Index(index) {}
    int Index;  // the training area of a room being built, or the facility being built
};

class DecorationEffectData : public ChildEntityData {
public:
    DecorationEffectData(int entityId, int typeId, int parentId, std::string path, int count,
                         const Engine::Vector3& shapeScale)
        : ChildEntityData(entityId, typeId, parentId, std::move(path)), ParticleCount(count), ShapeScale(shapeScale) {}
    int ParticleCount;
    Engine::Vector3 ShapeScale;
};

class EmptyAreaData : public ChildEntityData {
public:
    static constexpr int Type = 2;
    EmptyAreaData(int entityId, int parentId, std::string path, int index)
        : ChildEntityData(entityId, Type, parentId, std::move(path)), Index(index) {}
    int Index;
};

class ProgressBarData : public ChildEntityData {
public:
    // The type id is fixed here, so ShowProgressBar ends up at DREntity row 3 for the asset,
    // whatever else the caller passes.
    static constexpr int Type = 3;
    ProgressBarData(int entityId, int parentId, std::string path, float progress)
        : ChildEntityData(entityId, Type, parentId, std::move(path)), Progress(progress) {}
    ProgressBarData(int entityId, int parentId, float progress) : ProgressBarData(entityId, parentId, {}, progress) {}
    float Progress;
};

class ArenaData : public ChildEntityData {
public:
    ArenaData(int entityId, int parentId, std::string path, int index, const DRBuild* build, bool isBuilding)
        : ChildEntityData(entityId, -1, parentId, std::move(path)), Index(index), IsBuilding(isBuilding), Build(build) {}
    int Index;
    bool IsBuilding;
    const DRBuild* Build;
};

// Adds no fields, but the separate type matters to the cast: asking for FacilityData gives null on
// a plain arena record, while asking for ArenaData succeeds on both.
class FacilityData : public ArenaData {
public:
    using ArenaData::ArenaData;
};

class TrainerData : public ChildEntityData {
public:
    TrainerData(int entityId, int parentId, std::string path, const DRRole* role)
        : TrainerData(entityId, parentId, std::move(path), -1, role) {}
    TrainerData(int entityId, int parentId, std::string path, int index, const DRRole* role)
        : ChildEntityData(entityId, -1, parentId, std::move(path)), Index(index), Role(role) {}
    int Index;  // seat or desk, -1 for none
    // ShowRoleEntity refuses a record whose role is null and takes the asset name from the role's
    // template.
    const DRRole* Role;
};

class BattleRoleData : public ChildEntityData {
public:
    BattleRoleData(int entityId, int parentId, std::string path, int index, const DRRole* role, bool isEnemy)
        : BattleRoleData(entityId, -1, parentId, std::move(path), index, role, isEnemy) {}
    // The summoning flash needs this longer form: ShowEffectCall finds its asset by type id, and
    // the shorter constructor fixes that id at -1.
    BattleRoleData(int entityId, int typeId, int parentId, std::string path, int index, const DRRole* role, bool isEnemy)
        : ChildEntityData(entityId, typeId, parentId, std::move(path)), Index(index), Role(role), IsEnemy(isEnemy) {}
    int Index;
    const DRRole* Role;
    bool IsEnemy;
};

class TowerLevelData : public ChildEntityData {
public:
    TowerLevelData(int entityId, int typeId, int parentId, std::string path, int index, const TowerLevelInfo& info)
        : ChildEntityData(entityId, typeId, parentId, std::move(path)), Index(index), Info(info) {}
    TowerLevelData(int entityId, int typeId, int parentId, int index, const TowerLevelInfo& info)
        : TowerLevelData(entityId, typeId, parentId, {}, index, info) {}
    int Index;
    // A copy, so the record stays valid after the list of floors it came from is gone. A floor
    // parsed from "2.5,1" arrives as Height 2.5 and Count 1.
    TowerLevelInfo Info;
};

class GameSceneData : public EntityData {
public:
    GameSceneData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

class TowerSceneData : public EntityData {
public:
    TowerSceneData(int entityId, int typeId, const DRTower* level = nullptr) : EntityData(entityId, typeId), Level(level) {}
    // The tower layout the scene builds.
    const DRTower* Level = nullptr;
};

class TraineeData : public EntityData {
public:
    TraineeData(int entityId, const DRRole* role, Direction spawnPosition)
        : EntityData(entityId, -1), SpawnPosition(spawnPosition), Role(role) {}
    Direction SpawnPosition;  // the street end it came from: Left or Right
    // The record travels as a shared_ptr, so a change made here is seen by whoever else holds the
    // record, not just by the logic.
    TraineeStatus Status = TraineeStatus::Free;
    const DRRole* Role;
};

class TargetableEntityData : public EntityData {
public:
    TargetableEntityData(int entityId, int typeId, int health, const Engine::Vector3& readyPosition)
        : EntityData(entityId, typeId), ReadyPosition(readyPosition), Health(health) {}
    Engine::Vector3 ReadyPosition;
    int Health;
};

class WeaponData : public EntityData {
public:
    // Owner, damage and the ids are all plain ints, so the compiler cannot catch a swap: owner
    // comes before damage here, the reverse of the field order below.
    WeaponData(int entityId, int typeId, int ownerId, int damage, const Engine::Vector3& direction)
        : EntityData(entityId, typeId), Damage(damage), OwnerId(ownerId), Direction(direction) {}
    int Damage;
    int OwnerId;  // the thrower
    // Inside this class the name hides the Direction enum, which has to be written
    // Korvath::Direction here.
    Engine::Vector3 Direction;
};

class AssassinateEntityData : public EntityData {
public:
    AssassinateEntityData(int entityId, const DRAssassinate* assassinate)
        : EntityData(entityId, -1), AssassinateData(assassinate) {}
    const DRAssassinate* AssassinateData;
};

}  // namespace Korvath
