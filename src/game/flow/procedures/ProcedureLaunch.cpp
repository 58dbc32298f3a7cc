#include "game/flow/procedures/ProcedureLaunch.h"

#include "engine/core/Log.h"
#include "game/entry/BuildDataComponent.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/flow/procedures/ProcedureSplash.h"

#include <string>

namespace Korvath {

void ProcedureLaunch::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    GameEntry::BuildData().InitBuildInfo();

    auto& sound = GameEntry::Sound();
    const auto& setting = GameEntry::Setting();
    sound.SetMute("Music", setting.GetBool(Constant::Setting::MusicMuted, false));
    sound.SetVolume("Music", setting.GetFloat(Constant::Setting::MusicVolume, 0.3f));
    sound.SetMute("Sound", setting.GetBool(Constant::Setting::SoundMuted, false));
    sound.SetVolume("Sound", setting.GetFloat(Constant::Setting::SoundVolume, 1.0f));
    sound.SetMute("UISound", setting.GetBool(Constant::Setting::UISoundMuted, false));
    sound.SetVolume("UISound", setting.GetFloat(Constant::Setting::UISoundVolume, 1.0f));
    Engine::Log::Info("Init sound settings complete.");
}

void ProcedureLaunch::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    ChangeState<ProcedureSplash>(procedureOwner);
}

}  // namespace Korvath
