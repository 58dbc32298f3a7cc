// Base of the game's procedures: typed access to the procedure variables shared
// by the whole chain, and the deferred unloading of the scene that was current
// when a procedure was entered. Every override calls these first.
#pragma once

#include "framework/event/EventSubscription.h"
#include "framework/procedure/ProcedureManager.h"

#include <any>
#include <optional>
#include <string>
#include <string_view>

namespace Korvath {

using ProcedureOwner = Framework::ProcedureOwner;

namespace ProcedureVariable {
// Keys of the variables kept by the machine rather than by one procedure, so a value written by
// one state can be read by the next.
inline constexpr std::string_view CurrentSceneName = "CurrentSceneName";
inline constexpr std::string_view NextSceneId = "NextSceneId";
// Written when the scene change starts a music, and compared there next time so that the same
// music is not started again.
inline constexpr std::string_view PreviousBackgroundMusicId = "PreviousBackgroundMusicId";
// The total for the progress display. It is one more than the number of loads, because the main
// procedure adds a step of its own.
inline constexpr std::string_view PreloadResourceCount = "PreloadResourceCount";
// Written when the preload is done. The main procedure takes its presence as the sign that there
// is progress to take over, and removes it at the end.
inline constexpr std::string_view LoadedResourceCount = "LoadedResourceCount";
}  // namespace ProcedureVariable

class ProcedureBase : public Framework::ProcedureBase {
public:
    [[nodiscard]] bool ShouldUnloadPreviousScene() const { return m_ShouldUnloadPreviousScene; }
    // Only records the wish; the next base OnUpdate acts on it. OnEnter withdraws it, so it has to
    // be called after entry.
    void UnloadPreviousScene() { m_ShouldUnloadPreviousScene = true; }
    [[nodiscard]] const std::string& PreviousSceneName() const { return previousSceneName; }

protected:
    void OnEnter(ProcedureOwner& procedureOwner) override;
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;

    [[nodiscard]] static int GetInt(const ProcedureOwner& owner, std::string_view name, int defaultValue = 0) {
        return owner.Variables().GetInt(name, defaultValue);
    }
    static void SetInt(ProcedureOwner& owner, std::string_view name, int value) { owner.Variables().SetInt(name, value); }
    [[nodiscard]] static float GetFloat(const ProcedureOwner& owner, std::string_view name, float defaultValue = 0) {
        return owner.Variables().GetFloat(name, defaultValue);
    }
    static void SetFloat(ProcedureOwner& owner, std::string_view name, float value) { owner.Variables().SetFloat(name, value); }
    [[nodiscard]] static std::optional<std::string> GetString(const ProcedureOwner& owner, std::string_view name) {
        return owner.Variables().GetString(name);
    }
    static void SetString(ProcedureOwner& owner, std::string_view name, std::string value) {
        owner.Variables().SetString(name, std::move(value));
    }
    [[nodiscard]] static bool GetBool(const ProcedureOwner& owner, std::string_view name, bool defaultValue = false) {
        return owner.Variables().GetBool(name, defaultValue);
    }
    static void SetBool(ProcedureOwner& owner, std::string_view name, bool value) { owner.Variables().SetBool(name, value); }

    [[nodiscard]] static int GetNextSceneId(const ProcedureOwner& owner) { return GetInt(owner, ProcedureVariable::NextSceneId, 0); }
    static void SetNextSceneId(ProcedureOwner& owner, int id) { SetInt(owner, ProcedureVariable::NextSceneId, id); }
    [[nodiscard]] static std::optional<std::string> GetCurrentSceneName(const ProcedureOwner& owner) {
        return GetString(owner, ProcedureVariable::CurrentSceneName);
    }
    // Changes the recorded name only and loads nothing. The next procedure to be entered takes
    // this name as its previous scene.
    static void SetCurrentSceneName(ProcedureOwner& owner, std::string name) {
        SetString(owner, ProcedureVariable::CurrentSceneName, std::move(name));
    }

    // Whether an event's user data names this procedure (other systems load assets too).
    [[nodiscard]] bool IsMine(const std::any& userData) const {
        // The pointer form of any_cast gives null for an empty value or another type instead of
        // throwing, so foreign user data simply does not match.
        const auto* owner = std::any_cast<const ProcedureBase*>(&userData);
        return owner != nullptr && *owner == this;
    }
    // Stores exactly the pointer type IsMine casts to. A procedure that passed its own derived
    // pointer instead would not be recognised, since any_cast does not convert between pointer
    // types.
    [[nodiscard]] std::any Self() const { return static_cast<const ProcedureBase*>(this); }

    // Empty when no scene was current on entry, and again once the unloading has been dealt with.
    std::string previousSceneName;

private:
    bool m_ShouldUnloadPreviousScene = false;
};

}  // namespace Korvath
