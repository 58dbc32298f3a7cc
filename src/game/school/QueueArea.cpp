/*
 * Gives queue areas their default spacing and length, and reads the template fields they share:
 * orientation, entrance and tap box. Subclasses supply the actual queue behaviour.
 */
#include "game/school/QueueArea.h"

#include "engine/scene/Node.h"

#include <array>
#include <utility>

namespace Korvath {

void QueueArea::OnInit() {
    m_GapInQueue = 0.5f;
    m_FirstGapInQueue = 0.5f;
    m_MaxQueueLength = 6;
    m_EnqueueWaitDuration = 0;
}

// Without an entrance node the area's own position stands in, so there is always a point to walk
// to.
Engine::Vector3 QueueArea::GetEntrancePosition() const {
    return m_Entrance != nullptr ? m_Entrance->Position() : GetNode().Position();
}

void QueueArea::ReadQueueFields(const nlohmann::json& fields, Framework::TemplateContext& context) {
    static constexpr std::array<std::pair<const char*, Direction>, 5> Names{
        {{"None", Direction::None}, {"Up", Direction::Up}, {"Down", Direction::Down}, {"Left", Direction::Left},
         {"Right", Direction::Right}}};
    if (const auto it = fields.find("Orientation"); it != fields.end()) {
        bool known = false;
        for (const auto& [name, value] : Names) {
            // The type is tested first because get throws on a value that is not a string. A
            // missing Orientation is no error and keeps None.
            if (it->is_string() && it->get<std::string>() == name) {
                m_Orientation = value;
                known = true;
            }
        }
        if (!known) context.Error("Orientation", "expected one of None, Up, Down, Left, Right");
    }
    ReadClickFields(fields, context);
    if (!fields.contains("Entrance")) context.Error("Entrance", "missing node reference");
    context.ResolveNode(fields, "Entrance", [this](Engine::Node& node) { m_Entrance = &node; });
}

}  // namespace Korvath
