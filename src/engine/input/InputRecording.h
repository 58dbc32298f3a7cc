// The text form of recorded input, written by InputRecorder and read by InputPlayer.
//
//   # korvath-input 1
//   F 123 T 4.100000 touch 0 began 540 960
//   F 124 T 4.133333 touch 0 moved 541.5 961
//   F 125 T 4.166667 touch 0 ended 541.5 961
//   F 130 T 4.333333 scroll 0 -1
//   F 131 T 4.366667 pinch 540 960 out
//   F 140 T 4.666667 key back down
//   F 141 T 4.700000 cancel
//
// The first line is the header, exactly. Every other line is one event: "F" and the
// frame whose InputSystem::Update consumed it, "T" and the game time in seconds when
// it arrived (for reading; replay goes by frame), then the event:
//   touch <finger> began|moved|ended|canceled <x> <y>   design pixels
//   touch <finger> began|moved|ended|canceled @<path>   the centre of a screen node, found
//                                                       when the event is fed: the first active
//                                                       node named by the path's first part,
//                                                       anywhere on the screen, then the rest
//                                                       of the path below it (written by hand,
//                                                       so a replay taps the same button on a
//                                                       screen of any shape)
//   scroll <dx> <dy>                                    wheel notches
//   pinch <x> <y> out|in                                desktop pinch at (x, y)
//   key back|space|enter|left|right|up|down down|up
//   secondary down|up <x> <y>                           the right mouse button, design pixels
//   cancel                                              focus lost
// Numbers are written in their shortest exact form, so a replay sees the very same
// floats. Frames never decrease. Blank lines and other lines starting with "#" are
// ignored.
#pragma once

#include "engine/input/InputEvent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Korvath::Engine {

struct RecordedEvent {
    std::uint64_t frame = 0;
    double time = 0;
    InputEvent event;
    std::string target;  // a touch at a screen node's centre ("@path"); empty: at event.position
};

inline constexpr std::string_view InputRecordingHeader = "# korvath-input 1";
// A recorded line is a few dozen characters; a longer one means the file is not a recording.
inline constexpr std::size_t InputRecordingMaxLine = 4096;

[[nodiscard]] std::string FormatRecordedEvent(const RecordedEvent& recorded);

struct ParsedLine {
    std::optional<RecordedEvent> event;  // empty with no error: a comment or blank line
    std::string error;                   // what is wrong with the line, if anything
};
[[nodiscard]] ParsedLine ParseRecordedEvent(std::string_view line);

}  // namespace Korvath::Engine
