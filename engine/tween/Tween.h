#pragma once

#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace engine::tween {

class TweenManager;

enum class LoopType : std::uint8_t {
    Restart, // every loop runs from the start value to the end value
    Yoyo,    // every second loop runs back from the end value to the start value
};

// A handle to one tween of a TweenManager, cheap to copy. It names its tween by slot and
// generation, so a handle kept after the tween ended (or after its slot was reused) does nothing;
// it must not outlive the manager itself.
// Options take effect when set in the frame the tween was made; the start value is read when the
// tween starts, after its delay.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;  // made and not yet completed or killed (also while delayed or paused)
    bool IsPlaying() const; // active, past its delay and not paused
    const void* Target() const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // count: how many times to play (-1 forever); a yoyo loop counts each way as one.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // true: stepped by TweenManager::ManualUpdate; false: by Update with the frame's time.
    Tween& SetUpdate(bool manual);
    Tween& SetTarget(const void* target);

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback); // after completion too: whenever it ends

    // complete = true first jumps to the end value and runs OnComplete.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class TweenManager;
    Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : _manager(manager)
        , _index(index)
        , _generation(generation) {}

    TweenManager* _manager = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

} // namespace engine::tween
