#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshShape.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

// One material instance of a renderer: what the drawing uses and what the game recolours.
struct Material {
    std::string Name;
    math::Color Color = math::Color::White();
};

// A drawable mesh on its scene object (the mesh is named after the object). Headless it is data
// only: the materials with their colours and the shape, which a renderer draws and tests read.
class MeshRenderer final : public core::Component {
public:
    std::vector<Material> Materials;

    const std::string& MeshName() const;

    const MeshShape& Shape() const { return _shape; }
    // Every part's material must name one of Materials (a part without one takes the first, white
    // when there is none);
    // returns false, and keeps the old shape, when one does not.
    bool SetShape(MeshShape shape);
    // The tessellated shape, built on first need after SetShape.
    const Mesh& Geometry();

    // Colours every material whose name contains `nameFragment` (an empty fragment matches all);
    // returns how many were coloured.
    std::size_t SetColorWhereNameContains(std::string_view nameFragment, const math::Color& color);
    // The first material whose name contains the fragment, or null.
    const Material* FindMaterial(std::string_view nameFragment) const;

    // The mesh as last placed in the world by a draw list, kept while the transform's pose and the
    // colours stay the same: most of a stage never moves, so most meshes are copied, not recomputed.
    struct PlacedMesh {
        std::uint64_t TransformVersion = 0;
        std::vector<ui::Color32> Colors;
        std::vector<WorldVertex> Vertices;
        float Top = 0.0f;
    };
    PlacedMesh& Placed() { return _placed; }

private:
    PlacedMesh _placed;
    MeshShape _shape;
    std::vector<std::uint16_t> _partMaterials;
    Mesh _geometry;
    bool _geometryBuilt = false;
};

} // namespace engine::render
