/*
 * Builds the geometry of an image as a rounded fan, a full quad or a quad cropped from the right.
 * Setters store a value and mark the mesh out of date, and OnPopulateMesh reads those values at
 * the next rebuild. When there is no rectangle or nothing is filled, it adds no geometry.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace engine::ui {

void Image::SetSprite(std::string sprite) {
    _sprite = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetType(ImageType type) {
    _type = type;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamping would let NaN through, and since NaN differs from itself it would then dirty the
    // mesh on every call.
    if (std::isnan(amount)) {
        return;
    }
    const float clamped = std::clamp(amount, 0.0f, 1.0f);
    if (clamped != _fillAmount) {
        _fillAmount = clamped;
        SetVerticesDirty();
    }
}

void Image::SetCornerRadius(float pixels) {
    const float radius = pixels > 0.0f ? pixels : 0.0f;
    if (radius != _cornerRadius) {
        _cornerRadius = radius;
        SetVerticesDirty();
    }
}

namespace {

constexpr int CornerSegments = 6;

// A fan around the centre through every corner arc; uvs follow the position across the rectangle.
void AddRoundedRect(VertexHelper& mesh, const core::Rect& area, float radius, Color32 color) {
    // Limits the radius to half the shorter side so that arcs cannot overlap: a 100 by 20 area
    // asked for 30 gets 10.
    radius = std::min({radius, area.Width() * 0.5f, area.Height() * 0.5f});
    // Keeps the uv division defined when the area has no width or height.
    const glm::vec2 size = glm::max(area.Size(), glm::vec2(1e-6f));
    auto vertex = [&](const glm::vec2& p) { mesh.AddVert({p, 0.0f}, color, (p - area.Min) / size); };
    const auto center = static_cast<std::uint32_t>(mesh.CurrentVertCount());
    vertex(area.Center());
    // Counter-clockwise from the top right, matching the angles below, where each corner starts a
    // quarter turn after the last. Corner 1 at step 3 is 1.5 quarter turns, or 135 degrees.
    const glm::vec2 corners[4] = {{area.Max.x - radius, area.Max.y - radius},
                                  {area.Min.x + radius, area.Max.y - radius},
                                  {area.Min.x + radius, area.Min.y + radius},
                                  {area.Max.x - radius, area.Min.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= CornerSegments; ++step) {
            const float angle = (static_cast<float>(corner) + static_cast<float>(step) / CornerSegments) *
                                std::numbers::pi_v<float> * 0.5f;
            vertex(corners[corner] + radius * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    }
    // Each arc has 7 vertices, both ends included, so the ring has 28. The remainder joins the
    // last one back to the first and closes the outline.
    const auto ring = static_cast<std::uint32_t>(4 * (CornerSegments + 1));
    for (std::uint32_t i = 0; i < ring; ++i) {
        mesh.AddTriangle(center, center + 1 + i, center + 1 + (i + 1) % ring);
    }
}

} // namespace

void Image::OnPopulateMesh(VertexHelper& mesh) {
    const core::RectTransform* rect = Rect();
    if (rect == nullptr) {
        return;
    }
    core::Rect area = rect->LocalRect();
    if (_type != ImageType::Filled) {
        if (_cornerRadius > 0.0f && _type == ImageType::Simple) {
            AddRoundedRect(mesh, area, _cornerRadius, ToColor32(Color()));
        } else {
            AddRectQuad(mesh, area, glm::vec2(0.0f), glm::vec2(1.0f));
        }
        return;
    }
    if (_fillAmount <= 0.0f) {
        return;
    }
    // The area and its uvs shrink by the same fraction, which crops the sprite instead of
    // squeezing it: 200 pixels at 0.25 become 50, showing u from 0 to 0.25.
    area.Max.x = area.Min.x + area.Width() * _fillAmount;
    AddRectQuad(mesh, area, glm::vec2(0.0f), glm::vec2(_fillAmount, 1.0f));
}

} // namespace engine::ui
