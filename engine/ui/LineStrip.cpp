/*
 * Turns a list of points into a ribbon of triangles, with two vertices per point on either side of
 * the line. The ray cast check measures the distance to the segments themselves and does not use
 * the mesh, so both depend only on the points and the thickness.
 */
#include "engine/ui/LineStrip.h"

#include <algorithm>
#include <utility>

namespace engine::ui {

namespace {

glm::vec2 Perpendicular(const glm::vec2& direction) {
    return {-direction.y, direction.x};
}

glm::vec2 Direction(const glm::vec2& from, const glm::vec2& to) {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    // Two equal points have no direction; a fixed one avoids dividing by zero.
    return length > 0.0f ? d / length : glm::vec2(1.0f, 0.0f);
}

} // namespace

void LineStrip::SetPoints(std::vector<glm::vec2> points) {
    _points = std::move(points);
    SetVerticesDirty();
}

void LineStrip::SetPoint(std::size_t index, const glm::vec2& point) {
    if (index >= _points.size() || _points[index] == point) {
        return;
    }
    _points[index] = point;
    SetVerticesDirty();
}

void LineStrip::SetThickness(float pixels) {
    _thickness = pixels > 0.0f ? pixels : 0.0f;
    SetVerticesDirty();
}

void LineStrip::OnPopulateMesh(VertexHelper& mesh) {
    if (_points.size() < 2 || _thickness <= 0.0f) {
        return;
    }
    const Color32 color = ToColor32(Color());
    const float half = _thickness * 0.5f;
    const std::size_t count = _points.size();
    for (std::size_t i = 0; i < count; ++i) {
        // An end point has one neighbour, so its single segment serves as both incoming and
        // outgoing direction, which cuts the end square.
        const glm::vec2 in = Direction(_points[i == 0 ? 0 : i - 1], _points[i == 0 ? 1 : i]);
        const glm::vec2 out =
            Direction(_points[i + 1 < count ? i : i - 1], _points[i + 1 < count ? i + 1 : i]);
        // The sum of both normals points along the corner's bisector. For a thickness of 4 and a
        // right-angle turn, the dot product is about 0.707 and the scale 2 / 0.707 = 2.83, under
        // the limit of 4.
        glm::vec2 miter = Perpendicular(in) + Perpendicular(out);
        const float length = glm::length(miter);
        // When the line doubles straight back the normals cancel out, so the incoming one is used.
        miter = length > 1e-4f ? miter / length : Perpendicular(in);
        // The miter's length keeps the line's thickness across the corner, up to a limit.
        const float scale = std::min(half / std::max(glm::dot(miter, Perpendicular(in)), 1e-4f), half * 2.0f);
        mesh.AddVert({_points[i] - miter * scale, 0.0f}, color, {0.0f, 0.0f});
        mesh.AddVert({_points[i] + miter * scale, 0.0f}, color, {0.0f, 1.0f});
    }
    for (std::uint32_t i = 0; i + 1 < count; ++i) {
        // Point i owns vertices 2i and 2i + 1, which holds only if the mesh was empty before this
        // method ran.
        const std::uint32_t a = i * 2;
        mesh.AddTriangle(a, a + 1, a + 3);
        mesh.AddTriangle(a + 3, a + 2, a);
    }
}

bool LineStrip::IsRaycastLocationValid(const glm::vec2& screenPoint) const {
    const core::RectTransform* rect = Rect();
    if (rect == nullptr || _points.size() < 2) {
        return false;
    }
    // The points are in the graphic's local space, so the screen point is brought there before
    // measuring.
    const glm::vec3 local = GetTransform().InverseTransformPoint({screenPoint, 0.0f});
    const glm::vec2 point(local);
    const float reach = std::max(_thickness * 0.5f, 8.0f); // a finger needs some room
    for (std::size_t i = 0; i + 1 < _points.size(); ++i) {
        const glm::vec2 segment = _points[i + 1] - _points[i];
        // The projection onto the segment is 0 at its start and 1 at its end. Clamping it below
        // makes points beyond an end measure to that end, and the lower bound on the divisor
        // covers segments of zero length.
        const float along =
            glm::dot(point - _points[i], segment) / std::max(glm::dot(segment, segment), 1e-6f);
        const glm::vec2 nearest = _points[i] + segment * std::clamp(along, 0.0f, 1.0f);
        if (glm::length(point - nearest) <= reach) {
            return true;
        }
    }
    return false;
}

} // namespace engine::ui
