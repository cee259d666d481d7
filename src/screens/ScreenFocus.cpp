/*
 * Moves keyboard and pad focus among the controls of the top screen and decides when the focus
 * ring shows. Update follows the stack: a new top screen goes through SwitchTo, then the frame's
 * request is read, applied and settled against the controls reachable now. Focus of covered
 * screens is kept in below_ until they return or leave the stack.
 */
#include "screens/ScreenFocus.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"
#include "screens/ScreenStack.h"
#include "style/Palette.h"

namespace keel {

namespace {

const ek::FocusRingStyle kRing{palette::kAccent, 7.0f, 7.0f};

bool KeysOrPadUsedLast(const ek::Input& input) {
    return input.KeysUsedLast() || input.LastDevice() == ek::InputDevice::Pad;
}

}  // namespace

void ScreenFocus::Update(ek::Engine& engine, ek::Scene& scene, const ScreenStack& stack) {
    ek::Component* top = stack.Top();
    // A screen that lets play input through (a tutorial's hint) leaves the keys to the play.
    if (!top || !stack.TopBlocksPlayInput()) {
        // Runs just once after focus ends, because Leave clears both conditions.
        if (screen_ || hasControls_) Leave(engine);
        return;
    }
    ek::Input& input = engine.input();
    if (top != screen_.Get()) SwitchTo(*top, stack, input);

    const std::vector<ek::Selectable*> controls =
        ek::FocusNavigator::Reachable(scene, top->gameObject(), engine.ui(), engine.ScreenSize());
    const ek::FocusRequest request = ek::FocusNavigator::Read(input);
    // Consumed even when the screen has no controls to move among.
    ek::FocusNavigator::Consume(input);
    // Checked before the request, so a key in the same frame as a press brings the ring back but
    // does not move the focus.
    if (input.PointerPressedThisFrame()) ringWanted_ = false;
    hasControls_ = !controls.empty();
    if (request.kind != ek::FocusRequest::Kind::None && hasControls_) {
        // The first key after a mouse press only shows where the focus is.
        if (ringWanted_) navigator_.Apply(request, controls);
        ringWanted_ = true;
    }
    // After the request: a press that finds its button gone moves the focus, and presses nothing.
    navigator_.Settle(controls);
    input.SetPadNavigatesFocus(hasControls_);
    engine.ui().ShowFocusRing(ringWanted_ ? navigator_.Focused() : nullptr, kRing);
}

void ScreenFocus::SwitchTo(ek::Component& top, const ScreenStack& stack, const ek::Input& input) {
    // Closed or destroyed screens are dropped first, so the search below cannot match a stale
    // entry.
    std::erase_if(below_, [&stack](const Remembered& r) {
        return !r.screen || !stack.IsOpen(*r.screen.Get());
    });
    // If B opens over A, A is stored here with its focus. When B closes, A is found below, gets
    // that focus back and its entry is erased.
    if (ek::Component* old = screen_.Get(); old && stack.IsOpen(*old))
        below_.push_back({old, navigator_.Focused()});
    const auto back = std::find_if(below_.begin(), below_.end(),
                                   [&top](const Remembered& r) { return r.screen == &top; });
    // A screen not seen before starts with no focus; Settle then runs on its controls in the same
    // Update.
    navigator_.Focus(back != below_.end() ? back->focus.Get() : nullptr);
    if (back != below_.end()) below_.erase(back);
    screen_ = &top;
    ringWanted_ = KeysOrPadUsedLast(input);
}

void ScreenFocus::Leave(ek::Engine& engine) {
    screen_.Reset();
    below_.clear();
    navigator_.Focus(nullptr);
    Release(engine);
}

void ScreenFocus::Release(ek::Engine& engine) {
    hasControls_ = false;
    // Hands the pad back, as no screen is using it for navigation now.
    engine.input().SetPadNavigatesFocus(false);
    engine.ui().ShowFocusRing(nullptr);
}

bool ScreenFocus::IsRingShown() const {
    return ringWanted_ && hasControls_ && Focused();
}

}  // namespace keel
