/*
 * Records a live input session as text, replays it and expects the same state on the same frames.
 * SDL events go through an InputSystem whose listener feeds an InputRecorder; InputPlayer loads
 * the text and feeds a second InputSystem, which is compared frame by frame. The other tests cover
 * what the loader refuses and how touches written at a node path find their position during
 * replay. In each frame the input must arrive before Update, on the live side and in the replay
 * alike.
 */
#include "engine/input/InputPlayer.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputSystem.h"
#include "SdlEvents.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sstream>
#include <optional>
#include <string>
#include <vector>

using namespace Korvath::Engine;
using namespace SdlEvents;

std::string Describe(const InputSystem& input);  // InputSystemTest.cpp

namespace {

// Events delivered before each frame's update, a session touching every path:
// taps inside one frame, odd window coordinates, fingers, pinch, keys, focus loss.
std::vector<std::vector<SDL_Event>> Session() {
    // Indices left unset stay empty, so the replay must also match on frames without new events.
    // Indices start at 0 but recorded frames at 1: frames[0] is written as "F 1".
    std::vector<std::vector<SDL_Event>> frames(24);
    frames[0] = {Mouse(SDL_MOUSEBUTTONDOWN, 333, 777), Mouse(SDL_MOUSEBUTTONUP, 333, 777)};
    frames[2] = {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEMOTION, 11, 23)};
    frames[3] = {Mouse(SDL_MOUSEMOTION, 17, 29), Finger(SDL_FINGERDOWN, 9, 0.123f, 0.987f)};
    frames[4] = {Finger(SDL_FINGERMOTION, 9, 0.3333333f, 0.6666667f), Finger(SDL_FINGERUP, 9, 0.4f, 0.6f),
                 Mouse(SDL_MOUSEBUTTONUP, 17, 30)};
    frames[6] = {KeyEvent(SDL_KEYDOWN, SDLK_LCTRL), Mouse(SDL_MOUSEMOTION, 200, 300), Wheel(1), Wheel(1)};
    frames[8] = {Wheel(-1)};
    frames[15] = {KeyEvent(SDL_KEYUP, SDLK_LCTRL), Wheel(-2.5f), KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)};
    frames[16] = {KeyEvent(SDL_KEYUP, SDLK_ESCAPE), Finger(SDL_FINGERDOWN, 3, 0.9f, 0.1f)};
    frames[17] = {Finger(SDL_FINGERDOWN, 4, 0.2f, 0.2f), FocusLost()};
    frames[19] = {Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)};
    frames[21] = {Mouse(SDL_MOUSEBUTTONDOWN, 301, 402, SDL_BUTTON_RIGHT)};
    frames[22] = {Mouse(SDL_MOUSEBUTTONUP, 303, 404, SDL_BUTTON_RIGHT)};
    return frames;
}

// Adds scroll, back and secondary button state to what Describe prints, so a difference in any of
// them shows up as a plain text mismatch.
std::string FrameState(const InputSystem& input) {
    return fmt::format("{0}| scroll {1},{2} back {3} secondary {4} {5} at {6},{7}", Describe(input), input.ScrollDelta().x,
                       input.ScrollDelta().y, input.BackPressed(), input.WasSecondaryPressed(), input.IsSecondaryDown(),
                       input.SecondaryPosition().x, input.SecondaryPosition().y);
}

}  // namespace

TEST(InputRecording, ReplayGivesTheSameTouchesOnTheSameFrames) {
    std::vector<std::string> live;
    std::ostringstream recording;
    {
        InputSystem input;
        // The replay below sets no window size, so equal states also show that recorded positions
        // do not depend on the window they came from.
        input.SetWindowSize(719, 1281);  // coordinates that are not round in design pixels
        GameClock clock;
        InputRecorder recorder(recording, clock);
        input.SetEventListener([&](const InputEvent& e, std::uint64_t f) { recorder.Record(e, f); });
        for (const auto& events : Session()) {
            // The clock moves before the events are handled, so the first frame is stamped 1/30 =
            // 0.033333 and not 0, as the check on the start of the recording expects.
            clock.Advance(1.0 / 30);
            for (const SDL_Event& e : events) input.HandleEvent(e);
            input.Update();
            live.push_back(FrameState(input));
        }
        ASSERT_TRUE(recorder.Good());
    }
    ASSERT_TRUE(recording.str().starts_with("# korvath-input 1\nF 1 T 0.033333 touch 0 began "));

    std::istringstream in(recording.str());
    InputPlayer::LoadResult loaded = InputPlayer::Load(in, "session");
    ASSERT_TRUE(loaded.player) << loaded.error;
    InputSystem replay;
    GameClock clock;
    std::ostringstream rerecording;
    InputRecorder recorder(rerecording, clock);
    // Recording the replay as well checks the text itself: positions and times must survive being
    // written, parsed and written again without changing a character.
    replay.SetEventListener([&](const InputEvent& e, std::uint64_t f) { recorder.Record(e, f); });
    for (std::size_t frame = 0; frame < live.size(); ++frame) {
        // Same steps as the live loop, with Feed standing in for HandleEvent. Equal clock steps
        // are also needed for the two recordings to carry equal times.
        clock.Advance(1.0 / 30);
        loaded.player->Feed(replay);
        replay.Update();
        EXPECT_EQ(FrameState(replay), live[frame]) << "frame " << frame + 1;
    }
    EXPECT_TRUE(loaded.player->Finished());
    EXPECT_EQ(rerecording.str(), recording.str()) << "recording a replay writes the same file";
}

TEST(InputRecording, MalformedLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string header = "# korvath-input 1\n";
    const std::string good = "F 1 T 0.0 touch 0 began 1 2\n";
    const Case cases[] = {
        {"", "rec:1: empty recording"},
        {"# korvath-input 2\n", "rec:1: expected the header"},
        {header + good + "F 2 T 0.1 touch 0 wiggled 1 2\n", "rec:3: unknown touch phase 'wiggled'"},
        {header + "\n# note\n" + good + "F x T 0 cancel\n", "rec:5: bad frame number 'x'"},
        {header + "F 0 T 0 cancel\n", "rec:2: bad frame number '0'"},
        {header + "F 3 T 0 touch 0 moved 1 nan\n", "rec:2: bad position '1 nan'"},
        {header + "F 3 T 0 touch -1 moved 1 2\n", "rec:2: bad finger id '-1'"},
        {header + "F 3 T 0 touch 0 moved 1\n", "rec:2: touch needs"},
        {header + "F 3 T 0 touch 0 began @\n", "rec:2: touch needs"},
        {header + "F 3 T 0 touch 0 began @A/B 7\n", "rec:2: bad position '@A/B 7'"},
        {header + "F 3 T 0 key home down\n", "rec:2: unknown key 'home'"},
        {header + "F 3 T 0 key back pressed\n", "rec:2: key state must be down or up"},
        {header + "F 3 T 0 pinch 1 2 sideways\n", "rec:2: pinch needs"},
        {header + "F 3 T 0 secondary click 1 2\n", "rec:2: secondary button state must be down or up"},
        {header + "F 3 T 0 secondary down 1\n", "rec:2: secondary needs"},
        {header + "F 3 T 0 jump\n", "rec:2: unknown event 'jump'"},
        {header + "F 3 T 0\n", "rec:2: expected 'F <frame> T <time> <event>'"},
        {header + "F 3 T 0 cancel\nF 2 T 0 cancel\n", "rec:3: frame 2 comes after frame 3"},
        {std::string(5000, '#'), "rec:1: the line is longer than 4096 characters"},
        {header + good + "F 3 T 0 cancel" + std::string(5000, ' ') + "\n", "rec:3: the line is longer than 4096"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        const InputPlayer::LoadResult loaded = InputPlayer::Load(in, "rec");
        EXPECT_FALSE(loaded.player);
        // Only the start is compared, so a case may leave out the rest of a longer message.
        EXPECT_TRUE(loaded.error.starts_with(c.error)) << loaded.error;
    }
    // A file whose first line never ends is refused without reading it all.
    const InputPlayer::LoadResult endless = InputPlayer::LoadFile("/dev/zero");
    EXPECT_FALSE(endless.player);
    // The device yields zero bytes and no line break, so only the length limit can end the read.
    // The path serves as the name in the message.
    EXPECT_EQ(endless.error, "/dev/zero:1: the line is longer than 4096 characters");

    // Windows line ends are accepted: a line holding only a carriage return counts as blank, and
    // the one after "cancel" does not become part of the event. That leaves two events.
    std::istringstream fine(header + "\r\n" + good + "F 9 T 1.5 cancel\r\n");
    const InputPlayer::LoadResult loaded = InputPlayer::Load(fine, "rec");
    ASSERT_TRUE(loaded.player) << loaded.error;
    EXPECT_EQ(loaded.player->Events().size(), 2u);
}

// A touch written at a node lands on that node's centre wherever the screen put
// it; the finger's end follows the press when the node has gone meanwhile, and
// a touch at a node never seen is left out.
TEST(InputRecording, ATouchAtANodeLandsWhereTheResolverFindsItNow) {
    std::istringstream in(
        "# korvath-input 1\n"
        "F 1 T 0 touch 0 began @Bar/BtnTower\n"
        "F 2 T 0 touch 0 ended @Bar/BtnTower\n"
        "F 3 T 0 touch 1 began @Nowhere\n"
        "F 4 T 0 touch 2 began 5 6\n");
    InputPlayer::LoadResult loaded = InputPlayer::Load(in, "rec");
    ASSERT_TRUE(loaded.player) << loaded.error;
    // Loading keeps the node path as written and does not turn it into a position, so the event
    // prints back with its target.
    EXPECT_EQ(FormatRecordedEvent(loaded.player->Events()[0]), "F 1 T 0.000000 touch 0 began @Bar/BtnTower");
    bool shown = true;
    // Set after loading and asked again as frames are fed, so the answer may change during the
    // replay; here it does once shown turns false.
    loaded.player->SetTargetResolver([&](std::string_view path) -> std::optional<Vector2> {
        if (path == "Bar/BtnTower" && shown) return Vector2{740, 130};
        return std::nullopt;
    });
    InputSystem input;
    std::vector<std::string> seen;
    input.SetEventListener([&](const InputEvent& e, std::uint64_t) {
        seen.push_back(fmt::format("{0} {1},{2}", e.fingerId, e.position.x, e.position.y));
    });
    for (int frame = 0; frame < 4; ++frame) {
        loaded.player->Feed(input);
        input.Update();
        shown = false;  // the button hides itself once pressed
    }
    // Frame 1 resolves to 740,130. In frame 2 the node no longer resolves, so the release reuses
    // the press position. Finger 1 in frame 3 is dropped as its node was never found, and finger 2
    // in frame 4 has plain coordinates. Four recorded events thus give three touches.
    EXPECT_EQ(seen, (std::vector<std::string>{"0 740,130", "0 740,130", "2 5,6"}));
}
