/*
 * Fits the reference resolution into the window with one uniform scale and passes the result to
 * the canvas beside it. Apply skips sizes it has already handled; a new reference resets that
 * memory.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void CanvasScaler::SetReferenceResolution(const glm::vec2& size) {
    if (std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0.0f && size.y > 0.0f) {
        _reference = size;
        _applied = glm::vec2(-1.0f);
    }
}

float CanvasScaler::ScaleFor(const glm::vec2& screenPixels) const {
    // The smaller ratio keeps the whole reference visible: 1920x1080 in 1280x960 gives 2/3, hence
    // a 1920x1440 canvas.
    return std::min(screenPixels.x / _reference.x, screenPixels.y / _reference.y);
}

void CanvasScaler::Apply(const glm::vec2& screenPixels) {
    if (!(screenPixels.x > 0.0f && screenPixels.y > 0.0f) || screenPixels == _applied) {
        return; // the common case: the window has not changed since the last frame
    }
    auto* canvas = GetComponent<Canvas>();
    if (canvas == nullptr) {
        return;
    }
    _applied = screenPixels;
    const float scale = ScaleFor(screenPixels);
    canvas->SetScaleFactor(scale);
    canvas->SetScreenSize(screenPixels / scale);
}

} // namespace engine::ui
