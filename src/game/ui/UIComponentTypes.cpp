/*
 * Teaches the template system to build UI components: each name registered here stands for a
 * reader that puts the component on a node and fills it from JSON. Plain engine types share one
 * generic reader, those with sprites, node links or text terms have their own, and most of the
 * game's forms and items are registered by type alone. A reader for an image or button first adds
 * the component and loads its own fields, then asks for sprites, which arrive through callbacks
 * that look the component up again on the node. Faulty fields caught here are reported to the
 * template context.
 */
#include "game/ui/UIComponentTypes.h"

#include "engine/app/EngineServices.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayout.h"
#include "framework/template/ComponentRegistry.h"
#include "game/entry/AssetUtility.h"
#include "game/entry/GameEntry.h"
#include "game/ui/ArenaUpgradeForm.h"
#include "game/ui/BuildForm.h"
#include "game/ui/BuildItem.h"
#include "game/ui/LongPressButton.h"
#include "game/ui/PressEventButton.h"
#include "game/ui/ReceptionUpgradeForm.h"
#include "game/ui/RecruitUpgradeForm.h"
#include "game/ui/BoostForm.h"
#include "game/ui/SettingForm.h"
#include "game/ui/AwayForm.h"
#include "game/ui/SaveProblemForm.h"
#include "game/ui/SourceBarForm.h"
#include "game/ui/UISprites.h"
#include "game/ui/UpgradeItem.h"
#include "game/util/LocalizationExtensions.h"

#include <stdexcept>

namespace Korvath {
namespace {

using Framework::TemplateContext;
using Engine::Node;

// The engine's parsers throw std::invalid_argument naming the field.
template <typename F>
void Guarded(TemplateContext& context, F&& read) {
    // Catching the base exception also covers the JSON library's own type errors. The component is
    // already on its node by then and stays there, with whatever was loaded before the throw.
    try {
        read();
    } catch (const std::exception& e) {
        context.Error("fields", e.what());
    }
}

// The component's own fields: "type" names the component in a template, so an
// image's own type is authored as "imageType".
nlohmann::json OwnFields(const nlohmann::json& fields) {
    // Works on a copy, as the caller still reads other fields from the original. The component's
    // name must go first to free the key: {"type": "Image", "imageType": "X"} becomes {"type":
    // "X"}.
    nlohmann::json own = fields;
    own.erase("type");
    if (const auto it = own.find("imageType"); it != own.end()) {
        own["type"] = *it;
        own.erase("imageType");
    }
    return own;
}

template <typename T>
void RegisterLoadable(Framework::ComponentRegistry& registry, const char* name) {
    registry.Register(name, [](Node& node, const nlohmann::json& fields, TemplateContext& context) {
        // A node that already has the component gets the fields applied to that one, not to a
        // second of the same type.
        auto* existing = node.GetComponent<T>();
        T& component = existing != nullptr ? *existing : node.AddComponent<T>();
        Guarded(context, [&] { component.LoadFromJson(OwnFields(fields)); });
    });
}

void ReadSprite(Node& node, const nlohmann::json& fields, TemplateContext& context, const char* key,
                std::function<void(Node&, std::shared_ptr<const Engine::Sprite>)> apply) {
    const auto it = fields.find(key);
    if (it == fields.end()) return;
    // A value that is not a string becomes empty text, so it fails the slash test below and gets
    // the same error as a badly formed name.
    const std::string text = it->is_string() ? it->get<std::string>() : "";
    const std::size_t slash = text.find('/');
    // Both halves must be non-empty: "UI/" and "/Red" are refused. The split is at the first
    // slash, so "UI/Icons/Red" means sprite "Icons/Red" in atlas "UI".
    if (slash == std::string::npos || slash == 0 || slash + 1 == text.size()) {
        context.Error(key, "expected \"Atlas/SpriteName\"");
        return;
    }
    UISprites::Load(node, text.substr(0, slash), text.substr(slash + 1), std::move(apply));
}

void ReadImage(Node& node, const nlohmann::json& fields, TemplateContext& context) {
    auto& image = node.AddComponent<Engine::Image>();
    Guarded(context, [&] { image.LoadFromJson(OwnFields(fields)); });
    // Read now and captured by value, so the callback needs nothing from the JSON when the sprite
    // arrives.
    const bool nativeSize = fields.value("nativeSize", false);
    ReadSprite(node, fields, context, "sprite", [nativeSize](Node& n, std::shared_ptr<const Engine::Sprite> sprite) {
        if (auto* img = n.GetComponent<Engine::Image>()) {
            // The sprite goes in first, because the native size is taken from it.
            img->SetSprite(std::move(sprite));
            if (nativeSize) img->SetNativeSize();
        }
    });
}

void ReadText(Node& node, const nlohmann::json& fields, TemplateContext& context) {
    auto& text = node.AddComponent<Engine::Text>();
    Guarded(context, [&] { text.LoadFromJson(OwnFields(fields)); });
    if (const auto it = fields.find("term"); it != fields.end()) {
        // Bound, so that code can fill the term's parameters later.
        if (it->is_string()) LocalizationExtensions::SetTerm(text, it->get<std::string>());
        else context.Error("term", "expected a term name");
    }
}

void ReadButton(Node& node, const nlohmann::json& fields, TemplateContext& context) {
    auto& button = node.AddComponent<Engine::Button>();
    Guarded(context, [&] { button.LoadFromJson(OwnFields(fields)); });
    context.ResolveNode(fields, "targetGraphic", [&button](Node& target) {
        button.SetTargetGraphic(target.GetComponent<Engine::Graphic>());
    });
    // Sprite swap: the pressed and disabled looks come from the UI atlas.
    auto pressed = std::make_shared<std::shared_ptr<const Engine::Sprite>>();
    // The two sprites are loaded separately, but the button takes them as a pair. These shared
    // slots keep what has arrived and outlive this function through the callbacks. If the pressed
    // sprite comes first, the button gets it with an empty disabled one, then both once the second
    // is there; the other order works the same way.
    auto disabled = std::make_shared<std::shared_ptr<const Engine::Sprite>>();
    const auto apply = [pressed, disabled](Node& n) {
        if (auto* b = n.GetComponent<Engine::Button>()) b->SetSprites(*pressed, *disabled);
    };
    ReadSprite(node, fields, context, "pressedSprite", [pressed, apply](Node& n, std::shared_ptr<const Engine::Sprite> s) {
        *pressed = std::move(s);
        apply(n);
    });
    ReadSprite(node, fields, context, "disabledSprite", [disabled, apply](Node& n, std::shared_ptr<const Engine::Sprite> s) {
        *disabled = std::move(s);
        apply(n);
    });
}

void ReadScrollRect(Node& node, const nlohmann::json& fields, TemplateContext& context) {
    auto& scroll = node.AddComponent<Engine::ScrollRect>();
    Guarded(context, [&] { scroll.LoadFromJson(OwnFields(fields)); });
    // Content and viewport are named as nodes but handed over as their RectTransforms, so each
    // named node needs one for the link to be made.
    context.ResolveNode(fields, "content", [&scroll](Node& n) { scroll.SetContent(n.GetComponent<Engine::RectTransform>()); });
    context.ResolveNode(fields, "viewport", [&scroll](Node& n) { scroll.SetViewport(n.GetComponent<Engine::RectTransform>()); });
}

void ReadTween(Node& node, const nlohmann::json& fields, TemplateContext& context) {
    std::string error;
    // Parsed before anything is added, so a faulty definition leaves the node without a
    // TweenAnimation. Failure comes back as an empty result with its reason in the error string.
    auto def = Engine::TweenAnimationDef::FromJson(OwnFields(fields), error);
    if (!def) {
        context.Error("tween", error);
        return;
    }
    node.AddComponent<Engine::TweenAnimation>(GameEntry::Engine().Tweens(), std::move(*def));
}

}  // namespace

void RegisterUIComponentTypes(Framework::ComponentRegistry& registry) {
    // The names are what templates write as "type", so changing one here breaks the templates that
    // use it.
    RegisterLoadable<Engine::RectTransform>(registry, "RectTransform");
    RegisterLoadable<Engine::Canvas>(registry, "Canvas");
    RegisterLoadable<Engine::CanvasGroup>(registry, "CanvasGroup");
    RegisterLoadable<Engine::VerticalLayout>(registry, "VerticalLayout");
    // Takes no settings from the template: its fields are ignored.
    registry.Register("RectMask", [](Node& node, const nlohmann::json&, TemplateContext&) { node.AddComponent<Engine::RectMask>(); });
    registry.Register("Image", ReadImage);
    registry.Register("Text", ReadText);
    registry.Register("Button", ReadButton);
    registry.Register("ScrollRect", ReadScrollRect);
    registry.Register("TweenAnimation", ReadTween);
    // Its constructor needs the application's loop, so it gets a reader of its own that passes the
    // loop in and then lets the button read its fields.
    registry.Register("LongPressButton", [](Node& node, const nlohmann::json& fields, TemplateContext& context) {
        node.AddComponent<LongPressButton>(GameEntry::App().Loop()).Read(fields, context);
    });
    registry.Register<PressEventButton>("PressEventButton");
    registry.Register<SourceBarForm>("SourceBarForm");
    registry.Register<BuildForm>("BuildForm");
    registry.Register<BuildItem>("BuildItem");
    registry.Register<UpgradeItem>("UpgradeItem");
    registry.Register<RecruitUpgradeForm>("RecruitUpgradeForm");
    registry.Register<BoostForm>("BoostForm");
    registry.Register<SettingForm>("SettingForm");
    registry.Register<AwayForm>("AwayForm");
    registry.Register<SaveProblemForm>("SaveProblemForm");
    registry.Register<ReceptionUpgradeForm>("ReceptionUpgradeForm");
    registry.Register<ArenaUpgradeForm>("ArenaUpgradeForm");
    // Only the empty list is made here; as with RectMask, the template's fields are not read.
    registry.Register("LoopListView", [](Node& node, const nlohmann::json&, TemplateContext&) { node.AddComponent<Engine::LoopListView>(); });
}

}  // namespace Korvath
