/*
 * Feeds press, move and release points to a click recognizer and checks that only a finger that
 * stayed near its press point counts as a click.
 */
#include "engine/ui/ClickRecognizer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Korvath::Engine;

TEST(ClickRecognizer, AFingerThatStraysIsNeverAClick) {
    struct Case {
        const char* what;
        std::vector<Vector2> moves;  // after a press at (500, 500)
        Vector2 release;
        bool click;
    };
    // The accepted jitter is released 6 and 8 px off, exactly 10 px away, so the limit itself
    // still clicks while 10.5 px does not.
    const Case cases[] = {
        {"tap", {}, {500, 500}, true},
        {"jitter within the radius", {{504, 503}, {497, 498}}, {506, 508}, true},
        {"released just outside", {}, {510.5f, 500}, false},
        {"out and back", {{500, 520}}, {500, 500}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClickRecognizer recognizer;
        recognizer.Press({500, 500});
        for (const Vector2 m : c.moves) recognizer.Move(m);
        EXPECT_EQ(recognizer.Release(c.release), c.click);
        EXPECT_FALSE(recognizer.IsPressed());
    }
    ClickRecognizer idle;
    EXPECT_FALSE(idle.Release({0, 0})) << "a release without a press";
}
