#include "game/school/QueueArea.h"

#include "game/entry/GameEntry.h"
#include "game/school/QueueMember.h"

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

void QueueArea::AddSleeper(int memberId, bool untilQueuesChange) {
    (untilQueuesChange ? m_Sleepers : m_DrawnFrameSleepers).push_back(memberId);
    if (m_DrawnFrameWake.Active()) return;
    // A drawn frame shows every member where it stands; the controller part runs before the entities'.
    m_DrawnFrameWake = GameEntry::App().Loop().Add(Engine::FramePhase::Controller, [this](float, float) {
        if (!GameEntry::App().Loop().Seen()) return;
        WakeSleepers();
        Wake(m_DrawnFrameSleepers);
    });
}

void QueueArea::WakeSleepers() { Wake(m_Sleepers); }

void QueueArea::Wake(std::vector<int>& sleepers) {
    if (sleepers.empty()) return;
    // Waking one may put another to sleep (or this one again): the list is taken first.
    for (const int id : std::exchange(sleepers, {})) {
        if (QueueMember* member = GameEntry::Entity().Find<QueueMember>(id)) member->WakeUp();
    }
}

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
