// The game's shared constants: asset priorities, scene and group names, layer
// names, sound and music ids, entity type ids and the numbers of the school.
#pragma once

#include <string_view>

namespace Korvath::Engine { class PhysicsLayers; }

namespace Korvath::Constant {

namespace AssetPriority {
inline constexpr int ConfigAsset = 100;
inline constexpr int DataTableAsset = 100;
inline constexpr int DictionaryAsset = 100;
inline constexpr int FontAsset = 50;
inline constexpr int MusicAsset = 20;
inline constexpr int SceneAsset = 0;
inline constexpr int SoundAsset = 30;
inline constexpr int UIFormAsset = 50;
inline constexpr int UISoundAsset = 30;
inline constexpr int GameSceneAsset = 90;
inline constexpr int ObstacleAsset = 80;
inline constexpr int RoleAsset = 80;
}  // namespace AssetPriority

namespace SceneName {
inline constexpr std::string_view Splash = "Splash";
inline constexpr std::string_view Main = "Main";
}  // namespace SceneName

// Physics and picking layers by name; the engine resolves each to its number.
namespace Layer {
inline constexpr std::string_view Default = "Default";
inline constexpr std::string_view UI = "UI";
inline constexpr std::string_view Background = "Background";
inline constexpr std::string_view Enemies = "Enemies";
inline constexpr std::string_view Roles = "Roles";

// Gives each name its number in the physics layers (once per game start; the same
// numbers every time) and keeps the tower's duellists from touching each other:
// a player and an enemy only meet through darts.
void ResolveLayerIds(Engine::PhysicsLayers& layers);
// The numbers the physics layers give the names; -1 before ResolveLayerIds.
[[nodiscard]] int DefaultLayerId();
[[nodiscard]] int UILayerId();
[[nodiscard]] int BackgroundLayerId();
[[nodiscard]] int EnemyLayerId();
[[nodiscard]] int RoleLayerId();
}  // namespace Layer

namespace AnimationName {
inline constexpr std::string_view AnimationRoomBuild = "Room_Build";
inline constexpr std::string_view AnimationFacilityBuild = "Facility_Build";
}  // namespace AnimationName

// Rows of the Sound table.
namespace Sound {
inline constexpr int GetCoin = 1;
inline constexpr int OpenForm = 2;
inline constexpr int ButtonTap = 3;
inline constexpr int LevelUp = 4;
inline constexpr int UnlockRole = 5;
inline constexpr int Building = 6;
inline constexpr int Built = 7;
inline constexpr int Refused = 8;
}  // namespace Sound

// Rows of the Music table.
namespace Music {
inline constexpr int MainMusic = 1;
inline constexpr int Adventure = 2;
}  // namespace Music

// Entity type ids: rows of the Entity table.
namespace Entity {
inline constexpr int GameScene = 1;
inline constexpr int EmptyArena = 2;
inline constexpr int ProgressBar = 3;
inline constexpr int EffectCoin = 4;
inline constexpr int EffectCoinText = 5;
inline constexpr int EffectRoomBuild = 6;
inline constexpr int EffectBuilt = 7;
inline constexpr int EffectFog = 8;
inline constexpr int EffectFacilityBuild = 9;
inline constexpr int EffectDecoration = 10;
inline constexpr int BattleScene = 11;
inline constexpr int EffectCall = 12;
inline constexpr int EffectBloodText = 13;
inline constexpr int Dart = 14;
inline constexpr int RoleEnemy = 15;
inline constexpr int RolePlayer = 16;
inline constexpr int TowerScene = 17;
inline constexpr int TowerLevelTop = 18;
inline constexpr int TowerLevelBottom = 19;
}  // namespace Entity

namespace Configs {
inline constexpr std::string_view BackgroundGroup = "Background";
inline constexpr std::string_view TraineesGroup = "Trainees";
inline constexpr std::string_view EffectsGroup = "Effects";
inline constexpr int GameVersion = 1;  // the save format
inline constexpr int DefaultMapId = 1;
inline constexpr int MaxMapId = 4;
inline constexpr int DefaultUnlockedRegisteredQueueIndex = 0;
inline constexpr int DefaultAdventureMapId = 1;
inline constexpr int MaxRegisteredQueueCount = 8;
// The arena plots of the school scene (GameScene's TrainingAreas): a saved arena's Index is one of them.
inline constexpr int TrainingAreaCount = 4;
// The variants of the training action an arena's trainees play.
inline constexpr int TrainingAnimationCount = 3;
inline constexpr int MaxInnerTraineeDisplayCount = 15;
inline constexpr int SmallGameRobber = 1;
inline constexpr int SmallGameKick = 2;

// "一" … "八" for 1 … 8 (desk titles), "零" for anything else.
[[nodiscard]] std::string_view GetChineseNum(int num);
}  // namespace Configs

namespace Setting {
inline constexpr std::string_view MusicMuted = "Setting.MusicMuted";
inline constexpr std::string_view MusicVolume = "Setting.MusicVolume";
inline constexpr std::string_view SoundMuted = "Setting.SoundMuted";
inline constexpr std::string_view SoundVolume = "Setting.SoundVolume";
inline constexpr std::string_view UISoundMuted = "Setting.UISoundMuted";
inline constexpr std::string_view UISoundVolume = "Setting.UISoundVolume";
// A sound group's keys among those above; empty for a group that saves none.
[[nodiscard]] std::string_view MutedKey(std::string_view soundGroup);
[[nodiscard]] std::string_view VolumeKey(std::string_view soundGroup);
// True: vibration off (the meaning the key has always had); AccessSettings reads these four.
inline constexpr std::string_view Vibrate = "Setting.Vibrate";
inline constexpr std::string_view VibrationLight = "Setting.VibrationLight";
inline constexpr std::string_view TextSize = "Setting.TextSize";
inline constexpr std::string_view ReducedMotion = "Setting.ReducedMotion";
// The language the player chose on the settings screen ("en" or "zh-CN"); the
// command line's --lang still wins over it.
inline constexpr std::string_view Language = "Setting.Language";
// A mini-game's first-visit hint has been shown (to the end of a run).
inline constexpr std::string_view StealthHintSeen = "Hint.Stealth";
inline constexpr std::string_view TowerHintSeen = "Hint.Tower";
inline constexpr std::string_view BattleHintSeen = "Hint.Battle";
}  // namespace Setting

}  // namespace Korvath::Constant
