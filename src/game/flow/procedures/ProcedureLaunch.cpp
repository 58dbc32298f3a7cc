/*
 * Prepares the build information, the sound groups and the text size in OnEnter, then leaves on
 * the first OnUpdate without waiting for anything. All of it is therefore applied before the
 * splash procedure is entered.
 */
#include "game/flow/procedures/ProcedureLaunch.h"

#include "engine/core/Log.h"
#include "game/entry/BuildDataComponent.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/flow/procedures/ProcedureSplash.h"
#include "game/platform/MobileSDKComponent.h"
#include "game/save/AccessSettings.h"

#include <string>

namespace Korvath {

void ProcedureLaunch::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    GameEntry::BuildData().InitBuildInfo();

    auto& sound = GameEntry::Sound();
    const auto& setting = GameEntry::Setting();
    // The music starts quieter than the effects until the player sets it.
    for (const auto& [group, volume] : {std::pair{"Music", 0.3f}, {"Sound", 1.0f}, {"UISound", 1.0f}}) {
        // The listed volume is only the default for a group without a saved one: "Music" starts at
        // 0.3, but a saved 0.8 wins. Groups are unmuted by default.
        sound.SetMute(group, setting.GetBool(Constant::Setting::MutedKey(group), false));
        sound.SetVolume(group, setting.GetFloat(Constant::Setting::VolumeKey(group), volume));
    }
    Engine::Log::Info("Init sound settings complete.");
    AccessSettings::ApplyTextSize(setting, GameEntry::MobileSDK().SystemFontScale());
}

void ProcedureLaunch::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    ChangeState<ProcedureSplash>(procedureOwner);
}

}  // namespace Korvath
