#include "engine/app/Application.h"

#include "engine/app/AppPresence.h"
#include "engine/app/EngineServices.h"
#include "engine/assets/AssetManager.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/LeakCheckLibraries.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/PixelRenderBackend.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/text/TtfTextRenderer.h"
#include "engine/ui/Canvas.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif


#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <optional>
#include <string_view>

namespace Korvath::Engine {
namespace {

// A phone always has its screen; a desktop may have none.
#if defined(KORVATH_ANDROID)
constexpr bool OnPhone = true;
#else
constexpr bool OnPhone = false;
#endif

}  // namespace

Application::Application(ApplicationOptions options)
    : m_Options(std::move(options)),
      m_World(std::make_unique<Node>("World")),
      m_Screen(std::make_unique<Node>("Screen")) {
    m_CameraNode = &m_World->CreateChild("Main Camera");
    m_CameraNode->AddComponent<Camera>();
}

Application::~Application() {
    TextRenderer::SetCurrent(nullptr);
    Screen::Set({});
    m_RenderSystem.reset();
    m_Text.reset();
    // Scene nodes may hold textures and routines: they go before the services
    // (assets, scheduler), and those before the backend that made the textures.
    m_World.reset();
    m_Screen.reset();
    m_Services.reset();
    m_Backend.reset();
    if (m_Window != nullptr) SDL_DestroyWindow(m_Window);
    if (m_SdlStarted) SDL_Quit();
}

bool Application::DisplayAvailable() {
    return OnPhone || std::getenv("SDL_VIDEODRIVER") != nullptr || std::getenv("DISPLAY") != nullptr ||
           std::getenv("WAYLAND_DISPLAY") != nullptr;
}

int Application::OpenVideo(bool offscreen, std::future<TtfFaces>& faces) {
    if (offscreen) {
        // Offscreen still gives an OpenGL renderer (EGL), with no display at all.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    } else if (!DisplayAvailable()) {
        std::fputs("korvath: no display available (use --headless or --screenshot)\n", stderr);
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (offscreen)
            std::fprintf(stderr, "korvath: cannot start offscreen rendering: %s\n", SDL_GetError());
        else
            std::fputs("korvath: no display available (use --headless or --screenshot)\n", stderr);
        return 1;
    }
    m_SdlStarted = true;
    // The game is laid out upright: a phone keeps it so however it is turned.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    // Android's back key reaches the game as a key instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A phone's window is full screen: SDL's activity then hides the system bars
    // (immersive) and lays the game out edge to edge, and what a cutout or a bar
    // shown by a swipe still covers comes from the activity as the safe area, once.
    const Uint32 windowed = OnPhone ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    RenderPath path = ChosenRenderPath();
    m_Window = CreateWindowFor(path, "Korvath", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_Options.windowWidth,
                               m_Options.windowHeight, offscreen ? Uint32{SDL_WINDOW_HIDDEN} : windowed);
    std::string error = m_Window == nullptr ? SDL_GetError() : "";
    std::unique_ptr<PixelRenderBackend> backend = m_Window != nullptr ? OpenRenderBackend(m_Window, path, error) : nullptr;
    if (backend == nullptr) {
        std::fprintf(stderr, "korvath: cannot open a renderer: %s\n", error.c_str());
        return 1;
    }
    KeepLibrariesLoadedForTheLeakCheck();
    Log::Info("Drawing with {}", backend->Describe());
    if (offscreen && !backend->SetOffscreenTarget(m_Options.screenshotWidth, m_Options.screenshotHeight)) return 1;
    m_PixelBackend = backend.get();
    m_PixelBackend->SetWidestAspect(WidestAspect());
    m_Backend = std::move(backend);
    TtfFaces opened = faces.get();  // the font library is the opening thread's until then
    m_Text = std::make_unique<TtfTextRenderer>(*m_Backend);
    if (m_Text->LoadFonts(std::move(opened))) TextRenderer::SetCurrent(m_Text.get());
    return 0;
}

int Application::Start() {
#if defined(__GLIBC__)
    // Large buffers (decoded picture bands, the driver's textures) come from the
    // system and go back to it when freed. glibc would raise this threshold after
    // the first such free and keep the later ones in a heap it seldom returns.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    Log::SetConsoleLevel(m_Options.logLevel);
    Random::Seed(m_Options.seed);
    m_Loop.Clock().SetTimeScale(m_Options.timeScale);
    const bool screenshot = !m_Options.screenshotPath.empty();
    // The reset needs only the terminal: it runs before any display is asked for,
    // and without one it is all there is to do.
    if (m_Options.reset) {
        if (const int code = ConfirmReset(); code != 0) return code;
        if (!screenshot && !m_Options.headless && !DisplayAvailable()) return 0;
    }
    std::optional<PicturesAhead> ahead;
    if (screenshot || !m_Options.headless) {
        // The window takes a while to open, mostly on one core: the pictures
        // decode meanwhile on another.
        ahead.emplace(AssetRoots{m_Options.assetsDir, m_Options.generatedAssetsDir}, m_AheadNames);
        std::future<TtfFaces> faces = std::async(std::launch::async, [fonts = m_Options.assetsDir + "/fonts/"] {
            return TtfFaces(fonts + "NotoSansSC-Regular.otf", fonts + "NotoSansSC-Bold.otf");
        });
        if (const int code = OpenVideo(screenshot, faces); code != 0) return code;
    } else {
        m_Backend = std::make_unique<NullRenderBackend>();
    }
    FitScreen();
    // Headless nothing is ever drawn, so no frame is seen.
    m_Loop.SetSeen(m_PixelBackend != nullptr);
    m_RenderSystem = std::make_unique<RenderSystem>(*m_Backend);
    m_RenderSystem->AddWorldRoot(*m_World);
    m_RenderSystem->AddScreenRoot(*m_Screen);
    m_RenderSystem->SetCamera(m_CameraNode);
    EngineServices::CreateResult services = EngineServices::Create(*this);
    if (!services.services) {
        std::fprintf(stderr, "korvath: %s\n", services.error.c_str());
        return 1;
    }
    m_Services = std::move(services.services);
    if (ahead) m_Services->Assets().Adopt(std::move(*ahead));
    m_Draw = m_Loop.Add(FramePhase::Draw, [this](float, float) {
        if (m_PixelBackend == nullptr || !m_Loop.Seen()) return;  // headless or fast-forwarding
        if (m_Options.screenshotPath.empty()) {
            if (SkipsStartupDraw()) return;
            m_RenderSystem->Render();
            if (m_RenderSystem->Stats().items > 0) m_LastDrawn = SDL_GetPerformanceCounter();
        } else if (Reached(m_Options.screenshotAt)) {
            m_RenderSystem->Render();
            m_ScreenshotDone = true;
            if (!m_PixelBackend->SavePng(m_Options.screenshotPath)) m_ExitCode = 1;
        }
    });
    return 0;
}

int Application::ConfirmReset() {
    const std::filesystem::path dir =
        m_Options.dataDir.empty() ? SqlitePreferenceStore::DefaultDirectory() : std::filesystem::path(m_Options.dataDir);
    // A game playing on the folder would write its coins back over the reset: a
    // half-deleted school. The folder is taken before anything is asked.
    std::string busy;
    const std::optional<DataFolderLock> lock = DataFolderLock::Acquire(dir, busy);
    if (!lock) {
        std::fprintf(stderr, "korvath: %s\n", busy.c_str());
        return 1;
    }
    std::fputs("Delete all saved progress (coins, school, settings)? Type 'yes' to confirm: ", stdout);
    std::fflush(stdout);
    char answer[16] = {};
    if (std::fgets(answer, sizeof answer, stdin) == nullptr || std::string_view(answer).substr(0, 3) != "yes") {
        std::fputs("korvath: nothing was deleted\n", stderr);
        return 1;
    }
    try {
        SqlitePreferenceStore::Open(dir)->DeleteAll();
    } catch (const PreferenceStoreError& e) {
        std::fprintf(stderr, "korvath: the saved progress cannot be opened and was left untouched: %s\n", e.what());
        return 1;
    }
    std::fputs("Saved progress deleted.\n", stdout);
    return 0;
}

void Application::HoldPlayedTime() { m_PlayedTimeHeld = true; }

void Application::RestartPlayedTime() {
    m_PlayedTimeHeld = false;
    m_PlayedFrom = m_Loop.Clock().Time();
    m_PlayedFromReal = m_Loop.Clock().RealTime();
}

double Application::PlayedTime() const {
    if (m_PlayedTimeHeld) return 0;
    const GameClock& clock = m_Loop.Clock();
    return clock.TimeScale() > 0 ? clock.Time() - m_PlayedFrom : clock.RealTime() - m_PlayedFromReal;
}

bool Application::Reached(double seconds) const {
    // With the game paused (time scale 0), time limits count real time instead.
    const GameClock& clock = m_Loop.Clock();
    const double now = clock.TimeScale() > 0 ? clock.Time() : clock.RealTime();
    return now >= seconds - 1e-9;
}

Subscription Application::AddEventListener(EventListener listener) {
    m_Listeners.emplace_back(m_NextListener, std::move(listener));
    return m_Anchor.Make<&Application::RemoveEventListener>(*this, m_NextListener++);
}

void Application::RemoveEventListener(int handle) {
    std::erase_if(m_Listeners, [&](const auto& entry) { return entry.first == handle; });
}

float Application::WidestAspect() {
#if defined(__ANDROID__)
    return 0;  // held upright: the activity is locked to portrait
#else
    return ScreenFit::DesktopWidestAspect;
#endif
}

ScreenFit Application::WindowFit() const {
    int w = m_Options.screenshotWidth, h = m_Options.screenshotHeight;
    if (m_Window != nullptr && m_Options.screenshotPath.empty()) SDL_GetWindowSize(m_Window, &w, &h);
    return ScreenFit::For(w, h, m_Options.safeArea, WidestAspect());
}

Subscription Application::AddPresenceListener(PresenceListener listener) {
    m_PresenceListeners.emplace_back(m_NextPresenceListener, std::move(listener));
    return m_Anchor.Make<&Application::RemovePresenceListener>(*this, m_NextPresenceListener++);
}

void Application::RemovePresenceListener(int handle) {
    std::erase_if(m_PresenceListeners, [&](const auto& entry) { return entry.first == handle; });
}

void Application::SetAway(bool away) {
    if (away == m_Away) return;
    m_Away = away;
    const auto listeners = m_PresenceListeners;  // a listener may add or remove listeners
    for (const auto& [handle, listener] : listeners) listener(away);
}

void Application::FitScreen() {
    if (const ScreenFit fit = WindowFit(); !(fit == Screen::Current())) Canvas::SetScreen(fit);
    // The engine's own camera (the splash, the demos) keeps the whole design in sight.
    m_CameraNode->GetComponent<Camera>()->SetOrthographicSize(Camera::DesignFitSize());
}

void Application::SetSafeAreaInsets(const Insets& insets) {
    m_Options.safeArea = insets;
    FitScreen();
}

void Application::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) m_Quit = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FitScreen();
        if (const PresenceChange change = PresenceChangeOf(event); change != PresenceChange::None)
            SetAway(change == PresenceChange::Left);
        const auto listeners = m_Listeners;  // a listener may add or remove listeners
        for (const auto& [handle, listener] : listeners) listener(event);
    }
}

void Application::ReportStartup() const {
    // Wall-clock milliseconds, so that the process that launched the game can
    // subtract its own launch time.
    const auto epoch = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    std::printf("STARTUP {\"first_frame_epoch_ms\": %lld, \"frames\": %llu}\n", static_cast<long long>(epoch.count()),
                static_cast<unsigned long long>(m_Loop.Clock().FrameCount()));
    std::fflush(stdout);
}

bool Application::SkipsStartupDraw() const {
    // The start-up's frames run back to back, many times faster than the game's
    // frame rate, and until the scene shows each would paint the same loading
    // picture again: a whole-screen fill that keeps the player from the game. So
    // after the first picture the rush draws one frame per frame time at most,
    // and always the one that first shows the scene. Frames a caller ticks
    // itself (tests, benchmarks) are all drawn.
    if (!m_Rushing || m_LastDrawn == 0 || (m_StartupEnded && SceneShows())) return false;
    const auto frame = static_cast<Uint64>(FrameSeconds * static_cast<double>(SDL_GetPerformanceFrequency()));
    return SDL_GetPerformanceCounter() - m_LastDrawn < frame;
}

bool Application::SceneShows() const { return m_RenderSystem->Cover() == nullptr || m_RenderSystem->CoverAlpha() < 1; }

int Application::Run() {
    // A window keeps real time once the start-up has ended: the start-up's own
    // frames (loading, every answer a frame later) run back to back, since waiting
    // out each one's 1/30 s would only keep the player from the game longer.
    const bool windowed = m_PixelBackend != nullptr && m_Options.screenshotPath.empty();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 next = 0;
    m_Rushing = windowed;
    while (!m_Quit) {
        if (m_SdlStarted) PumpEvents();
        if (m_Away && m_SdlStarted) {
            // Nothing runs unseen: the game pays the time away when the player is back.
            SDL_WaitEventTimeout(nullptr, 250);
            next = 0;
            continue;
        }
        m_Loop.Tick(FrameSeconds);
        // The start-up is over with the first frame that shows the game's scene:
        // a frame still under the whole start-up cover shows the player nothing new.
        const bool shown = m_StartupEnded && SceneShows();
        if (shown && m_Options.startupReport) {
            ReportStartup();
            break;
        }
        if (shown && !m_StartupShown) {
            m_StartupShown = true;
#if defined(__GLIBC__)
            // What the start-up freed (its loading, its scenes) goes back to the system.
            malloc_trim(0);
#endif
        }
        if (m_ScreenshotDone) break;
        if (m_Options.seconds && !m_PlayedTimeHeld && PlayedTime() >= *m_Options.seconds - 1e-9) break;
        // A start-up that never ends (a missing asset keeps the loading screen up)
        // still ends its rush after StartupFrames.
        if (windowed && (shown || m_Loop.Clock().FrameCount() >= StartupFrames)) {
            m_Rushing = false;
            if (next == 0) next = SDL_GetPerformanceCounter();
            next += static_cast<Uint64>(FrameSeconds * frequency);
            const Uint64 now = SDL_GetPerformanceCounter();
            if (now < next) {
                SDL_Delay(static_cast<Uint32>(static_cast<double>(next - now) * 1000.0 / frequency));
            } else if (static_cast<double>(now - next) > 0.25 * frequency) {
                next = now;  // far behind (a stall): do not rush to catch up
            }
        }
    }
    m_Rushing = false;
    return m_ExitCode;
}

}  // namespace Korvath::Engine
