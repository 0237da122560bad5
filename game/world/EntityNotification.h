#pragma once

#include "engine/core/Component.h"
#include "engine/di/MemoryPool.h"
#include "engine/math/Color.h"

#include <string>

namespace App {

// A floating label in the scene: a short text in a colour, shown for a while above whatever the
// caller places it under. Rising, fading and going back to its pool once the time is over belong
// to the view's own behaviour, which the world work completes.
class EntityNotification final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<EntityNotification, std::string, engine::math::Color, float> {
    public:
        using engine::di::MemoryPool<EntityNotification, std::string, engine::math::Color, float>::MemoryPool;
    };

    // Starts one unit above its parent's origin.
    void Spawn(std::string text, engine::math::Color color, float displaySeconds);
    void Despawn();

    const std::string& Text() const { return _text; }
    const engine::math::Color& Color() const { return _color; }
    float DisplaySeconds() const { return _displaySeconds; }

private:
    std::string _text;
    engine::math::Color _color{};
    float _displaySeconds = 0.0f;
};

} // namespace App
