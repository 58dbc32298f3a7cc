// Replays a recording (InputRecording.h) into an InputSystem instead of SDL input:
// call Feed right before each InputSystem::Update, and the system shows the same
// Touches() on the same frame numbers as the recorded run. While playing, the app
// must not pass SDL input events to the system.
//
// A recording with any malformed line is refused as a whole (a half replay would
// drive the game somewhere the recorded run never went); the error names the
// source and the line number.
#pragma once

#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"

#include <filesystem>
#include <functional>
#include <map>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Korvath::Engine {

struct InputPlayerLoadResult;

class InputPlayer {
public:
    using LoadResult = InputPlayerLoadResult;
    [[nodiscard]] static LoadResult Load(std::istream& in, std::string_view sourceName);
    [[nodiscard]] static LoadResult LoadFile(const std::filesystem::path& path);

    // Where a touch recorded at a node ("@path") lands, in design pixels; none
    // when the node is not on screen.
    using TargetResolver = std::function<std::optional<Vector2>(std::string_view path)>;
    void SetTargetResolver(TargetResolver resolver) { m_Resolve = std::move(resolver); }

    // Enqueues every event recorded for frames up to the system's next frame. A
    // touch at a node that cannot be found lands where that finger last was (a
    // button that hid itself on the press), else it is left out with a warning.
    void Feed(InputSystem& input);
    [[nodiscard]] bool Finished() const { return m_Next == m_Events.size(); }
    [[nodiscard]] std::span<const RecordedEvent> Events() const { return m_Events; }

private:
    explicit InputPlayer(std::vector<RecordedEvent> events) : m_Events(std::move(events)) {}

    std::vector<RecordedEvent> m_Events;
    std::size_t m_Next = 0;
    TargetResolver m_Resolve;
    std::map<int, Vector2> m_LastAt;  // by finger, for touches at nodes
};

struct InputPlayerLoadResult {
    std::optional<InputPlayer> player;
    std::string error;  // "<source>:<line>: <what>" when player is empty
};

}  // namespace Korvath::Engine
