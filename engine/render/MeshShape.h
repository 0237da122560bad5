#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine::render {

// One solid of a low-poly model, in the model's own space:
//   Box       Size = full extents along x, y and z;
//   Cylinder  upright along y: Size.x and Size.z are the diameters, Size.y the height; Segments
//             sides around (at least 3);
//   Wedge     a box whose top slopes from full height at its back (-z) down to nothing at its
//             front (+z): bonnets, ramps, roofs.
// Material names one of the renderer's materials, so recolouring a material by name recolours
// every part made of it.
struct ShapePart {
    enum class PartKind : std::uint8_t { Box, Cylinder, Wedge };

    PartKind Kind = PartKind::Box;
    glm::vec3 Size{1.0f};
    glm::vec3 Center{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::string Material;
    int Segments = 8;
};

struct MeshShape {
    std::vector<ShapePart> Parts;
};

// A flat-shaded triangle mesh: every face has vertices of its own carrying the face normal, so no
// smoothing happens between faces. Material is the index of the renderer's material.
struct MeshVertex {
    glm::vec3 Position{0.0f};
    glm::vec3 Normal{0.0f, 1.0f, 0.0f};
    std::uint16_t Material = 0;
};

struct Mesh {
    std::vector<MeshVertex> Vertices;
    std::vector<std::uint32_t> Indices;
    // A sphere around every vertex, for culling.
    glm::vec3 BoundsCenter{0.0f};
    float BoundsRadius = 0.0f;

    void Clear() {
        Vertices.clear();
        Indices.clear();
        BoundsCenter = glm::vec3(0.0f);
        BoundsRadius = 0.0f;
    }
};

// Tessellates `shape` into `out` (cleared first). `materialIndex[i]` is the material index of part i.
void Tessellate(const MeshShape& shape, const std::vector<std::uint16_t>& materialIndex, Mesh& out);

} // namespace engine::render
