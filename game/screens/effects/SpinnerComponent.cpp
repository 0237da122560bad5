/*
 * Places the child images around a circle once in Start, then turns frame time into whole steps in
 * Update. Each step gives the previously dimmed dot its full alpha back and dims the next one, so
 * two indices carry the whole animation state.
 */
#include "game/screens/effects/SpinnerComponent.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace Quillaret::Common {

void SpinnerComponent::Start() {
    _parent = GetComponent<engine::core::RectTransform>();
    GetComponentsInChildren<engine::ui::Image>(false, _dots);
    const std::size_t n = _dots.size();
    if (n < 2 || _parent == nullptr) {
        return;
    }
    // Spaced by n - 1, so the first and the last dot share a place and the ring shows n - 1 spots.
    const float step = 6.2831855f / static_cast<float>(n - 1);
    const float r = _parent->SizeDelta().x / 2.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float angle = static_cast<float>(i) * step;
        engine::core::Transform& dot = _dots[i]->GetTransform();
        const glm::vec3 along(std::cos(angle) * r, std::sin(angle) * r, 0.0f);
        // The offset is added to where the dot already stands, so the ring is centred only if the
        // dots begin at the centre.
        dot.Translate(dot.Rotation() * along);
    }
}

void SpinnerComponent::OnEnable() {
    _elapsed = 0.0f;
}

void SpinnerComponent::Update(const engine::core::FrameTime& frame) {
    if (Speed <= 0 || _dots.size() < 2) {
        return;
    }
    _elapsed += frame.DeltaTime;
    // A long frame catches up: with Speed 1 and 2.5 seconds gathered, two steps run and 0.5
    // carries over.
    while (_elapsed >= static_cast<float>(Speed)) {
        _elapsed -= static_cast<float>(Speed);
        Step();
    }
}

void SpinnerComponent::Step() {
    engine::io::Log::Plain("tick");
    const auto withAlpha = [](engine::ui::Image& image, float alpha) {
        engine::math::Color color = image.Color();
        color.A = alpha;
        image.SetColor(color);
    };
    // Both indices are valid because Update needs two dots. With three dots, the dimmed place goes
    // 1, 2, 0.
    withAlpha(*_dots[static_cast<std::size_t>(lastIndex)], 1.0f);
    withAlpha(*_dots[static_cast<std::size_t>(index)], 0.5f);
    lastIndex = index;
    index = index + 1;
    if (index >= static_cast<int>(_dots.size())) {
        index = 0;
    }
}

} // namespace Quillaret::Common
