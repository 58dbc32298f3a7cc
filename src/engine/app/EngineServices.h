// The engine services every game run needs, created once by the application and
// registered with the frame loop in the documented phases: input, then UI pointer
// events, then asset answers (Input); path answers (Controller); routines
// (Routines, EndOfFrame); tweens and animation (TweensAndAnimators); physics
// (Physics); UI scrolling and audio fades (LateUpdate). It also owns the preference
// store (opened in the data folder; flushed when the app goes to the background
// or is ended). A store that cannot be written (a full disk, a read-only folder)
// is played in memory from a copy; one that does not read is kept as it was, the
// game plays a new school in memory, and SaveProblem() tells why until the player
// chooses to start over. and the input
// recording or replay that --record / --play ask for. The sound device is opened
// on another thread (DeferredAudioBackend).
#pragma once

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/AssetManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Subscription.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputSystem.h"
#include "engine/path/PathService.h"
#include "engine/platform/BackgroundFlush.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvath::Engine {

class Application;

class EngineServices {
public:
    // Fails (with a message in error) when the preference store cannot be opened
    // or a recording cannot be read or written.
    struct CreateResult {
        std::unique_ptr<EngineServices> services;
        std::string error;
    };
    [[nodiscard]] static CreateResult Create(Application& app);
    ~EngineServices();

    [[nodiscard]] AssetManager& Assets() { return *m_Assets; }
    [[nodiscard]] InputSystem& Input() { return m_Input; }
    // Groups, mutes and fades per group are the framework sound manager's; this plays.
    [[nodiscard]] AudioBackend& Audio() { return *m_AudioBackend; }
    [[nodiscard]] PreferenceStore& Preferences() { return *m_Preferences; }
    // The saved progress that could not be read at start: why, and which file.
    struct SaveProblem {
        std::string reason;
        std::string file;
    };
    [[nodiscard]] const std::optional<SaveProblem>& UnreadableSave() const { return m_SaveProblem; }
    // Sets the unreadable file aside and keeps what was played since in a new
    // one. Where the old file went; empty with the reason in error when it failed.
    [[nodiscard]] std::string StartOverSave(std::string& error);
    // Where a file that held nothing of the game was moved at start, or empty.
    [[nodiscard]] std::string SaveKeptAside() const;
    [[nodiscard]] RoutineScheduler& Routines() { return *m_Routines; }
    [[nodiscard]] TweenManager& Tweens() { return m_Tweens; }
    [[nodiscard]] AnimationSystem& Animation() { return *m_Animation; }
    [[nodiscard]] EventSystem& UIEvents() { return m_UIEvents; }
    [[nodiscard]] PhysicsWorld& Physics() { return *m_Physics; }
    [[nodiscard]] PathService& Paths() { return m_Paths; }

private:
    EngineServices() = default;

    std::unique_ptr<AssetManager> m_Assets;
    InputSystem m_Input;
    std::optional<InputPlayer> m_Player;
    std::ofstream m_RecordFile;
    std::unique_ptr<InputRecorder> m_Recorder;
    std::unique_ptr<AudioBackend> m_AudioBackend;
    // Held while the store is open (declared first, let go last).
    std::optional<DataFolderLock> m_DataFolderLock;
    std::unique_ptr<PreferenceStore> m_Preferences;
    std::optional<SaveProblem> m_SaveProblem;
    std::unique_ptr<BackgroundFlush> m_BackgroundFlush;
    std::unique_ptr<RoutineScheduler> m_Routines;
    TweenManager m_Tweens;
    std::unique_ptr<AnimationSystem> m_Animation;
    EventSystem m_UIEvents;
    Vector2 m_PointerPosition{DesignWidth / 2.0f, DesignHeight / 2.0f};
    std::unique_ptr<PhysicsWorld> m_Physics;
    PathService m_Paths;
    Subscription m_EventListener;
    Subscription m_LifecycleListener;
    std::vector<Subscription> m_Updates;
};

}  // namespace Korvath::Engine
