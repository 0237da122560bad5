#pragma once

#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Graphic;
class ToggleGroup;

// An on/off switch; a click flips it. In a group, turning one on turns the others off, and
// unless the group allows it the last one that is on cannot be switched off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    // Raised after every change of IsOn, with the new value.
    UiEvent<bool> OnValueChanged;

    bool IsOn() const { return _isOn.Value(); }
    void SetIsOn(bool on) { Set(on, true); }
    // Changes the value without raising OnValueChanged (the property still tells its subscribers).
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    const rx::IReadOnlyReactiveProperty<bool>& IsOnProperty() const { return _isOn; }

    ToggleGroup* Group() const { return _group; }
    void SetGroup(ToggleGroup* group);

    // Shown while on; not owned.
    Graphic* Checkmark() const { return _checkmark; }
    void SetCheckmark(Graphic* graphic);

    void OnPointerClick(PointerEventData& event) override;

protected:
    void OnDestroy() override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);
    void Apply(bool on, bool notify); // without the group's rules
    void ShowCheckmark();

    rx::ReactiveProperty<bool> _isOn{false};
    ToggleGroup* _group = nullptr;
    Graphic* _checkmark = nullptr;
};

} // namespace engine::ui
