/*
 * Turns a list of solids into one flat-shaded triangle mesh with bounds. Tessellate walks the
 * parts, and for each one a Builder appends faces whose corners the shape functions give around
 * the origin; the Builder then applies the part's rotation and centre. Corner order matters
 * throughout, because it decides both the normal and the triangle winding.
 */
#include "engine/render/MeshShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine::render {

namespace {

class Builder {
public:
    Builder(Mesh& mesh, const ShapePart& part, std::uint16_t material)
        : _mesh(mesh)
        , _part(part)
        , _material(material) {}

    // A flat convex polygon given counter-clockwise as seen from outside; fanned from its first corner.
    void Face(std::initializer_list<glm::vec3> corners) { Face(corners.begin(), corners.size()); }
    void Face(const glm::vec3* p, std::size_t count) {
        // The first three corners fix the normal of the whole face, so they must not lie on one
        // line: their cross product would be zero and could not be normalized.
        const glm::vec3 normal =
            glm::normalize(_part.Rotation * glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0])));
        const auto first = static_cast<std::uint32_t>(_mesh.Vertices.size());
        for (std::size_t i = 0; i < count; ++i) {
            _mesh.Vertices.push_back({_part.Center + _part.Rotation * p[i], normal, _material});
        }
        // A face of n corners gives n - 2 triangles: four corners starting at vertex 8 give 8, 9,
        // 10 and 8, 10, 11.
        for (std::uint32_t i = 1; i + 1 < count; ++i) {
            _mesh.Indices.insert(_mesh.Indices.end(), {first, first + i, first + i + 1});
        }
    }

private:
    Mesh& _mesh;
    const ShapePart& _part;
    std::uint16_t _material;
};

void AddBox(Builder& b, const glm::vec3& h) {
    b.Face({{-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}});     // front
    b.Face({{h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}}); // back
    b.Face({{h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}});     // right
    b.Face({{-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}}); // left
    b.Face({{-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}});     // top
    b.Face({{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}}); // bottom
}

// The slope meets the bottom at the front edge, so there is no front or top face and the sides are
// triangles.
void AddWedge(Builder& b, const glm::vec3& h) {
    b.Face({{h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}}); // back
    b.Face({{-h.x, h.y, -h.z}, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, -h.z}});   // slope
    b.Face({{h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}});                      // right
    b.Face({{-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, -h.z}});                   // left
    b.Face({{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}}); // bottom
}

void AddCylinder(Builder& b, const glm::vec3& h, int segments) {
    const int n = std::max(3, segments);
    auto at = [&](int i, float y) {
        // The modulo makes corner n the same point as corner 0, so the last side closes exactly,
        // without a rounding gap.
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i % n) / static_cast<float>(n);
        return glm::vec3(std::cos(angle) * h.x, y, std::sin(angle) * h.z);
    };
    for (int i = 0; i < n; ++i) {
        b.Face({at(i + 1, -h.y), at(i, -h.y), at(i, h.y), at(i + 1, h.y)});
    }
    // Each cap is one flat polygon, its rim shared by all its triangles.
    std::vector<glm::vec3> rim;
    // Growing angles turn from +x to +z, which is clockwise seen from above, so the top rim runs
    // backwards and the bottom one forwards.
    for (int i = n; i > 0; --i) {
        rim.push_back(at(i, h.y));
    }
    b.Face(rim.data(), rim.size());
    rim.clear();
    for (int i = 0; i < n; ++i) {
        rim.push_back(at(i, -h.y));
    }
    b.Face(rim.data(), rim.size());
}

} // namespace

void Tessellate(const MeshShape& shape, const std::vector<std::uint16_t>& materialIndex, Mesh& out) {
    out.Clear();
    for (std::size_t i = 0; i < shape.Parts.size(); ++i) {
        const ShapePart& part = shape.Parts[i];
        // A part past the end of materialIndex takes material 0.
        Builder builder(out, part, i < materialIndex.size() ? materialIndex[i] : std::uint16_t{0});
        const glm::vec3 half = part.Size * 0.5f;
        switch (part.Kind) {
        case ShapePart::PartKind::Box:
            AddBox(builder, half);
            break;
        case ShapePart::PartKind::Wedge:
            AddWedge(builder, half);
            break;
        case ShapePart::PartKind::Cylinder:
            AddCylinder(builder, half, part.Segments);
            break;
        }
    }
    // Clear has already zeroed the bounds, and front() below needs a vertex.
    if (out.Vertices.empty()) {
        return;
    }
    glm::vec3 low = out.Vertices.front().Position;
    glm::vec3 high = low;
    for (const MeshVertex& vertex : out.Vertices) {
        low = glm::min(low, vertex.Position);
        high = glm::max(high, vertex.Position);
    }
    // Half the box's diagonal reaches its corners, so the sphere holds every vertex: a single
    // unrotated 2 × 2 × 1 box has diagonal 3 and radius 1.5.
    out.BoundsCenter = (low + high) * 0.5f;
    out.BoundsRadius = glm::length(high - low) * 0.5f;
}

} // namespace engine::render
