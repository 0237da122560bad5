#pragma once

namespace engine::di {

// Bound with this interface, an object is made when its context starts and ticked by
// `Container::Tick()` once a frame, in binding order.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

} // namespace engine::di
