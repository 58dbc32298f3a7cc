/*
 * Turns recorded text into a checked list of events and hands them to an InputSystem frame by
 * frame. LoadFile opens a file and passes it to Load, which checks the header, parses each line
 * and returns a player only if the whole stream was good. Feed then walks that list with m_Next, a
 * cursor that moves forward only, so a player replays its recording once.
 */
#include "engine/input/InputPlayer.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <fstream>

namespace Korvath::Engine {
namespace {

enum class LineRead { Line, End, TooLong };

// std::getline would grow without bound on a file whose line never ends.
LineRead ReadLine(std::istream& in, std::string& line) {
    line.clear();
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        if (c == '\n') return LineRead::Line;
        // Tested before the push, so a line of exactly InputRecordingMaxLine characters passes and
        // the next character stops the read.
        if (line.size() == InputRecordingMaxLine) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
    return line.empty() ? LineRead::End : LineRead::Line;
}

}  // namespace

InputPlayer::LoadResult InputPlayer::Load(std::istream& in, std::string_view sourceName) {
    const auto fail = [&](std::size_t line, std::string_view what) {
        return LoadResult{.player = std::nullopt, .error = fmt::format("{0}:{1}: {2}", sourceName, line, what)};
    };
    const auto tooLong = [&](std::size_t line) {
        return fail(line, fmt::format("the line is longer than {0} characters", InputRecordingMaxLine));
    };
    std::string line;
    const LineRead first = ReadLine(in, line);
    if (first == LineRead::TooLong) return tooLong(1);
    if (first == LineRead::End) return fail(1, fmt::format("empty recording, expected '{0}'", InputRecordingHeader));
    // A header saved with CRLF keeps its '\r' here. Event lines need no such step, since
    // SplitWords treats '\r' as a blank.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line != InputRecordingHeader) return fail(1, fmt::format("expected the header '{0}'", InputRecordingHeader));

    std::vector<RecordedEvent> events;
    for (std::size_t number = 2;; ++number) {
        const LineRead read = ReadLine(in, line);
        if (read == LineRead::TooLong) return tooLong(number);
        if (read == LineRead::End) break;
        ParsedLine parsed = ParseRecordedEvent(line);
        if (!parsed.error.empty()) return fail(number, parsed.error);
        if (!parsed.event) continue;
        // Feed stops at the first event of a later frame, so an event out of order would be held
        // back behind it. Equal frames are fine: 7, 7, 9 loads, 9, 7 does not.
        if (!events.empty() && parsed.event->frame < events.back().frame)
            return fail(number, fmt::format("frame {0} comes after frame {1}", parsed.event->frame, events.back().frame));
        events.push_back(*parsed.event);
    }
    if (in.bad()) return fail(0, "read error");
    return {.player = InputPlayer(std::move(events)), .error = {}};
}

InputPlayer::LoadResult InputPlayer::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return {.player = std::nullopt, .error = fmt::format("{0}: cannot open the recording", path.string())};
    return Load(in, path.string());
}

void InputPlayer::Feed(InputSystem& input) {
    // Frame() counts finished updates, so the coming Update is one higher: before the first Update
    // this is 1, the lowest frame a recording may hold.
    const std::uint64_t frame = input.Frame() + 1;
    while (m_Next < m_Events.size() && m_Events[m_Next].frame <= frame) {
        const RecordedEvent& recorded = m_Events[m_Next++];
        InputEvent event = recorded.event;
        if (!recorded.target.empty()) {
            std::optional<Vector2> at = m_Resolve ? m_Resolve(recorded.target) : std::nullopt;
            if (!at)
                if (const auto last = m_LastAt.find(event.fingerId); last != m_LastAt.end()) at = last->second;
            if (!at) {
                Log::Warning("Replay, frame {0}: no node '{1}' on screen to touch; the touch is left out.", recorded.frame,
                             recorded.target);
                // m_Next has already moved past this event, so it is dropped and not tried again
                // on the next frame.
                continue;
            }
            event.position = *at;
            // Only touches at nodes are remembered. A touch recorded with coordinates leaves the
            // finger's entry as it was.
            m_LastAt[event.fingerId] = *at;
        }
        input.Enqueue(event);
    }
}

}  // namespace Korvath::Engine
