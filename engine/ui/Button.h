#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// A push button: a left click while interactable raises OnClick.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> OnClick;

    // What a click does, for code that presses the button itself; refused when not interactable.
    bool Press();

    void OnPointerClick(PointerEventData& event) override;
};

} // namespace engine::ui
