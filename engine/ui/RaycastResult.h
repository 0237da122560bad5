#pragma once

#include <cstdint>

namespace engine::core {
class SceneObject;
}

namespace engine::ui {

class Graphic;

// One graphic under a screen point. Results come topmost first.
struct RaycastResult {
    core::SceneObject* Object = nullptr;
    Graphic* Target = nullptr;
    int Layer = 0;
    int SortOrder = 0;        // of the graphic's root canvas
    std::uint32_t Canvas = 0; // order of that canvas among the canvases cast against
    std::uint32_t Depth = 0;  // draw order within the canvas: higher is drawn later, on top

    bool IsValid() const { return Object != nullptr; }
};

} // namespace engine::ui
