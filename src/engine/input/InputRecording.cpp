/*
 * Converts between a recorded event and its one-line text form, in both directions.
 * FormatRecordedEvent writes the line; ParseRecordedEvent splits a line into words, checks the
 * common "F <frame> T <time>" part, then reads the rest by the kind of event. The two must change
 * together, because a word written by one has to be understood by the other. Neither keeps any
 * state, and the order of frames is left to the caller.
 */
#include "engine/input/InputRecording.h"

#include "engine/core/DecimalText.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <type_traits>
#include <vector>

namespace Korvath::Engine {
namespace {

// Meant for the four touch types only; whatever is not began, moved or ended comes out as
// canceled.
std::string_view PhaseName(InputEventType type) {
    switch (type) {
        case InputEventType::TouchBegan: return "began";
        case InputEventType::TouchMoved: return "moved";
        case InputEventType::TouchEnded: return "ended";
        default: return "canceled";
    }
}

// The words are views into line, not copies, so the text behind it must outlive them. Runs of
// blanks count as one separator, and a blank line gives no words.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be a number: "12" is read, "12x" fails because parsing stops before the end.
// For integers, a value too large for T fails too, as does a minus sign on an unsigned type such
// as the frame. Callers must not use out after a false.
template <typename T>
bool ParseNumber(std::string_view word, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        const std::optional<T> value = ParseDecimal<T>(word);
        if (value) out = *value;
        return value.has_value();
    } else {
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
        return ec == std::errc() && end == word.data() + word.size();
    }
}

// Infinity and NaN are refused here, so a position or scroll amount from a recording is always an
// ordinary number.
bool ParseFinite(std::string_view word, float& out) { return ParseNumber(word, out) && std::isfinite(out); }

}  // namespace

std::string FormatRecordedEvent(const RecordedEvent& r) {
    const InputEvent& e = r.event;
    // The time is rounded to six decimals, which is enough for reading. The coordinates below use
    // plain {}, which writes the shortest text that parses back to the same float.
    const std::string head = fmt::format("F {0} T {1:.6f} ", r.frame, r.time);
    switch (e.type) {
        case InputEventType::TouchBegan:
        case InputEventType::TouchMoved:
        case InputEventType::TouchEnded:
        case InputEventType::TouchCanceled:
            // A target wins over the position, which is then not written at all.
            if (!r.target.empty()) return fmt::format("{0}touch {1} {2} @{3}", head, e.fingerId, PhaseName(e.type), r.target);
            return fmt::format("{0}touch {1} {2} {3} {4}", head, e.fingerId, PhaseName(e.type), e.position.x, e.position.y);
        case InputEventType::Scroll: return fmt::format("{0}scroll {1} {2}", head, e.delta.x, e.delta.y);
        case InputEventType::Pinch:
            // Only the sign of delta.x survives: any value above 0 is written as "out" and read
            // back as exactly 1, the rest as "in" and -1.
            return fmt::format("{0}pinch {1} {2} {3}", head, e.position.x, e.position.y, e.delta.x > 0 ? "out" : "in");
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            return fmt::format("{0}key {1} {2}", head, KeyName(e.key), e.type == InputEventType::KeyDown ? "down" : "up");
        case InputEventType::SecondaryDown:
        case InputEventType::SecondaryUp:
            return fmt::format("{0}secondary {1} {2} {3}", head, e.type == InputEventType::SecondaryDown ? "down" : "up",
                               e.position.x, e.position.y);
        case InputEventType::Cancel: return head + "cancel";
    }
    return head;
}

ParsedLine ParseRecordedEvent(std::string_view line) {
    const std::vector<std::string_view> w = SplitWords(line);
    // An empty result, with neither event nor error, tells the caller to skip the line.
    if (w.empty() || w[0].starts_with('#')) return {};
    const auto fail = [](std::string message) { return ParsedLine{.event = std::nullopt, .error = std::move(message)}; };
    RecordedEvent r;
    // The shortest event is "F 141 T 4.7 cancel", five words, so w[0] to w[4] can be read freely
    // after this check.
    if (w.size() < 5 || w[0] != "F" || w[2] != "T")
        return fail("expected 'F <frame> T <time> <event>'");
    // Frame 0 is the state before the first Update, so no Update could have consumed an event with
    // that number.
    if (!ParseNumber(w[1], r.frame) || r.frame == 0) return fail(fmt::format("bad frame number '{0}'", w[1]));
    if (!ParseNumber(w[3], r.time) || !std::isfinite(r.time)) return fail(fmt::format("bad time '{0}'", w[3]));
    const std::string_view kind = w[4];
    // Counts the words after the kind. "F 123 T 4.1 touch 0 began 540 960" has nine words, so args
    // is 4 and they sit in w[5] to w[8]. Each branch must check args before it reads them.
    const std::size_t args = w.size() - 5;
    InputEvent& e = r.event;
    if (kind == "touch") {
        // The count comes first because w[7] exists only with three or more arguments. A bare "@"
        // names no node and is refused. The path is a single word, so it cannot contain blanks.
        const bool atNode = args == 3 && w[7].size() > 1 && w[7].front() == '@';
        if (args != 4 && !atNode) return fail("touch needs <finger> <phase> <x> <y> or <finger> <phase> @<path>");
        if (!ParseNumber(w[5], e.fingerId) || e.fingerId < 0) return fail(fmt::format("bad finger id '{0}'", w[5]));
        if (w[6] == "began") e.type = InputEventType::TouchBegan;
        else if (w[6] == "moved") e.type = InputEventType::TouchMoved;
        else if (w[6] == "ended") e.type = InputEventType::TouchEnded;
        else if (w[6] == "canceled") e.type = InputEventType::TouchCanceled;
        else return fail(fmt::format("unknown touch phase '{0}'", w[6]));
        // The position keeps its default here; InputPlayer::Feed fills it in once the node has
        // been looked up.
        if (atNode) r.target = std::string(w[7].substr(1));
        else if (!ParseFinite(w[7], e.position.x) || !ParseFinite(w[8], e.position.y))
            return fail(fmt::format("bad position '{0} {1}'", w[7], w[8]));
    } else if (kind == "scroll") {
        e.type = InputEventType::Scroll;
        if (args != 2 || !ParseFinite(w[5], e.delta.x) || !ParseFinite(w[6], e.delta.y)) return fail("scroll needs <dx> <dy>");
    } else if (kind == "pinch") {
        e.type = InputEventType::Pinch;
        if (args != 3 || !ParseFinite(w[5], e.position.x) || !ParseFinite(w[6], e.position.y) || (w[7] != "out" && w[7] != "in"))
            return fail("pinch needs <x> <y> out|in");
        e.delta = {w[7] == "out" ? 1.0f : -1.0f, 0};
    } else if (kind == "key") {
        if (args != 2) return fail("key needs <name> down|up");
        e.key = KeyFromName(w[5]);
        // KeyFromName answers Key::Count for an unknown name. It must not get through, since
        // InputSystem uses the key as an index into arrays of exactly Count entries.
        if (e.key == Key::Count) return fail(fmt::format("unknown key '{0}'", w[5]));
        if (w[6] == "down") e.type = InputEventType::KeyDown;
        else if (w[6] == "up") e.type = InputEventType::KeyUp;
        else return fail(fmt::format("key state must be down or up, not '{0}'", w[6]));
    } else if (kind == "secondary") {
        if (args != 3) return fail("secondary needs down|up <x> <y>");
        if (w[5] == "down") e.type = InputEventType::SecondaryDown;
        else if (w[5] == "up") e.type = InputEventType::SecondaryUp;
        else return fail(fmt::format("secondary button state must be down or up, not '{0}'", w[5]));
        if (!ParseFinite(w[6], e.position.x) || !ParseFinite(w[7], e.position.y))
            return fail(fmt::format("bad position '{0} {1}'", w[6], w[7]));
    } else if (kind == "cancel") {
        if (args != 0) return fail("cancel takes nothing");
        e.type = InputEventType::Cancel;
    } else {
        return fail(fmt::format("unknown event '{0}'", kind));
    }
    return {.event = r, .error = {}};
}

}  // namespace Korvath::Engine
