#pragma once
// A keyboard and pad focus over the controls of one panel: Tab steps through them in order,
// the arrows (and the pad's d-pad and stick) move to the nearest one that way on the screen,
// and Enter, Space or the pad's A press the focused one as a finger would. The controls are
// handed in on every call, so a control hidden, covered or made unusable since is never
// focused or pressed.
//
//   const auto controls = FocusNavigator::Reachable(scene, panelRoot, engine.ui(), screen);
//   focus.Settle(controls);
//   focus.Apply(FocusNavigator::Read(input), controls);
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Handle.h"

namespace ek {

class GameObject;
class Input;
class Scene;
class Selectable;
class UISystem;

// What the player asks of a focus in one frame.
struct FocusRequest {
    enum class Kind { None, Next, Previous, Move, Press };
    Kind kind = Kind::None;
    IVec2 direction{0};  // Move: x to the right, y up the screen

    bool operator==(const FocusRequest&) const = default;
};

class FocusNavigator {
  public:
    // Tab / Shift+Tab, the arrows, Enter or Space; on a pad the d-pad, the stick's steps and A.
    static FocusRequest Read(const Input& input);
    // Takes every press that Read answers to out of the frame, so that nothing behind the
    // panel acts on it.
    static void Consume(Input& input);
    // The usable controls under `root`, in hierarchy order, that a tap on their centre would
    // press: none hidden, none under a cover or another panel.
    static std::vector<Selectable*> Reachable(Scene& scene, const GameObject& root,
                                              const UISystem& ui, IVec2 screen);
    // Whether a tap on the control's centre would press it (it may be unusable).
    static bool IsReachable(Scene& scene, const Selectable& control, const UISystem& ui,
                            IVec2 screen);
    // Of `controls`, the nearest to `from` in `direction` (x right, y up) on the screen, within
    // 45 degrees of it, or nullptr when none lies that way.
    static Selectable* NearestToward(const Selectable& from, IVec2 direction,
                                     const std::vector<Selectable*>& controls);

    Selectable* Focused() const { return focused_.Get(); }
    // nullptr clears the focus.
    void Focus(Selectable* control);
    // Keeps the focus on one of `controls`: on the first when it is on none of them.
    void Settle(const std::vector<Selectable*>& controls);
    // Carries `request` out over `controls` (in Tab order): Tab wraps around, a move with
    // nothing that way stays; a focus on none of them first lands on the first, and then
    // presses nothing. Returns whether the focus moved or a control was pressed.
    bool Apply(const FocusRequest& request, const std::vector<Selectable*>& controls);

  private:
    bool Step(int delta, const std::vector<Selectable*>& controls);
    bool Press(const std::vector<Selectable*>& controls);

    Handle<Selectable> focused_;
};

}  // namespace ek
