#pragma once

#include <glm/glm.hpp>

namespace engine::input {

// What a driver feeds between frames: finger contacts as they happen (the windowed driver turns the
// mouse into finger 0, see MouseTouches) and wheel turns. Positions are screen pixels, origin
// bottom-left. AdvanceFrame, called once per frame after the feed, turns what was fed into that
// frame's touches.
class ITouchSource {
public:
    virtual ~ITouchSource() = default;
    virtual void FingerDown(int fingerId, const glm::vec2& position) = 0;
    virtual void FingerMove(int fingerId, const glm::vec2& position) = 0;
    virtual void FingerUp(int fingerId, const glm::vec2& position) = 0;
    // The system took the contact away (focus lost, a gesture of the system): no release happened.
    virtual void FingerCancel(int fingerId) = 0;
    virtual void CancelAll() = 0;
    virtual void Wheel(float delta) = 0;
    virtual void AdvanceFrame() = 0;
};

} // namespace engine::input
