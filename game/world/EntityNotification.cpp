#include "game/world/EntityNotification.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <utility>

namespace App {

void EntityNotification::Spawn(std::string text, engine::math::Color color, float displaySeconds) {
    _text = std::move(text);
    _color = color;
    _displaySeconds = displaySeconds;
    GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    Object().SetActive(true);
}

void EntityNotification::Despawn() {
    Object().SetActive(false);
    _text.clear();
}

} // namespace App
