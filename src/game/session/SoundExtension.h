// The game's sound operations over the framework's sound manager: music and
// sounds by their table ids, and mute and volume per sound group, saved in the
// settings store at once.
#pragma once

#include <optional>
#include <string>

namespace Korvath::SoundExtension {

// Stops the current music first, unless it is this theme, which goes on.
// Nothing when the Music table has no such row.
std::optional<int> PlayMusic(int musicId);
void StopMusic();
// bindingEntityId 0: not bound to an entity.
std::optional<int> PlaySound(int soundId, int bindingEntityId = 0);

[[nodiscard]] bool IsMuted(const std::string& soundGroupName);
void Mute(const std::string& soundGroupName, bool mute);
[[nodiscard]] float GetVolume(const std::string& soundGroupName);
void SetVolume(const std::string& soundGroupName, float volume);

}  // namespace Korvath::SoundExtension
