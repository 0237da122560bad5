#pragma once

namespace engine::core {
class Transform;
class RectTransform;
} // namespace engine::core

namespace App {

// The stage scene's parents of pooled objects.
struct SceneContainerSettings {
    engine::core::Transform* CustomerSpawn = nullptr;
    engine::core::Transform* TrafficContainer = nullptr;
    engine::core::RectTransform* CustomerProgressContainer = nullptr;
    engine::core::Transform* Music = nullptr;
    engine::core::Transform* Sound = nullptr;
};

} // namespace App
