// korvath-lookbook: one PNG contact sheet per character kind under the output
// folder. Rows are the looks of that kind (built from the Role atlas on the shared
// rig); columns are the states of its animator controller (each variant of a
// state apart), a few frames each, drawn by the engine's renderer. Frames where
// a clip event fires carry an orange bar; a last frame per row lays one step of
// the walk over itself, moved at the walking speed, so a planted foot shows sharp
// and a sliding one smeared.
//
//   korvath-lookbook [--out <folder>] [--atlas <Role.json folder>]
#include "CharacterRig.h"
#include "ContactSheet.h"
#include "OffscreenStage.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Korvath;
using namespace Korvath::Engine;

struct Kind {
    const char* controller;
    std::vector<const char*> looks;
    float walkSpeed;  // local units per second the "Move" clip is timed for
};

// Which looks wear which controller (the role table's templates) and the speed
// each walk was timed for: world speed over the character's scale.
const std::vector<Kind> Kinds = {
    {"Trainee",
     {"Trainee1", "Trainee2", "Trainee3", "Trainee4", "Trainee5", "Trainee6", "Trainee7", "Trainee8", "Trainee9",
      "Trainee10"},
     1.9f},
    {"Trainer", {"Trainer", "Reception", "Recruit"}, 1.0f},
    {"BattleTrainer", {"BattleTrainer"}, 4.0f / 1.5f},
    {"Hero", {"Hero", "BattleEnemy1", "BattleEnemy2", "BattleEnemy3"}, 5.0f / 1.5f},
    {"Guard", {"Guard1", "Guard2", "Guard3"}, 1.0f / 1.5f},
    {"TowerRole", {"TowerPlayer", "TowerEnemy"}, 4.5f / 1.5f},
};

// Frames at design size (100 pixels per world unit) and the design's aspect, so
// the renderer needs no letterbox: 1.62 × 2.88 units with the ground 0.3 above
// the bottom edge.
constexpr int FrameWidth = 162, FrameHeight = 288, GroundFromBottom = 30, Margin = 8;
constexpr int FramesPerClip = 4;
constexpr int WalkSamples = 7;
struct Column {
    std::string label;  // state, and variant threshold
    std::shared_ptr<const AnimationClip> clip;
};

std::vector<Column> ColumnsOf(const AnimatorController& controller) {
    std::vector<Column> columns;
    for (const AnimatorState& state : controller.states) {
        for (const ClipVariant& variant : state.variants) {
            std::string label = state.name;
            if (state.variantParameter >= 0)
                label += fmt::format(" {}={}", controller.parameters[state.variantParameter].name, variant.threshold);
            columns.push_back({label, variant.clip});
        }
    }
    return columns;
}

// A character of the look with every clip of the columns on one player.
struct Actor {
    std::unique_ptr<Node> node = std::make_unique<Node>("Character");
    AnimationPlayer* player = nullptr;
    std::vector<std::string> crossed;
};

std::unique_ptr<Actor> MakeActor(const char* look, const SpriteAtlas& atlas, const std::vector<Column>& columns,
                                 std::string& missing) {
    auto actor = std::make_unique<Actor>();
    missing = Tools::BuildCharacterRig(*actor->node, look, atlas);
    actor->player = &actor->node->AddComponent<AnimationPlayer>();
    for (const Column& c : columns) actor->player->AddClip(c.clip);
    for (const Column& c : columns)
        for (const AnimationEvent& e : c.clip->events)
            actor->player->AddEventHandler(e.functionName, [a = actor.get()](const AnimationEvent& ev) {
                a->crossed.push_back(ev.functionName);
            });
    return actor;
}

Color Background(std::size_t column) { return Color::FromHex(column % 2 == 0 ? "#f3e6c8" : "#e6d3ad"); }

void MarkFrame(Tools::ContactSheet& sheet, int x, int y, bool event) {
    sheet.Fill(x + 4, y + FrameHeight - GroundFromBottom, FrameWidth - 8, 2, Color::FromHex("#8a5a34"));
    if (event) sheet.Fill(x + 4, y + 4, FrameWidth - 8, 6, Color::FromHex("#f08a3c"));
}

bool RenderKind(const Kind& kind, AnimationLibrary& library, const SpriteAtlas& atlas, Tools::OffscreenStage& stage,
                const std::filesystem::path& out) {
    const auto controller = library.Controller(fmt::format("Assets/Game/Animations/{}.controller.json", kind.controller));
    if (!controller) {
        Log::Error("lookbook: {}", controller.error);
        return false;
    }
    const std::vector<Column> columns = ColumnsOf(*controller.value);
    const int move = controller.value->FindState("Move");
    const int frameColumns = static_cast<int>(columns.size()) * FramesPerClip + (move >= 0 ? 1 : 0);
    const int width = Margin * 2 + frameColumns * FrameWidth;
    const int height = Margin * 2 + static_cast<int>(kind.looks.size()) * FrameHeight;
    Tools::ContactSheet sheet(width, height, Color::FromHex("#c98b52"));

    std::ofstream legend(out / fmt::format("{}.txt", kind.controller));
    legend << kind.controller << ": a row per look; " << FramesPerClip << " frames per column:\n";
    for (const Column& c : columns) legend << "  " << c.label << " (" << c.clip->name << ", " << c.clip->length << " s)\n";
    if (move >= 0)
        legend << "  last frame: one step of the walk laid over itself, moved at " << kind.walkSpeed
               << " units/s; the planted foot shows sharp\n";

    for (std::size_t row = 0; row < kind.looks.size(); ++row) {
        const char* look = kind.looks[row];
        const int y = Margin + static_cast<int>(row) * FrameHeight;
        std::string missing;
        auto actor = MakeActor(look, atlas, columns, missing);
        legend << "row " << row << ": " << look << (missing.empty() ? "" : " (missing: " + missing + ")") << "\n";
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const AnimationClip& clip = *columns[c].clip;
            // Loops show evenly spaced phases; one-shots also show their last pose.
            const int steps = clip.loop ? FramesPerClip : FramesPerClip - 1;
            actor->player->Play(clip.name);
            float previous = 0;
            for (int f = 0; f < FramesPerClip; ++f) {
                const float t = clip.length * static_cast<float>(f) / static_cast<float>(steps);
                actor->crossed.clear();
                actor->player->Update(f == 0 ? 0.0f : t - previous);
                previous = t;
                const int x = Margin + (static_cast<int>(c) * FramesPerClip + f) * FrameWidth;
                const auto pixels = stage.Render(*actor->node, Background(c));
                if (pixels.empty()) return false;
                sheet.Paste(pixels, FrameWidth, FrameHeight, x, y);
                MarkFrame(sheet, x, y, !actor->crossed.empty());
            }
        }
        if (move < 0) continue;
        // One step of the walk, the figure moved at the walking speed between samples.
        const AnimationClip& walk = *controller.value->states[move].variants.front().clip;
        const float step = walk.length / 2;
        Node stageRoot("WalkCheck");
        std::vector<std::unique_ptr<Actor>> samples;
        for (int i = 0; i < WalkSamples; ++i) {
            const float t = step * static_cast<float>(i) / (WalkSamples - 1);
            auto sample = MakeActor(look, atlas, columns, missing);
            sample->player->Play(walk.name);
            sample->player->Update(t);
            std::vector<SpriteRenderer*> renderers;
            sample->node->GetComponentsInChildren(renderers);
            for (SpriteRenderer* r : renderers) r->SetColor({1, 1, 1, 0.3f});
            sample->node->SetLocalPosition({kind.walkSpeed * (step / 2 - t), 0, 0});
            stageRoot.AddChild(std::move(sample->node));
            samples.push_back(std::move(sample));
        }
        const int x = Margin + static_cast<int>(columns.size()) * FramesPerClip * FrameWidth;
        const auto pixels = stage.Render(stageRoot, Color::FromHex("#fbf4e4"));
        if (pixels.empty()) return false;
        sheet.Paste(pixels, FrameWidth, FrameHeight, x, y);
        MarkFrame(sheet, x, y, false);
    }
    const std::filesystem::path png = out / fmt::format("{}.png", kind.controller);
    if (!sheet.Save(png)) return false;
    std::printf("lookbook: %s\n", png.string().c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = std::filesystem::path(KORVATH_BINARY_DIR) / "lookbook" / "animation";
    std::filesystem::path atlasDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--out" || arg == "--atlas") && i + 1 < argc) {
            (arg == "--out" ? out : atlasDir) = argv[++i];
        } else {
            std::fprintf(stderr, "usage: korvath-lookbook [--out <folder>] [--atlas <folder with Role.json>]\n");
            return 2;
        }
    }
    try {
        std::filesystem::create_directories(out);
        AssetRoots roots = AssetRoots::ForTrees(KORVATH_SOURCE_DIR, KORVATH_BINARY_DIR);
        AnimationLibrary library(roots);
        if (!atlasDir.empty()) roots.generated = atlasDir.parent_path().parent_path();
        constexpr float ViewHeight = FrameHeight / 100.0f;
        Tools::OffscreenStage stage(FrameWidth, FrameHeight, {0, ViewHeight / 2 - GroundFromBottom / 100.0f}, ViewHeight);
        AssetManager assets(roots, stage.Textures());
        std::shared_ptr<const SpriteAtlas> atlas;
        assets.LoadAsset("Assets/Game/SpriteAtlas/Role.spriteatlas", AssetType::SpriteAtlas, 0,
                         {[&](const AssetHandle& a, const std::any&) { atlas = a->Atlas(); },
                          [](const std::string&, const std::string& error, const std::any&) {
                              Log::Error("lookbook: {}", error);
                          }});
        assets.Update();
        if (!atlas) return 1;
        bool ok = true;
        for (const Kind& kind : Kinds) ok = RenderKind(kind, library, *atlas, stage, out) && ok;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lookbook: %s\n", e.what());
        return 1;
    }
}
