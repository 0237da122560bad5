/*
 * Feeds mouse events to a touch source as one finger. The pressed flag filters them, so each down
 * is followed by at most one up or cancel.
 */
#include "engine/input/MouseTouches.h"

namespace engine::input {

void MouseTouches::ButtonDown(const glm::vec2& windowPosition) {
    if (_pressed) {
        return;
    }
    _pressed = true;
    _source.FingerDown(FingerId, ToScreen(windowPosition));
}

void MouseTouches::Motion(const glm::vec2& windowPosition) {
    if (_pressed) {
        _source.FingerMove(FingerId, ToScreen(windowPosition));
    }
}

void MouseTouches::ButtonUp(const glm::vec2& windowPosition) {
    if (!_pressed) {
        return;
    }
    _pressed = false;
    _source.FingerUp(FingerId, ToScreen(windowPosition));
}

void MouseTouches::FocusLost() {
    if (!_pressed) {
        return;
    }
    // Clearing the flag makes a button release that arrives after the cancel feed nothing.
    _pressed = false;
    _source.FingerCancel(FingerId);
}

} // namespace engine::input
