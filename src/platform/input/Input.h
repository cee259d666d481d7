#pragma once
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Key.h"
#include "platform/input/Pad.h"
#include "platform/input/Touch.h"

namespace ek {

enum class InputDevice { KeyboardMouse, Touch, Pad };

// The input state of one frame: fingers on the screen, keys, the back key, and whether a
// finger is over a screen control. Backends (and scripted tests) feed it with raw events
// between BeginFrame and the frame's readers; everything reads it afterwards.
//
// Fingers keep the order in which they went down. A finger that goes down and up within one
// frame is still seen: Began in that frame, Ended in the next. Ended and Canceled fingers are
// listed for exactly one frame, then dropped.
class Input {
  public:
    // ---- feeding ----
    // Starts a frame, before its events: drops the fingers that ended last frame, turns Began
    // and Moved into Stationary (until they move again), forgets this-frame keys and the back
    // key. `frameDelta` (seconds) becomes every touch's deltaTime.
    void BeginFrame(float frameDelta = 0.0f);
    // rawId is whatever the device gives; each new finger gets the smallest free fingerId.
    void FingerDown(std::int64_t rawId, Vec2 position, TouchSource source = TouchSource::Screen);
    void FingerMove(std::int64_t rawId, Vec2 position);
    void FingerUp(std::int64_t rawId, Vec2 position);
    void FingerCancel(std::int64_t rawId);
    // Cancels every finger and releases every key (the window lost focus).
    void CancelAll();
    void KeyDown(Key key);
    void KeyUp(Key key);
    void PadDown(PadButton button);
    void PadUp(PadButton button);
    // Which kind of device the player used last (the backend tells), for the glyphs to show.
    void NoteDevice(InputDevice device) { lastDevice_ = device; }
    // Where the pad's on-screen cursor is, in pixels; none hides it.
    void SetPadCursor(std::optional<Vec2> position) { padCursor_ = position; }
    // A focus on screen takes the pad: its stick steps the focus instead of moving the cursor
    // (the cursor hides), and A presses the focused control instead of clicking.
    void SetPadNavigatesFocus(bool navigates) { padNavigatesFocus_ = navigates; }
    // The stick was pushed one step this frame (x right, y up the screen), while it navigates.
    void PadStep(IVec2 direction) { padStep_ = direction; }
    // Takes a press out of this frame: whatever reads the key later sees none.
    void ConsumeKey(Key key) { pressed_.reset(Index(key)); }
    void ConsumePad(PadButton button) { padPressed_.reset(PadIndex(button)); }
    void ConsumePadStep() { padStep_ = IVec2(0); }
    // The system back button was pressed. Escape going down counts as one too.
    void BackKey();
    void SetScreenSize(IVec2 size) { screenSize_ = size; }
    // Where the mouse rests over the window with no button down; none once it left the window
    // or a finger touched the screen.
    void SetHover(std::optional<Vec2> position) { hover_ = position; }
    // The second mouse button was double-clicked this frame.
    void NoteSecondButtonDoubleClick() { secondDoubleClick_ = true; }

    // ---- reading ----
    int TouchCount() const { return static_cast<int>(fingers_.size()); }
    // index in [0, TouchCount()); out of range answers an ended dummy touch.
    const Touch& GetTouch(int index) const;
    const Touch* FindTouch(int fingerId) const;
    // The primary pointer is the first finger that went down while none was held; it stays
    // primary until it is lifted, then the oldest finger still held takes over.
    bool PointerDown() const;
    // Where the primary pointer is (or was last seen).
    Vec2 PointerPosition() const { return lastPointerPosition_; }
    bool PointerPressedThisFrame() const;
    // The primary pointer is the mouse's button rather than a finger.
    bool PointerIsMouse() const;
    // Whether a screen control lies at a point (false until the UI installs its query).
    bool IsOverControlAt(Vec2 position) const { return overControl_ && overControl_(position); }
    std::optional<Vec2> HoverPosition() const { return hover_; }
    bool SecondButtonDoubleClicked() const { return secondDoubleClick_; }
    bool PointerReleasedThisFrame() const;
    bool KeyPressed(Key key) const { return pressed_.test(Index(key)); }
    bool KeyReleased(Key key) const { return released_.test(Index(key)); }
    bool KeyHeld(Key key) const { return held_.test(Index(key)); }
    bool BackKeyPressed() const { return backPressed_; }
    bool PadPressed(PadButton button) const { return padPressed_.test(PadIndex(button)); }
    bool PadHeld(PadButton button) const { return padHeld_.test(PadIndex(button)); }
    InputDevice LastDevice() const { return lastDevice_; }
    // The latest key or finger to go down was a key (pad buttons leave this as it is).
    bool KeysUsedLast() const { return keysUsedLast_; }
    // Shown while the pad was the last device used and does not navigate a focus.
    std::optional<Vec2> PadCursor() const {
        return lastDevice_ == InputDevice::Pad && !padNavigatesFocus_ ? padCursor_ : std::nullopt;
    }
    bool PadNavigatesFocus() const { return padNavigatesFocus_; }
    IVec2 PadStepped() const { return padStep_; }
    IVec2 ScreenSize() const { return screenSize_; }
    float FrameDelta() const { return frameDelta_; }

    // Whether finger `fingerId` is over a screen control; -1: any listed finger, or the last
    // pointer position when no finger is listed. False until the UI installs its query.
    bool IsPointerOverControl(int fingerId = -1) const;
    void SetOverControlQuery(std::function<bool(Vec2)> query) { overControl_ = std::move(query); }

  private:
    struct Finger {
        std::int64_t rawId = 0;
        Touch touch;
        Vec2 frameStartPosition{0.0f};
        bool endPending = false;  // lifted in the frame it began: ends next frame
        TouchPhase pendingPhase = TouchPhase::Ended;
        Vec2 pendingPosition{0.0f};
    };

    static size_t Index(Key key) { return static_cast<size_t>(key); }
    static size_t PadIndex(PadButton button) { return static_cast<size_t>(button); }
    Finger* FindLive(std::int64_t rawId);
    int SmallestFreeFingerId() const;
    void EndFinger(Finger& finger, TouchPhase phase, Vec2 position);
    void ApplyPendingEnd(Finger& finger);
    const Finger* Primary() const;
    void ChoosePrimary();
    void UpdatePointerPosition();

    std::vector<Finger> fingers_;
    int primaryFingerId_ = -1;
    Vec2 lastPointerPosition_{0.0f};
    std::bitset<kKeyCount> held_;
    std::bitset<kKeyCount> pressed_;
    std::bitset<kKeyCount> released_;
    std::bitset<kPadButtonCount> padHeld_;
    std::bitset<kPadButtonCount> padPressed_;
    InputDevice lastDevice_ = InputDevice::KeyboardMouse;
    std::optional<Vec2> padCursor_;
    bool padNavigatesFocus_ = false;
    IVec2 padStep_{0};
    bool keysUsedLast_ = false;
    bool backPressed_ = false;
    std::optional<Vec2> hover_;
    bool secondDoubleClick_ = false;
    IVec2 screenSize_{1280, 720};
    float frameDelta_ = 0.0f;
    std::function<bool(Vec2)> overControl_;
};

}  // namespace ek
