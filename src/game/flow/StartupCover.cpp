/*
 * Takes the renderer's cover away once the school can be seen. Each Update waits, in real time,
 * until SchoolStands or the longest wait has passed, then lowers the cover's alpha until it can be
 * cleared.
 */
#include "game/flow/StartupCover.h"

#include "engine/core/Log.h"
#include "framework/entity/EntityManager.h"
#include "game/entry/AssetUtility.h"
#include "game/entry/GameEntry.h"
#include "game/school/GameScene.h"
#include "game/ui/UIExtension.h"

namespace Korvath {

bool StartupCover::SchoolStands() {
    if (!UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SourceBarForm)) return false;
    for (const Framework::EntityLogic* entity : GameEntry::Entity().GetEntities(AssetUtility::GetEntityAsset("GameScene")))
        if (const auto* scene = GameEntry::Entity().Find<GameScene>(entity->Id()); scene != nullptr && scene->Complete())
            return true;
    return false;
}

void StartupCover::Update(float realElapsed) {
    // With no cover the state starts over, so a later cover gets its own full wait.
    if (m_Renderer.Cover() == nullptr) {
        m_Fading = false;
        m_Waited = 0;
        return;
    }
    if (!m_Fading) {
        // The fade starts with the first complete frame: one more frame under the
        // whole cover would show the player nothing and keep the game from them.
        m_Waited += realElapsed;
        if (SchoolStands()) {
            m_Fading = true;
        } else if (m_Waited >= LongestWait) {
            Engine::Log::Warning("The school did not stand complete within {0} s of start-up; the loading screen goes anyway.",
                                 LongestWait);
            m_Fading = true;
        } else {
            return;
        }
    }
    // The update that ends the wait already takes the first step. Scaling by real time makes a
    // full fade last FadeSeconds at any frame rate.
    const float alpha = m_Renderer.CoverAlpha() - realElapsed / FadeSeconds;
    if (alpha <= 0) m_Renderer.ClearCover();
    else m_Renderer.SetCoverAlpha(alpha);
}

}  // namespace Korvath
