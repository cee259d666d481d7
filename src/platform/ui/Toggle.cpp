/*
 * Switches a toggle on or off and keeps a group's switches exclusive. Clicks and setters all go
 * through Set, which stores the value, has the group turn the others off, updates the mark and
 * runs the switch's own listeners last. Switch and group refer to each other by handles, and each
 * lets go of the other when destroyed.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/ui/Graphic.h"

namespace ek {

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* group = group_.Get();
    // The last switch of a strict group stays on.
    if (!on && group && !group->AllowSwitchOff() && group->ActiveToggle() == this) return;
    isOn_ = on;
    // isOn_ is already true here, so listeners of the switches going off find the new one on.
    if (on && group) group->TurnOthersOff(*this, notify);
    ShowMark();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get(); old && old != group) old->Unregister(*this);
    group_ = group;
    if (!group) return;
    group->Register(*this);
    if (isOn_) group->TurnOthersOff(*this, true);
}

void Toggle::SetMark(Graphic* mark) {
    mark_ = mark;
    ShowMark();
}

void Toggle::ShowMark() {
    if (Graphic* mark = mark_.Get()) mark->SetEnabled(isOn_);
}

void Toggle::OnPointerClick() {
    Set(!isOn_, true);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get()) group->Unregister(*this);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& t : toggles_)
        if (t && t->IsOn()) return t.Get();
    return nullptr;
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (t) out.push_back(t.Get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Set refuses to turn off a strict group's active switch, so the rule is lifted during the
    // loop.
    const bool allowed = allowSwitchOff_;
    allowSwitchOff_ = true;
    for (Toggle* t : Toggles()) t->Set(false, notify);
    allowSwitchOff_ = allowed;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end())
        toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Handles whose switch is gone are swept out as well.
    std::erase_if(toggles_, [&](const Handle<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(Toggle& on, bool notify) {
    for (Toggle* t : Toggles())
        if (t != &on && t->IsOn()) {
            // Written directly because Set could refuse: with A on and B just turned on,
            // ActiveToggle may still find A first, and a strict group would keep it on.
            t->isOn_ = false;
            t->ShowMark();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

void ToggleGroup::OnDestroy() {
    for (Toggle* t : Toggles()) t->group_.Reset();
    toggles_.clear();
}

}  // namespace ek
