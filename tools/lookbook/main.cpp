// korvath-lookbook: one PNG contact sheet per character kind under the output
// folder. Rows are the looks of that kind (built from the Role atlas on the shared
// rig); columns are the states of its animator controller (each variant of a
// state apart), a few frames each. Frames where a clip event fires carry an
// orange bar; a last row lays one walk cycle over itself, moved at the walking
// speed, so a planted foot shows sharp and a sliding one smeared.
//
//   korvath-lookbook [--out <folder>] [--atlas <Role.json folder>]
#include "CharacterRig.h"
#include "SheetRenderer.h"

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

constexpr float PixelsPerUnit = 64;
constexpr int CellWidth = 132, CellHeight = 150, FeetY = 124, Margin = 8;
constexpr int FramesPerClip = 5;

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

void CollectCharacter(const Node& character, DrawList& list) {
    std::vector<SpriteRenderer*> renderers;
    character.GetComponentsInChildren(renderers);
    for (const SpriteRenderer* r : renderers) r->CollectDraw(list);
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

bool RenderKind(const Kind& kind, AnimationLibrary& library, const SpriteAtlas& atlas, Tools::SheetRenderer& sheet,
                const std::filesystem::path& out) {
    const auto controller = library.Controller(fmt::format("Assets/Game/Animations/{}.controller.json", kind.controller));
    if (!controller) {
        Log::Error("lookbook: {}", controller.error);
        return false;
    }
    const std::vector<Column> columns = ColumnsOf(*controller.value);
    const int width = Margin * 2 + static_cast<int>(columns.size()) * FramesPerClip * CellWidth;
    const int rows = static_cast<int>(kind.looks.size()) + 1;
    const int height = Margin * 2 + rows * CellHeight;
    sheet.Begin(width, height, Color::FromHex("#e9cf9f"));

    std::ofstream legend(out / fmt::format("{}.txt", kind.controller));
    legend << kind.controller << ": rows are looks, then the walk check; columns, " << FramesPerClip
           << " frames each:\n";
    for (const Column& c : columns) legend << "  " << c.label << " (" << c.clip->name << ", " << c.clip->length << " s)\n";

    int row = 0;
    for (const char* look : kind.looks) {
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
                const float x = static_cast<float>(Margin + (static_cast<int>(c) * FramesPerClip + f) * CellWidth);
                const float y = static_cast<float>(Margin + row * CellHeight);
                sheet.FillRect({x + 1, y + 1, CellWidth - 2, CellHeight - 2},
                               c % 2 == 0 ? Color::FromHex("#f3e6c8") : Color::FromHex("#ecdcb8"));
                sheet.FillRect({x + 6, y + FeetY, CellWidth - 12, 2}, Color::FromHex("#8a5a34"));
                if (!actor->crossed.empty()) sheet.FillRect({x + 4, y + 4, CellWidth - 8, 6}, Color::FromHex("#f08a3c"));
                DrawList list;
                CollectCharacter(*actor->node, list);
                sheet.Draw(list, {x + CellWidth / 2.0f, y + FeetY}, PixelsPerUnit);
            }
        }
        ++row;
    }

    // The walk check: one cycle of the first look, moved left at the walking speed.
    const int move = controller.value->FindState("Move");
    if (move >= 0) {
        std::string missing;
        auto actor = MakeActor(kind.looks.front(), atlas, columns, missing);
        const AnimationClip& walk = *controller.value->states[move].variants.front().clip;
        const float y = static_cast<float>(Margin + row * CellHeight);
        const float travel = kind.walkSpeed * walk.length;
        const float startX = Margin + CellWidth + travel * PixelsPerUnit;
        sheet.FillRect({Margin + 1.0f, y + 1, width - 2.0f * Margin - 2, CellHeight - 2}, Color::FromHex("#f3e6c8"));
        sheet.FillRect({Margin + 6.0f, y + FeetY, width - 2.0f * Margin - 12, 2}, Color::FromHex("#8a5a34"));
        constexpr int Samples = 12;
        actor->player->Play(walk.name);
        for (int i = 0; i <= Samples; ++i) {
            const float t = walk.length * static_cast<float>(i) / Samples;
            actor->player->Update(i == 0 ? 0.0f : walk.length / Samples);
            DrawList list;
            CollectCharacter(*actor->node, list);
            sheet.Draw(list, {startX - kind.walkSpeed * t * PixelsPerUnit, y + FeetY}, PixelsPerUnit, 0.22f);
        }
        legend << "row " << row << ": walk check, " << kind.walkSpeed << " units/s, cycle " << walk.length << " s\n";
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
        Tools::SheetRenderer sheet;
        AssetManager assets(roots, sheet);
        std::shared_ptr<const SpriteAtlas> atlas;
        assets.LoadAsset("Assets/Game/SpriteAtlas/Role.spriteatlas", AssetType::SpriteAtlas, 0,
                         {[&](const AssetHandle& a, const std::any&) { atlas = a->Atlas(); },
                          [](const std::string&, const std::string& error, const std::any&) {
                              Log::Error("lookbook: {}", error);
                          }});
        assets.Update();
        if (!atlas) return 1;
        bool ok = true;
        for (const Kind& kind : Kinds) ok = RenderKind(kind, library, *atlas, sheet, out) && ok;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lookbook: %s\n", e.what());
        return 1;
    }
}
