/*
 * Appends triangles to an indexed vertex list and converts that list to and from a flat stream of
 * three vertices per triangle.
 */
#include "engine/ui/VertexHelper.h"

#include <stdexcept>

namespace engine::ui {

void VertexHelper::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Checked before the first push, so a throw leaves no partial triple behind.
    const std::size_t count = _vertices.size();
    if (a >= count || b >= count || c >= count) {
        throw std::out_of_range("VertexHelper.AddTriangle: index past the last vertex");
    }
    _indices.push_back(a);
    _indices.push_back(b);
    _indices.push_back(c);
}

void VertexHelper::AddQuad(const UIVertex (&corners)[4]) {
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    for (const UIVertex& corner : corners) {
        _vertices.push_back(corner);
    }
    AddTriangle(first, first + 1, first + 2);
    // The triangles share the diagonal: with 4 vertices already stored, the indices are 4, 5, 6
    // and 6, 7, 4.
    AddTriangle(first + 2, first + 3, first);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    for (const std::uint32_t index : _indices) {
        stream.push_back(_vertices[index]);
    }
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    // Rounds down to full triangles: 8 vertices give 8 - 2 = 6.
    const std::size_t whole = stream.size() - stream.size() % 3;
    for (std::size_t i = 0; i < whole; ++i) {
        _indices.push_back(static_cast<std::uint32_t>(_vertices.size()));
        _vertices.push_back(stream[i]);
    }
}

} // namespace engine::ui
