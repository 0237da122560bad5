#pragma once

#include "engine/input/ITouchSource.h"

#include <glm/glm.hpp>

namespace engine::input {

// Plays a touch screen with a mouse: the left button is finger 0 (press, drag, release), leaving
// the window or losing focus while pressed cancels it, and the wheel passes through. Window
// positions come with y down from the top edge, as desktop windows report them.
class MouseTouches {
public:
    static constexpr int FingerId = 0;

    MouseTouches(ITouchSource& source, float windowHeight)
        : _source(source)
        , _windowHeight(windowHeight) {}

    void SetWindowHeight(float height) { _windowHeight = height; }

    void ButtonDown(const glm::vec2& windowPosition);
    void Motion(const glm::vec2& windowPosition); // a move without the button pressed feeds nothing
    void ButtonUp(const glm::vec2& windowPosition);
    void FocusLost();
    void Wheel(float delta) { _source.Wheel(delta); }

    bool Pressed() const { return _pressed; }

private:
    glm::vec2 ToScreen(const glm::vec2& windowPosition) const {
        return {windowPosition.x, _windowHeight - windowPosition.y};
    }

    ITouchSource& _source;
    float _windowHeight;
    bool _pressed = false;
};

} // namespace engine::input
