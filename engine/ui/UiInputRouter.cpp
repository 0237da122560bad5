/*
 * Replays one finger as the UI pointer and builds the filtered touch list that the world reads.
 * Update walks the touches once: a new finger is tested against the UI, pointer calls go out, and
 * the touch is copied unless its finger is blocked. The blocked list and the pointer finger carry
 * over between frames, while the world list is rebuilt on each Update.
 */
#include "engine/ui/UiInputRouter.h"

#include "engine/core/SceneManager.h"
#include "engine/input/TouchScreen.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace engine::ui {

namespace {

// A cancelled press is released this far away, so that no click fires for it.
constexpr glm::vec2 CancelledReleasePoint{-1e6f, -1e6f};

} // namespace

UiInputRouter::UiInputRouter(const input::ITouchInput& touches, const core::SceneManager& scenes)
    : _touches(touches)
    , _scenes(scenes) {
    _world.reserve(input::TouchScreen::MaxFingers);
    _blocked.reserve(input::TouchScreen::MaxFingers);
}

bool UiInputRouter::IsBlocked(int fingerId) const {
    return std::find(_blocked.begin(), _blocked.end(), fingerId) != _blocked.end();
}

void UiInputRouter::SetBlocked(int fingerId, bool blocked) {
    if (blocked && !IsBlocked(fingerId)) {
        _blocked.push_back(fingerId);
    } else if (!blocked) {
        std::erase(_blocked, fingerId);
    }
}

void UiInputRouter::Update() {
    using input::TouchPhase;
    EventSystem* system = EventSystem::Current(_scenes);
    _world.clear();
    for (std::size_t i = 0; i < _touches.TouchCount(); ++i) {
        const input::Touch& touch = _touches.GetTouch(i);
        if (touch.Phase == TouchPhase::Began) {
            // Decided once, at the press: a finger that later slides on or off the UI keeps its
            // side. Passing false also clears a leftover block when an id is reused.
            SetBlocked(touch.FingerId, system != nullptr && system->IsPointerOverUI(touch.Position));
            if (_pointerFinger < 0) {
                _pointerFinger = touch.FingerId;
                if (system != nullptr) {
                    system->PointerDown(touch.Position);
                }
            }
        } else if (touch.FingerId == _pointerFinger && system != nullptr) {
            if (touch.Phase == TouchPhase::Moved) {
                system->PointerMove(touch.Position);
            } else if (touch.Phase == TouchPhase::Ended) {
                system->PointerUp(touch.Position);
            } else if (touch.Phase == TouchPhase::Cancelled) {
                system->PointerUp(CancelledReleasePoint);
            }
        }
        _hover = touch.Position;
        // Tested before the release below lifts the block, so the world does not get the Ended
        // touch of a press that began on the UI.
        if (!IsBlocked(touch.FingerId)) {
            _world.push_back(touch);
        }
        if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Cancelled) {
            SetBlocked(touch.FingerId, false);
            // Freed even without an event system. A finger already down does not take over; the
            // next Began does.
            if (touch.FingerId == _pointerFinger) {
                _pointerFinger = -1;
            }
        }
    }
    _wheel = _touches.WheelDelta();
    if (_wheel != 0.0f && system != nullptr &&
        system->Scroll(_hover, {0.0f, _wheel * WheelStepPixels}) != nullptr) {
        _wheel = 0.0f;
    }
}

} // namespace engine::ui
