/*
 * Provides what queue areas share: reading their template fields and putting waiting members to
 * sleep. AddSleeper files a member in one of two lists. WakeSleepers empties matching entries of
 * the list that waits for queue changes, and a controller callback empties both lists on a drawn
 * frame. Either way Wake checks that the member is still shown before calling it.
 */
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

void QueueArea::AddSleeper(QueueMember& member, bool untilQueuesChange) {
    // The cast to void gives the address of the whole object, which can be compared later with one
    // reached through another base class.
    const Sleeper sleeper{member.QueueMemberId(), member.QueueIndex(), &member, dynamic_cast<const void*>(&member)};
    (untilQueuesChange ? m_Sleepers : m_DrawnFrameSleepers).push_back(sleeper);
    // One subscription serves all sleepers and stays in place after they wake.
    if (m_DrawnFrameWake.Active()) return;
    // A drawn frame shows every member where it stands; the controller part runs before the entities'.
    m_DrawnFrameWake = GameEntry::App().Loop().Add(Engine::FramePhase::Controller, [this](float, float) {
        // On a frame that is not drawn, both lists are left as they are.
        if (!GameEntry::App().Loop().Seen()) return;
        // Waking one may put another to sleep (or this one again): the lists are taken first.
        for (const Sleeper& sleeper : std::exchange(m_Sleepers, {})) Wake(sleeper);
        for (const Sleeper& sleeper : std::exchange(m_DrawnFrameSleepers, {})) Wake(sleeper);
    });
}

// Matches are moved out before any is woken, because a woken member may call AddSleeper and change
// the list during the walk. A change at place 2 wakes sleepers of place 2 and leaves those of
// place 1.
void QueueArea::WakeSleepers(int place) {
    if (m_Sleepers.empty()) return;
    std::vector<Sleeper> woken;
    std::erase_if(m_Sleepers, [place, &woken](const Sleeper& s) {
        if (place != -1 && s.place != place) return false;
        woken.push_back(s);
        return true;
    });
    for (const Sleeper& sleeper : woken) Wake(sleeper);
}

void QueueArea::Wake(Sleeper sleeper) {
    const Framework::EntityLogic* shown = GameEntry::Entity().GetEntity(sleeper.id);
    // The stored member pointer is used only after the id still leads to the same object; an id
    // that now belongs to another entity fails the comparison.
    if (shown != nullptr && dynamic_cast<const void*>(shown) == sleeper.object) sleeper.member->WakeUp();
}

Engine::Vector3 QueueArea::GetEntrancePosition() const {
    // Falls back to the area's own node while no entrance is resolved.
    return m_Entrance != nullptr ? m_Entrance->Position() : GetNode().Position();
}

void QueueArea::ReadQueueFields(const nlohmann::json& fields, Framework::TemplateContext& context) {
    static constexpr std::array<std::pair<const char*, Direction>, 5> Names{
        {{"None", Direction::None}, {"Up", Direction::Up}, {"Down", Direction::Down}, {"Left", Direction::Left},
         {"Right", Direction::Right}}};
    if (const auto it = fields.find("Orientation"); it != fields.end()) {
        bool known = false;
        for (const auto& [name, value] : Names) {
            // The type is tested first, since get<std::string>() throws on other JSON types. The
            // match is exact, so "left" is reported as an error; a missing field leaves None.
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
