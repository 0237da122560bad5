#pragma once

// TweenManager: every tween of the game, in a slot pool that is reused.
//   - Makers: To (a float or vector by reference, or a getter/setter pair), Value (explicit start
//     and end with a setter), Move / LocalMove / MoveY / LocalMoveY / LocalRotate / LocalRotateBy /
//     Scale of a Transform, AnchorMove of a RectTransform, Alpha and Volume of a float.
//   - Two channels: Update(deltaTime) steps the automatic tweens with the frame's time;
//     ManualUpdate() steps the manual ones by exactly one manual time step.
//   - Controls by target key: Kill, Complete, Pause, Resume, IsTweening; KillAll.
// A tween writes through the reference or transform it was given, so whoever destroys that object
// first kills its tweens (Kill(target)); scene objects are pooled, which keeps this rare.
// Callbacks may kill or make any tween, their own included: slots are only recycled when no step
// or callback is running, and a tween made during a step waits for the next step.

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

namespace engine::core {
class Transform;
class RectTransform;
} // namespace engine::core

namespace engine::tween {

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Values. The target key of a reference tween is the value's address unless SetTarget says otherwise.
    Tween To(float& value, float end, float duration);
    Tween To(glm::vec2& value, const glm::vec2& end, float duration);
    Tween To(glm::vec3& value, const glm::vec3& end, float duration);
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    Tween Value(float from, float to, float duration, std::function<void(float)> setter);
    Tween Value(const glm::vec2& from, const glm::vec2& to, float duration,
                std::function<void(glm::vec2)> setter);
    Tween Value(const glm::vec3& from, const glm::vec3& to, float duration,
                std::function<void(glm::vec3)> setter);

    // Transforms, keyed by the transform.
    Tween Move(core::Transform& transform, const glm::vec3& end, float duration);
    Tween LocalMove(core::Transform& transform, const glm::vec3& end, float duration);
    Tween MoveY(core::Transform& transform, float endY, float duration);
    Tween LocalMoveY(core::Transform& transform, float endY, float duration);
    Tween LocalRotate(core::Transform& transform, const glm::quat& end, float duration);
    // Turns about a local axis by any angle (several turns too), from the rotation at the start.
    Tween LocalRotateBy(core::Transform& transform, const glm::vec3& axis, float degrees, float duration);
    Tween Scale(core::Transform& transform, const glm::vec3& end, float duration);
    Tween Scale(core::Transform& transform, float end, float duration) {
        return Scale(transform, glm::vec3(end), duration);
    }
    Tween AnchorMove(core::RectTransform& rect, const glm::vec2& end, float duration);

    // A float that belongs to a target object (a canvas group, a sound source), keyed by that object.
    Tween Alpha(const void* target, float& alpha, float end, float duration);
    Tween Alpha(const void* target, std::function<float()> getter, std::function<void(float)> setter,
                float end, float duration);
    Tween Volume(const void* target, float& volume, float end, float duration);
    Tween Volume(const void* target, std::function<float()> getter, std::function<void(float)> setter,
                 float end, float duration);

    // Steps the automatic channel by the frame's time (negative or NaN counts as 0).
    void Update(float deltaTime);
    // Steps the manual channel by one manual time step, whatever the frame's time.
    void ManualUpdate();
    void SetManualTimeStep(float seconds);
    float ManualTimeStep() const { return _manualTimeStep; }

    // Defaults for tweens made from now on.
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }
    void SetDefaultManual(bool manual) { _defaultManual = manual; }

    bool IsTweening(const void* target) const;
    // Returns how many tweens ended. complete = true jumps each to its end value and runs OnComplete.
    std::size_t Kill(const void* target, bool complete = false);
    std::size_t Complete(const void* target) { return Kill(target, true); }
    std::size_t KillAll(bool complete = false);
    std::size_t Pause(const void* target);
    std::size_t Resume(const void* target);

    std::size_t ActiveCount() const { return _activeCount; }
    std::size_t PoolSize() const { return _chunks.size() * ChunkSize; }

private:
    friend class Tween;
    struct Slot;
    enum class Kind : std::uint8_t;

    static constexpr std::uint32_t ChunkSize = 64;

    Slot& At(std::uint32_t index) const;
    Slot* Find(const Tween& handle) const;
    Tween Make(Kind kind, void* object, const void* target, float duration);
    void Step(bool manual, float deltaTime);
    // Each returns false when the tween ended or was replaced during a callback it ran.
    bool Begin(Slot& slot, std::uint32_t generation);
    bool Advance(Slot& slot, std::uint32_t generation, double progress, bool finished);
    bool Apply(Slot& slot, std::uint32_t generation, float eased);
    void Finish(Slot& slot, bool complete);
    void Recycle();
    void Grow();

    std::vector<std::unique_ptr<Slot[]>> _chunks; // chunks never move, so callbacks run in place
    std::vector<std::uint32_t> _running;          // slots in creation order, ended ones until recycled
    std::vector<std::uint32_t> _free;
    std::size_t _activeCount = 0;
    std::size_t _endedCount = 0; // ended slots still listed in _running
    std::uint64_t _stepNumber = 0;
    int _busy = 0; // steps and controls in progress; slots are recycled only at 0
    float _manualTimeStep = 1.0f / 90.0f;
    Ease _defaultEase = Ease::OutQuad;
    bool _defaultManual = false;
};

} // namespace engine::tween
