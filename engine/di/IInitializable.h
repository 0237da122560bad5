#pragma once

namespace engine::di {

// Bound with this interface, an object is made when its context starts and initialised once
// every eager object exists, in binding order.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

} // namespace engine::di
