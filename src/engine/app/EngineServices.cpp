#include "engine/app/EngineServices.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include "engine/app/Application.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/ui/UiTweenTargets.h"

#include <SDL_thread.h>

namespace Korvath::Engine {

EngineServices::~EngineServices() {
    // Off the loop first: its updates use everything below.
    m_Updates.clear();
}

namespace {

// The centre, in design pixels, of the screen node a replayed touch names: the
// first active node called by the path's first part, then the rest below it.
std::optional<Vector2> ScreenNodeCentre(Node& screen, std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Node* found = nullptr;
    screen.Visit([&](Node& node) {
        if (found != nullptr || node.Name() != head || !node.ActiveInHierarchy()) return;
        const Node* target = rest.empty() ? &node : node.Find(rest);
        if (target != nullptr && target->ActiveInHierarchy() && target->GetComponent<RectTransform>() != nullptr) found = target;
    });
    if (found == nullptr) return std::nullopt;
    const Rect& r = found->GetComponent<RectTransform>()->GetRect();
    return Canvas::ToCanvasSpace(*found).Apply({r.x + r.width / 2, r.y + r.height / 2});
}

}  // namespace

EngineServices::CreateResult EngineServices::Create(Application& app) {
    std::unique_ptr<EngineServices> s(new EngineServices());
    const ApplicationOptions& options = app.Options();
    FrameLoop& loop = app.Loop();

    const std::filesystem::path dir =
        options.dataDir.empty() ? SqlitePreferenceStore::DefaultDirectory() : std::filesystem::path(options.dataDir);
    // One game per folder: a second one would silently overwrite the first one's purchases.
    std::string busy;
    s->m_DataFolderLock = DataFolderLock::Acquire(dir, busy);
    const std::string file = (dir / SqlitePreferenceStore::FileName).string();
    std::error_code ec;
    if (!s->m_DataFolderLock)
        return {nullptr, std::filesystem::exists(file, ec) ? busy : "there is no saved progress yet, and none can be kept: " + busy};
    const auto playUnreadable = [&](const PreferenceStoreError& e) {
        // Kept as it was: the player chooses on screen whether to start over.
        Log::Error("The saved progress cannot be read and is left untouched; a new school plays in memory: {0}", e.what());
        s->m_SaveProblem = SaveProblem{e.what(), file};
        s->m_Preferences = SqlitePreferenceStore::OpenInMemory(dir, StoreFailure::Damaged, false);
    };
    try {
        s->m_Preferences = SqlitePreferenceStore::Open(dir);
    } catch (const PreferenceStoreError& e) {
        if (e.Failure() == StoreFailure::Damaged) {
            playUnreadable(e);
        } else {
            // The game plays on what was saved and says it cannot save.
            Log::Error("The progress cannot be saved in {0}; the game plays on in memory: {1}", dir.string(), e.what());
            try {
                s->m_Preferences = SqlitePreferenceStore::OpenInMemory(dir, e.Failure());
            } catch (const PreferenceStoreError& unreadable) {
                playUnreadable(unreadable);
            }
        }
    }
    s->m_BackgroundFlush = std::make_unique<BackgroundFlush>(*s->m_Preferences);
    // Also during a replay: leaving the foreground is the system's, not the player's.
    s->m_LifecycleListener =
        app.AddEventListener([flush = s->m_BackgroundFlush.get()](const SDL_Event& e) { flush->HandleEvent(e); });

    if (!options.playPath.empty()) {
        InputPlayer::LoadResult loaded = InputPlayer::LoadFile(options.playPath);
        if (!loaded.player) return {nullptr, "cannot replay " + loaded.error};
        s->m_Player = std::move(loaded.player);
        s->m_Player->SetTargetResolver([&app](std::string_view path) -> std::optional<Vector2> {
            // The top of the screen first: the node a finger would reach.
            const std::vector<Node*> roots = app.Renderer().ScreenRoots();
            for (auto it = roots.rbegin(); it != roots.rend(); ++it)
                if (std::optional<Vector2> at = ScreenNodeCentre(**it, path)) return at;
            return std::nullopt;
        });
    }
    if (!options.recordPath.empty()) {
        s->m_RecordFile.open(options.recordPath, std::ios::trunc);
        if (!s->m_RecordFile) return {nullptr, "cannot write the recording " + options.recordPath};
        s->m_Recorder = std::make_unique<InputRecorder>(s->m_RecordFile, loop.Clock());
        s->m_Input.SetEventListener(
            [rec = s->m_Recorder.get()](const InputEvent& e, std::uint64_t frame) { rec->Record(e, frame); });
    }

    EngineServices* self = s.get();
    s->m_Input.SetWindowToDesign([&app](Vector2 window) { return app.WindowFit().OutputToDesign(window); });
    // A replay stands in for the devices: live events would make it diverge.
    if (!s->m_Player) s->m_EventListener = app.AddEventListener([self](const SDL_Event& e) { self->m_Input.HandleEvent(e); });

    // The frame begins with input (a replay feeds it first), the UI's pointer
    // events, then asset answers.
    s->m_Updates.push_back(loop.Add(FramePhase::Input, [self](float, float) {
        if (self->m_Player) self->m_Player->Feed(self->m_Input);
        self->m_Input.Update();
        const auto touches = self->m_Input.Touches();
        if (!touches.empty()) self->m_PointerPosition = touches.front().position;
        self->m_UIEvents.Process({.touches = touches,
                                  .scrollDelta = self->m_Input.ScrollDelta(),
                                  .pointerPosition = self->m_PointerPosition,
                                  .backKeyHeld = self->m_Input.IsKeyDown(Key::Back)});
    }));
    s->m_Assets = std::make_unique<AssetManager>(AssetRoots{options.assetsDir, options.generatedAssetsDir}, app.Textures());
    s->m_Updates.push_back(s->m_Assets->AttachTo(loop));

    // The device opens beside the start-up, never in its way; a screenshot plays
    // nothing and leaves the sound device alone.
    if (options.headless || !options.screenshotPath.empty()) {
        s->m_AudioBackend = std::make_unique<SilentAudioBackend>();
    } else {
        s->m_AudioBackend = std::make_unique<DeferredAudioBackend>([] {
            SdlMixerBackend::OpenResult audio = SdlMixerBackend::Open({});
            // SDL keeps per-thread data (its error text) and frees it by itself only
            // on threads it made; this one ends right after.
            SDL_TLSCleanup();
            return DeferredAudioBackend::Opened{std::move(audio.backend), std::move(audio.error)};
        });
    }
    s->m_Updates.push_back(loop.Add(FramePhase::LateUpdate, [self](float, float real) { self->m_AudioBackend->Update(real); }));

    s->m_Paths.Install(loop);
    s->m_Updates.push_back(loop.Add(FramePhase::LateUpdate, [self, &loop](float elapsed, float) { self->m_UIEvents.Update(elapsed, loop.Seen()); }));
    s->m_Physics = std::make_unique<PhysicsWorld>();
    s->m_Physics->Install(loop);

    s->m_Routines = std::make_unique<RoutineScheduler>(loop.Clock());
    s->m_Routines->AddToFrameLoop(loop);
    s->m_Tweens.AddToFrameLoop(loop);
    RegisterUiTweenTargets(s->m_Tweens.Targets());
    s->m_Animation = std::make_unique<AnimationSystem>(loop);
    s->m_Animation->AddRoot(app.WorldRoot());
    s->m_Animation->AddRoot(app.ScreenRoot());
    return {std::move(s), {}};
}

std::string EngineServices::StartOverSave(std::string& error) {
    auto* store = dynamic_cast<SqlitePreferenceStore*>(m_Preferences.get());
    if (store == nullptr || !m_SaveProblem) return {};
    try {
        const std::filesystem::path aside = store->StartOver();
        Log::Info("The unreadable save was set aside as {0}; a new one is kept in {1}.", aside.string(), store->Path().string());
        m_SaveProblem.reset();
        return aside.string();
    } catch (const PreferenceStoreError& e) {
        error = e.what();
        Log::Error("The game could not start over: {0}", error);
        return {};
    }
}

std::string EngineServices::SaveKeptAside() const {
    const auto* store = dynamic_cast<const SqlitePreferenceStore*>(m_Preferences.get());
    return store ? store->KeptAside().string() : std::string();
}

}  // namespace Korvath::Engine
