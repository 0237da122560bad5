#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine::ui {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
class ToggleGroup : public core::Component {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    // Members in the order they joined; Toggle::SetGroup joins and leaves.
    const std::vector<Toggle*>& Toggles() const { return _toggles; }
    bool AnyTogglesOn() const;
    Toggle* FirstActiveToggle() const; // the first member that is on, or null
    // Turns every member off, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);
    // Turns the first member on when none is and switching off is not allowed.
    void EnsureValidState();

protected:
    void OnDestroy() override;

private:
    friend class Toggle;

    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool notify);
    bool AnyOtherOn(const Toggle& toggle) const;

    std::vector<Toggle*> _toggles;
    bool _allowSwitchOff = false;
};

} // namespace engine::ui
