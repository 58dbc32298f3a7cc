/*
 * Teaches the component registry how to build the game's components from the JSON fields of a
 * template. Each type name is tied to a reader that adds the component to the node, starts from
 * the component's own values and writes the fields over them. Faults in the fields are reported
 * through the TemplateContext, and building goes on. Sprites take a longer path: the name is read
 * at once, but the picture is set by a callback when its atlas has loaded. By then only the log
 * can take a complaint, as the template has long been read.
 */
#include "game/flow/ComponentTypes.h"

#include "engine/anim/AuthoredAnimation.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSettingsParser.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/path/PathRequester.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/GlobalLight.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UiJson.h"
#include "game/agents/RoleConfigs.h"
#include "game/camera/BICamera.h"
#include "game/entry/AssetUtility.h"
#include "game/flow/LoadingScreen.h"
#include "game/modes/tower/TowerComponentTypes.h"
#include "game/school/ArenaComponents.h"
#include "game/school/GameSceneConfigs.h"
#include "game/school/RecruitArea.h"
#include "game/school/RegisteredArea.h"
#include "game/school/TrainingArea.h"

#include <optional>

namespace Korvath {
namespace {

using Framework::TemplateContext;
using json = nlohmann::json;

// Both halves are non-empty when this comes from ReadSpriteName.
struct SpriteName {
    std::string atlas;
    std::string sprite;
};

// "Atlas/SpriteName"; nothing when the field is absent, an error when malformed.
std::optional<SpriteName> ReadSpriteName(const json& fields, TemplateContext& context) {
    const auto it = fields.find("sprite");
    if (it == fields.end() || it->is_null()) return std::nullopt;
    // A value that is no string becomes an empty text, which has no slash and so ends in the same
    // error as a malformed name.
    const std::string text = it->is_string() ? it->get<std::string>() : "";
    const std::size_t slash = text.find('/');
    // The first slash divides the text: "A/B/C" gives atlas "A" and sprite "B/C". "/B" and "A/"
    // are refused because one half would be empty.
    if (slash == std::string::npos || slash == 0 || slash + 1 == text.size()) {
        context.Error("sprite", "expected \"Atlas/SpriteName\"");
        return std::nullopt;
    }
    return SpriteName{text.substr(0, slash), text.substr(slash + 1)};
}

// The atlas is asked of the resource loader directly: the engine keeps one copy,
// and the resource cache's own requests (and their order) stay untouched.
template <typename TComponent>
void BindSprite(Framework::ResourceManager& resources, Engine::Node& node, const SpriteName& name) {
    Framework::LoadAssetCallbacks callbacks;
    // The node may be destroyed while the atlas loads, so the callback keeps a handle and asks it
    // again instead of holding a pointer. The name is copied because the caller's own is gone by
    // then.
    callbacks.success = [handle = node.Handle(), name](const std::string& asset, const std::any& loaded, float, const std::any&) {
        Engine::Node* target = handle.Get();
        if (target == nullptr) return;
        // This form of any_cast gives null for another type instead of throwing. A wrong type, an
        // empty pointer and an unknown sprite name therefore all end in the one warning below.
        const auto* atlas = std::any_cast<std::shared_ptr<const Engine::SpriteAtlas>>(&loaded);
        auto sprite = atlas && *atlas ? (*atlas)->GetSprite(name.sprite) : nullptr;
        if (!sprite) {
            Engine::Log::Warning("Sprite '{0}' is not in '{1}' (node '{2}').", name.sprite, asset, target->Path());
            return;
        }
        // Looked up again by type, because only the node is known to have survived the loading.
        auto* component = target->GetComponent<TComponent>();
        if (component == nullptr) return;
        // The authored picture arrives a frame after the instance exists; a picture
        // the game has put there meanwhile (a role's look) is newer and stays.
        if constexpr (requires { component->GetSprite(); }) {
            // The surrounding test is made at compile time: a component type without GetSprite
            // skips this check and takes the authored sprite whatever it shows.
            if (component->GetSprite()) return;
        }
        component->SetSprite(std::move(sprite));
    };
    callbacks.failure = [name](const std::string& asset, const std::string& error, const std::any&) {
        // A loader that gives no error text still leaves a useful line, as the asset name takes
        // its place.
        Engine::Log::Warning("Sprite '{0}' can not be shown: {1}", name.sprite, error.empty() ? asset : error);
    };
    resources.LoadAsset(AssetUtility::GetSpriteAltasAsset(name.atlas), 0, std::move(callbacks));
}

// An absent key quietly gives the fallback, while a present but malformed one gives it with an
// error. A null counts as malformed here, unlike in ReadSpriteName. For example, [1.5, 2] gives x
// 1.5 and y 2, and [1.5] is an error.
Engine::Vector2 ReadVector2(const json& fields, const char* key, Engine::Vector2 fallback, TemplateContext& context) {
    const auto it = fields.find(key);
    if (it == fields.end()) return fallback;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        context.Error(key, "expected [x, y]");
        return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void ReadTextMesh(Engine::Node& node, const json& fields, TemplateContext& context) {
    auto& text = node.AddComponent<Engine::TextMesh>();
    // Works on a copy that begins with the component's own style, so what the template leaves out
    // keeps its default, and the style is set once as a whole.
    Engine::TextStyle style = text.Style();
    Engine::UiJson::Read(fields, "TextMesh", "fontSize", style.fontSize);
    Engine::UiJson::ReadColor(fields, "TextMesh", "color", style.color);
    Engine::UiJson::Read(fields, "TextMesh", "bold", style.bold);
    Engine::UiJson::Read(fields, "TextMesh", "wrap", style.wrap);
    Engine::UiJson::Read(fields, "TextMesh", "outlineWidth", style.outlineWidth);
    Engine::UiJson::ReadColor(fields, "TextMesh", "outlineColor", style.outlineColor);
    text.SetStyle(style);
    std::string value;
    Engine::UiJson::Read(fields, "TextMesh", "text", value);
    text.SetText(value);
    text.SetRectSize(ReadVector2(fields, "size", text.RectSize(), context));
    std::string layer = text.SortingLayer();
    Engine::UiJson::Read(fields, "TextMesh", "sortingLayer", layer);
    text.SetSortingLayer(layer);
    // Unlike the layer, the order begins at 0 and not at the component's present value.
    int order = 0;
    Engine::UiJson::Read(fields, "TextMesh", "order", order);
    text.SetOrderInLayer(order);
}

void ReadSortingGroup(Engine::Node& node, const json& fields, TemplateContext&) {
    auto& group = node.AddComponent<Engine::SortingGroup>();
    std::string layer = group.SortingLayer();
    Engine::UiJson::Read(fields, "SortingGroup", "sortingLayer", layer);
    group.SetSortingLayer(layer);
    int order = 0;
    Engine::UiJson::Read(fields, "SortingGroup", "order", order);
    group.SetOrderInLayer(order);
}

void ReadCamera(Engine::Node& node, const json& fields, TemplateContext& context) {
    auto& camera = node.AddComponent<Engine::Camera>();
    float size = camera.OrthographicSize();
    Engine::UiJson::Read(fields, "Camera", "orthographicSize", size);
    // Zero is reported as well as negative sizes, since an orthographic view of no height shows
    // nothing.
    if (size <= 0) context.Error("orthographicSize", "expected a size greater than 0");
    camera.SetOrthographicSize(size);
}

void ReadGlobalLight(Engine::Node& node, const json& fields, TemplateContext&) {
    auto& light = node.AddComponent<Engine::GlobalLight>();
    float intensity = light.Intensity();
    Engine::UiJson::Read(fields, "GlobalLight", "intensity", intensity);
    light.SetIntensity(intensity);
    Engine::Color color = light.GetColor();
    Engine::UiJson::ReadColor(fields, "GlobalLight", "color", color);
    light.SetColor(color);
}

// Registers a physics component whose constructor takes the given services and whose ReadFields
// returns an error text, or nothing on success. The services are captured by reference, so they
// must live as long as the registry can call the reader. The name is copied into the reader, where
// it marks the error.
template <typename T, typename... Args>
void RegisterPhysics(Framework::ComponentRegistry& registry, std::string name, Args&... args) {
    registry.Register(name, [name, &args...](Engine::Node& node, const json& fields, TemplateContext& context) {
        if (const auto error = node.AddComponent<T>(args...).ReadFields(fields)) context.Error(name, *error);
    });
}

}  // namespace

// Several readers keep references to the engine, the animation library or the resource manager and
// use them whenever a template is built, long after this call. All three must therefore outlive
// the use of the registry.
void RegisterComponentTypes(Framework::ComponentRegistry& registry, Engine::EngineServices& engine,
                            Engine::AnimationLibrary& animations, Framework::ResourceManager& resources) {
    // The framework's renderer reader keeps its fields; the game adds the sprite.
    registry.Extend("SpriteRenderer", [&resources](Engine::Node& node, const json& fields, TemplateContext& context) {
        // The reader reports a malformed name itself and returns nothing, as it does for an absent
        // one, so in both cases no atlas is requested.
        if (const auto name = ReadSpriteName(fields, context)) BindSprite<Engine::SpriteRenderer>(resources, node, *name);
    });
    registry.Register("TextMesh", ReadTextMesh);
    registry.Register("SortingGroup", ReadSortingGroup);
    registry.Register("Camera", ReadCamera);
    registry.Register("GlobalLight", ReadGlobalLight);
    registry.Register("Animator", [&animations](Engine::Node& node, const json& fields, TemplateContext& context) {
        auto& animator = node.AddComponent<Engine::Animator>();
        // An empty text means success here. The file name goes along with the fields because they
        // are read in the context of the template they stand in.
        if (auto error = Engine::ConfigureAnimator(animator, fields, context.File(), animations); !error.empty())
            context.Error("Animator", error);
    });
    registry.Register("AnimationPlayer", [&animations](Engine::Node& node, const json& fields, TemplateContext& context) {
        auto& player = node.AddComponent<Engine::AnimationPlayer>();
        if (auto error = Engine::ConfigureAnimationPlayer(player, fields, context.File(), animations); !error.empty())
            context.Error("AnimationPlayer", error);
    });
    registry.Register("ParticleSystem", [&resources](Engine::Node& node, const json& fields, TemplateContext& context) {
        auto result = Engine::ReadParticleSettings(fields, context.File());
        // Checked before the component is added, so unreadable settings leave the node without a
        // particle system.
        if (!result) {
            context.Error("ParticleSystem", result.error);
            return;
        }
        // Has to be added before BindSprite, whose callback looks for the component on the node
        // and does nothing when it finds none.
        node.AddComponent<Engine::ParticleSystem>(std::move(*result.settings));
        if (const auto name = ReadSpriteName(fields, context)) BindSprite<Engine::ParticleSystem>(resources, node, *name);
    });
    RegisterPhysics<Engine::Rigidbody2D>(registry, "Rigidbody2D", engine.Physics());
    RegisterPhysics<Engine::BoxCollider2D>(registry, "BoxCollider2D", engine.Physics());
    RegisterPhysics<Engine::PlatformEffector2D>(registry, "PlatformEffector2D", engine.Physics());
    // Reads no fields. The camera gets its screen size and its callbacks later, in
    // GameEntry::FindSceneObjects.
    registry.Register("BICamera", [](Engine::Node& node, const json&, TemplateContext&) { node.AddComponent<BICamera>(); });
    registry.Register<LoadingScreen>("LoadingScreen");
    registry.Register("PathRequester", [&engine](Engine::Node& node, const json&, TemplateContext&) {
        // Needs a lambda of its own because the constructor takes the engine's path service, which
        // the plain Register<T> form used below is not given.
        node.AddComponent<Engine::PathRequester>(engine.Paths());
    });
    registry.Register<RoleConfigs>("RoleConfigs");
    registry.Register<GameSceneConfigs>("GameSceneConfigs");
    registry.Register<RegisteredArea>("RegisteredArea");
    registry.Register<TrainingArea>("TrainingArea");
    registry.Register<RecruitArea>("RecruitArea");
    // The arena and tower parts add their types to the same registry, so a new type of theirs
    // belongs in those functions and not in this list.
    RegisterArenaComponents(registry);
    RegisterTowerComponentTypes(registry);
}

}  // namespace Korvath
