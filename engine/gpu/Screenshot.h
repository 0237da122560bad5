#pragma once

#include <filesystem>
#include <glm/glm.hpp>

namespace engine::core {
class SceneManager;
}
namespace engine::render {
class IFont;
class SpriteCatalog;
} // namespace engine::render

namespace engine::gpu {

// Draws the loaded scenes once, offscreen at `size` pixels, and writes the picture as a PNG: the
// headless run's last frame. Needs no display. False, with a warning, when there is no GL or the
// file cannot be written.
bool WriteScreenshot(const core::SceneManager& scenes, const render::SpriteCatalog& sprites,
                     const render::IFont& font, glm::ivec2 size, const std::filesystem::path& file);

} // namespace engine::gpu
