#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/di/MemoryPool.h"
#include "engine/math/Color.h"

#include <glm/vec2.hpp>

namespace engine::ui {
class Image;
}

namespace App {

// A straight line segment drawn on a UI rectangle. Its ends are fractions of the parent's width
// and height, counted from the parent's pivot. The template is a 1 by 1 rectangle pivoted at the
// middle of its left edge, so placing it at the start, turning it towards the end and stretching
// it by the length draws the segment; its height scale is the line's width.
class Line2D final : public engine::core::Component {
public:
    // Spawn(parent, start, end, width, colour).
    class Pool : public engine::di::MemoryPool<Line2D, engine::core::RectTransform&, glm::vec2, glm::vec2,
                                               float, engine::math::Color> {
    public:
        using engine::di::MemoryPool<Line2D, engine::core::RectTransform&, glm::vec2, glm::vec2, float,
                                     engine::math::Color>::MemoryPool;
    };

    // Called by the pool only.
    void Spawn(engine::core::RectTransform& parent, glm::vec2 start, glm::vec2 end, float width,
               engine::math::Color colour);
    void Despawn();

    const engine::math::Color& color() const { return _lineColor; }
    void color(const engine::math::Color& value);
    const glm::vec2& start() const { return _startPosition; }
    void start(const glm::vec2& value);
    const glm::vec2& end() const { return _endPosition; }
    void end(const glm::vec2& value);
    float width() const { return _lineWidth; }
    void width(float value);

private:
    void DrawPosition();
    void DrawWidth();
    void DrawColor();

    glm::vec2 _endPosition{0.0f};
    engine::ui::Image* _image = nullptr;
    engine::math::Color _lineColor = engine::math::Color::White();
    float _lineWidth = 1.0f;
    engine::core::Rect _parentRect;
    engine::core::RectTransform* _parentRectTransform = nullptr;
    engine::core::RectTransform* _rectTransform = nullptr;
    glm::vec2 _startPosition{0.0f};
};

} // namespace App
