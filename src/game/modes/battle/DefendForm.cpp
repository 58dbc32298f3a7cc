/*
 * Times one tap against a shrinking ring and reports the result as a DefendEventArgs event. OnOpen
 * resets the clock, and OnUpdate advances it until a press or the timeout calls Answer. Answer
 * then starts a short countdown that ends in Close.
 */
#include "game/modes/battle/DefendForm.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/session/events/DefendEventArgs.h"
#include "game/ui/PressEventButton.h"
#include "game/util/TemplateFields.h"

#include <algorithm>
#include <cmath>

namespace Korvath {

void DefendForm::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    const auto bind = [&](const char* key, Engine::NodeHandle& out) { TemplateFields::BindNode(fields, context, key, out); };
    bind("ring", m_Ring);
    bind("target", m_Target);
    bind("tapArea", m_TapArea);
    bind("hint", m_Hint);
}

void DefendForm::OnInit(const std::any& userData) {
    GuiForm::OnInit(userData);
    if (auto* tap = m_TapArea ? m_TapArea->GetComponent<PressEventButton>() : nullptr) {
        tap->SetOnPress([this] {
            // Presses during the closing countdown are ignored, so each opening gives one answer.
            if (m_Answered) return;
            // Negative when the tap is early, positive when late; both edges of the window count
            // as blocked.
            const float offset = m_Elapsed - CloseSeconds;
            Answer(std::abs(offset) <= HalfWindow, offset);
        });
    }
}

void DefendForm::OnOpen(const std::any& userData) {
    GuiForm::OnOpen(userData);
    m_Elapsed = 0;
    m_Answered = false;
    // Below zero means no countdown is running.
    m_CloseIn = -1;
    // The pointer form of any_cast gives null for anything but a bool, which hides the hint.
    const bool* hint = std::any_cast<bool>(&userData);
    if (m_Hint) m_Hint->SetActive(hint != nullptr && *hint);
    if (Engine::Node* ring = m_Ring.Get()) {
        ring->SetLocalScale({StartScale, StartScale, 1});
        if (auto* image = ring->GetComponent<Engine::Image>()) image->SetColor({1, 1, 1, 1});
    }
    if (auto* tap = m_TapArea ? m_TapArea->GetComponent<PressEventButton>() : nullptr) tap->Release();
}

void DefendForm::OnUpdate(float elapsed, float realElapsed) {
    GuiForm::OnUpdate(elapsed, realElapsed);
    if (m_CloseIn >= 0) {
        if ((m_CloseIn -= elapsed) < 0) Close();
        return;
    }
    // Scale reaches 1 exactly at CloseSeconds. With a StartScale of 3, it would be 2 at half that
    // time.
    m_Elapsed += elapsed;
    // Past the circle the ring goes on shrinking: the moment is visibly gone.
    const float scale = std::max(0.4f, StartScale - (StartScale - 1) * (m_Elapsed / CloseSeconds));
    if (Engine::Node* ring = m_Ring.Get()) ring->SetLocalScale({scale, scale, 1});
    // Strictly greater, so a press on the late edge still blocks.
    if (!m_Answered && m_Elapsed > CloseSeconds + HalfWindow) Answer(false, HalfWindow);
}

void DefendForm::Answer(bool blocked, float offset) {
    m_Answered = true;
    m_CloseIn = AnswerSeconds;
    if (Engine::Node* ring = m_Ring.Get())
        if (auto* image = ring->GetComponent<Engine::Image>())
            image->SetColor(blocked ? Engine::Color{0.96f, 0.77f, 0.26f, 1} : Engine::Color{0.85f, 0.3f, 0.25f, 1});
    GameEntry::Event().Fire(DefendEventArgs::Fill(blocked, offset));
}

}  // namespace Korvath
