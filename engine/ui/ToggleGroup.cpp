/*
 * Keeps raw pointers to the member toggles in joining order and switches off the others when one
 * turns on. It does so through Toggle::Apply, since Toggle::Set would refuse to turn off the last
 * one.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

namespace engine::ui {

bool ToggleGroup::AnyTogglesOn() const {
    return FirstActiveToggle() != nullptr;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (Toggle* toggle : _toggles) {
        if (toggle->IsOn()) {
            return toggle;
        }
    }
    return nullptr;
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    for (const Toggle* other : _toggles) {
        if (other != &toggle && other->IsOn()) {
            return true;
        }
    }
    return false;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Listeners run by Apply may add or remove members, which would invalidate iterators.
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        _toggles[i]->Apply(false, notify);
    }
}

void ToggleGroup::EnsureValidState() {
    // Joining and leaving do not run this check, so the caller does so after changing the members.
    if (!_allowSwitchOff && !_toggles.empty() && !AnyTogglesOn()) {
        _toggles.front()->SetIsOn(true);
    }
}

void ToggleGroup::Add(Toggle& toggle) {
    _toggles.push_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        if (_toggles[i] == &toggle) {
            // Erasing keeps the joining order, which decides the first active toggle.
            _toggles.erase(_toggles.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Index loop: a listener may change the membership while we go.
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        if (_toggles[i] != &toggle) {
            _toggles[i]->Apply(false, notify);
        }
    }
}

void ToggleGroup::OnDestroy() {
    for (Toggle* toggle : _toggles) {
        // The link is cut directly because SetGroup would erase from the list being walked.
        toggle->_group = nullptr;
    }
    _toggles.clear();
}

} // namespace engine::ui
