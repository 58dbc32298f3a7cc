// What arenas and facilities ask of the effects and the scene atlas: the
// sparkle of an applied decoration and the replacement picture a decoration
// names. Replacement pictures always come from the "Scene" atlas, whatever atlas
// the decoration row names for its icon.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/DRDecorate.h"

#include "engine/routine/Routine.h"

#include <optional>
#include <string>

namespace Korvath::ArenaEffects {

// A decoration effect under the parent entity's node at path, with the row's
// particle count and shape scale.
void ShowDecoration(int parentEntityId, std::string path, const DRDecorate& decoration, const Engine::Vector3& localPosition);

// Puts the row's first replacement picture on the renderer, as a routine of the
// renderer's owner. The authored picture arrives a frame or more after the
// template is built, so the routine waits for it first (a replacement that came
// sooner would be overwritten) and keeps it in `original` for the owner's hide.
// A row without replacement pictures changes nothing.
[[nodiscard]] Engine::Routine ReplacePicture(Engine::SpriteRenderer& renderer, const DRDecorate& decoration,
                                             std::shared_ptr<const Engine::Sprite>& original);

// The room-building sequence over a bought arena's place, under the scene's
// node of the training area; its entity id.
[[nodiscard]] int ShowRoomBuild(int sceneId, std::string areaPath, int index);
// Plays "Room_Build" and ends when it has played through.
[[nodiscard]] Engine::Routine PlayRoomBuild(int effectId);
// The sparkle of a bought arena, under the arena's root; its entity id.
[[nodiscard]] int ShowBuilt(int arenaId);
// Plays the sparkle and ends when it has completed.
[[nodiscard]] Engine::Routine PlayBuilt(int effectId);
// The build sequence of facility slot index, under the slot's node; its entity id.
[[nodiscard]] int ShowFacilityBuild(int arenaId, std::string slotPath, int index);
// Plays the facility's build sequence (its bar fills in 2 s) and ends when it reports completion.
[[nodiscard]] Engine::Routine PlayFacilityBuild(int effectId);
// The effect has attached to the parent entity, or there is nothing to wait
// for: its show failed (missing asset) and the build goes on without it.
[[nodiscard]] bool IsSettled(int effectId, int parentEntityId);
void Hide(int effectId);

// A row of the Sound table; the playing sound's id, or nothing.
std::optional<int> PlaySound(int soundId);
void StopSound(int serialId);

}  // namespace Korvath::ArenaEffects
