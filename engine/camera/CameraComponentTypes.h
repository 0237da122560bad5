#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace engine::camera {

// Registers "Camera" {OrthographicSize, ScreenSize, NearClip, FarClip, BackgroundColor,
// ClearBackground} for scenes.
void RegisterCameraComponents(content::ComponentRegistry& registry);

} // namespace engine::camera
