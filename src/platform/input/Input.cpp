/*
 * Gathers raw finger, key and pad events into a state that readers query for the rest of the
 * frame. BeginFrame has to run before a frame's events, since it drops ended fingers, applies ends
 * held over from the last frame and clears the presses. Events find their finger by the device's
 * raw id, while readers use the small fingerId. The pointer queries answer from one primary
 * finger, whose last position is kept after it is gone.
 */
#include "platform/input/Input.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace ek {

void Input::BeginFrame(float frameDelta) {
    frameDelta_ = frameDelta;
    // Done before the pending ends are applied below, so a finger that ends there stays listed for
    // this whole frame.
    std::erase_if(fingers_, [](const Finger& f) { return !f.touch.IsHeld(); });
    for (Finger& f : fingers_) {
        f.touch.deltaTime = frameDelta;
        f.touch.deltaPosition = Vec2(0.0f);
        f.frameStartPosition = f.touch.position;
        if (f.endPending)
            ApplyPendingEnd(f);
        else
            f.touch.phase = TouchPhase::Stationary;
    }
    // A primary that ended last frame has just been dropped, so its release was readable for a
    // full frame before another finger takes over.
    if (!Primary()) ChoosePrimary();
    UpdatePointerPosition();
    pressed_.reset();
    released_.reset();
    padPressed_.reset();
    padStep_ = IVec2(0);
    backPressed_ = false;
    secondDoubleClick_ = false;
}

void Input::ApplyPendingEnd(Finger& finger) {
    finger.endPending = false;
    finger.touch.phase = finger.pendingPhase;
    finger.touch.deltaPosition = finger.pendingPosition - finger.touch.position;
    finger.touch.position = finger.pendingPosition;
}

void Input::FingerDown(std::int64_t rawId, Vec2 position, TouchSource source) {
    if (FindLive(rawId)) {
        spdlog::debug("input: finger {} went down twice; taken as a move", rawId);
        FingerMove(rawId, position);
        return;
    }
    // Taken before the list grows, so the new entry cannot itself count as the user of an id.
    const int fingerId = SmallestFreeFingerId();
    Finger& f = fingers_.emplace_back();
    f.rawId = rawId;
    f.touch.fingerId = fingerId;
    f.touch.position = position;
    f.touch.deltaTime = frameDelta_;
    f.touch.phase = TouchPhase::Began;
    f.touch.source = source;
    f.frameStartPosition = position;
    if (source == TouchSource::Screen) hover_.reset();
    keysUsedLast_ = false;
    // The id stays set through the frame in which the primary ends, so a finger that lands then
    // waits for BeginFrame to choose it.
    if (primaryFingerId_ < 0) primaryFingerId_ = f.touch.fingerId;
    UpdatePointerPosition();
}

void Input::FingerMove(std::int64_t rawId, Vec2 position) {
    Finger* f = FindLive(rawId);
    if (!f || f->endPending) return;
    f->touch.position = position;
    // A finger that began this frame stays Began; its movement counts from the next frame.
    if (f->touch.phase != TouchPhase::Began) {
        // Measured from the frame's start and not from the last event, so several moves add up: x
        // going 10, 14, 20 in one frame gives 10.
        f->touch.deltaPosition = position - f->frameStartPosition;
        if (f->touch.deltaPosition != Vec2(0.0f)) f->touch.phase = TouchPhase::Moved;
    }
    UpdatePointerPosition();
}

void Input::FingerUp(std::int64_t rawId, Vec2 position) {
    if (Finger* f = FindLive(rawId)) EndFinger(*f, TouchPhase::Ended, position);
}

void Input::FingerCancel(std::int64_t rawId) {
    if (Finger* f = FindLive(rawId)) EndFinger(*f, TouchPhase::Canceled, f->touch.position);
}

void Input::CancelAll() {
    // A finger already waiting for its end is skipped and keeps the phase it was lifted with.
    for (Finger& f : fingers_)
        if (f.touch.IsHeld() && !f.endPending) EndFinger(f, TouchPhase::Canceled, f.touch.position);
    // Goes through KeyUp so that each held key also reports a release this frame. Pad buttons have
    // no such report and are just cleared.
    for (int i = 0; i < kKeyCount; ++i)
        if (held_.test(static_cast<size_t>(i))) KeyUp(static_cast<Key>(i));
    padHeld_.reset();
}

void Input::PadDown(PadButton button) {
    const size_t i = PadIndex(button);
    // A second down without an up between is no new press.
    if (padHeld_.test(i)) return;
    padHeld_.set(i);
    padPressed_.set(i);
}

void Input::PadUp(PadButton button) {
    padHeld_.reset(PadIndex(button));
}

// A finger down and up in frame 5 reads Began in frame 5 and takes its end phase in frame 6; frame
// 7 drops it.
void Input::EndFinger(Finger& finger, TouchPhase phase, Vec2 position) {
    if (finger.touch.phase == TouchPhase::Began) {
        // Seen as Began this frame; the end shows next frame so the tap is not lost.
        finger.endPending = true;
        finger.pendingPhase = phase;
        finger.pendingPosition = position;
        return;
    }
    finger.touch.deltaPosition = position - finger.frameStartPosition;
    finger.touch.position = position;
    finger.touch.phase = phase;
    UpdatePointerPosition();
}

void Input::KeyDown(Key key) {
    const size_t i = Index(key);
    if (held_.test(i)) return;  // auto-repeat
    held_.set(i);
    pressed_.set(i);
    // Auto-repeat has returned above, so a key kept down does not claim this back after a finger
    // went down.
    keysUsedLast_ = true;
    if (key == Key::Escape) BackKey();
}

void Input::KeyUp(Key key) {
    const size_t i = Index(key);
    // An up for a key already released, as after CancelAll, reports no second release.
    if (!held_.test(i)) return;
    held_.reset(i);
    released_.set(i);
}

void Input::BackKey() {
    backPressed_ = true;
}

const Touch& Input::GetTouch(int index) const {
    static const Touch kNone{-1, Vec2(0.0f), Vec2(0.0f), TouchPhase::Ended, 0.0f};
    if (index < 0 || index >= TouchCount()) return kNone;
    return fingers_[static_cast<size_t>(index)].touch;
}

// The pointer leads into fingers_: use it at once, for a later FingerDown or BeginFrame may move
// or drop the entry.
const Touch* Input::FindTouch(int fingerId) const {
    for (const Finger& f : fingers_)
        if (f.touch.fingerId == fingerId) return &f.touch;
    return nullptr;
}

bool Input::PointerDown() const {
    const Finger* p = Primary();
    return p && p->touch.IsHeld();
}

bool Input::PointerPressedThisFrame() const {
    const Finger* p = Primary();
    return p && p->touch.phase == TouchPhase::Began;
}

bool Input::PointerIsMouse() const {
    const Finger* p = Primary();
    return p && p->touch.source == TouchSource::MouseButton;
}

bool Input::PointerReleasedThisFrame() const {
    const Finger* p = Primary();
    return p && !p->touch.IsHeld();
}

bool Input::IsPointerOverControl(int fingerId) const {
    if (!overControl_) return false;
    if (fingerId >= 0) {
        const Touch* t = FindTouch(fingerId);
        return t && overControl_(t->position);
    }
    // With no finger listed the last pointer position stands in. Fingers that ended this frame are
    // still listed and count below.
    if (fingers_.empty()) return overControl_(lastPointerPosition_);
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const Finger& f) { return overControl_(f.touch.position); });
}

// Skips ended fingers, which stay listed until the next BeginFrame, so the device may reuse a raw
// id at once.
Input::Finger* Input::FindLive(std::int64_t rawId) {
    for (Finger& f : fingers_)
        if (f.rawId == rawId && f.touch.IsHeld()) return &f;
    return nullptr;
}

// Ids of fingers that ended this frame still count as taken. With 0 and 2 listed, the answer is 1.
int Input::SmallestFreeFingerId() const {
    for (int id = 0;; ++id)
        if (!FindTouch(id)) return id;
}

const Input::Finger* Input::Primary() const {
    for (const Finger& f : fingers_)
        if (f.touch.fingerId == primaryFingerId_) return &f;
    return nullptr;
}

void Input::ChoosePrimary() {
    primaryFingerId_ = -1;
    // The list keeps the order of going down, so the first held finger is the oldest.
    for (const Finger& f : fingers_)
        if (f.touch.IsHeld()) {
            primaryFingerId_ = f.touch.fingerId;
            return;
        }
}

void Input::UpdatePointerPosition() {
    if (const Finger* p = Primary()) lastPointerPosition_ = p->touch.position;
}

}  // namespace ek
