/*
 * Plays music and sounds looked up by table id and reads or changes the mute and volume of a sound
 * group. PlayMusic and PlaySound turn an id into a table row, the row into an asset path, and hand
 * that to the sound manager, whose serial id they return. The mute and volume functions share
 * CheckGroup, so an unknown group is logged and nothing is changed or saved for it. No state is
 * kept here: the sound manager holds what plays, and the settings store holds what outlasts the
 * session.
 */
#include "game/session/SoundExtension.h"

#include "engine/core/Log.h"
#include "game/data/DRMusic.h"
#include "game/data/DRSound.h"
#include "game/entry/AssetUtility.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"


namespace Korvath::SoundExtension {
namespace {

constexpr float MusicFadeVolumeDuration = 1;
constexpr float MusicVolumeInGroup = 0.15f;
constexpr int MusicPlayPriority = 64;
const std::string MusicGroup = "Music";

template <typename TRow>
const TRow* FindRow(int id) {
    // A table that is not loaded gives null just as a missing id does, so callers handle both with
    // one check.
    const auto* table = GameEntry::DataTable().GetDataTable<TRow>();
    return table ? table->GetDataRow(id) : nullptr;
}

// The group exists; otherwise the failure has been logged.
bool CheckGroup(const std::string& name) {
    if (name.empty()) {
        Engine::Log::Error("Sound group is invalid.");
        return false;
    }
    if (!GameEntry::Sound().HasSoundGroup(name)) {
        Engine::Log::Error("Sound group '{0}' is invalid.", name);
        return false;
    }
    return true;
}

}  // namespace

// An empty result has more than one meaning: the row is missing, in which case the old music is
// stopped too, or the theme is already playing and is left alone.
std::optional<int> PlayMusic(int musicId) {
    const DRMusic* row = FindRow<DRMusic>(musicId);
    if (row == nullptr) {
        StopMusic();
        Engine::Log::Warning("Can not load music '{0}' from data table.", musicId);
        return std::nullopt;
    }
    const std::string asset = AssetUtility::GetMusicAsset(row->AssetName());
    // The theme already playing goes on rather than starting over.
    if (GameEntry::Sound().IsPlayingAsset(asset, MusicGroup)) return std::nullopt;
    // This has to come before PlaySound: StopSounds acts on the whole group, so afterwards it
    // would stop the new theme as well.
    StopMusic();
    Framework::PlaySoundParams params;
    params.priority = MusicPlayPriority;
    params.loop = true;
    params.volumeInSoundGroup = MusicVolumeInGroup;
    params.fadeInSeconds = MusicFadeVolumeDuration;
    params.spatialBlend = 0;
    return GameEntry::Sound().PlaySound(asset, MusicGroup, Constant::AssetPriority::MusicAsset, params);
}

// The music group holds one theme at a time, so the group is the record of what plays.
void StopMusic() { GameEntry::Sound().StopSounds(MusicGroup, MusicFadeVolumeDuration); }

std::optional<int> PlaySound(int soundId, int bindingEntityId) {
    const DRSound* row = FindRow<DRSound>(soundId);
    if (row == nullptr) {
        Engine::Log::Warning("Can not load sound '{0}' from data table.", soundId);
        return std::nullopt;
    }
    Framework::PlaySoundParams params;
    params.priority = row->Priority();
    params.loop = row->Loop();
    params.volumeInSoundGroup = row->Volume();
    params.spatialBlend = row->SpatialBlend();
    return GameEntry::Sound().PlaySound(AssetUtility::GetSoundAsset(row->AssetName()), "Sound",
                                        Constant::AssetPriority::SoundAsset, params, bindingEntityId);
}

// An unknown group reads as muted here and as volume 0 in GetVolume, so both answers mean silence.
bool IsMuted(const std::string& soundGroupName) {
    if (!CheckGroup(soundGroupName)) return true;
    return GameEntry::Sound().IsMuted(soundGroupName);
}

void Mute(const std::string& soundGroupName, bool mute) {
    if (!CheckGroup(soundGroupName)) return;
    GameEntry::Sound().SetMute(soundGroupName, mute);
    // The running group has changed by now. A group without a settings key keeps the change in the
    // sound manager only, and nothing is written.
    const std::string_view key = Constant::Setting::MutedKey(soundGroupName);
    if (key.empty()) return;
    GameEntry::Setting().SetBool(key, mute);
    GameEntry::Setting().Save();
}

float GetVolume(const std::string& soundGroupName) {
    if (!CheckGroup(soundGroupName)) return 0;
    return GameEntry::Sound().Volume(soundGroupName);
}

void SetVolume(const std::string& soundGroupName, float volume) {
    if (!CheckGroup(soundGroupName)) return;
    GameEntry::Sound().SetVolume(soundGroupName, volume);
    const std::string_view key = Constant::Setting::VolumeKey(soundGroupName);
    if (key.empty()) return;
    GameEntry::Setting().SetFloat(key, volume);
    GameEntry::Setting().Save();
}

}  // namespace Korvath::SoundExtension
