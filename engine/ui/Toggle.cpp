/*
 * Switches a flag under the rules of an optional group. Set checks those rules and has the group
 * turn the other members off, then Apply stores the value, updates the checkmark and raises the
 * event. The group calls Apply directly on its members, which skips the rules.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == _group) {
        return;
    }
    if (_group != nullptr) {
        _group->Remove(*this);
    }
    _group = group;
    if (_group == nullptr) {
        return;
    }
    _group->Add(*this);
    // A toggle that joins while on turns the other members off, and their events are raised.
    if (IsOn()) {
        _group->NotifyToggleOn(*this, true);
    }
}

void Toggle::SetCheckmark(Graphic* graphic) {
    _checkmark = graphic;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (_checkmark != nullptr) {
        _checkmark->SetEnabled(IsOn());
    }
}

void Toggle::Set(bool on, bool notify) {
    if (!on && IsOn() && _group != nullptr && !_group->AllowSwitchOff() && !_group->AnyOtherOn(*this)) {
        return; // the group needs one toggle on
    }
    if (on == IsOn()) {
        return;
    }
    // The others go off first, so their listeners run while this toggle is still off.
    if (on && _group != nullptr) {
        _group->NotifyToggleOn(*this, notify);
    }
    Apply(on, notify);
}

void Toggle::Apply(bool on, bool notify) {
    if (on == IsOn()) {
        return;
    }
    _isOn.Set(on);
    ShowCheckmark();
    if (notify) {
        OnValueChanged.Invoke(on);
    }
}

void Toggle::OnPointerClick(PointerEventData& event) {
    if (event.Button == PointerEventData::InputButton::Left && IsInteractable()) {
        SetIsOn(!IsOn());
    }
}

void Toggle::OnDestroy() {
    // Leaving removes the group's raw pointer to this toggle.
    SetGroup(nullptr);
}

} // namespace engine::ui
