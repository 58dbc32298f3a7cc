// Writes every input event as it reaches InputSystem, in the format of
// InputRecording.h. Wire it as the system's event listener:
//   input.SetEventListener([&](const InputEvent& e, std::uint64_t f) { recorder.Record(e, f); });
// Each line is flushed at once, so a recording survives a crash of the game.
#pragma once

#include "engine/core/GameClock.h"
#include "engine/input/InputEvent.h"

#include <cstdint>
#include <ostream>

namespace Korvath::Engine {

class InputRecorder {
public:
    // Writes the header at once. The clock gives the T column.
    InputRecorder(std::ostream& out, const GameClock& clock);

    void Record(const InputEvent& event, std::uint64_t frame);
    // False once the stream has failed (disk full, closed file).
    [[nodiscard]] bool Good() const { return static_cast<bool>(m_Out); }

private:
    std::ostream& m_Out;
    const GameClock& m_Clock;
};

}  // namespace Korvath::Engine
