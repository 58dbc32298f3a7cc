// The one owner of the player's school and of the current game mode. The main
// procedure enters, updates and leaves it; the school's agents and screens use
// its coin operations. Creating it runs the start of a game: a first start takes
// the coins from the "Defalut_Resource" parameter and saves a new school; a later
// start loads the saved school, putting right (and reporting) whatever it finds
// damaged, see SaveRepair.
//
// Mode switches share one frame guarded by SwitchingMode: a switch asked for
// while another runs (from a mode's OnEnter or OnLeave) is dropped. A mini-game
// switch asked for from another mini-game returns to the school instead.
#pragma once

#include "engine/scene/Node.h"
#include "game/flow/BaseMode.h"
#include "game/save/SaveRepair.h"
#include "game/save/SchoolInfo.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Korvath {

namespace Engine {
class GlobalLight;
}

class GameController {
public:
    static constexpr int SourceBarFormId = 5;
    static constexpr double ReceptionIncome = 100;

    // Created on first use, after the data tables are loaded.
    [[nodiscard]] static GameController& Instance();

    // Runs the start of a game (tests make their own controllers).
    GameController();
    ~GameController();
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    // userData: the main procedure; FireProgressEvent calls back through it.
    void OnEnter(const std::any& userData);
    void OnUpdate(float elapseSeconds, float realElapseSeconds);
    void OnLeave(bool isShutdown);

    void EnterBusinessMode();
    void EnterAssassinateMode();
    void EnterBattleMode();
    void EnterClimbTowerMode();
    // The frame the four switches share (after their preparation): leave and drop
    // the current mode, make mode current and enter it. Dropped while switching.
    void EnterMode(std::unique_ptr<BaseMode> mode, const std::any& userData);

    // Stores the coin count plus coin (negative to spend) and tells every listener.
    void AddCoin(double coin, bool showTip = false);
    // Replaces the arena of the same slot (moving it to the end) and saves the school.
    void AddArena(const ArenaInfo* info);
    // A purchase as one write: the price is taken and apply's changes to the school
    // are saved together, so a kill at any moment keeps both or neither. False
    // (and nothing changes) when the saved coins do not cover the price.
    bool Purchase(double price, const std::function<void(SchoolInfo&)>& apply);

    [[nodiscard]] bool RemoveTrainee(int traineeEntityId);
    [[nodiscard]] double GetReceptionIncome() const;
    [[nodiscard]] int GetExpectedArena() const;
    void FireProgressEvent();

    // The scene's global light; the start-up sets it when the main scene is shown.
    void SetGlobalLight(Engine::GlobalLight* light);
    // What the procedure calls back on FireProgressEvent (set by OnEnter's user data).
    void SetProgressCallback(std::function<void()> callback) { m_FireProgress = std::move(callback); }

    [[nodiscard]] bool Ready() const { return true; }
    [[nodiscard]] bool SwitchingMode() const { return m_SwitchingMode; }
    [[nodiscard]] BaseMode* GameMode() const { return m_GameMode.get(); }
    [[nodiscard]] std::optional<SchoolInfo>& School() { return m_SchoolInfo; }
    // The open resource bar's serial id, or nothing.
    [[nodiscard]] std::optional<int> SourceBarFormSerialId() const { return m_SourceBarForm; }
    // What the start found damaged and how it was put right; the resource bar
    // tells the player when this is not empty.
    [[nodiscard]] const std::vector<SaveDamage>& SaveDamages() const { return m_SaveDamages; }

private:
    void OnInit();
    // True when the current mode is a mini-game: the switch then goes to the school.
    [[nodiscard]] bool ReturnFromMiniGame();
    void OpenSourceBar();
    void CloseSourceBar();
    void SetLightIntensity(float intensity) const;
    void OnOpenUIFormSuccess(const Framework::GameEventArgs& e);
    void OnOpenUIFormFailure(const Framework::GameEventArgs& e);

    std::function<void()> m_FireProgress;
    std::optional<int> m_SourceBarForm;
    std::optional<int> m_SourceBarOpening;
    bool m_SwitchingMode = false;
    std::unique_ptr<BaseMode> m_GameMode;
    std::optional<SchoolInfo> m_SchoolInfo;
    std::vector<SaveDamage> m_SaveDamages;
    Engine::NodeHandle m_GlobalLight;
    int m_OpenUIFormHandle = 0;
    int m_OpenUIFormFailureHandle = 0;
};

}  // namespace Korvath
