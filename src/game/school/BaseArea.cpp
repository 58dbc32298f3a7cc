/*
 * Decides whether a world point hits an area's tap box and whether a press and release there count
 * as a click. The box comes from the template through ReadClickFields and follows the node's
 * position. A click passes from OnPointerClick to the virtual OnClick, where a kind of area can
 * add its own screen through OpenForm.
 */
#include "game/school/BaseArea.h"

#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/session/SoundExtension.h"
#include "game/ui/UIExtension.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace Korvath {

namespace {

// Serves the log line in OpenForm only; a form not listed still opens and is logged as "another
// form".
const char* FormName(UIFormId form) {
    switch (form) {
    case UIFormId::BuildForm: return "BuildForm";
    case UIFormId::RecruitUpgradeForm: return "RecruitUpgradeForm";
    case UIFormId::ArenaUpgradeForm: return "ArenaUpgradeForm";
    case UIFormId::ReceptionUpgradeForm: return "ReceptionUpgradeForm";
    default: return "another form";
    }
}

}  // namespace

const std::string& BaseArea::Name() const { return GetNode().Name(); }

// Writes out only on success, so the caller's default survives an absent or malformed field.
// Absence is no error; a wrong shape is reported.
bool BaseArea::ReadVector2Field(const nlohmann::json& fields, const char* key, Engine::Vector2& out, Framework::TemplateContext& context) {
    const auto it = fields.find(key);
    if (it == fields.end()) return false;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        context.Error(key, "expected [x, y]");
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

void BaseArea::ReadClickFields(const nlohmann::json& fields, Framework::TemplateContext& context) {
    (void)ReadVector2Field(fields, "ClickOffset", m_ClickOffset, context);
    // The sign is checked only when a size was read. Zero is accepted and leaves the area without
    // a box, as Contains treats it.
    if (ReadVector2Field(fields, "ClickSize", m_ClickSize, context) && (m_ClickSize.x < 0 || m_ClickSize.y < 0)) {
        context.Error("ClickSize", "expected a size of 0 or more");
        m_ClickSize = {};
    }
}

// The offset is added to the world position as it is, so the node's scale and rotation do not move
// the box.
Engine::Vector2 BaseArea::ClickCentre() const {
    const Engine::Vector3 p = GetNode().Position();
    return {p.x + m_ClickOffset.x, p.y + m_ClickOffset.y};
}

bool BaseArea::Contains(Engine::Vector2 world) const {
    if (m_ClickSize.x <= 0 || m_ClickSize.y <= 0 || !GetNode().ActiveInHierarchy()) return false;
    const Engine::Vector2 centre = ClickCentre();
    // Edges count as inside: a centre x of 5 and a width of 4 accept x from 3 to 7.
    return std::abs(world.x - centre.x) <= m_ClickSize.x / 2 && std::abs(world.y - centre.y) <= m_ClickSize.y / 2;
}

void BaseArea::OnPointerClick(const Engine::PointerEventData& eventData) {
    // A finger that travelled was panning the camera, not tapping.
    if (Engine::Vector2::Distance(eventData.pressPosition, eventData.position) >= ClickDistance) return;
    OnClick();
}

void BaseArea::OnClick() { SoundExtension::PlaySound(Constant::Sound::ButtonTap); }

void BaseArea::OpenForm(UIFormId form, std::any userData) const {
    Engine::Log::Info("Area '{0}' opens {1}.", Name(), FormName(form));
    (void)UIExtension::OpenUIForm(GameEntry::UI(), form, std::move(userData));
}

}  // namespace Korvath
