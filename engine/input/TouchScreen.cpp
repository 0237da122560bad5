/*
 * Queues finger and wheel events as they are fed and turns them into one frame's touches in
 * AdvanceFrame. The feeding methods only append to the queue; Apply alone interprets an event, and
 * may refuse it until the next frame. Touches therefore stay unchanged between two calls of
 * AdvanceFrame.
 */
#include "engine/input/TouchScreen.h"

#include <algorithm>

namespace engine::input {

namespace {

constexpr std::size_t InitialPendingCapacity = 64;

// These phases must stay visible for a whole frame, so a touch in one of them takes no further
// event until the next.
bool PhaseChangedThisFrame(TouchPhase phase) {
    return phase == TouchPhase::Began || phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
}

} // namespace

TouchScreen::TouchScreen() {
    // The finger limit keeps this list within its reserve; the pending list may still grow past
    // its own.
    _touches.reserve(MaxFingers);
    _pending.reserve(InitialPendingCapacity);
}

void TouchScreen::FingerDown(int fingerId, const glm::vec2& position) {
    _pending.push_back({Kind::Down, fingerId, position, 0.0f});
}
void TouchScreen::FingerMove(int fingerId, const glm::vec2& position) {
    _pending.push_back({Kind::Move, fingerId, position, 0.0f});
}
void TouchScreen::FingerUp(int fingerId, const glm::vec2& position) {
    _pending.push_back({Kind::Up, fingerId, position, 0.0f});
}
void TouchScreen::FingerCancel(int fingerId) {
    _pending.push_back({Kind::Cancel, fingerId, glm::vec2(0.0f), 0.0f});
}
void TouchScreen::CancelAll() {
    _pending.push_back({Kind::CancelAll, 0, glm::vec2(0.0f), 0.0f});
}
void TouchScreen::Wheel(float delta) {
    _pending.push_back({Kind::Wheel, 0, glm::vec2(0.0f), delta});
}

Touch* TouchScreen::Find(int fingerId) {
    for (Touch& touch : _touches) {
        if (touch.FingerId == fingerId) {
            return &touch;
        }
    }
    return nullptr;
}

// True means the event is used up, even when it was dropped; false keeps it at the head of the
// queue.
bool TouchScreen::Apply(const Event& event) {
    if (event.What == Kind::Wheel) {
        _wheel += event.Amount;
        return true;
    }
    if (event.What == Kind::CancelAll) {
        // All touches are checked before one is changed, so a refused cancel leaves none half
        // done.
        for (const Touch& touch : _touches) {
            if (PhaseChangedThisFrame(touch.Phase)) {
                return false;
            }
        }
        for (Touch& touch : _touches) {
            touch.Phase = TouchPhase::Cancelled;
            touch.DeltaPosition = glm::vec2(0.0f);
        }
        return true;
    }
    Touch* touch = Find(event.FingerId);
    if (touch != nullptr && PhaseChangedThisFrame(touch->Phase)) {
        return false;
    }
    switch (event.What) {
    case Kind::Down:
        if (touch == nullptr) {
            // With ten fingers down the event is still used up, and the later moves and up of that
            // finger find no touch.
            if (_touches.size() < MaxFingers) {
                _touches.push_back({event.FingerId, event.Position, glm::vec2(0.0f), TouchPhase::Began});
            }
            return true;
        }
        [[fallthrough]];
    case Kind::Move:
        if (touch != nullptr && event.Position != touch->Position) {
            // Several moves in one frame add up: x going from 10 to 14 to 20 gives a delta of 10.
            touch->DeltaPosition += event.Position - touch->Position;
            touch->Position = event.Position;
            touch->Phase = TouchPhase::Moved;
        }
        return true;
    case Kind::Up:
        if (touch != nullptr) {
            touch->DeltaPosition += event.Position - touch->Position;
            touch->Position = event.Position;
            touch->Phase = TouchPhase::Ended;
        }
        return true;
    case Kind::Cancel:
        if (touch != nullptr) {
            // A cancel brings no position, so the touch keeps its last one and reports no
            // movement.
            touch->DeltaPosition = glm::vec2(0.0f);
            touch->Phase = TouchPhase::Cancelled;
        }
        return true;
    case Kind::CancelAll:
    case Kind::Wheel:
        break;
    }
    return true;
}

void TouchScreen::AdvanceFrame() {
    // Finished touches go before new events are applied, so the same finger id can begin again in
    // this very frame.
    std::erase_if(_touches, [](const Touch& touch) {
        return touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Cancelled;
    });
    for (Touch& touch : _touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.DeltaPosition = glm::vec2(0.0f);
    }
    _wheel = 0.0f;
    std::size_t applied = 0;
    // Stopping at the first refusal keeps the order across fingers. For a down, an up and a wheel
    // turn fed together, this frame applies the down; the up and the wheel turn both wait for the
    // next.
    while (applied < _pending.size() && Apply(_pending[applied])) {
        ++applied;
    }
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(applied));
}

} // namespace engine::input
