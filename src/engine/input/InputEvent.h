// One input happening, already in design coordinates: what InputSystem consumes,
// what InputRecorder writes and InputPlayer reads back. SDL events become these
// in InputSystem::HandleEvent; a replay feeds them in directly.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>

namespace Korvath::Engine {

enum class Key { Back, Space, Enter, Left, Right, Up, Down, Count };

enum class InputEventType {
    TouchBegan,  // fingerId, position
    TouchMoved,  // fingerId, position
    TouchEnded,  // fingerId, position
    TouchCanceled,  // fingerId; made by InputSystem when a Cancel meets a touch
    Scroll,      // delta: wheel notches, y > 0 away from the user
    Pinch,       // position = centre; delta.x = +1 spread (zoom in), -1 close
    KeyDown,     // key
    KeyUp,       // key
    SecondaryDown,  // position: the secondary (right) mouse button went down there
    SecondaryUp,    // position
    Cancel,      // focus lost: every touch is canceled, every key released
};

struct InputEvent {
    InputEventType type = InputEventType::TouchBegan;
    int fingerId = 0;
    Vector2 position;
    Vector2 delta;
    Key key = Key::Back;
    constexpr bool operator==(const InputEvent&) const = default;
};

[[nodiscard]] std::string_view KeyName(Key key);
// Key::Count when the name is unknown.
[[nodiscard]] Key KeyFromName(std::string_view name);

}  // namespace Korvath::Engine
