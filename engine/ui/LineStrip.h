#pragma once

#include "engine/ui/Graphic.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace engine::ui {

// A polyline in the graphic's colour (charts): points relative to the pivot in pixels, joined with
// mitred corners (a very sharp corner is cut at twice the thickness).
class LineStrip : public Graphic {
public:
    const std::vector<glm::vec2>& Points() const { return _points; }
    void SetPoints(std::vector<glm::vec2> points);
    // Overwrites one point in place (charts that redraw often keep their point count); an index past
    // the end is ignored.
    void SetPoint(std::size_t index, const glm::vec2& point);
    float Thickness() const { return _thickness; }
    void SetThickness(float pixels); // negative or NaN counts as 0

    // A line is hit near itself only, not across its whole rectangle.
    bool IsRaycastLocationValid(const glm::vec2& screenPoint) const override;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    std::vector<glm::vec2> _points;
    float _thickness = 2.0f;
};

} // namespace engine::ui
