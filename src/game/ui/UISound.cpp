/*
 * Looks up a sound row by id and hands its asset name, priority, loop flag and volume to the sound
 * manager.
 */
#include "game/ui/UISound.h"

#include "engine/core/Log.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/sound/SoundManager.h"
#include "game/data/DRSound.h"
#include "game/flow/AssetUtility.h"
#include "game/flow/Constant.h"
#include "game/flow/GameEntry.h"

namespace Korvath {

void PlayUISound(int soundId) {
    // IsInitialized is tested first because the second test already reaches through GameEntry. A
    // missing group ends quietly, while a missing row below is logged.
    if (!GameEntry::IsInitialized() || !GameEntry::Sound().HasSoundGroup("UISound")) return;
    const auto* table = GameEntry::DataTable().GetDataTable<DRSound>();
    const DRSound* row = table == nullptr ? nullptr : table->GetDataRow(soundId);
    if (row == nullptr) {
        Engine::Log::Warning("Can not load sound '{0}' from data table.", soundId);
        return;
    }
    GameEntry::Sound().PlaySound(AssetUtility::GetSoundAsset(row->AssetName()), "UISound",
                                 Constant::AssetPriority::UISoundAsset,
                                 {.priority = row->Priority(), .loop = row->Loop(), .volumeInSoundGroup = row->Volume()});
}

}  // namespace Korvath
