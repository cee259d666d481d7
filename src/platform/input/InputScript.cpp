/*
 * Plays a queue of actions into an Input, front first. The building calls append an action and
 * return the script, so they chain; nothing reaches the Input until Feed. Feed goes on to the next
 * action until one needs another frame or closes this one. started_, stage_ and elapsed_ belong to
 * the front action and start afresh with the next, while mouse_ holds until another Mouse action
 * changes it.
 */
#include "platform/input/InputScript.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/input/Input.h"

namespace ek {

namespace {
// Frame steps are floats; a little slack keeps 3 × (1/60) from missing 0.05 s.
constexpr double kTimeSlack = 1e-6;

// Finger 1 becomes 1001, well away from the negative ids of the mouse's fingers.
std::int64_t RawId(int finger) {
    return InputScript::kFingerBase + finger;
}

double ValidSeconds(float seconds) {
    // Written so that NaN fails the test as well and becomes 0.
    if (seconds >= 0.0f) return seconds;
    spdlog::error("input script: negative duration {} s treated as 0", seconds);
    return 0.0;
}
}  // namespace

InputScript& InputScript::Push(Action action) {
    actions_.push_back(action);
    return *this;
}

InputScript& InputScript::Tap(Vec2 position) {
    return Push({Kind::Tap, position});
}
InputScript& InputScript::Press(Vec2 position, int finger) {
    return Push({Kind::Press, position, position, 0.0, finger});
}
InputScript& InputScript::Move(Vec2 position, int finger) {
    return Push({Kind::Move, position, position, 0.0, finger});
}
InputScript& InputScript::Release(Vec2 position, int finger) {
    return Push({Kind::Release, position, position, 0.0, finger});
}
InputScript& InputScript::Hold(Vec2 position, float seconds) {
    return Push({Kind::Hold, position, position, ValidSeconds(seconds)});
}
InputScript& InputScript::Drag(Vec2 from, Vec2 to, float seconds) {
    return Push({Kind::Drag, from, to, ValidSeconds(seconds)});
}
InputScript& InputScript::Key(ek::Key key) {
    Action a{Kind::Key};
    a.key = key;
    return Push(a);
}
InputScript& InputScript::Pad(PadButton button) {
    Action a{Kind::Pad};
    a.pad = button;
    return Push(a);
}
InputScript& InputScript::Back() {
    return Push({Kind::Back});
}
InputScript& InputScript::Wait(float seconds) {
    return Push({Kind::Wait, Vec2(0.0f), Vec2(0.0f), ValidSeconds(seconds)});
}

InputScript& InputScript::Mouse(bool asMouse) {
    Action a{Kind::Mouse};
    // The flag travels in the seconds field; Run reads any positive value as true.
    a.seconds = asMouse ? 1.0 : 0.0;
    return Push(a);
}
InputScript& InputScript::Hover(Vec2 position) {
    return Push({Kind::Hover, position});
}
InputScript& InputScript::KeyDown(ek::Key key) {
    Action a{Kind::KeyDown};
    a.key = key;
    return Push(a);
}
InputScript& InputScript::KeyUp(ek::Key key) {
    Action a{Kind::KeyUp};
    a.key = key;
    return Push(a);
}

// Sends nothing to an Input, so a finger or key that the script put down stays down there. mouse_
// keeps its value too.
void InputScript::Clear() {
    actions_.clear();
    started_ = false;
    stage_ = 0;
    elapsed_ = 0.0;
}

bool InputScript::TimeUp(double seconds) const {
    return elapsed_ + kTimeSlack >= seconds;
}

void InputScript::Feed(Input& input, float frameDelta) {
    // The frame an action starts in adds no time, so its duration counts from that frame.
    if (started_) elapsed_ += frameDelta;
    while (!actions_.empty()) {
        const Step step = Run(actions_.front(), input);
        if (step == Step::Running) {
            started_ = true;
            return;
        }
        actions_.pop_front();
        started_ = false;
        stage_ = 0;
        elapsed_ = 0.0;
        // For Press, Press, Tap, the first frame gets all three downs and the second the tap's up;
        // a following action starts in the third.
        if (step == Step::DoneThisFrame) return;
    }
}

void InputScript::FingerDown(const Action& a, Input& input) const {
    TouchSource source = TouchSource::Screen;
    if (mouse_) source = a.finger == 0 ? TouchSource::MouseButton : TouchSource::MouseGesture;
    input.FingerDown(RawId(a.finger), a.from, source);
}

void InputScript::PressDown(const Action& a, Input& input) const {
    if (a.kind == Kind::Tap) {
        FingerDown(a, input);
    } else if (a.kind == Kind::Key) {
        input.KeyDown(a.key);
    } else {
        // Run sends only Tap, Key and Pad here, so what is left is the pad. LetGo relies on the
        // same.
        input.NoteDevice(InputDevice::Pad);
        input.PadDown(a.pad);
    }
}

void InputScript::LetGo(const Action& a, Input& input) {
    if (a.kind == Kind::Tap)
        input.FingerUp(RawId(a.finger), a.from);
    else if (a.kind == Kind::Key)
        input.KeyUp(a.key);
    else
        input.PadUp(a.pad);
}

InputScript::Step InputScript::Run(Action& a, Input& input) {
    const std::int64_t raw = RawId(a.finger);
    switch (a.kind) {
        case Kind::Press:
            FingerDown(a, input);
            return Step::DoneGoOn;
        case Kind::Mouse:
            mouse_ = a.seconds > 0.0;
            return Step::DoneGoOn;
        case Kind::Hover:
            input.SetHover(a.from);
            return Step::DoneGoOn;
        case Kind::KeyDown:
            input.KeyDown(a.key);
            return Step::DoneGoOn;
        case Kind::KeyUp:
            input.KeyUp(a.key);
            return Step::DoneGoOn;
        case Kind::Move:
            input.FingerMove(raw, a.from);
            return Step::DoneGoOn;
        case Kind::Release:
            input.FingerUp(raw, a.from);
            return Step::DoneGoOn;
        case Kind::Back:
            input.BackKey();
            // The back key is a flag for the frame, so two Backs run in one frame would read as a
            // single press.
            return Step::DoneThisFrame;
        case Kind::Wait:
            // A wait of 0 is over at once and the next action runs in the same frame.
            return TimeUp(a.seconds) ? Step::DoneGoOn : Step::Running;
        case Kind::Tap:
        case Kind::Key:
        case Kind::Pad:
            // The down and the up fall in different frames, so readers can react to the press
            // before the release arrives.
            if (!started_) {
                PressDown(a, input);
                return Step::Running;
            }
            LetGo(a, input);
            return Step::DoneThisFrame;
        case Kind::Hold:
            if (!started_) {
                FingerDown(a, input);
                return Step::Running;
            }
            // Checked from the second frame on, so even a hold of 0 seconds keeps the finger down
            // until the next frame.
            if (!TimeUp(a.seconds)) return Step::Running;
            input.FingerUp(raw, a.from);
            return Step::DoneThisFrame;
        case Kind::Drag:
            if (!started_) {
                FingerDown(a, input);
                return Step::Running;
            }
            // The arrival at the end point has a frame of its own before the lift. With 0.1 second
            // frames, a 0.2 second drag from x 0 to 100 is down at 0, then at 50, then at 100, and
            // lifts in the fourth frame.
            if (stage_ == 1) {
                input.FingerUp(raw, a.to);
                return Step::DoneThisFrame;
            }
            if (TimeUp(a.seconds)) {
                input.FingerMove(raw, a.to);
                stage_ = 1;
            } else {
                // A zero duration has already passed TimeUp, so the divisor is positive here.
                const float t = static_cast<float>(std::min(1.0, elapsed_ / a.seconds));
                input.FingerMove(raw, glm::mix(a.from, a.to, t));
            }
            return Step::Running;
    }
    // Each kind returns inside the switch; a value outside the enum would end here and be dropped
    // from the queue.
    return Step::DoneGoOn;
}

}  // namespace ek
