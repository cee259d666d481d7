/*
 * Plays scripted touches and keys into an Input at a fixed step and checks the frame in which each
 * one shows. A script is built by chained calls, then Feed runs after each BeginFrame and sends
 * what is due in that frame. Most tests go through Play, which turns the touches of each frame
 * into letters, so a whole run compares as a list of strings. Others step the frames themselves to
 * read positions or keys.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace {

using ek::Input;
using ek::InputScript;
using ek::Key;
using ek::TouchPhase;
using ek::Vec2;

// A step of 0.1 s keeps the expected lists short: a 0.3 s wait is three frames.
constexpr float kStep = 0.1f;

// Runs frames until the script is done and one more frame has passed, recording each frame
// as a letter per touch: B began, M moved, S stationary, E ended, '-' no touch.
std::vector<std::string> Play(InputScript& script, Input& input, int maxFrames = 100) {
    // maxFrames bounds the run, so a script that never finishes gives a wrong list instead of a
    // hang.
    std::vector<std::string> frames;
    for (int i = 0; i < maxFrames; ++i) {
        input.BeginFrame(kStep);
        script.Feed(input, kStep);
        std::string letters;
        for (int t = 0; t < input.TouchCount(); ++t) {
            switch (input.GetTouch(t).phase) {
                case TouchPhase::Began:
                    letters += 'B';
                    break;
                case TouchPhase::Moved:
                    letters += 'M';
                    break;
                case TouchPhase::Stationary:
                    letters += 'S';
                    break;
                case TouchPhase::Ended:
                    letters += 'E';
                    break;
                case TouchPhase::Canceled:
                    letters += 'C';
                    break;
            }
        }
        frames.push_back(letters.empty() ? "-" : letters);
        // Done can be true while the last finger is still listed as ended, so the loop also waits
        // for an empty list. That is why the expected lists close with "-".
        if (script.Done() && input.TouchCount() == 0) break;
    }
    return frames;
}

TEST(InputScript, TapIsDownThenUpTheNextFrame) {
    Input input;
    InputScript script;
    script.Tap({50, 60}).Wait(0.3f).Tap({70, 80});
    const auto frames = Play(script, input);
    // The wait starts the frame after the tap's release and lasts three 0.1 s frames.
    const std::vector<std::string> expected = {"B", "E", "-", "-", "-", "B", "E", "-"};
    EXPECT_EQ(frames, expected);
}

TEST(InputScript, HoldLastsItsSeconds) {
    Input input;
    InputScript script;
    // Down in the first frame and up in the fourth, three steps of 0.1 s later, with two
    // stationary frames between.
    script.Hold({5, 5}, 0.3f);
    const auto frames = Play(script, input);
    const std::vector<std::string> expected = {"B", "S", "S", "E", "-"};
    EXPECT_EQ(frames, expected);
}

TEST(InputScript, DragMovesInAStraightLineAndEndsAtTheTarget) {
    Input input;
    InputScript script;
    script.Drag({0, 0}, {100, 50}, 0.4f);
    std::vector<Vec2> positions;
    // The loop stops as soon as the script is done, without a further BeginFrame, so the ended
    // finger can still be read below.
    for (int i = 0; i < 10 && !script.Done(); ++i) {
        input.BeginFrame(kStep);
        script.Feed(input, kStep);
        positions.push_back(input.GetTouch(0).position);
    }
    ASSERT_EQ(positions.size(), 6u);  // down, 4 moves, up
    EXPECT_EQ(positions[0], Vec2(0, 0));
    // Index 2 is the second of four moves, so half of the way to (100, 50): (50, 25).
    EXPECT_NEAR(positions[2].x, 50, 1e-3);
    EXPECT_NEAR(positions[2].y, 25, 1e-3);
    EXPECT_EQ(positions[4], Vec2(100, 50));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(positions[5], Vec2(100, 50));
}

TEST(InputScript, PressMoveReleaseShareFramesForTwoFingers) {
    Input input;
    InputScript script;
    // Steps without a length share a frame until a Wait. Each 0.1 s wait here passes to the next
    // frame, giving both presses, then both moves, then both releases.
    script.Press({10, 10}, 0)
        .Press({90, 10}, 1)
        .Wait(0.1f)
        .Move({0, 10}, 0)
        .Move({100, 10}, 1)
        .Wait(0.1f)
        .Release({0, 10}, 0)
        .Release({100, 10}, 1);
    const auto frames = Play(script, input);
    const std::vector<std::string> expected = {"BB", "MM", "EE", "-"};
    EXPECT_EQ(frames, expected);
}

TEST(InputScript, KeysAndBack) {
    Input input;
    InputScript script;
    // The key takes two frames, down and then up, and Back follows in the third.
    script.Key(Key::R).Back();
    input.BeginFrame(kStep);
    script.Feed(input, kStep);
    EXPECT_TRUE(input.KeyPressed(Key::R));
    input.BeginFrame(kStep);
    script.Feed(input, kStep);
    EXPECT_TRUE(input.KeyReleased(Key::R));
    EXPECT_FALSE(input.BackKeyPressed());
    input.BeginFrame(kStep);
    script.Feed(input, kStep);
    EXPECT_TRUE(input.BackKeyPressed());
    EXPECT_TRUE(script.Done());
}

TEST(InputScript, SameFramesOnEveryRunWithAFixedStep) {
    // Each run makes its own Input and script, so nothing carries over from the first to the
    // second.
    auto run = [] {
        Input input;
        InputScript script;
        // 0.25 s is no whole number of 0.1 s steps, so the leftover time has to be handled alike
        // in both runs.
        script.Wait(0.25f).Hold({1, 1}, 0.5f).Drag({0, 0}, {9, 9}, 0.2f).Tap({3, 3});
        return Play(script, input);
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
