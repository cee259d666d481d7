#pragma once
// The keyboard and pad focus of a scene's screens: it sits on the top screen's buttons (when
// that screen blocks play input; one that lets play through leaves the keys to the play) and
// moves to the new top when a screen opens over another, and back to where it was when that
// one closes. Tab / Shift+Tab and the arrows move it, Enter or Space press the focused button;
// on a pad the d-pad or left stick move it and A presses. While a screen is open those keys
// and buttons go no further, so the play behind it never sees them.
//
// The ring (the palette's accent, around the focused button) shows from the start when the
// screen opened after a key or pad press; after a mouse or touch press the first focus key
// only brings it up where the focus is, and a later press hides it again. A button that is
// hidden, unusable or covered is never focused.
#include <vector>

#include "platform/scene/Handle.h"
#include "platform/ui/FocusNavigator.h"

namespace ek {
class Component;
class Engine;
class Input;
class Scene;
class Selectable;
}  // namespace ek

namespace keel {

class ScreenStack;

class ScreenFocus {
  public:
    // Once a frame, after the back key has been answered.
    void Update(ek::Engine& engine, ek::Scene& scene, const ScreenStack& stack);
    // Takes the ring away and gives the pad back its cursor (the stack is going).
    void Release(ek::Engine& engine);

    ek::Selectable* Focused() const { return navigator_.Focused(); }
    // The ring is on screen.
    bool IsRingShown() const;

  private:
    struct Remembered {
        ek::Handle<ek::Component> screen;
        ek::Handle<ek::Selectable> focus;
    };
    void SwitchTo(ek::Component& top, const ScreenStack& stack, const ek::Input& input);
    void Leave(ek::Engine& engine);

    ek::FocusNavigator navigator_;
    ek::Handle<ek::Component> screen_;  // whose buttons the focus is on
    std::vector<Remembered> below_;     // where it was on the screens under the top one
    bool ringWanted_ = false;
    bool hasControls_ = false;
};

}  // namespace keel
