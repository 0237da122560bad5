#pragma once

#include "engine/ui/Color32.h"

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine::ui {

// One vertex of a UI graphic: position relative to the graphic's pivot, in pixels.
struct UIVertex {
    glm::vec3 Position{0.0f};
    Color32 Color;
    glm::vec2 Uv{0.0f};

    friend bool operator==(const UIVertex&, const UIVertex&) = default;
};

// The geometry a graphic builds: vertices plus triangles as index triples. Clearing keeps the
// storage, so a graphic rebuilt every frame allocates nothing once it has grown.
class VertexHelper {
public:
    void Clear() {
        _vertices.clear();
        _indices.clear();
    }

    std::size_t CurrentVertCount() const { return _vertices.size(); }
    std::size_t CurrentIndexCount() const { return _indices.size(); }
    std::size_t TriangleCount() const { return _indices.size() / 3; }

    void AddVert(const UIVertex& vertex) { _vertices.push_back(vertex); }
    void AddVert(const glm::vec3& position, Color32 color, const glm::vec2& uv) {
        _vertices.push_back({position, color, uv});
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // A quad given corner by corner (bottom-left, top-left, top-right, bottom-right): two triangles.
    void AddQuad(const UIVertex (&corners)[4]);

    void PopulateUIVertex(UIVertex& vertex, std::size_t index) const { vertex = _vertices.at(index); }
    void SetUIVertex(const UIVertex& vertex, std::size_t index) { _vertices.at(index) = vertex; }

    // Every triangle as three vertices in a row (the list is cleared first).
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    // Appends a stream of three vertices per triangle; a trailing partial triangle is ignored.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    const std::vector<UIVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }

private:
    std::vector<UIVertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

} // namespace engine::ui
