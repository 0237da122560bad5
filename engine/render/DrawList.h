#pragma once

#include "engine/core/RectTransform.h"
#include "engine/math/Color.h"
#include "engine/ui/Color32.h"

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine::render {

// Textures by number: 0 is plain white (untextured drawing); the sprite catalog hands out the rest.
using TextureId = std::uint32_t;
inline constexpr TextureId WhiteTexture = 0;

// A vertex of the world, already in world space; the backend lights it with the view's light.
struct WorldVertex {
    glm::vec3 Position{0.0f};
    glm::vec3 Normal{0.0f, 1.0f, 0.0f};
    ui::Color32 Color;
};

// A vertex of the UI in screen pixels (origin bottom-left, y up).
struct UiVertex {
    glm::vec2 Position{0.0f};
    glm::vec2 Uv{0.0f};
    ui::Color32 Color;
};

// One camera's picture of the world.
struct WorldView {
    glm::mat4 ViewProjection{1.0f};
    math::Color ClearColor = math::Color::Black();
    bool Clear = true;
    // The one directional light: the direction its rays travel, its colour, the ambient share.
    glm::vec3 LightDirection{0.3f, -1.0f, 0.4f};
    math::Color LightColor = math::Color::White();
    float Ambient = 0.45f;
    // Planar shadows fall on the horizontal plane at ShadowPlaneY, in ShadowColor (alpha = darkness),
    // onto what lies flat on the ground; their edges fade out over ShadowSoftness world units (0: hard).
    bool Shadows = true;
    float ShadowPlaneY = 0.0f;
    math::Color ShadowColor{0.0f, 0.0f, 0.0f, 0.3f};
    float ShadowSoftness = 0.0f;
};

enum class DrawKind : std::uint8_t {
    WorldOpaque,      // world triangles with depth, no blending
    WorldTransparent, // world triangles blended over the opaque ones, no depth writes
    Ui,               // UI triangles, blended in order, clipped to the clip rectangle
    MaskBegin,        // UI triangles that only mark the stencil: later UI draws keep out of them
    MaskEnd,          // clears the marks again (no triangles)
};

// A run of triangles sharing state: ElementCount indices from IndexOffset on, in the index buffer of
// its kind (world or UI), each naming a vertex of that kind's vertex buffer.
struct DrawCommand {
    DrawKind Kind = DrawKind::Ui;
    TextureId Texture = WhiteTexture;
    std::uint32_t View = 0;    // world kinds: the index into Views
    bool CastsShadows = false; // opaque world triangles standing above the ground
    core::Rect Clip;           // screen pixels; UI kinds only
    std::uint32_t IndexOffset = 0;
    std::uint32_t ElementCount = 0;
};

// One frame as plain data: vertex and index buffers plus commands in drawing order (every world
// view first, then the world's floating labels, then the UI canvases from the lowest sort order
// up). Built with no GPU, so tests read it as it is; Clear keeps the storage, so a steady frame
// allocates nothing.
struct DrawList {
    glm::vec2 ScreenSize{0.0f};
    math::Color ClearColor = math::Color::Black();
    std::vector<WorldView> Views;
    std::vector<WorldVertex> WorldVertices;
    std::vector<std::uint32_t> WorldIndices;
    std::vector<UiVertex> UiVertices;
    std::vector<std::uint32_t> UiIndices;
    std::vector<DrawCommand> Commands;

    void Clear() {
        Views.clear();
        WorldVertices.clear();
        WorldIndices.clear();
        UiVertices.clear();
        UiIndices.clear();
        Commands.clear();
    }
    std::size_t TriangleCount() const { return (WorldIndices.size() + UiIndices.size()) / 3; }
};

} // namespace engine::render
