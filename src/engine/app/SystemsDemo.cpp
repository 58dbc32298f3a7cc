/*
 * Builds a demo scene: a room with crates, a walker patrolling between two points, a coin burst
 * and a panel whose list scrolls itself. The crate footprints are scanned into the path graph
 * before the walker's Patrol routine starts asking for routes. One obstacle table feeds the drawn
 * crates, the graph and the place of the coins, so what is seen and what is blocked agree.
 * Placeholders go up at once, and atlas callbacks swap in drawn sprites later, reaching nodes
 * through handles because a node may be gone by then. The caller keeps the returned updates for as
 * long as the list should scroll.
 */
#include "engine/app/SystemsDemo.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/DemoLayout.h"
#include "engine/app/DemoScenes.h"
#include "engine/app/EngineServices.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/path/PathRequester.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/RoutineHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvath::Engine {

namespace {

const Color Outline = Color::FromHex("#3b2a28");
const Color WoodLight = Color::FromHex("#c98b52");
const Color WoodDark = Color::FromHex("#8a5a34");
const Color Paper = Color::FromHex("#f3e6c8");
const Color RoofTile = Color::FromHex("#b8453a");
const Color Jade = Color::FromHex("#3fa37a");
const Color Gold = Color::FromHex("#f5c542");

// An untextured quad of width × height world units around the pivot.
Sprite Solid(float width, float height, Vector2 pivot = {0.5f, 0.5f}) {
    // The rect counts 100 pixels to the world unit, so the 10.8 × 8.6 wall becomes a rect of 1080
    // × 860.
    return Sprite{.name = "Solid", .rect = {0, 0, width * 100, height * 100}, .pivot = pivot};
}

// The position is local to the parent, which is how the quads of a crate or of the walker move
// with it. The order only settles quads that share a sorting layer.
SpriteRenderer& AddQuad(Node& parent, std::string name, Vector3 position, const Sprite& sprite, Color color,
                        std::string layer = "Default", int order = 0) {
    Node& node = parent.CreateChild(std::move(name));
    node.SetLocalPosition(position);
    auto& renderer = node.AddComponent<SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetColor(color);
    renderer.SetSortingLayer(std::move(layer));
    renderer.SetOrderInLayer(order);
    return renderer;
}

// Calls `use` with the atlas once it has loaded; a missing atlas only costs the
// demo its drawn sprites (the placeholders stay).
void WithAtlas(Application& app, const std::string& name, std::function<void(const SpriteAtlas&)> use) {
    // The answer can come after the caller has returned, so `use` must own what it captures or
    // hold it by handle, never by reference to a local.
    app.Services().Assets().LoadAsset(
        "Assets/Game/SpriteAtlas/" + name + ".spriteatlas", AssetType::SpriteAtlas, 0,
        {.onSuccess =
             [use = std::move(use)](const AssetHandle& asset, const std::any&) {
                 // An asset that loads without an atlas inside is skipped without a warning, and
                 // the placeholders stay then too.
                 if (const std::shared_ptr<const SpriteAtlas> atlas = asset->Atlas()) use(*atlas);
             },
         .onFailure = [](const std::string& asset, const std::string& error, const std::any&) {
             Log::Warning("Systems demo keeps its placeholders for {0}: {1}", asset, error);
         }});
}

// A wall of paper panels over a plank floor, with a roof-tile band between.
void BuildRoom(Application& app, Node& world) {
    Node& room = world.CreateChild("Room");
    // The wall spans y 1.0 to 9.6 and the floor y -9.6 to 1.0, so they meet at 1.0, where the roof
    // band covers the joint.
    AddQuad(room, "Wall", {0, 5.3f, 0}, Solid(10.8f, 8.6f), Paper, "Background");
    AddQuad(room, "Floor", {0, -4.3f, 0}, Solid(10.8f, 10.6f), WoodLight, "Background");
    for (int i = 0; i < 10; ++i) {
        const float y = -9.1f + 1.05f * static_cast<float>(i);
        AddQuad(room, "Plank Seam", {0, y, 0}, Solid(10.8f, 0.05f), WoodDark, "Background", 1);
        // Staggers the joints so that neighbouring planks do not end in line: rows 0 to 5 give x =
        // -4.0, 0, 1.4, -2.7, -1.3 and 2.7, and then the pattern repeats.
        const float x = -4.0f + 2.7f * static_cast<float>(i % 3) + (i % 2 == 0 ? 0.0f : 1.3f);
        AddQuad(room, "Plank End", {x, y + 0.52f, 0}, Solid(0.05f, 1.0f), WoodDark, "Background", 1);
    }
    AddQuad(room, "Roof Band", {0, 1.05f, 0}, Solid(10.8f, 0.3f), RoofTile, "Background", 3);
    AddQuad(room, "Roof Edge", {0, 0.88f, 0}, Solid(10.8f, 0.06f), Outline, "Background", 3);
    // The paving covers the planks, which stay as the floor when it is missing.
    NodeHandle handle = room.Handle();
    WithAtlas(app, "Scene", [handle](const SpriteAtlas& atlas) {
        Node* r = handle.Get();
        auto yard = atlas.GetSprite("Yard");
        if (r == nullptr || yard == nullptr) return;
        const Vector2 tile = yard->Size() / yard->pixelsPerUnit;
        // Rows start flush with the floor's top at 1.0 and go on while a tile's upper edge is
        // above -9.6; columns do the same from -5.4 to 5.4. With tiles of 2 × 2 the row centres
        // run 0, -2 … -10, so the last row may hang over the edge but no gap is left.
        for (float y = 1.0f - tile.y / 2; y > -9.6f - tile.y / 2; y -= tile.y)
            for (float x = -5.4f + tile.x / 2; x < 5.4f + tile.x / 2; x += tile.x) {
                Node& n = r->CreateChild("Paving");
                n.SetLocalPosition({x, y, 0});
                auto& renderer = n.AddComponent<SpriteRenderer>();
                renderer.SetSprite(yard);
                renderer.SetSortingLayer("Background");
                // Order 2 lies above the floor (0) and the planks (1) and below the roof band (3).
                renderer.SetOrderInLayer(2);
            }
    });
}

// Crates standing on their blocked footprint: the front face rises above it so
// that a walker passing behind is hidden by it; depth follows the floor's y.
void BuildObstacles(Node& world) {
    Node& crates = world.CreateChild("Obstacles");
    // One colour per obstacle, picked by index: an obstacle added to the layout needs an entry
    // here as well, or the lookup runs past the end.
    const Color tops[] = {WoodDark, RoofTile, Jade, WoodDark};
    int i = 0;
    for (const PathObstacle& o : SystemsDemoLayout::Obstacles()) {
        const float rise = 0.5f;
        // The node sits on the footprint's lower edge, but its depth is the footprint's centre y.
        // The first crate, centred at y -6 and 1 deep, stands at y -6.5 with z -6; a walker at y
        // -5.4 has z -5.4 and so counts as behind it.
        const Vector3 base{o.centre.x, o.centre.y - o.size.y / 2, o.centre.y};
        Node& crate = crates.CreateChild(fmt::format("Crate {0}", i));
        crate.SetLocalPosition(base);
        crate.AddComponent<SortingGroup>();
        // The quads have their pivot at the bottom middle and grow upwards. This one is 0.08
        // larger each way and starts 0.04 lower, which leaves a rim of 0.04 on every side.
        AddQuad(crate, "Outline", {0, -0.04f, 0}, Solid(o.size.x + 0.08f, o.size.y + rise + 0.08f, {0.5f, 0}), Outline);
        AddQuad(crate, "Front", {}, Solid(o.size.x, o.size.y + rise, {0.5f, 0}), tops[i], "Default", 1);
        AddQuad(crate, "Lid", {0, o.size.y + rise - 0.18f, 0}, Solid(o.size.x, 0.18f, {0.5f, 0}), WoodLight, "Default", 2);
        AddQuad(crate, "Band", {0, (o.size.y + rise) * 0.45f, 0}, Solid(o.size.x, 0.08f), Outline, "Default", 2);
        ++i;
    }
}

// The look the walker wears from the Role atlas; every look has the same four
// parts, the arm and leg sprites serving both sides.
constexpr const char* WalkerLook = "Trainee1";

struct PartLayout {
    const char* path;    // below the character's Rig node (the hip)
    const char* sprite;  // the look's part: "<Look>_<sprite>"
    // Shown until the atlas arrives, and kept if the atlas has no sprite for this part.
    Sprite placeholder;
    Vector2 position;    // the joint, from its parent's
    // Runs from 0 for the right leg up to 5 for the head, which is drawn over the rest.
    int order;
    float shade;         // back limbs are drawn a little darker
};

// The character rig the animations key: legs hang from the hip, head and arms
// from the body, each part's sprite pivot on its joint. Listed parents first.
std::vector<PartLayout> WalkerParts() {
    // The pivot is the joint, near the upper end: of the arm's 0.65 about 0.51 hangs below the
    // shoulder and 0.14 reaches above it.
    const Sprite arm = Solid(0.28f, 0.65f, {0.5f, 0.78f});
    const Sprite leg = Solid(0.4f, 0.66f, {0.6f, 0.76f});
    return {
        {"LegRight", "Leg", leg, {0.11f, 0}, 0, 0.8f},
        {"LegLeft", "Leg", leg, {-0.11f, 0}, 1, 1},
        {"Body", "Body", Solid(0.8f, 0.84f, {0.5f, 0.24f}), {0, 0}, 2, 1},
        {"Body/ArmRight", "Arm", arm, {0.24f, 0.44f}, 3, 0.8f},
        {"Body/ArmLeft", "Arm", arm, {-0.24f, 0.44f}, 4, 1},
        {"Body/Head", "Head", Solid(1.12f, 1.16f, {0.5f, 0.09f}), {0, 0.5f}, 5, 1},
    };
}

// The trainee's own walk cycle is timed for this speed: played at it, the feet stay planted.
constexpr float WalkCycleSpeed = 1.9f;

Node& BuildWalker(Application& app, Node& world) {
    Node& walker = world.CreateChild("Walker");
    const Vector2 start = SystemsDemoLayout::RouteStart;
    // The walker's z repeats its y, here and at each step of Patrol, to be compared with the depth
    // of the crates.
    walker.SetLocalPosition({start.x, start.y, start.y});
    walker.AddComponent<SortingGroup>();
    Node& rig = walker.CreateChild("Rig");
    // Raises the hip above the walker's own position, which is the point on the floor. The
    // placeholder legs hang 0.66 × 0.76 ≈ 0.50 below the hip, so the feet end close to that point.
    rig.SetLocalPosition({0, 0.46f, 0});
    for (const PartLayout& part : WalkerParts()) {
        const std::string path = part.path;
        const auto slash = path.rfind('/');
        // "Body/Head" looks up "Body", which must already exist, hence the parents-first order of
        // the list. A path without a slash hangs straight from the rig.
        Node& parent = slash == std::string::npos ? rig : *rig.Find(path.substr(0, slash));
        const Color tint{part.shade, part.shade, part.shade, 1};
        // Without a slash, npos + 1 wraps to 0 and the whole path becomes the name. The names have
        // to match the paths, since the atlas callback finds the parts by them.
        AddQuad(parent, path.substr(slash + 1), {part.position.x, part.position.y, 0}, part.placeholder, tint,
                "Default", part.order);
    }
    NodeHandle handle = rig.Handle();
    WithAtlas(app, "Role", [handle](const SpriteAtlas& atlas) {
        Node* r = handle.Get();
        if (r == nullptr) return;
        for (const PartLayout& part : WalkerParts()) {
            // Only the sprite is replaced, so the tint that darkens the back limbs stays. Both
            // legs ask for "Trainee1_Leg".
            if (auto sprite = atlas.GetSprite(fmt::format("{0}_{1}", WalkerLook, part.sprite)))
                r->Find(part.path)->GetComponent<SpriteRenderer>()->SetSprite(std::move(sprite));
        }
    });
    AnimationLibrary library(app.Services().Assets().Roots());
    if (LoadResult<AnimatorController> walk = library.Controller("Assets/Game/Animations/Trainee.controller.json")) {
        // The Animator exists only when its controller loaded. Patrol is handed a null pointer
        // otherwise and moves the walker without it.
        auto& animator = walker.AddComponent<Animator>();
        animator.SetController(std::move(walk.value));
        // Scales the playback to the real pace: walking at 0.95 against a cycle made for 1.9 would
        // play it at half speed.
        animator.SetFloat("Speed", SystemsDemoLayout::WalkSpeed / WalkCycleSpeed);
    } else {
        Log::Warning("Systems demo walker glides without its walk cycle: {0}", walk.error);
    }
    return walker;
}

// The routine belongs to the walker's RoutineHost, which stops it before the
// walker and its components go, so the references stay valid while it runs.
// There and back for ever: ask for a route, wait for the answer, walk it node
// by node facing the way it goes, rest, turn round.
Routine Patrol(Node& walker, PathRequester& requester, Animator* animator, const GameClock& clock) {
    // Shared by the listener, which fills it, and the wait below, which polls it.
    auto answer = std::make_shared<std::optional<Path>>();
    // Held in the routine's own frame, so the listening ends when the routine is destroyed.
    const Subscription listening = requester.AddListener([answer](const Path& path) { *answer = path; });
    Vector2 from = SystemsDemoLayout::RouteStart;
    Vector2 to = SystemsDemoLayout::RouteEnd;
    while (true) {
        // Cleared before the request: the last trip's answer would otherwise end the wait at once,
        // and clearing afterwards could wipe an answer that came straight away.
        answer->reset();
        requester.StartPath(from, to);
        auto routeFound = WaitUntil([answer] { return answer->has_value(); });
        co_await std::move(routeFound);
        if ((*answer)->error) {
            Log::Warning("Systems demo walker found no route: {0}", (*answer)->errorText);
            // Rests before asking again, so that a blocked route is not requested and logged every
            // frame. The ends are not swapped, so the same trip is tried again.
            co_await WaitForSeconds{SystemsDemoLayout::RestSeconds};
            continue;
        }
        // A copy, because the listener overwrites the shared answer whenever the requester reports
        // a path.
        const std::vector<Vector2> waypoints = (*answer)->waypoints;
        if (animator != nullptr) animator->SetBool("Move", true);
        for (const Vector2 target : waypoints) {
            while (true) {
                const Vector3 p = walker.LocalPosition();
                const Vector2 offset = target - Vector2{p.x, p.y};
                const float distance = offset.Magnitude();
                // Taken anew each frame, so the pace does not depend on the frame rate.
                const float step = SystemsDemoLayout::WalkSpeed * clock.DeltaTime();
                // On a nearly vertical stretch the facing is left as it was, so that tiny sideways
                // offsets do not flip the walker back and forth.
                if (std::abs(offset.x) > 0.001f) {
                    const Vector3 s = walker.LocalScale();
                    // Unmirrored characters face left.
                    walker.SetLocalScale({offset.x > 0 ? -std::abs(s.x) : std::abs(s.x), s.y, s.z});
                }
                // Stops on the target instead of overshooting: with 0.05 to go and a step of 0.03
                // it covers 0.6 of the offset, and the next frame's 0.02 lands exactly. A distance
                // of zero also takes the first branch, so nothing is divided by zero.
                const Vector2 next = distance <= step ? target : Vector2{p.x, p.y} + offset * (step / distance);
                walker.SetLocalPosition({next.x, next.y, next.y});
                // On arrival the next waypoint is taken up in the same frame, without a pause at
                // each node.
                if (distance <= step) break;
                co_await NextFrame{};
            }
        }
        if (animator != nullptr) animator->SetBool("Move", false);
        co_await WaitForSeconds{SystemsDemoLayout::RestSeconds};
        std::swap(from, to);
    }
}

// Each 1.2 s cycle throws 14 coins that live at most 1.3 s, so two bursts overlap briefly: 28
// coins, well under the limit of 60. A coin leaving straight up at 5 turns after 5 / 9 ≈ 0.56 s,
// about 1.4 units up.
ParticleSettings CoinBurst() {
    ParticleSettings s;
    s.duration = 1.2f;
    s.looping = true;
    s.maxParticles = 60;
    s.simulationSpace = SimulationSpace::World;
    s.lifetime = {0.9f, 1.3f};
    s.startSpeed = {3.5f, 5.0f};
    s.startSize = {0.4f, 0.5f};
    s.startColor = Gold;
    s.direction = 90;
    s.spread = 70;
    s.gravity = {0, -9};
    s.bursts = {{.time = 0, .count = 14}};
    // Opaque for three quarters of the life, then fading out: a coin that lives 1.2 s starts to
    // fade at 0.9 s.
    s.colorOverLifetime = {{0, Color::White()}, {0.75f, Color::White()}, {1, Color{1, 1, 1, 0}}};
    s.sizeOverLifetime = {{0, 0.6f}, {0.15f, 1}};
    s.sortingLayer = "Default";
    s.orderInLayer = 10;
    return s;
}

void BuildCoins(Application& app, Node& world) {
    // Picks the chest by its index, so the order of the obstacle table matters.
    const PathObstacle chest = SystemsDemoLayout::Obstacles()[3];
    Node& coins = world.CreateChild("Coins");
    // Works out to y = -7.2 + 0.45 + 0.4 = -6.35, just under the chest's upper edge at -6.25. The
    // depth of -20 is in front of everything that stands on the floor, whose lowest y is -9.6.
    coins.SetLocalPosition({chest.centre.x, chest.centre.y + chest.size.y / 2 + 0.4f, -20});
    coins.AddComponent<ParticleSystem>(CoinBurst());
    NodeHandle handle = coins.Handle();
    WithAtlas(app, "Scene", [handle](const SpriteAtlas& atlas) {
        Node* n = handle.Get();
        auto coin = atlas.GetSprite("Fx_Coin");
        if (n == nullptr || coin == nullptr) return;
        auto* system = n->GetComponent<ParticleSystem>();
        system->SetSprite(std::move(coin));
        // The gold was there to colour the plain placeholder; white lets the drawn coin show its
        // own colours.
        system->Settings().startColor = Color::White();
    });
}

// 64 × 64 for 9-slicing (16 px borders): outline, wooden frame, parchment.
std::shared_ptr<const Sprite> MakePanelSprite(Application& app) {
    std::vector<std::uint8_t> rgba(64 * 64 * 4);
    const auto put = [&](int x, int y, Color c) {
        // Four bytes per pixel, row after row: pixel (5, 1) starts at byte (64 + 5) × 4 = 276.
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 64 + x) * 4];
        p[0] = static_cast<std::uint8_t>(c.r * 255);
        p[1] = static_cast<std::uint8_t>(c.g * 255);
        p[2] = static_cast<std::uint8_t>(c.b * 255);
        p[3] = 255;
    };
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The distance to the nearest side chooses the ring: pixel (5, 30) gives 5 and is dark
            // wood. Outline, dark and light wood take 4 + 8 + 2 = 14 pixels, so the 16-pixel
            // borders hold the whole frame and only parchment is stretched.
            const int edge = std::min(std::min(x, 63 - x), std::min(y, 63 - y));
            put(x, y, edge < 4 ? Outline : edge < 12 ? WoodDark : edge < 14 ? WoodLight : Paper);
        }
    const TextureId texture = app.Textures().CreateTexture(64, 64, rgba);
    return std::make_shared<Sprite>(Sprite{.name = "Panel", .texture = texture, .textureWidth = 64,
                                           .textureHeight = 64, .rect = {0, 0, 64, 64}, .borderLeft = 16,
                                           .borderBottom = 16, .borderRight = 16, .borderTop = 16});
}

Text& AddText(Node& parent, std::string name, std::string text, TextStyle style) {
    Node& node = parent.CreateChild(std::move(name));
    // Fills the parent but is 48 narrower, which leaves 24 free at each side.
    Place(node, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-48, 0});
    auto& label = node.AddComponent<Text>();
    label.SetStyle(style);
    label.SetText(std::move(text));
    return label;
}

constexpr int ListItems = 40;

// The list scrolls itself while the returned update runs.
[[nodiscard]] Subscription BuildPanel(Application& app) {
    const std::shared_ptr<const Sprite> panel = MakePanelSprite(app);
    Node& canvasNode = app.ScreenRoot().CreateChild("Canvas");
    canvasNode.AddComponent<Canvas>();

    Node& form = canvasNode.CreateChild("Form");
    // Hangs from the top middle of the screen by its centre: 470 down less half the height of 780
    // puts the upper edge 80 below the top. The centre pivot also makes the form grow evenly when
    // it pops in.
    Place(form, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -470}, {960, 780});
    auto& frame = form.AddComponent<Image>();
    frame.SetSprite(panel);
    frame.SetType(ImageType::Sliced);
    // Invisible and at 0.6 of its size to begin with; the two tweens further down bring both
    // values to 1.
    form.AddComponent<CanvasGroup>().SetAlpha(0);
    form.SetLocalScale({0.6f, 0.6f, 1});

    Node& title = form.CreateChild("Title");
    Place(title, {0, 1}, {1, 1}, {0.5f, 1}, {0, -36}, {-72, 110});
    AddText(title, "Label", "Front Desk · 前台",
            {.fontSize = 72, .color = Color::FromHex("#602010"), .alignH = TextAlignH::Left, .bold = true});

    // Filled in when the UI atlas arrives; rows shown before then keep the drawn look.
    auto coinIcon = std::make_shared<std::shared_ptr<const Sprite>>();
    auto rowFrame = std::make_shared<std::shared_ptr<const Sprite>>();
    Node& listNode = form.CreateChild("List");
    // Leaves 100 + 64 = 164 free above the list and 36 below. The title ends 36 + 110 = 146 from
    // the top, so 18 remain between them.
    Place(listNode, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -64}, {-72, -200});
    listNode.AddComponent<Image>().SetColor(WoodDark);
    auto& list = listNode.AddComponent<LoopListView>();
    auto& content = listNode.CreateChild("Content").AddComponent<RectTransform>();
    LoopListRows rows;
    // Makes an empty row with its placeholders. The names of the children are the keys by which
    // bind finds them again.
    rows.create = [panel, coinIcon] {
        auto row = std::make_unique<Node>("Row");
        row->AddComponent<RectTransform>();
        auto& image = row->AddComponent<Image>();
        image.SetSprite(panel);
        image.SetType(ImageType::Sliced);
        AddText(*row, "Name", "", {.fontSize = 48, .color = Outline, .alignH = TextAlignH::Left});
        AddText(*row, "Fee", "", {.fontSize = 48, .color = Color::FromHex("#7a4a10"), .alignH = TextAlignH::Right,
                                  .bold = true});
        Node& coin = row->CreateChild("Coin");
        Place(coin, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-200, 0}, {64, 64});
        coin.AddComponent<Image>().SetColor(Gold);
        return row;
    };
    // Can run again on a row already shown, so it sets the texts and the stripe colour each time.
    // Index 7 reads "Trainee 8" with a fee of 100 + 20 × 2 = "+140".
    rows.bind = [coinIcon, rowFrame](Node& row, int index) {
        row.Find("Name")->GetComponent<Text>()->SetText(fmt::format("Trainee {0} · 学员 {0}", index + 1));
        row.Find("Fee")->GetComponent<Text>()->SetText(fmt::format("+{0}", 100 + 20 * (index % 5)));
        auto* coin = row.Find("Coin")->GetComponent<Image>();
        if (*coinIcon) {
            coin->SetSprite(*coinIcon);
            coin->SetColor(Color::White());
        }
        auto* frame = row.GetComponent<Image>();
        if (*rowFrame) frame->SetSprite(*rowFrame);
        frame->SetColor(index % 2 == 0 ? Color::White() : Color::FromHex("#e6f2ea"));
    };
    list.Initialize(content, std::move(rows), {.itemHeight = 120, .spacing = 10, .paddingTop = 10});
    list.SetListItemCount(ListItems);
    NodeHandle formHandle = form.Handle();
    NodeHandle listHandle = listNode.Handle();
    WithAtlas(app, "UI", [coinIcon, rowFrame, formHandle, listHandle](const SpriteAtlas& atlas) {
        *coinIcon = atlas.GetSprite("I_Coin");
        *rowFrame = atlas.GetSprite("U_Frame");
        if (Node* f = formHandle.Get(); f != nullptr && atlas.GetSprite("U_Panel") != nullptr)
            f->GetComponent<Image>()->SetSprite(atlas.GetSprite("U_Panel"));
        // Binds the visible rows again, as they were filled while the icon and frame were still
        // empty. Rows bound later pick them up by themselves.
        if (Node* n = listHandle.Get()) n->GetComponent<LoopListView>()->RefreshAllShownItem();
    });

    // Pops in: fades up while it overshoots to full size.
    TweenManager& tweens = app.Services().Tweens();
    (void)tweens.DOScale(form, {1, 1, 1}, 0.6f, Ease::OutBack);
    // Looked up on each call, because the fade may outlive the form. With the form gone the getter
    // answers 1, the end value, and the setter does nothing.
    const auto groupOf = [formHandle] {
        Node* f = formHandle.Get();
        return f == nullptr ? nullptr : f->GetComponent<CanvasGroup>();
    };
    (void)tweens.DOValue([groupOf] { return groupOf() != nullptr ? groupOf()->Alpha() : 1.0f; },
                         [groupOf](float a) {
                             if (CanvasGroup* g = groupOf()) g->SetAlpha(a);
                         },
                         1, 0.4f, Ease::OutQuad);

    Node& caption = canvasNode.CreateChild("Caption");
    Place(caption, {0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {0, 90});
    AddText(caption, "Label", "paths · animation · particles · tweens · lists",
            {.fontSize = 44, .color = Color::White(), .outlineWidth = 4, .outlineColor = Outline});

    return app.Loop().Add(FramePhase::LateUpdate, [listHandle](float, float) {
        Node* n = listHandle.Get();
        if (n == nullptr) return;
        auto* l = n->GetComponent<LoopListView>();
        // Waits for the running scroll to end, then heads for the other end: from the top to item
        // 39, from anywhere else back to item 0. Testing for less than 1 instead of exactly 0
        // allows for a small remainder.
        if (!l->IsScrollingToItem()) l->ScrollToItem(l->ScrollOffset() < 1 ? ListItems - 1 : 0, 160);
    });
}

}  // namespace

// Centres and sizes of the blocked floor areas, not of the drawn crates, which rise 0.5 higher.
// Both the crate colours and the coins go by position in this table, so keep the order and the
// count in step with them.
std::array<PathObstacle, 4> SystemsDemoLayout::Obstacles() {
    return {{
        {.centre = {-1.5f, -6.0f}, .size = {3.0f, 1.0f}},
        {.centre = {2.0f, -4.0f}, .size = {1.5f, 1.5f}},
        {.centre = {-2.5f, -2.5f}, .size = {1.5f, 1.0f}},
        {.centre = {3.2f, -7.2f}, .size = {1.2f, 0.9f}},  // the coin chest
    }};
}

DemoUpdates BuildSystemsDemo(Application& app) {
    Node& world = app.WorldRoot();
    BuildRoom(app, world);
    BuildObstacles(world);

    PathService& paths = app.Services().Paths();
    // The graph goes in first, since the calls that follow act on the one the service holds; the
    // clearance is set before the scan that marks the blocked cells.
    paths.SetGraph(GridGraph(SystemsDemoLayout::GridCentre, SystemsDemoLayout::GridSize, SystemsDemoLayout::GridSize,
                             SystemsDemoLayout::NodeSize));
    // Keeps the walker's body clear of the crates' sides, not just its feet.
    paths.Graph().SetCollisionDiameter(0.8f);
    const auto obstacles = SystemsDemoLayout::Obstacles();
    paths.Graph().Scan(obstacles);

    Node& walker = BuildWalker(app, world);
    // Patrol takes references to the walker and this requester, so both have to be in place before
    // the routine starts.
    auto& requester = walker.AddComponent<PathRequester>(paths);
    auto& host = walker.AddComponent<RoutineHost>(app.Services().Routines());
    (void)host.StartRoutine(Patrol(walker, requester, walker.GetComponent<Animator>(), app.Loop().Clock()));

    BuildCoins(app, world);
    // Carries the panel's scrolling update out to the caller; the walker and the coins need
    // nothing from it.
    DemoUpdates updates;
    updates.push_back(BuildPanel(app));
    return updates;
}

}  // namespace Korvath::Engine
