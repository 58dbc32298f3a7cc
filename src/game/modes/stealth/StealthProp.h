// The small pieces the stealth roles carry (the hero's fog, a guard's scan
// indicator, marks, soul particles and sword light): scene templates loaded once
// through the resource cache and instantiated under the role's own node.
//
// A load may be answered after the role was hidden, or after a pooled role was
// shown again for someone else; a PropOwner is renewed at every show and hide, so
// an answer meant for an earlier show finds its owner gone and instantiates
// nothing.
#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace Korvath {

class PropOwner {
public:
    // Forgets every load still under way.
    void Renew() { m_Token = std::make_shared<int>(0); }
    [[nodiscard]] std::weak_ptr<int> Token() const { return m_Token; }

private:
    std::shared_ptr<int> m_Token = std::make_shared<int>(0);
};

namespace StealthProp {

// Loads the template at assetPath and, if the owner is still current, places a
// fresh instance under parent and hands it to placed. A template that cannot be
// loaded or instantiated is logged and nothing is placed.
void Load(const PropOwner& owner, Engine::Node& parent, const std::string& assetPath,
          std::function<void(Engine::Node&)> placed);

// Removes the prop (if it is still there) and clears the handle.
void Destroy(Engine::NodeHandle& prop);

}  // namespace StealthProp

}  // namespace Korvath
