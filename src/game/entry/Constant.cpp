/*
 * Turns constant names into the values the running game needs: layer names into physics layer
 * numbers, small integers into Chinese numerals and sound group names into setting keys.
 * ResolveLayerIds enters the layer names in the physics layers, and the id getters then look them
 * up there through GameEntry. The numeral and setting lookups read fixed tables and work at any
 * time.
 */
#include "game/entry/Constant.h"

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/entry/GameEntry.h"

#include <algorithm>
#include <array>

namespace Korvath::Constant::Layer {
namespace {
// The physics layers are the one record of the numbers: asked each time, they
// cannot disagree with a copy kept from another game start.
int Number(std::string_view name) {
    // Without this test a getter called before the start-up or after Clear would run into the
    // assertion in GameEntry::App.
    return GameEntry::IsInitialized() ? GameEntry::Engine().Physics().Layers().NameToLayer(name) : -1;
}
}  // namespace

void ResolveLayerIds(Engine::PhysicsLayers& layers) {
    for (const std::string_view name : {Default, UI, Background}) (void)layers.Define(name);
    // These two stand outside the loop because SetCollision takes their numbers; the other three
    // names only have to exist.
    const int enemies = layers.Define(Enemies);
    const int roles = layers.Define(Roles);
    layers.SetCollision(enemies, roles, false);
}

int DefaultLayerId() { return Number(Default); }
int UILayerId() { return Number(UI); }
int BackgroundLayerId() { return Number(Background); }
int EnemyLayerId() { return Number(Enemies); }
int RoleLayerId() { return Number(Roles); }

}  // namespace Korvath::Constant::Layer

namespace Korvath::Constant::Configs {

std::string_view GetChineseNum(int num) {
    static constexpr std::array<std::string_view, 8> Numerals{"一", "二", "三", "四", "五", "六", "七", "八"};
    if (num < 1 || num > 8) return "零";
    // The check above keeps the index inside the table: 1 reads entry 0 and 8 reads entry 7.
    return Numerals[static_cast<std::size_t>(num - 1)];
}

}  // namespace Korvath::Constant::Configs

namespace Korvath::Constant::Setting {

namespace {
struct GroupKeys {
    std::string_view group, muted, volume;
};
constexpr std::array<GroupKeys, 3> Groups{{{"Music", MusicMuted, MusicVolume},
                                           {"Sound", SoundMuted, SoundVolume},
                                           {"UISound", UISoundMuted, UISoundVolume}}};
// The match is on the whole name, so "UISound" never finds the "Sound" row. The pointer leads into
// a constant table and stays valid.
const GroupKeys* Of(std::string_view soundGroup) {
    const auto it = std::find_if(Groups.begin(), Groups.end(), [&](const GroupKeys& g) { return g.group == soundGroup; });
    return it != Groups.end() ? &*it : nullptr;
}
}  // namespace

std::string_view MutedKey(std::string_view soundGroup) {
    const GroupKeys* keys = Of(soundGroup);
    return keys != nullptr ? keys->muted : std::string_view();
}

std::string_view VolumeKey(std::string_view soundGroup) {
    const GroupKeys* keys = Of(soundGroup);
    return keys != nullptr ? keys->volume : std::string_view();
}

}  // namespace Korvath::Constant::Setting
