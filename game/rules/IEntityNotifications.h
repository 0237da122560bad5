#pragma once

#include "engine/math/Color.h"

#include <string>

namespace engine::core {
class Transform;
}

namespace App {

// The floating texts above scene objects, as the rules raise them ("+$1,250" over a paid truck).
class IEntityNotifications {
public:
    virtual ~IEntityNotifications() = default;
    // Shows `text` above `parent` for `seconds`, as its last child.
    virtual void Show(std::string text, engine::math::Color color, float seconds,
                      engine::core::Transform& parent) = 0;
};

} // namespace App
