#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"

namespace engine::render {

const std::string& MeshRenderer::MeshName() const {
    return Object().Name();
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
            return &material;
        }
    }
    return nullptr;
}

} // namespace engine::render
