#pragma once

#include "engine/input/ITouchInput.h"

#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace engine::core {
class SceneManager;
}

namespace engine::ui {

class EventSystem;

// Splits the frame's touches between the UI and the world. Run once a frame, after the touch screen
// has advanced:
//   - the first finger down plays the UI pointer: press when it begins, moves while it moves, the
//     release when it ends (a cancelled finger releases where it last was, away from any click);
//   - the wheel scrolls the scroll handler under the last pointer position, if there is one;
//   - what the world reads (this object, as an ITouchInput) leaves out every finger that went down
//     over the UI, for as long as it stays down, and the wheel when the UI took it.
// The event system is looked up anew every frame, so a scene change never leaves a stale one.
class UiInputRouter final : public input::ITouchInput {
public:
    // How far one wheel step scrolls a list.
    static constexpr float WheelStepPixels = 40.0f;

    UiInputRouter(const input::ITouchInput& touches, const core::SceneManager& scenes);

    void Update();

    std::size_t TouchCount() const override { return _world.size(); }
    const input::Touch& GetTouch(std::size_t index) const override { return _world.at(index); }
    float WheelDelta() const override { return _wheel; }

    // Where the mouse is while no button is down, for the wheel (screen pixels, origin bottom-left).
    void SetHoverPosition(const glm::vec2& position) { _hover = position; }

private:
    bool IsBlocked(int fingerId) const;
    void SetBlocked(int fingerId, bool blocked);

    const input::ITouchInput& _touches;
    const core::SceneManager& _scenes;
    std::vector<input::Touch> _world;
    std::vector<int> _blocked;
    float _wheel = 0.0f;
    glm::vec2 _hover{0.0f};
    int _pointerFinger = -1;
};

} // namespace engine::ui
