// The named receivers of animation events on one animator or player. The game
// binds its operations here by name (e.g. "FireHit"); an event whose name has no
// receiver is reported once per name and otherwise ignored.
#pragma once

#include "engine/anim/AnimationClip.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvath::Engine {

class Node;

using AnimationEventHandler = std::function<void(const AnimationEvent&)>;

class AnimationEventHandlers {
public:
    // Replaces an earlier handler of the same name.
    void Add(std::string name, AnimationEventHandler handler);
    void Remove(std::string_view name);
    // `owner` is the animated node, named in the warning about a missing receiver.
    void Dispatch(const AnimationEvent& event, const Node& owner);
    // Delivers and empties the events a step crossed. Handlers may change the
    // animator or destroy its node: delivery runs from a local buffer and stops as
    // soon as the node is gone, leaving `crossed` (the animator's) untouched then.
    void DispatchAll(std::vector<AnimationEvent>& crossed, Node& owner);

private:
    struct Entry {
        std::string name;
        AnimationEventHandler handler;
    };
    std::vector<Entry> m_Entries;
    std::vector<std::string> m_Unhandled;
};

}  // namespace Korvath::Engine
