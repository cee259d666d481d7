#pragma once
#include <cstdint>
#include <deque>

#include "platform/core/Math.h"
#include "platform/input/Key.h"
#include "platform/input/Pad.h"

namespace ek {

class Input;

// Touches and keys played into an Input frame by frame, for headless runs and tests. Actions
// run one after another; with a fixed frame step the result is the same on every run.
//
// Timing, with frame A the frame an action starts in:
//  Tap        down in A, up in A+1;
//  Hold       down in A, up in the first frame at least `seconds` after A;
//  Drag       down at `from` in A, moving in a straight line to reach `to` in the first frame at
//             least `seconds` after A, up in the frame after that;
//  Key        key down in A, up in A+1;   Back  the back key in A;
//  Pad        a pad button down in A (the pad becomes the last device), up in A+1;
//  Wait       the next action starts in the first frame at least `seconds` after A;
//  Press, Move, Release  take no frame: the next action runs in the same frame (so two Press
//             calls put two fingers down together).
//  Mouse      takes no frame: from here on finger 0 is played as the mouse's left button and
//             the other fingers as those of a mouse gesture (or all again as fingers on the
//             screen).
//  Hover      takes no frame: the mouse rests there with no button down.
//  KeyDown, KeyUp  take no frame: a key held over the actions between them (Ctrl for a Key).
// After Tap, Hold, Drag, Key, Pad and Back the next action starts one frame later.
class InputScript {
  public:
    InputScript& Tap(Vec2 position);
    InputScript& Press(Vec2 position, int finger = 0);
    InputScript& Move(Vec2 position, int finger = 0);
    InputScript& Release(Vec2 position, int finger = 0);
    InputScript& Hold(Vec2 position, float seconds);
    InputScript& Drag(Vec2 from, Vec2 to, float seconds);
    InputScript& Key(ek::Key key);
    InputScript& Pad(PadButton button);
    InputScript& Back();
    InputScript& Wait(float seconds);
    InputScript& Mouse(bool asMouse);
    InputScript& Hover(Vec2 position);
    InputScript& KeyDown(ek::Key key);
    InputScript& KeyUp(ek::Key key);

    // Called once a frame, after Input::BeginFrame; `frameDelta` is that frame's step.
    void Feed(Input& input, float frameDelta);
    bool Done() const { return actions_.empty(); }
    size_t PendingActions() const { return actions_.size(); }
    void Clear();

    // Raw finger ids this script uses: kFingerBase + finger.
    static constexpr std::int64_t kFingerBase = 1000;

  private:
    enum class Kind {
        Tap,
        Press,
        Move,
        Release,
        Hold,
        Drag,
        Key,
        Pad,
        Back,
        Wait,
        Mouse,
        Hover,
        KeyDown,
        KeyUp
    };
    struct Action {
        Kind kind;
        Vec2 from{0.0f};
        Vec2 to{0.0f};
        double seconds = 0.0;
        int finger = 0;
        ek::Key key = ek::Key::Unknown;
        PadButton pad = PadButton::Unknown;
    };
    // What running the front action this frame did.
    enum class Step { Running, DoneThisFrame, DoneGoOn };

    InputScript& Push(Action action);
    Step Run(Action& action, Input& input);
    // The down and up halves of Tap, Key and Pad.
    void PressDown(const Action& action, Input& input) const;
    void FingerDown(const Action& action, Input& input) const;
    static void LetGo(const Action& action, Input& input);
    bool TimeUp(double seconds) const;

    std::deque<Action> actions_;
    bool started_ = false;  // the front action has run in an earlier frame
    int stage_ = 0;         // Drag: 1 once `to` is reached
    double elapsed_ = 0.0;  // seconds since the front action started
    bool mouse_ = false;    // finger 0 is the mouse
};

}  // namespace ek
