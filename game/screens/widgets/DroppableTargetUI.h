#pragma once

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

namespace engine::core {
class RectTransform;
}
namespace engine::tween {
class TweenManager;
}
namespace engine::ui {
class CanvasGroup;
}

namespace App {

// The place list rows are dropped on (the cart, the trash can). It is faint until a row is
// dragged, grows while one is dragged and grows further while the row is over it. Its alpha is
// that of a canvas group on its object (added when the scene has none).
class DroppableTargetUI final : public engine::core::Component {
public:
    static constexpr float FeedbackSeconds = 0.5f;
    static constexpr float IdleAlpha = 0.1f;
    static constexpr float AfterDragAlpha = 0.75f;

    using InitInject = engine::di::Inject<engine::tween::TweenManager&>;
    void Init(engine::tween::TweenManager& tweens);

    bool IsDragging() const { return _isDragging; }
    void IsDragging(bool dragging);
    bool IsHoveringOver() const { return _isHovering; }
    // Set on every drag event; the feedback only restarts when it changes.
    void IsHoveringOver(bool hovering);

    engine::core::RectTransform* Rect() const { return _rectTransform; }
    engine::ui::CanvasGroup* Group() const { return _canvasGroup; }

private:
    void FadeTo(float alpha);
    void ScaleTo(const glm::vec3& scale);

    glm::vec3 _draggingScale{1.25f};
    glm::vec3 _hoverScale{1.5f};
    bool _isDragging = false;
    bool _isHovering = false;
    engine::core::RectTransform* _rectTransform = nullptr;
    engine::ui::CanvasGroup* _canvasGroup = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    engine::tween::Tween _fade;
    engine::tween::Tween _scale;
    float _fadeEnd = -1.0f;
    glm::vec3 _scaleEnd{-1.0f};
};

} // namespace App
