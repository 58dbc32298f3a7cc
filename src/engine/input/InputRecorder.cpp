/*
 * Writes a recording line by line: the header on construction, then one line per Record call. The
 * stream and clock are held by reference and must outlive the recorder.
 */
#include "engine/input/InputRecorder.h"

#include "engine/input/InputRecording.h"

namespace Korvath::Engine {

InputRecorder::InputRecorder(std::ostream& out, const GameClock& clock) : m_Out(out), m_Clock(clock) {
    m_Out << InputRecordingHeader << '\n' << std::flush;
}

void InputRecorder::Record(const InputEvent& event, std::uint64_t frame) {
    m_Out << FormatRecordedEvent({.frame = frame, .time = m_Clock.Time(), .event = event}) << '\n' << std::flush;
}

}  // namespace Korvath::Engine
