/*
 * Turns a shape's material names into indices when the shape is set, and tessellates only when the
 * geometry is first asked for. From then on parts know their material by position, so reordering
 * Materials after SetShape changes what the parts are made of, while recolouring needs no new
 * geometry.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <utility>

namespace engine::render {

const std::string& MeshRenderer::MeshName() const {
    return Object().Name();
}

bool MeshRenderer::SetShape(MeshShape shape) {
    _placed.TransformVersion = 0;
    std::vector<std::uint16_t> indices;
    indices.reserve(shape.Parts.size());
    for (const ShapePart& part : shape.Parts) {
        if (part.Material.empty()) {
            indices.push_back(0);
            continue;
        }
        // The first of equal names wins. With Materials Body and Glass, parts naming Glass and
        // nothing get 1 and 0.
        const auto found = std::find_if(Materials.begin(), Materials.end(), [&](const Material& material) {
            return material.Name == part.Material;
        });
        if (found == Materials.end()) {
            return false;
        }
        indices.push_back(static_cast<std::uint16_t>(found - Materials.begin()));
    }
    // Reached only when every name resolved; gathering the indices in a local keeps the old shape
    // and its indices matching on failure.
    _shape = std::move(shape);
    _partMaterials = std::move(indices);
    _geometryBuilt = false;
    return true;
}

const Mesh& MeshRenderer::Geometry() {
    if (!_geometryBuilt) {
        Tessellate(_shape, _partMaterials, _geometry);
        _geometryBuilt = true;
    }
    return _geometry;
}

std::size_t MeshRenderer::SetColorWhereNameContains(std::string_view nameFragment, const math::Color& color) {
    std::size_t coloured = 0;
    for (Material& material : Materials) {
        if (material.Name.find(nameFragment) != std::string::npos) {
            material.Color = color;
            ++coloured;
        }
    }
    return coloured;
}

const Material* MeshRenderer::FindMaterial(std::string_view nameFragment) const {
    for (const Material& material : Materials) {
        if (material.Name.find(nameFragment) != std::string::npos) {
            // Points into Materials, so it dangles once that vector reallocates.
            return &material;
        }
    }
    return nullptr;
}

} // namespace engine::render
