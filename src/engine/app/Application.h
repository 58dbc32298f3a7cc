// The application shell: starts SDL, opens the portrait window (or renders
// offscreen for a screenshot, or nothing at all headless), and runs the frame
// loop on a fixed 1/30 s step so every run with the same seed is the same run.
// In a window it sleeps to keep real time once the start-up has ended (the game
// says when its scene is in: EndStartup; the end is the first frame after that
// whose scene no start-up cover hides whole); headless it runs as fast as it can, and no frame is
// seen (FrameLoop::Seen), so updates skip what only shows on screen.
// The output is never letterboxed: the screen's shape decides how much of the
// world and of the screens' layout is seen (ScreenFit).
// Other modules hook in through the frame loop's phases and the event listeners.
#pragma once

#include "engine/app/ApplicationOptions.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Subscription.h"
#include "engine/render/ScreenFit.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace Korvath::Engine {

class EngineServices;
class PixelRenderBackend;
class TtfFaces;
class TtfTextRenderer;

class Application {
public:
    static constexpr double FrameSeconds = 1.0 / 30.0;
    // Frames that run unpaced at most while the start-up has not ended.
    static constexpr std::uint64_t StartupFrames = 90;
    using EventListener = std::function<void(const SDL_Event&)>;

    explicit Application(ApplicationOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens what the options ask for; 0 when it went well, else the exit code (a
    // message has been printed). A reset without a display is all a run does:
    // it returns 0 and CanRun() stays false.
    [[nodiscard]] int Start();
    // Pictures (asset names) the start-up asks for at once: a run that draws
    // decodes them while its window opens. Before Start.
    void DecodeAhead(std::vector<std::string> assetNames) { m_AheadNames = std::move(assetNames); }
    [[nodiscard]] bool CanRun() const { return m_Services != nullptr; }
    // Runs until quit, --seconds or the screenshot; returns the exit code.
    [[nodiscard]] int Run();
    void Quit() { m_Quit = true; }
    // The game calls it once its first playable scene has been entered: the frame
    // drawn next ends the start-up (printed, and the run ended, with --startup-report).
    void EndStartup() { m_StartupEnded = true; }
    // --seconds counts the time played: while the game plays through the time it
    // was away, the count waits, and it starts again from zero when that ends.
    void HoldPlayedTime();
    void RestartPlayedTime();
    // Seconds counted towards --seconds so far.
    [[nodiscard]] double PlayedTime() const;

    [[nodiscard]] const ApplicationOptions& Options() const { return m_Options; }
    [[nodiscard]] FrameLoop& Loop() { return m_Loop; }
    [[nodiscard]] Node& WorldRoot() { return *m_World; }
    [[nodiscard]] Node& ScreenRoot() { return *m_Screen; }
    [[nodiscard]] Node& CameraNode() { return *m_CameraNode; }
    [[nodiscard]] RenderSystem& Renderer() { return *m_RenderSystem; }
    [[nodiscard]] TextureFactory& Textures() { return *m_Backend; }
    // Assets, input, audio, preferences, routines, tweens, animation (after Start).
    [[nodiscard]] EngineServices& Services() { return *m_Services; }
    // Every SDL event, in arrival order, before the frame that follows it, while
    // the returned subscription lives.
    [[nodiscard]] Subscription AddEventListener(EventListener listener);
    // The player left (true) or came back (false): the app went to the background
    // or the window was hidden or minimised, or the reverse (AppPresence.h). No
    // frame runs while away. Told once per change, before that event's listeners,
    // while the returned subscription lives.
    using PresenceListener = std::function<void(bool away)>;
    [[nodiscard]] Subscription AddPresenceListener(PresenceListener listener);
    [[nodiscard]] bool Away() const { return m_Away; }
    // What the window's or the system's events set; a test stands in for them here.
    void SetAway(bool away);
    // How the window (or the screenshot, or a headless run's --size) shows the
    // design; its conversions take window coordinates as SDL events report them.
    [[nodiscard]] ScreenFit WindowFit() const;
    // The widest the game's screen is shown: a desktop window wider than that
    // keeps the portrait game in its middle with dressed sides.
    [[nodiscard]] static float WidestAspect();
    // What the platform reports the cutouts take, in window pixels; the screen's
    // layout follows at once.
    void SetSafeAreaInsets(const Insets& insets);

private:
    void RemoveEventListener(int handle);
    void RemovePresenceListener(int handle);
    [[nodiscard]] static bool DisplayAvailable();
    // The faces are opened meanwhile on another thread, and taken once the window is up.
    [[nodiscard]] int OpenVideo(bool offscreen, std::future<TtfFaces>& faces);
    void PumpEvents();
    [[nodiscard]] bool Reached(double seconds) const;
    [[nodiscard]] int ConfirmReset();
    void ReportStartup() const;
    // Nothing covers the scene, or the cover has begun to fade.
    [[nodiscard]] bool SceneShows() const;
    // Whether this frame of the start-up goes undrawn.
    [[nodiscard]] bool SkipsStartupDraw() const;
    void FitScreen();

    ApplicationOptions m_Options;
    std::vector<std::string> m_AheadNames;
    FrameLoop m_Loop;
    std::unique_ptr<Node> m_World, m_Screen;
    Node* m_CameraNode = nullptr;
    SDL_Window* m_Window = nullptr;
    bool m_SdlStarted = false;
    std::unique_ptr<RenderBackend> m_Backend;
    PixelRenderBackend* m_PixelBackend = nullptr;  // the backend when it draws: null headless
    std::unique_ptr<TtfTextRenderer> m_Text;
    std::unique_ptr<RenderSystem> m_RenderSystem;
    std::unique_ptr<EngineServices> m_Services;
    std::vector<std::pair<int, EventListener>> m_Listeners;
    int m_NextListener = 1;
    std::vector<std::pair<int, PresenceListener>> m_PresenceListeners;
    int m_NextPresenceListener = 1;
    bool m_Away = false;
    SubscriptionAnchor m_Anchor;
    Subscription m_Draw;
    bool m_Quit = false;
    bool m_StartupEnded = false;
    bool m_StartupShown = false;
    bool m_Rushing = false;  // Run's unpaced start-up frames
    std::uint64_t m_LastDrawn = 0;  // performance counter at the last drawn frame with a picture; 0 before it
    bool m_PlayedTimeHeld = false;
    double m_PlayedFrom = 0, m_PlayedFromReal = 0;  // the clock's game and real time when the count began
    bool m_ScreenshotDone = false;
    int m_ExitCode = 0;
};

}  // namespace Korvath::Engine
