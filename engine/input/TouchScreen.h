#pragma once

#include "engine/input/ITouchInput.h"
#include "engine/input/ITouchSource.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::input {

// The touch state of the application: the driver (or a test) feeds contacts, the game reads the
// frame's touches. Fed events wait in order and are applied at AdvanceFrame:
//   - a finger that ended or was cancelled last frame is gone; every other one turns Stationary;
//   - a down adds a Began finger, a move makes it Moved (DeltaPosition adds up), an up makes it
//     Ended at the release point, a cancel makes it Cancelled;
//   - a finger shows each phase for at least one frame: an event that would follow a Began (or an
//     end) in the same frame waits, with everything fed after it, for the next frame. So a tap fed
//     in one go still reads Began in one frame and Ended in the next.
// Events for a finger that is not down (a stray move, a second up) are dropped; a second down of a
// finger that is down counts as a move. At most MaxFingers are down at once; further downs are
// dropped. Nothing allocates once the reserved lists hold a frame's events.
class TouchScreen final : public ITouchInput, public ITouchSource {
public:
    static constexpr std::size_t MaxFingers = 10;

    TouchScreen();
    TouchScreen(const TouchScreen&) = delete;
    TouchScreen& operator=(const TouchScreen&) = delete;

    std::size_t TouchCount() const override { return _touches.size(); }
    const Touch& GetTouch(std::size_t index) const override { return _touches.at(index); }
    float WheelDelta() const override { return _wheel; }

    void FingerDown(int fingerId, const glm::vec2& position) override;
    void FingerMove(int fingerId, const glm::vec2& position) override;
    void FingerUp(int fingerId, const glm::vec2& position) override;
    void FingerCancel(int fingerId) override;
    void CancelAll() override;
    void Wheel(float delta) override;
    void AdvanceFrame() override;

    // Events fed but not yet applied.
    std::size_t PendingCount() const { return _pending.size(); }

private:
    enum class Kind : std::uint8_t { Down, Move, Up, Cancel, CancelAll, Wheel };
    struct Event {
        Kind What;
        int FingerId;
        glm::vec2 Position;
        float Amount;
    };

    Touch* Find(int fingerId);
    bool Apply(const Event& event); // false: must wait for the next frame

    std::vector<Touch> _touches;
    std::vector<Event> _pending;
    float _wheel = 0.0f;
};

} // namespace engine::input
