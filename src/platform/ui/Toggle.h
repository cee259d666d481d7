#pragma once
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Selectable.h"

namespace ek {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it. Its mark (a graphic, usually a check image) is shown
// while it is on. In a group it is one of a set of radio switches.
class Toggle : public Selectable {
  public:
    // Runs with the new value whenever it changes (from a click or from code).
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return group_.Get(); }
    // Joins `group` (nullptr: none). Joining while on turns the group's other switches off.
    void SetGroup(ToggleGroup* group);

    Graphic* Mark() const { return mark_.Get(); }
    void SetMark(Graphic* mark);

    void OnPointerClick() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowMark();

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
    Handle<Graphic> mark_;
};

// Radio behaviour for its switches: turning one on turns the others off. Unless switching off
// is allowed, the switch that is on cannot be turned off by clicking it or from code while no
// other is on.
class ToggleGroup : public Component {
  public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    // The switch that is on, or nullptr.
    Toggle* ActiveToggle() const;
    std::vector<Toggle*> Toggles() const;
    // Turns every switch off (even without allowSwitchOff), notifying each that changes.
    void SetAllTogglesOff(bool notify = true);

    void OnDestroy() override;

  private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // `on` was turned on: the others go off.
    void TurnOthersOff(Toggle& on, bool notify);

    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace ek
