/*
 * Moves a keyboard and pad focus over a list of controls that the caller gathers. Read turns the
 * frame's input into one request, Reachable lists the controls a tap would hit, and Apply carries
 * the request out through Step, NearestToward or Press. The only state is the focused control, and
 * it is checked against the list before it is used, so a control that has dropped out of the list
 * is replaced by the first one. Consume should follow Read, since it takes away the presses that
 * Read looks for.
 */
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"

namespace ek {

namespace {

struct DirectionKeys {
    Key key;
    PadButton pad;
    IVec2 direction;
};

constexpr DirectionKeys kDirections[] = {
    {Key::Up, PadButton::DpadUp, {0, 1}},
    {Key::Down, PadButton::DpadDown, {0, -1}},
    {Key::Left, PadButton::DpadLeft, {-1, 0}},
    {Key::Right, PadButton::DpadRight, {1, 0}},
};
constexpr Key kPressKeys[] = {Key::Enter, Key::Space};
// How much a control off to the side counts against it, beside how far ahead it lies.
constexpr float kSidewaysWeight = 2.0f;

Rect RectOf(const Selectable& control) {
    const RectTransform* rect = control.gameObject().GetComponent<RectTransform>();
    return rect ? rect->ScreenRect() : Rect{};
}

// How far `to` lies from `from` on the screen, edge to edge: ahead along an axis direction
// (0 when they overlap that way) and off to the side across it (0 when they overlap across).
struct Gaps {
    float ahead;
    float sideways;
};
// Example to the right: from spans x 0 to 100 and y 0 to 40, to spans x 150 to 250 and y 60 to
// 100. That gives 50 ahead and 20 sideways.
Gaps GapsToward(const Rect& from, const Rect& to, IVec2 direction) {
    const int along = direction.x != 0 ? 0 : 1;
    const int across = 1 - along;
    const float sign = static_cast<float>(direction[along] > 0 ? 1 : -1);
    // Negative when the two overlap along the axis; the return clamps it to 0.
    const float ahead =
        sign > 0.0f ? to.Min()[along] - from.Max()[along] : from.Min()[along] - to.Max()[along];
    const float sideways = std::max(
        {0.0f, to.Min()[across] - from.Max()[across], from.Min()[across] - to.Max()[across]});
    return {std::max(ahead, 0.0f), sideways};
}

bool Contains(const std::vector<Selectable*>& controls, const Selectable* control) {
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

}  // namespace

// At most one request comes out of a frame, and the order of the tests decides which: Tab, then a
// direction, then the stick's step, then a press. Up and Right pressed together give Up, the
// earlier entry in kDirections.
FocusRequest FocusNavigator::Read(const Input& input) {
    using Kind = FocusRequest::Kind;
    if (input.KeyPressed(Key::Tab)) {
        const bool back = input.KeyHeld(Key::LeftShift) || input.KeyHeld(Key::RightShift);
        return {back ? Kind::Previous : Kind::Next};
    }
    for (const DirectionKeys& d : kDirections)
        if (input.KeyPressed(d.key) || input.PadPressed(d.pad)) return {Kind::Move, d.direction};
    if (input.PadStepped() != IVec2(0)) return {Kind::Move, input.PadStepped()};
    for (Key key : kPressKeys)
        if (input.KeyPressed(key)) return {Kind::Press};
    if (input.PadPressed(PadButton::A)) return {Kind::Press};
    return {};
}

// Has to cover the same keys and buttons as Read, or a press would both act on the panel and reach
// what is behind it. Shift is left in, as it only modifies Tab.
void FocusNavigator::Consume(Input& input) {
    input.ConsumeKey(Key::Tab);
    for (const DirectionKeys& d : kDirections) {
        input.ConsumeKey(d.key);
        input.ConsumePad(d.pad);
    }
    for (Key key : kPressKeys) input.ConsumeKey(key);
    input.ConsumePad(PadButton::A);
    input.ConsumePadStep();
}

std::vector<Selectable*> FocusNavigator::Reachable(Scene& scene, const GameObject& root,
                                                   const UISystem& ui, IVec2 screen) {
    std::vector<Selectable*> reachable;
    for (Selectable* control : root.GetComponentsInChildren<Selectable>())
        if (control->IsUsable() && IsReachable(scene, *control, ui, screen))
            reachable.push_back(control);
    return reachable;
}

bool FocusNavigator::IsReachable(Scene& scene, const Selectable& control, const UISystem& ui,
                                 IVec2 screen) {
    const RectTransform* rect = control.gameObject().GetComponent<RectTransform>();
    if (!rect) return false;
    const GameObject& object = control.gameObject();
    const GameObject* hit = ui.HitTest(scene, rect->ScreenRect(screen).Center(), screen);
    // The hit may be a child, such as a label lying over its button, and that still counts as the
    // control. A hit on anything else means the centre is covered.
    return hit && (hit == &object || hit->IsChildOf(object));
}

Selectable* FocusNavigator::NearestToward(const Selectable& from, IVec2 direction,
                                          const std::vector<Selectable*>& controls) {
    const Rect start = RectOf(from);
    Selectable* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Selectable* control : controls) {
        if (control == &from) continue;
        const Rect other = RectOf(*control);
        // Controls level with this one (within a pixel) lie neither way.
        if (glm::dot(other.Center() - start.Center(), Vec2(direction)) < 1.0f) continue;
        const Gaps gaps = GapsToward(start, other, direction);
        // Only what lies within 45 degrees of the way asked for.
        if (gaps.sideways > gaps.ahead) continue;
        const float cost = gaps.ahead + kSidewaysWeight * gaps.sideways;
        // The comparison is strict, so of two equal costs the earlier in the list wins.
        if (cost < best) {
            best = cost;
            nearest = control;
        }
    }
    return nearest;
}

void FocusNavigator::Focus(Selectable* control) {
    focused_ = control;
}

void FocusNavigator::Settle(const std::vector<Selectable*>& controls) {
    // A focus still in the list is left where it is, which makes this fit to call every frame. An
    // empty list clears the focus.
    if (Contains(controls, Focused())) return;
    Focus(controls.empty() ? nullptr : controls.front());
}

bool FocusNavigator::Apply(const FocusRequest& request, const std::vector<Selectable*>& controls) {
    if (request.kind == FocusRequest::Kind::None) return false;
    if (!Contains(controls, Focused())) {
        // A focus that was on none lands on the first control, and presses nothing yet.
        Settle(controls);
        // Landing on the first control counts as a move, but a press that only landed the focus
        // reports false, as does an empty list.
        return Focused() && request.kind != FocusRequest::Kind::Press;
    }
    Selectable* focused = Focused();
    switch (request.kind) {
        case FocusRequest::Kind::None:
            return false;
        case FocusRequest::Kind::Next:
            return Step(1, controls);
        case FocusRequest::Kind::Previous:
            return Step(-1, controls);
        case FocusRequest::Kind::Move:
            if (request.direction == IVec2(0)) return false;
            if (Selectable* next = NearestToward(*focused, request.direction, controls)) {
                Focus(next);
                return true;
            }
            return false;
        case FocusRequest::Kind::Press:
            return Press(controls);
    }
    return false;
}

// Expects the focused control to be in the list, which Apply has made sure of; otherwise the
// search would yield the position past the end.
bool FocusNavigator::Step(int delta, const std::vector<Selectable*>& controls) {
    if (controls.size() < 2) return false;
    const auto count = static_cast<int>(controls.size());
    const auto at =
        static_cast<int>(std::find(controls.begin(), controls.end(), Focused()) - controls.begin());
    // In C++ the remainder of a negative number is negative, so count is added before the second
    // one. From 0 back by one among 3: -1 % 3 is -1, plus 3 is 2, the last control.
    Focus(controls[static_cast<size_t>(((at + delta) % count + count) % count)]);
    return true;
}

bool FocusNavigator::Press(const std::vector<Selectable*>& controls) {
    Selectable* focused = Focused();
    // Usability is asked again because the list may have been gathered before the control was
    // switched off.
    if (!focused || !focused->IsUsable() || !Contains(controls, focused)) return false;
    // The click comes last, since its listeners can change the panel; neither this method nor
    // Apply reads the focus or the list after it.
    focused->OnPointerClick();
    return true;
}

}  // namespace ek
