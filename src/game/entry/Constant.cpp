#include "game/entry/Constant.h"

#include "engine/physics/PhysicsLayers.h"

#include <array>

namespace Korvath::Constant::Layer {
namespace {
struct LayerIds {
    int defaultLayer = -1, ui = -1, background = -1, enemies = -1, roles = -1;
};
LayerIds s_Ids;
}  // namespace

void ResolveLayerIds(Engine::PhysicsLayers& layers) {
    s_Ids = {.defaultLayer = layers.Define(Default),
             .ui = layers.Define(UI),
             .background = layers.Define(Background),
             .enemies = layers.Define(Enemies),
             .roles = layers.Define(Roles)};
    layers.SetCollision(s_Ids.enemies, s_Ids.roles, false);
}

int DefaultLayerId() { return s_Ids.defaultLayer; }
int UILayerId() { return s_Ids.ui; }
int BackgroundLayerId() { return s_Ids.background; }
int EnemyLayerId() { return s_Ids.enemies; }
int RoleLayerId() { return s_Ids.roles; }

}  // namespace Korvath::Constant::Layer

namespace Korvath::Constant::Configs {

std::string_view GetChineseNum(int num) {
    static constexpr std::array<std::string_view, 8> Numerals{"一", "二", "三", "四", "五", "六", "七", "八"};
    if (num < 1 || num > 8) return "零";
    return Numerals[static_cast<std::size_t>(num - 1)];
}

}  // namespace Korvath::Constant::Configs
